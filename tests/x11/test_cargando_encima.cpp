// The loading window under a real X server: a window manager raises the window the user
// clicks over it (the greyed screen, already active: nothing changes activation). The
// loading window goes back over that screen as the program takes what the raise made
// the server send, not at its next re-raise a moment later.
#include "core/cargando.h"
#include "support/entorno.h"
#include "x11/cliente_x.h"
#include "x11/servidor_x.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QWindow>
#include <gtest/gtest.h>

namespace velmora::prueba {
namespace {

class CargandoEncima : public EntornoPrueba {
protected:
    CargandoEncima() { con_base_datos = false; }
    void SetUp() override
    {
        if (!fallo_servidor_x.isEmpty()) GTEST_SKIP() << fallo_servidor_x.toStdString();
        EntornoPrueba::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
};

xcb_window_t ventana_x(const QWidget* w) { return xcb_window_t(w->windowHandle()->winId()); }

TEST_F(CargandoEncima, VuelveSobreLaPantallaQueUnClicAlza)
{
    ClienteX gestor;
    ASSERT_TRUE(gestor.conectado());
    // A screen under the middle of the server's screen, where the loading window shows.
    QDialog pantalla;
    pantalla.setWindowTitle(QStringLiteral("Pantalla"));
    pantalla.setGeometry(100, 100, 1080, 820);
    pantalla.show();
    esperar_en_pantalla(&pantalla, 60000);
    pantalla.activateWindow();
    QElapsedTimer reloj;
    reloj.start();
    while (!pantalla.isActiveWindow() && reloj.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(pantalla.isActiveWindow());
    mostrar_cargando();
    ASSERT_NE(ventana_cargando(), nullptr);
    QGuiApplication::sync();
    const xcb_window_t cargando = ventana_x(ventana_cargando());
    ASSERT_TRUE(gestor.encima(cargando, ventana_x(&pantalla)));
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        MarcasVistas marcas(gestor.atomo_marca(), ventana_x(&pantalla));
        gestor.alzar(ventana_x(&pantalla));
        ASSERT_TRUE(gestor.encima(ventana_x(&pantalla), cargando));
        // A mark after the raise: once the program has it, it has what the raise brought.
        gestor.marcar(ventana_x(&pantalla));
        reloj.restart();
        while (marcas.vistas() == 0 && reloj.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        ASSERT_EQ(marcas.vistas(), 1);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QGuiApplication::sync();
        EXPECT_TRUE(gestor.encima(cargando, ventana_x(&pantalla))) << "the loading window stayed under the screen";
    }
    cerrar_cargando();
}

} // namespace
} // namespace velmora::prueba
