/*
 * Moves an owner payment between its table row and PagoPropietario, turning decimal amounts into
 * integer cents on reading and back on writing. A new payment can start from the amounts
 * preset_pago_propietario proposes and is stored by guardar_pago_propietario; an existing one is
 * read, changed and handed to modificar_pago_propietario. Both writes take their shared columns
 * from campos_pago, so the stored total is worked out again from its parts each time.
 */
#include "owner_accounts/recibo_propietario_datos.h"

#include "bookings/reservas_servicios.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

const QString TABLA = QStringLiteral("recibos_propietarios");

// Every amount crosses between cents and the table's decimals through this pair: 12345 cents is
// stored as 123.45.
double euros(CentimosPago c) { return importe_de(c); }
CentimosPago de_euros(double v) { return centimos_de(v); }

CentimosPago centimos_columna(const Consulta& c, const char* columna)
{
    return de_euros(c.numero(QLatin1String(columna)));
}

// Columns common to insert and update. Property, date, address and template are left out, because
// guardar_pago_propietario adds the first three and modificar_pago_propietario only the last.
Campos campos_pago(const PagoPropietario& p)
{
    // True is stored as -1, so readers must test for nonzero, not for 1.
    return {
        {QStringLiteral("mes"), p.mes},
        {QStringLiteral("año"), p.anio},
        {QStringLiteral("concepto"), p.concepto},
        {QStringLiteral("importe"), euros(p.importe)},
        {QStringLiteral("pago_adicional"), euros(p.pago_adicional)},
        {QStringLiteral("pago_adicional1"), euros(p.pago_adicional1)},
        {QStringLiteral("pago_adicional2"), euros(p.pago_adicional2)},
        {QStringLiteral("otros_pagos"), euros(p.otros_pagos)},
        {QStringLiteral("comision"), euros(p.comision)},
        {QStringLiteral("fianza"), euros(p.fianza)},
        {QStringLiteral("text_otros"), p.text_otros},
        {QStringLiteral("text_otros1"), p.text_otros1},
        {QStringLiteral("total"), euros(p.total())},
        {QStringLiteral("pagado"), p.pagado ? -1 : 0},
        {QStringLiteral("pagado_banco"), p.pagado_banco ? -1 : 0},
        {QStringLiteral("banco"), p.banco},
        {QStringLiteral("numero_cuenta"), p.numero_cuenta},
    };
}

} // namespace

CentimosPago PagoPropietario::total() const
{
    CentimosPago t = 0;
    // Amounts are added with their sign, so a retention held as a negative lowers the total: 75000
    // and -14250 give 60750 cents.
    for (CentimosPago c : {importe, pago_adicional, pago_adicional1, pago_adicional2, otros_pagos, comision, fianza})
        t = sumar(t, c, QStringLiteral("Total"));
    return t;
}

// The stored total is not read back; total() derives it from the amounts loaded here. An unknown
// id gives nullopt.
std::optional<PagoPropietario> leer_pago_propietario(qint64 id)
{
    const Consulta c = abrir_consulta(QStringLiteral("select * from recibos_propietarios where id = ?"), {id});
    if (c.vacia()) return std::nullopt;
    PagoPropietario p;
    p.id = c.entero(QStringLiteral("id"));
    p.id_casa = c.entero(QStringLiteral("id_casa"));
    p.fecha = c.fecha(QStringLiteral("fecha"));
    p.mes = c.texto(QStringLiteral("mes"));
    p.anio = c.texto(QStringLiteral("año"));
    p.concepto = c.texto(QStringLiteral("concepto"));
    p.direccion_casa = c.texto(QStringLiteral("direccion_casa"));
    p.importe = centimos_columna(c, "importe");
    p.pago_adicional = centimos_columna(c, "pago_adicional");
    p.pago_adicional1 = centimos_columna(c, "pago_adicional1");
    p.pago_adicional2 = centimos_columna(c, "pago_adicional2");
    p.otros_pagos = centimos_columna(c, "otros_pagos");
    p.comision = centimos_columna(c, "comision");
    p.fianza = centimos_columna(c, "fianza");
    p.text_otros = c.texto(QStringLiteral("text_otros"));
    p.text_otros1 = c.texto(QStringLiteral("text_otros1"));
    p.pagado = c.entero(QStringLiteral("pagado")) != 0;
    p.pagado_banco = c.entero(QStringLiteral("pagado_banco")) != 0;
    p.banco = c.texto(QStringLiteral("banco"));
    p.numero_cuenta = c.texto(QStringLiteral("numero_cuenta"));
    p.plantilla = c.texto(QStringLiteral("plantilla"));
    return p;
}

bool existe_pago_propietario_mes(qint64 id_casa, const QString& mes, const QString& anio, qint64 excluir)
{
    // "Enero" and "enero" count as the same month. The id condition keeps a payment being edited
    // from finding itself.
    return contar_filas(QStringLiteral(
                            "select 1 from recibos_propietarios where id_casa = ? and mes = ? collate nocase "
                            "and año = ? collate nocase and id <> ?"),
                        {id_casa, mes, anio, excluir})
           > 0;
}

