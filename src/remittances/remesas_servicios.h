#pragma once
// Entry points of Bank remittances for the other subsystems.
//
// This subsystem owns no table: it reads client receipts and clients through their
// owners' services and marks receipts collected through the client receipts' services.
// Its own state is remesas_SEPA.ini and remesas.ini in the data folder.

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_remesas();

} // namespace velmora
