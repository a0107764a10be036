/*
 * Runs the registration of each subsystem's screens one after another, once in the life of the
 * program; the constructor of Principal asks for it before it creates its controls.
 */
#include "main_window/pantallas_programa.h"

#include "agenda/agenda_servicios.h"
#include "bookings/reservas_servicios.h"
#include "client_receipts/recibos_servicios.h"
#include "clients/clientes_servicios.h"
#include "contracts/contratos_servicios.h"
#include "occupancy/ocupacion_servicios.h"
#include "owner_accounts/cuentas_servicios.h"
#include "properties/casas_servicios.h"
#include "remittances/remesas_servicios.h"
#include "settings/ajustes_servicios.h"
#include "shop_window/escaparate_servicios.h"

namespace velmora {

void registrar_pantallas_programa()
{
    static bool hecho = false;
    if (hecho) return;
    // Set before the calls below, so a call that comes back here while they run returns at once
    // instead of registering a second time.
    hecho = true;
    registrar_pantallas_casas();
    registrar_pantallas_clientes();
    registrar_pantallas_reservas();
    registrar_pantallas_ajustes();
    registrar_pantallas_agenda();
    registrar_pantallas_contratos();
    registrar_pantallas_recibos();
    registrar_pantallas_ocupacion();
    registrar_pantallas_escaparate();
    registrar_pantallas_cuentas();
    registrar_pantallas_remesas();
}

} // namespace velmora
