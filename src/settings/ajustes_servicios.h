#pragma once
// Entry points of Settings and reference data for the other subsystems. The option
// lists, the towns and a town's province are read beside the windows (core/lectura_aparte.h).
//
// This subsystem owns the tables configuracion_general, datos_empresa, menu_combos,
// poblaciones, provincias and guia_telefono: the others read them only through the
// functions below, never with their own queries.

#include "core/cajas.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>
#include <source_location>
#include <utility>

class QWidget;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_ajustes();

// Finishes a "Guardar Configuración" that a killed program left half done, so that the
// configuracion_general row and config.ini hold the values of one save; at start-up,
// once the database is open. True when a save was finished (config.ini may have
// changed). Throws ErrorBD when the database or config.ini cannot take it.
bool completar_guardado_configuracion();

// What this subsystem asks of Properties, which stands above it and hands it in when it
// registers its screens: every property, active or not, in id order (id and address),
// for the purge of old receipts.
using ListaCasas = std::function<QVector<std::pair<qint64, QString>>()>;
void registrar_lista_casas(ListaCasas lista);
const ListaCasas& lista_casas_registrada();

// Shows the option-list screen Ficha_Combos modally over `padre` for the list
// `nombre_combo` (menu_combos.nombre_combo, e.g. "Combo_Tipo"); sets
// nombre_combo_actual. The caller refills its own combo afterwards.
void abrir_ficha_combos(const QString& nombre_combo, QWidget* padre);

// Shows the towns and provinces screen Ficha_Poblaciones modally over `padre`.
void abrir_ficha_poblaciones(QWidget* padre);

// The entries of an option list, in the order the table gives them. Throws ErrorBD.
QStringList opciones_combo(const QString& nombre_combo);

// Adds the entries of the option list `nombre_combo` to `combo`'s list and empties its
// text. A list that cannot be read is logged (as failing at `donde`) and adds nothing:
// the user can still type a value.
void anadir_opciones_combo(Desplegable* combo, const QString& nombre_combo,
                           std::source_location donde = std::source_location::current());

// Empties `combo` (list and text) and adds the towns of `provincia` (every town when
// it is empty) in ascending order; each item carries its poblaciones.id as item data.
// A failure shows "Ocurrió un Error: " and the reason (no icon).
void rellenar_combo_poblaciones(Desplegable* combo, const QString& provincia);

// The province of the town with id `id_poblacion`; "" when there is none.
QString provincia_de_poblacion(qint64 id_poblacion);

// The company as printed receipts show it: the first configuracion_general row (Null
// as ""); nothing when there is no row. `simbolo` may be empty. Throws ErrorBD.
struct EmpresaInforme {
    QString nombre, nif, direccion, poblacion, provincia, cp, simbolo;
};
std::optional<EmpresaInforme> empresa_informes();

// The agency as documents name it, from the first row of configuracion_general (this
// subsystem owns that table); a Null column is nothing. Nothing when there is no row.
// Throws ErrorBD.
struct DatosAgencia {
    std::optional<QString> nombre, direccion, poblacion, provincia, cp, nif;
    std::optional<QString> telefono, telefono1, fax, email; // telefono1: the mobile; email: "e-mail"
};
std::optional<DatosAgencia> leer_datos_agencia();

// The agency as the shop-window sheets print it (Null columns as ""). With
// `datos_empresa_primero`, the first datos_empresa row, else the first
// configuracion_general row (its "e-mail" as email); without it, configuracion_general
// only. Nothing when neither has a row. Throws ErrorBD.
struct EmpresaHoja {
    QString nombre, direccion, poblacion, provincia, telefono, telefono1, fax, email, web;
};
std::optional<EmpresaHoja> empresa_hoja(bool datos_empresa_primero);

// The currency symbol of the first configuracion_general row that has one; "" when
// none has. Throws ErrorBD.
QString simbolo_configurado();

} // namespace velmora
