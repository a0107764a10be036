#include "bookings/reservas_servicios.h"

#include "core/base_datos.h"
#include "core/globales.h"
#include "core/servicios.h"

namespace velmora {

namespace {

// The booking row of `tabla`, or an empty result (a failure counts as no row).
Consulta reserva(const QString& tabla, const QString& id)
{
    try {
        return abrir_consulta(QStringLiteral("select * from %1 where id = ?").arg(tabla), {id});
    } catch (const ErrorBD&) {
        return {};
    }
}

} // namespace

void modificar_alquiler(const QString& id)
{
    const Consulta fila = reserva(QStringLiteral("alquilados"), id);
    if (fila.vacia()) {
        mensaje(QStringLiteral("La Vivienda no está Alquilada"), Botones::Aceptar, Icono::Critico);
        return;
    }
    // The booking screen Ficha_Alquilar opens here, modally, in its modify frame on this
    // rental, once it exists.
}

void modificar_reserva(const QString& id)
{
    const Consulta fila = reserva(QStringLiteral("reservas"), id);
    if (fila.vacia()) {
        mensaje(QStringLiteral("La Vivienda no está reservada, vuelva a seleccionar el registro."), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    // The booking screen Ficha_Alquilar opens here, modally, in its modify frame on this
    // reservation, once it exists.
}

} // namespace velmora