std::optional<PresetPagoPropietario> preset_pago_propietario(qint64 id_casa)
{
    const std::optional<CasaPagoPropietario> c = leer_casa_pago_propietario(id_casa);
    if (!c) return std::nullopt;
    PresetPagoPropietario p;
    p.id_casa = c->id;
    p.direccion = c->direccion;
    p.propietario = c->propietario;
    p.importe = de_euros(c->precio);
    p.banco = c->banco;
    p.numero_cuenta = c->numero_cuenta;
    p.con_banco = !c->banco.isEmpty() && !c->numero_cuenta.isEmpty();
    // The property's price stands unless the current rental has a positive owner amount or,
    // failing that, a positive price: property 800, owner amount 0 and rental price 750 give 750.
    // This must be settled before the percentages below, which are taken from it.
    if (const std::optional<AlquilerCasa> a = alquiler_actual_casa(id_casa)) {
        if (a->importe_propietario > 0) p.importe = de_euros(a->importe_propietario);
        else if (a->importe > 0) p.importe = de_euros(a->importe);
    }
    // Tests that a rate is present, not that it is above zero, so a rate of 0 still gives a
    // caption. With 750.00 and 19 the retention is -142.50.
    if (c->retencion) {
        p.text_otros = u'(' + formato_numero(*c->retencion) + QStringLiteral("%) Retencion:");
        p.retencion = -porcentaje_de(p.importe, *c->retencion, QStringLiteral("Retención"));
    }
    // A rate of zero or less leaves the caption unset and the amount at 0. Unlike the retention,
    // the tax is positive and adds to the total.
    if (c->impuesto > 0) {
        // A rate without its caption still says what it is.
        p.text_otros1 = c->impuesto_text.isEmpty() ? QStringLiteral("Impuesto (%1%):").arg(formato_numero(c->impuesto))
                                                   : c->impuesto_text;
        p.impuesto = porcentaje_de(p.importe, c->impuesto, *p.text_otros1);
    }
    return p;
}

QVector<CasaPagable> casas_con_alquiler()
{
    Cursor k =
        abrir_cursor(QStringLiteral("select c.id, c.direccion_casa from casas c where %1 and %2 order by c.id")
                         .arg(casa_activa_sql(QStringLiteral("c")), casa_con_alquiler_sql(QStringLiteral("c.id"))));
    QVector<CasaPagable> r;
    while (k.siguiente()) r.push_back({k.entero(0), k.texto(1)});
    return r;
}

// Takes the payment by value so the bank fields can be replaced without touching the caller's
// copy. The id in it is ignored.
qint64 guardar_pago_propietario(PagoPropietario p, const QDate& hoy)
{
    Transaccion t(conexion());
    const std::optional<CasaPagoPropietario> casa = leer_casa_pago_propietario(p.id_casa);
    // Bank data from the caller is dropped, and the property's current data is copied only for a
    // payment made by bank. If the property is not found, both stay empty and the payment is still
    // inserted.
    p.banco.clear();
    p.numero_cuenta.clear();
    if (casa && p.pagado_banco) {
        p.banco = casa->banco;
        p.numero_cuenta = casa->numero_cuenta;
    }
    Campos c = campos_pago(p);
    c.push_front({QStringLiteral("direccion_casa"), p.direccion_casa});
    c.push_front({QStringLiteral("fecha"), hoy});
    c.push_front({QStringLiteral("id_casa"), p.id_casa});
    const qint64 id = exigir_escritura(conexion().insertar(TABLA, c));
    t.confirmar();
    return id;
}

ResultadoModificarPago modificar_pago_propietario(const PagoPropietario& p)
{
    Transaccion t(conexion());
    const Consulta fila = abrir_consulta(QStringLiteral("select id_casa from recibos_propietarios where id = ?"),
                                         {p.id});
    if (fila.vacia()) return ResultadoModificarPago::NoExiste;
    // The property comes from the stored row, not from p.id_casa, which this update never writes.
    // Passing p.id lets a payment keep its own month and year.
    if (existe_pago_propietario_mes(fila.entero(QStringLiteral("id_casa")), p.mes, p.anio, p.id))
        return ResultadoModificarPago::MesRepetido;
    // Bank and account are written as they come in p, without being reread from the property as
    // guardar_pago_propietario does.
    Campos c = campos_pago(p);
    c.push_back({QStringLiteral("plantilla"), p.plantilla});
    exigir_escritura(conexion().actualizar(TABLA, p.id, c));
    t.confirmar();
    return ResultadoModificarPago::Modificado;
}

bool eliminar_pago_propietario(qint64 id)
{
    Transaccion t(conexion());
    // Checked in the same transaction as the delete, so the result reflects the row that is about
    // to go.
    if (contar_filas(QStringLiteral("select 1 from recibos_propietarios where id = ?"), {id}) == 0) return false;
    conexion().borrar(TABLA, id);
    t.confirmar();
    return true;
}

} // namespace velmora
