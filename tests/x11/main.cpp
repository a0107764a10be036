// The suite's main: the program on a real X server of the suite's own (Xvfb) through Qt's
// xcb platform, whatever platform the environment names. Without Xvfb its tests skip.
#include "support/carpeta_ejecucion.h"
#include "support/correr_suite.h"
#include "x11/servidor_x.h"

#include <QByteArray>
#include <QtGlobal>

int main(int argc, char** argv)
{
    velmora::prueba::carpeta_ejecucion_propia();
    velmora::prueba::ServidorX servidor;
    if (servidor.en_marcha()) {
        qputenv("DISPLAY", servidor.pantalla().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        velmora::prueba::fallo_servidor_x = servidor.fallo();
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The application object goes (and closes its connection) before the server does.
    return velmora::prueba::correr_suite(argc, argv);
}
