#pragma once
// Entry points of Properties and owners for the other subsystems.

#include <QString>

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_casas();

// Opens the property card of `id` (decimal text of casas.id) as an existing property.
// Sets id_casa_seleccionada and id_casa_actual. Refuses the grid's header text
// "id_casa" and an id without property, each with its message.
void ver_ficha_casa(const QString& id);

} // namespace velmora
