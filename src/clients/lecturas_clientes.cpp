// What the other subsystems read of the client table.

#include "clients/clientes_servicios.h"
#include "data/base_datos.h"

namespace velmora {

// Both arguments go into the statement as raw SQL, so they must be names written in code. The left
// join keeps a row whose client id is Null or matches nobody; its client columns then read as
// Null.
QString cliente_unido_sql(const QString& alias, const QString& columna_id_cliente)
{
    return QStringLiteral("left join clientes %1 on %1.id = %2").arg(alias, columna_id_cliente);
}

// Without coalesce one Null part would make the whole name Null, since || gives Null then. Both
// parts Null give a single space, not an empty text.
QString nombre_cliente_sql(const QString& alias)
{
    return QStringLiteral("coalesce(%1.nombre, '') || ' ' || coalesce(%1.apellidos, '')").arg(alias);
}

QVector<NombreCliente> todos_los_clientes()
{
    // The id settles the order of clients with equal names.
    const Consulta q = abrir_consulta(QStringLiteral("select k.id, %1 from clientes k order by k.nombre asc, k.id")
                                          .arg(nombre_cliente_sql(QStringLiteral("k"))));
    QVector<NombreCliente> r;
    r.reserve(q.total());
    for (int i = 0; i < q.total(); ++i) r.push_back({q.valor(i, 0).toLongLong(), q.valor(i, 1).toString()});
    return r;
}

std::optional<ContactoCliente> contacto_cliente(qint64 id)
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select k.id, %1, k.poblacion, k.provincia, k.email, k.telefono from clientes k where k.id=?")
            .arg(nombre_cliente_sql(QStringLiteral("k"))),
        {id});
    if (q.vacia()) return std::nullopt;
    return ContactoCliente{q.valor(0, 0).toLongLong(), q.valor(0, 1).toString(), q.valor(0, 2).toString(),
                           q.valor(0, 3).toString(),   q.valor(0, 4).toString(), q.valor(0, 5).toString()};
}

} // namespace velmora
