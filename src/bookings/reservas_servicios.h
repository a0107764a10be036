#pragma once
// Entry points of Rentals and reservations for the other subsystems.

#include <QDate>
#include <QString>
#include <optional>

class QWidget;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_reservas();

// --- availability ------------------------------------------------------------------
// A booking runs from its day of arrival (fecha_desde) to its day of departure
// (fecha_hasta), which is free for the next arrival: a stored stay [fd, fh) and a
// stay [a, b) overlap exactly when fd < b and fh > a.

enum class TablaReserva { Alquiler, Reserva };

// A booking left out of the test: the one being edited.
struct ReservaExcluida {
    TablaReserva tabla = TablaReserva::Reserva;
    qint64 id = 0;                    // 0 = none
};

constexpr bool se_solapan(const QDate& fd, const QDate& fh, const QDate& a, const QDate& b)
{
    return fd < b && fh > a;
}
// The same condition in SQL on a booking table's columns; bind b, then a.
QString condicion_solape_sql();

// True when a reservation or a current rental of the property overlaps [desde, hasta),
// leaving out `excluida`. A period whose end is not after its start, or an invalid
// date, is no period: throws ErrorBD.
bool vivienda_ocupada(qint64 id_casa, const QDate& desde, const QDate& hasta, const ReservaExcluida& excluida = {});
// "Ocupada" or "".
QString estado_ocupacion_vivienda(qint64 id_casa, const QDate& desde, const QDate& hasta,
                                  const ReservaExcluida& excluida = {});

// --- the booking screen -----------------------------------------------------------------

// Opens the booking screen Ficha_Alquilar for a new booking, as the hand-over values
// leave it (direccion_casa_preseleccionada, the client presets). With both dates
// given (the day-occupancy grid) they are preset and the save buttons enabled at once.
void abrir_alquilar(QWidget* padre = nullptr, const QDate& desde = {}, const QDate& hasta = {});

// Open the booking screen in its edit mode and return when it closes.
// The rental `id` (decimal text of alquilados.id); "La Vivienda no está Alquilada"
// when there is none.
void modificar_alquiler(const QString& id);
// The reservation `id`; "La Vivienda no está reservada, vuelva a seleccionar el
// registro." when there is none.
void modificar_reserva(const QString& id);
// The current rental of the property `id_casa`; "La Vivienda no esta Alquilada" when
// it has none.
void modificar_alquiler_casa(const QString& id_casa);

// Delete a booking by id without asking (the caller asks); each reports its outcome
// and answers whether the booking was deleted.
bool eliminar_reserva(const QString& id);
bool eliminar_alquiler(const QString& id);

// A property's current rental, as a client receipt takes it.
struct AlquilerActual {
    qint64 id = 0;
    qint64 id_cliente = 0;
    double importe = 0;       // the client's price
};
// The first current rental (lowest id) of the property; nothing when it has none. Throws ErrorBD.
std::optional<AlquilerActual> alquiler_actual_casa(qint64 id_casa);

} // namespace velmora
