#pragma once
// Fixture of the property screens: the common test environment and a property
// builder with owner, price and estado.

#include "core/pantalla.h"
#include "properties/ficha_borrar_casas.h"
#include "properties/ficha_documentos_casas.h"
#include "properties/ficha_inventario.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <ostream>

namespace velmora::prueba {

class EntornoCasas : public EntornoPrueba {
protected:
    // A property with its owner's name and a price, active unless told.
    qint64 casa(const QString& referencia, const QString& direccion, const QString& nombre = QString(),
                const QVariant& precio = QVariant(), const QString& estado = QStringLiteral("Activa"))
    {
        const qint64 id = nueva_casa(referencia, direccion);
        conexion().actualizar(QStringLiteral("casas"), id,
                              {{"nombre", nombre}, {"precio", precio}, {"estado", estado}});
        return id;
    }
};

} // namespace velmora::prueba
