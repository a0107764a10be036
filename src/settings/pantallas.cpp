// The screens of Settings and reference data that the main window opens.

#include "core/registro_pantallas.h"
#include "settings/ajustes_servicios.h"
#include "settings/ficha_configuracion_general.h"
#include "settings/ficha_configurar_red.h"
#include "settings/ficha_datos_empresa.h"
#include "settings/ficha_eliminar_historicos.h"
#include "settings/ficha_guia_telefono.h"

namespace velmora {

namespace {
// Keeps the one registered callable in a local static, created on first use, so a registration
// made while other units start up still finds it built. Both functions below share it.
ListaCasas& lista_casas()
{
    static ListaCasas l;
    return l;
}
} // namespace

// A later call replaces the earlier callable; casas_historicos runs whichever is stored when it is
// called.
void registrar_lista_casas(ListaCasas lista) { lista_casas() = std::move(lista); }
const ListaCasas& lista_casas_registrada() { return lista_casas(); }

// Ties each screen name to a callable that opens it for a given parent, then gives four of the
// screens a save entry under the same name. The names are plain strings, so a misspelt one still
// compiles.
void registrar_pantallas_ajustes()
{
    registrar_pantalla(QStringLiteral("Ficha_Datos_Empresa"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Datos_Empresa>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Configurar_Red"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Configurar_Red>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Configuracion_General"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Configuracion_General>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Guia_Telefono"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Guia_Telefono>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Eliminar_Historicos"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Eliminar_Historicos>(p); });
    // A save entry holds a button name, then pairs of control name and text. The compiler cannot
    // notice when a widget is renamed and its string here is not.
    registrar_guardado(QStringLiteral("Ficha_Guia_Telefono"),
                       {QStringLiteral("Command_Guardar"),
                        {{QStringLiteral("Text_Datos_0"), QStringLiteral("Fontanería Sur")}}});
    // The empty list means that this entry supplies no text for any control.
    registrar_guardado(QStringLiteral("Ficha_Datos_Empresa"), {QStringLiteral("Command_Guardar"), {}});
    registrar_guardado(QStringLiteral("Ficha_Configuracion_General"),
                       {QStringLiteral("Command_Guardar_Moneda"),
                        {{QStringLiteral("Text_Fac_Inicial"), QStringLiteral("1")}}});
    registrar_guardado(QStringLiteral("Ficha_Configurar_Red"),
                       {QStringLiteral("Command_Guardar_Base"),
                        {{QStringLiteral("Text_Ruta"), QStringLiteral("/red/database/velmora.db")}}});
}

} // namespace velmora
