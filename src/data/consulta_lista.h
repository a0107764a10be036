#pragma once
// A select (or a condition to join into one) with the values its `?` take, in
// order: what a data function hands to abrir_cursor / contar_filas, and what a
// table's owner hands to another subsystem's query.

#include <QString>
#include <QVariantList>

namespace velmora {

struct ConsultaLista {
    QString sql;
    QVariantList params;
};

} // namespace velmora
