#pragma once
// Value conversions (amounts, dates) and text escaping.
// Spanish formats whatever the system locale: "1.234,56", "dd/mm/yyyy".

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace velmora {

// --- amounts -------------------------------------------------------------------
// "1.234,56": two decimals, thousands grouped from four digits; "-5,00"; "0,00".
QString formato_importe(double valor);
// As above for a number or a text holding one; an empty text or Null gives "".
QString formato_importe(const QVariant& valor);
// A plain number: up to two decimals without trailing zeros ("577,5", "1250").
QString formato_numero(double valor);
// Reads a Spanish number ("1.100,00", "12,5", "-3", "12,"); nothing when it is not one.
std::optional<double> leer_numero(const QString& texto);
// Amount typed in a box: an empty text becomes "0" and gives 0; a text that is not a
// number shows "Ocurrió un Error: " with the reason and gives nothing. (The readers
// that take the box itself are in core/controles.h.)
std::optional<double> convertir_numero(QString& texto);
// Whole number, half to even (2,5 -> 2; 3,5 -> 4); empty becomes 0; not a number gives 0.
double redondear_numero(QString& texto);
// Amount rounded to cents: half away from zero, or half to even when asked.
double redondear_centimos(double valor, bool mitad_par = false);

// --- dates -----------------------------------------------------------------------
QString formato_fecha(const QDate& fecha);          // "dd/mm/yyyy"; "" for an invalid date
// "dd/mm/yyyy", also d/m/yyyy, "dd-mm-yyyy" and two-digit years (1930-2029); invalid otherwise.
QDate leer_fecha(const QString& texto);
QString formato_fecha_ymd(const QDate& fecha);      // "yyyy/mm/dd"
QString fecha_larga(const QDate& fecha);            // "lunes, 14 de diciembre de 2026"
// The date of a year, month and day where a month or day out of range rolls over into
// the next (or back into the previous) ones: (2025, 2, 31) is 3 March, (2025, 13, 1)
// 1 January 2026. Unlike QDate::addMonths, which stops at the month's last day.
QDate fecha_serie(int anio, int mes, int dia);

// --- text ----------------------------------------------------------------------------
// "%text%" for `like ? escape '\'`: the typed text matches anywhere, its % and _ as they stand.
QString patron_contiene(const QString& texto);
QString escapar_html(const QString& texto);         // < > & " ' as entities
// A text for a message, cut to `largo` characters with "…" (a path or a line read
// from a file may be of any length).
QString acortar_texto(const QString& texto, int largo = 300);
QString traducir(const QString& texto);              // the hook for a translated interface

} // namespace velmora
