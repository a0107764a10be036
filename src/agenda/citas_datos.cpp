/*
 * Translates between a Cita, which carries the appointment's own date, and its row in citas, which
 * holds the reminder day. campos_cita subtracts the reminder days on the way in and leer_cita adds
 * them back on the way out, so the two must change together. The count and the month calendar run
 * their queries here, while the list and search functions only return SQL with its parameters. For
 * the main list, a SeleccionCitas records what to show and consulta_citas turns it into a query.
 */
#include "agenda/citas_datos.h"

#include "data/base_datos.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

const QString CITAS = QStringLiteral("citas");

// An appointment on 10 March with recordar 2 is stored with fecha_cita 8 March and recordar 2;
// both columns are needed to recover the date. The fecha column takes ahora, so c.fecha is ignored
// and each save stamps the row anew.
Campos campos_cita(const Cita& c, const QDateTime& ahora)
{
    if (!c.dia.isValid()) throw ErrorBD(QStringLiteral("La fecha de la cita no es válida."));
    if (c.recordar < 0 || c.recordar > 3) throw ErrorBD(QStringLiteral("Los días de recordatorio no son válidos."));
    return {{"fecha", ahora},
            {"fecha_cita", c.fecha_cita()},
            {"hora", c.hora},
            {"cliente", c.cliente},
            {"telefono", c.telefono},
            {"email", c.email},
            {"id_casa", c.id_casa},
            {"motivo", c.motivo},
            {"motivo_text", c.motivo_text},
            {"observaciones", c.observaciones},
            {"recordar", c.recordar}};
}

// The property's address as the list shows it: `?` (the missing-property text) first.
QString columnas_lista()
{
    // The ? sits in the select list, ahead of any condition a caller appends, so its value has to
    // be the first parameter. The literal 'Otros' must stay equal to MOTIVO_OTROS, or the free
    // reason would no longer be shown.
    return QStringLiteral("select t.id, t.fecha_cita, t.hora, t.cliente, t.telefono, "
                          "case when t.motivo = 'Otros' then t.motivo_text else t.motivo end, "
                          "case when k.id is null then ? else k.direccion_casa end "
                          "from citas t ")
           + casa_unida_sql(QStringLiteral("k"), QStringLiteral("t.id_casa"));
}

} // namespace

const QStringList& motivos_cita()
{
    static const QStringList m = {QStringLiteral("Visita Vivienda"), QStringLiteral("Firma Contrato"),
                                  QStringLiteral("Pago Fianza"), QStringLiteral("Pagos Mensuales"), MOTIVO_OTROS};
    return m;
}

const QStringList& opciones_recordar()
{
    // The position is the number of days, so index 2 must remain "2 dias antes"; reordering the
    // texts would change what a stored recordar means.
    static const QStringList o = {QStringLiteral("El mismo dia"), QStringLiteral("1 dia antes"),
                                  QStringLiteral("2 dias antes"), QStringLiteral("3 dias antes")};
    return o;
}

std::optional<Cita> leer_cita(qint64 id)
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select id, fecha, fecha_cita, hora, cliente, telefono, email, id_casa, motivo, motivo_text, "
                       "observaciones, recordar from citas where id=?"),
        {id});
    if (q.vacia()) return std::nullopt;
    Cita c;
    c.id = q.entero(QStringLiteral("id"));
    // Text in another format gives an invalid QDateTime rather than an error.
    c.fecha = QDateTime::fromString(q.texto(QStringLiteral("fecha")), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    c.recordar = int(q.entero(QStringLiteral("recordar")));
    // Must come before the date is worked out: a stored value outside 0 to 3 counts as no
    // reminder, so dia becomes the stored fecha_cita itself, and the result passes the range check
    // in campos_cita if saved again.
    if (c.recordar < 0 || c.recordar > 3) c.recordar = 0;
    // Undoes the subtraction made on saving: 8 March with recordar 2 gives 10 March.
    c.dia = q.fecha(QStringLiteral("fecha_cita")).addDays(c.recordar);
    c.hora = q.texto(QStringLiteral("hora"));
    c.cliente = q.texto(QStringLiteral("cliente"));
    c.telefono = q.texto(QStringLiteral("telefono"));
    c.email = q.texto(QStringLiteral("email"));
    c.id_casa = q.entero(QStringLiteral("id_casa"));
    c.motivo = q.texto(QStringLiteral("motivo"));
    c.motivo_text = q.texto(QStringLiteral("motivo_text"));
    c.observaciones = q.texto(QStringLiteral("observaciones"));
    return c;
}

qint64 anadir_cita(const Cita& c, const QDateTime& ahora)
{
    // Checked and built first, so an invalid date or reminder throws before a transaction is open.
    const Campos campos = campos_cita(c, ahora);
    Transaccion t(conexion());
    const qint64 id = exigir_escritura(conexion().insertar(CITAS, campos));
    t.confirmar();
    return id;
}

bool modificar_cita(qint64 id, const Cita& c, const QDateTime& ahora)
{
    return actualizar_si_existe(CITAS, id, campos_cita(c, ahora));
}

