/*
 * Writes, checks and reads the bookings, both the current rentals and the reservations, and reads
 * their archived copies. A write opens a transaction, runs the checks inside it and returns the
 * reason at the first that fails; only when all pass does it store the row and confirm. Two rules
 * are kept: no two bookings of a property overlap, in either table, and a property has one current
 * rental at most. The reading half builds each list's query from a filter shared with its count,
 * so that the two agree.
 */
#include "bookings/reservas_datos.h"

#include "clients/clientes_servicios.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "properties/casas_servicios.h"

#include <cmath>

namespace velmora {

// Gives 0 for whatever is not a positive whole number, and the callers' tests `id > 0` depend on
// that: " 12 " gives 12, while "-3", "12a" and an empty text give 0.
qint64 numero_id(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

QString nombre_tabla(TablaReserva t)
{
    return t == TablaReserva::Alquiler ? QStringLiteral("alquilados") : QStringLiteral("reservas");
}

// The values are bound crosswise: the new end first, the new start second. Being strict, it lets
// one booking start on the day another ends. With 5 to 10 March stored and 10 to 15 March asked
// for, 5 < 15 holds but 10 > 10 does not, so there is no overlap.
QString condicion_solape_sql() { return QStringLiteral("fecha_desde < ? and fecha_hasta > ?"); }

namespace {

// An equal start and end is refused, so a booking lasts at least one night.
bool periodo_valido(const QDate& desde, const QDate& hasta)
{
    return desde.isValid() && hasta.isValid() && hasta > desde;
}

// The excluded booking is skipped only in its own table, because the two tables number their rows
// separately: reservation 7 and rental 7 are different bookings.
bool hay_solape(TablaReserva t, qint64 id_casa, const QDate& desde, const QDate& hasta, const ReservaExcluida& ex)
{
    QString sql =
        QStringLiteral("select 1 from %1 where id_casa = ? and %2").arg(nombre_tabla(t), condicion_solape_sql());
    QVariantList p{id_casa, fecha_bd(hasta), fecha_bd(desde)};
    if (ex.id > 0 && ex.tabla == t) {
        sql += QStringLiteral(" and id <> ?");
        p << ex.id;
    }
    return !abrir_consulta(sql + QStringLiteral(" limit 1"), p).vacia();
}

// Another current rental of the property than `salvo`.
bool tiene_alquiler(qint64 id_casa, qint64 salvo = 0)
{
    // With `salvo` at 0 no rental is left out, since valid ids are above 0.
    return !abrir_consulta(QStringLiteral("select 1 from alquilados where id_casa = ? and id <> ? limit 1"),
                           {id_casa, salvo})
                .vacia();
}

bool existe(TablaReserva t, qint64 id)
{
    return !abrir_consulta(QStringLiteral("select 1 from %1 where id = ?").arg(nombre_tabla(t)), {id}).vacia();
}

// A reservation keeps the owner's amount too: reopened it shows it again, and the
// rental it becomes takes it, instead of a 0 that loses the property's price.
Campos campos(const Reserva& r)
{
    // The booking's id is not among the fields: an insert gets a new one and an update receives it
    // apart. Amounts are rounded to cents here, so every write stores them alike.
    return {{QStringLiteral("id_casa"), r.id_casa},
            {QStringLiteral("id_cliente"), r.id_cliente},
            {QStringLiteral("modo"), r.modo},
            {QStringLiteral("importe"), redondear_centimos(r.importe)},
            {QStringLiteral("importe_propietario"), redondear_centimos(r.importe_propietario)},
            {QStringLiteral("fecha_desde"), r.desde},
            {QStringLiteral("fecha_hasta"), r.hasta}};
}

// Checks shared by every write: dates, client and property.
Rechazo comprobar_basicos(const Reserva& r)
{
    // The order decides which reason is reported when several apply. The dates come first because
    // the overlap query that follows makes sense only with a valid period.
    if (!periodo_valido(r.desde, r.hasta)) return Rechazo::FechasVacias;
    if (r.id_cliente <= 0) return Rechazo::SinCliente;
    if (!existe_casa(r.id_casa)) return Rechazo::SinCasa;
    return Rechazo::Ninguno;
}

// Both tables are searched with the same exclusion, which takes effect in one of them at most.
bool ocupada(const Reserva& r, const ReservaExcluida& ex)
{
    return hay_solape(TablaReserva::Reserva, r.id_casa, r.desde, r.hasta, ex)
           || hay_solape(TablaReserva::Alquiler, r.id_casa, r.desde, r.hasta, ex);
}

} // namespace

// Bad dates throw here, whereas the functions that write return FechasVacias. A caller with dates
// still being typed has to check them first or catch the error.
bool vivienda_ocupada(qint64 id_casa, const QDate& desde, const QDate& hasta, const ReservaExcluida& excluida)
{
    if (!periodo_valido(desde, hasta))
        throw ErrorBD(QStringLiteral("La 'Fecha Hasta' tiene que ser superior a la fecha de inicio"));
    // Only the property and the dates matter to the overlap test; the other fields are fillers.
    return ocupada(Reserva{0, id_casa, 0, {}, 0, 0, desde, hasta}, excluida);
}

QString estado_ocupacion_vivienda(qint64 id_casa, const QDate& desde, const QDate& hasta,
                                  const ReservaExcluida& excluida)
{
    // An empty text means free, so the result can be shown as it is.
    return vivienda_ocupada(id_casa, desde, hasta, excluida) ? QStringLiteral("Ocupada") : QString();
}

// Stores a new rental and returns its id. Nothing is written on a refusal, since each check
// returns before the insert.
ResultadoReserva guardar_alquiler(const Reserva& r, const QDate& hoy)
{
    // Tested ahead of the limit on the start because daysTo gives 0 for an invalid date, which
    // would pass that limit.
    if (!periodo_valido(r.desde, r.hasta)) return {Rechazo::FechasVacias};
    if (hoy.daysTo(r.desde) > dias_maximos_inicio) return {Rechazo::InicioLejano};
    // Opened before the checks, so that they and the insert belong to one transaction.
    Transaccion t(conexion());
    if (const Rechazo b = comprobar_basicos(r); b != Rechazo::Ninguno) return {b};
    if (ocupada(r, {})) return {Rechazo::Ocupada};
    // Refuses a second rental even when the dates do not overlap: a property has a single row in
    // the current rentals.
    if (tiene_alquiler(r.id_casa)) return {Rechazo::SegundoAlquiler};
    const qint64 id = exigir_escritura(conexion().insertar(QStringLiteral("alquilados"), campos(r)));
    t.confirmar();
    return {Rechazo::Ninguno, id};
}

// With `sobrescribir` above 0 that reservation is replaced, otherwise a new one is added; the id
// returned is that of the row written in either case.
ResultadoReserva guardar_reserva(const Reserva& r, qint64 sobrescribir)
{
    Transaccion t(conexion());
    if (const Rechazo b = comprobar_basicos(r); b != Rechazo::Ninguno) return {b};
    if (sobrescribir > 0 && !existe(TablaReserva::Reserva, sobrescribir)) return {Rechazo::NoEncontrada};
    // The reservation being replaced is left out, or its old dates would block the new ones. For a
    // new one the id is 0 and nothing is excluded.
    if (ocupada(r, {TablaReserva::Reserva, sobrescribir})) return {Rechazo::Ocupada};
    qint64 id = sobrescribir;
    if (sobrescribir > 0) exigir_escritura(conexion().actualizar(QStringLiteral("reservas"), sobrescribir, campos(r)));
    else id = exigir_escritura(conexion().insertar(QStringLiteral("reservas"), campos(r)));
    t.confirmar();
    return {Rechazo::Ninguno, id};
}

// The rental leaves itself out of both the overlap test and the search for a second rental;
// without that, saving it unchanged would be refused. The property may change, as the checks run
// on the new one.
ResultadoReserva cambiar_alquiler(const Reserva& r)
{
    Transaccion t(conexion());
    if (!existe(TablaReserva::Alquiler, r.id)) return {Rechazo::NoEncontrada};
    if (const Rechazo b = comprobar_basicos(r); b != Rechazo::Ninguno) return {b};
    if (ocupada(r, {TablaReserva::Alquiler, r.id})) return {Rechazo::Ocupada};
    if (tiene_alquiler(r.id_casa, r.id)) return {Rechazo::SegundoAlquiler};
    exigir_escritura(conexion().actualizar(QStringLiteral("alquilados"), r.id, campos(r)));
    t.confirmar();
    return {Rechazo::Ninguno, r.id};
}

// Unlike a rental, a reservation is not limited to one per property, so only the overlap is
// tested.
ResultadoReserva cambiar_reserva(const Reserva& r)
{
    Transaccion t(conexion());
    if (!existe(TablaReserva::Reserva, r.id)) return {Rechazo::NoEncontrada};
    if (const Rechazo b = comprobar_basicos(r); b != Rechazo::Ninguno) return {b};
    if (ocupada(r, {TablaReserva::Reserva, r.id})) return {Rechazo::Ocupada};
    exigir_escritura(conexion().actualizar(QStringLiteral("reservas"), r.id, campos(r)));
    t.confirmar();
    return {Rechazo::Ninguno, r.id};
}

// Only reads, so it can be asked before offering the conversion. An existing rental is reported
// first, ahead of faults in the data. The reservation itself is excluded, because its dates would
// otherwise clash with the rental it turns into.
Rechazo comprobar_conversion(qint64 id_reserva, const Reserva& r)
{
    if (tiene_alquiler(r.id_casa)) return Rechazo::SegundoAlquiler;
    if (const Rechazo b = comprobar_basicos(r); b != Rechazo::Ninguno) return b;
    if (ocupada(r, {TablaReserva::Reserva, id_reserva})) return Rechazo::Ocupada;
    return Rechazo::Ninguno;
}

// Inserting the rental and deleting the reservation are confirmed together, so a failure between
// them does not leave the stay in both tables. The check is repeated inside the transaction, as
// the data may have changed since an earlier call to it.
ResultadoReserva convertir_reserva(qint64 id_reserva, const Reserva& r, bool eliminar_reserva)
{
    Transaccion t(conexion());
    if (const Rechazo c = comprobar_conversion(id_reserva, r); c != Rechazo::Ninguno) return {c};
    ResultadoReserva res{Rechazo::Ninguno,
                         exigir_escritura(conexion().insertar(QStringLiteral("alquilados"), campos(r)))};
    // The result tells whether a row was really deleted. A reservation that is no longer there
    // does not stop the rental from being stored.
    if (eliminar_reserva)
        res.reserva_eliminada = conexion().ejecutar(QStringLiteral("delete from reservas where id = ?"), {id_reserva})
                                > 0;
    t.confirmar();
    return res;
}

// False means that no row was deleted, whether the id was not valid or the booking was already
// gone.
bool eliminar_reserva_bd(TablaReserva t, qint64 id)
{
    if (id <= 0) return false;
    return conexion().ejecutar(QStringLiteral("delete from %1 where id = ?").arg(nombre_tabla(t)), {id}) > 0;
}

// --- reading -------------------------------------------------------------------------

namespace {

// Ends after the joins with a space, so that the callers append their own `where`. The ids of the
// joined rows come under separate names, to tell a missing property or client from one with empty
// texts.
QString sql_detalle(const QString& tabla)
{
    return QStringLiteral(
               "select b.id, b.id_casa, b.id_cliente, b.modo, b.importe, b.importe_propietario, b.fecha_desde, b.fecha_hasta, "
               "c.id as casa_encontrada, c.direccion_casa, c.precio as precio_casa, k.id as cliente_encontrado, "
               "%2 as nombre_cliente "
               "from %1 b %3 %4 ")
        .arg(tabla, nombre_cliente_sql(QStringLiteral("k")),
             casa_unida_sql(QStringLiteral("c"), QStringLiteral("b.id_casa")),
             cliente_unido_sql(QStringLiteral("k"), QStringLiteral("b.id_cliente")));
}

// Turns the first row into a booking with its texts. The columns are read by name, so these names
// must match the aliases of sql_detalle.
std::optional<DetalleReserva> detalle(const Consulta& q, TablaReserva t)
{
    if (q.vacia()) return std::nullopt;
    DetalleReserva d;
    Reserva& r = d.reserva;
    r.id = q.entero(QStringLiteral("id"));
    r.id_casa = q.entero(QStringLiteral("id_casa"));
    r.id_cliente = q.entero(QStringLiteral("id_cliente"));
    r.modo = q.texto(QStringLiteral("modo"));
    r.importe = q.numero(QStringLiteral("importe"));
    r.importe_propietario = q.numero(QStringLiteral("importe_propietario"));
    // A reservation stored without the owner's amount (written by older versions) proposes
    // the property's price, as a new booking does, so that its rental does not take 0.
    if (t == TablaReserva::Reserva && q.texto(QStringLiteral("importe_propietario")).trimmed().isEmpty())
        r.importe_propietario = q.numero(QStringLiteral("precio_casa"));
    r.desde = q.fecha(QStringLiteral("fecha_desde"));
    r.hasta = q.fecha(QStringLiteral("fecha_hasta"));
    // When the property or client no longer exists its text stays empty, but the stored id is kept
    // in the booking.
    if (!q.es_nulo(QStringLiteral("casa_encontrada"))) d.direccion = q.texto(QStringLiteral("direccion_casa"));
    if (!q.es_nulo(QStringLiteral("cliente_encontrado"))) d.cliente = q.texto(QStringLiteral("nombre_cliente"));
    return d;
}

} // namespace

std::optional<DetalleReserva> leer_reserva(TablaReserva t, qint64 id)
{
    return detalle(abrir_consulta(sql_detalle(nombre_tabla(t)) + QStringLiteral("where b.id = ?"), {id}), t);
}

// Takes the lowest id, as estado_alquiler_casa does, so that the details shown and the state of
// the property refer to the same rental.
std::optional<DetalleReserva> alquiler_de_casa(qint64 id_casa)
{
    return detalle(abrir_consulta(sql_detalle(QStringLiteral("alquilados"))
                                      + QStringLiteral("where b.id_casa = ? order by b.id limit 1"),
                                  {id_casa}),
                   TablaReserva::Alquiler);
}

// Empty both when there is no rental and when its end date cannot be read; callers cannot tell the
// two apart.
std::optional<QDate> fin_alquiler_actual(qint64 id_casa)
{
    const QDate hasta = estado_alquiler_casa(id_casa).hasta;
    if (!hasta.isValid()) return std::nullopt;
    return hasta;
}

// --- lists -------------------------------------------------------------------------------

namespace {

// The where clause of a list filter and its values.
std::pair<QString, QVariantList> filtro_sql(TablaReserva t, const FiltroListado& f)
{
    // The conditions name only columns of the booking, alias b, so that the same clause serves the
    // list with its joins and the count without them.
    switch (f.tipo) {
    case FiltroListado::Tipo::Casa: return {QStringLiteral(" where b.id_casa = ?"), {f.id}};
    case FiltroListado::Tipo::Cliente: return {QStringLiteral(" where b.id_cliente = ?"), {f.id}};
    case FiltroListado::Tipo::SalidaMes:
        // The departure month applies to rentals only; for reservations the filter is dropped and
        // all of them are listed.
        if (t == TablaReserva::Reserva) break;
        // With a year, the range runs from the first of the month up to but not including the
        // first of the next. Month 12 of 2024 gives from 2024-12-01 to before 2025-01-01, as
        // addMonths carries into the next year.
        if (f.anio > 0) {
            const QDate inicio(f.anio, f.mes, 1);
            return {QStringLiteral(" where b.fecha_hasta >= ? and b.fecha_hasta < ?"),
                    {fecha_bd(inicio), fecha_bd(inicio.addMonths(1))}};
        }
        // Without a year, the month is matched in all years. The cast turns '03' into 3, to
        // compare it with the number in the filter.
        return {QStringLiteral(" where cast(strftime('%m', b.fecha_hasta) as integer) = ?"), {f.mes}};
    case FiltroListado::Tipo::Todos: break;
    }
    return {};
}

// The list's query and its values.
std::pair<QString, QVariantList> sql_listado(TablaReserva t, const FiltroListado& f)
{
    // The filter's values are the only ones bound; table and joins are part of the text. The order
    // of the columns is the one recorrer_listado reads by position.
    const auto [donde, params] = filtro_sql(t, f);
    return {QStringLiteral("select b.id, c.referencia, c.direccion_casa, c.poblacion_casa, "
                           "case when k.id is null then null else %1 end, k.telefono, b.modo, b.fecha_desde, "
                           "b.fecha_hasta, c.id, k.id from %2 b %3 %4")
                    .arg(nombre_cliente_sql(QStringLiteral("k")), nombre_tabla(t),
                         casa_unida_sql(QStringLiteral("c"), QStringLiteral("b.id_casa")),
                         cliente_unido_sql(QStringLiteral("k"), QStringLiteral("b.id_cliente")))
                + donde + QStringLiteral(" order by b.id"),
            params};
}

} // namespace

Cursor abrir_listado(TablaReserva t, const FiltroListado& f)
{
    const auto [sql, params] = sql_listado(t, f);
    return abrir_cursor(sql, params);
}

// A single FilaListado is reused for all the rows, so a callback that needs one after it returns
// must copy it. The cursor stays open during the calls.
void recorrer_listado(TablaReserva t, const FiltroListado& f, const std::function<void(const FilaListado&)>& fila)
{
    Cursor c = abrir_listado(t, f);
    FilaListado r;
    while (c.siguiente()) {
        r.id = c.entero(0);
        r.referencia = c.texto(1);
        r.direccion = c.texto(2);
        r.poblacion = c.texto(3);
        r.cliente = c.texto(4);
        r.telefono = c.texto(5);
        r.modo = c.texto(6);
        r.desde = c.fecha(7);
        r.hasta = c.fecha(8);
        // The last two columns are the ids of the joined property and client rows, not those
        // stored in the booking, so they stand for rows that were really found.
        r.id_casa = c.entero(9);
        r.id_cliente = c.entero(10);
        fila(r);
    }
}

// Counts with the list's own filter but without its joins, which only add texts looked up by id.
qint64 contar_listado(TablaReserva t, const FiltroListado& f)
{
    const auto [donde, params] = filtro_sql(t, f);
    return abrir_consulta(QStringLiteral("select count(*) from %1 b").arg(nombre_tabla(t)) + donde, params)
        .valor(0, 0)
        .toLongLong();
}

} // namespace velmora

namespace velmora {

// --- the archived bookings -------------------------------------------------------------

namespace {

QString nombre_historico(TablaHistorico t)
{
    return t == TablaHistorico::Alquilados ? QStringLiteral("historico_alquilados")
                                           : QStringLiteral("historico_reservas");
}

// The period applies only when both dates are valid; with one missing the whole archive is taken.
// Both ends are included and the end date of the booking decides, so a stay that started before
// the period still appears if it ended in it.
std::pair<QString, QVariantList> filtro_historico_sql(const FiltroHistorico& f)
{
    if (!f.desde.isValid() || !f.hasta.isValid()) return {};
    return {QStringLiteral(" where b.fecha_hasta >= ? and b.fecha_hasta <= ?"), {fecha_bd(f.desde), fecha_bd(f.hasta)}};
}

} // namespace

// Gives the query and its values without running it. The `case` leaves the client's cell null when
// there is no such client, instead of a name put together from nulls.
ConsultaLista consulta_historico(TablaHistorico t, const FiltroHistorico& f)
{
    const auto [donde, params] = filtro_historico_sql(f);
    // The texts of the lookups by id joined in one read: a missing row, an empty cell.
    return {QStringLiteral("select b.id_casa, b.id_cliente, c.direccion_casa, "
                           "case when k.id is null then null else %1 end, k.apellidos, b.modo, b.fecha_desde, "
                           "b.fecha_hasta from %2 b %3 %4")
                    .arg(nombre_cliente_sql(QStringLiteral("k")), nombre_historico(t),
                         casa_unida_sql(QStringLiteral("c"), QStringLiteral("b.id_casa")),
                         cliente_unido_sql(QStringLiteral("k"), QStringLiteral("b.id_cliente")))
                + donde + QStringLiteral(" order by b.id"),
            params};
}

Cursor abrir_historico(TablaHistorico t, const FiltroHistorico& f)
{
    const ConsultaLista q = consulta_historico(t, f);
    return abrir_cursor(q.sql, q.params);
}

// Uses the same filter as consulta_historico, so the total matches the rows listed.
qint64 contar_historico(TablaHistorico t, const FiltroHistorico& f)
{
    const auto [donde, params] = filtro_historico_sql(f);
    return abrir_consulta(QStringLiteral("select count(*) from %1 b").arg(nombre_historico(t)) + donde, params)
        .valor(0, 0)
        .toLongLong();
}

// --- departures per month ------------------------------------------------------------------

std::array<int, 12> salidas_por_mes(int anio)
{
    // Starts at zero because the query returns no row for a month without departures.
    std::array<int, 12> n{};
    const QString mes = QStringLiteral("cast(strftime('%m', fecha_hasta) as integer)");
    // A year above 0 limits the count to it, up to but not including 1 January of the next; 0 adds
    // up the same month of all years.
    const Consulta q = anio > 0
                           ? abrir_consulta(QStringLiteral("select %1, count(*) from alquilados "
                                                           "where fecha_hasta >= ? and fecha_hasta < ? group by 1")
                                                .arg(mes),
                                            {fecha_bd(QDate(anio, 1, 1)), fecha_bd(QDate(anio + 1, 1, 1))})
                           : abrir_consulta(QStringLiteral("select %1, count(*) from alquilados group by 1").arg(mes));
    for (int i = 0; i < q.total(); ++i) {
        const int m = q.valor(i, 0).toInt();
        // An end date that cannot be read has no month and comes out as 0; it is skipped, as it
        // would fall outside the array. March, month 3, goes to position 2.
        if (m >= 1 && m <= 12) n[size_t(m - 1)] = q.valor(i, 1).toInt();
    }
    return n;
}

// Three outcomes: 0 for the entry that stands for all years, which salidas_por_mes takes in that
// sense; the year itself; or nothing when the text is not a year. So " 2024 " gives 2024, and "0",
// "20245" and "abc" give nothing.
std::optional<int> anio_de_texto(const QString& texto)
{
    if (texto == QStringLiteral("Todos los Años")) return 0;
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > 4) return std::nullopt;
    // isDigit also accepts the digits of other scripts, which come after '9' in Unicode; the
    // second test leaves only 0 to 9. Signs are refused too.
    for (QChar c : t)
        if (!c.isDigit() || c.unicode() > u'9') return std::nullopt;
    const int anio = t.toInt();
    if (anio < 1 || anio > 9998) return std::nullopt; // the next year must still sort as text
    return anio;
}

} // namespace velmora
