// The screens of Properties and owners that the main window opens.

#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "properties/casas_disponibles.h"
#include "properties/casas_servicios.h"
#include "properties/ficha_borrar_casas.h"
#include "properties/ficha_buscar_casas.h"
#include "properties/ficha_inventario.h"
#include "properties/ficha_modificar_casas.h"
#include "properties/informes_casas.h"
#include "settings/ajustes_servicios.h"

namespace velmora {

void registrar_pantallas_casas()
{
    registrar_pantalla(QStringLiteral("Ficha_Propietario"), [](QWidget* p) { abrir_ficha_casa_nueva(p); });
    registrar_pantalla(QStringLiteral("DataReport_Casa"), [](QWidget* p) { ver_DataReport_Casa(p); });
    registrar_pantalla(QStringLiteral("DataReport_Listado_Casas"), [](QWidget* p) { ver_DataReport_Listado_Casas(p); });
    registrar_pantalla(QStringLiteral("Ficha_Borrar_Casas"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Borrar_Casas>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Modificar_Casas"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Modificar_Casas>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Buscar_Casas"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Buscar_Casas>(p); });
    registrar_pantalla(QStringLiteral("Casas_Disponibles"), [](QWidget* p) { mostrar_pantalla<Casas_Disponibles>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Inventario"), [](QWidget* p) { mostrar_pantalla<Ficha_Inventario>(p); });

    // What Settings, below this subsystem, asks of the properties.
    registrar_lista_casas([] {
        QVector<std::pair<qint64, QString>> r;
        for (const CasaDireccion& c : todas_las_casas()) r.push_back({c.id, c.direccion});
        return r;
    });
}

} // namespace velmora
