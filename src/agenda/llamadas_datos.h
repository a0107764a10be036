#pragma once
// The calls log (`llamadas`, owned by this subsystem): who called, about which
// property, and the client the call belongs to. Functions throw ErrorBD and show no
// message.

#include "data/base_datos.h"
#include "data/consulta_lista.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

struct Llamada {
    qint64 id = 0;
    QDate fecha;
    qint64 id_casa = 0;               // 0: no property
    std::optional<qint64> id_cliente; // none: left as it is (a new row: none)
    QString nombre, poblacion, provincia, email, telefono, movil, notas;
};

std::optional<Llamada> leer_llamada(qint64 id);
// A new call; its id. The date must be valid.
qint64 anadir_llamada(const Llamada& l);
// Saves `l` over the call `id`; false when it is gone.
bool modificar_llamada(qint64 id, const Llamada& l);
bool borrar_llamada(qint64 id);

// The columns the search offers, as captions: each names a column of the table.
const QStringList& columnas_buscar_llamadas();

struct FiltroLlamadas {
    std::optional<QDate> desde; // alone: that day
    std::optional<QDate> hasta; // with desde: the range, as picked (not swapped)
    qint64 id_casa = 0;         // 0 = any property
    QString columna, texto;     // both, or neither counts; the text matches anywhere
};
// The list's columns: id, fecha, nombre, telefono, movil, email, the property's
// address ("No Encontrada" when it does not exist); newest first. A column caption
// that is not one of the search's throws ErrorBD.
ConsultaLista consulta_llamadas(const FiltroLlamadas& f);
// The calls of one client, in the table's order.
ConsultaLista consulta_llamadas_cliente(qint64 id_cliente);

} // namespace velmora
