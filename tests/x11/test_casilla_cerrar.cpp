// The close box under a real X server: what a window manager sends when the user clicks
// it (WM_DELETE_WINDOW) reaches the program through the window system, a turn after it was
// sent. Clicked while a statement waits for another workstation, it goes to no one.
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/otro_puesto.h"
#include "x11/servidor_x.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <xcb/xcb.h>

namespace velmora::prueba {
namespace {

// A window manager of the test's own: its own connection to the suite's X server.
class GestorVentanas {
public:
    GestorVentanas() : c_(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(c_)) return;
        protocolos_ = atomo("WM_PROTOCOLS");
        cerrar_ = atomo("WM_DELETE_WINDOW");
    }
    ~GestorVentanas() { xcb_disconnect(c_); }
    GestorVentanas(const GestorVentanas&) = delete;
    GestorVentanas& operator=(const GestorVentanas&) = delete;

    bool conectado() const { return !xcb_connection_has_error(c_) && protocolos_ && cerrar_; }

    // What a window manager sends when the close box of `ventana` is clicked. Once it
    // returns, the server has handed the message to the program's connection.
    void casilla_cerrar(xcb_window_t ventana)
    {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = ventana;
        m.type = protocolos_;
        m.data.data32[0] = cerrar_;
        m.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c_, 0, ventana, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
        // A round trip: the server has done the send once it answers.
        free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    }

private:
    xcb_atom_t atomo(const char* nombre)
    {
        xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(nombre)), nombre),
                                                           nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(r);
        return a;
    }
    xcb_connection_t* c_;
    xcb_atom_t protocolos_ = XCB_ATOM_NONE;
    xcb_atom_t cerrar_ = XCB_ATOM_NONE;
};

class CasillaCerrar : public EntornoPrueba {
protected:
    void SetUp() override
    {
        if (!fallo_servidor_x.isEmpty()) GTEST_SKIP() << fallo_servidor_x.toStdString();
        EntornoPrueba::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }
};

// A screen with a field, on the X server and exposed.
struct Pantalla {
    Pantalla()
    {
        dialogo.setWindowTitle(QStringLiteral("Pantalla"));
        dialogo.resize(400, 300);
        campo->setGeometry(20, 20, 200, 24);
        campo->setText(QStringLiteral("Cliente 1"));
        dialogo.show();
        esperar_en_pantalla(&dialogo, 60000);
    }
    QDialog dialogo;
    QLineEdit* campo = new QLineEdit(&dialogo);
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
    GestorVentanas gestor;
    ASSERT_TRUE(gestor.conectado());
    OtroPuesto otro(conexion().ruta());
    struct Clic {
        GestorVentanas* gestor;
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
                          c->en_la_espera = esperando_otro_puesto() && cargando_visible();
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
        clic = Clic{&gestor, xcb_window_t(p.dialogo.windowHandle()->winId())};
        QTimer en_la_espera;
        if (c.en_la_espera) {
            ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
            // The other workstation lets go once the wait's window is up.
            vigilar_durante_esperas(&en_la_espera);
            QObject::connect(&en_la_espera, &QTimer::timeout, [&] {
                if (!esperando_otro_puesto() || !cargando_visible()) return;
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

} // namespace
} // namespace velmora::prueba
