#pragma once
// Plantilla_Inventario: the printed inventory of a property, with a place to sign.

#include "core/informes.h"

class QWidget;

namespace velmora {

// The report as declared, with the inventory rows of property `id_casa` (one band
// each) and its address line. Throws ErrorBD.
Informe Plantilla_Inventario(qint64 id_casa);
// Shows it in the print preview, for the property in g_casas.id_casa_inventario.
void ver_Plantilla_Inventario(QWidget* padre = nullptr);

} // namespace velmora
