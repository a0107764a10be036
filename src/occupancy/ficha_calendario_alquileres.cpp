/*
 * Fills a month calendar with one small table per cell, listing the properties whose rental ends
 * or whose reservation begins on each day. The constructor builds the tables once; afterwards
 * limpiar_lista empties a cell and rellenar_mes appends the rows of a month, so emptying has to
 * come first. Each row carries its type and its property id as item data, which List_DblClick
 * reads back to choose what to open. That choice travels to the next screen through g_reservas and
 * preseleccionar_casa, both set before the screen is opened.
 */
#include "occupancy/ficha_calendario_alquileres.h"

#include "core/avisos.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/registro_pantallas.h"
#include "data/paleta.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_servicios.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>

namespace velmora {

namespace {

// Both roles have the same value and do not clash, because each is stored on the item of a
// different column.
constexpr int ROL_TIPO = Qt::UserRole;    // column 1: EntradaSalidaDia::Tipo
constexpr int ROL_ID_CASA = Qt::UserRole; // column 2: the property's id

// The two marks, our own drawing: a red arrow to the left (departure), 20 x 15, and a
// green arrow to the right (arrival), 16 x 15.
QPixmap flecha(bool salida)
{
    const int ancho = salida ? 20 : 16;
    QPixmap p(ancho, 15);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(salida ? QColor(200, 0, 0) : QColor(0, 150, 0));
    // The head is as tall as the pixmap and the shaft runs from y 4 to 11, around the tip at 7.5.
    // For a departure the head ends at x 8 and the shaft goes on to 20; for an arrival ancho is
    // 16, so the head starts at 16 - 7 = 9.
    QPolygonF punta;
    if (salida)
        punta << QPointF(0, 7.5) << QPointF(8, 0) << QPointF(8, 4) << QPointF(ancho, 4) << QPointF(ancho, 11)
              << QPointF(8, 11) << QPointF(8, 15);
    else
        punta << QPointF(ancho, 7.5) << QPointF(ancho - 7, 0) << QPointF(ancho - 7, 4) << QPointF(0, 4)
              << QPointF(0, 11) << QPointF(ancho - 7, 11) << QPointF(ancho - 7, 15);
    pintor.drawPolygon(punta);
    return p;
}

void anchos(QTableWidget* g, int a, int b, int c)
{
    g->setColumnWidth(0, a);
    g->setColumnWidth(1, b);
    g->setColumnWidth(2, c);
}

} // namespace

Ficha_Calendario_Alquileres::Ficha_Calendario_Alquileres(QWidget* padre) : Calendario_Mes(padre)
{
    setObjectName(QStringLiteral("Ficha_Calendario_Alquileres"));
    setWindowTitle(QStringLiteral("Velmora - Calendario de Entradas y Salidas"));
    for (int k = 1; k <= CELDAS_CALENDARIO; ++k) {
        auto* g = new QTableWidget(0, 3);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->horizontalHeader()->setMinimumSectionSize(0);
        g->verticalHeader()->setDefaultSectionSize(17);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setIconSize(QSize(20, 15));
        g->setFont(letra(QStringLiteral("Tahoma"), 8.25));
        // An address wider than the day is cut at its edge: no horizontal scroll bar, and a
        // click does not scroll the day sideways.
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setAutoScroll(false);
        g->setTextElideMode(Qt::ElideNone);
        celdas_en_una_linea(g);
        // Hiding the bar does not stop its value from moving, for instance when the keyboard
        // changes the current cell. A value other than 0 is set back; the signal this raises
        // carries 0 and goes no further.
        connect(g->horizontalScrollBar(), &QScrollBar::valueChanged, g, [g](int v) {
            if (v != 0) g->horizontalScrollBar()->setValue(0);
        });
        poner_lista(k, g);
        anchos(g, 0, 0, 0);
        // A click shows the whole text of the cell as the tooltip.
        connect(g, &QTableWidget::cellClicked, g, [g](int f, int c) {
            const QTableWidgetItem* i = g->item(f, c);
            g->setToolTip(i ? texto_de_aviso(i->text()) : QString());
        });
        connect(g, &QTableWidget::cellDoubleClicked, this, [this, k](int, int) { List_DblClick(k); });
    }
}

QTableWidget* Ficha_Calendario_Alquileres::grid(int k) const { return static_cast<QTableWidget*>(List[k]); }

// A row without an item in column 1 counts as a departure; only a stored Entrada makes it an
// arrival.
bool Ficha_Calendario_Alquileres::es_salida(const QTableWidget* g, int fila)
{
    const QTableWidgetItem* i = g->item(fila, 1);
    return !i || i->data(ROL_TIPO).toInt() != EntradaSalidaDia::Entrada;
}

void Ficha_Calendario_Alquileres::limpiar_lista(int k)
{
    grid(k)->clearContents();
    grid(k)->setRowCount(0);
    anchos(grid(k), 0, 0, 0);
}

void Ficha_Calendario_Alquileres::rellenar_mes(const DisposicionMes& d)
{
    // Function statics, because a QPixmap needs the running application; later fills reuse the
    // same two icons.
    static const QIcon salida(flecha(true)), entrada(flecha(false));
    const auto dias = leer_aparte([anio = d.anio, mes = d.mes] { return entradas_salidas_por_dia(anio, mes); });
    // dias is indexed by the day number itself, so a 31-day month reads dias[31]. Days without
    // movements are skipped and keep the zero widths from limpiar_lista.
    for (int dia = 1; dia <= d.dias; ++dia) {
        if (dias[dia].isEmpty()) continue;
        QTableWidget* g = grid(d.celda_de_dia(dia));
        for (const EntradaSalidaDia& e : dias[dia]) {
            const int f = g->rowCount();
            g->insertRow(f);
            g->setItem(f, 0, new QTableWidgetItem(QString::number(e.id)));
            auto* marca = new QTableWidgetItem(e.tipo == EntradaSalidaDia::Salida ? salida : entrada, QString());
            marca->setData(ROL_TIPO, int(e.tipo));
            g->setItem(f, 1, marca);
            auto* direccion = new QTableWidgetItem(e.direccion);
            direccion->setData(ROL_ID_CASA, e.id_casa);
            g->setItem(f, 2, direccion);
        }
        anchos(g, 0, px(250), px(2500));
    }
}

void Ficha_Calendario_Alquileres::List_DblClick(int k)
{
    QTableWidget* g = grid(k);
    const int f = g->currentRow();
    // currentRow is -1 when the table has no current cell.
    if (f < 0) return;
    const QTableWidgetItem* direccion = g->item(f, 2);
    if (!direccion || direccion->text().isEmpty()) return;
    // A departure opens the rentals list, an arrival the reservations list; the load
    // step of that screen reads this before the property is handed over.
    g_reservas.abrir_listado_alquileres = es_salida(g, f) ? -1 : 0;
    preseleccionar_casa(direccion->data(ROL_ID_CASA).toLongLong(), direccion->text());
    abrir_pantalla(QStringLiteral("Ficha_Listados_Alquiler"), this);
}

} // namespace velmora
