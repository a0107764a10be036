#include "client_receipts/recibos_mes_datos.h"

#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "core/meses.h"
#include "properties/casas_servicios.h"

#include <QSet>
#include <QStringList>
#include <QTime>

namespace velmora {

namespace {

const QString NO_ENCONTRADO = QStringLiteral("No Encontrado");

// The rentals running on `dia` without a receipt of their property and client for the
// month, with the texts the panel shows; only those whose property and client exist
// when `solo_encontrados`.
ConsultaLista alquileres_sin_recibo(const QDate& dia, const QString& mes, const QString& anio, bool solo_encontrados)
{
    const ConsultaLista alquileres = alquileres_del_dia_sql(dia);
    const QString union_ = solo_encontrados ? QStringLiteral("join") : QStringLiteral("left join");
    QString sql = QStringLiteral("select a.id as id_alquiler, c.id as id_casa, k.id as id_cliente, "
                                 "case when c.id is null then ? else c.direccion_casa end as direccion, "
                                 "case when k.id is null then ? else %1 end as nombre, a.importe as importe "
                                 "from %2 a %3 ")
                      .arg(nombre_cliente_sql(QStringLiteral("k")), alquileres.sql,
                           casa_unida_sql(QStringLiteral("c"), QStringLiteral("a.id_casa")) + u' '
                               + cliente_unido_sql(QStringLiteral("k"), QStringLiteral("a.id_cliente")));
    sql += QStringLiteral("where not exists (select 1 from recibos_clientes r where r.id_casa = a.id_casa "
                          "and r.id_cliente = a.id_cliente and r.mes = ? and r.año = ?)");
    if (solo_encontrados) sql += QStringLiteral(" and c.id is not null and k.id is not null");
    QVariantList p{NO_ENCONTRADO, NO_ENCONTRADO};
    p += alquileres.params;
    p += QVariantList{mes, anio};
    return {sql, p};
}

QVector<ReciboDelMes> recibos_del_mes(const QString& mes, const QString& anio, bool cobrado)
{
    QVector<ReciboDelMes> v;
    Cursor c = abrir_cursor(QStringLiteral("select id, direccion_casa, nombre from recibos_clientes "
                                           "where mes = ? and año = ? and cobrado %1 0 order by id")
                                .arg(cobrado ? QStringLiteral("<>") : QStringLiteral("=")),
                            {mes, anio});
    while (c.siguiente()) v.push_back({c.entero(0), c.texto(1), c.texto(2)});
    return v;
}

} // namespace

QString mes_pago_num(const QString& mes)
{
    const QStringList& nombres = nombres_meses();
    for (int i = 0; i < nombres.size(); ++i)
        if (mes == nombres[i] || mes == nombres[i].toLower())
            return QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
    return {};
}

QDate primer_dia_mes(const QString& mes, const QString& anio)
{
    const QString m = mes_pago_num(mes);
    bool ok = false;
    const int a = anio.trimmed().toInt(&ok);
    if (m.isEmpty() || !ok || anio.trimmed().size() != 4) return {};
    return QDate(a, m.toInt(), 1);
}

qint64 contar_alquileres_del_mes(const QString& mes, const QString& anio)
{
    const QDate dia = primer_dia_mes(mes, anio);
    if (!dia.isValid()) return 0;
    const ConsultaLista alquileres = alquileres_del_dia_sql(dia);
    return contar_filas(QStringLiteral("select id from ") + alquileres.sql + QStringLiteral(" a"), alquileres.params);
}

DetallesMes detalles_recibos(const QString& mes, const QString& anio)
{
    DetallesMes d;
    d.cobrados = recibos_del_mes(mes, anio, true);
    d.pendientes = recibos_del_mes(mes, anio, false);
    const QDate dia = primer_dia_mes(mes, anio);
    if (!dia.isValid()) return d;
    const ConsultaLista q = alquileres_sin_recibo(dia, mes, anio, false);
    Cursor c = abrir_cursor(q.sql + QStringLiteral(" order by a.id"), q.params);
    while (c.siguiente())
        d.no_emitidos.push_back({c.entero(0), c.entero(1), c.entero(2), c.texto(3), c.texto(4), c.numero(5)});
    return d;
}

ResultadoEmision emitir_todos_recibos(const QVector<qint64>& alquileres, const QString& mes, const QString& anio,
                                      const QDate& hoy, const QString& plantilla)
{
    ResultadoEmision r;
    const QDate dia = primer_dia_mes(mes, anio);
    if (alquileres.isEmpty() || !dia.isValid()) return r;
    QStringList ids;
    for (qint64 id : alquileres) ids << QString::number(id);
    // ",1,5,9,": the listed rentals, matched as whole numbers.
    const QString lista = u',' + ids.join(u',') + u',';
    const QString en_lista = QStringLiteral(" and instr(?, ',' || a.id || ',') > 0");

    Transaccion t(conexion());
    // Checked again here: another workstation may have issued some since the list was read.
    const ConsultaLista todos = alquileres_sin_recibo(dia, mes, anio, false);
    QVariantList p = todos.params;
    p << lista;
    const Consulta pendientes = abrir_consulta(
        QStringLiteral("select count(*), coalesce(sum(s.id_casa is null or s.id_cliente is null), 0) from (")
            + todos.sql + en_lista + QStringLiteral(") s"),
        p);
    const int sin_recibo = pendientes.valor(0, 0).toInt();
    r.sin_casa_o_cliente = pendientes.valor(0, 1).toInt();
    r.ya_emitidos = int(QSet<qint64>(alquileres.begin(), alquileres.end()).size()) - sin_recibo;

    const ConsultaLista validos = alquileres_sin_recibo(dia, mes, anio, true);
    QVariantList v{fecha_hora_bd(QDateTime(hoy, QTime(0, 0))), mes, anio, plantilla};
    v += validos.params;
    v << lista;
    // One statement for every receipt: each takes the rental's price as rent and total.
    r.creados = conexion().ejecutar(
        QStringLiteral("insert into recibos_clientes (fecha, id_casa, id_cliente, mes, año, direccion_casa, nombre, "
                       "importe, importe_total, total, plantilla, cobrado) "
                       "select x.fecha, x.id_casa, x.id_cliente, x.mes, x.anio, x.direccion, x.nombre, x.imp, x.imp, "
                       "x.imp, x.plantilla, 0 from (select ? as fecha, ? as mes, ? as anio, "
                       "? as plantilla, redondear_centimos(s.importe, 0) as imp, s.* from (")
            + validos.sql + en_lista + QStringLiteral(") s order by s.id_alquiler) x"),
        v);
    t.confirmar();
    return r;
}

} // namespace velmora
