// The day-occupancy grid as data: which properties and bookings a month shows, each day's
// state and picture, the rules of choosing the days, and the details of a half day.
#include "occupancy/ocupacion_dias_datos.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

using prueba::nueva_casa;
using prueba::nueva_reserva;
using prueba::nuevo_cliente;

// Takes day before month, as the bookings below are written, and turns them round for QDate.
QDate dia(int d, int m, int a = 2021) { return QDate(a, m, d); }

// A month row as one character a day: '.' free, ' ' missing, 'r' reserved, 'a' rented,
// '1'..'6' the half-day pictures.
std::string fila_texto(const FilaMes& f)
{
    // The picture is tested before the state because a half day also carries a state: 12 April
    // below is Alquilada and yet must read '6'. The digit is the enum's numeric value, so
    // renumbering MediaDia changes the expected strings.
    std::string s;
    for (const DiaOcupacion& d : f.dias) {
        if (d.media != MediaDia::Ninguna) s += char('0' + int(d.media));
        else if (d.estado == EstadoDia::Vacio) s += ' ';
        else if (d.estado == EstadoDia::Libre) s += '.';
        else s += d.estado == EstadoDia::Reservada ? 'r' : 'a';
    }
    return s;
}

std::string libres(int n) { return std::string(n, '.'); }
// std::string takes the count first. Swapped arguments would still compile, since char and int
// convert to each other.
std::string veces(char c, int n) { return std::string(n, c); }

class DatosOcupacion : public prueba::EntornoPrueba {
protected:
    // The defaults describe a property the grid shows. A test overrides one of them to get a
    // property that is left out for that reason alone. Returns the new property's id.
    qint64 temporada(const QString& direccion, const QString& referencia, const QString& estado = "Activa",
                     const QString& modo = "Temporada")
    {
        return nueva_casa(
            {{"direccion_casa", direccion}, {"referencia", referencia}, {"estado", estado}, {"modo", modo}});
    }
};

