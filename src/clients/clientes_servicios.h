#pragma once
// Entry points of Clients for the other subsystems.

#include <QString>

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_clientes();

// Opens the client card of `id` (decimal text of clientes.id) as an existing client.
// Sets id_cliente_seleccionado. Refuses the grid's header text "id_cliente" and an id
// without client, each with its message.
void ver_ficha_cliente(const QString& id);

} // namespace velmora
