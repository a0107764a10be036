/*
 * Works out which cell each day falls in, the cell sizes for a window, and the entries of each
 * day. The layout and the sizes are plain arithmetic, while the per-day functions read a month's
 * records once and sort them into arrays indexed by day, leaving index 0 empty.
 */
#include "occupancy/calendario_mes_datos.h"

#include "bookings/reservas_servicios.h"

#include <algorithm>

namespace velmora {

DisposicionMes disponer_mes(int anio, int mes)
{
    DisposicionMes d;
    d.anio = anio;
    d.mes = mes;
    const QDate primero(anio, mes, 1);
    if (!primero.isValid()) return d;
    d.dias = primero.daysInMonth();
    d.desplazamiento = primero.dayOfWeek() - 1; // Qt: Monday 1 .. Sunday 7
    // The furthest case is 31 days starting on a Sunday: offset 6 puts day 31 in cell 37, the last
    // index.
    for (int dia = 1; dia <= d.dias; ++dia) d.dia_de_celda[d.celda_de_dia(dia)] = dia;
    return d;
}

namespace {

double no_negativo(double v) { return std::max(0.0, v); }

} // namespace

MedidasCalendario medir_calendario(double ancho, double alto, bool sexta_fila)
{
    MedidasCalendario m;
    m.panel = {20, 465, no_negativo(ancho - 100), no_negativo(alto - 100)};
    m.columna = no_negativo((ancho - 250) / 7);
    // At 8190 twips high, five rows get 1323.3 each and six get 1084.3.
    m.fila = no_negativo(sexta_fila ? (alto - 250) / 7 - 50 : (alto - 250) / 6);
    return m;
}

Rectangulo MedidasCalendario::cabecera(int c) const { return {50 + c * columna, 60, columna, 225}; }

Rectangulo MedidasCalendario::celda(int k) const
{
    // Cell 36 gives row 5, column 0, so its top is 5 * fila + 375.
    const int r = (k - 1) / 7, c = (k - 1) % 7;
    return {50 + c * columna, r == 0 ? 315.0 : r * fila + 375, columna, fila};
}

Rectangulo MedidasCalendario::lista(int k) const
{
    return {k == 1 ? 50.0 : 60.0, 210, no_negativo(columna - 200), no_negativo(fila - 250)};
}

std::array<QVector<CitaCalendario>, 32> citas_por_dia(int anio, int mes)
{
    std::array<QVector<CitaCalendario>, 32> dias;
    for (const CitaCalendario& c : citas_del_mes(anio, mes))
        if (c.fecha_cita.isValid() && c.fecha_cita.year() == anio && c.fecha_cita.month() == mes)
            dias[c.fecha_cita.day()].push_back(c);
    return dias;
}

QString linea_cita(const CitaCalendario& c) { return c.hora + QStringLiteral(" - ") + c.motivo; }

// Only the day number is used as index, which relies on both reads being limited to this one
// month.
std::array<QVector<EntradaSalidaDia>, 32> entradas_salidas_por_dia(int anio, int mes)
{
    std::array<QVector<EntradaSalidaDia>, 32> dias;
    const QDate primero(anio, mes, 1);
    if (!primero.isValid()) return dias;
    const QDate ultimo(anio, mes, primero.daysInMonth());
    // Departures first: within a day they stand above the arrivals.
    for (const Movimiento& m : salidas_alquiler_entre(primero, ultimo))
        dias[m.hasta.day()].push_back({EntradaSalidaDia::Salida, m.id, m.id_casa, m.direccion});
    for (const Movimiento& m : entradas_reserva_entre(primero, ultimo))
        dias[m.desde.day()].push_back({EntradaSalidaDia::Entrada, m.id, m.id_casa, m.direccion});
    return dias;
}

} // namespace velmora
