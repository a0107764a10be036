// Test main of the data ground: a QCoreApplication, no widget and no screen. The
// suite links the data library alone, so a call into the screens does not link.
#include "support/carpeta_ejecucion.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    velmora::prueba::carpeta_ejecucion_propia();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
