#include "bookings/reservas_servicios.h"

#include "bookings/ficha_alquilar.h"
#include "bookings/reservas_datos.h"
#include "core/base_datos.h"
#include "core/controles.h"
#include "core/servicios.h"

namespace velmora {

namespace {

// Reads the booking; a failure counts as no booking.
std::optional<DetalleReserva> buscar(TablaReserva t, qint64 id, bool por_casa)
{
    try {
        return por_casa ? alquiler_de_casa(id) : leer_reserva(t, id);
    } catch (const ErrorBD&) {
        return std::nullopt;
    }
}

void abrir_en_edicion(TablaReserva t, const QString& id, bool por_casa, const QString& no_encontrada)
{
    const std::optional<DetalleReserva> d = buscar(t, numero_id(id), por_casa);
    if (!d) {
        mensaje(no_encontrada, Botones::Aceptar, Icono::Critico);
        return;
    }
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    f.mostrar_reserva(t, *d, por_casa ? Ficha_Alquilar::Origen::PorCasa : Ficha_Alquilar::Origen::PorId);
    mostrar_y_descargar(f);
}

bool eliminar(TablaReserva t, const QString& id, const QString& no_existe, const QString& eliminada)
{
    if (id.isEmpty()) {
        mensaje(QStringLiteral("No se ha podido encontrar el identificador. Vuelva a seleccionar el registro"),
                Botones::Aceptar, Icono::Critico);
        return false;
    }
    try {
        if (!eliminar_reserva_bd(t, numero_id(id))) {
            mensaje(no_existe, Botones::Aceptar, Icono::Critico);
            return false;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return false;
    }
    mensaje(eliminada, Botones::Aceptar, Icono::Informacion);
    return true;
}

} // namespace

void abrir_alquilar(QWidget*, const QDate& desde, const QDate& hasta)
{
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    if (desde.isValid() && hasta.isValid()) f.preseleccionar_fechas(desde, hasta);
    mostrar_y_descargar(f);
}

void modificar_alquiler(const QString& id)
{
    abrir_en_edicion(TablaReserva::Alquiler, id, false, QStringLiteral("La Vivienda no está Alquilada"));
}

void modificar_reserva(const QString& id)
{
    abrir_en_edicion(TablaReserva::Reserva, id, false,
                     QStringLiteral("La Vivienda no está reservada, vuelva a seleccionar el registro."));
}

void modificar_alquiler_casa(const QString& id_casa)
{
    abrir_en_edicion(TablaReserva::Alquiler, id_casa, true, QStringLiteral("La Vivienda no esta Alquilada"));
}

bool eliminar_reserva(const QString& id)
{
    return eliminar(TablaReserva::Reserva, id,
                    QStringLiteral("La Reserva no existe, es posible que haya sido eliminada anteriormente"),
                    QStringLiteral("La Reserva ha sido elimianda correctamente."));
}

bool eliminar_alquiler(const QString& id)
{
    return eliminar(TablaReserva::Alquiler, id,
                    QStringLiteral("El Alquiler no existe, es posible que haya sido eliminado anteriormente"),
                    QStringLiteral("El Alquiler ha sido elimiando correctamente."));
}

std::optional<AlquilerActual> alquiler_actual_casa(qint64 id_casa)
{
    const std::optional<DetalleReserva> d = alquiler_de_casa(id_casa);
    if (!d) return std::nullopt;
    return AlquilerActual{d->reserva.id, d->reserva.id_cliente, d->reserva.importe};
}

} // namespace velmora
