#pragma once
// Month names, meses.ini and the month, year, font and size list fillers.

#include <QString>
#include <QStringList>
#include <initializer_list>

class QComboBox;
class QListWidget;

namespace velmora {

// "Enero" .. "Diciembre".
const QStringList& nombres_meses();
QString nombre_mes(int mes); // 1..12, "" otherwise

// Writes meses.ini in the program folder: each Spanish name -> the system's name.
void escribir_meses_ini();
QString nombre_mes_idioma(const QString& mes);
// Month number ("1".."12") of a month name in Spanish or the system's language,
// any case; stored in g_comun.mes_convertido, which is also the result.
QString sacar_numero_mes(const QString& nombre);
// Spanish name of "01".."12"; stored in g_comun.mes_convertido, which is also the result.
QString sacar_nombre_mes(const QString& numero);
QString mes_actual(); // current month, capital initial

void rellenar_lista_meses(QComboBox* lista);
void rellenar_lista_meses(QListWidget* lista);
void rellenar_lista_meses_todos(QComboBox* lista); // "Todos" and the twelve months
void rellenar_lista_meses_todos(QListWidget* lista);
// Years from `desde` (or the first year the data needs) up to next year.
void rellenar_lista_anios(QComboBox* lista, int desde = 2019);
// A column holding a year ("2021") or a date written from its year ("2021-03-04").
struct ColumnaAnio {
    const char* tabla;
    const char* columna;
};
// The first year a year list needs: `desde`, or the earliest year of the columns'
// rows when earlier, so that no stored month falls outside the list.
int primer_anio_datos(std::initializer_list<ColumnaAnio> columnas, int desde = 2019);
void rellenar_lista_fuentes(QComboBox* lista);
void rellenar_lista_tamanos(QComboBox* lista);

} // namespace velmora
