#include "data/consultas.h"

#include "data/base_datos.h"

#include <optional>

namespace velmora {

namespace {

// The id as a number; nothing for Null, an empty text or anything but digits,
// which then find no row without running a query.
std::optional<qint64> id_valido(const QVariant& id)
{
    if (id.isNull() || !id.isValid()) return std::nullopt;
    switch (id.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: return id.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = id.toDouble();
        if (d != static_cast<double>(static_cast<qint64>(d))) return std::nullopt;
        return static_cast<qint64>(d);
    }
    default: break;
    }
    const QString t = id.toString().trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (c < u'0' || c > u'9') return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return n;
}

// The row that `sql` selects for the id; empty when there is none.
Consulta fila_por_id(const QString& sql, const QVariant& id)
{
    const auto n = id_valido(id);
    if (!n) return Consulta();
    return abrir_consulta(sql, {*n});
}

// One column of the row of `tabla` with that id, as stored; `sin_fila` without a row.
QString columna_por_id(const char* tabla, const char* columna, const QVariant& id, const QString& sin_fila)
{
    const Consulta c = fila_por_id(
        QStringLiteral("select %2 from %1 where id=?").arg(QLatin1String(tabla), QLatin1String(columna)), id);
    if (c.vacia()) return sin_fila;
    return c.valor(QLatin1String(columna)).toString();
}

const QString no_encontrada = QStringLiteral("No Encontrada");
const QString no_encontrado = QStringLiteral("No Encontrado");

} // namespace

QString sacar_direccion_casa(const QVariant& id)
{
    return columna_por_id("casas", "direccion_casa", id, no_encontrada);
}

QString sacar_direccion_referencia(const QVariant& id, QString* referencia)
{
    const Consulta c = fila_por_id(QStringLiteral("select referencia, direccion_casa from casas where id=?"), id);
    *referencia = c.vacia() ? QString() : c.texto(QStringLiteral("referencia"));
    return c.vacia() ? no_encontrada : c.valor(QStringLiteral("direccion_casa")).toString();
}

QString sacar_nombre_casa(const QVariant& id) { return columna_por_id("casas", "nombre", id, no_encontrado); }

QString sacar_nombre_cliente(const QVariant& id)
{
    const Consulta c = fila_por_id(QStringLiteral("select nombre,apellidos from clientes where id=?"), id);
    if (c.vacia()) return no_encontrado;
    return c.texto(QStringLiteral("nombre")) + u' ' + c.texto(QStringLiteral("apellidos"));
}

} // namespace velmora
