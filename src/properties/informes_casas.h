#pragma once
// The printed property sheets of the main window's menus.

class QWidget;

namespace velmora {

// The blank property card to fill in by hand (Inmuebles > Imprimir > Ficha para Rellenar).
void ver_DataReport_Casa(QWidget* padre = nullptr);
// The current rentals with their active property (Listado de Inmuebles Alquilados).
void ver_DataReport_Listado_Casas(QWidget* padre = nullptr);

} // namespace velmora
