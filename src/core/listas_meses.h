#pragma once
// The month, year, font and size boxes, filled with what data/meses.h lists.

#include "data/meses.h"

class QComboBox;
class QListWidget;

namespace velmora {

// Each empties the box and adds the entries; no entry is chosen (the screen chooses).
void rellenar_lista_meses(QComboBox* lista);
void rellenar_lista_meses(QListWidget* lista);
void rellenar_lista_meses_todos(QComboBox* lista); // "Todos" and the twelve months
void rellenar_lista_meses_todos(QListWidget* lista);
// Years from `desde` (or the first year the data needs) up to next year.
void rellenar_lista_anios(QComboBox* lista, int desde = 2019);
// Years from the first year the columns' rows need (primer_anio_datos, read beside the
// windows) up to next year: every year box of data.
void rellenar_lista_anios(QComboBox* lista, std::initializer_list<ColumnaAnio> columnas, int desde = 2019);
void rellenar_lista_fuentes(QComboBox* lista);
void rellenar_lista_tamanos(QComboBox* lista);

} // namespace velmora
