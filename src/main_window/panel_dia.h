#pragma once
// The data of the day dashboard: the counts behind the appointment and notice badges.
// The day's movements are the bookings' (bookings/reservas_servicios.h). No widgets here.

#include <QDate>

namespace velmora::panel_dia {

// Appointments whose reminder day (fecha_cita) is `dia`.
int citas_del_dia(const QDate& dia);
// Notices due on `dia` (fecha_aviso).
int avisos_del_dia(const QDate& dia);

} // namespace velmora::panel_dia
