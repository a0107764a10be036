/*
 * Turns a month and a list of bookings into a grid of day cells, then interprets the clicks on
 * those cells. construir_mes_ocupacion copies two free months to each property and paints that
 * property's bookings over them in list order; leer_mes_ocupacion fetches the lists first. The
 * order matters, because a rental reads the half-day mark that a reservation left on the same day.
 * EleccionDias keeps the state of the choice between clicks, and for a half day its pulsar returns
 * a request whose table detalles_del_dia can take as the own one.
 */
#include "occupancy/ocupacion_dias_datos.h"

#include "data/meses.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace velmora {

// The header declares these three extern, which gives the const objects external linkage; without
// that include they would be private to this file.
const QString texto_aviso_diseno = QStringLiteral("Seleccione la fecha de salida en el calendario.");
const QString texto_error_orden_fechas =
    QStringLiteral("Ocurrió un Error: La fecha de salida debe ser superior a la de entrada.");
const QString texto_dia_ocupado = QStringLiteral("Seleccione un día disponible para crear un alquiler/reserva");

namespace {

const QString texto_elegir_salida = QStringLiteral("Seleccione la fecha de salida en el calendario");
const QString texto_restablecido = QStringLiteral("Seleccione los días en el calendario para añadir una reserva");

int numero_mes(const QString& texto)
{
    const QString t = texto.trimmed();
    const QStringList& nombres = nombres_meses();
    for (int i = 0; i < nombres.size(); ++i)
        if (nombres[i].compare(t, Qt::CaseInsensitive) == 0) return i + 1;
    // Months count from 1, so 0 is free to mean that no name matched.
    return 0;
}

FilaMes fila_mes(int mes, int anio, const QString& etiqueta)
{
    FilaMes f;
    f.etiqueta = etiqueta;
    f.mes = mes;
    f.anio = anio;
    // A row has 31 cells whatever the month, so a column is the same day number in every row. For
    // February 2023, cells 28 to 30 keep their invalid date and Vacio.
    for (int d = 1; d <= 31; ++d) {
        DiaOcupacion& dia = f.dias[d - 1];
        const QDate fecha(anio, mes, d);
        if (!fecha.isValid()) continue; // stays a missing day
        dia.fecha = fecha;
        dia.estado = EstadoDia::Libre;
    }
    return f;
}

// Paints one booking over a property's two month rows. `dias_mes1`: the days of the
// chosen month.
void pintar_reserva(CasaOcupacion& casa, const MesOcupacion& m, int dias_mes1, const ReservaPeriodo& r)
{
    const bool reserva = r.tabla == TablaReserva::Reserva;
    const EstadoDia estado = reserva ? EstadoDia::Reservada : EstadoDia::Alquilada;
    // A shown day's cell from its distance to the first day shown: no calendar
    // arithmetic for each day of each stay.
    const qint64 primero = m.primer_dia.toJulianDay();
    // Offsets start at 0 and run on across both months. With March 2021 chosen, 3 April is offset
    // 33 and lands in meses[1].dias[2]. Nothing is checked here, so the day must lie within the
    // two months.
    auto celda_n = [&](qint64 n) -> DiaOcupacion& {
        return n < dias_mes1 ? casa.meses[0].dias[n] : casa.meses[1].dias[n - dias_mes1];
    };
    auto celda = [&](const QDate& d) -> DiaOcupacion& { return celda_n(d.toJulianDay() - primero); };
    auto ocupar = [&](DiaOcupacion& c) {
        c.estado = estado;
        c.id_reserva = r.id;
        c.tabla = r.tabla;
    };
    // Clips the stay to the days shown: 25 February to 4 March, with March chosen, gives offsets 0
    // to 3. The departure day is coloured too.
    const qint64 a = std::max(r.desde, m.primer_dia).toJulianDay() - primero;
    const qint64 b = std::min(r.hasta, m.ultimo_dia).toJulianDay() - primero;
    for (qint64 n = a; n <= b; ++n) ocupar(celda_n(n));
    auto mostrado = [&](const QDate& d) { return d >= m.primer_dia && d <= m.ultimo_dia; };
    // An end outside the two months gets no half mark, so a clipped stay runs in full colour to
    // the edge.
    if (mostrado(r.desde)) {
        DiaOcupacion& c = celda(r.desde);
        // A reservation overwrites the mark, while a rental first looks for one to combine with.
        // With a reservation from 5 to 10 March and a rental from 10 to 15, day 10 goes from
        // ocupada_salida_reservada to reservada_alquilada. Painting the rental first would lose
        // the combination.
        if (reserva) c.media = MediaDia::libre_ocupada_reservada;
        else
            c.media = c.media == MediaDia::ocupada_salida_reservada ? MediaDia::reservada_alquilada
                                                                    : MediaDia::libre_ocupada;
        ocupar(c);
    }
    if (mostrado(r.hasta)) {
        DiaOcupacion& c = celda(r.hasta);
        if (reserva) c.media = MediaDia::ocupada_salida_reservada;
        else
            c.media = c.media == MediaDia::libre_ocupada_reservada ? MediaDia::alquilada_reservada
                                                                   : MediaDia::ocupada_libre;
        ocupar(c);
    }
}

} // namespace

