#pragma once
// The month calendars (appointments, arrivals and departures) without widgets: how a
// month is laid into the 37 day cells, the sizes that follow the window, and what each
// day of the month lists.

#include "agenda/agenda_servicios.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <array>

namespace velmora {

// Cells 1..37, seven a row from Monday; the sixth row has only Monday (36) and Tuesday (37).
constexpr int CELDAS_CALENDARIO = 37;

struct DisposicionMes {
    int anio = 0, mes = 0;
    int dias = 0;           // days of the month
    int desplazamiento = 0; // weekday of day 1: Monday 0 .. Sunday 6
    // Day shown in cell k (1..37); 0 for a cell without a day, which is hidden.
    std::array<int, CELDAS_CALENDARIO + 1> dia_de_celda{};

    int celda_de_dia(int dia) const { return dia + desplazamiento; }
    // A sixth row is in use when cell 36 holds a day.
    bool sexta_fila() const { return dia_de_celda[36] != 0; }
};
// The layout of a month. The weekday comes from the date itself, whatever the system's
// language. An invalid month or year gives an empty layout (no day, every cell hidden).
DisposicionMes disponer_mes(int anio, int mes);

// A rectangle in twips.
struct Rectangulo {
    double izquierda = 0, arriba = 0, ancho = 0, alto = 0;
};
// Where the cells go for a window of `ancho` x `alto` twips: seven equal columns, five
// or six rows filling the window. Sizes that would be negative (a tiny window) are 0.
struct MedidasCalendario {
    Rectangulo panel;
    double columna = 0, fila = 0;
    Rectangulo cabecera(int columna) const; // weekday label 0 (Monday) .. 6 (Sunday)
    Rectangulo celda(int k) const;          // day cell 1..37, within the panel
    Rectangulo lista(int k) const;          // the day list, within its cell
};
MedidasCalendario medir_calendario(double ancho, double alto, bool sexta_fila);

// --- what the days list --------------------------------------------------------------

// The appointments of each day of the month (index 1..31), by time, as the agenda
// stores them under their reminder day. Throws ErrorBD.
std::array<QVector<CitaCalendario>, 32> citas_por_dia(int anio, int mes);
// "10:30 - Visita Vivienda".
QString linea_cita(const CitaCalendario& c);

// One line of a day in the arrivals and departures calendar.
struct EntradaSalidaDia {
    enum Tipo { Salida, Entrada };
    Tipo tipo = Salida;
    qint64 id = 0;      // alquilados.id of a departure, reservas.id of an arrival
    qint64 id_casa = 0; // 0 when Null
    QString direccion;  // "No Encontrada" when the property is missing
};
// Each day of the month (index 1..31): the current rentals ending that day, then the
// reservations beginning that day, each in the order they were stored. Two reads for
// the whole month. Throws ErrorBD.
std::array<QVector<EntradaSalidaDia>, 32> entradas_salidas_por_dia(int anio, int mes);

} // namespace velmora
