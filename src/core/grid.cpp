/*
 * Gives the tables their look and behaviour: colours, one-line cells with a tooltip for cut text,
 * a marked row and sorting by a clicked header. Sorting classifies each cell of the column as
 * number, date or text, orders row numbers by those keys and then moves whole rows in one pass,
 * painting the stripes again. The marked row is painted into the cell backgrounds, and its number
 * and former colour live in the caller's variables. The sort direction is shared by all grids
 * through g_comun, and colours come from g_paleta at the moment of the call.
 */
#include "core/grid.h"

#include "core/avisos.h"
#include "core/pantalla.h"
#include "data/ajustes_programa.h"
#include "data/colacion.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_comunes.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCollator>
#include <QHeaderView>
#include <QHelpEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>

#include <algorithm>
#include <numeric>
#include <optional>
#include <typeinfo>
#include <vector>

namespace velmora {

namespace {

// A cell never filled has no item and so nowhere to hold a background; one is created on demand
// and belongs to the grid from then on.
QTableWidgetItem* celda(QTableWidget* grid, int fila, int columna)
{
    QTableWidgetItem* it = grid->item(fila, columna);
    if (!it) {
        it = new QTableWidgetItem;
        grid->setItem(fila, columna, it);
    }
    return it;
}

// Both ends are included. An invalid colour removes the background, which is how marcar_fila_grid
// gives back a row that had none.
void pintar(QTableWidget* grid, int fila, int desde, int hasta, const QColor& color)
{
    for (int c = desde; c <= hasta; ++c) {
        QTableWidgetItem* it = celda(grid, fila, c);
        it->setBackground(color.isValid() ? QBrush(color) : QBrush());
    }
}

// Gives -1 for a grid without columns, which callers must allow for.
int ultima_valida(QTableWidget* grid, int ultima_columna) { return std::min(ultima_columna, grid->columnCount() - 1); }

// Sort key of one row. Collation keys sit in a vector of their own, because a QCollatorSortKey
// cannot be built empty for the rows that are numbers or dates.
struct Clave {
    ClaveCelda celda;
    int texto = -1; // index of its collation key
};

std::optional<double> numero_de_celda(QString t)
{
    // An amount shown with its currency symbol still sorts as an amount.
    for (const QString& simbolo : {g_ajustes.simbolo_moneda.trimmed(), QStringLiteral("€")}) {
        if (simbolo.isEmpty()) continue;
        // "12,50 €" becomes "12,50" before the number readers see it; a symbol in front is taken
        // off in the same way.
        if (t.endsWith(simbolo)) t = t.chopped(simbolo.size()).trimmed();
        else if (t.startsWith(simbolo)) t = t.mid(simbolo.size()).trimmed();
    }
    // A code such as "12E4" sorts as a text, not as a power of ten.
    if (t.contains(u'e', Qt::CaseInsensitive)) return std::nullopt;
    // The Spanish reading wins: "1.234" is 1234 here, and only what it refuses, such as "1234.5",
    // reaches the decimal-point pattern.
    if (const auto n = leer_numero(t)) return n;
    // A plain number with a decimal point ("1234.5").
    static const QRegularExpression punto(QStringLiteral("^[+-]?\\d+\\.\\d+$"));
    if (punto.match(t).hasMatch()) return t.toDouble();
    return std::nullopt;
}

} // namespace

// Changes only the text that is shown; the item keeps its own, which is what sorting reads.
QString DelegadoUnaLinea::displayText(const QVariant& valor, const QLocale& idioma) const
{
    return en_una_linea(QStyledItemDelegate::displayText(valor, idioma));
}

bool DelegadoUnaLinea::helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opcion,
                                 const QModelIndex& indice)
{
    // A cell with a tooltip of its own keeps it; the full text is offered only where there is
    // none.
    if (evento->type() != QEvent::ToolTip || !vista || !indice.isValid()
        || !indice.data(Qt::ToolTipRole).toString().isEmpty())
        return QStyledItemDelegate::helpEvent(evento, vista, opcion, indice);
    QStyleOptionViewItem celda = opcion;
    // Fills in the font, the elide mode and the text as displayText gives it, so what is measured
    // below is what gets drawn.
    initStyleOption(&celda, indice);
    const QString texto = celda.text;
    // Where the style draws the text, less the margins it keeps on both sides.
    QStyle* estilo = vista->style();
    const QRect caja = estilo->subElementRect(QStyle::SE_ItemViewItemText, &celda, vista);
    const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    // With a text box of 100 pixels and a margin of 3, a text wider than 94 counts as cut.
    const bool cortado = !texto.isEmpty() && celda.textElideMode != Qt::ElideNone
                         && QFontMetricsF(celda.font).horizontalAdvance(texto) > caja.width() - 2 * margen;
    if (!cortado) return QStyledItemDelegate::helpEvent(evento, vista, opcion, indice);
    // The cell's rectangle makes the tooltip go away when the mouse leaves the cell.
    QToolTip::showText(evento->globalPos(), texto_de_aviso(texto), vista->viewport(), vista->visualRect(indice));
    return true;
}

