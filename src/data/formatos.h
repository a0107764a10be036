#pragma once
// Value conversions (dates; amounts are in data/dinero.h) and text escaping.
// Spanish formats whatever the system locale: "dd/mm/yyyy".

#include "data/dinero.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace velmora {

// --- dates -----------------------------------------------------------------------
QString formato_fecha(const QDate& fecha); // "dd/mm/yyyy"; "" for an invalid date
// "dd/mm/yyyy", also d/m/yyyy, "dd-mm-yyyy" and two-digit years (1930-2029); invalid otherwise.
QDate leer_fecha(const QString& texto);
QString formato_fecha_ymd(const QDate& fecha); // "yyyy/mm/dd"
// Dates as stored in the database.
QString fecha_bd(const QDate& d);           // "yyyy-MM-dd"
QString fecha_hora_bd(const QDateTime& dt); // "yyyy-MM-dd HH:mm:ss"
QString fecha_larga(const QDate& fecha);    // "lunes, 14 de diciembre de 2026"
// The date of a year, month and day where a month or day out of range rolls over into
// the next (or back into the previous) ones: (2025, 2, 31) is 3 March, (2025, 13, 1)
// 1 January 2026. Unlike QDate::addMonths, which stops at the month's last day.
QDate fecha_serie(int anio, int mes, int dia);
// "Enero" .. "Diciembre".
const QStringList& nombres_meses();
QString nombre_mes(int mes); // 1..12, "" otherwise

// --- text ----------------------------------------------------------------------------
// "%text%" for `like ? escape '\'`: the typed text matches anywhere, its % and _ as they stand.
QString patron_contiene(const QString& texto);
QString escapar_html(const QString& texto); // < > & " ' as entities
// A text for a message, cut to `largo` characters with "…" (a path or a line read
// from a file may be of any length).
QString acortar_texto(const QString& texto, int largo = 300);
// A character that ends a line or a column where text is laid out: tab, LF, VT, FF,
// CR, next line (U+0085), line and paragraph separators (U+2028, U+2029), and NUL,
// which ends a string where C reads one (a row written by another program). Wherever
// stored text is shown on one line (a list's cell on screen, a printed cell, a one-line
// box) each is a blank between words: kept, it would cut the text, run two words
// together or draw a box.
bool es_separador(QChar c);
// The text with each run of separators between two words as one blank, and none at
// either end or beside a blank: how a list's cell shows a stored text. The text itself
// when it holds no separator.
QString en_una_linea(const QString& texto);
// The text without control characters (U+0000..U+001F, U+007F..U+009F) nor line and
// paragraph separators (U+2028, U+2029): what a one-line box keeps of a typed or pasted
// text. Separators leave a blank as en_una_linea does; other controls leave nothing.
QString sin_caracteres_control(const QString& texto);
// A message as its box shows it: the program's own line breaks (LF) kept, every other
// separator (a CR LF, a tab or a NUL of a stored name in it) a blank as en_una_linea
// leaves it.
QString texto_de_mensaje(const QString& texto);
bool es_caracter_control(QChar c);
// Whether the text shows nothing: blanks (wide and no-break ones too), separators,
// controls and invisible format characters (zero-width space, joiners, word joiner,
// byte-order mark) alone, or nothing at all.
bool en_blanco(const QString& texto);
QString traducir(const QString& texto); // the hook for a translated interface

} // namespace velmora
