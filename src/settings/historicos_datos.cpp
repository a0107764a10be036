/*
 * Deletes old receipts by one chosen criterion and supplies what the choice needs: the properties,
 * the first year and a check on a typed year. eliminar_recibos turns a Purga into a fixed table
 * name and condition plus bound values, then deletes and confirms in one transaction. Properties
 * come from a callable registered elsewhere, so casas_historicos depends on that registration
 * having run.
 */
#include "settings/historicos_datos.h"

#include "data/base_datos.h"
#include "settings/ajustes_servicios.h"

namespace velmora {

int eliminar_recibos(const Purga& p)
{
    const QString tabla = p.tabla == TablaRecibos::Clientes ? QStringLiteral("recibos_clientes")
                                                            : QStringLiteral("recibos_propietarios");
    QString condicion;
    QVariantList params;
    switch (p.por) {
    case Purga::Por::Mes:
        condicion = QStringLiteral("mes=? and año=?");
        params = {p.mes, p.anio};
        break;
    case Purga::Por::Casa:
        condicion = QStringLiteral("id_casa=?");
        params = {p.id};
        break;
    case Purga::Por::Cliente:
        // Refused before the transaction opens, so the error leaves nothing to undo.
        if (p.tabla != TablaRecibos::Clientes)
            throw ErrorBD(QStringLiteral("Los pagos a propietarios no tienen cliente."));
        condicion = QStringLiteral("id_cliente=?");
        params = {p.id};
        break;
    }
    Transaccion t(conexion());
    const int n = ejecutar_sql(QStringLiteral("delete from %1 where %2").arg(tabla, condicion), params);
    t.confirmar();
    return n;
}

QVector<Elemento> casas_historicos()
{
    QVector<Elemento> r;
    for (const auto& [id, direccion] : lista_casas_registrada()()) r.push_back({id, direccion});
    return r;
}

bool es_anio(const QString& texto)
{
    if (texto.size() != 4) return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    // Rules out leading zeros: "0999" passes the digit test but gives 999, while "1000" is
    // accepted.
    return texto.toInt() >= 1000;
}

int primer_anio_historicos()
{
    // The tables' few distinct years, each found by a step down the period index, never
    // by a read of every receipt: a large agency's half a million took seconds.
    const Consulta c = abrir_consulta(QStringLiteral(
        "with recursive "
        "c(a) as (select min(año) from recibos_clientes where año >= '1000' union all "
        "select (select min(año) from recibos_clientes where año > c.a) from c where c.a is not null), "
        "p(a) as (select min(año) from recibos_propietarios where año >= '1000' union all "
        "select (select min(año) from recibos_propietarios where año > p.a) from p where p.a is not null) "
        "select min(cast(a as integer)) from (select a from c union all select a from p) "
        "where length(a)=4 and a not glob '*[^0-9]*'"));
    // The aggregate gives Null when no receipt has a usable year, hence the isNull test.
    const int primero = c.vacia() || c.valor(0, 0).isNull() ? 2004 : c.valor(0, 0).toInt();
    // Caps the answer at 2004: an earliest receipt of 1998 gives 1998, one of 2010 gives 2004.
    return std::min(primero, 2004);
}

} // namespace velmora
