#pragma once
// A select ready for abrir_cursor / contar_filas: the data side hands it to a
// list screen, which streams it into its grid (GridLista::llenar_lista).

#include <QString>
#include <QVariantList>

namespace velmora {

struct ConsultaLista {
    QString sql;
    QVariantList params;
};

} // namespace velmora
