/*
 * Puts lists of texts prepared elsewhere into combo boxes and list widgets through one template,
 * with a year filler that first works out its starting year from the data.
 */
#include "core/listas_meses.h"

#include "core/lectura_aparte.h"

#include <QComboBox>
#include <QListWidget>
#include <type_traits>

namespace velmora {

namespace {

template <typename Lista>
void rellenar(Lista* lista, const QStringList& entradas)
{
    lista->clear();
    lista->addItems(entradas);
    // A combo box filled from empty makes its first entry current, so the choice is cleared after
    // the entries go in, not before.
    if constexpr (std::is_same_v<Lista, QComboBox>) lista->setCurrentIndex(-1);
    else lista->setCurrentRow(-1);
}

} // namespace

void rellenar_lista_meses(QComboBox* lista) { rellenar(lista, nombres_meses()); }
void rellenar_lista_meses(QListWidget* lista) { rellenar(lista, nombres_meses()); }
void rellenar_lista_meses_todos(QComboBox* lista) { rellenar(lista, meses_y_todos()); }
void rellenar_lista_meses_todos(QListWidget* lista) { rellenar(lista, meses_y_todos()); }
void rellenar_lista_anios(QComboBox* lista, int desde) { rellenar(lista, lista_anios(desde)); }
void rellenar_lista_fuentes(QComboBox* lista) { rellenar(lista, nombres_fuentes()); }
void rellenar_lista_tamanos(QComboBox* lista) { rellenar(lista, tamanos_fuentes()); }

void rellenar_lista_anios(QComboBox* lista, std::initializer_list<ColumnaAnio> columnas, int desde)
{
    // The first year is needed before the other filler can run, so columnas and desde outlive the
    // lambda's references.
    rellenar_lista_anios(lista, leer_aparte([&] { return primer_anio_datos(columnas, desde); }));
}

} // namespace velmora