bool borrar_cita(qint64 id) { return borrar_si_existe(CITAS, id); }

ConsultaLista citas_del_dia_lista(const QDate& dia)
{
    return {QStringLiteral("select id, cliente, motivo from citas where fecha_cita=? order by id"), {dia}};
}

const QStringList& items_buscar_cita()
{
    static const QStringList i = {QStringLiteral("Cliente"), QStringLiteral("Telefono"), QStringLiteral("E-Mail")};
    return i;
}

std::optional<BuscarCitaPor> buscar_cita_por(const QString& item)
{
    // The position in the list is cast straight to the enum, so items_buscar_cita, BuscarCitaPor
    // and the columnas array in buscar_citas must keep the same order. "Telefono" is at index 1,
    // becomes BuscarCitaPor::Telefono and selects the column telefono.
    const int i = items_buscar_cita().indexOf(item);
    if (i < 0) return std::nullopt;
    return static_cast<BuscarCitaPor>(i);
}

ConsultaLista buscar_citas(BuscarCitaPor por, const QString& texto)
{
    // Fixed column per choice; the value is bound and matched whole.
    static const char* const columnas[] = {"cliente", "telefono", "email"};
    return {QStringLiteral("select id, cliente, motivo from citas where %1=? order by id")
                .arg(QLatin1String(columnas[int(por)])),
            {texto}};
}

SeleccionCitas citas_desde_hoy(const QDate& hoy)
{
    SeleccionCitas s;
    s.tipo = SeleccionCitas::Tipo::DesdeHoy;
    s.hoy = hoy;
    return s;
}

SeleccionCitas citas_de_hoy(const QDate& hoy)
{
    SeleccionCitas s;
    s.tipo = SeleccionCitas::Tipo::DeHoy;
    s.hoy = hoy;
    return s;
}

SeleccionCitas buscar_citas_lista(std::optional<QDate> desde, std::optional<QDate> hasta, qint64 id_casa)
{
    SeleccionCitas s;
    s.tipo = SeleccionCitas::Tipo::Busqueda;
    // An invalid date is dropped here, because consulta_citas tests only whether a bound is
    // present, not whether it is valid.
    if (desde && desde->isValid()) s.desde = desde;
    if (hasta && hasta->isValid()) s.hasta = hasta;
    s.id_casa = id_casa;
    return s;
}

ConsultaLista consulta_citas(const SeleccionCitas& s, const QString& sin_casa)
{
    // sin_casa fills the ? in the select list, so it goes in before the parameters of the
    // conditions.
    ConsultaLista c{columnas_lista(), {sin_casa}};
    switch (s.tipo) {
    // A condition that is never true: the query keeps its columns but returns no rows.
    case SeleccionCitas::Tipo::Ninguna: c.sql += QStringLiteral(" where 0"); break;
    case SeleccionCitas::Tipo::DesdeHoy:
        c.sql += QStringLiteral(" where t.fecha_cita>=? order by t.fecha_cita asc, t.id");
        c.params << s.hoy;
        break;
    case SeleccionCitas::Tipo::DeHoy:
        c.sql += QStringLiteral(" where t.fecha_cita=? order by t.id");
        c.params << s.hoy;
        break;
    case SeleccionCitas::Tipo::Busqueda:
        // Gives the optional conditions something to extend with "and", and keeps the SQL valid
        // when none is set.
        c.sql += QStringLiteral(" where t.id>0");
        if (s.desde) {
            c.sql += QStringLiteral(" and t.fecha_cita>=?");
            c.params << *s.desde;
        }
        if (s.hasta) {
            c.sql += QStringLiteral(" and t.fecha_cita<=?");
            c.params << *s.hasta;
        }
        // An id of 0 or less adds no condition, so appointments without a property are listed too.
        if (s.id_casa > 0) {
            c.sql += QStringLiteral(" and t.id_casa=?");
            c.params << s.id_casa;
        }
        c.sql += QStringLiteral(" order by t.fecha_cita asc, t.hora asc, t.id");
        break;
    }
    return c;
}

int contar_citas_del_dia(const QDate& dia)
{
    return abrir_consulta(QStringLiteral("select count(*) from citas where fecha_cita=?"), {dia}).valor(0, 0).toInt();
}

QVector<CitaCalendario> citas_del_mes(int anio, int mes)
{
    // A month such as 13 makes the date invalid, and the result is empty without a query.
    const QDate primero(anio, mes, 1);
    QVector<CitaCalendario> r;
    if (!primero.isValid()) return r;
    // The last day is the first of the next month less one: for February 2024, 1 March less a day
    // is 29 February. The range applies to the reminder day, so an appointment on 1 March
    // remembered a day before is listed in February.
    Cursor c = abrir_cursor(QStringLiteral("select id, fecha_cita, hora, motivo from citas "
                                           "where fecha_cita>=? and fecha_cita<=? order by fecha_cita, hora, id"),
                            {primero, primero.addMonths(1).addDays(-1)});
    while (c.siguiente()) r.push_back({c.entero(0), c.fecha(1), c.texto(2), c.texto(3)});
    return r;
}

} // namespace velmora
