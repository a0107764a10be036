/*
 * Plays the window manager and the mouse over an xcb connection of its own, apart from the one Qt
 * holds for the program. The constructor finds the root window and the atoms that later calls put
 * in their messages. Each action queues its requests and ends with a round trip, so the server has
 * carried it out before the call returns. The event filter counts, on Qt's side, the property
 * changes that marcar causes, which shows how far the program has read.
 */
#include "x11/cliente_x.h"

#include <QCoreApplication>
#include <cstdlib>
#include <cstring>
#include <sys/uio.h>
#include <xcb/xcbext.h>

namespace velmora::prueba {

namespace {

// The fake input extension's one request used here, as its protocol lays it out (its
// client library's headers are not needed for it).
xcb_extension_t extension_xtest = {"XTEST", 0};
constexpr uint8_t kEntradaFalsa = 2;
// Sent byte for byte, so the order and sizes of the fields must stay: 1+1+2+1+1+2+4+4+8+2+2+7+1
// make 36, with no padding. xcb fills in mayor, menor and largo on sending.
struct PeticionEntradaFalsa {
    uint8_t mayor;
    uint8_t menor;
    uint16_t largo;
    uint8_t tipo;
    uint8_t detalle;
    uint8_t relleno0[2];
    uint32_t momento;
    xcb_window_t raiz;
    uint8_t relleno1[8];
    int16_t x;
    int16_t y;
    uint8_t relleno2[7];
    uint8_t dispositivo;
};
static_assert(sizeof(PeticionEntradaFalsa) == 36);

} // namespace

ClienteX::ClienteX() : c_(xcb_connect(nullptr, nullptr))
{
    // xcb_connect returns an object even when it fails, so the error has to be asked for, and the
    // destructor disconnects in either case.
    if (xcb_connection_has_error(c_)) return;
    raiz_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c_, &extension_xtest);
    raton_ = xtest && xtest->present;
    protocolos_ = atomo("WM_PROTOCOLS");
    cerrar_ = atomo("WM_DELETE_WINDOW");
    marca_ = atomo("_VELMORA_PRUEBA_MARCA");
}

ClienteX::~ClienteX() { xcb_disconnect(c_); }

bool ClienteX::conectado() const { return !xcb_connection_has_error(c_) && protocolos_ && cerrar_ && marca_; }

void ClienteX::casilla_cerrar(xcb_window_t ventana)
{
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = ventana;
    m.type = protocolos_;
    m.data.data32[0] = cerrar_;
    m.data.data32[1] = XCB_CURRENT_TIME;
    // With an empty event mask the server sends the message to the client that created the window,
    // whatever events it selected.
    xcb_send_event(c_, 0, ventana, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    ida_y_vuelta();
}

void ClienteX::clic(int x, int y)
{
    entrada_falsa(XCB_MOTION_NOTIFY, 0, x, y);
    entrada_falsa(XCB_BUTTON_PRESS, 1, 0, 0);
    entrada_falsa(XCB_BUTTON_RELEASE, 1, 0, 0);
    ida_y_vuelta();
}

void ClienteX::alzar(xcb_window_t ventana)
{
    const uint32_t arriba = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c_, ventana, XCB_CONFIG_WINDOW_STACK_MODE, &arriba);
    ida_y_vuelta();
}

bool ClienteX::encima(xcb_window_t a, xcb_window_t b)
{
    xcb_query_tree_reply_t* arbol = xcb_query_tree_reply(c_, xcb_query_tree(c_, raiz_), nullptr);
    if (!arbol) return false;
    // The root's children, from the lowest to the highest.
    const xcb_window_t* hijas = xcb_query_tree_children(arbol);
    const int n = xcb_query_tree_children_length(arbol);
    int donde_a = -1, donde_b = -1;
    for (int i = 0; i < n; ++i) {
        if (hijas[i] == a) donde_a = i;
        if (hijas[i] == b) donde_b = i;
    }
    free(arbol);
    // A window that is not a direct child of the root keeps -1 and gives false. With children 5
    // and 9 from the bottom up, encima(9, 5) compares 1 > 0 and gives true.
    return donde_a >= 0 && donde_b >= 0 && donde_a > donde_b;
}

void ClienteX::marcar(xcb_window_t ventana)
{
    const uint32_t valor = 1;
    // Writing the same value again still makes the server send a PropertyNotify, so repeated marks
    // can be counted.
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, ventana, marca_, XCB_ATOM_CARDINAL, 32, 1, &valor);
    ida_y_vuelta();
}

xcb_atom_t ClienteX::atomo(const char* nombre)
{
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(strlen(nombre)), nombre),
                                                       nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

void ClienteX::entrada_falsa(uint8_t tipo, uint8_t detalle, int x, int y)
{
    if (!raton_) return;
    PeticionEntradaFalsa p{};
    p.tipo = tipo;
    p.detalle = detalle;
    p.momento = XCB_CURRENT_TIME;
    p.raiz = raiz_;
    p.x = int16_t(x);
    p.y = int16_t(y);
    // xcb_send_request uses the two entries before the pointer it gets, so the request goes in
    // partes[2].
    iovec partes[4];
    partes[2].iov_base = &p;
    partes[2].iov_len = sizeof p;
    partes[3].iov_base = nullptr;
    partes[3].iov_len = 0;
    const xcb_protocol_request_t peticion = {1, &extension_xtest, kEntradaFalsa, 1};
    xcb_send_request(c_, 0, partes + 2, &peticion);
}

void ClienteX::ida_y_vuelta() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

MarcasVistas::MarcasVistas(xcb_atom_t marca, xcb_window_t ventana) : marca_(marca), ventana_(ventana)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

MarcasVistas::~MarcasVistas() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool MarcasVistas::nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*)
{
    if (tipo != "xcb_generic_event_t") return false;
    const auto* e = static_cast<const xcb_generic_event_t*>(mensaje);
    // The top bit is set on events that a client sent with SendEvent; it is masked off to compare
    // the type alone.
    if ((e->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = static_cast<const xcb_property_notify_event_t*>(mensaje);
    if (p->atom != marca_ || p->window != ventana_ || p->state != XCB_PROPERTY_NEW_VALUE) return false;
    ++vistas_;
    // Returning false lets Qt go on handling the event.
    return false;
}

} // namespace velmora::prueba
