// The main window's suite links the whole program and registers every screen.
#include "main_window/pantallas_programa.h"
#include "support/pantallas_suite.h"

void velmora::prueba::registrar_pantallas_suite() { velmora::registrar_pantallas_programa(); }
