/*
 * Builds the SQL text and parameters that fill the list of payments to owners, without running
 * them. The filter, set by the caller or made by filtro_mes_de, decides which conditions
 * consulta_pagos_propietarios appends to one fixed select.
 */
#include "owner_accounts/pagos_propietarios_datos.h"

#include "data/meses.h"
#include "properties/casas_servicios.h"

namespace velmora {

FiltroPagosPropietarios filtro_mes_de(const QDate& hoy)
{
    FiltroPagosPropietarios f;
    f.mes = nombre_mes(hoy.month());
    f.anio = QString::number(hoy.year());
    return f;
}

ConsultaLista consulta_pagos_propietarios(const FiltroPagosPropietarios& f)
{
    // The column name is pasted into the SQL text, not bound, so pass only fixed names.
    auto de_casa = [](const char* columna) {
        return QStringLiteral("case when c.id is null then 'No Encontrado' else c.%1 end").arg(QLatin1String(columna));
    };
    ConsultaLista q;
    // The select order must match ColumnaPagoPropietario, so p.total appears twice. The 1 = 1 lets
    // each filter below append its own "and".
    q.sql = QStringLiteral("select p.id, %1, %2, %3, %4, p.mes, p.\"año\", p.total, "
                           "case when p.pagado <> 0 then 'Pagado' else 'Pendiente' end, p.id_casa, '', p.plantilla, "
                           "p.total from recibos_propietarios p %5 where 1 = 1")
                .arg(de_casa("referencia"), de_casa("direccion_casa"), de_casa("nombre"), de_casa("telefono"),
                     casa_unida_sql(QStringLiteral("c"), QStringLiteral("p.id_casa")));
    if (f.pagado) q.sql += *f.pagado ? QStringLiteral(" and p.pagado <> 0") : QStringLiteral(" and p.pagado = 0");
    if (f.id_casa) {
        // Add each ? and its parameter together, since they pair up by position.
        q.sql += QStringLiteral(" and p.id_casa = ?");
        q.params << *f.id_casa;
    }
    if (!f.anio.isEmpty()) {
        q.sql += QStringLiteral(" and p.\"año\" = ?");
        q.params << f.anio;
    }
    if (!f.mes.isEmpty() && f.mes.compare(QLatin1String("Todos"), Qt::CaseInsensitive) != 0) {
        q.sql += QStringLiteral(" and p.mes = ?");
        q.params << f.mes;
    }
    q.sql += QStringLiteral(" order by p.id");
    return q;
}

} // namespace velmora