std::optional<MesElegido> leer_mes_elegido(const QString& mes, const QString& anio, QString* error)
{
    auto refusar = [&](const QString& texto) -> std::optional<MesElegido> {
        if (error) *error = texto;
        return std::nullopt;
    };
    // The month is checked before the year, so a single message is given when both are wrong; on
    // success `error` is left untouched.
    const int m = numero_mes(mes);
    if (m == 0) return refusar(QStringLiteral("Debes seleccionar primero el mes"));
    static const QRegularExpression cuatro_cifras(QStringLiteral("^\\d{4}$"));
    const QString a = anio.trimmed();
    // The next month of December needs the next year.
    if (!cuatro_cifras.match(a).hasMatch() || a.toInt() < 1 || a.toInt() > 9998)
        return refusar(QStringLiteral("Debe seleccionar el año"));
    return MesElegido{m, a.toInt()};
}

QString etiqueta_mes(int mes, int anio) { return nombre_mes(mes) + QLatin1Char('-') + QString::number(anio); }

const CasaOcupacion* MesOcupacion::casa_de_fila(int fila) const
{
    if (fila < 0 || fila >= filas()) return nullptr;
    // Row 7 gives 7 / 3 = 2, the third property, and its remainder 1 is that property's chosen
    // month.
    return &casas[fila / 3];
}

const FilaMes* MesOcupacion::mes_de_fila(int fila) const
{
    const CasaOcupacion* c = casa_de_fila(fila);
    if (!c || fila % 3 == 0) return nullptr;
    return &c->meses[fila % 3 - 1];
}

const DiaOcupacion* MesOcupacion::dia(int fila, int columna) const
{
    const FilaMes* f = mes_de_fila(fila);
    if (!f || columna < 1 || columna > 31) return nullptr;
    return &f->dias[columna - 1];
}

DiaOcupacion* MesOcupacion::dia(int fila, int columna)
{
    // as_const selects the const overload, which holds the bounds checks; without it this function
    // would call itself. The cell belongs to a non-const object, so the const may be dropped.
    return const_cast<DiaOcupacion*>(std::as_const(*this).dia(fila, columna));
}

