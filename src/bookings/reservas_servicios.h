#pragma once
// Entry points of Rentals and reservations for the other subsystems.
//
// This subsystem owns the tables alquilados, reservas, historico_alquilados and
// historico_reservas: the others read them only through the functions and SQL
// fragments below, never with their own queries.

#include "clients/clientes_servicios.h"
#include "data/base_datos.h"
#include "data/consulta_lista.h"
#include "properties/casas_servicios.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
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
    qint64 id = 0; // 0 = none
};

constexpr bool se_solapan(const QDate& fd, const QDate& fh, const QDate& a, const QDate& b) { return fd < b && fh > a; }
// The same condition in SQL on a booking table's columns; bind b, then a.
QString condicion_solape_sql();

// True when a reservation or a current rental of the property overlaps [desde, hasta),
// leaving out `excluida`. A period whose end is not after its start, or an invalid
// date, is no period: throws ErrorBD.
bool vivienda_ocupada(qint64 id_casa, const QDate& desde, const QDate& hasta, const ReservaExcluida& excluida = {});
// "Ocupada" or "".
QString estado_ocupacion_vivienda(qint64 id_casa, const QDate& desde, const QDate& hasta,
                                  const ReservaExcluida& excluida = {});

// The other rule, of the searches over typed dates: a current rental touches the period
// desde..hasta when it covers it, lies in it, starts in it or ends in it, both ends of
// each counting. The dates are taken as given: a caller that wants a reversed period
// swapped swaps it first. A condition "exists (...)" on the property id held by the
// column `columna_id_casa` of the caller's query (e.g. "c.id"), with its values.
ConsultaLista alquiler_en_periodo_sql(const QString& columna_id_casa, const QDate& desde, const QDate& hasta);
// The same rule for one property.
bool alquiler_en_periodo(qint64 id_casa, const QDate& desde, const QDate& hasta);
// A condition "exists (...)": a current rental or a reservation of the property holds a
// night of the stay arriving on `llegada` and leaving on `salida` (the half-open rule).
ConsultaLista casa_ocupada_sql(const QString& columna_id_casa, const QDate& llegada, const QDate& salida);
// A condition "exists (...)": the property has a current rental row.
QString casa_con_alquiler_sql(const QString& columna_id_casa);
// A value "(select count(*) ...)": the property's reservations.
QString reservas_de_casa_sql(const QString& columna_id_casa);

// A property's rental state (EstadoAlquiler of properties/casas_servicios.h).
EstadoAlquiler estado_alquiler_casa(qint64 id_casa);

// The first current rental (lowest id) of a client (AlquilerCliente of
// clients/clientes_servicios.h); of property `id_casa` when given.
std::optional<AlquilerCliente> alquiler_de_cliente(qint64 id_cliente, qint64 id_casa = 0);

// The current rental of a property (a property has at most one; the lowest id).
struct AlquilerCasa {
    qint64 id = 0;
    qint64 id_cliente = 0;
    double importe = 0;             // the client's price
    double importe_propietario = 0; // what the owner gets; 0 when not set
};
std::optional<AlquilerCasa> alquiler_actual_casa(qint64 id_casa);

// The current rentals (alquilados) running on `dia`, both ends counting, as a source
// for another subsystem's query: "(select id, id_casa, id_cliente, importe from ...)"
// with its values, to be given an alias by the caller.
ConsultaLista alquileres_del_dia_sql(const QDate& dia);

// "left join alquilados <alias> on <alias>.id = <columna_id_alquiler>", for a query of
// another table that shows its rental's dates; a missing rental leaves <alias>.id Null.
QString alquiler_unido_sql(const QString& alias, const QString& columna_id_alquiler);

// The booking tables that hold rows of a property: current and archived rentals and
// reservations.
const QStringList& tablas_reservas_de_casa();
// Deletes every row of those tables for the property, inside the caller's transaction.
void borrar_reservas_de_casa(qint64 id_casa);

// Every active property free for a stay arriving on `llegada` and leaving on `salida`
// (no current rental or reservation holds any of its nights; a stay may arrive on
// another's departure day), as the client's finder lists them: id, referencia,
// direccion_casa, poblacion_casa, tipo, m2, habitaciones, baños, precio, comision, in id
// order. No row when `salida` is not after `llegada`.
ConsultaLista consulta_casas_libres(const QDate& llegada, const QDate& salida);
Cursor abrir_casas_libres(const QDate& llegada, const QDate& salida);

// --- the bookings of a period ---------------------------------------------------------

// A current booking (a reservation or a rental) as the occupancy views show it.
struct ReservaPeriodo {
    TablaReserva tabla = TablaReserva::Reserva;
    qint64 id = 0;
    qint64 id_casa = 0;    // 0 when Null
    qint64 id_cliente = 0; // 0 when Null
    QDate desde, hasta;    // first and last day
};
// Every current reservation and rental whose last day is `primer_dia` or later and whose
// first day is `ultimo_dia` or earlier, in one read: the reservations first, then the
// rentals, each by property, first day and id. A booking lacking a date is left out.
QVector<ReservaPeriodo> reservas_del_periodo(const QDate& primer_dia, const QDate& ultimo_dia);

// The archived rentals (Alquiler) or reservations (Reserva) of a property, in the
// table's order, as a query to wrap: columns id_cliente, modo, fecha_desde, fecha_hasta.
ConsultaLista historico_de_casa_sql(TablaReserva t, qint64 id_casa);

// --- the day's movements -------------------------------------------------------------

