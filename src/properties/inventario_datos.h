#pragma once
// Inventories of properties (table inventarios): three free texts per property,
// and the property list the inventory screen chooses from. No widgets; failures
// throw ErrorBD.

#include "data/base_datos.h"
#include "properties/casas_datos.h"

#include <QString>
#include <QVector>
#include <optional>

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

} // namespace velmora
