#pragma once
// Installation and update of the database from the template beside the program,
// with the Actualizar screen.

#include <QString>

namespace velmora {

// True when a template (g.ruta_base_nueva) stands beside the program.
bool hay_plantilla_nueva();
// Shows Actualizar modally and installs or updates. Returns false when the program
// must end (the screen has already said why).
bool ejecutar_actualizar();

} // namespace velmora
