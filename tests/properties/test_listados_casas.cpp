// The property lists: the search by features and free period, the properties
// without a rental, the list with its one-field search, and the property sheet.
#include "properties/casas_disponibles.h"
#include "properties/casas_servicios.h"
#include "properties/ficha_buscar_casas.h"
#include "properties/ficha_modificar_casas.h"
#include "properties/listados_casas_datos.h"
#include "properties/pagina_ficha_casa.h"
#include "support/pulsar.h"

#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "data/ajustes_programa.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "entorno_casas.h"
#include "support/pulsar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// The references a list query gives, in its order.
QStringList referencias(const ConsultaLista& q, int columna = 1)
{
    // Column 0 is skipped by default because column 1 holds the reference, in these queries as in
    // the grids the tests read.
    QStringList r;
    Cursor c = abrir_cursor(q.sql, q.params);
    while (c.siguiente()) r << c.texto(columna);
    return r;
}

// Reads the column from top to bottom, hidden rules included: a grid without results still has one
// blank row, so an empty list gives one empty string here and not an empty QStringList.
QStringList columna_grid(const GridLista* grid, int columna)
{
    QStringList r;
    for (int f = 0; f < grid->filas(); ++f) r << grid->texto(f, columna);
    return r;
}

// What a hand-over through the registry saw: the screen's name and the values set.
struct Apertura {
    QString pantalla, direccion, id_alquiler, id_reserva, id_casa_actual;
    PresetListado::Tipo preset = PresetListado::Tipo::Ninguno;
    QString preset_id;
};
// The log is a function-local static, so it outlives a single test. Tests that count entries call
// registrar_dobles first, which empties it.
std::vector<Apertura>& aperturas()
{
    static std::vector<Apertura> a;
    return a;
}
// Copies the shared hand-over globals as they stand at the moment of the call, so later changes to
// g_casas, g_reservas or g_listados don't alter an entry already logged. The values are matched to
// the fields of Apertura by position: a field moved or added there must be moved or added here
// too.
Apertura apertura(const QString& pantalla)
{
    return {pantalla,
            g_casas.direccion_casa_preseleccionada,
            g_reservas.id_alquiler_edicion,
            g_reservas.id_reserva_edicion,
            g_casas.id_casa_actual,
            g_listados.sql_listado.tipo,
            g_listados.sql_listado.id};
}

// The receipt lists and the agenda, opened by name, record what they were handed.
void registrar_dobles()
{
    // Without this, entries left by an earlier test would upset the checks on size() and the
    // indexes that follow.
    aperturas().clear();
    for (const char* nombre : {"Ficha_Listado_Pagos", "Ficha_Listados_Recibos_Propietarios", "Ficha_Agenda"}) {
        const QString n = QString::fromLatin1(nombre);
        // The name is captured by value because the registry calls the lambda long after this loop
        // has ended. The double opens no window; it just logs what the globals held, so these
        // screens need no queued modal step.
        registrar_pantalla(n, [n](QWidget*) { aperturas().push_back(apertura(n)); });
    }
}

class ListadosCasas : public EntornoCasas {
protected:
    // The next modal screen records what it was handed when it opens.
    void anotar_apertura()
    {
        // Queued before the click or call that opens the screen, since the step runs while that
        // screen is open. It answers Rejected so that the dialog closes at once without accepting
        // anything.
        modal.pasos.push_back([](QDialog& d) {
            aperturas().push_back(apertura(d.objectName()));
            return int(QDialog::Rejected);
        });
    }
    qint64 casa_con(const QString& ref, Campos columnas)
    {
        columnas.push_front({"referencia", ref});
        // Added last, behind the caller's columns. A test may pass its own direccion_casa, as the
        // one with "Calle 'Mayor' 1" does; the column is then named twice and that test counts on
        // the first value being the one kept.
        columnas.push_back({"direccion_casa", QStringLiteral("Calle ") + ref});
        return nueva_casa(columnas);
    }
    // The table decides what the dates mean to the lists: a row in alquilados occupies the
    // property, while the same dates in reservas or historico_alquilados don't.
    void alquiler(qint64 casa, const QDate& desde, const QDate& hasta,
                  const QString& tabla = QStringLiteral("alquilados"))
    {
        nueva_reserva(tabla, casa, 0, desde, hasta);
    }
};

// --- the search by features ---------------------------------------------------------------------

