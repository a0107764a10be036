#include "remittances/remesas_datos.h"

#include "client_receipts/recibos_servicios.h"
#include "clients/clientes_servicios.h"
#include "data/base_datos.h"
#include "data/formatos.h"

namespace velmora {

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

QString mensaje_sin_dni(int cuantos)
{
    return QString::number(cuantos)
           + QStringLiteral(" registro(s) NO mostrado(s). No se mostrarán los registros, si en la ficha no está "
                            "indicado el DNI.");
}

RecibosRemesa recibos_remesa(const QString& mes, const QString& anio)
{
    const ConsultaLista c =
        recibos_clientes_mes_sql(mes, anio,
                                 QStringLiteral("c.id, c.nombre, c.apellidos, c.dni, c.cuenta, c.bic, c.PagoRecibo"),
                                 cliente_unido_sql(QStringLiteral("c"), QStringLiteral("r.id_cliente")));
    Cursor q = abrir_cursor(c.sql, c.params);
    RecibosRemesa r;
    const QString concepto = QStringLiteral("Alquiler ") + mes + QStringLiteral("-") + anio;
    while (q.siguiente()) {
        // r.id, r.id_cliente, r.total, r.cobrado, c.id, nombre, apellidos, dni, cuenta, bic, PagoRecibo
        if (q.es_nulo(4)) continue; // the client no longer exists
        if (q.es_nulo(8) || q.texto(8).isEmpty() || q.es_nulo(10) || q.entero(10) != 1) continue;
        if (q.es_nulo(7) || q.texto(7).isEmpty()) {
            ++r.sin_dni;
            continue;
        }
        ReciboRemesa f;
        f.id = q.entero(0);
        f.referencia = referencia_dni(q.texto(7));
        f.nombre = q.texto(5) + u' ' + q.texto(6);
        f.concepto = concepto;
        f.cuenta = q.texto(8).remove(u' ');
        f.importe = q.es_nulo(2) ? QString() : formato_importe(q.numero(2));
        f.bic = q.texto(9);
        f.cobrado = q.entero(3) != 0;
        f.cuenta_valida = f.cuenta.size() == 24;
        f.importe_valido = !q.es_nulo(2) && redondear_centimos(q.numero(2)) > 0;
        r.recibos.push_back(f);
    }
    return r;
}

} // namespace velmora
