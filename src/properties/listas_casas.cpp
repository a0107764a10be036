// The property boxes of the screens: filled with the active properties.

#include "core/cajas.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "data/base_datos.h"
#include "properties/casas_datos.h"
#include "properties/casas_servicios.h"

#include <QListWidget>

namespace velmora {

void rellenar_combo_casas(Desplegable* lista)
{
    // Emptied before the read, so a failed one leaves no old entries under the error message.
    lista->clear();
    try {
        llenar_lista_aparte(lista, [] { return abrir_casas_activas(); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

void rellenar_combo_casas_por_direccion(Desplegable* lista)
{
    lista->clear();
    try {
        // The true is the only difference from rellenar_combo_casas.
        llenar_lista_aparte(lista, [] { return abrir_casas_activas(true); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

void rellenar_combo_casas(QListWidget* lista)
{
    lista->clear();
    try {
        for (const CasaActiva& c : leer_aparte([] { return casas_activas(); })) {
            // Creating the item with the list as parent adds it and gives the list its ownership.
            // The id is stored with it, so two properties with the same address can still be told
            // apart.
            auto* item = new QListWidgetItem(c.direccion, lista);
            item->setData(Qt::UserRole, c.id);
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

} // namespace velmora
