/*
 * Maximises a widget in two steps, geometry first and window state second, choosing the geometry
 * by whether the Qt platform name or, under X11, a root window property tells of a window manager.
 */
#include "core/ventanas.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#ifdef VELMORA_XCB
#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>
#endif

namespace velmora {

bool hay_gestor_ventanas()
{
    const QString plataforma = QGuiApplication::platformName();
    // Platforms that draw straight on the screen have no window manager.
    for (const char* sin_gestor : {"offscreen", "minimal", "eglfs", "linuxfb", "vnc", "vkkhrdisplay"})
        if (plataforma == QLatin1String(sin_gestor)) return false;
#ifdef VELMORA_XCB
    if (plataforma == QLatin1String("xcb")) {
        // Worked out at the first call under xcb and kept: a window manager started or ended later
        // does not change the answer.
        static const bool hay = [] {
            const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
            xcb_connection_t* c = x11 ? x11->connection() : nullptr;
            if (!c) return true;
            // A running window manager names its check window on the root window.
            const char nombre[] = "_NET_SUPPORTING_WM_CHECK";
            // The 1 asks only for an existing atom: when no client has ever named it, the reply
            // holds XCB_ATOM_NONE.
            xcb_intern_atom_reply_t* atomo = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof nombre - 1, nombre),
                                                                   nullptr);
            if (!atomo) return false;
            const xcb_atom_t a = atomo->atom;
            free(atomo);
            if (a == XCB_ATOM_NONE) return false;
            const xcb_screen_t* raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            xcb_get_property_reply_t* p =
                xcb_get_property_reply(c, xcb_get_property(c, 0, raiz->root, a, XCB_ATOM_WINDOW, 0, 1), nullptr);
            // Only the property's presence counts, not the window it names; a failed request gives
            // null and counts as absent.
            const bool r = p && xcb_get_property_value_length(p) > 0;
            free(p);
            return r;
        }();
        return hay;
    }
#endif
    return true;
}

void maximizar(QWidget* ventana) { maximizar(ventana, hay_gestor_ventanas()); }

void maximizar(QWidget* ventana, bool con_gestor_ventanas)
{
    QScreen* s = ventana->screen() ? ventana->screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QRect area = s->availableGeometry();
        if (con_gestor_ventanas) {
            // A 1200x700 window on a 1000x800 area becomes 1000x700, centred.
            QRect normal(QPoint(), ventana->size().boundedTo(area.size()));
            normal.moveCenter(area.center());
            ventana->setGeometry(normal);
        } else {
            ventana->setGeometry(area);
        }
    }
    // Added to the present flags, so the others stay; with no screen found, this is the only step.
    ventana->setWindowState(ventana->windowState() | Qt::WindowMaximized);
}

} // namespace velmora
