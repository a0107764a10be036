/*
 * Runs each picker and tells a choice from a cancel through the shared preset globals. The preset
 * is emptied first, so text found there on return can only come from the picker; if it is still
 * empty, the saved values are put back and false is returned.
 */
#include "bookings/buscadores.h"

#include "clients/clientes_servicios.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "properties/casas_servicios.h"

namespace velmora {

bool buscar_casa_preseleccionada()
{
    const QString antes = g_casas.direccion_casa_preseleccionada;
    const QString id_antes = g_casas.id_casa_preseleccionada;
    preseleccionar_casa(0, {});
    abrir_ficha_buscar(nullptr);
    if (!g_casas.direccion_casa_preseleccionada.isEmpty()) return true;
    g_casas.direccion_casa_preseleccionada = antes;
    g_casas.id_casa_preseleccionada = id_antes;
    return false;
}

bool buscar_cliente_preseleccionado()
{
    const QString antes = g_clientes.nombre_cliente_preseleccionado;
    const QString id_antes = g_clientes.id_cliente_preseleccionado;
    // Only the name decides the outcome, so the id is not emptied, yet both are restored.
    g_clientes.nombre_cliente_preseleccionado.clear();
    // No screen to activate: the caller activates once, after the presets are settled.
    abrir_buscar_clientes(nullptr);
    if (!g_clientes.nombre_cliente_preseleccionado.isEmpty()) return true;
    g_clientes.nombre_cliente_preseleccionado = antes;
    g_clientes.id_cliente_preseleccionado = id_antes;
    return false;
}

} // namespace velmora
