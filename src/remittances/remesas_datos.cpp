#include "remittances/remesas_datos.h"

#include "client_receipts/recibos_servicios.h"
#include "clients/clientes_servicios.h"
#include "data/base_datos.h"
#include "data/dinero.h"
#include "data/formatos.h"
#include "remittances/fichero_sepa.h"

#include <algorithm>
#include <charconv>
#include <cmath>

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

void referencia_dni(QByteArrayView dni, QByteArray& referencia)
{
    // Printable ASCII, as DNIs mostly are, has no character to leave out nor to change
    // but "-"; anything else takes the road of the text.
    if (!std::all_of(dni.begin(), dni.end(), [](char b) { return quint8(b) >= 0x20 && quint8(b) < 0x7f; })) {
        referencia = referencia_dni(QString::fromUtf8(dni)).toUtf8();
        return;
    }
    referencia.resize(0);
    referencia.append(dni);
    if (referencia.size() < 12) referencia.append(12 - referencia.size(), '0');
    referencia.replace('-', '0');
}

QString importe_remesa(const std::optional<double>& total) { return total ? formato_importe(*total) : QString(); }

bool importe_remesa(QByteArrayView total, QByteArray& importe)
{
    // The number as the text reads (QString::toDouble's reading, 0 for no number): its
    // digits read here when they are plain ones.
    std::optional<double> n;
    if (!total.isEmpty()) {
        const auto cifra = [&](qsizetype i) { return i < total.size() && total[i] >= '0' && total[i] <= '9'; };
        const char* fin = total.data() + total.size();
        double d = 0;
        if (cifra(0) || (total.front() == '-' && cifra(1))) {
            if (const auto r = std::from_chars(total.data(), fin, d); r.ec == std::errc() && r.ptr == fin) n = d;
        }
        if (!n) n = QString::fromUtf8(total).toDouble();
    }
    // Below a thousand million the amount is its cents, shown and judged without a text
    // in between.
    if (n && std::fabs(*n) < 1e9) {
        const Centimos c = centimos_de(*n);
        importe = formato_importe_centimos(c).toLatin1();
        return c > 0;
    }
    const QString texto = importe_remesa(n);
    importe = texto.toUtf8();
    return importe_remesa_valido(texto);
}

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
