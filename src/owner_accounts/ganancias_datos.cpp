/*
 * Builds the SELECT texts and bound values for the fee lists and for a property's balance, without
 * running them. Each function returns a ConsultaLista in which the values must follow the order of
 * the `?` marks. The two queries over recibos_propietarios share filtro_periodo, which compares
 * the stored year and month name. Expenses carry a date instead, so their query takes year and
 * month out of it.
 */
#include "owner_accounts/ganancias_datos.h"

#include "client_receipts/recibos_servicios.h"
#include "data/meses.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

bool es_todos(const QString& mes) { return mes.compare(QLatin1String("Todos"), Qt::CaseInsensitive) == 0; }

// " and año = ? [and mes = ?]" on alias `a`, with its values.
void filtro_periodo(const QString& a, const QString& mes, const QString& anio, QString& sql, QVariantList& params)
{
    // The text starts with a blank and no "and", so the caller's SQL must already end in "where"
    // or "and". For alias p, "Enero" and "2024" it adds the year test and then the month test,
    // binding 2024 before Enero.
    sql += QStringLiteral(" %1.\"año\" = ?").arg(a);
    params << anio;
    if (!es_todos(mes)) {
        sql += QStringLiteral(" and %1.mes = ?").arg(a);
        params << mes;
    }
}

// The Spanish month name of a stored date, as SQL (names are the program's own texts).
QString nombre_mes_sql(const QString& columna)
{
    // A Null date matches no branch, so it falls to the else and shows an empty month.
    QString s = QStringLiteral("case month(%1)").arg(columna);
    for (int m = 1; m <= 12; ++m) s += QStringLiteral(" when %1 then '%2'").arg(m).arg(nombre_mes(m));
    return s + QStringLiteral(" else '' end");
}

} // namespace

ConsultaLista consulta_comisiones_clientes(const QString& mes, const QString& anio)
{
    const ConsultaLista r = comisiones_clientes_sql(mes, anio);
    // The receipts' SQL is put straight after "from" and aliased r, so it must be something a from
    // clause accepts. Its values are the only ones bound here.
    return {QStringLiteral("select r.id_casa, ifnull(c.referencia, ''), ifnull(c.direccion_casa, 'No Encontrada'), "
                           "r.nombre, r.mes, r.\"año\", r.comision from %1 r %2 order by r.id")
                .arg(r.sql, casa_unida_sql(QStringLiteral("c"), QStringLiteral("r.id_casa"))),
            r.params};
}

ConsultaLista consulta_comisiones_propietarios(const QString& mes, const QString& anio)
{
    QString sql = QStringLiteral(
                      "select p.id_casa, ifnull(c.referencia, ''), ifnull(c.direccion_casa, 'No Encontrada'), "
                      "case when c.id is null then 'No Encontrado' else ifnull(c.nombre, '') end, "
                      "p.mes, p.\"año\", p.comision from recibos_propietarios p %1 where")
                      .arg(casa_unida_sql(QStringLiteral("c"), QStringLiteral("p.id_casa")));
    QVariantList params;
    filtro_periodo(QStringLiteral("p"), mes, anio, sql, params);
    // This comes after filtro_periodo because the text before it ends in a bare "where", which the
    // year test has to follow.
    sql += QStringLiteral(" and p.comision <> 0 order by p.id");
    return {sql, params};
}

ConsultaLista consulta_ganancias_casa(qint64 id_casa, const QString& mes, const QString& anio)
{
    QString sql = QStringLiteral(
        "select p.id_casa, p.direccion_casa, p.mes, p.\"año\", p.total from recibos_propietarios p "
        "where p.id_casa = ? and");
    // The property is bound first because its `?` stands before those of the period.
    QVariantList params{id_casa};
    filtro_periodo(QStringLiteral("p"), mes, anio, sql, params);
    sql += QStringLiteral(" order by p.id");
    return {sql, params};
}

ConsultaLista consulta_gastos_propietario_casa(qint64 id_casa, const QString& mes, const QString& anio)
{
    bool ok = false;
    const int a = anio.trimmed().toInt(&ok);
    const int m = es_todos(mes) ? 0 : sacar_numero_mes(mes).toInt();
    // A year or month that is not one lists nothing rather than another period.
    const bool valido = ok && (es_todos(mes) || m >= 1);
    QString sql = QStringLiteral(
                      "select g.id_casa, g.titulo, ifnull(c.direccion_casa, ''), %1, year(g.fecha), g.precio "
                      "from gastos_generales g %2 where g.id_casa = ? and g.pagado_propietario = -1 "
                      "and year(g.fecha) = ?")
                      .arg(nombre_mes_sql(QStringLiteral("g.fecha")),
                           casa_unida_sql(QStringLiteral("c"), QStringLiteral("g.id_casa")));
    QVariantList params{id_casa, valido ? a : -1};
    if (m >= 1) {
        sql += QStringLiteral(" and month(g.fecha) = ?");
        params << m;
    }
    sql += QStringLiteral(" order by g.fecha, g.id");
    return {sql, params};
}

} // namespace velmora
