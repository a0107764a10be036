/*
 * Lets the user find a property and hands its address back to the caller. The texts of eight boxes
 * go as criteria to one query, the rows fill a list, and a click on a row stores the address in
 * eleccion and passes id and address to preseleccionar_casa. abrir_ficha_buscar shows the shared
 * window and then reads eleccion, so an empty string means that no row was chosen.
 */
#include "properties/ficha_buscar.h"

#include "core/controles.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "properties/casas_datos.h"
#include "properties/casas_servicios.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace velmora {

namespace {
// Hidden columns that bring the owner's amount and the commission for the price.
constexpr int PRECIO = 8, IMPORTE = 9, COMISION = 10;
} // namespace

Ficha_Buscar::Ficha_Buscar()
{
    setObjectName(QStringLiteral("Ficha_Buscar"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 11985, 5085);
    setWindowTitle(QStringLiteral("Velmora - Buscar de Inmuebles"));
    Label_Titulo = crear_titulo(c, QStringLiteral("Buscador de Inmuebles"), 11925);

    // This order gives each criterion its meaning: box i is copied to criterios[i], so moving a
    // caption here without changing the query would search the wrong field.
    static const char* const textos[8] = {"Nombre:",     "Apellidos:", "Teléfono:",  "DNI:",
                                          "Referencia:", "Dirección:", "Población:", "Provincia:"};
    // Two columns of four: i < 4 goes left and i % 4 is the row. Dirección, i = 5, lands on the
    // right in row 1, with its box at 345 + 330 = 675.
    for (int i = 0; i < 8; ++i) {
        const bool izquierda = i < 4;
        const int fila = i % 4;
        Label_Cliente[i] = crear_etiqueta(c, QStringLiteral("Label_Cliente(%1)").arg(i), QString::fromUtf8(textos[i]),
                                          izquierda ? 1215 : 5490, 375 + fila * 330, 1560, 345);
        Label_Cliente[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text_Vivienda[i] = crear_control<CajaTexto>(c, QStringLiteral("Text_Vivienda(%1)").arg(i),
                                                    izquierda ? 2805 : 7080, 345 + fila * 330, izquierda ? 2625 : 3360,
                                                    300);
    }
    for (int i = 0; i + 1 < 8; ++i) setTabOrder(Text_Vivienda[i], Text_Vivienda[i + 1]);

    Command_Buscar_Propietario = crear_boton(c, QStringLiteral("Command_Buscar_Propietario"), QStringLiteral("Buscar"),
                                             5520, 1830, 1395, 375);
    poner_negrita(Command_Buscar_Propietario);
    setTabOrder(Text_Vivienda[7], Command_Buscar_Propietario);

    grid_buscar = crear_control<GridLista>(c, QStringLiteral("grid_buscar"), 90, 2355, 11715, 2610);
    // Positions matter: grid_buscar_Click takes the address from column 2, and PRECIO, IMPORTE and
    // COMISION point at the last three.
    grid_buscar->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                 {QStringLiteral("Referencia"), 1200},
                                 {QStringLiteral("Direccion"), 2500},
                                 {QStringLiteral("Tipo"), 1500},
                                 {QStringLiteral("Poblacion"), 2000},
                                 {QStringLiteral("Provincia"), 1100},
                                 {QStringLiteral("Hab."), 1000},
                                 {QStringLiteral("Baños"), 1000},
                                 {QStringLiteral("Precio"), 1000, Dato::Numero},
                                 {QStringLiteral("precio"), 0, Dato::Numero},
                                 {QStringLiteral("comision"), 0, Dato::Numero}});
    grid_buscar->ordenar_al_pulsar(false);
    // Leaves one blank row before the first search; a click on it stops at the empty address.
    grid_buscar->modelo()->poner_filas(1);

    connect(Command_Buscar_Propietario, &QPushButton::clicked, this, &Ficha_Buscar::Command_Buscar_Propietario_Click);
    connect(grid_buscar, &GridLista::pulsada, this, [this](int fila, int) { grid_buscar_Click(fila); });
}

// Sets colours only. Boxes and rows are not touched, or the earlier search would be lost.
void Ficha_Buscar::cargar()
{
    colorear_grid(grid_buscar);
    pintar_control(Label_Titulo, g_paleta.color_letra, QPalette::WindowText);
}

// Passes the eight texts on as typed, empty ones included. The price is worked out as rows are
// read; where either amount is null, Precio keeps what the query brought.
void Ficha_Buscar::Command_Buscar_Propietario_Click()
{
    CriteriosCasa criterios;
    for (int i = 0; i < 8; ++i) criterios[i] = Text_Vivienda[i]->text();
    ModeloLista* m = grid_buscar->modelo();
    OpcionesLlenado o;
    // The tenant's price, where both amounts are stored.
    o.al_leer = [m](int desde, int hasta) {
        for (int f = desde; f <= hasta; ++f)
            if (!m->es_nulo(f, IMPORTE) && !m->es_nulo(f, COMISION))
                m->poner(f, PRECIO,
                         precio_inquilino(m->valor(f, IMPORTE).toDouble(), m->valor(f, COMISION).toDouble()));
    };
    grid_buscar->llenar_lista([&] { return cursor_buscar_casas(criterios); }, o);
}

void Ficha_Buscar::grid_buscar_Click(int fila)
{
    // The row is checked against the list before any cell of it is read.
    if (fila < 0 || fila >= grid_buscar->filas()) return;
    const QString direccion = grid_buscar->texto(fila, 2);
    if (grid_buscar->id(fila) == 0 || direccion.isEmpty()) return;
    preseleccionar_casa(grid_buscar->id(fila), direccion);
    eleccion = direccion;
    // Hidden, not closed: the next opening shows these criteria and rows again.
    setResult(QDialog::Accepted);
    hide();
}

// The window may be destroyed while it is shown; the QPointer then turns null and the result is
// empty, as if nothing had been chosen.
QString abrir_ficha_buscar(QWidget* padre)
{
    const QPointer<Ficha_Buscar> picker = &selector<Ficha_Buscar>();
    mostrar_selector<Ficha_Buscar>(padre);
    return picker ? picker->eleccion : QString();
}

} // namespace velmora
