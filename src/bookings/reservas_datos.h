#pragma once
// Data and rules of current rentals (alquilados) and reservations (reservas):
// the availability test, the saves, changes, conversion and deletions, the rows
// the booking screen and the lists show. No widgets, no messages; throws ErrorBD.
//
// The availability test is declared with the entry points (reservas_servicios.h).

#include "bookings/reservas_servicios.h"
#include "data/base_datos.h"
#include "properties/casas_servicios.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace velmora {

// An id handed over as text; 0 when it is not a positive whole number.
qint64 numero_id(const QString& texto);

// "alquilados" or "reservas".
QString nombre_tabla(TablaReserva t);

struct Reserva {
    qint64 id = 0;
    qint64 id_casa = 0;
    qint64 id_cliente = 0;
    QString modo;
    double importe = 0;
    double importe_propietario = 0; // kept by a reservation too, and passed on to its rental
    QDate desde, hasta;
};

// Why a write was refused; the screen shows the matching text.
enum class Rechazo {
    Ninguno,
    FechasVacias, // a date missing or the end not after the start
    InicioLejano, // a rental starting more than 15 days after today
    SinCliente,
    SinCasa, // no property with that address
    Ocupada,
    SegundoAlquiler, // the property has a current rental already
    NoEncontrada,    // the booking to change is gone
};

struct ResultadoReserva {
    Rechazo rechazo = Rechazo::Ninguno;
    qint64 id = 0;                  // the row written
    bool reserva_eliminada = false; // a conversion deleted its reservation row
    bool ok() const { return rechazo == Rechazo::Ninguno; }
};

// Days a rental may start after today.
inline constexpr int dias_maximos_inicio = 15;

// New rental. Checks in order: dates, 15-day limit, client, property, availability,
// one current rental per property; then inserts, in one immediate transaction.
ResultadoReserva guardar_alquiler(const Reserva& r, const QDate& hoy);
// New reservation, or the reservation `sobrescribir` (> 0) rewritten in place (its
// own dates left out of the test).
ResultadoReserva guardar_reserva(const Reserva& r, qint64 sobrescribir = 0);

// The stored rental `r.id` changed: availability (itself left out) and the
// one-rental rule for its (possibly new) property.
ResultadoReserva cambiar_alquiler(const Reserva& r);
// The stored reservation `r.id` changed.
ResultadoReserva cambiar_reserva(const Reserva& r);
// The reservation `id_reserva` becomes the rental `r`: the one-rental rule and the
// availability test (the reservation itself left out), the insert, and the deletion
// of the reservation when `eliminar_reserva`, all in one transaction. A reservation
// already gone is not an error: the rental stays and `reserva_eliminada` is false.
// The result's id is the new rental's.
ResultadoReserva convertir_reserva(qint64 id_reserva, const Reserva& r, bool eliminar_reserva);
// The check of the conversion alone, to refuse before asking the user anything.
Rechazo comprobar_conversion(qint64 id_reserva, const Reserva& r);

// Deletes the booking; false when no such row existed.
bool eliminar_reserva_bd(TablaReserva t, qint64 id);

// --- reading ---------------------------------------------------------------------

struct DetalleReserva {
    Reserva reserva;
    std::optional<QString> direccion; // none: the property row is gone
    std::optional<QString> cliente;   // "nombre apellidos"; none: the client row is gone
};
// A reservation stored without the owner's amount reads the property's price in its place.
std::optional<DetalleReserva> leer_reserva(TablaReserva t, qint64 id);
// The first current rental of the property (lowest id).
std::optional<DetalleReserva> alquiler_de_casa(qint64 id_casa);

// fecha_hasta of the property's first current rental, when it has one.
std::optional<QDate> fin_alquiler_actual(qint64 id_casa);

// --- lists -----------------------------------------------------------------------

struct FiltroListado {
    enum class Tipo { Todos, Casa, Cliente, SalidaMes };
    Tipo tipo = Tipo::Todos;
    qint64 id = 0;         // Casa, Cliente
    int mes = 0, anio = 0; // SalidaMes (rentals only; anio 0 = every year)
};

struct FilaListado {
    qint64 id = 0;
    QString referencia, direccion, poblacion;
    QString cliente, telefono;
    QString modo;
    QDate desde, hasta;
    qint64 id_casa = 0;    // 0 when the property row is gone
    qint64 id_cliente = 0; // 0 when the client row is gone
};

// Every booking of the table matching the filter, in id order, as a streaming read
// whose columns are those of FilaListado in order (dates as stored, the two ids
// Null when their row is gone). SalidaMes on reservations lists every reservation.
Cursor abrir_listado(TablaReserva t, const FiltroListado& f);
// The same, one call per row.
void recorrer_listado(TablaReserva t, const FiltroListado& f, const std::function<void(const FilaListado&)>& fila);
qint64 contar_listado(TablaReserva t, const FiltroListado& f);

// --- the archived bookings ---------------------------------------------------------

enum class TablaHistorico { Alquilados, Reservas }; // historico_alquilados, historico_reservas

// Which archived bookings: every one, or those whose fecha_hasta lies from `desde` to
// `hasta` (both days included) when both are valid.
struct FiltroHistorico {
    QDate desde, hasta;
};

// The archived bookings in the order they were archived, as a streaming read of:
// id_casa, id_cliente, direccion_casa, "nombre apellidos", apellidos, modo,
// fecha_desde, fecha_hasta. A property or client that no longer exists leaves its
// texts Null (an empty cell), the ids as stored.
ConsultaLista consulta_historico(TablaHistorico t, const FiltroHistorico& f = {});
Cursor abrir_historico(TablaHistorico t, const FiltroHistorico& f = {});
qint64 contar_historico(TablaHistorico t, const FiltroHistorico& f = {});

// --- departures per month ------------------------------------------------------------

// The current rentals whose fecha_hasta falls in each month (index 0 = January) of
// year `anio`, or of any year when `anio` is 0; the same rows as the rentals list's
// SalidaMes filter. One read.
std::array<int, 12> salidas_por_mes(int anio);
// The year box's text: 0 for "Todos los Años", the year for a whole number from 1 to
// 9999; nothing for any other text.
std::optional<int> anio_de_texto(const QString& texto);

} // namespace velmora
