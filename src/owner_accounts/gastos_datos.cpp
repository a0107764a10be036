/*
 * Checks, stores, changes, deletes and reads the rows of gastos_generales. Typed date and amount
 * go through leer_fecha_y_precio into a Gasto, which guardar_gasto or modificar_gasto then writes;
 * both take the editable columns from campos_editables, so they store them in the same form.
 * leer_gasto and gastos_de share select_gastos and leer_fila, which depend on one column order.
 * The three writes run inside a Transaccion that counts only once confirmar is reached.
 */
#include "owner_accounts/gastos_datos.h"

#include "clients/clientes_servicios.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "properties/casas_servicios.h"

#include <cmath>

namespace velmora {

namespace {

const QString TABLA = QStringLiteral("gastos_generales");

// Yes is stored as -1, not 1: the owner's balance query selects pagado_propietario = -1, so
// another non-zero value would vanish from it although leer_fila reads it as true.
int si_no(bool v) { return v ? -1 : 0; }

// Used by both insert and update, so a column added here is written by both. The property and
// client are left out, which keeps an update from moving the expense.
Campos campos_editables(const Gasto& g)
{
    return {{QStringLiteral("fecha"), fecha_bd(g.fecha)},
            {QStringLiteral("titulo"), g.titulo},
            {QStringLiteral("concepto"), g.concepto},
            {QStringLiteral("precio"), redondear_centimos(g.precio)},
            {QStringLiteral("pagado_propietario"), si_no(g.pagado_propietario)},
            {QStringLiteral("pagado_cliente"), si_no(g.pagado_cliente)}};
}

// The expense columns, then the property's address and the client's name.
QString select_gastos()
{
    // leer_fila reads these columns by number, 0 to 10, so a new one belongs at the end. The tests
    // on c.id and k.id catch an expense whose property or client finds no match.
    return QStringLiteral("select g.id, g.id_casa, g.id_cliente, g.fecha, g.titulo, g.concepto, g.precio, "
                          "g.pagado_propietario, g.pagado_cliente, "
                          "case when c.id is null then 'No Encontrada' else c.direccion_casa end, "
                          "case when k.id is null then 'No Encontrado' else %1 end "
                          "from gastos_generales g %2 %3")
        .arg(nombre_cliente_sql(QStringLiteral("k")), casa_unida_sql(QStringLiteral("c"), QStringLiteral("g.id_casa")),
             cliente_unido_sql(QStringLiteral("k"), QStringLiteral("g.id_cliente")));
}

GastoHoja leer_fila(const Consulta& q, int i)
{
    GastoHoja h;
    Gasto& g = h.gasto;
    g.id = q.valor(i, 0).toLongLong();
    g.id_casa = q.valor(i, 1).toLongLong();
    g.id_cliente = q.valor(i, 2).toLongLong();
    // The first ten characters are the ISO day: "2024-03-05 00:00:00" is read as 2024-03-05. A
    // Null gives an invalid QDate.
    g.fecha = QDate::fromString(q.valor(i, 3).toString().left(10), Qt::ISODate);
    g.titulo = q.valor(i, 4).toString();
    g.concepto = q.valor(i, 5).toString();
    g.precio = q.valor(i, 6).toDouble();
    g.pagado_propietario = q.valor(i, 7).toLongLong() != 0;
    g.pagado_cliente = q.valor(i, 8).toLongLong() != 0;
    h.direccion = q.valor(i, 9).toString();
    h.cliente = q.valor(i, 10).toString();
    return h;
}

} // namespace

// `g` is assigned only after both checks pass, so a refusal leaves it as it was.
std::optional<QString> leer_fecha_y_precio(const QString& fecha, const QString& precio, Gasto& g)
{
    const QDate d = leer_fecha(fecha.trimmed());
    if (!d.isValid()) return MENSAJE_FECHA_GASTO;
    std::optional<Centimos> c;
    try {
        c = leer_centimos(precio.trimmed());
    } catch (const ImporteGrande&) {
        // The caught exception is not used for the message: a new one is built with the name of
        // the box, "Precio", so the text can point to it.
        return ImporteGrande(QStringLiteral("Precio")).texto();
    }
    if (!c) return MENSAJE_PRECIO_GASTO;
    g.fecha = d;
    g.precio = importe_de(*c);
    return std::nullopt;
}

qint64 guardar_gasto(const Gasto& g)
{
    Transaccion t(conexion());
    Campos c = {{QStringLiteral("id_casa"), g.id_casa}, {QStringLiteral("id_cliente"), g.id_cliente}};
    c += campos_editables(g);
    // If the insert throws, confirmar is not reached and no id is returned.
    const qint64 id = exigir_escritura(conexion().insertar(TABLA, c));
    t.confirmar();
    return id;
}

bool modificar_gasto(const Gasto& g)
{
    Transaccion t(conexion());
    // The row is looked for in the same transaction as the update, so an expense already deleted
    // gives false instead of an update that touches nothing.
    if (abrir_consulta(QStringLiteral("select 1 from gastos_generales where id = ?"), {g.id}).vacia()) return false;
    exigir_escritura(conexion().actualizar(TABLA, g.id, campos_editables(g)));
    t.confirmar();
    return true;
}

bool borrar_gasto(qint64 id)
{
    Transaccion t(conexion());
    // The number of rows deleted, 0 when the id is not there, decides the result.
    const int n = ejecutar_sql(QStringLiteral("delete from gastos_generales where id = ?"), {id});
    t.confirmar();
    return n > 0;
}

std::optional<Gasto> leer_gasto(qint64 id)
{
    const Consulta q = abrir_consulta(select_gastos() + QStringLiteral(" where g.id = ?"), {id});
    if (q.vacia()) return std::nullopt;
    return leer_fila(q, 0).gasto;
}

ConsultaLista consulta_gastos_casa(qint64 id_casa)
{
    // Expenses of the same date come in ascending id, although the dates run downwards.
    return {QStringLiteral(
                "select g.id, g.fecha, case when c.id is null then 'No Encontrada' else c.direccion_casa end, "
                "case when k.id is null then 'No Encontrado' else %1 end, g.titulo, g.precio, "
                "case when g.pagado_propietario <> 0 then 'Propietario' else 'Cliente' end "
                "from gastos_generales g %2 %3 where g.id_casa = ? order by g.fecha desc, g.id")
                .arg(nombre_cliente_sql(QStringLiteral("k")),
                     casa_unida_sql(QStringLiteral("c"), QStringLiteral("g.id_casa")),
                     cliente_unido_sql(QStringLiteral("k"), QStringLiteral("g.id_cliente"))),
            {id_casa}};
}

QVector<GastoHoja> gastos_de(std::optional<qint64> id, std::optional<qint64> id_casa)
{
    // The condition that is true for any row lets both filters start with "and". With neither id
    // the whole table is read; with both, the expense must also belong to that property.
    QString sql = select_gastos() + QStringLiteral(" where 1 = 1");
    QVariantList p;
    if (id) {
        sql += QStringLiteral(" and g.id = ?");
        p << *id;
    }
    if (id_casa) {
        sql += QStringLiteral(" and g.id_casa = ?");
        p << *id_casa;
    }
    const Consulta q = abrir_consulta(sql + QStringLiteral(" order by g.id"), p);
    QVector<GastoHoja> r;
    r.reserve(q.total());
    for (int i = 0; i < q.total(); ++i) r.push_back(leer_fila(q, i));
    return r;
}

} // namespace velmora
