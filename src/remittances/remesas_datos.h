#pragma once
// The month's receipts that a remittance can collect, and their collection.

#include "data/consulta_lista.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVector>
#include <optional>

namespace velmora {

// One receipt of the month whose client pays by bank debit and has an account.
struct ReciboRemesa {
    qint64 id = 0;      // recibos_clientes.id
    QString referencia; // the DNI made into a 12-character reference
    QString nombre;     // "nombre apellidos" of the client
    QString concepto;   // "Alquiler <mes>-<año>"
    QString cuenta;     // the account without blanks
    QString importe;    // "1.234,56"; "" when the receipt has no total
    QString bic;
    bool cobrado = false;
    bool cuenta_valida = false;  // 24 characters: it may be marked to be sent
    bool importe_valido = false; // more than 0,00: a bank debits nothing less
};

struct RecibosRemesa {
    QVector<ReciboRemesa> recibos; // by total ascending
    int sin_dni = 0;               // left out because their client has no DNI
};

// The columns of consulta_recibos_remesa, in the order of the remittance grids.
enum ColumnaRemesa {
    RemesaMarca,    // empty
    RemesaDni,      // the client's DNI, made a reference by referencia_dni
    RemesaNombre,   // "nombre apellidos"
    RemesaConcepto, // "Alquiler <mes>-<año>"
    RemesaCuenta,   // the account without blanks
    RemesaTotal,    // the receipt's total (REAL, Null when none), shown by importe_remesa
    RemesaId,       // recibos_clientes.id
    RemesaBic,      //
    RemesaCobrado,  // "Sí" or ""
    RemesaColumnas
};

// The receipts of month `mes` and year `anio` (collected or not) whose client exists,
// has an account, a DNI and pays by bank debit (PagoRecibo 1), by total ascending.
ConsultaLista consulta_recibos_remesa(const QString& mes, const QString& anio);
// The receipts left out of that query for want of their client's DNI. Throws ErrorBD.
int contar_sin_dni(const QString& mes, const QString& anio);

// The receipts of the query read whole, with their count left out. Throws ErrorBD.
RecibosRemesa recibos_remesa(const QString& mes, const QString& anio);

// The reference of a DNI: its control and format characters left out, zeros added on
// the right up to 12, then ñ -> N, ç -> C and "-" -> "0".
QString referencia_dni(const QString& dni);
// The same of a DNI as a list holds it (UTF-8), written to `referencia`: a list of many
// rows works it out on the bytes.
void referencia_dni(QByteArrayView dni, QByteArray& referencia);
// A total as the grids show it: "1.234,56", "" for none.
QString importe_remesa(const std::optional<double>& total);
// A total as a list holds it (its text; empty for none) as the grids show it, with
// whether a bank can debit it (importe_remesa_valido), written to `importe` (UTF-8).
bool importe_remesa(QByteArrayView total, QByteArray& importe);
// An amount shown (importe_remesa, or typed) that a bank can debit: more than 0,00.
bool importe_remesa_valido(const QString& importe);

// The message of the receipts left out for want of a DNI.
QString mensaje_sin_dni(int cuantos);

} // namespace velmora
