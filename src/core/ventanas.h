#pragma once
// Windows on the desktop: maximised as the window manager (or its absence) allows.

class QWidget;

namespace velmora {

// Opens a window maximised. With a window manager its normal place (where a restore
// returns) is its own size centred on the work area; without one, nothing
// carries out the maximised state, so it fills the work area itself.
void maximizar(QWidget* ventana);
void maximizar(QWidget* ventana, bool con_gestor_ventanas);
// Whether a window manager carries out window states (maximise, restore).
bool hay_gestor_ventanas();

} // namespace velmora
