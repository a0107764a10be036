#pragma once
// Month names in meses.ini, and what the month, year, font and size lists hold (the
// screens fill their boxes with them: core/listas_meses.h). The Spanish month names
// are in data/formatos.h.

#include "data/formatos.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

namespace velmora {

// Writes meses.ini in the program folder: each Spanish name -> the system's name
// (silent, as escribir_ini is).
void escribir_meses_ini();
QString nombre_mes_idioma(const QString& mes);
// Month number ("1".."12") of a month name in Spanish or the system's language,
// any case; stored in g_comun.mes_convertido, which is also the result.
QString sacar_numero_mes(const QString& nombre);
// Spanish name of "01".."12"; stored in g_comun.mes_convertido, which is also the result.
QString sacar_nombre_mes(const QString& numero);
QString mes_actual(); // current month, capital initial

QStringList meses_y_todos(); // "Todos" and the twelve months
// Years from `desde` up to next year (at least `desde`).
QStringList lista_anios(int desde);
// A column holding a year ("2021") or a date written from its year ("2021-03-04").
struct ColumnaAnio {
    const char* tabla;
    const char* columna;
};
// The first year a year list needs: `desde`, or the earliest year of the columns'
// rows when earlier, so that no stored month falls outside the list.
int primer_anio_datos(std::initializer_list<ColumnaAnio> columnas, int desde = 2019);
const QStringList& nombres_fuentes(); // the fonts a report may choose
const QStringList& tamanos_fuentes(); // and their sizes

} // namespace velmora
