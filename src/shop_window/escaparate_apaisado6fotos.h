#pragma once
// The landscape shop-window sheet of the "Ficha Apaisada 6 Fotos" template: six photos, notes and price.

#include "core/informes.h"
#include "shop_window/escaparate_servicios.h"

namespace velmora {

// "<notas> Precio:  <precio> <symbol>", the price as a plain number ("1250", "1250,5").
QString linea_notas_precio(const QVariant& notas, const QVariant& precio);

// The sheet of `hoja`'s property, read afresh, with its photos. Throws ErrorBD.
Informe Escaparate_Apaisado6Fotos(const HojaEscaparate& hoja);

} // namespace velmora
