// The reset of the hand-over values and the interface palette.

#include "data/ini.h"
#include "data/paleta.h"
#include "data/traspasos_agenda.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_comunes.h"
#include "data/traspasos_contratos.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "data/valores_programa.h"

#include <gtest/gtest.h>

using namespace velmora;

namespace {

// Checks which shared values reiniciar_valores_principal empties and which it leaves, and which
// colours establecer_paleta stores. The tests write to program-wide globals, so each calls
// vaciar_valores_programa on entry and again at its end.
TEST(Globales, LaActivacionDelPrincipalVaciaSoloLosValoresDeEntrega)
{
    vaciar_valores_programa();
    // Pointers to the globals themselves, so the loops below fill and check the real fields.
    QString* vaciados[] = {&g_comun.total_registros,
                           &g_clientes.id_cliente_preseleccionado,
                           &g_clientes.nombre_cliente_preseleccionado,
                           &g_clientes.telefono_cliente_preseleccionado,
                           &g_casas.id_casa_propietario_copiar,
                           &g_casas.direccion_casa_preseleccionada,
                           &g_contratos.id_alquiler_contrato,
                           &g_casas.id_casa_actual,
                           &g_contratos.id_contrato_actual,
                           &g_clientes.id_cliente_actual,
                           &g_reservas.id_alquiler_modificar,
                           &g_reservas.id_reserva_modificar};
    // Some of these sit in the same structures as emptied ones: in g_casas, id_casa_actual is
    // cleared while id_casa_seleccionada stays. The reset goes field by field, not structure by
    // structure.
    QString* conservados[] = {&g_casas.id_casa_seleccionada,   &g_clientes.id_cliente_seleccionado,
                              &g_reservas.id_alquiler_edicion, &g_reservas.id_reserva_edicion,
                              &g_comun.mes_convertido,         &g_agenda.id_cita,
                              &g_casas.ficha_casa_nueva,       &g_contratos.id_contrato_generado};
    // Every field starts with text, or an emptied one could not be told from one never set.
    for (QString* v : vaciados) *v = QStringLiteral("7");
    for (QString* v : conservados) *v = QStringLiteral("8");
    g_listados.sql_listado.tipo = PresetListado::Tipo::RecibosDeCasa;
    g_listados.sql_listado.id = QStringLiteral("3");
    // These two numeric values must also survive the reset, unlike sql_listado beside the first of
    // them.
    g_listados.listado_filtrado = -1;
    g_reservas.abrir_listado_alquileres = -1;

    reiniciar_valores_principal();

    for (QString* v : vaciados) EXPECT_TRUE(v->isEmpty());
    for (QString* v : conservados) EXPECT_EQ(*v, "8");
    EXPECT_TRUE(g_listados.sql_listado.vacio());
    EXPECT_TRUE(g_listados.sql_listado.id.isEmpty());
    EXPECT_EQ(g_listados.listado_filtrado, -1);
    EXPECT_EQ(g_reservas.abrir_listado_alquileres, -1);
    vaciar_valores_programa();
}

TEST(Globales, PaletaFija)
{
    vaciar_valores_programa();
    establecer_paleta();
    const std::vector<std::pair<const QString*, const char*>> casos = {
        {&g_paleta.color_cabecera, "#D0713B"},     {&g_paleta.color_resalte, "#F2F1EC"},
        {&g_paleta.color_fila_impar, "#FFFFFF"},   {&g_paleta.color_borrar, "#FC7F7F"},
        {&g_paleta.color_fondo, "#FFFFFF"},        {&g_paleta.color_letra, "#000000"},
        {&g_paleta.color_letra_titulo, "#000000"}, {&g_paleta.color_seleccion, "#F6CCB1"},
    };
    for (const auto& [valor, rgb] : casos) {
        bool ok = false;
        // toLong gives 0 for text that is not a number, and 0 is also black, so ok is checked as
        // well as the colour.
        EXPECT_EQ(color_html(valor->toLong(&ok)), QString::fromLatin1(rgb));
        EXPECT_TRUE(ok) << valor->toStdString();
    }
    // The text is a decimal number with red in the lowest byte: #D0713B is 0x3B * 65536 + 0x71 *
    // 256 + 0xD0 = 3866624 + 28928 + 208 = 3895760.
    EXPECT_EQ(g_paleta.color_cabecera, "3895760");
    vaciar_valores_programa();
}

} // namespace
