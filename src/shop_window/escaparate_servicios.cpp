/*
 * Gives the layouts and their picture boxes the names by which the sheets know them.
 */
#include "shop_window/escaparate_servicios.h"

namespace velmora {

QString nombre_diseno(DisenoEscaparate d)
{
    switch (d) {
    case DisenoEscaparate::Moderno: return QStringLiteral("Escaparate_Moderno");
    case DisenoEscaparate::Iconos: return QStringLiteral("Escaparate_Iconos");
    case DisenoEscaparate::MultiIdioma: return QStringLiteral("Escaparate_MultiIdioma");
    case DisenoEscaparate::Apaisado: return QStringLiteral("Escaparate_Apaisado");
    case DisenoEscaparate::Apaisado_A: return QStringLiteral("Escaparate_Apaisado_A");
    case DisenoEscaparate::Apaisado6Fotos: return QStringLiteral("Escaparate_Apaisado6Fotos");
    }
    // Reached only by a value outside the enum, which gets an empty name.
    return {};
}

QString nombre_caja_hoja(int indice)
{
    // Index 6 gives "Mini_Imagen6"; the caller keeps indice within 0 to CAJAS_HOJA - 1.
    return indice == 0 ? QStringLiteral("Imagen_Principal") : QStringLiteral("Mini_Imagen%1").arg(indice);
}

} // namespace velmora
