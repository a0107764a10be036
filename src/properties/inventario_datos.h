#pragma once
// Inventories of properties (table inventarios): three free texts per property,
// and the property lists the inventory screen chooses from. No widgets; failures
// throw ErrorBD.

#include "core/base_datos.h"

#include <QString>
#include <QVector>
#include <optional>
#include <utility>

namespace velmora {

struct Inventario {
    qint64 id = 0;
    qint64 id_casa = 0;
    QString electrodomesticos, mobiliario, observaciones;
    bool vacio() const { return electrodomesticos.isEmpty() && mobiliario.isEmpty() && observaciones.isEmpty(); }
};

// The property's inventory: its first row (older data may hold more than one).
std::optional<Inventario> leer_inventario(qint64 id_casa);

// Stores the texts as the property's inventory: changes its first row, or adds
// the row when it has none, in one transaction. Returns the row's id.
qint64 guardar_inventario(const Inventario& inv);

// Id and address of each active property, by address (Spanish order).
QVector<std::pair<qint64, QString>> casas_activas_por_direccion();
// The first property (active or not) with this address.
std::optional<qint64> buscar_casa_por_direccion(const QString& direccion);
// The address of a property; nothing when it does not exist.
std::optional<QString> direccion_de_casa(qint64 id);

} // namespace velmora
