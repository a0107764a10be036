#pragma once
// Program-wide values about rentals and bookings handed between screens.
// Ids travel as decimal text ("" = none, "0" = new booking); flags are -1 / 0.
// Marked "reset": emptied whenever the main window becomes active again.

#include <QString>

namespace velmora {

struct TraspasosReservas {
    QString id_alquiler_edicion;
    QString id_reserva_edicion;
    QString id_alquiler_modificar; // reset
    QString id_reserva_modificar;  // reset
    int abrir_listado_alquileres = 0;
    int alquilar_desde_ocupacion = 0;

    void reiniciar()
    {
        id_alquiler_modificar.clear();
        id_reserva_modificar.clear();
    }
};

extern TraspasosReservas g_reservas;

} // namespace velmora
