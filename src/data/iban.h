#pragma once
// IBAN check digits and checks, and the BIC of a Spanish bank.

#include <QList>
#include <QPair>
#include <QString>

namespace velmora {

// "ES" and the two check digits (MOD 97-10) of a 20-digit account.
QString calcular_iban(const QString& cuenta);
// An account as typed ("es91 2100 0418 …") in its compact form: no blanks,
// capital letters. The length rules, the BIC lookup and the stored value use it.
QString iban_compacto(const QString& texto);
// True when the text (blanks and letter case aside) is an IBAN of a known country:
// that country's length, letters and digits only, and check digits that pass
// MOD 97-10.
bool iban_valido(const QString& texto);
// Remainder MOD 97 of a text of letters (A = 10 … Z = 35) and digits; -1 when it
// holds anything else.
int resto_mod97(const QString& texto);
// The 20-digit Spanish account inside a valid Spanish IBAN (its last 20
// characters); "" for any other text.
QString cuenta_de_iban(const QString& texto);
// BIC of the bank of an IBAN or account (entity code), "" when unknown.
QString sacar_bic(const QString& iban_o_cuenta);
// The entity table behind sacar_bic: (four-digit code, BIC) in code order.
QList<QPair<QString, QString>> entidades_bic();

} // namespace velmora
