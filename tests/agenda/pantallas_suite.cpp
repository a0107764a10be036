// The screens of agenda and of the subsystems it uses, registered as the program does.
#include "support/pantallas_suite.h"
#include "agenda/agenda_servicios.h"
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
    registrar_pantallas_agenda();
}
