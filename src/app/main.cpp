#include "main_window/arranque.h"
#include "main_window/principal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // The main window's closing ends the program with the shut-down's code.
    QApplication::setQuitOnLastWindowClosed(false);
    velmora::arranque::preparar_rutas(QCoreApplication::applicationDirPath());

    velmora::Principal principal;
    if (!principal.iniciar()) return 1;
    principal.mostrar();
    return app.exec();
}
