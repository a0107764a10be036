/*
 * Builds a screen with a month box, a year box and two lists, one of client receipts and one of
 * owner receipts, and writes a fee total beside each. cargar() colours the screen, empties the
 * lists, offers the months and years and leaves both boxes blank, so nothing is calculated on
 * opening. Choosing a year runs calcular_comisiones(), which reads both boxes, fills one list,
 * totals its rows and then does the same for the other. The totals come from the filled rows and
 * not from a query of their own, so a list has to be filled before its total is taken.
 */
#include "owner_accounts/ficha_comisiones_obtenidas.h"

#include "core/controles.h"
#include "core/grid.h"
#include "core/lista.h"
#include "core/listas_meses.h"
#include "data/ajustes_programa.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "owner_accounts/ganancias_datos.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <cmath>

namespace velmora {

namespace {

// Both lists share this layout and differ just in the heading of the fourth column, the client or
// the owner. The position of the fees matters: total_centimos() reads them by the index
// ComHonorarios, so a column added or moved here has to be matched there.
QVector<ColumnaLista> columnas(const QString& nombre)
{
    return {{QStringLiteral("ID"), 0, Dato::Entero},
            {QStringLiteral("Referencia"), 1800},
            {QStringLiteral("Dirección"), 3000},
            {nombre, 2500},
            {QStringLiteral("Mes"), 1200},
            {QStringLiteral("Año"), 950},
            {QStringLiteral("Honorarios"), 1250, Dato::Numero}};
}

// The listed fees added up in cents, so the total is the sum of what the rows show.
qint64 total_centimos(const GridLista* g)
{
    qint64 t = 0;
    for (int i = 0; i < g->filas(); ++i) t += centimos_de(g->valor(i, ComHonorarios).toDouble());
    return t;
}

QString texto_total(qint64 c) { return texto_centimos(c) + u' ' + g_ajustes.simbolo_moneda; }

} // namespace

Ficha_Comisiones_Obtenidas::Ficha_Comisiones_Obtenidas(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Comisiones_Obtenidas"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    crear_titulo(c, QStringLiteral("Detalle de las Comisiones Obtenidas por Meses"), 14500);
    crear_etiqueta(c, QStringLiteral("Label_Detalles(0)"), QStringLiteral("Mes:"), 4200, 450, 600, 285);
    Combo_Mes = crear_control<Desplegable>(c, QStringLiteral("Combo_Mes"), 4850, 420, 1900, 330);
    crear_etiqueta(c, QStringLiteral("Label_Detalles(1)"), QStringLiteral("Año:"), 7000, 450, 600, 285);
    Combo_Año = crear_control<Desplegable>(c, QStringLiteral("Combo_Año"), 7650, 420, 1300, 330);
    for (Desplegable* b : {Combo_Mes, Combo_Año}) b->setEditable(true);
    Frame_Recibos_Clientes = crear_control<QGroupBox>(c, QStringLiteral("Frame_Recibos_Clientes"), 120, 900, 14400,
                                                      3500);
    Frame_Recibos_Clientes->setTitle(QStringLiteral("Recibos Emitidos a Clientes"));
    Frame_Recibos_Propietarios = crear_control<QGroupBox>(c, QStringLiteral("Frame_Recibos_Propietarios"), 120, 4500,
                                                          14400, 3500);
    Frame_Recibos_Propietarios->setTitle(QStringLiteral("Recibos Emitidos a Propietarios"));
    // The order fixes the index used from here on: 0 is clients and 1 is owners, for the heading
    // of the fourth column, the grid member and Label_Honorarios. calcular_comisiones() relies on
    // the same numbers when it writes the totals.
    const std::pair<QGroupBox*, const char*> marcos[] = {{Frame_Recibos_Clientes, "grid_clientes"},
                                                         {Frame_Recibos_Propietarios, "grid_propietarios"}};
    for (int i = 0; i < 2; ++i) {
        auto* g = new GridLista(marcos[i].first);
        g->setObjectName(QLatin1String(marcos[i].second));
        colocar(g, 120, 300, 11800, 3050);
        g->poner_columnas(columnas(i == 0 ? QStringLiteral("Cliente") : QStringLiteral("Propietario")));
        (i == 0 ? grid_clientes : grid_propietarios) = g;
        Label_Honorarios[i] = crear_etiqueta(marcos[i].first, QStringLiteral("Label_Honorarios(%1)").arg(i),
                                             QStringLiteral("Total Honorarios:"), 12050, 1500, 2250, 285);
        poner_negrita(Label_Honorarios[i]);
    }
    // Only a year chosen from the list starts a calculation; typing does not.
    al_escoger(Combo_Año, this, [this](int) { calcular_comisiones(); });
}

void Ficha_Comisiones_Obtenidas::cargar()
{
    for (QWidget* w : std::initializer_list<QWidget*>{this, Frame_Recibos_Clientes, Frame_Recibos_Propietarios})
        colorear_fondo(w, g_paleta.color_fondo);
    for (GridLista* g : {grid_clientes, grid_propietarios}) {
        colorear_grid(g);
        g->vaciar();
        g->fila_vacia_si_no_hay();
    }
    rellenar_lista_meses_todos(Combo_Mes);
    // The years come from both tables, so one that has receipts of a single kind is offered too.
    rellenar_lista_anios(Combo_Año, {{"recibos_clientes", "año"}, {"recibos_propietarios", "año"}});
    // Blanked after the filling, so the boxes open without a choice whatever the filling left in
    // them.
    poner_texto_lista(Combo_Mes, {});
    poner_texto_lista(Combo_Año, {});
}

void Ficha_Comisiones_Obtenidas::calcular_comisiones()
{
    if (Combo_Mes->currentText().isEmpty()) poner_texto_lista(Combo_Mes, QStringLiteral("Todos"));
    const QString mes = Combo_Mes->currentText();
    const QString anio = Combo_Año->currentText();
    const OpcionesLlenado o{.icono_error = Icono::Critico};
    grid_clientes->llenar_lista(consulta_comisiones_clientes(mes, anio), o);
    Label_Honorarios[0]->setText(texto_total(total_centimos(grid_clientes)));
    // Both lists are of one value: no event runs between them (a turn of the wheel taken
    // here would fill both again inside this fill, leaving the second of the value before).
    grid_propietarios->llenar_lista(consulta_comisiones_propietarios(mes, anio), o);
    Label_Honorarios[1]->setText(texto_total(total_centimos(grid_propietarios)));
}

} // namespace velmora
