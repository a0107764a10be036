#include "remittances/remesas_datos.h"

#include "client_receipts/recibos_servicios.h"
#include "clients/clientes_servicios.h"
#include "data/base_datos.h"
#include "data/dinero.h"
#include "data/formatos.h"
#include "remittances/fichero_sepa.h"

namespace velmora {

namespace {

// The clients a remittance can debit: still there, with an account, paying by bank.
const QString DEBITABLE = QStringLiteral("c.id is not null and c.cuenta is not null and c.cuenta <> '' "
                                         "and c.PagoRecibo = 1");
const QString CON_DNI = QStringLiteral("c.dni is not null and c.dni <> ''");

ConsultaLista recibos_remesa_sql(const QString& mes, const QString& anio, const QString& columnas,
                                 const QString& condiciones)
{
    return recibos_clientes_mes_sql(mes, anio, columnas,
                                    cliente_unido_sql(QStringLiteral("c"), QStringLiteral("r.id_cliente")),
                                    DEBITABLE + QStringLiteral(" and ") + condiciones);
}

} // namespace

QString referencia_dni(const QString& dni)
{
    // Control and format characters stored in a DNI go before the padding, or the
    // reference would come out short once the file leaves them out.
    QString r;
    for (const QChar c : dni)
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) r += c;
    r = r.leftJustified(12, u'0', false);
    r.replace(u'ñ', u'N').replace(u'ç', u'C').replace(u'-', u'0');
    return r;
}

QString importe_remesa(const std::optional<double>& total) { return total ? formato_importe(*total) : QString(); }

bool importe_remesa_valido(const QString& importe) { return centimos_importe(importe).value_or(0) > 0; }

QString mensaje_sin_dni(int cuantos)
{
    return QString::number(cuantos)
           + QStringLiteral(" registro(s) NO mostrado(s). No se mostrarán los registros, si en la ficha no está "
                            "indicado el DNI.");
}

ConsultaLista consulta_recibos_remesa(const QString& mes, const QString& anio)
{
    ConsultaLista c =
        recibos_remesa_sql(mes, anio,
                           QStringLiteral("'', c.dni, coalesce(c.nombre, '') || ' ' || coalesce(c.apellidos, ''), ?, "
                                          "replace(c.cuenta, ' ', ''), r.total, r.id, c.bic, "
                                          "case when r.cobrado <> 0 then 'Sí' else '' end"),
                           CON_DNI);
    // The concept's parameter comes first, in the select list.
    c.params.prepend(QStringLiteral("Alquiler ") + mes + QStringLiteral("-") + anio);
    return c;
}

int contar_sin_dni(const QString& mes, const QString& anio)
{
    // Mostly every client paying by bank has a DNI: the month's receipts are counted
    // only when one has not.
    const QString alguno = QStringLiteral("select exists (select 1 from clientes c where ") + DEBITABLE
                           + QStringLiteral(" and not (") + CON_DNI + QStringLiteral("))");
    if (abrir_consulta(alguno).valor(0, 0).toLongLong() == 0) return 0;
    const ConsultaLista c = recibos_remesa_sql(mes, anio, QStringLiteral("count(*)"),
                                               QStringLiteral("not (") + CON_DNI + u')');
    // A count needs no order.
    const QString sql = c.sql.left(c.sql.lastIndexOf(QStringLiteral(" order by ")));
    return int(abrir_consulta(sql, c.params).valor(0, 0).toLongLong());
}

RecibosRemesa recibos_remesa(const QString& mes, const QString& anio)
{
    const ConsultaLista c = consulta_recibos_remesa(mes, anio);
    Cursor q = abrir_cursor(c.sql, c.params);
    RecibosRemesa r;
    while (q.siguiente()) {
        ReciboRemesa f;
        f.id = q.entero(RemesaId);
        f.referencia = referencia_dni(q.texto(RemesaDni));
        f.nombre = q.texto(RemesaNombre);
        f.concepto = q.texto(RemesaConcepto);
        f.cuenta = q.texto(RemesaCuenta);
        f.importe = importe_remesa(q.es_nulo(RemesaTotal) ? std::nullopt : std::optional(q.numero(RemesaTotal)));
        f.bic = q.texto(RemesaBic);
        f.cobrado = !q.texto(RemesaCobrado).isEmpty();
        f.cuenta_valida = f.cuenta.size() == 24;
        f.importe_valido = importe_remesa_valido(f.importe);
        r.recibos.push_back(f);
    }
    r.sin_dni = contar_sin_dni(mes, anio);
    return r;
}

} // namespace velmora
