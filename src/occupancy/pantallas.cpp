// The screens of the occupancy views that the main window opens.

#include "core/registro_pantallas.h"
#include "occupancy/ficha_ocupacion_dias.h"
#include "occupancy/ocupacion_servicios.h"

namespace velmora {

void registrar_pantallas_ocupacion()
{
    registrar_pantalla(QStringLiteral("Ficha_Ocupacion_Dias"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Ocupacion_Dias>(p); });
}

} // namespace velmora
