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

// Ties each screen to the name it is asked for by, so the caller needs none of the classes
// included here. The names are plain text: one changed here must be changed wherever the screen is
// requested, and the compiler will not notice a mismatch.
void registrar_pantallas_casas()
{
    // The new-property card and the two reports have their own opening functions; the other
    // screens go through mostrar_pantalla with their class.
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
    // Links the screen's name to a button and to pairs of control name and text. The controls are
    // named as text too, so renaming one on the card means changing it here.
    registrar_guardado(QStringLiteral("Ficha_Propietario"),
                       {QStringLiteral("Guardar_Casa"),
                        {{QStringLiteral("Text_Propietario(0)"), QStringLiteral("Ana")},
                         {QStringLiteral("Text_Propietario(2)"), QStringLiteral("Pérez Gil")},
                         {QStringLiteral("Text_Vivienda(13)"), QStringLiteral("R-Nueva")},
                         {QStringLiteral("Text_Vivienda(0)"), QStringLiteral("Calle Nueva 1")}}});
    // A property with an inventory shows "Modificar Inventario" in place of "Guardar Inventario".
    for (const char* boton : {"Command_Guardar_Inventario", "Command_Modificar_Inventario"})
        registrar_guardado(QStringLiteral("Ficha_Inventario"),
                           {QString::fromLatin1(boton),
                            {{QStringLiteral("Combo_Casas"), QString()},
                             {QStringLiteral("Text_Mobiliario"), QStringLiteral("Mesa")}},
                            {Respuesta::No}});
    // The seasons' catalogue, opened from the card's tab of amounts.
    registrar_guardado(QStringLiteral("Ficha_Propietario"),
                       {QStringLiteral("Command_Guardar"),
                        {{QStringLiteral("Command_Añadir"), QString()},
                         {QStringLiteral("Text_Opcion"), QStringLiteral("Temporada Nueva")}}});

    // What Settings, below this subsystem, asks of the properties.
    registrar_lista_casas([] {
        // Settings receives plain pairs of id and address, so it needs no type of this subsystem.
        // The function registered here queries the table each time it is called, so properties
        // added later are included. Withdrawn ones come as well, because todas_las_casas does not
        // filter by estado, and the order is by id.
        QVector<std::pair<qint64, QString>> r;
        for (const CasaDireccion& c : todas_las_casas()) r.push_back({c.id, c.direccion});
        return r;
    });
}

} // namespace velmora
