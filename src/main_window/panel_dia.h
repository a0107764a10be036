#pragma once
// The data of the day dashboard: the day's movements (rentals and reservations that
// begin, rentals that end), the counts behind the appointment and notice badges, and
// the quick search by property reference. No widgets here.

#include <QDate>
#include <QString>
#include <QVector>

namespace velmora {

// One line of the day grid.
struct Movimiento {
    enum Marca { Entrada, Salida };   // the arrival or departure picture of "Estado"
    QString id;                       // booking id; "0" for a row moved to history
    QString estado;                   // "Alquiler", "Reserva", "Hist. A", "Hist. R"
    Marca marca = Entrada;
    QString referencia;               // "" when the property is missing
    QString direccion;                // "No Encontrada" when the property is missing
    QString cliente;                  // "nombre apellidos"; "No Encontrado" when missing
    QDate desde, hasta;
    QString id_casa, id_cliente;      // as stored ("" when Null)
};

namespace panel_dia {

// Rentals beginning on `dia`, by end date.
QVector<Movimiento> entradas_alquiler(const QDate& dia);
// Reservations beginning on `dia`, by end date.
QVector<Movimiento> entradas_reserva(const QDate& dia);
// Rentals ending on `dia`, by end date.
QVector<Movimiento> salidas_alquiler(const QDate& dia);

// Bookings of `tabla` (alquilados, reservas or one of the two history tables) chosen by
// `condicion` (SQL over the booking's columns, alias b, values as `?`), ordered by
// `orden`, with the property and client texts the lookups give, joined in one query.
QVector<Movimiento> movimientos(const QString& tabla, const QString& condicion,
                                const QVariantList& parametros, const QString& orden,
                                const QString& estado, Movimiento::Marca marca);

// Appointments whose reminder day (fecha_cita) is `dia`.
int citas_del_dia(const QDate& dia);
// Notices due on `dia` (fecha_aviso).
int avisos_del_dia(const QDate& dia);

// Id of the first property (lowest id) whose reference is exactly `referencia`; "" when none.
QString buscar_referencia(const QString& referencia);

} // namespace panel_dia
} // namespace velmora
