// The close box under a real X server: what a window manager sends when the user clicks
// it (WM_DELETE_WINDOW) reaches the program through the window system, a turn after it was
// sent. Clicked while a statement waits for another workstation, it goes to no one.
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/otro_puesto.h"
#include "x11/cliente_x.h"
#include "x11/servidor_x.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace velmora::prueba {
namespace {

class CasillaCerrar : public EntornoPrueba {
protected:
    void SetUp() override
    {
        if (!fallo_servidor_x.isEmpty()) GTEST_SKIP() << fallo_servidor_x.toStdString();
        EntornoPrueba::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
};

// A screen with a field and a button, on the X server and exposed, at the top left of
// it: clear of the wait's window, which shows in its middle.
struct Pantalla {
    Pantalla()
    {
        dialogo.setWindowTitle(QStringLiteral("Pantalla"));
        dialogo.setGeometry(40, 40, 400, 300);
        campo->setGeometry(20, 20, 200, 24);
        campo->setText(QStringLiteral("Cliente 1"));
        boton->setGeometry(20, 240, 120, 30);
        QObject::connect(boton, &QPushButton::clicked, [this] { ++pulsado; });
        dialogo.show();
        esperar_en_pantalla(&dialogo, 60000);
    }
    xcb_window_t ventana() const { return xcb_window_t(dialogo.windowHandle()->winId()); }
    QDialog dialogo;
    QLineEdit* campo = new QLineEdit(&dialogo);
    QPushButton* boton = new QPushButton(QStringLiteral("Aceptar"), &dialogo);
    int pulsado = 0;
};

// Runs the event loop until `hecho`, for at most `ms`.
template <class F>
void atender_hasta(F&& hecho, int ms = 30000)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho() && reloj.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The close box clicked with no wait closes the screen: the message gets through. Clicked
// while a read waits behind another workstation, with the wait's window up, it goes to no
// one: the screen is open and whole after the wait. The message is sent from inside the
// read once it has its lock, after the wait's last turn: the program's connection has it,
// and the window system hands it on only once the wait is over.
TEST_F(CasillaCerrar, DuranteLaEsperaNoCierraLaPantalla)
{
    struct Caso {
        const char* nombre;
        bool en_la_espera;
        bool abierta;
    };
    const Caso casos[] = {{"no wait", false, false}, {"during a wait", true, true}};
    ClienteX gestor;
    ASSERT_TRUE(gestor.conectado());
    OtroPuesto otro(conexion().ruta());
    struct Clic {
        ClienteX* gestor;
        xcb_window_t ventana = 0;
        int enviados = 0;
        bool en_la_espera = false;
    } clic{&gestor};
    // casilla_cerrar(): the user clicks the close box (once), as the read runs.
    ASSERT_EQ(sqlite3_create_function_v2(
                  conexion().manejador(), "casilla_cerrar", 0, SQLITE_UTF8, &clic,
                  [](sqlite3_context* ctx, int, sqlite3_value**) {
                      auto* c = static_cast<Clic*>(sqlite3_user_data(ctx));
                      if (c->enviados++ == 0) {
                          c->en_la_espera = pantalla_retenida() && cargando_visible();
                          c->gestor->casilla_cerrar(c->ventana);
                      }
                      sqlite3_result_int(ctx, 1);
                  },
                  nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Pantalla p;
        ASSERT_TRUE(p.dialogo.isVisible());
        clic = Clic{&gestor, p.ventana()};
        QTimer en_la_espera;
        if (c.en_la_espera) {
            ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
            // The other workstation lets go once the wait's window is up.
            vigilar_durante_esperas(&en_la_espera);
            QObject::connect(&en_la_espera, &QTimer::timeout, [&] {
                if (!pantalla_retenida() || !cargando_visible()) return;
                en_la_espera.stop();
                otro.enviar(QStringLiteral("ROLLBACK"));
                EXPECT_EQ(otro.respuesta(), "ok");
            });
            en_la_espera.start(5);
        }
        EXPECT_NO_THROW(abrir_consulta(QStringLiteral("select casilla_cerrar() from provincias limit 1")));
        ASSERT_EQ(clic.enviados, 1);
        EXPECT_EQ(clic.en_la_espera, c.en_la_espera);
        EXPECT_EQ(ventana_cargando(), nullptr);
        // Whatever the window system still has goes its way now; a close gets through
        // within the turns the control row needs.
        atender_hasta([&] { return !p.dialogo.isVisible(); }, 5000);
        EXPECT_EQ(p.dialogo.isVisible(), c.abierta);
        if (c.abierta) {
            EXPECT_EQ(p.campo->text(), QStringLiteral("Cliente 1"));
        }
    }
    sqlite3_create_function_v2(conexion().manejador(), "casilla_cerrar", 0, SQLITE_UTF8, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
}

// What the window system holds back while a wait turns the event loop without the user's
// input (a close box clicked, a click on a button) goes to no one at the wait's end: the
// next event the window system brings after the wait does not hand it to the screen. The
// input is sent during the wait, and the wait ends only once the program has taken from
// its X connection a mark sent after it; nothing else comes from the server until the
// mark sent once the wait is over. With no wait, both get through by that mark.
TEST_F(CasillaCerrar, LoRetenidoEnLaEsperaNoLlegaTrasElla)
{
    enum class Que { cerrar, pulsar };
    struct Caso {
        const char* nombre;
        Que que;
        bool en_la_espera;
    };
    const Caso casos[] = {{"close box, no wait", Que::cerrar, false},
                          {"close box during a wait", Que::cerrar, true},
                          {"click on a button, no wait", Que::pulsar, false},
                          {"click on a button during a wait", Que::pulsar, true}};
    ClienteX x;
    ASSERT_TRUE(x.conectado());
    ASSERT_TRUE(x.con_raton());
    OtroPuesto otro(conexion().ruta());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Pantalla p;
        ASSERT_TRUE(p.dialogo.isVisible());
        MarcasVistas marcas(x.atomo_marca(), p.ventana());
        const auto usuario = [&] {
            if (c.que == Que::cerrar) {
                x.casilla_cerrar(p.ventana());
            } else {
                // The rows click apart: one where the other clicked a moment before would be
                // the second click of a double click, which the program drops.
                const QPoint en = p.boton->mapToGlobal(QPoint(c.en_la_espera ? 90 : 30, 15));
                x.clic(en.x(), en.y());
            }
            x.marcar(p.ventana());
        };
        if (c.en_la_espera) {
            ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
            QTimer vigia;
            vigilar_durante_esperas(&vigia);
            bool enviado = false, vista_en_una_vuelta_previa = false, soltado = false;
            int vueltas = 0;
            QObject::connect(&vigia, &QTimer::timeout, [&] {
                if (!pantalla_retenida() || !cargando_visible()) return;
                // The program's window system settled first: the wait's window has the keys
                // (what showing it brings back has come), so that nothing of its own comes later.
                const bool quieta = ventana_cargando()->isActiveWindow();
                if (!enviado && quieta) {
                    enviado = true;
                    usuario();
                    return;
                }
                // The mark taken in a turn of the wait: what came before it was set aside. What
                // that turn handled may have woken the event loop, and a turn with input
                // excluded takes that wake-up: the wait ends a turn later, with none.
                // (Or it never settles: the test ends instead of hanging.)
                if (vista_en_una_vuelta_previa || ++vueltas >= 5000) {
                    vigia.stop();
                    otro.enviar(QStringLiteral("ROLLBACK"));
                    EXPECT_EQ(otro.respuesta(), "ok");
                    soltado = vista_en_una_vuelta_previa;
                }
                vista_en_una_vuelta_previa = marcas.vistas() > 0;
            });
            vigia.start(5);
            EXPECT_NO_THROW(abrir_consulta(QStringLiteral("select count(*) from provincias")));
            ASSERT_TRUE(soltado);
            EXPECT_EQ(ventana_cargando(), nullptr);
            EXPECT_TRUE(p.dialogo.isVisible());
            EXPECT_EQ(p.pulsado, 0);
            // The next event from the window system, after the wait.
            x.marcar(p.ventana());
        } else {
            usuario();
        }
        const int marcas_enviadas = c.en_la_espera ? 2 : 1;
        atender_hasta([&] { return marcas.vistas() == marcas_enviadas; });
        ASSERT_EQ(marcas.vistas(), marcas_enviadas);
        // What the mark's turn handed over has gone its way within a few more.
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        if (c.que == Que::cerrar) {
            EXPECT_EQ(p.dialogo.isVisible(), c.en_la_espera);
        } else {
            EXPECT_TRUE(p.dialogo.isVisible());
            EXPECT_EQ(p.pulsado, c.en_la_espera ? 0 : 1);
        }
        EXPECT_EQ(p.campo->text(), QStringLiteral("Cliente 1"));
    }
}

} // namespace
} // namespace velmora::prueba
