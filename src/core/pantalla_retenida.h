#pragma once
// The screen held while the program waits for another workstation
// (core/espera_otro_puesto.h) or works beside the windows (core/trabajo_aparte.h): the
// windows keep repainting and answering the window system, and nothing the user does
// and nothing of the program's own runs until the hold ends. The bottom of the screens'
// ground: it knows no screen, control or click rule (core/aplicacion.h tells it what it
// needs).

#include <QtGlobal>

class QEvent;
class QObject;
class QWidget;

namespace velmora {

// While one lives, on the screens' thread:
// - input: every click, key, wheel turn and touch of the user goes to no one, also what
//   is posted to a control rather than held by the window system, but what the user made
//   before the action in course began (AccionDelUsuario): that is kept and acts after the
//   hold, in the order it came. A click swallowed carries on the quick run of clicks it
//   belongs to (al_descartar_pulsacion); a release lets go, without acting, the control
//   that had its press.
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
// program, in the order it came; what the window system still holds when the read ends
// is taken in too. Once any hold that sends input to no one lives (a wait for another
// workstation), what was kept goes to no one too, but what was made before the action
// began. What was kept acts only on what the user saw where and when it was made: a
// press over rows of a list that were replaced meanwhile (the list refilled, emptied,
// sorted), or a click on a window that a box opened by what was kept before now blocks,
// goes to no one; keys and wheel turns go where the focus and the pointer are.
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

// A window that tells the hold (the loading window): its timers and deletes, and those of
// everything in it, go on while the screen is held.
void vivir_durante_esperas(QWidget* ventana);

// Each press or double click that goes to no one (swallowed by the hold, or kept and then
// found to fall on something the user never saw) is told to `aviso`, so that the rest of
// its quick run goes to no one too (core/aplicacion.h registers it).
void al_descartar_pulsacion(void (*aviso)(const QEvent* pulsacion));

// The window system stamps each input event with the time the user made it, on its own
// clock (QInputEvent::timestamp()); the program reads that clock from the events it
// receives (an event never arrives before it was made), so every input event received is
// told here (core/aplicacion.h does it).
void entrada_recibida(const QEvent* evento);
// The window system's stamp of an input event (ms), 0 for one it did not stamp, on a line
// that goes on past the wrap of its 32-bit clock (every 49.7 days): of the stamps that
// the clock's 32 bits may stand for, the one nearest to the time the program reads on that
// clock now. A run of clicks, or an action, across the wrap is judged as any other.
qint64 sello_de_entrada(const QEvent* evento);

// The program's own turn of the event loop that lets the windows paint and the window
// system answer but takes no input of the user's (a window waited for on screen, a long
// page's progress), as QEventLoop::ExcludeUserInputEvents: the input a read kept for after
// it is not handed over in it either, but in the next turn that takes input. Up to
// `maximo_ms` for events to come, as QCoreApplication::processEvents.
void atender_sin_entrada(int maximo_ms = 0);

// While one lives, no input a read kept is handed over (around an event loop of the
// program's own that excludes the user's input).
class SinEntradaRetenida {
public:
    SinEntradaRetenida();
    ~SinEntradaRetenida();
    SinEntradaRetenida(const SinEntradaRetenida&) = delete;
    SinEntradaRetenida& operator=(const SinEntradaRetenida&) = delete;
};

// An action of the user: the delivery of one input event, while the screen is not held,
// and all it runs (a box it shows, a read, long work). While the outermost one lives, input the user made before it
// began, by the window system's clock, is not made during the action: a hold that sends
// input to no one keeps it for after instead. An event the window system did not stamp
// (one the program made) is never counted as made before.
class AccionDelUsuario {
public:
    AccionDelUsuario();
    ~AccionDelUsuario();
    AccionDelUsuario(const AccionDelUsuario&) = delete;
    AccionDelUsuario& operator=(const AccionDelUsuario&) = delete;
};

} // namespace velmora
