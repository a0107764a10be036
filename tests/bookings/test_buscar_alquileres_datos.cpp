// What the free-dates search, the departures chart and the history browsers read.
#include "bookings/reservas_datos.h"
#include "bookings/reservas_servicios.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/filas.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Checks the queries behind the free-dates search, the departures chart and the history lists
// directly on the database, without any screen. libres() and historico() drain a cursor into a
// vector, so a test compares contents and order in one step. The fixtures insert bookings around
// the edges that matter, such as a shared arrival and departure day or a year's end. Counting
// functions are set against the lists they summarise, because the screens show both.
QDate d(int dia, int mes = 8, int anio = 2027) { return QDate(anio, mes, dia); }

// Ids of the free properties in the order the query returns them, read from column 0. Both
// arguments are days as clicked; the departure is not a night of the stay.
QVector<qint64> libres(const QDate& llegada, const QDate& salida)
{
    QVector<qint64> ids;
    Cursor c = abrir_casas_libres(llegada, salida);
    while (c.siguiente()) ids << c.entero(0);
    return ids;
}

// --- free dates -------------------------------------------------------------------------

struct CasoLibre {
    // Serves twice: as the text of a failure and, with underscores for spaces, as part of the
    // test's name.
    const char* nombre;
    QDate llegada, salida; // the days clicked: arrival and departure
    // Whether the booked property is expected in the list for this stay.
    bool libre;
};

class CasasLibres : public EntornoPrueba, public ::testing::WithParamInterface<std::tuple<QString, CasoLibre>> {};

// A stored booking from 10/08 (arrival) to 15/08 (departure) in either table; another
// property with no booking is always listed, a withdrawn one never.
TEST_P(CasasLibres, BordesDeLaEstancia)
{
    // A stay collides when it arrives before the stored departure and leaves after the stored
    // arrival. From the 14th to the 15th, 14 < 15 and 15 > 10, so it is blocked; from the 9th to
    // the 10th, 10 > 10 fails, so it is free.
    const auto& [tabla, caso] = GetParam();
    const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
    const qint64 otra = nueva_casa("R2", "Calle Luna 2");
    nueva_casa({{"referencia", "R3"}, {"direccion_casa", "Calle Sol 3"}, {"estado", "Borrado"}});
    const qint64 cliente = nuevo_cliente("Ana", "Pérez");
    nueva_reserva(tabla, casa, cliente, d(10), d(15));
    // Built in the order the properties were created, which is also the order expected from the
    // query.
    QVector<qint64> esperadas;
    if (caso.libre) esperadas << casa;
    esperadas << otra;
    EXPECT_EQ(libres(caso.llegada, caso.salida), esperadas) << caso.nombre;
}

// Two tables by ten stays make twenty tests, so rentals and reservations are held to the same
// borders.
INSTANTIATE_TEST_SUITE_P(
    AlquileresYReservas, CasasLibres,
    ::testing::Combine(::testing::Values(QStringLiteral("alquilados"), QStringLiteral("reservas")),
                       ::testing::Values(
                           // One night on the booking's departure day: the departure day is free.
                           CasoLibre{"una noche el dia de salida", d(15), d(16), true},
                           CasoLibre{"una noche la vispera de la llegada", d(9), d(10), true},
                           CasoLibre{"una noche el dia de llegada", d(10), d(11), false},
                           CasoLibre{"una noche la ultima noche", d(14), d(15), false},
                           CasoLibre{"varias noches que acaban el dia de llegada", d(5), d(10), true},
                           CasoLibre{"varias noches desde el dia de salida", d(15), d(20), true},
                           CasoLibre{"varias noches que pisan la llegada", d(5), d(11), false},
                           CasoLibre{"varias noches que pisan la salida", d(14), d(20), false},
                           CasoLibre{"dentro", d(11), d(13), false},
                           CasoLibre{"cubre toda la reserva", d(1), d(31), false})),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a parameter's name, hence the
        // replaced spaces. The table's name in front keeps the two runs of each case apart, as in
        // alquilados_dentro and reservas_dentro.
        QString n = std::get<0>(info.param) + QLatin1Char('_') + QString::fromUtf8(std::get<1>(info.param).nombre);
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.toStdString();
    });

