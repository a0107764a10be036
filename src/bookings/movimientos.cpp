/*
 * Reads bookings together with their property and client texts and turns each row into a
 * Movimiento. recorrer_movimientos builds and runs the joined query and hands the rows over one by
 * one; movimientos collects them into a list. The functions for a day or a range only choose
 * table, condition, order, state text and mark, and pass them on. The rentals of active properties
 * have a smaller query of their own, streamed in the same way.
 */
#include "bookings/movimientos.h"

#include "clients/clientes_servicios.h"
#include "data/base_datos.h"
#include "properties/casas_servicios.h"

namespace velmora {

// The list is filled by the callback while the cursor is read, and the reference to `filas` is
// valid because the call returns only after the last row.
QVector<Movimiento> movimientos(const QString& tabla, const QString& condicion, const QVariantList& parametros,
                                const QString& orden, const QString& estado, Movimiento::Marca marca)
{
    QVector<Movimiento> filas;
    recorrer_movimientos(tabla, condicion, parametros, orden, estado, marca,
                         [&filas](Movimiento&& m) { filas.push_back(std::move(m)); });
    return filas;
}

// `tabla`, `condicion` and `orden` go into the SQL as they are, so they must be SQL written in the
// code; values from outside belong in `parametros`, one for each `?` in the condition. The columns
// need the alias b, since the joined tables have an id as well. `cada` runs while the cursor is
// still open.
void recorrer_movimientos(const QString& tabla, const QString& condicion, const QVariantList& parametros,
                          const QString& orden, const QString& estado, Movimiento::Marca marca,
                          const std::function<void(Movimiento&&)>& cada)
{
    // The property and client texts are those of sacar_direccion_referencia and
    // sacar_nombre_cliente (data/consultas.h), joined here instead of one lookup per row.
    const QString sql = QStringLiteral("select b.id, b.id_casa, b.id_cliente, b.fecha_desde, b.fecha_hasta, "
                                       "c.id as casa_hallada, c.referencia, c.direccion_casa, "
                                       "cl.id as cliente_hallado, %6 as nombre_cliente "
                                       "from %1 b %2 %3 where %4 order by %5")
                            .arg(tabla, casa_unida_sql(QStringLiteral("c"), QStringLiteral("b.id_casa")),
                                 cliente_unido_sql(QStringLiteral("cl"), QStringLiteral("b.id_cliente")), condicion,
                                 orden, nombre_cliente_sql(QStringLiteral("cl")));
    // Read as it streams: each row becomes a movement without a table of values between.
    Cursor r = abrir_cursor(sql, parametros);
    // The names are column positions, in the order of the select above. A column added or moved
    // there must be added or moved here too.
    enum { c_id, c_casa, c_cliente, c_desde, c_hasta, c_hallada, c_ref, c_dir, c_hallado, c_nombre };
    // A text as the value reads (a real number in its shortest form).
    const auto texto = [&r](int i) { return r.es_real(i) ? r.valor(i).toString() : r.texto(i); };
    // An id as stored, 0 when Null (read as an integer, without a QVariant between).
    const auto id = [&r](int i) { return r.es_nulo(i) ? 0 : r.entero(i); };
    while (r.siguiente()) {
        Movimiento m;
        m.id = id(c_id);
        m.estado = estado;
        m.marca = marca;
        // The test is on the joined row's id and not on the address, so a property that exists
        // with an empty address is not reported as missing.
        if (r.es_nulo(c_hallada)) {
            m.direccion = QStringLiteral("No Encontrada");
            m.casa_hallada = false;
        } else {
            m.referencia = texto(c_ref);
            m.direccion = texto(c_dir);
        }
        // As with the property, only a missing client row gives the fixed text; a client with an
        // empty name keeps it empty.
        if (r.es_nulo(c_hallado)) m.cliente = QStringLiteral("No Encontrado");
        else m.cliente = texto(c_nombre);
        m.desde = r.fecha(c_desde);
        m.hasta = r.fecha(c_hasta);
        // These are the ids stored in the booking, so they are kept even when the property or
        // client was not found.
        m.id_casa = id(c_casa);
        m.id_cliente = id(c_cliente);
        cada(std::move(m));
    }
}

// Arrivals are matched on the exact start date, those leaving soonest first, with the id to settle
// equal dates.
QVector<Movimiento> entradas_alquiler_del_dia(const QDate& dia)
{
    return movimientos(QStringLiteral("alquilados"), QStringLiteral("b.fecha_desde = ?"), {dia},
                       QStringLiteral("b.fecha_hasta asc, b.id"), QStringLiteral("Alquiler"), Movimiento::Entrada);
}

QVector<Movimiento> entradas_reserva_del_dia(const QDate& dia)
{
    return movimientos(QStringLiteral("reservas"), QStringLiteral("b.fecha_desde = ?"), {dia},
                       QStringLiteral("b.fecha_hasta asc, b.id"), QStringLiteral("Reserva"), Movimiento::Entrada);
}

// Here the condition fixes `fecha_hasta`, so the rows are in effect ordered by id.
QVector<Movimiento> salidas_alquiler_del_dia(const QDate& dia)
{
    return movimientos(QStringLiteral("alquilados"), QStringLiteral("b.fecha_hasta = ?"), {dia},
                       QStringLiteral("b.fecha_hasta asc, b.id"), QStringLiteral("Alquiler"), Movimiento::Salida);
}

// Both limits are included: from 1 to 31 March takes departures on the 1st and on the 31st. The
// dates go through fecha_bd, to be compared in their stored form.
void recorrer_salidas_alquiler_entre(const QDate& desde, const QDate& hasta,
                                     const std::function<void(Movimiento&&)>& cada)
{
    recorrer_movimientos(QStringLiteral("alquilados"), QStringLiteral("b.fecha_hasta >= ? and b.fecha_hasta <= ?"),
                         {fecha_bd(desde), fecha_bd(hasta)}, QStringLiteral("b.id"), QStringLiteral("Alquiler"),
                         Movimiento::Salida, cada);
}

// Unlike the rentals above, reservations are chosen by their start date, because what is looked
// for is the arrival.
void recorrer_entradas_reserva_entre(const QDate& desde, const QDate& hasta,
                                     const std::function<void(Movimiento&&)>& cada)
{
    recorrer_movimientos(QStringLiteral("reservas"), QStringLiteral("b.fecha_desde >= ? and b.fecha_desde <= ?"),
                         {fecha_bd(desde), fecha_bd(hasta)}, QStringLiteral("b.id"), QStringLiteral("Reserva"),
                         Movimiento::Entrada, cada);
}

// The list form of recorrer_salidas_alquiler_entre, for callers that need all the rows at once;
// the range and the order are decided there.
QVector<Movimiento> salidas_alquiler_entre(const QDate& desde, const QDate& hasta)
{
    QVector<Movimiento> r;
    recorrer_salidas_alquiler_entre(desde, hasta, [&r](Movimiento&& m) { r.push_back(std::move(m)); });
    return r;
}

QVector<Movimiento> entradas_reserva_entre(const QDate& desde, const QDate& hasta)
{
    QVector<Movimiento> r;
    recorrer_entradas_reserva_entre(desde, hasta, [&r](Movimiento&& m) { r.push_back(std::move(m)); });
    return r;
}

// The condition is on the property, not on the booking, so the join is needed even to choose the
// rows. The braces fill AlquilerCasaActiva by position: the order of the columns in the select
// must match that of its fields.
void recorrer_alquileres_de_casas_activas(const std::function<void(AlquilerCasaActiva&&)>& cada)
{
    Cursor c = abrir_cursor(QStringLiteral("select b.id, b.id_casa, c.direccion_casa, b.fecha_desde, b.fecha_hasta "
                                           "from alquilados b %1 where %2 order by b.id")
                                .arg(casa_unida_sql(QStringLiteral("c"), QStringLiteral("b.id_casa")),
                                     casa_activa_sql(QStringLiteral("c"))));
    while (c.siguiente()) cada({c.entero(0), c.entero(1), c.texto(2), c.fecha(3), c.fecha(4)});
}

} // namespace velmora
