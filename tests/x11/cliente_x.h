#pragma once
// A client of the suite's X server of the test's own: it does what a window manager and
// the user's mouse do to the program's windows, through the server, so that the program
// gets it as it would get it from them. And a watch on what the program takes from X.

#include <QAbstractNativeEventFilter>
#include <cstdint>
#include <xcb/xcb.h>

namespace velmora::prueba {

class ClienteX {
public:
    ClienteX();
    ~ClienteX();
    ClienteX(const ClienteX&) = delete;
    ClienteX& operator=(const ClienteX&) = delete;

    bool conectado() const;
    // The server's extension for fake input (XTEST) is there.
    bool con_raton() const { return raton_; }

    // What a window manager sends when the close box of `ventana` is clicked.
    void casilla_cerrar(xcb_window_t ventana);
    // A click of the left button at (x, y) of the screen, as the mouse makes it.
    void clic(int x, int y);
    // What a window manager does to the window the user clicks: puts it over every other.
    void alzar(xcb_window_t ventana);
    // Whether top-level window `a` lies over top-level window `b` on the server now.
    bool encima(xcb_window_t a, xcb_window_t b);
    // Changes a property of `ventana`: the program gets a PropertyNotify of atomo_marca()
    // after whatever this client made the server send it before.
    void marcar(xcb_window_t ventana);
    xcb_atom_t atomo_marca() const { return marca_; }

private:
    xcb_atom_t atomo(const char* nombre);
    void entrada_falsa(uint8_t tipo, uint8_t detalle, int x, int y);
    // A round trip: the server has done (and sent) all that was asked before once it answers.
    void ida_y_vuelta();

    xcb_connection_t* c_;
    xcb_window_t raiz_ = 0;
    bool raton_ = false;
    xcb_atom_t protocolos_ = XCB_ATOM_NONE;
    xcb_atom_t cerrar_ = XCB_ATOM_NONE;
    xcb_atom_t marca_ = XCB_ATOM_NONE;
};

// The marks (ClienteX::marcar) the program has taken from its X connection and handled,
// while it lives.
class MarcasVistas : public QAbstractNativeEventFilter {
public:
    MarcasVistas(xcb_atom_t marca, xcb_window_t ventana);
    ~MarcasVistas() override;
    MarcasVistas(const MarcasVistas&) = delete;
    MarcasVistas& operator=(const MarcasVistas&) = delete;

    // How many marks it has handled.
    int vistas() const { return vistas_; }
    bool nativeEventFilter(const QByteArray& tipo, void* mensaje, qintptr*) override;

private:
    xcb_atom_t marca_;
    xcb_window_t ventana_;
    int vistas_ = 0;
};

} // namespace velmora::prueba