// Zero nights or a reversed stay must give nothing even though a property without bookings exists.
// A plain overlap test would find no collision and list it.
TEST_F(EntornoPrueba, UnaSalidaQueNoEsPosteriorNoDaNinguna)
{
    nueva_casa("R1", "Calle Mayor 1");
    EXPECT_TRUE(libres(d(10), d(10)).isEmpty());
    EXPECT_TRUE(libres(d(10), d(9)).isEmpty());
}

// --- departures per month ----------------------------------------------------------------

class SalidasPorMes : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // One property for every booking: the counts depend on the dates alone, so overlapping
        // stays do no harm here.
        const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
        const qint64 cliente = nuevo_cliente("Ana", "Pérez");
        // Across a year's end: December 2026, January and March 2027, March 2028.
        for (const QDate& fin :
             {d(31, 12, 2026), d(1, 12, 2026), d(1, 1, 2027), d(31, 1, 2027), d(15, 3, 2027), d(1, 3, 2028)})
            nueva_reserva(QStringLiteral("alquilados"), casa, cliente, fin.addDays(-10), fin);
        // Archived and reserved bookings are not departures.
        nueva_reserva(QStringLiteral("historico_alquilados"), casa, cliente, d(1, 3, 2027), d(10, 3, 2027));
        // Ends in March 2027 like the archived one above. If either were counted, March would
        // exceed the single rental that ends on the 15th.
        nueva_reserva(QStringLiteral("reservas"), casa, cliente, d(1, 3, 2027), d(10, 3, 2027));
    }
};

