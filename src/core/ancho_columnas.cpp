#include "core/ancho_columnas.h"

#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace velmora {

void ensanchar_columna(QTableView* grid, int columna, const QString& muestra)
{
    // The item delegate keeps this margin on each side of the text, plus the grid line.
    const int margen = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
    const int necesario = grid->fontMetrics().horizontalAdvance(muestra) + margen;
    grid->setColumnWidth(columna, std::max(grid->columnWidth(columna), necesario));
}

} // namespace velmora
