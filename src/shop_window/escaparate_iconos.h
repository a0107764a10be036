#pragma once
// The portrait shop-window sheet of the "Ficha + Opciones" templates: the features,
// the property's description and the price.

#include "core/informes.h"
#include "shop_window/escaparate_servicios.h"

namespace velmora {

// The sheet of `hoja`'s property, read afresh, with its photos. Throws ErrorBD.
Informe Escaparate_Iconos(const HojaEscaparate& hoja);

} // namespace velmora
