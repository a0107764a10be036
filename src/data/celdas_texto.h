#pragma once
// The cells of a table as the texts it shows, for a writer of many cells (a page):
// each cell appended to one text, without an index nor a QVariant per cell.

#include <QString>

namespace velmora {

class CeldasTexto {
public:
    virtual ~CeldasTexto() = default;
    // The text of (fila, columna) as shown, appended to `destino`.
    virtual void anadir_texto(int fila, int columna, QString& destino) const = 0;
};

} // namespace velmora
