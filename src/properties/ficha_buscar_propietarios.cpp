/*
 * Searches properties by up to eight details of their owner and hands the id of the chosen one
 * back through g_casas.id_casa_propietario_copiar. The constructor builds the boxes and the grid,
 * cargar colours them, and a search sends the eight texts to cursor_buscar_propietarios. A single
 * click only marks a row; a double click stores its id, accepts and hides. The position of a box
 * in Text_Cliente is also its position in CriteriosPropietario, so the boxes and the query must
 * keep the same order.
 */
#include "properties/ficha_buscar_propietarios.h"

#include "core/controles.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "properties/casas_datos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velmora {

Ficha_Buscar_Propietarios::Ficha_Buscar_Propietarios()
{
    setObjectName(QStringLiteral("Ficha_Buscar_Propietarios"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 11985, 5085);

    crear_titulo(c, QStringLiteral("Buscar Propietarios"), 11925);

    struct Sitio {
        const char* texto;
        int x_etiqueta, y_etiqueta, x_caja, y_caja, ancho_caja;
    };
    // By box index: the left column holds 0, 2, 4, 6 and the right one 1, 3, 5, 7.
    const Sitio sitios[8] = {{"Nombre:", 1215, 375, 2805, 345, 2625},     {"Dirección:", 5490, 360, 7080, 330, 3360},
                             {"Apellidos:", 1215, 705, 2805, 690, 2625},  {"Población:", 5490, 690, 7080, 660, 2370},
                             {"Teléfono:", 1215, 1050, 2805, 1035, 2000}, {"Provincia:", 5490, 1050, 7080, 1005, 2370},
                             {"D.N.I:", 1200, 1380, 2805, 1365, 2000},    {"C.P:", 5490, 1365, 7080, 1350, 1245}};
    // The captions are numbered down the left column, then down the right one.
    const int etiqueta[8] = {0, 4, 1, 5, 2, 6, 3, 7};
    // Here i numbers the box and etiqueta[i] its caption. For i = 1 the "Dirección:" pair is
    // created as Text_Cliente(1) beside Label_Cliente(4).
    for (int i = 0; i < 8; ++i) {
        const Sitio& s = sitios[i];
        Label_Cliente[etiqueta[i]] = crear_etiqueta(c, QStringLiteral("Label_Cliente(%1)").arg(etiqueta[i]),
                                                    QString::fromUtf8(s.texto), s.x_etiqueta, s.y_etiqueta, 1560, 345);
        Label_Cliente[etiqueta[i]]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text_Cliente[i] = crear_control<CajaTexto>(c, QStringLiteral("Text_Cliente(%1)").arg(i), s.x_caja, s.y_caja,
                                                   s.ancho_caja, 300);
    }
    // Tab runs down the left column and then the right one; following the box numbers would jump
    // from side to side. Eight boxes need seven links, hence the i + 1 bound.
    const int orden[8] = {0, 2, 4, 6, 1, 3, 5, 7};
    for (int i = 0; i + 1 < 8; ++i) setTabOrder(Text_Cliente[orden[i]], Text_Cliente[orden[i + 1]]);

    Command_Buscar = crear_boton(c, QStringLiteral("Command_Buscar"), QStringLiteral("Buscar"), 5520, 1830, 1395, 375);
    poner_negrita(Command_Buscar);

    grid_buscar = crear_control<GridLista>(c, QStringLiteral("grid_buscar"), 90, 2355, 11715, 2610);
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter, derecha = Qt::AlignRight | Qt::AlignVCenter;
    grid_buscar->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                 {QStringLiteral("Nombre"), 2800, Dato::Texto, izquierda},
                                 {QStringLiteral("Apellidos"), 2800, Dato::Texto, izquierda},
                                 {QStringLiteral("DNI"), 1750, Dato::Texto, derecha},
                                 {QStringLiteral("Poblacion"), 2000, Dato::Texto, izquierda},
                                 {QStringLiteral("Telefono"), 2000, Dato::Texto, derecha}});
    grid_buscar->ordenar_al_pulsar(false);
    // One row stands in the grid before the first search; the click handlers ignore a row whose id
    // is 0.
    grid_buscar->modelo()->poner_filas(1);

    connect(Command_Buscar, &QPushButton::clicked, this, &Ficha_Buscar_Propietarios::Command_Buscar_Click);
    connect(grid_buscar, &GridLista::pulsada, this, [this](int fila, int) { grid_buscar_Click(fila); });
    connect(grid_buscar, &GridLista::doble_pulsada, this, [this](int fila, int) { grid_buscar_DblClick(fila); });
}

void Ficha_Buscar_Propietarios::cargar()
{
    colorear_grid(grid_buscar);
    pintar_control(Command_Buscar, g_paleta.color_resalte);
}

void Ficha_Buscar_Propietarios::Command_Buscar_Click()
{
    CriteriosPropietario criterios;
    for (int i = 0; i < 8; ++i) criterios[i] = Text_Cliente[i]->text();
    // The lambda refers to the local criterios, so the cursor must be opened before this method
    // returns.
    grid_buscar->llenar_lista([&] { return cursor_buscar_propietarios(criterios); });
}

void Ficha_Buscar_Propietarios::grid_buscar_Click(int fila)
{
    if (grid_buscar->id(fila) == 0) return;
    grid_buscar->marcar_fila(fila);
}

void Ficha_Buscar_Propietarios::grid_buscar_DblClick(int fila)
{
    const qint64 id = grid_buscar->id(fila);
    if (id == 0) return;
    // This is the id of a property, not of an owner, and it is stored before the window hides so
    // that the opener finds it ready.
    g_casas.id_casa_propietario_copiar = QString::number(id);
    // Hidden, not closed: the next opening shows this search again.
    setResult(QDialog::Accepted);
    // Hiding a modal QDialog ends its exec(), so the result has to be set first.
    hide();
}

} // namespace velmora