MesOcupacion construir_mes_ocupacion(const MesElegido& e, const QVector<CasaTemporada>& casas,
                                     const QVector<ReservaPeriodo>& reservas,
                                     const std::function<void(int, int)>& progreso)
{
    MesOcupacion m;
    m.elegido = e;
    const int mes2 = e.mes == 12 ? 1 : e.mes + 1;
    const int anio2 = e.mes == 12 ? e.anio + 1 : e.anio;
    m.meses_mostrados = nombre_mes(e.mes) + QStringLiteral(" / ") + nombre_mes(mes2);
    m.primer_dia = QDate(e.anio, e.mes, 1);
    // Stepping back from the month after the second avoids a table of month lengths: for December
    // 2023, 1 January 2024 becomes 1 February, then 31 January.
    m.ultimo_dia = QDate(anio2, mes2, 1).addMonths(1).addDays(-1);

    // Each property's bookings, in the order read (reservations before rentals).
    QHash<qint64, QVector<int>> de_casa;
    de_casa.reserve(casas.size());
    // Indices keep the given order within each property. Bookings of a property absent from
    // `casas` are never looked up.
    for (int i = 0; i < reservas.size(); ++i) de_casa[reservas[i].id_casa].push_back(i);

    // The two free months are the same for every property: made once, copied.
    const std::array<FilaMes, 2> libres = {fila_mes(e.mes, e.anio, etiqueta_mes(e.mes, e.anio)),
                                           fila_mes(mes2, anio2, etiqueta_mes(mes2, anio2))};
    const int dias_mes1 = m.primer_dia.daysInMonth();
    m.casas.reserve(casas.size());
    for (int k = 0; k < casas.size(); ++k) {
        const CasaTemporada& c = casas[k];
        // Built in its place with its free months, not filled twice or moved in afterwards.
        CasaOcupacion& casa = m.casas.emplace_back(c.id, c.direccion + QStringLiteral(" Ref: ") + c.referencia, libres,
                                                   QVector<ReservaPeriodo>());
        if (const auto i = de_casa.constFind(c.id); i != de_casa.cend()) {
            casa.reservas.reserve(i->size());
            for (int j : *i) {
                const ReservaPeriodo& r = reservas[j];
                // Listed before the date test, so a booking that is not painted still belongs to
                // the property's list.
                casa.reservas.push_back(r);
                // One that leaves on the first day shown holds none of its days.
                if (r.hasta > m.primer_dia) pintar_reserva(casa, m, dias_mes1, r);
            }
        }
        if (progreso) progreso(k + 1, int(casas.size()));
    }
    return m;
}

MesOcupacion leer_mes_ocupacion(const MesElegido& e, const std::function<void(int, int)>& progreso)
{
    const QDate primero(e.anio, e.mes, 1);
    // Must give the same last day as construir_mes_ocupacion works out, or bookings near the end
    // would be missing from the grid.
    const QDate ultimo = primero.addMonths(2).addDays(-1);
    const QVector<CasaTemporada> casas = casas_de_temporada();
    const QVector<ReservaPeriodo> reservas = reservas_del_periodo(primero, ultimo);
    return construir_mes_ocupacion(e, casas, reservas, progreso);
}

// --- details ----------------------------------------------------------------------------------

TablaReserva tabla_de_media(MediaDia media)
{
    switch (media) {
    case MediaDia::libre_ocupada:
    case MediaDia::ocupada_libre:
    case MediaDia::alquilada_reservada: return TablaReserva::Alquiler;
    default: return TablaReserva::Reserva;
    }
}

DetallesDia detalles_del_dia(const QVector<ReservaPeriodo>& reservas_casa, const QDate& dia, TablaReserva propia)
{
    const TablaReserva otra = propia == TablaReserva::Reserva ? TablaReserva::Alquiler : TablaReserva::Reserva;
    // Takes the first match in list order; further bookings of that table with the same end day
    // are ignored.
    auto primera = [&](TablaReserva t, bool llega) -> std::optional<SeccionDetalles> {
        for (const ReservaPeriodo& r : reservas_casa)
            if (r.tabla == t && (llega ? r.desde : r.hasta) == dia)
                return SeccionDetalles{r.tabla, r.id, r.id_cliente, r.desde, r.hasta};
        return std::nullopt;
    };
    DetallesDia d;
    d.arriba = primera(propia, true);
    // For a rental leaving on day 10 and a reservation arriving that day, with Alquiler as own
    // table, the rental finds `arriba` empty and goes there, and the reservation goes below.
    if (const auto sale = primera(propia, false)) {
        if (d.arriba) {
            d.abajo = sale;
            d.abajo_visible = true;
        } else {
            d.arriba = sale;
        }
    }
    if (const auto llega_otra = primera(otra, true)) {
        d.abajo = llega_otra;
        d.abajo_visible = true;
    }
    return d;
}

