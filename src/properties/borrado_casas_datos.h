#pragma once
// Deleting a property with the rows that refer to it, and withdrawing or restoring
// a property (casas.estado). No widgets; failures throw ErrorBD.

#include "data/base_datos.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace velmora {

// Tables whose rows of a property go with it (after its casas row), in order.
// Season prices, expenses, appointments, calls and notices stay.
const QStringList& tablas_borrado_casa();

// Deletes the casas row `id` and every row of tablas_borrado_casa() with that
// id_casa, in one transaction: all or nothing. False (nothing deleted) when the
// property does not exist. Throws ErrorBD, with everything rolled back.
bool borrar_casa(qint64 id);

// A property as the activation screen lists it.
struct CasaEstado {
    qint64 id = 0;
    QString nombre, apellidos, direccion_casa, tipo, poblacion_casa, provincia_casa;
    std::optional<double> precio;
    QString estado;
    bool activa() const { return estado == QLatin1String("Activa"); }
};

// The search fields offered, in order; each is also the casas column searched.
const QStringList& campos_busqueda_casas();

// The activation screen's list, a streaming read of: id, nombre, apellidos,
// direccion_casa, tipo, poblacion_casa, provincia_casa, precio, then 1 when the
// property is active (estado exactly "Activa") else 0; in the database's order.
// Every property, active or not; with `campo` (one of campos_busqueda_casas(), else
// none) only those whose field holds `texto` anywhere.
Cursor abrir_casas_estado(const QString& campo = {}, const QString& texto = {});
std::optional<CasaEstado> leer_casa_estado(qint64 id);

// True when the property has a row in alquilados.
bool casa_alquilada(qint64 id);

// Writes estado ("Activa" or "Borrado") to the property `id` alone; false when
// there is no such property.
bool poner_estado_casa(qint64 id, const QString& estado);

} // namespace velmora
