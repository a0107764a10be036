// The screens of properties and of the subsystems it uses, registered as the program does,
// and those above it that a property's card and its deletion reach: its bookings and
// its receipts' lists (CMakeLists.txt links owner_accounts, and all below it, to this suite).
#include "support/pantallas_suite.h"
#include "bookings/reservas_servicios.h"
#include "client_receipts/recibos_servicios.h"
#include "clients/clientes_servicios.h"
#include "contracts/contratos_servicios.h"
#include "owner_accounts/cuentas_servicios.h"
#include "properties/casas_servicios.h"
#include "settings/ajustes_servicios.h"

void velmora::prueba::registrar_pantallas_suite()
{
    registrar_pantallas_casas();
    registrar_pantallas_clientes();
    registrar_pantallas_reservas();
    registrar_pantallas_ajustes();
    registrar_pantallas_contratos();
    registrar_pantallas_recibos();
    registrar_pantallas_cuentas();
}
