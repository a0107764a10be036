#pragma once
// The printed property sheets of the main window's menus.

#include "core/informes.h"

class QWidget;

namespace velmora {

// The blank property card to fill in by hand (Inmuebles > Imprimir > Ficha para Rellenar).
void ver_DataReport_Casa(QWidget* padre = nullptr);
// The current rentals with their active property (Listado de Inmuebles Alquilados).
void ver_DataReport_Listado_Casas(QWidget* padre = nullptr);
// Both throw ErrorBD when the database cannot be read.

// The two reports as declared, with their data and logo, ready to show or lay out.
Informe DataReport_Casa();
Informe DataReport_Listado_Casas();

} // namespace velmora
