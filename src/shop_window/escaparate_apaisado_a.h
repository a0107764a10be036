#pragma once
// The landscape shop-window sheet of the "Ficha Apaisada 5 Fotos" template: five
// photos in a row, feature lines, notes and a contact band.

#include "core/informes.h"
#include "shop_window/escaparate_servicios.h"

namespace velmora {

// The fourth feature line: "Terreno: <parcela>" when the plot is over 0, else
// "Terraza: Sí" when terraza is "Si", else nothing.
QString linea_terreno_o_terraza(const QVariant& parcela, const QVariant& terraza);

// The sheet of `hoja`'s property, read afresh, with its photos. Throws ErrorBD.
Informe Escaparate_Apaisado_A(const HojaEscaparate& hoja);

} // namespace velmora
