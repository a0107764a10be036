// Availability, saves, changes, conversion, deletions and lists of bookings.
#include "bookings/reservas_datos.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/filas.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Takes day, month, year, the reverse of QDate's own order, with June 2027 as default: d(5) is 5
// June 2027 and d(1, 7) is 1 July 2027.
QDate d(int dia, int mes = 6, int anio = 2027) { return QDate(anio, mes, dia); }

// Fixture with two houses and a client but no bookings, so each test stores just the ones it
// needs. The current day is fixed at 1 June 2027, which keeps the limit on how far ahead a rental
// may start independent of the clock.
class ReservasDatos : public EntornoPrueba {
protected:
    qint64 casa = 0, otra_casa = 0, cliente = 0;
    const QDate hoy = d(1);

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        casa = nueva_casa("R1", "Calle Mayor 1");
        otra_casa = nueva_casa("R2", "Calle Luna 2");
        cliente = nuevo_cliente("Ana", "Pérez");
    }

    // Builds a valid booking in memory and stores nothing. Its id is left at the default, so tests
    // of the change functions must set r.id to the row they mean.
    Reserva reserva(qint64 c, const QDate& desde, const QDate& hasta) const
    {
        Reserva r;
        r.id_casa = c;
        r.id_cliente = cliente;
        r.modo = "Temporada";
        r.importe = 1100;
        r.importe_propietario = 1000;
        r.desde = desde;
        r.hasta = hasta;
        return r;
    }

    // The table name is joined into the text because SQL cannot bind one as a parameter; the id is
    // bound.
    Consulta fila(const QString& tabla, qint64 id) const
    {
        return abrir_consulta("select * from " + tabla + " where id = ?", {id});
    }
};

// --- availability -------------------------------------------------------------------------

struct CasoSolape {
    // Shown when an expectation fails, to tell which case it was.
    const char* nombre;
    QDate desde, hasta;
    bool ocupada;
};

// Each of the 13 date cases runs once per table, 26 runs in all, so reservations and rentals are
// held to the same rule.
class Disponibilidad : public ReservasDatos, public ::testing::WithParamInterface<std::tuple<QString, CasoSolape>> {};

