// The screens of shop_window and of the subsystems it uses, registered as the program does.
#include "support/pantallas_suite.h"
#include "properties/casas_servicios.h"
#include "settings/ajustes_servicios.h"
#include "shop_window/escaparate_servicios.h"

void velmora::prueba::registrar_pantallas_suite()
{
    registrar_pantallas_casas();
    registrar_pantallas_ajustes();
    registrar_pantallas_escaparate();
}