class BuscarPorCaracteristicas : public ListadosCasas {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the properties below are inserted into what it
        // prepares.
        ListadosCasas::SetUp();
        // The values sit on the edges the tests probe. A has exactly the 80 m² and the price of
        // 900 used as limits, and its 10 % commission makes the tenant's price 990, which differs
        // from the price the maximum is compared with.
        casa_con("A", {{"tipo", "Piso"},
                       {"poblacion_casa", "Madrid"},
                       {"modo", "Temporada"},
                       {"habitaciones", 3},
                       {"baños", 2},
                       {"m2", 80},
                       {"precio", 900.0},
                       {"comision", 10.0},
                       {"terraza", "Si"},
                       {"garaje", "Opcion"},
                       {"aire_acondicionado", "No"}});
        // "Mad" is the beginning of "Madrid", so a partial match on the town would return A and C
        // as well. The price is one above C's, which lets a single unit of rounding decide whether
        // B is found.
        casa_con("B", {{"tipo", "Chalet"},
                       {"poblacion_casa", "Mad"},
                       {"modo", "Todo el Año"},
                       {"habitaciones", 4},
                       {"baños", 1},
                       {"m2", 120},
                       {"precio", 851.0},
                       {"comision", 0.0},
                       {"terraza", "No"},
                       {"garaje", "Si"},
                       {"aire_acondicionado", "Si"}});
        // The type and town differ from A in letter case alone, and 79 m² is one short of A. The
        // terrace is left unset, which has to count as having none.
        casa_con("C", {{"tipo", "piso"},
                       {"poblacion_casa", "MADRID"},
                       {"modo", "Temporada"},
                       {"habitaciones", 3},
                       {"baños", 2},
                       {"m2", 79},
                       {"precio", 850.0},
                       {"comision", 10.0},
                       {"garaje", "No"},
                       {"aire_acondicionado", "Opcion"}});
        // Would match the type, the rooms and any of the price limits, but it is withdrawn, so its
        // absence from the expected lists shows that the search leaves such properties out.
        casa_con("D",
                 {{"tipo", "Piso"}, {"habitaciones", 3}, {"precio", 100.0}, {"comision", 0.0}, {"estado", "Borrado"}});
        // Has no price, size or rooms: it appears when nothing is asked about them and drops out
        // as soon as one of them is a criterion.
        casa_con("E", {{"tipo", "Local"}, {"comision", 10.0}});
    }
};

struct CasoCaracteristicas {
    const char* nombre;
    // Changes a criteria object that starts with its defaults, so a case names just the fields it
    // is about.
    std::function<void(CriteriosBuscarCasas&)> poner;
    QStringList esperadas;
};

// Runs the query directly, without the screen. The lists are compared in order, so the cases also
// fix that the properties come out in the order they were inserted. For a maximum of 899, A at 900
// is out while B at 851 and C at 850 stay; the limit looks at the stored price, not at the one
// with commission.
TEST_F(BuscarPorCaracteristicas, CadaCriterioSoloYCombinado)
{
    const std::vector<CasoCaracteristicas> casos = {
        {"ninguno", [](auto&) {}, {"A", "B", "C", "E"}},
        {"tipo sin distinguir mayúsculas", [](auto& k) { k.tipo = "PISO"; }, {"A", "C"}},
        {"población exacta, no parcial", [](auto& k) { k.poblacion = "Mad"; }, {"B"}},
        {"modo", [](auto& k) { k.modo = "Temporada"; }, {"A", "C"}},
        {"habitaciones iguales", [](auto& k) { k.habitaciones = 3; }, {"A", "C"}},
        {"baños iguales", [](auto& k) { k.banos = 1; }, {"B"}},
        {"m2 como mínimo", [](auto& k) { k.m2 = 80; }, {"A", "B"}},
        {"precio máximo incluido", [](auto& k) { k.precio_maximo = 900; }, {"A", "B", "C"}},
        {"precio máximo por debajo", [](auto& k) { k.precio_maximo = 899; }, {"B", "C"}},
        {"terraza: ni No ni vacía", [](auto& k) { k.terraza = true; }, {"A"}},
        {"garaje: Si y Opcion", [](auto& k) { k.garaje = true; }, {"A", "B"}},
        {"aire: Si y Opcion", [](auto& k) { k.aire = true; }, {"B", "C"}},
        {"combinados",
         [](auto& k) {
             // Type and rooms alone leave A and C; the 80 m² then remove C, which has 79. All the
             // criteria must hold at once.
             k.tipo = "Piso";
             k.habitaciones = 3;
             k.m2 = 80;
         },
         {"A"}},
        {"comillas como texto",
         [](auto& k) {
             // The quotes must reach the query as bound values. If the town were pasted into the
             // SQL text, its "or '1'='1" would become a condition that is true for each row, and
             // the list would not be empty.
             k.tipo = "O'Brien";
             k.poblacion = "x' or '1'='1";
         },
         {}},
    };
    for (const auto& c : casos) {
        // A new object for each case keeps the criteria of the previous one from narrowing this
        // search.
        CriteriosBuscarCasas k;
        c.poner(k);
        EXPECT_EQ(referencias(consulta_buscar_casas(k)), c.esperadas) << c.nombre;
    }
}

