// The screens of settings and of the subsystems it uses, registered as the program does,
// and those of properties and clients, which hand the history purge its list of
// properties and its client finder (CMakeLists.txt links clients to this suite).
#include "support/pantallas_suite.h"
#include "clients/clientes_servicios.h"
#include "properties/casas_servicios.h"
#include "settings/ajustes_servicios.h"

void velmora::prueba::registrar_pantallas_suite()
{
    registrar_pantallas_ajustes();
    registrar_pantallas_casas();
    registrar_pantallas_clientes();
}
