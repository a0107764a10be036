// The suite registers no screen of its own.
#include "support/pantallas_suite.h"

void velmora::prueba::registrar_pantallas_suite() {}
