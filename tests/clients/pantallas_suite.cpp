// The screens of clients and of the subsystems it uses, registered as the program does,
// and the bookings' screens that the clients' finder and lists open (CMakeLists.txt
// links the bookings to this suite).
#include "support/pantallas_suite.h"
#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "properties/casas_servicios.h"
#include "settings/ajustes_servicios.h"

void velmora::prueba::registrar_pantallas_suite()
{
    registrar_pantallas_casas();
    registrar_pantallas_clientes();
    registrar_pantallas_reservas();
    registrar_pantallas_ajustes();
}
