/*
 * Reads, checks, totals and writes client receipts, and numbers the invoices among them. A new or
 * modified receipt goes through the same preparation, which refuses it or fills in its totals,
 * before its fields are written in one transaction. Amounts are handled as whole cents and
 * converted only on their way to and from the table. The last invoice number is kept in
 * config.ini, apart from the rows, while repeated numbers are looked for in the table itself.
 */
#include "client_receipts/recibos_datos.h"

#include "contracts/contratos_servicios.h"
#include "data/ajustes_programa.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/rutas.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

const QString TABLA = QStringLiteral("recibos_clientes");
const QString SECCION = QStringLiteral("Configuracion_Recibos");

// Series match without regard to case; a missing one is the empty series.
const QString CONDICION_SERIE = QStringLiteral("ifnull(serie, '') = ? collate nocase");

Campos campos_recibo(const ReciboCliente& r, bool con_factura)
{
    Campos c;
    // Without an invoice the two columns are left out instead of written empty, so an update keeps
    // whatever the row holds in them.
    if (con_factura) {
        c.push_back({QStringLiteral("serie"), r.serie});
        c.push_back({QStringLiteral("n_factura"), r.n_factura});
    }
    const ImportesRecibo& a = r.importes;
    c += Campos{
        {QStringLiteral("id_casa"), r.id_casa},
        {QStringLiteral("id_cliente"), r.id_cliente},
        {QStringLiteral("fecha"), r.fecha},
        {QStringLiteral("mes"), r.mes},
        {QStringLiteral("año"), r.anio},
        {QStringLiteral("direccion_casa"), r.direccion_casa},
        {QStringLiteral("nombre"), r.nombre},
        {QStringLiteral("concepto"), r.concepto},
        {QStringLiteral("importe"), importe_de(a.importe)},
        {QStringLiteral("pago_adicional"), importe_de(a.pago_adicional)},
        {QStringLiteral("pago_adicional1"), importe_de(a.pago_adicional1)},
        {QStringLiteral("pago_adicional2"), importe_de(a.pago_adicional2)},
        {QStringLiteral("comision"), importe_de(a.comision)},
        {QStringLiteral("fianza"), importe_de(a.fianza)},
        {QStringLiteral("otros_pagos"), importe_de(a.otros_pagos)},
        {QStringLiteral("text_otros"), r.text_otros},
        {QStringLiteral("text_otros1"), r.text_otros1},
        {QStringLiteral("importe_total"), importe_de(r.totales.importe_total)},
        {QStringLiteral("porcentaje_retencion"), r.porcentaje_retencion},
        {QStringLiteral("retencion"), importe_de(r.totales.retencion)},
        {QStringLiteral("iva"), importe_de(r.totales.iva)},
        {QStringLiteral("total"), importe_de(r.totales.total)},
        {QStringLiteral("cobrado"), r.cobrado},
        {QStringLiteral("plantilla"), r.plantilla},
    };
    return c;
}

// The row salvo_id is ignored, which lets an invoice being modified keep its own number. The
// series condition holds the second placeholder, so the values are bound as number, series, id.
bool factura_ocupada(const QString& serie, qint64 numero, qint64 salvo_id)
{
    return !abrir_consulta(QStringLiteral("select 1 from recibos_clientes where n_factura = ? and ") + CONDICION_SERIE
                               + QStringLiteral(" and id <> ? limit 1"),
                           {numero, serie, salvo_id})
                .vacia();
}

// Validates, computes the totals and checks the invoice number; fills `g` on refusal.
bool preparar(ReciboCliente& r, const Impuestos& i, GuardadoRecibo& g)
{
    // The property is checked first, so a receipt lacking both property and client reports
    // SinVivienda.
    if (r.id_casa <= 0) {
        g.resultado = ResultadoRecibo::SinVivienda;
        return false;
    }
    if (r.id_cliente <= 0) {
        g.resultado = ResultadoRecibo::SinCliente;
        return false;
    }
    // The caller's rate and totals are overwritten, so the stored row agrees with the taxes passed
    // in. The totals also reach g when the invoice number is then refused.
    r.porcentaje_retencion = i.porcentaje_retencion;
    r.totales = calcular_totales(r.importes, i);
    g.totales = r.totales;
    if (r.es_factura() && factura_ocupada(r.serie, r.n_factura, r.id)) {
        g.resultado = ResultadoRecibo::FacturaRepetida;
        g.factura_libre = siguiente_factura_libre(r.serie, r.n_factura);
        return false;
    }
    return true;
}

} // namespace

