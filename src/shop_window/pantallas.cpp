// The screens of the shop-window sheets that the main window opens.

#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "shop_window/escaparate_servicios.h"

namespace velmora {

void registrar_pantallas_escaparate()
{
}

} // namespace velmora
