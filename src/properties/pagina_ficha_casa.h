#pragma once
// The property sheet: one property with its owner and season prices as an HTML
// page of the list pages' style, shown in Visor from the card's Imprimir.

#include "properties/listados_casas_datos.h"

#include <QString>

namespace velmora {

// The page of `f`; every value is HTML-escaped. Amounts carry `simbolo`.
QString pagina_ficha_casa(const FichaCasa& f, const QString& simbolo);

} // namespace velmora
