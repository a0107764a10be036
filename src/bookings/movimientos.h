#pragma once
// The read behind the day's movements and the archiving rows.

#include "bookings/reservas_servicios.h"

namespace velmora {

// Bookings of `tabla` (alquilados, reservas or one of the two history tables) chosen by
// `condicion` (SQL over the booking's columns, alias b, values as `?`), ordered by
// `orden`, with the property and client texts the lookups give, joined in one query.
QVector<Movimiento> movimientos(const QString& tabla, const QString& condicion, const QVariantList& parametros,
                                const QString& orden, const QString& estado, Movimiento::Marca marca);
// The same, each handed to `cada` as it is read, without a list between.
void recorrer_movimientos(const QString& tabla, const QString& condicion, const QVariantList& parametros,
                          const QString& orden, const QString& estado, Movimiento::Marca marca,
                          const std::function<void(Movimiento&&)>& cada);

} // namespace velmora
