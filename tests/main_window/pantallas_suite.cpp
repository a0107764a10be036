// The main window's suite links the whole program and registers every screen.
#include "support/pantallas_suite.h"
#include "main_window/pantallas_programa.h"

void velmora::prueba::registrar_pantallas_suite() { velmora::registrar_pantallas_programa(); }
