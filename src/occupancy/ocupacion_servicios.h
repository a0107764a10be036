#pragma once
// Entry points of the occupancy views and calendars for the other subsystems.
//
// This subsystem owns no table: it reads the properties and the bookings through
// properties/casas_servicios.h and bookings/reservas_servicios.h, and writes nothing
// itself (a booking is made, changed or deleted through the booking subsystem).

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_ocupacion();

} // namespace velmora