// The tenant's price is the price plus its commission, rounded to cents and shown without trailing
// zeros or thousands separator: 333.33 plus 10 % is 366.663, shown as 366,66, and 1234.5 with no
// commission stays 1234,5.
TEST_F(BuscarPorCaracteristicas, ElPrecioDelInquilinoRedondeadoYVacioSinPrecio)
{
    casa_con("F", {{"precio", 333.33}, {"comision", 10.0}});
    casa_con("G", {{"precio", 1234.5}, {"comision", 0.0}});
    Ficha_Buscar_Casas& f = pantalla<Ficha_Buscar_Casas>();
    f.show();
    pulsar(f.Command_Buscar);
    QHash<QString, QString> precio;
    // Keyed by reference, so the checks don't depend on the row order. Column 10 is the tenant's
    // price.
    for (int r = 0; r < f.grid_buscar->filas(); ++r) precio[f.grid_buscar->texto(r, 1)] = f.grid_buscar->texto(r, 10);
    EXPECT_EQ(precio["A"], "990");
    EXPECT_EQ(precio["B"], "851");
    EXPECT_EQ(precio["E"], "");
    EXPECT_EQ(precio["F"], "366,66");
    EXPECT_EQ(precio["G"], "1234,5");
    EXPECT_EQ(f.Text_Precio->text(), "0");
}

// A half goes to the even neighbour: 850,5 becomes 850 and loses B at 851, whereas 851,5 becomes
// 852 and keeps it. The rounded figure is written back to the box and is the one used in the
// search. An empty box becomes 0, which means no limit, so E is listed despite having no price.
TEST_F(BuscarPorCaracteristicas, ElPrecioTecleadoSeRedondeaAlParYUnTextoNoNumericoSeAvisa)
{
    Ficha_Buscar_Casas& f = pantalla<Ficha_Buscar_Casas>();
    f.show();
    const struct {
        const char* tecleado;
        const char* queda;
        QStringList esperadas;
    } casos[] = {
        {"850,6", "851", {"B", "C"}}, // A is 900, E has no price
        {"850,5", "850", {"C"}},
        {"851,5", "852", {"B", "C"}},
        {"", "0", {"A", "B", "C", "E"}},
    };
    for (const auto& c : casos) {
        f.Text_Precio->setText(QString::fromUtf8(c.tecleado));
        pulsar(f.Command_Buscar);
        QStringList vistas = columna_grid(f.grid_buscar, 1);
        vistas.removeAll(QString());
        EXPECT_EQ(f.Text_Precio->text(), QString::fromUtf8(c.queda)) << c.tecleado;
        EXPECT_EQ(vistas, c.esperadas) << c.tecleado;
    }
    EXPECT_TRUE(mensajes.vistos.empty());

    // Each box gets the bad text in turn while the others are empty or zero. The failed search
    // must also wipe the former results: one blank row with id 0 is left and the options panel is
    // hidden, so no property from the earlier search can still be chosen.
    for (QLineEdit* caja : {f.Text_Habitaciones, f.Text_Precio, f.Text_M2}) {
        f.Text_Precio->clear();
        caja->setText(QStringLiteral("tres"));
        pulsar(f.Command_Buscar);
        ASSERT_EQ(mensajes.vistos.size(), 1u) << caja->objectName().toStdString();
        EXPECT_EQ(mensajes.visto(0).texto, "Ocurrió un Error: No coinciden los tipos");
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
        EXPECT_EQ(f.grid_buscar->filas(), 1);
        EXPECT_EQ(f.grid_buscar->id(0), 0);
        EXPECT_TRUE(f.Frame_Opciones->isHidden());
        // Emptied so that the next round can again expect exactly one message.
        mensajes.vistos.clear();
        caja->clear();
    }
    // A Spanish decimal is a number: 79,5 m² at least.
    f.Text_M2->setText(QStringLiteral("79,5"));
    pulsar(f.Command_Buscar);
    EXPECT_TRUE(mensajes.vistos.empty());
    // C has 79 m² and misses the limit by half a metre; if the decimals were cut off, it would be
    // in the list.
    EXPECT_EQ(columna_grid(f.grid_buscar, 1), (QStringList{"A", "B"}));
}

// --- the free period ----------------------------------------------------------------------------

struct CasoPeriodo {
    // desde_alquiler and hasta_alquiler are the dates of the row put in tabla; desde and hasta are
    // the period searched for. libre says whether P is expected in the result.
    const char* nombre;
    const char* tabla;
    QDate desde_alquiler, hasta_alquiler;
    QDate desde, hasta;
    bool libre;
};

// A maximum too large for a whole number is shown as typed and finds every price.
TEST_F(BuscarPorCaracteristicas, AHugeMaximumPriceStaysAsTyped)
{
    Ficha_Buscar_Casas& f = pantalla<Ficha_Buscar_Casas>();
    // The text is typed key by key and not set, so anything the box does with keystrokes takes
    // part; the window is activated first to receive them.
    ASSERT_TRUE(activar_ventana(&f));
    for (const char* tecleado : {"99999999999999999999", "123456789012345678901234567890"}) {
        f.Text_Precio->clear();
        QTest::keyClicks(f.Text_Precio, tecleado);
        pulsar(f.Command_Buscar);
        EXPECT_EQ(f.Text_Precio->text(), tecleado);
        // E is missing here although the limit is enormous: a limit above zero asks for a price,
        // and E has none.
        QStringList vistas = columna_grid(f.grid_buscar, 1);
        vistas.removeAll(QString());
        EXPECT_EQ(vistas, (QStringList{"A", "B", "C"})) << tecleado;
    }
    EXPECT_TRUE(mensajes.vistos.empty());
}

