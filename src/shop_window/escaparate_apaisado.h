#pragma once
// The landscape shop-window sheet of the "Ficha Apaisada" 1, 2 and 4 photo templates.

#include "core/informes.h"
#include "shop_window/escaparate_servicios.h"

namespace velmora {

// The sheet of `hoja`'s property, read afresh, with its photos. Throws ErrorBD.
Informe Escaparate_Apaisado(const HojaEscaparate& hoja);

} // namespace velmora
