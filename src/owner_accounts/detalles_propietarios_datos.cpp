/*
 * Builds the SQL of the three lists of the owner monthly panel and counts the rentals behind them.
 * Both start from the rentals of the month's first day, which primer_dia_mes_pago works out from
 * the two texts, so an unreadable month stops either function before the rentals are looked up.
 */
#include "owner_accounts/detalles_propietarios_datos.h"

#include "bookings/reservas_servicios.h"
#include "data/base_datos.h"
#include "data/meses.h"
#include "properties/casas_servicios.h"

namespace velmora {

QDate primer_dia_mes_pago(const QString& mes, const QString& anio)
{
    int m = 0;
    // A match at index 2 gives month 3; m stays 0 when no name matches.
    for (int i = 0; i < nombres_meses().size(); ++i)
        if (nombres_meses()[i].compare(mes.trimmed(), Qt::CaseInsensitive) == 0) m = i + 1;
    bool ok = false;
    const int a = anio.trimmed().toInt(&ok);
    if (m == 0 || !ok) return {};
    return QDate(a, m, 1);
}

ConsultaLista consulta_detalles_propietarios(ListaDetalle lista, const QString& mes, const QString& anio)
{
    const QDate dia = primer_dia_mes_pago(mes, anio);
    // An unreadable month lists nothing rather than another month.
    if (!dia.isValid()) return {QStringLiteral("select 0, '', '' where 0"), {}};
    const ConsultaLista alq = alquileres_del_dia_sql(dia);
    const QString casa = casa_unida_sql(QStringLiteral("c"), QStringLiteral("a.id_casa"));
    const QString propietario =
        QStringLiteral("case when c.id is null then 'No Encontrado' else ifnull(c.nombre, '') end");
    // Values bind by position: the rentals subquery comes first in both texts, so its values must
    // go before month, year and paid mark.
    QVariantList params = alq.params;
    QString sql;
    if (lista == ListaDetalle::NoEmitidos) {
        sql = QStringLiteral("select a.id_casa, ifnull(c.direccion_casa, 'No Encontrado'), %1 from %2 a %3 "
                             "where not exists (select 1 from recibos_propietarios p where p.id_casa = a.id_casa "
                             "and p.mes = ? and p.\"año\" = ?) order by a.id")
                  .arg(propietario, alq.sql, casa);
        params << mes << anio;
    } else {
        // The inner join gives a row per payment, so a rental with two matching payments in the
        // month is listed twice.
        sql = QStringLiteral(
                  "select p.id, p.direccion_casa, %1 from %2 a join recibos_propietarios p on p.id_casa = a.id_casa "
                  "and p.mes = ? and p.\"año\" = ? and p.pagado = ? %3 order by a.id, p.id")
                  .arg(propietario, alq.sql, casa);
        // A paid payment is looked up as -1, an unpaid one as 0.
        params << mes << anio << (lista == ListaDetalle::Cobrados ? -1 : 0);
    }
    return {sql, params};
}

qint64 contar_alquileres_detalles(const QString& mes, const QString& anio)
{
    const QDate dia = primer_dia_mes_pago(mes, anio);
    if (!dia.isValid()) return 0;
    const ConsultaLista alq = alquileres_del_dia_sql(dia);
    const Consulta n = abrir_consulta(QStringLiteral("select count(*) from %1 a").arg(alq.sql), alq.params);
    return n.valor(0, 0).toLongLong();
}

} // namespace velmora
