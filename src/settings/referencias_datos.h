#pragma once
// Reference lists kept by the settings: the editable option lists (menu_combos),
// provinces and towns, and the directory of useful telephone numbers.
// Every function throws ErrorBD; names are compared as the database compares text
// (case blind, accents included).

#include "data/base_datos.h"

#include <QString>
#include <QVector>
#include <optional>

namespace velmora {

// One row of a list that keeps its id beside the text shown.
struct Elemento {
    qint64 id = 0;
    QString texto;
};

// --- option lists -------------------------------------------------------------------
// The options of `nombre_combo` in the order the table gives them.
QVector<Elemento> listar_opciones(const QString& nombre_combo);
// Adds an option; nothing (false) when the list already holds that text.
bool anadir_opcion(const QString& nombre_combo, const QString& texto);
// Changes the text of option `id` (any text, also an empty one); false when it is gone.
bool modificar_opcion(qint64 id, const QString& texto);
// Deletes option `id`; false when it is gone.
bool borrar_opcion(qint64 id);

// --- provinces and towns ----------------------------------------------------------------
QVector<Elemento> listar_provincias(); // ascending
// Towns of `provincia` (every town when empty), ascending; the text is the town's name.
QVector<Elemento> listar_poblaciones(const QString& provincia);
// Adds a province; false (nothing stored) when the name exists.
bool anadir_provincia(const QString& nombre);
// Renames province `id`; false when it is gone. Its towns keep the old name.
bool renombrar_provincia(qint64 id, const QString& nombre);
// Deletes the province of that name; false when there is none. Its towns stay.
bool borrar_provincia(const QString& nombre);
// Adds a town; false (nothing stored) when that town exists in that province.
bool anadir_poblacion(const QString& poblacion, const QString& provincia);
// Changes town `id` (name and province); false when it is gone.
bool modificar_poblacion(qint64 id, const QString& poblacion, const QString& provincia);
// Deletes the town of that name in that province (the first stored); false when none.
bool borrar_poblacion(const QString& poblacion, const QString& provincia);
// Province name of town `id`; nothing when the town is gone.
std::optional<QString> provincia_poblacion(qint64 id);

// --- telephone directory -----------------------------------------------------------------
struct EntradaGuia {
    qint64 id = 0;
    QString nombre, direccion, poblacion, provincia, codigo_postal, dni, telefono, movil, fax, email, web, notas;
};

// The search items of the directory, in the order offered; each maps to one column.
const QStringList& columnas_busqueda_guia();
// Every entry in table order, or those whose column of search item `columna` holds
// `texto` anywhere (case blind; % _ and quotes are plain characters). An unknown
// item throws ErrorBD.
QVector<EntradaGuia> listar_guia(const QString& columna = QString(), const QString& texto = QString());
// The same selection for the directory's grid: id, nombre, direccion, poblacion,
// provincia, telefono, movil.
Cursor cursor_guia(const QString& columna = QString(), const QString& texto = QString());
std::optional<EntradaGuia> leer_entrada_guia(qint64 id);
// Adds an entry; nothing (0) when its name is already stored, else the new id.
qint64 anadir_entrada_guia(const EntradaGuia& e);
// Writes every column of entry `id` from `e`; false when it is gone.
bool modificar_entrada_guia(qint64 id, const EntradaGuia& e);
bool borrar_entrada_guia(qint64 id);

} // namespace velmora