// Both ends count as occupied: a rental ending on the 15th blocks a period that starts on the
// 15th, and one starting on the 31st blocks a period that ends then. A period given backwards
// gives the result of the same dates in order: 31 to 15 clashes with a rental of 1 to 15, and 31
// to 16 doesn't.
TEST_F(ListadosCasas, PeriodoLibreSoloCuentanLosAlquileresActualesConAmbosExtremos)
{
    const QDate d1(2025, 8, 1), d15(2025, 8, 15), d16(2025, 8, 16), d31(2025, 8, 31), s10(2025, 9, 10);
    const CasoPeriodo casos[] = {
        {"termina el primer día del periodo", "alquilados", d1, d15, d15, d31, false},
        {"termina el día antes", "alquilados", d1, d15, d16, d31, true},
        {"empieza el último día", "alquilados", d31, s10, d16, d31, false},
        {"cubre todo el periodo", "alquilados", d1, s10, d15, d16, false},
        {"dentro del periodo", "alquilados", d16, d16, d15, d31, false},
        {"periodo al revés", "alquilados", d1, d15, d31, d15, false},
        {"periodo al revés libre", "alquilados", d1, d15, d31, d16, true},
        {"una reserva no ocupa", "reservas", d16, d31, d15, d31, true},
        {"un alquiler archivado no ocupa", "historico_alquilados", d16, d31, d15, d31, true},
    };
    for (const CasoPeriodo& c : casos) {
        // The cases share one database, so the properties and the three tables are emptied each
        // time; a rental left from an earlier case could otherwise occupy a new property.
        conexion().ejecutar(QStringLiteral("delete from casas"));
        for (const char* t : {"alquilados", "reservas", "historico_alquilados"})
            conexion().ejecutar(QStringLiteral("delete from ") + QLatin1String(t));
        const qint64 p = casa_con("P", {});
        // Q never has a rental and must be in each result, which tells "P is occupied" apart from
        // a query that finds nothing.
        casa_con("Q", {});
        alquiler(p, c.desde_alquiler, c.hasta_alquiler, QString::fromLatin1(c.tabla));
        CriteriosBuscarCasas k;
        k.desde = c.desde;
        k.hasta = c.hasta;
        EXPECT_EQ(referencias(consulta_buscar_casas(k)), c.libre ? QStringList({"P", "Q"}) : QStringList({"Q"}))
            << c.nombre;
    }
}

TEST_F(ListadosCasas, BuscarCasasPorPantallaConPeriodoYAviso)
{
    const qint64 p = casa_con("P", {{"direccion_casa", "Calle 'Mayor' 1"}});
    casa_con("Q", {});
    // Starts the day after the August period that is searched first, so P is free then but has a
    // rental to warn about.
    alquiler(p, QDate(2025, 9, 1), QDate(2025, 9, 30));
    registrar_dobles();
    Ficha_Buscar_Casas& f = pantalla<Ficha_Buscar_Casas>();
    f.show();
    // Three clicks: desde, hasta, nothing; Restaurar, then desde again.
    pulsar_dia(f.Calendario, QDate(2025, 8, 1));
    pulsar_dia(f.Calendario, QDate(2025, 8, 31));
    pulsar_dia(f.Calendario, QDate(2025, 8, 20));
    EXPECT_EQ(f.Text_Fecha_Desde->text(), "01/08/2025");
    EXPECT_EQ(f.Text_Fecha_Hasta->text(), "31/08/2025");
    pulsar(f.Command_Buscar);
    ASSERT_EQ(columna_grid(f.grid_buscar, 1), (QStringList{"P", "Q"}));

    // Free in August but rented in September: the notice and "Reservar".
    pulsar_celda(f.grid_buscar, 0);
    EXPECT_FALSE(f.Frame_Opciones->isHidden());
    EXPECT_EQ(f.Label_Alquilado->text(), "ATENCION: Alquilada hasta el : 30/09/2025");
    // The two buttons exclude each other: a property with a current rental offers the booking one
    // in place of the plain one.
    EXPECT_TRUE(f.Picture_Alquilar->isHidden());
    EXPECT_FALSE(f.Picture_Alquilar_Reservar->isHidden());

    // Leftovers from an earlier edit. Unless the screen resets them to "0", the booking screen
    // would open on that rental or reservation and not on a new one.
    g_reservas.id_alquiler_edicion = "7";
    g_reservas.id_reserva_edicion = "9";
    anotar_apertura();
    f.alquilar_casa_seleccionada();
    ASSERT_EQ(aperturas().size(), 1u);
    EXPECT_EQ(aperturas()[0].pantalla, "Ficha_Alquilar");
    EXPECT_EQ(aperturas()[0].direccion, "Calle 'Mayor' 1");
    EXPECT_EQ(aperturas()[0].id_alquiler, "0");
    EXPECT_EQ(aperturas()[0].id_reserva, "0");

    // Only one valid date: a search by features alone.
    pulsar(f.Command_Restaurar);
    pulsar_dia(f.Calendario, QDate(2025, 9, 10));
    EXPECT_EQ(f.Text_Fecha_Desde->text(), "10/09/2025");
    pulsar(f.Command_Buscar);
    // 10 September lies inside P's rental, yet P is listed: with "hasta" empty the period isn't
    // applied at all.
    EXPECT_EQ(columna_grid(f.grid_buscar, 1), (QStringList{"P", "Q"}));
    f.Text_Fecha_Hasta->setText("12/09/2025");
    pulsar(f.Command_Buscar);
    // With both dates, 10 to 12 September falls within P's rental of 1 to 30, so just Q remains.
    // The new search also takes back the options panel of the row chosen before.
    EXPECT_EQ(columna_grid(f.grid_buscar, 1), (QStringList{"Q"}));
    EXPECT_TRUE(f.Frame_Opciones->isHidden());

    // A property deleted since the search.
    pulsar_celda(f.grid_buscar, 0);
    conexion().ejecutar(QStringLiteral("delete from casas where referencia = 'Q'"));
    // The grid still shows Q, so the notice proves that the property is looked up again in the
    // database before anything is handed over. The log stays at one entry: no booking screen was
    // opened.
    f.alquilar_casa_seleccionada();
    EXPECT_EQ(mensajes.textos(),
              QStringList{"Haga click en el listado y seleccione la vivienda para poder alquilarla"});
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Informacion);
    EXPECT_EQ(aperturas().size(), 1u);
}

