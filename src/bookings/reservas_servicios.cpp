/*
 * Opens the booking and listing screens on a chosen record, and deletes bookings, telling the user
 * how each deletion ended. The edit entry points meet in abrir_en_edicion, which reads the row
 * before it fetches the screen. The deletions meet in eliminar, which turns a database failure
 * into a message and a false result. Each screen is filled first and handed to mostrar_y_descargar
 * last.
 */
#include "bookings/reservas_servicios.h"

#include "bookings/ficha_alquilar.h"
#include "bookings/ficha_listados_alquiler.h"
#include "bookings/reservas_datos.h"
#include "core/controles.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"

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

// `id` is a property id when `por_casa`, otherwise a booking id. The search by property reads
// rentals only, so `t` must then be Alquiler to match the row given to the screen.
void abrir_en_edicion(TablaReserva t, qint64 id, bool por_casa, const QString& no_encontrada)
{
    const std::optional<DetalleReserva> d = buscar(t, id, por_casa);
    // A failed read also ends here, so the user sees the not-found text rather than the database
    // error.
    if (!d) {
        mensaje(no_encontrada, Botones::Aceptar, Icono::Critico);
        return;
    }
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    f.mostrar_reserva(t, *d, por_casa ? Ficha_Alquilar::Origen::PorCasa : Ficha_Alquilar::Origen::PorId);
    mostrar_y_descargar(f);
}

// `id` none: the caller had no id at all.
bool eliminar(TablaReserva t, std::optional<qint64> id)
{
    if (!id) {
        mensaje(QStringLiteral("No se ha podido encontrar el identificador. Vuelva a seleccionar el registro"),
                Botones::Aceptar, Icono::Critico);
        return false;
    }
    const bool reserva = t == TablaReserva::Reserva;
    try {
        // The lambda holds its own copies of the table and the id. False means that no row had
        // that id.
        if (!guardar_aparte([t, n = *id] { return eliminar_reserva_bd(t, n); })) {
            mensaje(reserva ? QStringLiteral("La Reserva no existe, es posible que haya sido eliminada anteriormente")
                            : QStringLiteral("El Alquiler no existe, es posible que haya sido eliminado anteriormente"),
                    Botones::Aceptar, Icono::Critico);
            return false;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return false;
    }
    mensaje(reserva ? QStringLiteral("La Reserva ha sido elimianda correctamente.")
                    : QStringLiteral("El Alquiler ha sido elimiando correctamente."),
            Botones::Aceptar, Icono::Informacion);
    return true;
}

// A text id: empty is no id; any other text is read as one (a bad one finds nothing).
std::optional<qint64> id_de_texto(const QString& id)
{
    // "" gives no id and is refused before the database is touched; "abc" gives 0, which goes on
    // to the deletion and ends in the "no existe" message.
    if (id.isEmpty()) return std::nullopt;
    return numero_id(id);
}

} // namespace

void abrir_alquilar(QWidget*, const QDate& desde, const QDate& hasta)
{
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    // One valid date alone is ignored: the screen opens as if none were given.
    if (desde.isValid() && hasta.isValid()) f.preseleccionar_fechas(desde, hasta);
    mostrar_y_descargar(f);
}

void abrir_listados_con_casa(qint64 id_casa, const QString& direccion)
{
    Ficha_Listados_Alquiler& l = pantalla<Ficha_Listados_Alquiler>();
    // Loaded first, because mostrar_casa looks for `id_casa` in the combo's list and falls back on
    // `direccion`.
    l.cargar_una_vez();
    l.mostrar_casa(id_casa, direccion);
    mostrar_y_descargar(l);
}

void modificar_alquiler(qint64 id)
{
    abrir_en_edicion(TablaReserva::Alquiler, id, false, QStringLiteral("La Vivienda no está Alquilada"));
}

void modificar_reserva(qint64 id)
{
    abrir_en_edicion(TablaReserva::Reserva, id, false,
                     QStringLiteral("La Vivienda no está reservada, vuelva a seleccionar el registro."));
}

void modificar_alquiler_casa(qint64 id_casa)
{
    abrir_en_edicion(TablaReserva::Alquiler, id_casa, true, QStringLiteral("La Vivienda no esta Alquilada"));
}

// A text that is no id becomes 0 and is looked up like any other number.
void modificar_alquiler(const QString& id) { modificar_alquiler(numero_id(id)); }
void modificar_reserva(const QString& id) { modificar_reserva(numero_id(id)); }
void modificar_alquiler_casa(const QString& id_casa) { modificar_alquiler_casa(numero_id(id_casa)); }

// Zero and negative numbers become "no id" here, unlike the text overloads, where only an empty
// text does.
bool eliminar_reserva(qint64 id) { return eliminar(TablaReserva::Reserva, id > 0 ? std::optional(id) : std::nullopt); }
bool eliminar_alquiler(qint64 id)
{
    return eliminar(TablaReserva::Alquiler, id > 0 ? std::optional(id) : std::nullopt);
}
bool eliminar_reserva(const QString& id) { return eliminar(TablaReserva::Reserva, id_de_texto(id)); }
bool eliminar_alquiler(const QString& id) { return eliminar(TablaReserva::Alquiler, id_de_texto(id)); }

} // namespace velmora
