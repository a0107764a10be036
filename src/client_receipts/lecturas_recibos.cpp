// What the other subsystems read of the client receipts table.

#include "client_receipts/recibos_servicios.h"
#include "data/base_datos.h"

namespace velmora {

// Only the text and its bound id are returned; nothing runs here. Receipts come in id order.
ConsultaLista recibos_clientes_de_casa_sql(qint64 id_casa)
{
    return {QStringLiteral("select nombre, mes, \"año\", importe, pago_adicional, pago_adicional1, pago_adicional2, "
                           "comision, fianza, total from recibos_clientes where id_casa = ? order by id"),
            {id_casa}};
}

// An aggregate without "group by" gives one row even for a property with no receipts, so row 0 can
// be read unchecked. There sum() is null, which coalesce turns into 0. The comparison yields 1 or
// 0, so the sum counts the uncollected: cobrado values -1, 0, 0 give {3, 2}.
RecuentoRecibos recuento_recibos_clientes_casa(qint64 id_casa)
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select count(*), coalesce(sum(cobrado = 0), 0) from recibos_clientes where id_casa = ?"),
        {id_casa});
    return {q.valor(0, 0).toInt(), q.valor(0, 1).toInt()};
}

// The select is wrapped in parentheses, so it must be placed where a subquery is allowed.
ConsultaLista comisiones_clientes_sql(const QString& mes, const QString& anio)
{
    const bool todos = mes.compare(QLatin1String("Todos"), Qt::CaseInsensitive) == 0;
    QString sql =
        QStringLiteral("(select id, id_casa, nombre, mes, \"año\", comision from recibos_clientes where \"año\" = ?");
    QVariantList params{anio};
    if (!todos) {
        sql += QStringLiteral(" and mes = ?");
        params << mes;
    }
    sql += QStringLiteral(" and comision <> 0)");
    return {sql, params};
}

// The three text arguments are pasted in as SQL and may use the alias r. They cannot bring
// placeholders of their own, because only month and year are bound.
ConsultaLista recibos_clientes_mes_sql(const QString& mes, const QString& anio, const QString& columnas,
                                       const QString& union_sql, const QString& condiciones)
{
    QString sql = QStringLiteral("select ") + columnas + QStringLiteral(" from recibos_clientes r ") + union_sql
                  + QStringLiteral(" where r.mes = ? and r.\"año\" = ?");
    if (!condiciones.isEmpty()) sql += QStringLiteral(" and ") + condiciones;
    sql += QStringLiteral(" order by r.total, r.id");
    return {sql, {mes, anio}};
}

int marcar_recibos_cobrados(const QList<qint64>& ids, const std::function<void()>& avance)
{
    // The marks are committed together, after the last id.
    Transaccion t(conexion());
    int marcados = 0;
    for (const qint64 id : ids) {
        marcados += conexion().ejecutar(QStringLiteral("update recibos_clientes set cobrado = -1 where id = ?"), {id});
        if (avance) avance();
    }
    t.confirmar();
    return marcados;
}

} // namespace velmora