void celdas_en_una_linea(QAbstractItemView* vista)
{
    // By its type, not its meta-object: a delegate without a meta-object of its own
    // (this one, or a screen's) passes for Qt's.
    QAbstractItemDelegate* actual = vista->itemDelegate();
    // Only Qt's plain delegate is replaced. A screen's own delegate stays, and a second call finds
    // DelegadoUnaLinea and does nothing.
    if (actual && typeid(*actual) != typeid(QStyledItemDelegate)) return;
    vista->setItemDelegate(new DelegadoUnaLinea(vista));
    // A view does not own its delegate, so the old one is deleted only when it is the view's
    // child; another owner may still be using it.
    if (actual && actual->parent() == vista) actual->deleteLater();
}

ClaveCelda clasificar_celda(const QString& texto)
{
    const QString t = texto.trimmed();
    ClaveCelda k;
    if (t.isEmpty()) return k;
    // Numbers and dates begin with a digit, a sign, a separator or a currency symbol:
    // any other text is a text without trying the readers.
    const QChar c = t.front();
    const QString simbolo = g_ajustes.simbolo_moneda.trimmed();
    const bool puede = c.isDigit() || c == u'+' || c == u'-' || c == u'.' || c == u',' || c == u'€'
                       || (!simbolo.isEmpty() && t.startsWith(simbolo));
    if (puede) {
        // The number goes first and cannot swallow a date: "14/12/2026" and "14-12-2026" both fail
        // the number patterns.
        if (const auto n = numero_de_celda(t)) {
            k.clase = ClaveCelda::Numero;
            k.valor = *n;
            return k;
        }
        if (const QDate d = leer_fecha(t); d.isValid()) {
            k.clase = ClaveCelda::Fecha;
            // The day number lets dates be compared through the same field as numbers.
            k.valor = double(d.toJulianDay());
            return k;
        }
    }
    k.clase = ClaveCelda::Texto;
    return k;
}

// Moves the current cell without scrolling. With auto-scroll on, making the last column current
// would drag a wide grid sideways; the grid's own setting is put back afterwards.
void poner_celda_actual(QTableWidget* grid, int fila, int columna)
{
    const bool desplazar = grid->hasAutoScroll();
    grid->setAutoScroll(false);
    grid->setCurrentCell(fila, columna);
    grid->setAutoScroll(desplazar);
}