// --- money ------------------------------------------------------------------------------

Centimos ImportesRecibo::suma() const
{
    // Named as the owner screen names its sum: the total the amounts add up to.
    Centimos s = 0;
    for (Centimos c : {importe, pago_adicional, pago_adicional1, pago_adicional2, comision, fianza, otros_pagos})
        s = sumar(s, c, QStringLiteral("Total"));
    return s;
}

// The tax is taken on the rent alone, the retention on the whole sum before tax. Rent 500,00 and
// fees 100,00 with 21 % tax and 19 % retention give a sum of 600,00, tax 105,00, retention 114,00
// and a total of 591,00.
TotalesRecibo calcular_totales(const ImportesRecibo& a, const Impuestos& i)
{
    TotalesRecibo t;
    t.importe_total = a.suma();
    // A rate alone is not enough: the tax must also be switched on.
    if (i.porcentaje_impuesto > 0 && i.cobrar_impuesto)
        t.iva = porcentaje_de(a.importe, i.porcentaje_impuesto, QStringLiteral("IVA"));
    if (i.porcentaje_retencion > 0)
        t.retencion = porcentaje_de(t.importe_total, i.porcentaje_retencion, QStringLiteral("Retención"));
    t.total = sumar(sumar(t.importe_total, t.iva, QStringLiteral("Total")), -t.retencion, QStringLiteral("Total"));
    return t;
}

// --- the receipt ---------------------------------------------------------------------------

std::optional<ReciboCliente> leer_recibo_cliente(qint64 id)
{
    Consulta q = abrir_consulta(QStringLiteral("select * from recibos_clientes where id = ?"), {id});
    if (q.vacia()) return std::nullopt;
    ReciboCliente r;
    r.id = q.entero(QStringLiteral("id"));
    r.id_casa = q.entero(QStringLiteral("id_casa"));
    r.id_cliente = q.entero(QStringLiteral("id_cliente"));
    r.fecha = q.fecha(QStringLiteral("fecha"));
    r.serie = q.texto(QStringLiteral("serie"));
    r.n_factura = q.entero(QStringLiteral("n_factura"));
    r.mes = q.texto(QStringLiteral("mes"));
    r.anio = q.texto(QStringLiteral("año"));
    r.nombre = q.texto(QStringLiteral("nombre"));
    r.concepto = q.texto(QStringLiteral("concepto"));
    r.direccion_casa = q.texto(QStringLiteral("direccion_casa"));
    auto c = [&q](const char* columna) { return centimos_de(q.numero(QLatin1String(columna))); };
    // Filled by position, so this order must follow the fields of ImportesRecibo.
    r.importes = {c("importe"),  c("pago_adicional"), c("pago_adicional1"), c("pago_adicional2"),
                  c("comision"), c("fianza"),         c("otros_pagos")};
    r.text_otros = q.texto(QStringLiteral("text_otros"));
    r.text_otros1 = q.texto(QStringLiteral("text_otros1"));
    r.porcentaje_retencion = q.numero(QStringLiteral("porcentaje_retencion"));
    // Also by position: here the tax comes before the retention, unlike in campos_recibo.
    r.totales = {c("importe_total"), c("iva"), c("retencion"), c("total")};
    r.cobrado = q.si(QStringLiteral("cobrado"));
    r.plantilla = q.texto(QStringLiteral("plantilla"));
    return r;
}

// Receipts and invoices both count, and the month must be spelled as it is stored.
bool existe_recibo_mes(qint64 id_casa, const QString& mes, const QString& anio)
{
    return !abrir_consulta(QStringLiteral(
                               "select 1 from recibos_clientes where id_casa = ? and mes = ? and año = ? limit 1"),
                           {id_casa, mes, anio})
                .vacia();
}

// --- invoice numbering -----------------------------------------------------------------------

