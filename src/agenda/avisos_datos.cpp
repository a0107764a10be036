/*
 * Checks, stores and queries the rows of avisos. Both writes take their columns from campos_aviso,
 * which rejects an incomplete notice before the database is touched. The list functions run
 * nothing: they return SQL built on select_lista together with its parameters, which must be added
 * in the order of the ? marks.
 */
#include "agenda/avisos_datos.h"

#include "clients/clientes_servicios.h"
#include "data/base_datos.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

const QString AVISOS = QStringLiteral("avisos");

// With con_fecha false, fecha is neither checked nor put among the fields, so an update leaves the
// stored recording day alone. The property and the due date are required either way, while
// id_cliente may stay 0.
Campos campos_aviso(const Aviso& a, bool con_fecha = true)
{
    if (a.id_casa <= 0) throw ErrorBD(QStringLiteral("Debe indicar la vivienda, para poder almacenar el aviso."));
    if ((con_fecha && !a.fecha.isValid()) || !a.fecha_aviso.isValid())
        throw ErrorBD(QStringLiteral("Es necesario indicar la fecha del aviso."));
    Campos f{{"id_casa", a.id_casa}, {"id_cliente", a.id_cliente},       {"fecha_aviso", a.fecha_aviso},
             {"motivo", a.motivo},   {"observaciones", a.observaciones}, {"estado", a.estado}};
    if (con_fecha) f.push_back({"fecha", a.fecha});
    return f;
}

// Ends after the joins, without a where, so each caller appends its own conditions on alias t. The
// case expressions supply the fixed texts when no property or client row matches.
QString select_lista()
{
    return QStringLiteral(
               "select t.id, t.fecha, case when k.id is null then 'No Encontrada' else k.direccion_casa end, "
               "case when p.id is null then 'No Encontrado' else %1 end, t.motivo, t.fecha_aviso, t.estado "
               "from avisos t %2 %3")
        .arg(nombre_cliente_sql(QStringLiteral("p")), casa_unida_sql(QStringLiteral("k"), QStringLiteral("t.id_casa")),
             cliente_unido_sql(QStringLiteral("p"), QStringLiteral("t.id_cliente")));
}

// A column name can't be a bound parameter, so columna goes into the SQL text itself, in all four
// places marked %1. Pass only fixed column names, never typed text.
QStringList distintos(const QString& columna)
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select distinct %1 from avisos where %1 is not null and %1<>'' order by %1 asc").arg(columna));
    QStringList r;
    for (int i = 0; i < q.total(); ++i) r << q.valor(i, 0).toString();
    return r;
}

} // namespace

std::optional<Aviso> leer_aviso(qint64 id)
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select id, id_casa, id_cliente, fecha, fecha_aviso, motivo, observaciones, estado "
                       "from avisos where id=?"),
        {id});
    if (q.vacia()) return std::nullopt;
    Aviso a;
    a.id = q.entero(QStringLiteral("id"));
    a.id_casa = q.entero(QStringLiteral("id_casa"));
    a.id_cliente = q.entero(QStringLiteral("id_cliente"));
    a.fecha = q.fecha(QStringLiteral("fecha"));
    a.fecha_aviso = q.fecha(QStringLiteral("fecha_aviso"));
    a.motivo = q.texto(QStringLiteral("motivo"));
    a.observaciones = q.texto(QStringLiteral("observaciones"));
    a.estado = q.texto(QStringLiteral("estado"));
    return a;
}

qint64 anadir_aviso(const Aviso& a)
{
    // Built before the transaction opens, so a rejected notice throws with nothing started.
    const Campos campos = campos_aviso(a);
    Transaccion t(conexion());
    const qint64 id = exigir_escritura(conexion().insertar(AVISOS, campos));
    t.confirmar();
    return id;
}

bool modificar_aviso(qint64 id, const Aviso& a)
{
    // The flag is inverted: conservar_fecha true means con_fecha false, which leaves fecha out of
    // the update.
    return actualizar_si_existe(AVISOS, id, campos_aviso(a, !a.conservar_fecha));
}

bool borrar_aviso(qint64 id) { return borrar_si_existe(AVISOS, id); }

QStringList motivos_avisos() { return distintos(QStringLiteral("motivo")); }
QStringList estados_avisos() { return distintos(QStringLiteral("estado")); }

int contar_avisos_del_dia(const QDate& dia)
{
    // count(*) yields one row even when nothing matches, so reading row 0 is valid and gives 0.
    return abrir_consulta(QStringLiteral("select count(*) from avisos where fecha_aviso=?"), {dia}).valor(0, 0).toInt();
}

ConsultaLista consulta_avisos_casa(qint64 id_casa)
{
    return {select_lista() + QStringLiteral(" where t.id_casa=? order by t.id"), {id_casa}};
}

ConsultaLista consulta_avisos_del_dia(const QDate& dia)
{
    return {select_lista() + QStringLiteral(" where t.fecha_aviso=? order by t.id"), {dia}};
}

ConsultaLista consulta_buscar_avisos(const FiltroAvisos& f)
{
    // The base condition lets each filter below append itself with "and", whichever are set. With
    // only hasta and estado given, the text ends in "t.id>0 and t.fecha_aviso<=? and t.estado=?"
    // and params holds those two values in that order.
    ConsultaLista c{select_lista() + QStringLiteral(" where t.id>0"), {}};
    if (f.desde && f.desde->isValid()) {
        c.sql += QStringLiteral(" and t.fecha_aviso>=?");
        c.params << *f.desde;
    }
    if (f.hasta && f.hasta->isValid()) {
        c.sql += QStringLiteral(" and t.fecha_aviso<=?");
        c.params << *f.hasta;
    }
    if (!f.motivo.isEmpty()) {
        c.sql += QStringLiteral(" and t.motivo=?");
        c.params << f.motivo;
    }
    if (!f.estado.isEmpty()) {
        c.sql += QStringLiteral(" and t.estado=?");
        c.params << f.estado;
    }
    // The id settles the order of notices due on the same day.
    c.sql += QStringLiteral(" order by t.fecha_aviso asc, t.id");
    return c;
}

} // namespace velmora
