#pragma once
// Spreadsheets: a real .xlsx (libxlsxwriter) with typed cells, and the export of a
// list grid that the desktop's spreadsheet program then opens.
//
// Cells are typed: numbers are numbers, dates are dates (shown dd/mm/yyyy), the rest
// is text, written as text: a text that starts with "=" is never a formula.

#include <QString>
#include <QVariant>
#include <QVector>

class QProgressBar;
class QTableView;

namespace velmora {

// Writes `filas` (the first one a bold header) to the .xlsx file `ruta`, one sheet,
// columns fitted to their longest text. A QString is text; int, qint64 and double are
// numbers (doubles with two decimals); a QDate is a date; Null is an empty cell.
// Written whole, synced, or not at all, and never in place of another file: false when
// a file of that name is there or appears while writing (it stays as it was). When
// the workbook cannot be written, nothing is left and ErrorBD says why in Spanish,
// naming the file.
bool escribir_xlsx(const QString& ruta, const QVector<QVariantList>& filas);

// The header and rows of `grid`'s columns `desde`..`hasta` (hidden ones left out),
// typed where the grid keeps typed values (a GridLista), as texts otherwise: every row
// copied (the export itself streams them instead).
QVector<QVariantList> filas_de_grid(const QTableView* grid, int desde, int hasta);

// Exports are kept in this folder of the data folder, where the user finds them again.
inline constexpr const char* kCarpetaExportaciones = "Exportaciones";

// exportar_grid_excel, the spreadsheet export of every list screen: the grid's columns
// `desde`..`hasta` (a year column "Año" as numbers, as the spreadsheet reads a typed
// year) into a new .xlsx in the Exportaciones folder, named after `nombre` and the
// moment, then handed to the desktop's spreadsheet program; `barra` (may be null)
// shows the progress and is hidden at the end. A list read by parts is read to its end
// first, in parts between the windows' turns; the rows are then written on a worker
// (core/trabajo_aparte.h) while the screen is held, streamed to the file (never all
// copied), the bar moving with the rows written. A file that cannot be written is
// reported ("Ocurrió un Error: " and the reason) and nothing is kept; a file the
// desktop cannot open is kept, and the user is told where it is. Gives the file
// written ("" when none).
QString exportar_grid_excel(const QTableView* grid, QProgressBar* barra, int desde, int hasta, const QString& nombre);
// The same for rows already built (the first one the header), typed as escribir_xlsx takes them;
// without `barra`, the loading window shows the progress.
QString exportar_filas_excel(const QVector<QVariantList>& filas, const QString& nombre, QProgressBar* barra = nullptr);

} // namespace velmora