// March 2021 and April 2021 for three season properties, by address in Spanish order,
// with bookings crossing the months' ends, turnover days of both tables, and the
// properties the grid leaves out.
TEST_F(DatosOcupacion, MarzoMuestraCadaDiaComoLasReservasLoPintan)
{
    const qint64 cliente = nuevo_cliente("Ana", "Ruiz");
    // The three shown properties are inserted in the reverse of the expected order, so insertion
    // order cannot pass for sorting. By plain character codes "Ático" would come after "Calle";
    // Spanish order puts it first.
    const qint64 calle = temporada("Calle Mayor 1", "M1");
    const qint64 avenida = temporada("Avenida del Sol 2", "");
    const qint64 atico = temporada("Ático Norte", "AN");
    const qint64 borrada = temporada("Borrada 3", "B", "Borrado");
    const qint64 anual = temporada("Anual 4", "T", "Activa", "Todo el Año");

    // Begins before the first shown month, so March opens already occupied: days 1 to 14 are 'r'
    // and the departure on the 15th is '4'.
    nueva_reserva("reservas", calle, cliente, dia(10, 2), dia(15, 3));
    nueva_reserva("reservas", calle, cliente, dia(20, 3), dia(10, 5));
    nueva_reserva("reservas", calle, cliente, dia(1, 3, 2022), dia(5, 3, 2022)); // next year: nothing

    nueva_reserva("reservas", avenida, cliente, dia(1, 2), dia(1, 3)); // leaves on the 1st: not shown
    nueva_reserva("reservas", avenida, cliente, dia(5, 4), dia(12, 4));
    // Shares its first day with one reservation's departure and its last day with another's
    // arrival, which gives the mixed pictures '6' on the 12th and '5' on the 20th.
    const qint64 alquiler = nueva_reserva("alquilados", avenida, cliente, dia(12, 4), dia(20, 4));
    nueva_reserva("reservas", avenida, cliente, dia(20, 4), dia(25, 4));
    // Arrival and departure on the same day paint a single '4', with free days on both sides.
    nueva_reserva("reservas", avenida, cliente, dia(28, 4), dia(28, 4));

    nueva_reserva("reservas", atico, cliente, dia(3, 3), dia(8, 3));
    // Begins the day the previous one ends. With two reservations meeting, the arrival's picture
    // wins: day 8 is '3', not '4'.
    nueva_reserva("reservas", atico, cliente, dia(8, 3), dia(10, 3));
    nueva_reserva("alquilados", atico, cliente, dia(25, 4), dia(5, 5));

    // Both left-out properties have bookings inside March, so having bookings is not enough to
    // bring a property into the grid.
    nueva_reserva("reservas", borrada, cliente, dia(2, 3), dia(9, 3));
    nueva_reserva("alquilados", anual, cliente, dia(2, 3), dia(9, 3));

    const MesOcupacion m = leer_mes_ocupacion({3, 2021});
    EXPECT_EQ(m.meses_mostrados, QStringLiteral("Marzo / Abril"));
    ASSERT_EQ(m.casas.size(), 3);
    EXPECT_EQ(m.filas(), 9);

    struct Esperado {
        qint64 id;
        QString titulo;
        std::string marzo, abril;
    };
    // Avenida's April traced: four free days, '3' on the 5th, 'r' from 6 to 11, '6' on the 12th,
    // 'a' from 13 to 19, '5' on the 20th, 'r' from 21 to 24, '4' on the 25th, two free days, '4'
    // on the 28th, two free days, and a blank for the 31st that April lacks.
    const Esperado esperado[] = {
        {atico, "Ático Norte Ref: AN", "..3rrrr3r4" + libres(21), libres(24) + "1" + veces('a', 5) + " "},
        {avenida, "Avenida del Sol 2 Ref: ", libres(31),
         "....3" + veces('r', 6) + "6" + veces('a', 7) + "5rrrr4..4.. "},
        {calle, "Calle Mayor 1 Ref: M1", veces('r', 14) + "4....3" + veces('r', 11), veces('r', 30) + " "},
    };
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(esperado[k].titulo.toStdString());
        // Must stay a reference: casa_de_fila is compared by address below, and a copy would have
        // another one.
        const CasaOcupacion& c = m.casas[k];
        EXPECT_EQ(c.id, esperado[k].id);
        EXPECT_EQ(c.titulo, esperado[k].titulo);
        EXPECT_EQ(c.meses[0].etiqueta, QStringLiteral("Marzo-2021"));
        EXPECT_EQ(c.meses[1].etiqueta, QStringLiteral("Abril-2021"));
        EXPECT_EQ(fila_texto(c.meses[0]), esperado[k].marzo);
        EXPECT_EQ(fila_texto(c.meses[1]), esperado[k].abril);
        // The grid's rows: title, chosen month, next month.
        EXPECT_EQ(m.casa_de_fila(3 * k), &c);
        // A title row has no month, so the lookup gives null and callers have to test for it.
        EXPECT_EQ(m.mes_de_fila(3 * k), nullptr);
        EXPECT_EQ(m.mes_de_fila(3 * k + 2), &c.meses[1]);
    }

    // The turnover days show the rental's colour, and the cell keeps the booking it shows.
    const DiaOcupacion& doce = m.casas[1].meses[1].dias[11];
    EXPECT_EQ(doce.estado, EstadoDia::Alquilada);
    EXPECT_EQ(doce.tabla, TablaReserva::Alquiler);
    EXPECT_EQ(doce.id_reserva, alquiler);
    EXPECT_TRUE(doce.letra_blanca());
    EXPECT_EQ(m.casas[1].meses[1].dias[19].estado, EstadoDia::Alquilada); // picture 5 on the rented colour
    EXPECT_EQ(m.dia(5, 12), &doce);
    EXPECT_EQ(m.dia(3, 12), nullptr); // a title row
    // The first shown day is free and black.
    EXPECT_FALSE(m.casas[1].meses[0].dias[0].letra_blanca());
    // An id of 0 means no booking: the stay that ended on 1 March leaves no trace in the cell.
    EXPECT_EQ(m.casas[1].meses[0].dias[0].id_reserva, 0);
}

TEST_F(DatosOcupacion, SinCasasDeTemporadaNoHayFilas)
{
    // The table is not empty, so the zero rows come from leaving out the full-year property, not
    // from having nothing to read.
    temporada("Anual 4", "T", "Activa", "Todo el Año");
    EXPECT_EQ(leer_mes_ocupacion({3, 2021}).filas(), 0);
}

