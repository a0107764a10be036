#pragma once
// Entry points of Contracts for the other subsystems.
//
// This subsystem owns the tables contratos and modelo_contratos: the others read them
// only through the functions below, never with their own queries.

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_contratos();

// How many contracts were generated for the property `id_casa`. Throws ErrorBD.
int contratos_de_casa(long long id_casa);

} // namespace velmora