TEST_F(ListadosCasas, VerFichaSinFilaElegidaNoSeOfrece)
{
    Ficha_Buscar_Casas& f = pantalla<Ficha_Buscar_Casas>();
    f.show();
    // isVisible is also false when a parent is hidden, so this holds whether the button itself or
    // its panel is what's hidden. The screen has to be shown first for the check to mean anything.
    EXPECT_FALSE(f.Picture_Ver_Casa->isVisible());
}

// --- available properties --------------------------------------------------------------------------

TEST_F(ListadosCasas, DisponiblesSinAlquilerConReservasYPreciosNulos)
{
    const qint64 libre = casa_con("LIBRE", {{"precio", 525.0}, {"comision", 10.0}, {"modo", "Temporada"}});
    // Gets a rental in 2030. A row in alquilados takes the property off this list whatever its
    // dates, unlike in the search by period.
    const qint64 futura = casa_con("FUTURA", {{"precio", 500.0}, {"comision", 10.0}});
    casa_con("SIN-PRECIO", {{"comision", 10.0}});
    casa_con("SIN-COMISION", {{"precio", 700.0}});
    casa_con("BORRADA", {{"precio", 500.0}, {"comision", 10.0}, {"estado", "Borrado"}});
    const qint64 otra = casa_con("OTRA", {{"precio", 500.0}, {"comision", 10.0}});
    alquiler(futura, QDate(2030, 1, 1), QDate(2030, 2, 1));
    // One past and one future reservation: neither removes the property, and both are counted in
    // column 12.
    alquiler(libre, QDate(2020, 1, 1), QDate(2020, 2, 1), QStringLiteral("reservas"));
    alquiler(libre, QDate(2031, 1, 1), QDate(2031, 2, 1), QStringLiteral("reservas"));
    alquiler(otra, QDate(2020, 1, 1), QDate(2020, 2, 1), QStringLiteral("historico_alquilados"));

    Casas_Disponibles& s = pantalla<Casas_Disponibles>();
    s.show();
    GridLista* grid = s.grid_casas;
    EXPECT_EQ(columna_grid(grid, 1), (QStringList{"LIBRE", "SIN-PRECIO", "SIN-COMISION", "OTRA"}));
    // 525 plus 10 % is 577,5 and 500 plus 10 % is 550. If the price or the commission is Null the
    // cell stays empty; a missing commission isn't taken as zero.
    EXPECT_EQ(columna_grid(grid, 11), (QStringList{"577,5", "", "", "550"}));
    EXPECT_EQ(columna_grid(grid, 12), (QStringList{"2", "0", "0", "0"}));
    EXPECT_EQ(grid->texto(0, 10), "Temporada");
    EXPECT_TRUE(s.Frame_Opciones->isHidden());

    // Alquilar hands the property over for a new booking: both edit ids "0".
    registrar_dobles();
    g_reservas.id_alquiler_edicion = "7";
    g_reservas.id_reserva_edicion = "9";
    pulsar_celda(s.grid_casas, 0);
    EXPECT_FALSE(s.Frame_Opciones->isHidden());
    // The property has no photo folder yet, so the button isn't offered.
    EXPECT_TRUE(s.Picture_Fotos->isHidden());
    anotar_apertura();
    pulsar(s.Picture_Alquilar);
    ASSERT_EQ(aperturas().size(), 1u);
    EXPECT_EQ(aperturas()[0].pantalla, "Ficha_Alquilar");
    EXPECT_EQ(aperturas()[0].direccion, "Calle LIBRE");
    EXPECT_EQ(aperturas()[0].id_alquiler, "0");
    EXPECT_EQ(aperturas()[0].id_reserva, "0");
    EXPECT_EQ(aperturas()[0].id_casa_actual, QString::number(libre));

    // The photo folder, even empty, offers "Ver Fotos" and opens it.
    ASSERT_TRUE(QDir().mkpath(carpeta_fotos_casa(otra)));
    pulsar_celda(s.grid_casas, 3);
    EXPECT_FALSE(s.Picture_Fotos->isHidden());
    pulsar(s.Picture_Fotos);
    EXPECT_EQ(escritorio.abiertos, QStringList{carpeta_fotos_casa(otra)});

    // The page: escaped values, the price with its symbol.
    g_ajustes.simbolo_moneda = QStringLiteral("€");
    s.imprimir_casas_disponibles();
    const QString pagina = QString::fromUtf8(leer_fichero("visor.html"));
    EXPECT_TRUE(pagina.contains("577,5 €"));
    EXPECT_TRUE(pagina.contains("Listado de Viviendas Disponibles"));
    EXPECT_TRUE(pagina.contains(QString::fromUtf8("Nº Reservas")));
    ASSERT_FALSE(modal.abiertas.empty());
    EXPECT_EQ(modal.abiertas.back().clase, "Visor");
}

