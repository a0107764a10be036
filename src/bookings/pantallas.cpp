// The screens of Rentals and reservations that the main window opens.

#include "bookings/ficha_alquilar.h"
#include "bookings/ficha_alquileres_detallado.h"
#include "bookings/ficha_buscar_alquileres.h"
#include "bookings/ficha_historico.h"
#include "bookings/ficha_listados_alquiler.h"
#include "bookings/reservas_servicios.h"
#include "core/pantalla.h"
#include "core/servicios.h"
#include "core/registro_pantallas.h"

namespace velmora {

void registrar_pantallas_reservas()
{
    registrar_pantalla(QStringLiteral("Ficha_Alquilar"), [](QWidget* p) { abrir_alquilar(p); });
    registrar_pantalla(QStringLiteral("Ficha_Listados_Alquiler"),
                       [](QWidget*) { mostrar_y_descargar(pantalla<Ficha_Listados_Alquiler>()); });
    registrar_pantalla(QStringLiteral("Ficha_Buscar_Alquileres"),
                       [](QWidget*) { mostrar_y_descargar(pantalla<Ficha_Buscar_Alquileres>()); });
    registrar_pantalla(QStringLiteral("Ficha_Alquileres_Detallado"),
                       [](QWidget*) { mostrar_y_descargar(pantalla<Ficha_Alquileres_Detallado>()); });
    registrar_pantalla(QStringLiteral("Ficha_Historico_Alquilados"),
                       [](QWidget*) { mostrar_y_descargar(pantalla<Ficha_Historico_Alquilados>()); });
    registrar_pantalla(QStringLiteral("Ficha_Historico_Reservas"),
                       [](QWidget*) { mostrar_y_descargar(pantalla<Ficha_Historico_Reservas>()); });
}

} // namespace velmora
