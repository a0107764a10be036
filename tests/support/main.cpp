// Test main: a QApplication on the offscreen platform, then every GoogleTest case.
#include "support/carpeta_ejecucion.h"
#include "support/correr_suite.h"

#include <QByteArray>
#include <QtGlobal>

int main(int argc, char** argv)
{
    velmora::prueba::carpeta_ejecucion_propia();
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    return velmora::prueba::correr_suite(argc, argv);
}
