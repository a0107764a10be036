#pragma once
// The month's receipts that a remittance can collect, and their collection.

#include <QString>
#include <QVector>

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

// The receipts of month `mes` and year `anio` (collected or not) whose client exists,
// has an account and pays by bank debit (PagoRecibo 1). Throws ErrorBD.
RecibosRemesa recibos_remesa(const QString& mes, const QString& anio);

// The reference of a DNI: its control and format characters left out, zeros added on
// the right up to 12, then ñ -> N, ç -> C and "-" -> "0".
QString referencia_dni(const QString& dni);

// The message of the receipts left out for want of a DNI.
QString mensaje_sin_dni(int cuantos);

} // namespace velmora