QString siguiente_numero_factura()
{
    // A missing entry reads as "0" and so also leads to the first number from the settings. A
    // stored "41" gives "42". Nothing is reserved: the answer stays the same until
    // guardar_ultima_factura is called.
    const QString u = leer_ini(SECCION, QStringLiteral("Ultima_Fac"), ruta_datos(QStringLiteral("config.ini")),
                               QStringLiteral("0"))
                          .trimmed();
    bool ok = false;
    const qint64 n = u.toLongLong(&ok);
    // A hand-edited value that is no number starts again from the settings' first number.
    if (!ok || n <= 0) return g_ajustes.numero_factura_inicial;
    return QString::number(n + 1);
}

void guardar_ultima_factura(const QString& numero)
{
    escribir_ini(numero, SECCION, QStringLiteral("Ultima_Fac"), ruta_datos(QStringLiteral("config.ini")));
}

// Finds the first gap above numero, without testing numero itself. With 7 given and 8, 9 and 11 in
// use, libre moves from 8 to 10 and stops there, because the next row is 11.
qint64 siguiente_factura_libre(const QString& serie, qint64 numero)
{
    // The walk needs sorted numbers without repeats: with 8, 8, 9 it would stop at the second 8
    // and return 9, which is taken.
    Consulta q =
        abrir_consulta(QStringLiteral("select distinct n_factura from recibos_clientes where n_factura > ? and ")
                           + CONDICION_SERIE + QStringLiteral(" order by n_factura"),
                       {numero, serie});
    qint64 libre = numero + 1;
    for (q.primero(); !q.eof() && q.entero(QStringLiteral("n_factura")) == libre; q.siguiente()) ++libre;
    return libre;
}

// The clients' own template wins; the general default is used when none is set.
QString plantilla_predeterminada_clientes()
{
    const QString p = leer_plantilla_predeterminada(QStringLiteral("Clientes"));
    return p.isEmpty() ? plantilla_predeterminada() : p;
}

// --- writes -----------------------------------------------------------------------------------

GuardadoRecibo guardar_recibo_cliente(ReciboCliente r, const Impuestos& i, bool contar_factura, const QDate& hoy)
{
    // The receipt is a copy, so the new date and totals reach the caller only through g, which
    // carries the totals.
    GuardadoRecibo g;
    r.fecha = hoy;
    {
        // The number check and the insert share one transaction. The block ends it before
        // config.ini is touched, and a refusal returns with nothing written.
        Transaccion t(conexion());
        if (!preparar(r, i, g)) return g;
        g.id = exigir_escritura(conexion().insertar(TABLA, campos_recibo(r, r.es_factura())));
        t.confirmar();
    }
    // The counter follows the rows: written once the invoice is in the table.
    if (contar_factura && r.es_factura()) guardar_ultima_factura(QString::number(r.n_factura));
    return g;
}

// The date becomes hoy here too, but the invoice counter is left alone.
GuardadoRecibo modificar_recibo_cliente(ReciboCliente r, const Impuestos& i, const QDate& hoy)
{
    GuardadoRecibo g;
    r.fecha = hoy;
    Transaccion t(conexion());
    // Checked before the contents, so a receipt that is gone reports NoExiste whatever else it
    // lacks.
    if (abrir_consulta(QStringLiteral("select 1 from recibos_clientes where id = ?"), {r.id}).vacia()) {
        g.resultado = ResultadoRecibo::NoExiste;
        return g;
    }
    if (!preparar(r, i, g)) return g;
    g.id = r.id;
    exigir_escritura(conexion().actualizar(TABLA, r.id, campos_recibo(r, r.es_factura())));
    t.confirmar();
    return g;
}

// Only a receipt without an invoice number can be deleted. The row is read first in the same
// transaction, which tells a missing receipt from a refused invoice; both return before the
// delete.
ResultadoEliminar eliminar_recibo_cliente(qint64 id)
{
    Transaccion t(conexion());
    Consulta q = abrir_consulta(QStringLiteral("select n_factura from recibos_clientes where id = ?"), {id});
    if (q.vacia()) return ResultadoEliminar::NoExiste;
    if (q.entero(QStringLiteral("n_factura")) > 0) return ResultadoEliminar::EsFactura;
    conexion().ejecutar(QStringLiteral("delete from recibos_clientes where id = ?"), {id});
    t.confirmar();
    return ResultadoEliminar::Eliminado;
}

} // namespace velmora