TEST_F(ListadosCasas, DisponiblesVaciaYFichaSinFila)
{
    Casas_Disponibles& s = pantalla<Casas_Disponibles>();
    s.show();
    // A list without properties keeps one blank row, which can still be clicked; hence the click
    // below.
    EXPECT_EQ(s.grid_casas->filas(), 1);
    pulsar_celda(s.grid_casas, 0);
    // The empty row chooses nothing: Ver Ficha is not offered.
    EXPECT_TRUE(s.Frame_Opciones->isHidden());
    EXPECT_FALSE(s.Picture_Ver_Casa->isVisible());
}

// --- the property list ------------------------------------------------------------------------------

TEST_F(ListadosCasas, ListadoDeActivasBusquedaYPrecios)
{
    casa_con("R1", {{"nombre", "Mariana"},
                    {"apellidos", "Ruiz"},
                    {"precio", 1234.5},
                    {"telefono", "600111222"},
                    {"modo", "temporada"}});
    casa_con("R2", {{"nombre", "ANA"}, {"precio", QVariant()}, {"modo", "Temporada"}, {"estado", "Borrado"}});
    casa_con("R3", {{"nombre", "Luis"}, {"apellidos", "O'Neill"}, {"precio", 700.0}});
    Ficha_Modificar_Casas& f = pantalla<Ficha_Modificar_Casas>();
    f.show();
    GridLista* grid = f.grid_modificar;
    EXPECT_EQ(columna_grid(grid, 1), (QStringList{"R1", "R3"}));
    EXPECT_EQ(columna_grid(grid, 2), (QStringList{"Mariana Ruiz", "Luis O'Neill"}));
    EXPECT_EQ(columna_grid(grid, 7), (QStringList{QString::fromUtf8("Todo el Año"), QString::fromUtf8("Todo el Año")}));
    // This list shows the stored price with two decimals and a thousands separator, unlike the
    // other two lists.
    EXPECT_EQ(columna_grid(grid, 8), (QStringList{"1.234,50", "700,00"}));
    EXPECT_EQ(f.Combo_Buscar->count(), 9);

    // Nombre "ana" finds every property, withdrawn too; the Null price stays empty.
    f.Text_Buscar->setText("ana");
    escoger(f.Combo_Buscar, "Nombre");
    // The match is partial and ignores case: "ana" is found in "Mariana" and in "ANA". R2 is
    // withdrawn and appears just because a search covers those too.
    EXPECT_EQ(columna_grid(grid, 1), (QStringList{"R1", "R2"}));
    EXPECT_EQ(columna_grid(grid, 8), (QStringList{"1.234,50", ""}));
    EXPECT_EQ(grid->texto(1, 7), "Temporada");

    // Enter: a number searches the telephone, other text the address; quotes are text.
    f.Text_Buscar->setText("600");
    tecla(f.Text_Buscar, Qt::Key_Return);
    EXPECT_EQ(f.Combo_Buscar->currentText(), QString::fromUtf8("Teléfono"));
    EXPECT_EQ(columna_grid(grid, 1), (QStringList{"R1"}));
    f.Text_Buscar->setText("R3");
    escoger(f.Combo_Buscar, "Referencia");
    EXPECT_EQ(columna_grid(grid, 1), (QStringList{"R3"}));
    f.Text_Buscar->setText("'");
    tecla(f.Text_Buscar, Qt::Key_Return);
    // The quote isn't a number, so the address is searched. O'Neill isn't found because his quote
    // is in the surname, and the grid falls back to its blank row without an error message.
    EXPECT_EQ(f.Combo_Buscar->currentText(), QString::fromUtf8("Dirección"));
    EXPECT_EQ(grid->filas(), 1);
    EXPECT_EQ(grid->id(0), 0);
    EXPECT_TRUE(mensajes.vistos.empty());

    f.Text_Buscar->clear();
    tecla(f.Text_Buscar, Qt::Key_Return);
    EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8("Primero debe indicar un criterio de búsqueda.")});
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    // With nothing to look for, no field stays chosen in the combo.
    EXPECT_EQ(f.Combo_Buscar->currentIndex(), -1);

    f.Text_Buscar->setText("x");
    pulsar(f.Mostrar_Todas);
    EXPECT_TRUE(f.Text_Buscar->text().isEmpty());
    // Back to the opening state: R2, which the search had brought in, is gone again.
    EXPECT_EQ(columna_grid(grid, 1), (QStringList{"R1", "R3"}));
}