// --- choosing the days --------------------------------------------------------------------------

std::optional<EleccionDias::PedirDetalles> EleccionDias::pulsar(int fila_pulsada, qint64 casa, const DiaOcupacion* dia)
{
    // Title rows, row labels and the days a month lacks do nothing.
    if (!dia || !dia->fecha.isValid()) return std::nullopt;
    const bool media = dia->media != MediaDia::Ninguna;
    if (dia->ocupada() && !media) {
        if (modo_seleccion) {
            aviso = texto_dia_ocupado;
            aviso_negrita = true;
            desde = hasta = QDate();
            ver_desde = ver_hasta = ver_botones = false;
        }
        return std::nullopt;
    }
    aviso = texto_elegir_salida;
    aviso_negrita = false;
    if (media) {
        modo_seleccion = false;
    } else {
        ver_boton_imagen = true;
        modo_seleccion = true;
    }
    // A day on a row above the last one, or on another property's rows, starts a new
    // choice: a stay is of one property.
    if (fila >= 0 && (fila_pulsada < fila || casa != id_casa)) {
        desde = hasta = QDate();
        ver_desde = ver_hasta = ver_botones = false;
    }
    fila = fila_pulsada;
    id_casa = casa;
    const QDate d = dia->fecha;

    if (!media) {
        // Once an arrival exists, each later free day moves the departure: clicks on 5, 9 and 12
        // leave 5 to 12.
        if (desde.isValid()) {
            hasta = d;
            ver_hasta = ver_botones = true;
        } else {
            desde = d;
            ver_desde = true;
        }
        panel = Panel::Reservar;
        // A stay needs a night: a departure on or before the arrival starts again.
        if (hasta.isValid() && hasta <= desde) {
            // The reset writes its own message, so the error text must be set after it. The
            // clicked day is not kept as the new arrival.
            restablecer();
            aviso = texto_error_orden_fechas;
            aviso_negrita = true;
        }
        return std::nullopt;
    }

    ver_boton_imagen = true;
    // A half day replaces the arrival even if one was chosen; an earlier departure survives only
    // when it is later than this day.
    desde = d;
    ver_desde = true;
    panel = Panel::Detalles;
    if (hasta.isValid() && hasta <= desde) {
        hasta = QDate();
        ver_hasta = ver_botones = false;
        aviso = texto_elegir_salida;
    }
    return PedirDetalles{casa, d, tabla_de_media(dia->media)};
}

const QStringList& avisos_eleccion()
{
    // A new text assigned to `aviso` must be added here as well, or the list is no longer
    // complete.
    static const QStringList avisos = {texto_aviso_diseno, texto_elegir_salida, texto_restablecido,
                                       texto_error_orden_fechas, texto_dia_ocupado};
    return avisos;
}

void EleccionDias::restablecer()
{
    aviso = texto_restablecido;
    desde = hasta = QDate();
    ver_desde = ver_hasta = ver_botones = false;
    // Makes the next press of the picture button close the panel. The panel, selection mode and
    // last clicked row stay as they are.
    cara = Cara::Restablecer;
}

void EleccionDias::pulsar_boton_imagen()
{
    // The face decides the action: after a reset the press closes the panel and changes the face,
    // so the following press opens it again.
    if (cara == Cara::Restablecer) {
        modo_seleccion = false;
        cara = Cara::AnadirNuevo;
        panel = Panel::Ninguno;
        return;
    }
    if (desde.isValid()) aviso = texto_elegir_salida;
    modo_seleccion = true;
    panel = Panel::Reservar;
}

void EleccionDias::ocultar_panel()
{
    panel = Panel::Ninguno;
    // The next click on a free or half day brings the button back; the chosen days are kept.
    ver_boton_imagen = false;
}

} // namespace velmora
