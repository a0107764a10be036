#pragma once
// The portrait shop-window sheet of the "Multiidioma" templates: the features
// captioned in Spanish, English, French and German, each box with its flag.

#include "core/informes.h"
#include "shop_window/escaparate_servicios.h"

#include <QImage>

namespace velmora {

enum class IdiomaHoja { Espanol, Ingles, Frances, Aleman };
// The flag of a language box, 54 × 36 pixels at 96 dpi (the English box: the flags of
// the United States and of the United Kingdom, one half each).
QImage bandera_hoja(IdiomaHoja idioma);

// The sheet of `hoja`'s property, read afresh, with its photos. Throws ErrorBD.
Informe Escaparate_MultiIdioma(const HojaEscaparate& hoja);

} // namespace velmora