void colorear_grid(QTableView* grid)
{
    const QString resalte = color_de(g_paleta.color_resalte).name();
    // The headers beyond their last section are outside the cells too.
    grid->setStyleSheet(
        QStringLiteral("QHeaderView { background-color: %2; }"
                       "QHeaderView::section { background-color: %1; color: #000000; border: none;"
                       " border-right: 1px solid #a0a0a0; border-bottom: 1px solid #a0a0a0; padding: 2px; }"
                       "QTableCornerButton::section { background-color: %1; border: none; }")
            .arg(resalte, color_de(g_paleta.color_fondo).name()));
    QPalette p = grid->palette();
    // Base is the ground behind cells that have no background of their own.
    p.setColor(QPalette::Base, color_de(g_paleta.color_fondo));
    grid->setPalette(p);
    // The row highlight is the list's selection: no widget selection paints over it.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setSectionsClickable(true);
    celdas_en_una_linea(grid);
}

void poner_letra_cabecera(QHeaderView* cabecera, const QFont& letra)
{
    cabecera->setFont(letra);
    // The header measures its sections with its own font but paints them on the viewport, so both
    // need the same one.
    cabecera->viewport()->setFont(letra);
}

void colorear_calendario(QCalendarWidget* calendario)
{
    // This is the name Qt gives the bar inside the calendar; if it is not found, the calendar
    // keeps its colours.
    auto* barra = calendario->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    if (!barra) return;
    QPalette p = barra->palette();
    p.setColor(QPalette::Highlight, color_de(g_paleta.color_cabecera));
    p.setColor(QPalette::Window, color_de(g_paleta.color_cabecera));
    barra->setPalette(p);
    // Without this the bar would not fill its background with the Window colour just set.
    barra->setAutoFillBackground(true);
}

// `columna` holds the number of the marked row as text, and `color_columna` the background that
// row had before. The caller keeps both between calls and starts with `columna` empty. Marking row
// 7 after row 4 repaints row 4 with the saved colour, then stores "7" and the colour of row 7. A
// row or column limit outside the grid leaves everything as it was.
void marcar_fila_grid(QString& columna, QColor& color_columna, QTableWidget* grid, int ultima_columna, int fila)
{
    const int ultima = ultima_valida(grid, ultima_columna);
    if (ultima < 0 || fila < 0 || fila >= grid->rowCount()) return;
    int actual = grid->currentColumn();
    if (!columna.isEmpty()) {
        bool ok = false;
        const int anterior = columna.toInt(&ok);
        // A row the grid no longer has is left alone.
        if (ok && anterior >= 0 && anterior < grid->rowCount()) pintar(grid, anterior, 1, ultima, color_columna);
        actual = ultima;
    }
    if (actual < 0 || actual > ultima) actual = ultima;
    columna = QString::number(fila);
    const QTableWidgetItem* it = grid->item(fila, actual);
    const QBrush fondo = it ? it->background() : QBrush();
    // A cell without a brush is saved as an invalid colour, since its brush's colour would come
    // back as black.
    color_columna = fondo.style() == Qt::NoBrush ? QColor() : fondo.color();
    pintar(grid, fila, 1, ultima, color_de(g_paleta.color_seleccion));
    poner_celda_actual(grid, fila, ultima);
}

