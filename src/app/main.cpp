#include "core/globales.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    velmora::g.carpeta_programa = QCoreApplication::applicationDirPath();

    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Velmora"));
    ventana.resize(1024, 700);
    ventana.show();
    return app.exec();
}
