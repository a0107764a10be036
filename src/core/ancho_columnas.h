#pragma once
// Columns of a fixed list that must show a typical value whole, whatever width
// their place in twips gives them under the user's font.

#include <QString>

class QTableView;

namespace velmora {

// Widens `columna` (never narrows it) so that `muestra` fits in a cell with the
// view's font and the style's cell margins.
void ensanchar_columna(QTableView* grid, int columna, const QString& muestra);

} // namespace velmora