void ordenar_grid(QTableWidget* grid, int ultima_columna, int columna_pulsada)
{
    if (columna_pulsada < 0 || columna_pulsada >= grid->columnCount()) return;
    // The first click sorts ascending and later ones alternate, whichever column or grid is
    // clicked; an empty grid flips the direction too.
    g_comun.sentido_orden = g_comun.sentido_orden == 1 ? 2 : 1;
    const int filas = grid->rowCount();
    const int columnas = grid->columnCount();
    if (filas == 0) return;

    // Keys are read once per row; the rows are then placed in one pass.
    std::vector<Clave> claves(filas);
    std::vector<QCollatorSortKey> textos;
    textos.reserve(filas);
    for (int r = 0; r < filas; ++r) {
        const QTableWidgetItem* it = grid->item(r, columna_pulsada);
        const QString t = it ? it->text() : QString();
        Clave& k = claves[r];
        // A missing item counts as an empty text, so it sorts with the empty cells.
        k.celda = clasificar_celda(t);
        if (k.celda.clase == ClaveCelda::Texto) {
            k.texto = int(textos.size());
            textos.push_back(colador_es().sortKey(t));
        }
    }
    auto menor = [&](int a, int b) {
        const Clave& x = claves[a];
        const Clave& y = claves[b];
        // Cells of different kinds are never compared by value; the order of the enum decides
        // between them.
        if (x.celda.clase != y.celda.clase) return x.celda.clase < y.celda.clase;
        if (x.celda.clase == ClaveCelda::Texto) return textos[x.texto].compare(textos[y.texto]) < 0;
        return x.celda.valor < y.celda.valor;
    };
    std::vector<int> orden(filas);
    std::iota(orden.begin(), orden.end(), 0);
    // Descending swaps the operands instead of reversing the result, so rows with equal keys keep
    // their present order in both directions.
    if (g_comun.sentido_orden == 1) std::stable_sort(orden.begin(), orden.end(), menor);
    else std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) { return menor(b, a); });

    const bool ordenable = grid->isSortingEnabled();
    // With sorting on, the widget may move a row as soon as an item is set, which would upset the
    // placement below.
    if (ordenable) grid->setSortingEnabled(false);
    QAbstractItemModel* modelo = grid->model();
    const int ultima = ultima_valida(grid, ultima_columna);
    const QColor par = color_de(g_paleta.color_resalte);
    const QColor impar = color_de(g_paleta.color_fila_impar);
    {
        // Per-cell notifications are held back; the view is told once at the end.
        const QSignalBlocker bloqueo(modelo);
        // From here until they are set again the items belong to nobody but this vector, so
        // nothing may leave the block in between. `orden` holds each row once, so each item
        // returns to the grid exactly once.
        std::vector<QTableWidgetItem*> celdas(size_t(filas) * size_t(columnas));
        for (int r = 0; r < filas; ++r)
            for (int c = 0; c < columnas; ++c) celdas[size_t(r) * columnas + c] = grid->takeItem(r, c);
        for (int r = 0; r < filas; ++r) {
            // With 5 columns, the cells of source row 2 start at index 10. All columns move
            // together; `ultima_columna` limits only the painting.
            const size_t origen = size_t(orden[r]) * columnas;
            for (int c = 0; c < columnas; ++c)
                if (QTableWidgetItem* it = celdas[origen + c]) grid->setItem(r, c, it);
            // The first data row is odd.
            pintar(grid, r, 0, ultima, (r + 1) % 2 == 0 ? par : impar);
        }
    }
    // Makes up for the blocked signals: without it the view would not learn that the cells have
    // changed.
    emit modelo->dataChanged(modelo->index(0, 0), modelo->index(filas - 1, columnas - 1));
    grid->viewport()->update();
    poner_celda_actual(grid, filas - 1, ultima);
}

void ordenar_al_pulsar(QTableWidget* grid, int ultima_columna, const std::function<void()>& despues)
{
    grid->horizontalHeader()->setSectionsClickable(true);
    // With the grid as context the connection ends when the grid does. Call this once per grid: a
    // second connection would sort twice per click and flip the direction back. `despues` is
    // copied and runs after each sort, so whatever it refers to must live as long as the grid.
    QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, grid,
                     [grid, ultima_columna, despues](int columna) {
                         ordenar_grid(grid, ultima_columna, columna);
                         if (despues) despues();
                     });
}

QString calcular_medidas_marco(int alto_imagen, int ancho_marco, int arriba_cuadro)
{
    // Six numbers joined by commas, to be read by position: 1000, 5000 and 200 give
    // "1150,1085,35,4940,30,215".
    return QStringLiteral("%1,%2,%3,%4,%5,%6")
        .arg(alto_imagen + 150)
        .arg(alto_imagen + 85)
        .arg(35)
        .arg(ancho_marco - 60)
        .arg(30)
        .arg(arriba_cuadro + 15);
}

} // namespace velmora
