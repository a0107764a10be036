// The screens of the occupancy views that the main window opens.

#include "core/registro_pantallas.h"
#include "occupancy/ficha_calendario_alquileres.h"
#include "occupancy/ficha_calendario_citas.h"
#include "occupancy/ficha_entradas_salidas.h"
#include "occupancy/ficha_ocupacion_dias.h"
#include "occupancy/ocupacion_servicios.h"
#include "occupancy/resumen_casas.h"

namespace velmora {

// Ties each screen's name to a function that shows it for a given parent widget, so whoever opens
// a screen needs the name and not its class.
void registrar_pantallas_ocupacion()
{
    // The name is plain text that the compiler does not compare with the class, so renaming one
    // leaves the other unchanged. The lambda captures nothing and can outlive this call.
    registrar_pantalla(QStringLiteral("Ficha_Ocupacion_Dias"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Ocupacion_Dias>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Calendario_Citas"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Calendario_Citas>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Calendario_Alquileres"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Calendario_Alquileres>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Entradas_Salidas"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Entradas_Salidas>(p); });
    registrar_pantalla(QStringLiteral("Resumen_Casas"), [](QWidget* p) { mostrar_pantalla<Resumen_Casas>(p); });
}

} // namespace velmora
