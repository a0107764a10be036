#pragma once
// Shared look and behaviour of list grids (QTableWidget, hidden id columns of
// width 0, ids in the rows' items) and month calendars. Lists over big tables use
// the model grid of lista.h; colorear_grid serves both.
//
// Rows here are QTableWidget rows: the header is the horizontal header, and data
// row 0 is the first data row (the "odd" row of the striping).

#include <QColor>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>

class QAbstractItemView;
class QCalendarWidget;
class QFont;
class QHeaderView;
class QHelpEvent;
class QTableView;
class QTableWidget;

namespace velmora {

// Header cells in color_resalte with black text, the area outside the cells in
// color_fondo; the list is read-only and shows no selection of its own (the row
// highlight of marcar_fila_grid is the selection).
void colorear_grid(QTableView* grid);
// How the program draws a stored text in a cell, an entry or a box of one line: each
// separator (en_una_linea, data/formatos.h) is a blank, as on paper, never a cut, a box
// or two words run together. Worked out for each cell painted; the stored text stays as
// it is. A view's delegate of its own derives from this one (or shows its text through
// en_una_linea). A cell whose text is cut (its column narrower than the text) shows it
// whole on hover; a cell shown whole has no tooltip.
class DelegadoUnaLinea : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& valor, const QLocale& idioma) const override;
    bool helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opcion,
                   const QModelIndex& indice) override;
};
// Gives `vista` the one-line delegate unless it has a delegate of its own (anything but
// Qt's plain QStyledItemDelegate). Every item view of the program has it from its first
// showing (preparar_aplicacion, core/aplicacion.h); the list grids from their making.
void celdas_en_una_linea(QAbstractItemView* vista);
// Gives a grid's header `letra` as it is drawn: a header paints on its viewport, and
// under the style sheet of colorear_grid a font set on the header alone does not
// reach it, so the text would be drawn larger or smaller than the sections measure.
void poner_letra_cabecera(QHeaderView* cabecera, const QFont& letra);
void colorear_calendario(QCalendarWidget* calendario);

// Moves the current cell without scrolling the list to it.
void poner_celda_actual(QTableWidget* grid, int fila, int columna);

// Restores the previous highlight (`columna` = its row as text, `color_columna` its
// colour) and highlights `fila` in columns 1..ultima_columna with color_seleccion.
// Each list screen keeps the pair as members and empties `columna` on every refill.
void marcar_fila_grid(QString& columna, QColor& color_columna, QTableWidget* grid, int ultima_columna, int fila);

// Sorts by the clicked column (numbers as numbers, dd/mm/yyyy dates as dates, the
// rest as text), direction alternating program-wide (g_comun.sentido_orden), then
// stripes columns 0..ultima_columna afresh.
// Empty cells come first, then numbers, dates and texts (Spanish order, case blind).
// Rows move whole, hidden id columns and item data included; afterwards the
// current cell is the last row in the last column.
void ordenar_grid(QTableWidget* grid, int ultima_columna, int columna_pulsada);
// Connects the header's click to ordenar_grid; `despues` runs after each sort
// (typically marcar_fila_grid on the current row).
void ordenar_al_pulsar(QTableWidget* grid, int ultima_columna, const std::function<void()>& despues = {});

// How a cell's text sorts: empty first, then numbers (Spanish, with or without the
// currency symbol, or with a decimal point), dd/mm/yyyy dates, and texts.
struct ClaveCelda {
    enum Clase { Vacia, Numero, Fecha, Texto } clase = Vacia;
    double valor = 0; // the number, or the date's day number
};
ClaveCelda clasificar_celda(const QString& texto);

// "h+150,h+85,35,w-60,30,t+15" (twips) for the option bar at the foot of list screens.
QString calcular_medidas_marco(int alto_imagen, int ancho_marco, int arriba_cuadro);

// Twips (1440 to the inch) to pixels, 15 twips to a pixel.
constexpr int px(int twips) { return twips / 15; }

} // namespace velmora
