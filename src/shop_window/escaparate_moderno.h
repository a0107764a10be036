#pragma once
// The portrait shop-window sheet of the "Ficha Escaparate" templates.

#include "core/informes.h"
#include "shop_window/escaparate_servicios.h"

namespace velmora {

// The sheet of `hoja`'s property, read afresh, with its photos. Throws ErrorBD.
Informe Escaparate_Moderno(const HojaEscaparate& hoja);

} // namespace velmora