// One line of the main window's day grid.
struct Movimiento {
    enum Marca { Entrada, Salida }; // the arrival or departure picture of "Estado"
    qint64 id = 0;                  // booking id; 0 for a row moved to history
    QString estado;                 // "Alquiler", "Reserva", "Hist. A", "Hist. R"
    Marca marca = Entrada;
    QString referencia;       // "" when the property is missing
    QString direccion;        // "No Encontrada" when the property is missing
    bool casa_hallada = true; // false when the property row is missing
    QString cliente;          // "nombre apellidos"; "No Encontrado" when missing
    QDate desde, hasta;
    qint64 id_casa = 0, id_cliente = 0; // as stored (0 when Null)
};

// Rentals beginning on `dia`, by end date.
QVector<Movimiento> entradas_alquiler_del_dia(const QDate& dia);
// Reservations beginning on `dia`, by end date.
QVector<Movimiento> entradas_reserva_del_dia(const QDate& dia);
// Rentals ending on `dia`, by end date.
QVector<Movimiento> salidas_alquiler_del_dia(const QDate& dia);
// The same widened to the days `desde` to `hasta` (both included), in the order the
// bookings were stored (id): the departures (rentals ending) and the arrivals
// (reservations beginning) of a month.
QVector<Movimiento> salidas_alquiler_entre(const QDate& desde, const QDate& hasta);
QVector<Movimiento> entradas_reserva_entre(const QDate& desde, const QDate& hasta);
// The same, each handed to `cada` as it is read, without a list between.
void recorrer_salidas_alquiler_entre(const QDate& desde, const QDate& hasta,
                                     const std::function<void(Movimiento&&)>& cada);
void recorrer_entradas_reserva_entre(const QDate& desde, const QDate& hasta,
                                     const std::function<void(Movimiento&&)>& cada);

// A current rental of an active property, as the yearly occupancy grid lays it out.
struct AlquilerCasaActiva {
    qint64 id = 0;
    qint64 id_casa = 0;
    QString direccion;
    QDate desde, hasta; // invalid when the row lacks the date
};
// Every current rental whose property is active, in the order the rentals were stored
// (id), with the property's address, in one read: each handed to `cada` as it is read.
void recorrer_alquileres_de_casas_activas(const std::function<void(AlquilerCasaActiva&&)>& cada);

// The start-up moves between the current bookings and their history tables. Each
// move copies id_casa, id_cliente, modo, fecha_desde and fecha_hasta into a new row of
// the other table and deletes the source row; one move runs in one transaction, so a
// failure leaves every booking where it was and none in both tables. A move that finds
// nothing to move writes nothing (no write lock either). Throw ErrorBD.
namespace archivado {
// Rentals ending on `hoy` or earlier go to historico_alquilados. Gives their day-grid
// rows ("Hist. A", id 0), earliest end date first.
QVector<Movimiento> archivar_alquilados(const QDate& hoy);
// Reservations whose end (at 00:00) lies before `ahora`, read to the second, go to
// historico_reservas. Gives their day-grid rows ("Hist. R", id 0), in the order
// they were stored.
QVector<Movimiento> archivar_reservas(const QDateTime& ahora);
// History rows whose end lies after `ahora` go back to the current table, with a new
// id and no amounts. Give the number of rows moved back.
int restaurar_reservas(const QDateTime& ahora);
int restaurar_alquilados(const QDateTime& ahora);
} // namespace archivado

// --- the booking screen -----------------------------------------------------------------

// Opens the booking screen Ficha_Alquilar for a new booking, as the hand-over values
// leave it (direccion_casa_preseleccionada, the client presets). With both dates
// given (the day-occupancy grid) they are preset and the save buttons enabled at once.
void abrir_alquilar(QWidget* padre = nullptr, const QDate& desde = {}, const QDate& hasta = {});

// Open the booking screen in its edit mode and return when it closes.
// The rental `id`; "La Vivienda no está Alquilada" when there is none.
void modificar_alquiler(qint64 id);
// The reservation `id`; "La Vivienda no está reservada, vuelva a seleccionar el
// registro." when there is none.
void modificar_reserva(qint64 id);
// The current rental of the property `id_casa`; "La Vivienda no esta Alquilada" when
// it has none.
void modificar_alquiler_casa(qint64 id_casa);
// The same for an id handed over as text (a grid cell, a hand-over value); a text that
// is no id finds nothing.
void modificar_alquiler(const QString& id);
void modificar_reserva(const QString& id);
void modificar_alquiler_casa(const QString& id_casa);

// --- the lists of current bookings ---------------------------------------------------------

// Opens the lists of current rentals and reservations with the property `id_casa`
// (`direccion` when its id is not in the list) shown in their property combo. The
// combo is written after the screen's load step and starts no filter: every current
// booking is listed.
void abrir_listados_con_casa(qint64 id_casa, const QString& direccion);

// Delete a booking by id without asking (the caller asks); each reports its outcome
// and answers whether the booking was deleted. No id (0, or an empty text) is refused
// with "No se ha podido encontrar el identificador. Vuelva a seleccionar el registro".
bool eliminar_reserva(qint64 id);
bool eliminar_alquiler(qint64 id);
bool eliminar_reserva(const QString& id);
bool eliminar_alquiler(const QString& id);

} // namespace velmora

// Its texts and dates move with it: a list of movements grows without copying them.
Q_DECLARE_TYPEINFO(velmora::Movimiento, Q_RELOCATABLE_TYPE);
