#pragma once
// Spanish IBAN check digits and the BIC of a Spanish bank.

#include <QList>
#include <QPair>
#include <QString>

namespace velmora {

// "ES" and the two check digits (MOD 97-10) of a 20-digit account.
QString calcular_iban(const QString& cuenta);
// An account as typed ("es91 2100 0418 …") in its compact form: no blanks,
// capital letters. The length rules, the BIC lookup and the stored value use it.
QString iban_compacto(const QString& texto);
// BIC of the bank of an IBAN or account (entity code), "" when unknown.
QString sacar_bic(const QString& iban_o_cuenta);
// The entity table behind sacar_bic: (four-digit code, BIC) in code order.
QList<QPair<QString, QString>> entidades_bic();

} // namespace velmora
