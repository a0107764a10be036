// The screens of Rentals and reservations that the main window opens.

#include "bookings/reservas_servicios.h"
#include "core/registro_pantallas.h"

namespace velmora {

void registrar_pantallas_reservas()
{
    registrar_pantalla(QStringLiteral("Ficha_Alquilar"), [](QWidget* p) { abrir_alquilar(p); });
}

} // namespace velmora
