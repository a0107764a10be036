#pragma once
// The owner monthly panel's three lists: the properties rented on the first day of a
// month, sorted into paid payments, unpaid payments and no payment for that month.

#include "data/consulta_lista.h"

#include <QDate>
#include <QString>

namespace velmora {

// First day of month name `mes` (any case) of year `anio`; invalid when either is not one.
QDate primer_dia_mes_pago(const QString& mes, const QString& anio);

// Columns of the three lists: an id (the payment's; the property's in the list without
// payment), the address (the payment's stored one; the property's), the owner's first
// name ("No Encontrado" when the property is gone).
enum ColumnaDetalle { DetId, DetVivienda, DetPropietario };

enum class ListaDetalle { Cobrados, Pendientes, NoEmitidos };
// The rows of one list, rental by rental (in the order rentals were stored). An
// invalid month gives no rows.
ConsultaLista consulta_detalles_propietarios(ListaDetalle lista, const QString& mes, const QString& anio);
// How many rentals the lists go through (those rented on the first day); 0 for a
// month that is none. Throws ErrorBD.
qint64 contar_alquileres_detalles(const QString& mes, const QString& anio);

} // namespace velmora
