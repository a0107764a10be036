// The reset of the hand-over values and the interface palette.

#include "core/globales.h"
#include "core/ini.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// Checks which fields of the shared g reiniciar_valores_principal empties and which it leaves, and
// the colours establecer_paleta stores there. As g outlives a test, each one starts from fresh
// ValoresGlobales and puts fresh ones back at the end.
TEST(Globales, LaActivacionDelPrincipalVaciaSoloLosValoresDeEntrega)
{
    g = ValoresGlobales{};
    QString* vaciados[] = {&g.total_registros, &g.id_cliente_preseleccionado, &g.nombre_cliente_preseleccionado,
                           &g.telefono_cliente_preseleccionado, &g.id_casa_propietario_copiar,
                           &g.direccion_casa_preseleccionada, &g.id_alquiler_contrato, &g.id_casa_actual,
                           &g.id_contrato_actual, &g.id_cliente_actual, &g.id_alquiler_modificar,
                           &g.id_reserva_modificar};
    QString* conservados[] = {&g.id_casa_seleccionada, &g.id_cliente_seleccionado, &g.id_alquiler_edicion,
                              &g.id_reserva_edicion, &g.mes_convertido, &g.referencia_casa, &g.id_cita,
                              &g.ficha_casa_nueva, &g.id_contrato_generado, &g.contador_progreso};
    // Both groups are filled first, with different values, so that a field emptied by mistake or
    // left uncleared shows up.
    for (QString* v : vaciados) *v = QStringLiteral("7");
    for (QString* v : conservados) *v = QStringLiteral("8");
    g.sql_listado = {PresetListado::Tipo::RecibosDeCasa, QStringLiteral("3")};
    g.listado_filtrado = -1;
    g.abrir_listado_alquileres = -1;

    reiniciar_valores_principal();

    for (QString* v : vaciados) EXPECT_TRUE(v->isEmpty());
    for (QString* v : conservados) EXPECT_EQ(*v, "8");
    EXPECT_TRUE(g.sql_listado.vacio());
    EXPECT_TRUE(g.sql_listado.id.isEmpty());
    // The two flags are set to -1 beforehand because the reset must leave them alone, unlike
    // sql_listado.
    EXPECT_EQ(g.listado_filtrado, -1);
    EXPECT_EQ(g.abrir_listado_alquileres, -1);
    g = ValoresGlobales{};
}

TEST(Globales, PaletaFija)
{
    g = ValoresGlobales{};
    establecer_paleta();
    const std::vector<std::pair<const QString*, const char*>> casos = {
        {&g.color_cabecera, "#D0713B"}, {&g.color_resalte, "#F2F1EC"}, {&g.color_fila_impar, "#FFFFFF"},
        {&g.color_borrar, "#FC7F7F"},   {&g.color_fondo, "#FFFFFF"},   {&g.color_letra, "#000000"},
        {&g.color_letra_titulo, "#000000"}, {&g.color_seleccion, "#F6CCB1"},
    };
    // The colours are stored as decimal text, so ok also proves that each one parses as a number.
    for (const auto& [valor, rgb] : casos) {
        bool ok = false;
        EXPECT_EQ(color_html(valor->toLong(&ok)), QString::fromLatin1(rgb));
        EXPECT_TRUE(ok) << valor->toStdString();
    }
    // Red sits in the lowest byte: 3895760 is 0x3B71D0, read backwards as D0, 71, 3B.
    EXPECT_EQ(g.color_cabecera, "3895760");
    g = ValoresGlobales{};
}

} // namespace
