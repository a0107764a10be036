#pragma once
// The start-up moves between the current bookings and their history tables.
// Each move copies id_casa, id_cliente, modo, fecha_desde and fecha_hasta into a new
// row of the other table and deletes the source row; one move runs in one
// transaction, so a failure leaves every booking where it was and none in both tables.
// A move that finds nothing to move writes nothing (no write lock either).
// Failures are thrown as ErrorBD.

#include "main_window/panel_dia.h"

#include <QDateTime>

namespace velmora::archivado {

// Rentals ending on `hoy` or earlier go to historico_alquilados. Gives their day-grid
// rows ("Hist. A", id "0"), earliest end date first.
QVector<Movimiento> archivar_alquilados(const QDate& hoy);
// Reservations whose end (at 00:00) lies before `ahora`, read to the second, go to
// historico_reservas. Gives their day-grid rows ("Hist. R", id "0"), in the order
// they were stored.
QVector<Movimiento> archivar_reservas(const QDateTime& ahora);
// History rows whose end lies after `ahora` go back to the current table, with a new
// id and no amounts. Give the number of rows moved back.
int restaurar_reservas(const QDateTime& ahora);
int restaurar_alquilados(const QDateTime& ahora);

} // namespace velmora::archivado