// The months shown, their labels and the days they lack.
TEST(MesesOcupacion, EtiquetasYDiasQueFaltan)
{
    struct Caso {
        MesElegido m;
        QString mostrados, etiqueta1, etiqueta2;
        std::string fila1, fila2;
    };
    // A row has 31 cells whatever the month, with the missing days blank at the end: three for
    // February 2021, two for the leap February of 2020. After December the second label moves on
    // to the next year.
    const Caso casos[] = {
        {{3, 2021}, "Marzo / Abril", "Marzo-2021", "Abril-2021", libres(31), libres(30) + " "},
        {{2, 2021}, "Febrero / Marzo", "Febrero-2021", "Marzo-2021", libres(28) + "   ", libres(31)},
        {{2, 2020}, "Febrero / Marzo", "Febrero-2020", "Marzo-2020", libres(29) + "  ", libres(31)},
        {{1, 2021}, "Enero / Febrero", "Enero-2021", "Febrero-2021", libres(31), libres(28) + "   "},
        {{12, 2021}, "Diciembre / Enero", "Diciembre-2021", "Enero-2022", libres(31), libres(31)},
        {{11, 2021}, "Noviembre / Diciembre", "Noviembre-2021", "Diciembre-2021", libres(30) + " ", libres(31)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mostrados.toStdString());
        // Built straight from values, without a database: one property with id 7 and no bookings,
        // so the existing days are all free and the blanks stand out.
        const MesOcupacion m = construir_mes_ocupacion(c.m, {{7, "Calle", "R"}}, {});
        EXPECT_EQ(m.meses_mostrados, c.mostrados);
        EXPECT_EQ(m.casas[0].meses[0].etiqueta, c.etiqueta1);
        EXPECT_EQ(m.casas[0].meses[1].etiqueta, c.etiqueta2);
        EXPECT_EQ(fila_texto(m.casas[0].meses[0]), c.fila1);
        EXPECT_EQ(fila_texto(m.casas[0].meses[1]), c.fila2);
    }
}

TEST(MesesOcupacion, DiciembrePintaHastaEneroDelAnoSiguiente)
{
    // The second stay crosses the year's end. December shows '3' on the 28th and 'r' to the 31st;
    // January goes on with 'r' on the 1st and 2nd and '4' on the 3rd.
    const QVector<ReservaPeriodo> r = {
        {TablaReserva::Reserva, 1, 7, 0, dia(1, 12), dia(20, 12)},
        {TablaReserva::Reserva, 2, 7, 0, dia(28, 12), dia(3, 1, 2022)},
    };
    const MesOcupacion m = construir_mes_ocupacion({12, 2021}, {{7, "Calle", "R"}}, r);
    EXPECT_EQ(fila_texto(m.casas[0].meses[0]), "3" + veces('r', 18) + "4" + libres(7) + "3rrr");
    EXPECT_EQ(fila_texto(m.casas[0].meses[1]), "rr4" + libres(28));
}

TEST(MesesOcupacion, MesYAnoEscritosSeComprueban)
{
    struct Caso {
        QString mes, anio;
        std::optional<std::pair<int, int>> leido;
        QString error;
    };
    // The month is checked before the year, so with both empty the month's message appears. Upper
    // and lower case do not matter in the month. The year must be a number as a whole: digits
    // followed by other text are refused, as are "21" and 9999, while 9998 is accepted.
    const Caso casos[] = {
        {"Marzo", "2021", std::pair{3, 2021}, ""},
        {"marzo", "2021", std::pair{3, 2021}, ""},
        {"DICIEMBRE", "9998", std::pair{12, 9998}, ""},
        {"", "2021", std::nullopt, "Debes seleccionar primero el mes"},
        {"", "", std::nullopt, "Debes seleccionar primero el mes"},
        {"Marzzo", "2021", std::nullopt, "Debes seleccionar primero el mes"},
        {"Marzo", "", std::nullopt, "Debe seleccionar el año"},
        {"Marzo", "21", std::nullopt, "Debe seleccionar el año"},
        {"Marzo", "2021'; drop table casas", std::nullopt, "Debe seleccionar el año"},
        {"Marzo", "9999", std::nullopt, "Debe seleccionar el año"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.mes + "|" + c.anio).toStdString());
        QString error;
        const auto m = leer_mes_elegido(c.mes, c.anio, &error);
        // Stops on a mismatch, so that below both optionals hold a value or neither does, and
        // reading c.leido is valid.
        ASSERT_EQ(m.has_value(), c.leido.has_value());
        if (m) {
            EXPECT_EQ(m->mes, c.leido->first);
            EXPECT_EQ(m->anio, c.leido->second);
        } else {
            EXPECT_EQ(error, c.error);
        }
    }
}