// A stored booking from 10/06 (arrival) to 20/06 (departure) in either table.
TEST_P(Disponibilidad, ReglaDeEstanciasSemiabiertas)
{
    const auto& [tabla, caso] = GetParam();
    nueva_reserva(tabla, casa, cliente, d(10), d(20));
    // The departure day is not a night of the stay. Two periods clash when each starts before the
    // other ends: 20 to 25 against the stored 10 to 20 is free because 20 is not before 20, while
    // 19 to 20 clashes over the night of the 19th.
    EXPECT_EQ(vivienda_ocupada(casa, caso.desde, caso.hasta), caso.ocupada) << caso.nombre;
    // The other house has no booking, so it must be free on the same dates; a query that forgot
    // the house would fail here.
    EXPECT_FALSE(vivienda_ocupada(otra_casa, caso.desde, caso.hasta)) << caso.nombre;
    EXPECT_EQ(estado_ocupacion_vivienda(casa, caso.desde, caso.hasta), caso.ocupada ? "Ocupada" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Disponibilidad,
    ::testing::Combine(
        ::testing::Values(QString("reservas"), QString("alquilados")),
        ::testing::Values(CasoSolape{"arrives on its departure day", d(20), d(25), false},
                          CasoSolape{"one night from its departure day", d(20), d(21), false},
                          CasoSolape{"departs on its arrival day", d(5), d(10), false},
                          CasoSolape{"one night before its arrival", d(9), d(10), false},
                          CasoSolape{"long before", d(1), d(5), false}, CasoSolape{"after", d(21), d(30), false},
                          CasoSolape{"same dates", d(10), d(20), true}, CasoSolape{"inside", d(12), d(15), true},
                          CasoSolape{"covers it", d(5), d(25), true}, CasoSolape{"starts inside", d(15), d(25), true},
                          CasoSolape{"ends inside", d(5), d(15), true},
                          CasoSolape{"its first night", d(10), d(11), true},
                          CasoSolape{"its last night", d(19), d(20), true})));

TEST_F(ReservasDatos, UnPeriodoQueCruzaElAnoLiberaElDiaDeEntrada)
{
    // The stay from 28 December to 1 January leaves on the day this booking arrives, so it is
    // free; one more night clashes. Comparing day and month without the year would get this wrong.
    nueva_reserva("reservas", casa, cliente, d(1, 1, 2027), d(10, 1, 2027));
    EXPECT_FALSE(vivienda_ocupada(casa, d(28, 12, 2026), d(1, 1, 2027)));
    EXPECT_TRUE(vivienda_ocupada(casa, d(28, 12, 2026), d(2, 1, 2027)));
}

// The typed-dates searches' rule against the booking screen's, on a rental from 10/06 to
// 20/06: both ends of each count there, and only rentals block.
TEST_F(ReservasDatos, LasDosReglasDeSolape)
{
    nueva_reserva("alquilados", casa, cliente, d(10), d(20));
    nueva_reserva("reservas", otra_casa, cliente, d(10), d(20));
    struct Caso {
        const char* nombre;
        QDate desde, hasta;
        // toca counts shared end days as contact, while ocupa needs a shared night.
        bool toca, ocupa; // alquiler_en_periodo, vivienda_ocupada
    };
    // The first two cases are where the rules part: the periods share just one end day with the
    // rental, which touches it but takes no night from it.
    const Caso casos[] = {
        {"starts on its departure day", d(20), d(25), true, false},
        {"ends on its arrival day", d(5), d(10), true, false},
        {"inside", d(12), d(15), true, true},
        {"covers it", d(5), d(25), true, true},
        {"after", d(21), d(25), false, false},
        {"before", d(1), d(9), false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(alquiler_en_periodo(casa, c.desde, c.hasta), c.toca) << c.nombre;
        EXPECT_EQ(vivienda_ocupada(casa, c.desde, c.hasta), c.ocupa) << c.nombre;
        // A reservation never blocks the typed-dates searches.
        EXPECT_FALSE(alquiler_en_periodo(otra_casa, c.desde, c.hasta)) << c.nombre;
    }
    // Dates as given, in the wrong order: the rule's first clause alone can hold, and it
    // catches a stored rental exactly as the period in order would.
    EXPECT_TRUE(alquiler_en_periodo(casa, d(25), d(5)));
    EXPECT_TRUE(alquiler_en_periodo(casa, d(15), d(12)));
    EXPECT_TRUE(alquiler_en_periodo(casa, d(25), d(20)));
    // Put in order this is 21 to 25, which starts the day after the rental ends, so it misses. The
    // period 20 to 25 just before it still meets the departure day.
    EXPECT_FALSE(alquiler_en_periodo(casa, d(25), d(21)));
}

// A period without nights, or with a null date, throws instead of answering false, which a caller
// would read as a free house.
TEST_F(ReservasDatos, PeriodWhoseEndIsNotAfterItsStartIsNoPeriod)
{
    EXPECT_THROW(vivienda_ocupada(casa, d(10), d(10)), ErrorBD);
    EXPECT_THROW(vivienda_ocupada(casa, d(10), d(9)), ErrorBD);
    EXPECT_THROW(vivienda_ocupada(casa, QDate(), d(9)), ErrorBD);
}

TEST_F(ReservasDatos, LaReservaEditadaSoloSeExcluyeDeSuPropiaComprobacion)
{
    const qint64 r = nueva_reserva("reservas", casa, cliente, d(10), d(20));
    // The booking to leave out is named by table and id. The new dates, 12 to 22, overlap its own
    // stored 10 to 20, which would otherwise block the change.
    EXPECT_FALSE(vivienda_ocupada(casa, d(12), d(22), {TablaReserva::Reserva, r}));
    // The same id in the other table is another booking.
    EXPECT_TRUE(vivienda_ocupada(casa, d(12), d(22), {TablaReserva::Alquiler, r}));
    // This rental shares the night of the 21st with 12 to 22. Leaving out the edited reservation
    // must not hide other bookings.
    nueva_reserva("alquilados", casa, cliente, d(21), d(30));
    EXPECT_TRUE(vivienda_ocupada(casa, d(12), d(22), {TablaReserva::Reserva, r}));
}

// --- new rental ---------------------------------------------------------------------------------

TEST_F(ReservasDatos, ElAlquilerSeGuardaConTodasSusColumnas)
{
    // The start, 5 June, is four days after hoy and so within the limit for rentals.
    const ResultadoReserva res = guardar_alquiler(reserva(casa, d(5), d(20)), hoy);
    ASSERT_TRUE(res.ok());
    const Consulta q = fila("alquilados", res.id);
    ASSERT_FALSE(q.vacia());
    EXPECT_EQ(q.entero("id_casa"), casa);
    EXPECT_EQ(q.entero("id_cliente"), cliente);
    EXPECT_EQ(q.texto("modo"), "Temporada");
    EXPECT_DOUBLE_EQ(q.numero("importe"), 1100);
    EXPECT_DOUBLE_EQ(q.numero("importe_propietario"), 1000);
    // Dates are stored as ISO text, year first.
    EXPECT_EQ(q.texto("fecha_desde"), "2027-06-05");
    EXPECT_EQ(q.texto("fecha_hasta"), "2027-06-20");
}

// Each case spoils or shifts a booking that is otherwise valid, so the answer can be put down to
// that change alone. Starting a month in the past is accepted; the limit looks only forward.
TEST_F(ReservasDatos, RentalRefusals)
{
    struct Caso {
        const char* nombre;
        std::function<void(Reserva&)> cambiar;
        Rechazo esperado;
    };
    const std::vector<Caso> casos = {
        {"start 15 days ahead",
         [&](Reserva& r) {
             // 1 June plus 15 days is 16 June, the last start allowed.
             r.desde = hoy.addDays(15);
             r.hasta = hoy.addDays(30);
         },
         Rechazo::Ninguno},
        {"start 16 days ahead",
         [&](Reserva& r) {
             // 17 June, one day past the limit, is already too far ahead.
             r.desde = hoy.addDays(16);
             r.hasta = hoy.addDays(30);
         },
         Rechazo::InicioLejano},
        {"start a month ago", [&](Reserva& r) { r.desde = hoy.addMonths(-1); }, Rechazo::Ninguno},
        {"no start date", [](Reserva& r) { r.desde = QDate(); }, Rechazo::FechasVacias},
        {"no end date", [](Reserva& r) { r.hasta = QDate(); }, Rechazo::FechasVacias},
        {"end on the start day", [](Reserva& r) { r.hasta = r.desde; }, Rechazo::FechasVacias},
        {"no client", [](Reserva& r) { r.id_cliente = 0; }, Rechazo::SinCliente},
        {"unknown property", [](Reserva& r) { r.id_casa = 0; }, Rechazo::SinCasa},
        {"deleted property", [](Reserva& r) { r.id_casa = 999; }, Rechazo::SinCasa},
    };
    for (const Caso& c : casos) {
        // A house takes a single rental, so one saved by an earlier case would make the next be
        // refused for the wrong reason.
        ejecutar_sql("delete from alquilados");
        Reserva r = reserva(casa, d(5), d(20));
        c.cambiar(r);
        const ResultadoReserva res = guardar_alquiler(r, hoy);
        EXPECT_EQ(res.rechazo, c.esperado) << c.nombre;
        // A refusal must also leave the table empty, not merely return its code.
        EXPECT_EQ(filas("alquilados"), c.esperado == Rechazo::Ninguno ? 1 : 0) << c.nombre;
    }
}

TEST_F(ReservasDatos, UnaSegundaPulsacionDeAlquilarSeRechazaPorOcupada)
{
    ASSERT_TRUE(guardar_alquiler(reserva(casa, d(5), d(20)), hoy).ok());
    // The repeat breaks two rules, the clash of dates and the second rental for one house;
    // guardar_alquiler reports the clash.
    EXPECT_EQ(guardar_alquiler(reserva(casa, d(5), d(20)), hoy).rechazo, Rechazo::Ocupada);
    EXPECT_EQ(filas("alquilados"), 1);
}

TEST_F(ReservasDatos, UnaViviendaTieneUnSoloAlquilerActualSeanCualesSeanSusFechas)
{
    // This rental ended on 1 March, three months before hoy, and shares no night with the new one.
    // While its row exists, the house still counts as rented.
    nueva_reserva("alquilados", casa, cliente, d(1, 1), d(1, 3));
    EXPECT_EQ(guardar_alquiler(reserva(casa, d(5), d(20)), hoy).rechazo, Rechazo::SegundoAlquiler);
    // The same dates as a reservation are free.
    EXPECT_TRUE(guardar_reserva(reserva(casa, d(5), d(20))).ok());
}

TEST_F(ReservasDatos, UnAlquilerQueSeSolapaConUnaReservaEstaOcupado)
{
    nueva_reserva("reservas", casa, cliente, d(15), d(25));
    EXPECT_EQ(guardar_alquiler(reserva(casa, d(5), d(20)), hoy).rechazo, Rechazo::Ocupada);
    // Ending on the 15th, the day the reservation arrives, leaves no shared night.
    EXPECT_TRUE(guardar_alquiler(reserva(casa, d(5), d(15)), hoy).ok());
}

// --- new reservation -------------------------------------------------------------------------------

// The reservation keeps the owner's amount, which its rental takes later.
TEST_F(ReservasDatos, LaReservaGuardaElImporteDelPropietario)
{
    // A start a year ahead is accepted: guardar_reserva is not given the current day, and the
    // 15-day limit applies to rentals alone.
    const ResultadoReserva res = guardar_reserva(reserva(casa, d(5, 6, 2028), d(20, 6, 2028)));
    ASSERT_TRUE(res.ok());
    const Consulta q = fila("reservas", res.id);
    EXPECT_DOUBLE_EQ(q.numero("importe_propietario"), 1000);
    EXPECT_DOUBLE_EQ(q.numero("importe"), 1100);
    EXPECT_EQ(q.texto("fecha_desde"), "2028-06-05");
}

TEST_F(ReservasDatos, ReservationRefusals)
{
    nueva_reserva("alquilados", casa, cliente, d(10), d(20));
    Reserva sin_cliente = reserva(casa, d(1, 7), d(5, 7));
    sin_cliente.id_cliente = 0;
    EXPECT_EQ(guardar_reserva(sin_cliente).rechazo, Rechazo::SinCliente);
    EXPECT_EQ(guardar_reserva(reserva(0, d(1, 7), d(5, 7))).rechazo, Rechazo::SinCasa);
    EXPECT_EQ(guardar_reserva(reserva(casa, d(15), d(25))).rechazo, Rechazo::Ocupada);
    // The 15th lies inside the rental, yet the answer is about the dates. They have to be checked
    // before availability, because vivienda_ocupada throws on a period without nights.
    EXPECT_EQ(guardar_reserva(reserva(casa, d(15), d(15))).rechazo, Rechazo::FechasVacias);
    EXPECT_EQ(filas("reservas"), 0);
}

TEST_F(ReservasDatos, UnaReservaReescritaNoSeOcupaASiMisma)
{
    const qint64 r = nueva_reserva("reservas", casa, cliente, d(10), d(20));
    // The second argument names the row to rewrite. That row is left out of the availability
    // check, keeps its id and no new one is added.
    const ResultadoReserva res = guardar_reserva(reserva(casa, d(12), d(22)), r);
    ASSERT_TRUE(res.ok());
    EXPECT_EQ(res.id, r);
    EXPECT_EQ(filas("reservas"), 1);
    EXPECT_EQ(fila("reservas", r).texto("fecha_hasta"), "2027-06-22");
    // An id with no row is refused, not inserted as new. The dates are also taken by r at this
    // point, so the missing row is reported ahead of the clash.
    EXPECT_EQ(guardar_reserva(reserva(casa, d(12), d(22)), 999).rechazo, Rechazo::NoEncontrada);
}

// --- changes ---------------------------------------------------------------------------------------

TEST_F(ReservasDatos, CambiarUnAlquilerCompruebaExcluyendoseASiMismo)
{
    const qint64 a = nueva_reserva("alquilados", casa, cliente, d(10), d(20));
    nueva_reserva("alquilados", otra_casa, cliente, d(1), d(5));
    nueva_reserva("reservas", casa, cliente, d(25), d(30));

    // 12 to 25 overlaps the rental's own 10 to 20, which is ignored, and ends on the day the
    // reservation arrives, which is allowed.
    Reserva r = reserva(casa, d(12), d(25));
    r.id = a;
    EXPECT_TRUE(cambiar_alquiler(r).ok());
    EXPECT_EQ(fila("alquilados", a).texto("fecha_hasta"), "2027-06-25");

    // One day more takes the night of the 25th, the reservation's first.
    r.hasta = d(26);
    EXPECT_EQ(cambiar_alquiler(r).rechazo, Rechazo::Ocupada);
    // The other house is free on these dates, as its rental ended on the 5th. The refusal
    // therefore comes from the rule of one rental per house.
    r = reserva(otra_casa, d(12), d(20));
    r.id = a;
    EXPECT_EQ(cambiar_alquiler(r).rechazo, Rechazo::SegundoAlquiler);
    // The refused move has left the stored row on its first house.
    EXPECT_EQ(fila("alquilados", a).entero("id_casa"), casa);
    r.id = 999;
    EXPECT_EQ(cambiar_alquiler(r).rechazo, Rechazo::NoEncontrada);
}

TEST_F(ReservasDatos, CambiarUnaReservaGuardaElImporteDelPropietarioMostrado)
{
    // Inserted directly to start from an owner's amount of 400, so that finding 9999 afterwards
    // proves the change wrote it.
    const qint64 id = conexion()
                          .insertar("reservas", {{"id_casa", casa},
                                                 {"id_cliente", cliente},
                                                 {"importe_propietario", 400.0},
                                                 {"fecha_desde", d(10)},
                                                 {"fecha_hasta", d(20)}})
                          .id;
    Reserva r = reserva(otra_casa, d(11), d(19));
    r.id = id;
    r.importe_propietario = 9999;
    ASSERT_TRUE(cambiar_reserva(r).ok());
    const Consulta q = fila("reservas", id);
    EXPECT_DOUBLE_EQ(q.numero("importe_propietario"), 9999);
    EXPECT_EQ(q.entero("id_casa"), otra_casa);
    // Rentals block a reservation's change too: 15 to 16 falls inside the 11 to 19 being saved
    // again.
    nueva_reserva("alquilados", otra_casa, cliente, d(15), d(16));
    EXPECT_EQ(cambiar_reserva(r).rechazo, Rechazo::Ocupada);
}

// --- conversion --------------------------------------------------------------------------------------

TEST_F(ReservasDatos, LaConversionInsertaElAlquilerYBorraLaReservaALaVez)
{
    const qint64 id = nueva_reserva("reservas", casa, cliente, d(10), d(20));
    // The final true asks for the reservation to be deleted. It holds the very dates being rented,
    // so the check must leave it out or no conversion could succeed.
    const ResultadoReserva res = convertir_reserva(id, reserva(casa, d(10), d(20)), true);
    ASSERT_TRUE(res.ok());
    EXPECT_FALSE(fila("alquilados", res.id).vacia());
    EXPECT_EQ(filas("reservas"), 0);
}

TEST_F(ReservasDatos, ConvertirConservandoLaReservaYUnaSegundaSeRechaza)
{
    const qint64 id = nueva_reserva("reservas", casa, cliente, d(10), d(20));
    // With false the reservation stays beside its new rental.
    ASSERT_TRUE(convertir_reserva(id, reserva(casa, d(10), d(20)), false).ok());
    EXPECT_EQ(filas("reservas"), 1);
    // The house now has a rental on these same dates, so both refusals would fit. A conversion
    // reports the second rental, unlike guardar_alquiler, which reports a repeated save as a clash
    // of dates.
    EXPECT_EQ(comprobar_conversion(id, reserva(casa, d(10), d(20))), Rechazo::SegundoAlquiler);
    EXPECT_EQ(convertir_reserva(id, reserva(casa, d(10), d(20)), true).rechazo, Rechazo::SegundoAlquiler);
    EXPECT_EQ(filas("alquilados"), 1);
    // Deletion was asked for in the refused attempt, but a refusal must not cost the reservation.
    EXPECT_EQ(filas("reservas"), 1);
}

TEST_F(ReservasDatos, UnaConversionQueSeSolapaConOtraReservaSeRechaza)
{
    const qint64 id = nueva_reserva("reservas", casa, cliente, d(10), d(20));
    // Arrives the day the first one leaves, so the two coexist. Converting the first with its end
    // moved to the 21st takes the night of the 20th, and only the converted reservation is left
    // out of the check.
    nueva_reserva("reservas", casa, cliente, d(20), d(25));
    EXPECT_EQ(convertir_reserva(id, reserva(casa, d(10), d(21)), true).rechazo, Rechazo::Ocupada);
    EXPECT_EQ(filas("alquilados"), 0);
    EXPECT_EQ(filas("reservas"), 2);
}

TEST_F(ReservasDatos, UnFalloAMitadDeConversionNoDejaNadaAMedias)
{
    const qint64 id = nueva_reserva("reservas", casa, cliente, d(10), d(20));
    // The trigger makes SQLite abort the deletion, one half of the conversion. The other half, the
    // new rental, must not remain on its own.
    ejecutar_sql("create trigger fallo before delete on reservas begin select raise(abort, 'disco lleno'); end");
    EXPECT_THROW(convertir_reserva(id, reserva(casa, d(10), d(20)), true), ErrorBD);
    EXPECT_EQ(filas("alquilados"), 0);
    EXPECT_EQ(filas("reservas"), 1);
    // A transaction left open would take in whatever is written next on this connection.
    EXPECT_FALSE(conexion().en_transaccion());
}

TEST_F(ReservasDatos, UnAlquilerQueFallaAlEscribirseSeDeshace)
{
    // Fires once the row has been inserted, so the failure comes after the write and not before
    // it. Database failures reach the caller as ErrorBD; broken booking rules come back as a
    // Rechazo.
    ejecutar_sql("create trigger fallo after insert on alquilados begin select raise(abort, 'disco lleno'); end");
    EXPECT_THROW(guardar_alquiler(reserva(casa, d(5), d(20)), hoy), ErrorBD);
    EXPECT_EQ(filas("alquilados"), 0);
    EXPECT_FALSE(conexion().en_transaccion());
}

// --- deletion -----------------------------------------------------------------------------------------

TEST_F(ReservasDatos, LaEliminacionDiceSiLaFilaExistia)
{
    const qint64 r = nueva_reserva("reservas", casa, cliente, d(10), d(20));
    const qint64 a = nueva_reserva("alquilados", casa, cliente, d(10), d(20));
    EXPECT_TRUE(eliminar_reserva_bd(TablaReserva::Reserva, r));
    // Deleting a row that is already gone is no error; it just answers false.
    EXPECT_FALSE(eliminar_reserva_bd(TablaReserva::Reserva, r));
    EXPECT_EQ(filas("alquilados"), 1);
    EXPECT_TRUE(eliminar_reserva_bd(TablaReserva::Alquiler, a));
    // Id 0 matches no row and gets the same answer.
    EXPECT_FALSE(eliminar_reserva_bd(TablaReserva::Alquiler, 0));
}

// --- reading --------------------------------------------------------------------------------------------

TEST_F(ReservasDatos, ElPrecioDelClienteSumaLaComisionEnCentimos)
{
    // 600 plus 10 % is 660 for the client, while precio stays at the bare 600.
    ejecutar_sql("update casas set precio = 600, comision = 10, modo = 'Temporada' where id = ?", {casa});
    // 7.5 % of 333.33 is 24.99975, which makes 358.32975 in all; the client's price is rounded to
    // whole cents, 358.33.
    ejecutar_sql("update casas set precio = 333.33, comision = 7.5 where id = ?", {otra_casa});
    const auto p = leer_precio_casa(casa);
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(p->importe_cliente, 660);
    EXPECT_DOUBLE_EQ(p->precio, 600);
    EXPECT_EQ(p->modo, "Temporada");
    EXPECT_DOUBLE_EQ(leer_precio_casa(otra_casa)->importe_cliente, 358.33);
    EXPECT_FALSE(leer_precio_casa(999));
}

TEST_F(ReservasDatos, PrecioDeTemporadaDeLaVivienda)
{
    const qint64 t = conexion().insertar("temporadas_alquiler", {{"temporada", "Verano"}}).id;
    // Added after Verano but expected first, so the names come back in alphabetical order and not
    // in order of insertion.
    conexion().insertar("temporadas_alquiler", {{"temporada", "Invierno"}});
    conexion().insertar("info_temporadas_alquiler", {{"id_casa", casa}, {"id_temporada", t}, {"importe", 950.0}});
    EXPECT_EQ(nombres_temporadas(), (QStringList{"Invierno", "Verano"}));
    EXPECT_EQ(importe_temporada(casa, "Verano"), 950.0);
    // The season exists but has no price for this house, which gives an empty result and not an
    // amount of 0.
    EXPECT_FALSE(importe_temporada(casa, "Invierno"));
    EXPECT_FALSE(importe_temporada(otra_casa, "Verano"));
    // The apostrophe would end a quoted SQL string early if the name were pasted into the query;
    // here it simply finds nothing.
    EXPECT_FALSE(importe_temporada(casa, "O'Brien"));
}

TEST_F(ReservasDatos, ElDetalleDeUnaReservaDiceSiFaltaViviendaOCliente)
{
    const qint64 a = nueva_reserva("alquilados", casa, cliente, d(10), d(20));
    auto det = leer_reserva(TablaReserva::Alquiler, a);
    ASSERT_TRUE(det);
    EXPECT_EQ(det->direccion, "Calle Mayor 1");
    EXPECT_EQ(det->cliente, "Ana Pérez");
    // The rental is left pointing at rows that no longer exist. It must still be readable, with
    // address and client empty, so that a screen can say which one is missing.
    ejecutar_sql("delete from clientes");
    ejecutar_sql("delete from casas");
    det = leer_reserva(TablaReserva::Alquiler, a);
    EXPECT_FALSE(det->direccion);
    EXPECT_FALSE(det->cliente);
    EXPECT_FALSE(leer_reserva(TablaReserva::Reserva, a));
    // Found by the house id kept in the rental itself, so it works even with the house deleted.
    EXPECT_EQ(alquiler_de_casa(casa)->reserva.id, a);
    EXPECT_FALSE(alquiler_de_casa(otra_casa));
}

// --- lists ----------------------------------------------------------------------------------------------

TEST_F(ReservasDatos, LasListasFiltranYConservanReservasSinSusFilas)
{
    const qint64 otro = nuevo_cliente("Luis", "Gómez");
    conexion().actualizar("clientes", otro, {{"telefono", "600111222"}});
    nueva_reserva("alquilados", casa, cliente, d(1), d(20));
    nueva_reserva("alquilados", otra_casa, otro, d(1, 5), d(20, 7));
    // Neither house 999 nor client 888 exists. It leaves in July 2026, a year before the other
    // July departure, which gives the year filter something to tell apart.
    nueva_reserva("alquilados", 999, 888, d(1, 5), d(20, 7, 2026));
    nueva_reserva("reservas", otra_casa, otro, d(1, 8), d(20, 8));

    // Gathers the rows that recorrer_listado hands over one at a time, so they can be counted and
    // indexed.
    auto listar = [](TablaReserva t, FiltroListado f) {
        QVector<FilaListado> r;
        recorrer_listado(t, f, [&](const FilaListado& fl) { r.push_back(fl); });
        return r;
    };
    const auto todos = listar(TablaReserva::Alquiler, {});
    // Stops the test if rows are missing, since the checks below index up to 2.
    ASSERT_EQ(todos.size(), 3);
    EXPECT_EQ(todos[1].cliente, "Luis Gómez");
    EXPECT_EQ(todos[1].telefono, "600111222");
    EXPECT_EQ(todos[1].referencia, "R2");
    EXPECT_EQ(todos[1].hasta, d(20, 7));
    EXPECT_EQ(todos[2].direccion, "");
    EXPECT_EQ(todos[2].cliente, "");
    // The row holds 999, yet the list gives 0: a missing house or client is shown by id 0, not by
    // the dangling id.
    EXPECT_EQ(todos[2].id_casa, 0);
    EXPECT_EQ(todos[2].id_cliente, 0);

    using T = FiltroListado::Tipo;
    EXPECT_EQ(listar(TablaReserva::Alquiler, {T::Casa, casa}).size(), 1);
    EXPECT_EQ(listar(TablaReserva::Alquiler, {T::Cliente, otro}).size(), 1);
    EXPECT_EQ(listar(TablaReserva::Reserva, {T::Cliente, otro}).size(), 1);
    EXPECT_EQ(listar(TablaReserva::Alquiler, {T::SalidaMes, 0, 7, 2027}).size(), 1);
    // Year 0 means any year, so the July departures of 2027 and 2026 both count.
    EXPECT_EQ(listar(TablaReserva::Alquiler, {T::SalidaMes, 0, 7, 0}).size(), 2);
    // The count must agree with the rows listed under the same filter.
    EXPECT_EQ(contar_listado(TablaReserva::Alquiler, {T::SalidaMes, 0, 7, 0}), 2);
    // This reservation leaves in August and is still listed, as the departure month narrows
    // rentals only.
    EXPECT_EQ(listar(TablaReserva::Reserva, {T::SalidaMes, 0, 7, 2027}).size(), 1);
    EXPECT_EQ(contar_listado(TablaReserva::Reserva, {T::Casa, casa}), 0);
}

} // namespace
