#pragma once
// The day-by-day occupancy of season properties (Ficha_Ocupacion_Dias), without widgets:
// the month and year check, the grid of two months per property with each day's state,
// the rules of choosing an arrival and a departure day, and what the details panel
// shows of a half day.

#include "bookings/reservas_servicios.h"
#include "properties/casas_servicios.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace velmora {

// --- the month shown ---------------------------------------------------------------------

struct MesElegido {
    int mes = 0; // 1..12
    int anio = 0;
};
// The month and year typed or chosen in the lists: the month one of "Enero".."Diciembre"
// in any letter case, the year four digits. Otherwise nothing, with the message to show
// in `error` ("Debes seleccionar primero el mes" or "Debe seleccionar el año").
std::optional<MesElegido> leer_mes_elegido(const QString& mes, const QString& anio, QString* error = nullptr);

// --- the grid -------------------------------------------------------------------------

enum class EstadoDia {
    Vacio, // a day the month lacks (29, 30 or 31): no text, white
    Libre,
    Reservada,
    Alquilada,
};

// The pictures of a half day (a booking's first or last day), named as their images.
enum class MediaDia {
    Ninguna,
    libre_ocupada,            // first day of a rental
    ocupada_libre,            // last day of a rental
    libre_ocupada_reservada,  // first day of a reservation
    ocupada_salida_reservada, // last day of a reservation
    alquilada_reservada,      // last day of a rental on which a reservation begins
    reservada_alquilada,      // first day of a rental on which a reservation ends
};

struct DiaOcupacion {
    QDate fecha; // invalid: a day the month lacks
    EstadoDia estado = EstadoDia::Vacio;
    MediaDia media = MediaDia::Ninguna;
    // The booking whose colour the day shows (the last one painted over it); 0 when free.
    qint64 id_reserva = 0;
    TablaReserva tabla = TablaReserva::Reserva;
    // A half day once clicked shows its number in black (the click takes it as a choosable day).
    bool pulsada = false;

    int numero() const { return fecha.isValid() ? fecha.day() : 0; }
    bool ocupada() const { return estado == EstadoDia::Reservada || estado == EstadoDia::Alquilada; }
    // White text: a booked day, unless it is a half day that was clicked.
    bool letra_blanca() const { return ocupada() && !(media != MediaDia::Ninguna && pulsada); }
};

struct FilaMes {
    QString etiqueta; // "Marzo-2021"
    int mes = 0, anio = 0;
    std::array<DiaOcupacion, 31> dias;
};

struct CasaOcupacion {
    qint64 id = 0;
    QString titulo;                   // "<address> Ref: <reference>"
    std::array<FilaMes, 2> meses;     // the chosen month and the next
    QVector<ReservaPeriodo> reservas; // its bookings that touch the two months
};

// Three grid rows per property: its title row, the chosen month, the next month.
struct MesOcupacion {
    MesElegido elegido;
    QString meses_mostrados;      // "Marzo / Abril"
    QDate primer_dia, ultimo_dia; // the first and last day shown
    QVector<CasaOcupacion> casas;

    int filas() const { return 3 * int(casas.size()); }
    // The property of a grid row (nullptr outside the grid), and the month row of a
    // row (nullptr on a title row).
    const CasaOcupacion* casa_de_fila(int fila) const;
    const FilaMes* mes_de_fila(int fila) const;
    // The day cell of a row and day column 1..31 (nullptr on a title row or outside).
    const DiaOcupacion* dia(int fila, int columna) const;
    DiaOcupacion* dia(int fila, int columna);
};

// Lays the bookings over the properties' two months. The reservations of each property
// are painted first, then its rentals, each in the order given (first day ascending);
// a booking whose last day is the first day shown is not painted.
MesOcupacion construir_mes_ocupacion(const MesElegido& m, const QVector<CasaTemporada>& casas,
                                     const QVector<ReservaPeriodo>& reservas,
                                     const std::function<void(int hechas, int total)>& progreso = {});
// The same from the database: one read of the properties, one of the bookings of the
// two months. Throws ErrorBD.
MesOcupacion leer_mes_ocupacion(const MesElegido& m, const std::function<void(int hechas, int total)>& progreso = {});

// "Enero-2022": the label of the month after `m`.
QString etiqueta_mes(int mes, int anio);

// --- the details of a half day ------------------------------------------------------------------

// The booking table whose details a half-day picture opens (its "own" table).
TablaReserva tabla_de_media(MediaDia media);

struct SeccionDetalles {
    TablaReserva tabla = TablaReserva::Reserva;
    qint64 id = 0;
    qint64 id_cliente = 0;
    QDate desde, hasta;
};
struct DetallesDia {
    std::optional<SeccionDetalles> arriba, abajo;
    bool abajo_visible = false;
};
// The bookings of a property that arrive or leave on `dia`, as the details panel shows
// them: an arrival of the own table above; a departure of the own table below it (or
// above when nothing arrived); an arrival of the other table below, replacing it.
DetallesDia detalles_del_dia(const QVector<ReservaPeriodo>& reservas_casa, const QDate& dia, TablaReserva propia);

// --- choosing the days ----------------------------------------------------------------------

extern const QString texto_aviso_diseno;       // the message line's caption before any click
extern const QString texto_error_orden_fechas; // the departure on or before the arrival
extern const QString texto_dia_ocupado;        // a fully booked day clicked while choosing
// Every text the message line may show (EleccionDias::aviso), each bold or not.
const QStringList& avisos_eleccion();

// The right-hand side of the screen: the booking panel (Frame_Reservar), the details
// panel (Frame_Detalles) and the picture button, as the clicks leave them.
struct EleccionDias {
    enum class Panel { Ninguno, Reservar, Detalles };
    enum class Cara { Diseno, AnadirNuevo, Restablecer }; // the picture button's face

    QDate desde, hasta;          // the chosen arrival and departure days
    int fila = -1;               // grid row of the last day click
    qint64 id_casa = 0;          // the property of the last day click
    bool modo_seleccion = false; // a free day was clicked, or the panel opened by the button

    Panel panel = Panel::Ninguno;
    QString aviso = texto_aviso_diseno;
    bool aviso_negrita = false;
    bool ver_desde = false, ver_hasta = false, ver_botones = false;
    bool ver_boton_imagen = true;
    Cara cara = Cara::Diseno;

    // A click on a grid cell of row `fila` (`dia` null when it is no day of a month
    // row). Gives the half day whose details the panel must show, if any.
    struct PedirDetalles {
        qint64 id_casa = 0;
        QDate dia;
        TablaReserva tabla = TablaReserva::Reserva;
    };
    std::optional<PedirDetalles> pulsar(int fila, qint64 id_casa, const DiaOcupacion* dia);
    // "Restablecer".
    void restablecer();
    // The picture button "Alquilar - Reservar".
    void pulsar_boton_imagen();
    // Both panels and the picture button hidden (a double click on a day).
    void ocultar_panel();
    // Both days chosen: "Añadir" may hand them over.
    bool dias_elegidos() const { return desde.isValid() && hasta.isValid(); }
};

} // namespace velmora
