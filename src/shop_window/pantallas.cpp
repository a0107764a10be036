// The screens of the shop-window sheets that the main window opens.

#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "shop_window/escaparate_servicios.h"
#include "shop_window/ficha_escaparate.h"

namespace velmora {

void registrar_pantallas_escaparate()
{
    registrar_pantalla(QStringLiteral("Ficha_Escaparate"), [](QWidget* p) { mostrar_pantalla<Ficha_Escaparate>(p); });
}

} // namespace velmora
