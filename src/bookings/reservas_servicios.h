#pragma once
// Entry points of Rentals and reservations for the other subsystems.

#include <QString>

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_reservas();

// Opens the rental `id` (decimal text of alquilados.id) in the booking screen's modify
// frame; "La Vivienda no está Alquilada" when there is no such rental.
void modificar_alquiler(const QString& id);
// The same for the reservation `id` of reservas; "La Vivienda no está reservada, vuelva
// a seleccionar el registro." when there is none.
void modificar_reserva(const QString& id);

} // namespace velmora
