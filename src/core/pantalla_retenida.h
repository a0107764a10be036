#pragma once
// The screen held while the program waits for another workstation
// (core/espera_otro_puesto.h) or works beside the windows (core/trabajo_aparte.h): the
// windows keep repainting and answering the window system, and nothing the user does
// and nothing of the program's own runs until the hold ends.

class QObject;

namespace velmora {

// While one lives, on the screens' thread:
// - input: every click, key, wheel turn and touch of the user goes to no one, also what
//   is posted to a control rather than held by the window system. A click swallowed
//   carries on the quick run of clicks it belongs to (core/aplicacion.h); a release lets
//   go, without acting, the control that had its press.
// - shortcuts: a key that would fire a shortcut or a menu's accelerator fires nothing.
// - closes: a close the user asked for (a close box, alt+F4) is refused; the program's
//   own (close(), a dialog's accept() or reject()) goes on.
// - timers: the program's timer events are swallowed (each timer fires again at its next
//   interval, after the hold), but for the loading window's, the window system's and
//   those of a watch (vigilar_durante_esperas).
// - deferred calls and deletes (data/llamada_diferida.h): held, and posted again once the
//   hold ends, in the order they came.
// Holds nest: what is held is let go when the outermost one ends.
//
// A read beside the windows (core/lectura_aparte.h) holds the screen for what would
// otherwise be a read on the screens' own thread: what the user does meanwhile is kept
// for after it (EntradaRetenida::despues), as the window system keeps it for a busy
// program, in the order it came. Once any hold that sends input to no one lives (a wait
// for another workstation), what was kept goes to no one too.
enum class EntradaRetenida {
    a_nadie, // long work, a wait: nothing pressed meanwhile acts after it
    despues, // a read: what was pressed acts once it ends
};

class PantallaRetenida {
public:
    explicit PantallaRetenida(EntradaRetenida entrada = EntradaRetenida::a_nadie);
    ~PantallaRetenida();
    PantallaRetenida(const PantallaRetenida&) = delete;
    PantallaRetenida& operator=(const PantallaRetenida&) = delete;

    // From now on this hold sends what the user does to no one, and what it kept so far.
    void descartar_entrada();
    bool descarta_entrada() const { return descarta_; }

private:
    bool descarta_;
};

// A PantallaRetenida lives: a wait for another workstation or a worker's work is in
// course. Nothing of the program's own may run, no box be asked, no list read more rows.
bool pantalla_retenida();

// A watch of the windows (a test's, a bench's timer measuring how long they stand still)
// whose timer events keep coming while the screen is held. Never for the program's own
// objects.
void vigilar_durante_esperas(QObject* reloj);

} // namespace velmora
