#pragma once
// Lookups of display texts by record id (properties and clients).
// An id may be a number, its decimal text, or Null (no query then).

#include <QString>
#include <QVariant>

namespace velmora {

// Address of the property, or "No Encontrada". Null address column gives a null text.
QString sacar_direccion_casa(const QVariant& id);
// As above, and gives the property's reference in `referencia` ("" when not found).
QString sacar_direccion_referencia(const QVariant& id, QString* referencia);
// The owner's first name kept on the property, or "No Encontrado".
QString sacar_nombre_casa(const QVariant& id);
// "nombre apellidos" of the client, or "No Encontrado".
QString sacar_nombre_cliente(const QVariant& id);

} // namespace velmora
