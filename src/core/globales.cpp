/*
 * Holds the one shared set of program-wide values, with the routine that empties the hand-over
 * part of it and the one that fills in the palette.
 */
#include "core/globales.h"

namespace velmora {

ValoresGlobales g;

void reiniciar_valores_principal()
{
    g.total_registros.clear();
    g.id_cliente_preseleccionado.clear();
    g.nombre_cliente_preseleccionado.clear();
    g.telefono_cliente_preseleccionado.clear();
    g.id_casa_propietario_copiar.clear();
    // Back to Ninguno, so the next list screen shows its own default list. Fields not named in
    // this function keep their values.
    g.sql_listado.vaciar();
    g.direccion_casa_preseleccionada.clear();
    g.id_casa_preseleccionada.clear();
    g.id_alquiler_contrato.clear();
    g.id_casa_actual.clear();
    g.id_contrato_actual.clear();
    g.id_cliente_actual.clear();
    g.id_alquiler_modificar.clear();
    g.id_reserva_modificar.clear();
}

void establecer_paleta()
{
    // Blue weighs most: 59*65536 + 113*256 + 208 = 3895760. The decimal text must follow that
    // order or red and blue change places.
    g.color_cabecera = QStringLiteral("3895760");      // 208, 113, 59
    g.color_resalte = QStringLiteral("15528434");      // 242, 241, 236
    g.color_fila_impar = QStringLiteral("16777215");   // 255, 255, 255
    g.color_borrar = QStringLiteral("8355836");        // 252, 127, 127
    g.color_fondo = QStringLiteral("16777215");        // 255, 255, 255
    g.color_letra = QStringLiteral("0");
    g.color_letra_titulo = QStringLiteral("0");
    g.color_seleccion = QStringLiteral("11652342");    // 246, 204, 177
}

} // namespace velmora