TEST_F(ListadosCasas, ListadoEntregaLaCasaALasPantallasQueAbre)
{
    const qint64 alquilada = casa_con("R1", {});
    const qint64 libre = casa_con("R2", {});
    // A rental far in the future is enough for the row to offer "Ver Alquiler" in place of
    // "Alquilar".
    alquiler(alquilada, QDate(2030, 1, 1), QDate(2030, 2, 1));
    registrar_dobles();
    Ficha_Modificar_Casas& f = pantalla<Ficha_Modificar_Casas>();
    f.show();
    EXPECT_TRUE(f.Frame_Opciones->isHidden());
    pulsar_celda(f.grid_modificar, 0);
    EXPECT_FALSE(f.Frame_Opciones->isHidden());
    EXPECT_FALSE(f.Picture_Ver_Alquiler->isHidden());
    EXPECT_TRUE(f.Picture_Alquilar->isHidden());
    pulsar_celda(f.grid_modificar, 1);
    EXPECT_TRUE(f.Picture_Ver_Alquiler->isHidden());
    EXPECT_FALSE(f.Picture_Alquilar->isHidden());

    g_reservas.id_alquiler_edicion = "3";
    // One step is enough for the three openings: just the booking screen is modal here, and the
    // two receipt lists are doubles that log themselves. The entries therefore follow the order of
    // the clicks.
    anotar_apertura();
    pulsar(f.Picture_Alquilar);
    pulsar(f.Picture_Ver_Recibo);
    pulsar_en_menu_contextual(f.Picture_Ver_Recibo, f.Pagos_Propietarios);
    ASSERT_EQ(aperturas().size(), 3u);
    EXPECT_EQ(aperturas()[0].pantalla, "Ficha_Alquilar");
    EXPECT_EQ(aperturas()[0].direccion, "Calle R2");
    EXPECT_EQ(aperturas()[0].id_alquiler, "0");
    EXPECT_EQ(aperturas()[1].pantalla, "Ficha_Listado_Pagos");
    EXPECT_EQ(aperturas()[1].preset, PresetListado::Tipo::RecibosDeCasa);
    EXPECT_EQ(aperturas()[1].preset_id, QString::number(libre));
    EXPECT_EQ(aperturas()[2].pantalla, "Ficha_Listados_Recibos_Propietarios");
    EXPECT_EQ(aperturas()[2].preset, PresetListado::Tipo::PagosPropietarioDeCasa);
    EXPECT_EQ(aperturas()[2].direccion, "Calle R2");

    // The current rental opens in the booking screen.
    pulsar_celda(f.grid_modificar, 0);
    pulsar(f.Picture_Ver_Alquiler);
    ASSERT_FALSE(modal.abiertas.empty());
    EXPECT_EQ(modal.abiertas.back().clase, "Ficha_Alquilar");

    // The printed list: a header row and one row per property, values escaped.
    conexion().actualizar(QStringLiteral("casas"), libre, {{"tipo", "<i>Piso</i>"}});
    // The type was changed directly in the table, so the list is loaded again before printing.
    pulsar(f.Mostrar_Todas);
    f.imprimir_listado_viviendas();
    const QString pagina = QString::fromUtf8(leer_fichero("visor.html"));
    EXPECT_TRUE(pagina.contains("&lt;i&gt;Piso&lt;/i&gt;"));
    EXPECT_FALSE(pagina.contains("<i>Piso"));
    EXPECT_EQ(pagina.count("<tr>"), 1 + 1 + 1 + 1 + 2); // logo, title, spacer, header, two rows
}

// With the program's own registry, the shortcuts to screens still to come are greyed.
TEST_F(ListadosCasas, LosAtajosAPantallasQueNoEstanSeVenGrises)
{
    casa_con("R1", {});
    // The expected states are read from the registry and not fixed as true or false, because
    // doubles registered by an earlier test in the same process may still be there.
    const bool pagos = pantalla_registrada("Ficha_Listado_Pagos");
    const bool propietarios = pantalla_registrada("Ficha_Listados_Recibos_Propietarios");
    Ficha_Modificar_Casas& f = pantalla<Ficha_Modificar_Casas>();
    f.show();
    pulsar_celda(f.grid_modificar, 0);
    EXPECT_EQ(f.Picture_Ver_Recibo->isEnabled(), pagos);
    EXPECT_EQ(f.Pagos_Clientes->isEnabled(), pagos);
    EXPECT_EQ(f.Pagos_Propietarios->isEnabled(), propietarios);

    Casas_Disponibles& s = pantalla<Casas_Disponibles>();
    s.show();
    pulsar_celda(s.grid_casas, 0);
    EXPECT_EQ(s.Picture_Agenda->isEnabled(), pantalla_registrada("Ficha_Agenda"));
}

