// The screens of settings and of the subsystems it uses, registered as the program does.
#include "settings/ajustes_servicios.h"
#include "support/pantallas_suite.h"

void velmora::prueba::registrar_pantallas_suite()
{
    registrar_pantallas_ajustes();
}
