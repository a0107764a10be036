// What the other subsystems read of the booking tables: the overlap fragments, a
// property's rental state, a client's rental, and the cascade of a property's deletion.

#include "bookings/reservas_servicios.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "properties/casas_servicios.h"

namespace velmora {

// Four `or` cases cover each way a rental can touch the period: it spans it, lies inside it,
// starts in it or ends in it. The comparisons are inclusive, so a rental from 1 to 10 March counts
// for a period from 10 to 15 March through the last case. The values are `desde` and `hasta`
// repeated four times, in step with the eight placeholders; changing a case means changing the
// list too.
ConsultaLista alquiler_en_periodo_sql(const QString& columna_id_casa, const QDate& desde, const QDate& hasta)
{
    const QString d = fecha_bd(desde), h = fecha_bd(hasta);
    return {QStringLiteral(
                "exists (select 1 from alquilados a where a.id_casa = %1 and ("
                "(a.fecha_desde <= ? and a.fecha_hasta >= ?) or (a.fecha_desde >= ? and a.fecha_hasta <= ?) "
                "or (a.fecha_desde >= ? and a.fecha_desde <= ?) or (a.fecha_hasta >= ? and a.fecha_hasta <= ?)))")
                .arg(columna_id_casa),
            {d, h, d, h, d, h, d, h}};
}

// Passing `?` as the column turns the property into a bound value. Its placeholder comes before
// those of the dates, so `id_casa` has to head the parameters.
bool alquiler_en_periodo(qint64 id_casa, const QDate& desde, const QDate& hasta)
{
    const ConsultaLista f = alquiler_en_periodo_sql(QStringLiteral("?"), desde, hasta);
    return abrir_consulta(QStringLiteral("select ") + f.sql, QVariantList{id_casa} + f.params).valor(0, 0).toLongLong()
           != 0;
}

// Strict comparisons, unlike alquiler_en_periodo_sql: a booking that ends on the arrival day
// leaves the property free. condicion_solape_sql wants the departure first and the arrival second,
// hence b, a for each table. The column goes in twice and inside the subqueries, so it should
// carry the outer table's alias: a bare `id_casa` would be taken as the booking's own column and
// match every row.
ConsultaLista casa_ocupada_sql(const QString& columna_id_casa, const QDate& llegada, const QDate& salida)
{
    const QString a = fecha_bd(llegada), b = fecha_bd(salida);
    return {QStringLiteral("(exists (select 1 from alquilados where id_casa = %1 and %2) "
                           "or exists (select 1 from reservas where id_casa = %1 and %2))")
                .arg(columna_id_casa, condicion_solape_sql()),
            {b, a, b, a}};
}

// The text is a condition without values, for a larger query over properties. The column must name
// the outer query's table, since the subquery has its own `id_casa`.
QString casa_con_alquiler_sql(const QString& columna_id_casa)
{
    return QStringLiteral("exists (select 1 from alquilados a where a.id_casa = %1)").arg(columna_id_casa);
}

QString reservas_de_casa_sql(const QString& columna_id_casa)
{
    return QStringLiteral("(select count(*) from reservas r where r.id_casa = %1)").arg(columna_id_casa);
}

// The outer select has no table, so it gives one row even for a property without bookings, and
// reading row 0 is valid. `?1` is used three times but bound once.
EstadoAlquiler estado_alquiler_casa(qint64 id_casa)
{
    const Consulta c = abrir_consulta(
        QStringLiteral("select (select fecha_hasta from alquilados where id_casa = ?1 order by id limit 1), "
                       "exists (select 1 from alquilados where id_casa = ?1), "
                       "(select count(*) from reservas where id_casa = ?1)"),
        {id_casa});
    EstadoAlquiler e;
    e.alquilada = c.valor(0, 1).toLongLong() != 0;
    // Only the first ten characters are parsed, so a stored time after the date does not spoil it:
    // "2024-03-10 00:00:00" is read as 10 March 2024. Without a rental `hasta` is left untouched,
    // and fin_alquiler_actual relies on its validity.
    if (e.alquilada) e.hasta = QDate::fromString(c.valor(0, 0).toString().left(10), Qt::ISODate);
    e.reservas = c.valor(0, 2).toInt();
    return e;
}

// With an `id_casa` above 0 the rental has to be of that property too; otherwise the client's
// rental with the lowest id is taken, whichever property it is for.
std::optional<AlquilerCliente> alquiler_de_cliente(qint64 id_cliente, qint64 id_casa)
{
    const Consulta c =
        id_casa > 0
            ? abrir_consulta(QStringLiteral("select id, id_casa from alquilados where id_cliente=? and id_casa=? "
                                            "order by id limit 1"),
                             {id_cliente, id_casa})
            : abrir_consulta(QStringLiteral(
                                 "select id, id_casa from alquilados where id_cliente=? order by id limit 1"),
                             {id_cliente});
    if (c.vacia()) return std::nullopt;
    return AlquilerCliente{c.entero(QStringLiteral("id")), c.entero(QStringLiteral("id_casa"))};
}

// Picks the lowest id, the same row that estado_alquiler_casa takes its end date from, so both
// speak of one rental.
std::optional<AlquilerCasa> alquiler_actual_casa(qint64 id_casa)
{
    const Consulta c = abrir_consulta(
        QStringLiteral(
            "select id, id_cliente, importe, importe_propietario from alquilados where id_casa = ? order by id limit 1"),
        {id_casa});
    if (c.vacia()) return std::nullopt;
    return AlquilerCasa{c.entero(QStringLiteral("id")), c.entero(QStringLiteral("id_cliente")),
                        c.numero(QStringLiteral("importe")), c.numero(QStringLiteral("importe_propietario"))};
}

// A parenthesised select, to stand as a table in another query's `from` or join. Both ends are
// inclusive, so the day a rental ends still counts, and the day is bound twice.
ConsultaLista alquileres_del_dia_sql(const QDate& dia)
{
    return {
        QStringLiteral(
            "(select id, id_casa, id_cliente, importe from alquilados where fecha_desde <= ? and fecha_hasta >= ?)"),
        {fecha_bd(dia), fecha_bd(dia)}};
}

// A left join keeps the outer rows that have no rental, with nulls in the alias's columns.
QString alquiler_unido_sql(const QString& alias, const QString& columna_id_alquiler)
{
    return QStringLiteral("left join alquilados %1 on %1.id = %2").arg(alias, columna_id_alquiler);
}

const QStringList& tablas_reservas_de_casa()
{
    static const QStringList tablas = {
        QStringLiteral("alquilados"),
        QStringLiteral("reservas"),
        QStringLiteral("historico_reservas"),
        QStringLiteral("historico_alquilados"),
    };
    return tablas;
}

// A table name cannot be bound, so it is put into the text from the fixed list above. No
// transaction is opened here: a caller that needs the deletes to stand or fall together must hold
// one.
void borrar_reservas_de_casa(qint64 id_casa)
{
    for (const QString& tabla : tablas_reservas_de_casa())
        ejecutar_sql(QStringLiteral("delete from %1 where id_casa = ?").arg(tabla), {id_casa});
}

// Takes bookings that touch the period, both ends included. The leading 0 or 1 tells the table
// apart after the union, and the order by position gives reservations first, then property, start
// date and id.
QVector<ReservaPeriodo> reservas_del_periodo(const QDate& primer_dia, const QDate& ultimo_dia)
{
    const QString d = fecha_bd(primer_dia), h = fecha_bd(ultimo_dia);
    Cursor c =
        abrir_cursor(QStringLiteral("select 0, id, id_casa, id_cliente, fecha_desde, fecha_hasta from reservas "
                                    "where fecha_hasta >= ?1 and fecha_desde <= ?2 "
                                    "union all "
                                    "select 1, id, id_casa, id_cliente, fecha_desde, fecha_hasta from alquilados "
                                    "where fecha_hasta >= ?1 and fecha_desde <= ?2 "
                                    "order by 1, 3, 5, 2"),
                     {d, h});
    QVector<ReservaPeriodo> r;
    while (c.siguiente()) {
        ReservaPeriodo p;
        p.tabla = c.entero(0) == 0 ? TablaReserva::Reserva : TablaReserva::Alquiler;
        p.id = c.entero(1);
        p.id_casa = c.entero(2);
        p.id_cliente = c.entero(3);
        p.desde = c.fecha(4);
        p.hasta = c.fecha(5);
        // A row whose dates cannot be read has no place in a period, so it is left out of the
        // result.
        if (p.desde.isValid() && p.hasta.isValid()) r.push_back(p);
    }
    return r;
}

// The search for free properties is the general property search with only the stay's dates filled
// in, so the rules of what counts as free are kept there.
ConsultaLista consulta_casas_libres(const QDate& llegada, const QDate& salida)
{
    OpcionesBuscarCasas o;
    o.columnas = OpcionesBuscarCasas::Columnas::Buscador;
    o.periodo = OpcionesBuscarCasas::Periodo::Estancia;
    CriteriosBuscarCasas k;
    k.desde = llegada;
    k.hasta = salida;
    return consulta_buscar_casas(k, o);
}

Cursor abrir_casas_libres(const QDate& llegada, const QDate& salida)
{
    const ConsultaLista q = consulta_casas_libres(llegada, salida);
    return abrir_cursor(q.sql, q.params);
}

// Any value other than Alquiler reads the archived reservations. Ordering by id keeps the rows in
// the order of their ids, not of their dates.
ConsultaLista historico_de_casa_sql(TablaReserva t, qint64 id_casa)
{
    const QString tabla = t == TablaReserva::Alquiler ? QStringLiteral("historico_alquilados")
                                                      : QStringLiteral("historico_reservas");
    return {QStringLiteral("select id_cliente, modo, fecha_desde, fecha_hasta from %1 where id_casa = ? order by id")
                .arg(tabla),
            {id_casa}};
}

} // namespace velmora