TEST(PantallasCasas, LasTresListasEstanRegistradas)
{
    // A plain TEST without the property fixture: registering the screens is checked by name alone,
    // and none of them is opened.
    registrar_pantallas_casas();
    for (const char* n : {"Ficha_Modificar_Casas", "Ficha_Buscar_Casas", "Casas_Disponibles"})
        EXPECT_TRUE(pantalla_registrada(QString::fromLatin1(n))) << n;
}

// --- the property sheet ------------------------------------------------------------------------------

TEST_F(ListadosCasas, FichaConComillasYEtiquetasEscapadasYTemporadas)
{
    const qint64 id = casa_con("H", {{"nombre", "Ana \"la\" <b>"},
                                     {"apellidos", "O'Neill & hijos"},
                                     {"notas", "<script>alert('x')</script>"},
                                     {"precio", 650.0},
                                     {"fianza", 1200.5},
                                     {"comision", 10.0},
                                     {"habitaciones", 3}});
    const qint64 verano = conexion().insertar("temporadas_alquiler", {{"temporada", "Verano <alta>"}}).id;
    const qint64 invierno = conexion().insertar("temporadas_alquiler", {{"temporada", "Invierno"}}).id;
    conexion().insertar("info_temporadas_alquiler", {{"id_temporada", invierno}, {"id_casa", id}, {"importe", 400.0}});
    // No season has this id. Its price must be skipped without leaving a label or an amount on the
    // page.
    conexion().insertar("info_temporadas_alquiler", {{"id_temporada", 999}, {"id_casa", id}, {"importe", 1.0}});
    // Verano was created before Invierno, but its price is inserted after. The page must follow
    // the price rows, so Invierno is expected first.
    conexion().insertar("info_temporadas_alquiler", {{"id_temporada", verano}, {"id_casa", id}, {"importe", 900.5}});

    const auto ficha = leer_ficha_casa(id);
    ASSERT_TRUE(ficha);
    const QString h = pagina_ficha_casa(*ficha, QStringLiteral("€"));
    EXPECT_TRUE(h.contains("Ana &quot;la&quot; &lt;b&gt;"));
    // Either numeric form of the apostrophe is accepted, as both show the same character in HTML.
    EXPECT_TRUE(h.contains("O&#39;Neill &amp; hijos") || h.contains("O&#x27;Neill &amp; hijos")) << h.toStdString();
    EXPECT_FALSE(h.contains("<script>"));
    // The plain price, without the 10 % commission, which would make it 715.
    EXPECT_TRUE(h.contains("650 €"));
    EXPECT_TRUE(h.contains("1200,5 €"));
    EXPECT_TRUE(h.contains("% Comisión Mensual:</font></td><td width='25%'><font face='Segoe UI' size='2'>10<"));
    // A field without a value is written as a dash and not left empty.
    EXPECT_TRUE(h.contains("Datos Bancarios:</font></td><td width='25%'><font face='Segoe UI' size='2'>-<"));
    // Seasons in the table's order; a price row without its season writes nothing.
    const int invierno_en = h.indexOf("Invierno:&nbsp;400 €");
    const int verano_en = h.indexOf("Verano &lt;alta&gt;:&nbsp;900,5 €");
    // indexOf gives -1 for a missing text, so this check is needed before comparing the positions:
    // otherwise a missing Invierno would still pass as coming before Verano.
    EXPECT_GE(invierno_en, 0);
    EXPECT_GT(verano_en, invierno_en);
    EXPECT_EQ(h.count(":&nbsp;"), 2 + 1); // two seasons and "Notas:&nbsp;"

    const qint64 sin = casa_con("S", {});
    const QString s = pagina_ficha_casa(*leer_ficha_casa(sin), QStringLiteral("€"));
    // Without season prices the whole section is left out, heading included.
    EXPECT_FALSE(s.contains("Precios por Temporadas"));
    EXPECT_TRUE(s.contains("Datos de la Vivienda"));
}

TEST_F(ListadosCasas, ImprimirFichaEscribeLaPaginaOAvisaSinTocarla)
{
    const qint64 id = casa_con("H", {{"nombre", "Eva"}});
    imprimir_ficha_casa(id, nullptr);
    EXPECT_TRUE(QString::fromUtf8(leer_fichero("visor.html")).contains("Eva"));
    EXPECT_EQ(modal.abiertas.size(), 1u);

    // A known text in the page file shows whether the failed print below writes to it.
    escribir_fichero("visor.html", "antes");
    // No property has this id, since the test creates a single one. The notice must come before
    // the page is written and the viewer opened: the file keeps its text and the count of modal
    // screens stays at one.
    imprimir_ficha_casa(id + 100, nullptr);
    EXPECT_EQ(leer_fichero("visor.html"), "antes");
    EXPECT_EQ(mensajes.textos(), QStringList{"Ocurrió un Error: No se ha encontrado la ficha de la vivienda."});
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    EXPECT_EQ(modal.abiertas.size(), 1u);
}

} // namespace
