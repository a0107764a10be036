/*
 * Builds the receipts list's query by starting from a joined select and adding one condition for
 * each filter that is set. Every condition that needs a value appends its placeholder to the text
 * and the value to the list in the same step, which keeps the two in the same order. A preset from
 * another screen is first turned into a filter, which then goes through the same builder.
 */
#include "client_receipts/listado_pagos_datos.h"

#include "clients/clientes_servicios.h"
#include "data/meses.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

// The Spanish name of a month typed in any case; the text itself otherwise.
QString nombre_mes_tabla(const QString& mes)
{
    // Only the comparison uses the trimmed text; a name that matches no month goes back with its
    // spaces.
    const QString m = mes.trimmed();
    for (const QString& n : nombres_meses())
        if (QString::compare(n, m, Qt::CaseInsensitive) == 0) return n;
    return mes;
}

} // namespace

ConsultaLista consulta_listado_pagos(const FiltroPagos& f)
{
    // The selected columns must stay in the order of ColumnaPagos. A null series would make the
    // whole joined text null, hence the coalesce. The closing "r.id > 0" lets each later filter
    // start with " and ".
    QString sql = QStringLiteral(
                      "select r.id, "
                      "case when r.n_factura > 0 then coalesce(r.serie, '') || ' / ' || r.n_factura else 'Recibo' end, "
                      "c.referencia, c.direccion_casa, "
                      "case when k.id is null then r.nombre else %1 end, "
                      "case when k.id is null then 'No Encontrado' else k.telefono end, "
                      "r.mes, r.año, r.total, "
                      "case when r.cobrado <> 0 then 'Cobrado' else 'Pendiente' end, "
                      "r.id_casa, r.id_cliente, r.plantilla "
                      "from recibos_clientes r %2 %3 where r.id > 0")
                      .arg(nombre_cliente_sql(QStringLiteral("k")),
                           casa_unida_sql(QStringLiteral("c"), QStringLiteral("r.id_casa")),
                           cliente_unido_sql(QStringLiteral("k"), QStringLiteral("r.id_cliente")));
    QVariantList p;
    switch (f.estado) {
    case FiltroPagos::Estado::Cobrados: sql += QStringLiteral(" and r.cobrado <> 0"); break;
    case FiltroPagos::Estado::Pendientes: sql += QStringLiteral(" and r.cobrado = 0"); break;
    case FiltroPagos::Estado::Todos: break;
    }
    switch (f.clase) {
    case FiltroPagos::Clase::Recibos: sql += QStringLiteral(" and r.n_factura = 0"); break;
    case FiltroPagos::Clase::Facturas: sql += QStringLiteral(" and r.n_factura <> 0"); break;
    case FiltroPagos::Clase::Todas: break;
    }
    // Presence is tested, not the value, so an id of 0 still filters. Property 7 with year 2024
    // adds two conditions and leaves p as {7, 2024}.
    if (f.id_casa) {
        sql += QStringLiteral(" and r.id_casa = ?");
        p << *f.id_casa;
    }
    if (f.id_cliente) {
        sql += QStringLiteral(" and r.id_cliente = ?");
        p << *f.id_cliente;
    }
    if (!f.mes.isEmpty() && f.mes != QLatin1String("Todos")) {
        sql += QStringLiteral(" and r.mes = ?");
        p << nombre_mes_tabla(f.mes);
    }
    if (!f.anio.isEmpty()) {
        sql += QStringLiteral(" and r.año = ?");
        p << f.anio;
    }
    return {sql, p};
}

std::optional<FiltroPagos> filtro_de_preset(const PresetListado& p)
{
    FiltroPagos f;
    switch (p.tipo) {
    case PresetListado::Tipo::RecibosPendientes: f.estado = FiltroPagos::Estado::Pendientes; return f;
    // Text that is no number converts to 0, so such a preset lists nothing instead of every
    // receipt.
    case PresetListado::Tipo::RecibosDeCasa: f.id_casa = p.id.trimmed().toLongLong(); return f;
    case PresetListado::Tipo::RecibosDeCliente: f.id_cliente = p.id.trimmed().toLongLong(); return f;
    default: return std::nullopt;
    }
}

} // namespace velmora
