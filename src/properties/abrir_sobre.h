#pragma once
// Shows a screen of this subsystem modally over the screen that opens it; an
// opener that is a Pantalla activates again when it closes.

#include "core/pantalla.h"
#include "core/servicios.h"

namespace velmora {

inline int abrir_sobre(QWidget* padre, QDialog& pantalla)
{
    if (auto* p = qobject_cast<Pantalla*>(padre)) return p->abrir_modal(pantalla);
    return ejecutar_modal(pantalla);
}

} // namespace velmora