// --- details ---------------------------------------------------------------------------------

TEST(DetallesOcupacion, CadaMedioDiaMuestraQuienLlegaYQuienSale)
{
    const QDate d = dia(12, 4);
    // Booking ids and client ids are all different (10 with 100, 20 with 200), so taking one for
    // the other or mixing up two bookings shows in the results.
    const ReservaPeriodo sale_reserva{TablaReserva::Reserva, 10, 7, 100, dia(5, 4), d};
    const ReservaPeriodo llega_alquiler{TablaReserva::Alquiler, 20, 7, 200, d, dia(20, 4)};
    const ReservaPeriodo sale_alquiler{TablaReserva::Alquiler, 21, 7, 201, dia(1, 4), d};
    const ReservaPeriodo llega_reserva{TablaReserva::Reserva, 11, 7, 101, d, dia(25, 4)};
    const ReservaPeriodo otra_reserva{TablaReserva::Reserva, 12, 7, 102, dia(1, 4), d};

    struct Caso {
        const char* nombre;
        QVector<ReservaPeriodo> reservas;
        MediaDia media;
        qint64 arriba, abajo; // booking ids; 0 = none
        bool abajo_visible;
    };
    // The picture's table decides which booking goes on top, not the order of the list: in the
    // second case the arriving reservation is listed first but goes below the leaving rental. When
    // two reservations meet, the arriving one (11) goes on top and the leaving one (12) below. A
    // one-day booking fills both halves.
    const Caso casos[] = {
        {"reservada_alquilada", {sale_reserva, llega_alquiler}, MediaDia::reservada_alquilada, 10, 20, true},
        {"alquilada_reservada", {llega_reserva, sale_alquiler}, MediaDia::alquilada_reservada, 21, 11, true},
        {"libre_ocupada", {llega_alquiler}, MediaDia::libre_ocupada, 20, 0, false},
        {"dos reservas", {otra_reserva, llega_reserva}, MediaDia::libre_ocupada_reservada, 11, 12, true},
        {"un solo dia", {{TablaReserva::Reserva, 13, 7, 103, d, d}}, MediaDia::ocupada_salida_reservada, 13, 13, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const DetallesDia det = detalles_del_dia(c.reservas, d, tabla_de_media(c.media));
        ASSERT_TRUE(det.arriba);
        EXPECT_EQ(det.arriba->id, c.arriba);
        // An absent lower half is compared as 0, which no booking here uses as its id.
        EXPECT_EQ(det.abajo ? det.abajo->id : 0, c.abajo);
        EXPECT_EQ(det.abajo_visible, c.abajo_visible);
    }
    // The same day again with the table passed directly, to check that each half carries its own
    // booking's table, client or dates and not just the right id.
    const DetallesDia det = detalles_del_dia({sale_reserva, llega_alquiler}, d, TablaReserva::Reserva);
    EXPECT_EQ(det.arriba->tabla, TablaReserva::Reserva);
    EXPECT_EQ(det.arriba->id_cliente, 100);
    EXPECT_EQ(det.abajo->tabla, TablaReserva::Alquiler);
    EXPECT_EQ(det.abajo->desde, d);
}

// --- choosing the days ------------------------------------------------------------------------

DiaOcupacion libre(const QDate& d)
{
    DiaOcupacion x;
    x.fecha = d;
    x.estado = EstadoDia::Libre;
    return x;
}
// Without a picture this is a fully booked day, with one it is a half day. The state stays
// Reservada even for a rental's picture, so a test that gets Alquiler back proves the table was
// read from the picture.
DiaOcupacion ocupado(const QDate& d, MediaDia media = MediaDia::Ninguna)
{
    DiaOcupacion x;
    x.fecha = d;
    x.estado = EstadoDia::Reservada;
    x.media = media;
    x.id_reserva = 5;
    return x;
}

TEST(EleccionOcupacion, DosDiasLibresDeUnaCasaSeOfrecenParaAnadir)
{
    EleccionDias e;
    const DiaOcupacion d5 = libre(dia(5, 3)), d9 = libre(dia(9, 3)), d12 = libre(dia(12, 3));
    // The arguments are the grid row, the property's id and the day. The result is a request for
    // details, empty for a free day. The first click sets the arrival and shows no buttons yet, as
    // there is no departure.
    EXPECT_FALSE(e.pulsar(1, 7, &d5));
    EXPECT_EQ(e.panel, EleccionDias::Panel::Reservar);
    EXPECT_TRUE(e.ver_desde);
    EXPECT_FALSE(e.ver_botones);
    EXPECT_EQ(e.aviso, QStringLiteral("Seleccione la fecha de salida en el calendario"));
    e.pulsar(1, 7, &d9);
    EXPECT_EQ(e.desde, dia(5, 3));
    EXPECT_EQ(e.hasta, dia(9, 3));
    EXPECT_TRUE(e.ver_hasta && e.ver_botones && e.dias_elegidos());
    // A third day replaces the departure; the next month's row (below) keeps the choice.
    e.pulsar(1, 7, &d12);
    EXPECT_EQ(e.hasta, dia(12, 3));
    const DiaOcupacion abril = libre(dia(2, 4));
    e.pulsar(2, 7, &abril);
    EXPECT_EQ(e.desde, dia(5, 3));
    EXPECT_EQ(e.hasta, dia(2, 4));
    EXPECT_EQ(e.id_casa, 7);
}

TEST(EleccionOcupacion, UnaSalidaQueNoVieneDespuesDeLaLlegadaEmpiezaDeNuevo)
{
    for (int segundo : {4, 5}) { // before the arrival, and the same day (a stay needs a night)
        SCOPED_TRACE(segundo);
        // A new choice for each pass, so the first pass's error state cannot make the second one
        // succeed.
        EleccionDias e;
        const DiaOcupacion a = libre(dia(5, 3)), b = libre(dia(segundo, 3));
        e.pulsar(1, 7, &a);
        e.pulsar(1, 7, &b);
        // The arrival is dropped together with the wrong departure, so nothing of the failed
        // choice remains for the next click.
        EXPECT_FALSE(e.desde.isValid());
        EXPECT_FALSE(e.hasta.isValid());
        EXPECT_FALSE(e.ver_desde || e.ver_hasta || e.ver_botones);
        EXPECT_EQ(e.aviso, texto_error_orden_fechas);
        EXPECT_TRUE(e.aviso_negrita);
        EXPECT_EQ(e.cara, EleccionDias::Cara::Restablecer);
        EXPECT_EQ(e.panel, EleccionDias::Panel::Reservar);
    }
}

TEST(EleccionOcupacion, OtraCasaOUnaFilaMasArribaEmpiezanOtraEleccion)
{
    const DiaOcupacion a = libre(dia(5, 4)), b = libre(dia(9, 4)), c = libre(dia(20, 3));
    {
        EleccionDias e;
        e.pulsar(2, 7, &a);
        // The 9th is later than the chosen 5th and would be a valid departure, so only the change
        // of property explains its becoming the arrival.
        e.pulsar(5, 8, &b); // the next property's rows
        EXPECT_EQ(e.desde, dia(9, 4));
        EXPECT_FALSE(e.hasta.isValid());
        EXPECT_EQ(e.id_casa, 8);
    }
    {
        EleccionDias e;
        e.pulsar(2, 7, &a);
        // 20 March is before 5 April, but clicking a higher row starts a new choice instead of
        // giving the order error. The row therefore has to be looked at before the dates are
        // compared.
        e.pulsar(1, 7, &c); // the chosen month's row, above
        EXPECT_EQ(e.desde, dia(20, 3));
        EXPECT_FALSE(e.hasta.isValid());
        EXPECT_NE(e.aviso, texto_error_orden_fechas);
    }
}

TEST(EleccionOcupacion, UnDiaOcupadoSoloAvisaMientrasSeEligenDias)
{
    const DiaOcupacion lleno = ocupado(dia(10, 3)), a = libre(dia(5, 3)), b = libre(dia(8, 3));
    EleccionDias e;
    const EleccionDias antes = e;
    e.pulsar(1, 7, &lleno); // nothing chosen since opening: nothing at all
    EXPECT_EQ(e.aviso, antes.aviso);
    EXPECT_EQ(e.panel, antes.panel);
    e.pulsar(1, 7, &a);
    e.pulsar(1, 7, &b);
    // With a whole stay chosen, a fully booked day cancels both dates and hides the buttons,
    // besides showing its warning.
    e.pulsar(1, 7, &lleno);
    EXPECT_EQ(e.aviso, texto_dia_ocupado);
    EXPECT_TRUE(e.aviso_negrita);
    EXPECT_FALSE(e.desde.isValid() || e.hasta.isValid());
    EXPECT_FALSE(e.ver_botones);
    // Title rows and missing days do nothing.
    DiaOcupacion falta;
    e.aviso.clear();
    EXPECT_FALSE(e.pulsar(0, 7, nullptr));
    EXPECT_FALSE(e.pulsar(1, 7, &falta));
    EXPECT_TRUE(e.aviso.isEmpty());
}

TEST(EleccionOcupacion, UnMedioDiaPideSusDetallesYEsLaNuevaLlegada)
{
    const DiaOcupacion a = libre(dia(5, 3)), b = libre(dia(20, 3));
    struct Caso {
        int dia_medio;
        bool queda_salida;
    };
    // The chosen departure is the 20th. A half day on the 12th becomes the arrival and keeps it;
    // on the 20th no night would be left, and on the 25th the departure would come first, so in
    // both cases it is dropped and the buttons go.
    for (const Caso c : {Caso{12, true}, Caso{20, false}, Caso{25, false}}) {
        SCOPED_TRACE(c.dia_medio);
        EleccionDias e;
        e.pulsar(1, 7, &a);
        e.pulsar(1, 7, &b);
        const DiaOcupacion medio = ocupado(dia(c.dia_medio, 3), MediaDia::reservada_alquilada);
        const auto pedir = e.pulsar(1, 7, &medio);
        // Asserted because the request is read right after; a half day has to return one.
        ASSERT_TRUE(pedir);
        EXPECT_EQ(pedir->id_casa, 7);
        EXPECT_EQ(pedir->dia, dia(c.dia_medio, 3));
        EXPECT_EQ(pedir->tabla, TablaReserva::Reserva);
        EXPECT_EQ(e.panel, EleccionDias::Panel::Detalles);
        EXPECT_EQ(e.desde, dia(c.dia_medio, 3));
        EXPECT_EQ(e.hasta.isValid(), c.queda_salida);
        EXPECT_EQ(e.ver_botones, c.queda_salida);
        // Selection mode goes off with a half day, which is the state the fully booked click below
        // starts from.
        EXPECT_FALSE(e.modo_seleccion);
    }
    // After a half day a fully booked day does nothing.
    EleccionDias e;
    const DiaOcupacion medio = ocupado(dia(12, 3), MediaDia::libre_ocupada);
    // Clicked with nothing chosen before, a half day still returns its request and becomes the
    // arrival.
    EXPECT_EQ(e.pulsar(1, 7, &medio)->tabla, TablaReserva::Alquiler);
    const QString aviso = e.aviso;
    const DiaOcupacion lleno = ocupado(dia(13, 3));
    e.pulsar(1, 7, &lleno);
    EXPECT_EQ(e.aviso, aviso);
    EXPECT_EQ(e.desde, dia(12, 3));
}

TEST(EleccionOcupacion, ElBotonDeImagenCambiaDeCara)
{
    EleccionDias e;
    const DiaOcupacion a = libre(dia(5, 3));
    e.pulsar(1, 7, &a);
    e.restablecer();
    EXPECT_EQ(e.aviso, QStringLiteral("Seleccione los días en el calendario para añadir una reserva"));
    EXPECT_EQ(e.cara, EleccionDias::Cara::Restablecer);
    EXPECT_EQ(e.panel, EleccionDias::Panel::Reservar);
    // The button toggles: from Restablecer the press closes the panel and ends the selection, and
    // the next press opens the panel and resumes it.
    e.pulsar_boton_imagen();
    EXPECT_EQ(e.cara, EleccionDias::Cara::AnadirNuevo);
    EXPECT_EQ(e.panel, EleccionDias::Panel::Ninguno);
    EXPECT_FALSE(e.modo_seleccion);
    e.pulsar_boton_imagen();
    EXPECT_EQ(e.panel, EleccionDias::Panel::Reservar);
    EXPECT_TRUE(e.modo_seleccion);
    // Unlike the button's own closing of the panel, this hides the button as well.
    e.ocultar_panel();
    EXPECT_EQ(e.panel, EleccionDias::Panel::Ninguno);
    EXPECT_FALSE(e.ver_boton_imagen);
}

} // namespace
} // namespace velmora