TEST_F(SalidasPorMes, CuentaCadaMesDelAnioOTodos)
{
    // Year 0 stands for every year. January has the 1st and the 31st, the two edges of the month;
    // March joins 2027 and 2028; December has both ends from 2026.
    const std::array<int, 12> todos = salidas_por_mes(0);
    EXPECT_EQ(todos, (std::array<int, 12>{2, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(salidas_por_mes(2026), (std::array<int, 12>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
    EXPECT_EQ(salidas_por_mes(2027), (std::array<int, 12>{2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A short number is a year of its own and not a prefix: 20 must not match 2026 or 2027, so the
    // twelve counts are zero.
    EXPECT_EQ(salidas_por_mes(20), (std::array<int, 12>{}));
}

// The list a bar opens holds exactly the rentals the bar counts.
TEST_F(SalidasPorMes, LaListaDeUnMesTieneLasFilasQueCuenta)
{
    // Four years by twelve months, empty ones included, since an empty bar also opens a list and
    // that list must be empty too.
    for (int anio : {0, 2026, 2027, 2028})
        for (int mes = 1; mes <= 12; ++mes) {
            FiltroListado f;
            f.tipo = FiltroListado::Tipo::SalidaMes;
            f.mes = mes;
            f.anio = anio;
            EXPECT_EQ(contar_listado(TablaReserva::Alquiler, f), salidas_por_mes(anio)[size_t(mes - 1)])
                << anio << "/" << mes;
        }
}

// The year box is free text, so the result is a number that can go into a query, 0 for every year,
// or no value.
TEST(AnioDeTexto, SoloNumerosEnterosOTodos)
{
    EXPECT_EQ(anio_de_texto(QStringLiteral("Todos los Años")), 0);
    EXPECT_EQ(anio_de_texto(QStringLiteral("2021")), 2021);
    // Accepted as a number although no booking matches it, which leaves the chart empty while the
    // user is still typing 2027.
    EXPECT_EQ(anio_de_texto(QStringLiteral("20")), 20);
    // Covers empty text, trailing characters, a sign, a decimal, too many digits and digits of
    // another script. A typed "0" is refused too, so it cannot pass for the value that means every
    // year.
    for (const char* malo : {"", "20x", "2021 or 1=1", "-2021", "0", "2021.5", "12345", "٢٠٢١", "9999"})
        EXPECT_FALSE(anio_de_texto(QString::fromUtf8(malo)).has_value()) << malo;
}

// --- history --------------------------------------------------------------------------------

struct FilaHistorico {
    // The members follow the cursor's columns 0 to 7, because historico() fills them by position.
    // Ids are kept as text, as stored, even when nothing exists under them.
    QString id_casa, id_cliente, direccion, nombre, apellidos, modo;
    QDate desde, hasta;
};

// The default filter has no dates set and lists the whole table.
QVector<FilaHistorico> historico(TablaHistorico t, const FiltroHistorico& f = {})
{
    QVector<FilaHistorico> r;
    Cursor c = abrir_historico(t, f);
    while (c.siguiente())
        r.push_back({c.texto(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.texto(5), c.fecha(6), c.fecha(7)});
    return r;
}

TEST_F(EntornoPrueba, HistoricoConCasaOClienteQueYaNoExisten)
{
    const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
    const qint64 ana = nuevo_cliente("Ana", "Pérez Gil");
    const qint64 luis = nuevo_cliente("Luis", "Sanz");
    nueva_reserva(QStringLiteral("historico_alquilados"), casa, ana, d(1), d(5));
    // No property has the id 999, so this row stands for one removed after its rental was
    // archived.
    nueva_reserva(QStringLiteral("historico_alquilados"), 999, ana, d(2), d(6));
    nueva_reserva(QStringLiteral("historico_alquilados"), casa, luis, d(3), d(7));
    nueva_reserva(QStringLiteral("historico_reservas"), casa, ana, d(4), d(8));
    // Deleted after archiving, so the history row keeps an id that leads nowhere.
    ejecutar_sql(QStringLiteral("delete from clientes where id = ?"), {luis});

    const QVector<FilaHistorico> a = historico(TablaHistorico::Alquilados);
    ASSERT_EQ(a.size(), 3);
    EXPECT_EQ(a[0].id_casa, QString::number(casa));
    EXPECT_EQ(a[0].direccion, "Calle Mayor 1");
    EXPECT_EQ(a[0].nombre, "Ana Pérez Gil");
    EXPECT_EQ(a[0].apellidos, "Pérez Gil");
    EXPECT_EQ(a[0].modo, "Temporada");
    EXPECT_EQ(a[0].desde, d(1));
    EXPECT_EQ(a[0].hasta, d(5));
    // A missing property: its address empty, the rest shown.
    EXPECT_EQ(a[1].id_casa, "999");
    EXPECT_EQ(a[1].direccion, "");
    EXPECT_EQ(a[1].nombre, "Ana Pérez Gil");
    // A missing client: both name cells empty, the id as stored.
    EXPECT_EQ(a[2].id_cliente, QString::number(luis));
    EXPECT_EQ(a[2].nombre, "");
    EXPECT_EQ(a[2].apellidos, "");
    EXPECT_EQ(a[2].direccion, "Calle Mayor 1");
    // The count includes the rows with a missing property or client. Joining in a way that demands
    // both would leave one row of the three.
    EXPECT_EQ(contar_historico(TablaHistorico::Alquilados), 3);

    const QVector<FilaHistorico> r = historico(TablaHistorico::Reservas);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].desde, d(4));
    EXPECT_EQ(contar_historico(TablaHistorico::Reservas), 1);
}

// The badge's bounds: the earliest end date archived and today, both included.
TEST_F(EntornoPrueba, HistoricoEntreDosFechasLasIncluye)
{
    const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
    const qint64 cliente = nuevo_cliente("Ana", "Pérez");
    for (int fin : {9, 10, 12, 14, 15})
        nueva_reserva(QStringLiteral("historico_alquilados"), casa, cliente, d(1), d(fin));
    // The ends on the 9th and the 15th lie one day outside each bound, so a limit off by a day in
    // either direction changes the result.
    const FiltroHistorico f{d(10), d(14)};
    QVector<QDate> fines;
    for (const FilaHistorico& h : historico(TablaHistorico::Alquilados, f)) fines << h.hasta;
    EXPECT_EQ(fines, (QVector<QDate>{d(10), d(12), d(14)}));
    // The total shown above the list comes from this count, so it has to apply the same filter as
    // the rows.
    EXPECT_EQ(contar_historico(TablaHistorico::Alquilados, f), 3);
}

} // namespace
