// The free-dates search, the departures chart and the history browsers driven offscreen.
#include "bookings/ficha_alquilar.h"
#include "bookings/ficha_alquileres_detallado.h"
#include "bookings/ficha_buscar_alquileres.h"
#include "bookings/ficha_historico.h"
#include "bookings/ficha_listados_alquiler.h"
#include "bookings/reservas_servicios.h"
#include "core/controles.h"
#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "data/ajustes_programa.h"
#include "data/meses.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_comunes.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Drives the booking screens with simulated clicks and keys, then checks labels, grids, colours,
// the printed page and the dialogs opened against rows inserted beforehand. PantallasReservas
// prepares palette and screens for each test, and two derived fixtures add the bookings for the
// search and the chart. Steps queued in modal.pasos run when a dialog opens, so each must be
// queued before the click or call that opens it. Presets and selected ids pass between screens
// through the g_ globals, which the tests set or inspect. Dates default to August 2027.
QDate d(int dia, int mes = 8, int anio = 2027) { return QDate(anio, mes, dia); }

class PantallasReservas : public EntornoPrueba {
protected:
    // Derived fixtures call this before inserting their rows, so the environment, palette and
    // registered screens are in place by then.
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        establecer_paleta();
        registrar_pantallas_reservas();
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so an empty slot needs no check. The screens go
        // before the environment they were opened in is torn down.
        delete ranura_pantalla<Ficha_Alquilar>().data();
        delete ranura_pantalla<Ficha_Listados_Alquiler>().data();
        delete ranura_pantalla<Ficha_Buscar_Alquileres>().data();
        delete ranura_pantalla<Ficha_Alquileres_Detallado>().data();
        delete ranura_pantalla<Ficha_Historico_Alquilados>().data();
        delete ranura_pantalla<Ficha_Historico_Reservas>().data();
        EntornoPrueba::TearDown();
    }
    // Property ids in row order, which lets one comparison check both contents and order. Rows
    // with id 0 are skipped because an empty list can still hold one blank row.
    static QVector<qint64> ids(const GridLista* g)
    {
        QVector<qint64> r;
        for (int f = 0; f < g->filas(); ++f)
            if (g->id(f) != 0) r << g->id(f);
        return r;
    }
};

// --- free dates ------------------------------------------------------------------------------

class BuscarAlquileres : public PantallasReservas {
protected:
    // Filled in by SetUp in this order: casa, otra, alquilada. The expected lists in the tests
    // follow the same order.
    qint64 casa = 0, otra = 0, alquilada = 0, cliente = 0;
    void SetUp() override
    {
        PantallasReservas::SetUp();
        // The angle brackets in the address are there for the printed page, which must escape
        // them. Price and commission give a round total: 500 plus 10% is 550.
        casa = nueva_casa(
            {{"referencia", "R1"}, {"direccion_casa", "Calle <Mayor> 1"}, {"precio", 500.0}, {"comision", 10.0}});
        // The fractional commission checks that it is not cut to a whole number: 400 plus 12.5% is
        // 450, while 12% would give 448.
        otra = nueva_casa(
            {{"referencia", "R2"}, {"direccion_casa", "Calle Mayor 1"}, {"precio", 400.0}, {"comision", 12.5}});
        alquilada = nueva_casa("R3", "Calle Sol 3");
        cliente = nuevo_cliente("Ana", "Pérez");
        // A reservation ending on the 10th (the departure day is free), a rental across it.
        nueva_reserva("reservas", casa, cliente, d(5), d(10));
        // A second reservation for the same property, so its state label has two to count and a
        // longer stay has something to run into.
        nueva_reserva("reservas", casa, cliente, d(20), d(25));
        nueva_reserva("alquilados", alquilada, cliente, d(1), d(11));
    }
};

// Follows the calendar's states: the first click sets the arrival, the next valid one the
// departure and searches, and later clicks move the departure until Command_Select starts over.
TEST_F(BuscarAlquileres, DosDiasBuscanYUnaSalidaNoPosteriorSeRechaza)
{
    Ficha_Buscar_Alquileres& f = pantalla<Ficha_Buscar_Alquileres>();
    f.show();
    ASSERT_TRUE(pulsar_dia(f.Calendario, d(10)));
    EXPECT_EQ(f.Label_Fecha_Desde->text(), "Fecha Desde 10/08/2027");
    // With just an arrival there is no result yet, so there is nothing to print either.
    EXPECT_FALSE(f.Command_Imprimir->isVisible());
    EXPECT_TRUE(ids(f.grid_alquileres).isEmpty());

    // The arrival day itself as departure: refused, nothing searched.
    ASSERT_TRUE(pulsar_dia(f.Calendario, d(10)));
    // The refusal leaves the arrival in place: the next click, on the 11th, is again taken as a
    // departure and not as a new arrival.
    ASSERT_EQ(mensajes.textos(), QStringList{"La 'Fecha Hasta' tiene que ser superior a la fecha de inicio"});
    EXPECT_EQ(f.Label_Fecha_Hasta->text(), "Fecha Hasta");
    EXPECT_TRUE(ids(f.grid_alquileres).isEmpty());

    // One night from the reservation's departure day: free; the rental ending on the 11th blocks.
    ASSERT_TRUE(pulsar_dia(f.Calendario, d(11)));
    EXPECT_EQ(f.Label_Fecha_Hasta->text(), "Fecha Hasta 11/08/2027");
    // The search keeps the last night slept, one day before the departure clicked: the 11th
    // becomes the 10th. The label still shows the day clicked.
    EXPECT_EQ(f.fecha_hasta_busqueda, d(10));
    EXPECT_EQ(ids(f.grid_alquileres), (QVector<qint64>{casa, otra}));
    // Column 8 holds the price with the commission added, 500 + 50 here and 400 + 50 in the next
    // row.
    EXPECT_EQ(f.grid_alquileres->texto(0, 8), "550");
    EXPECT_EQ(f.grid_alquileres->texto(1, 8), "450");
    EXPECT_TRUE(f.Command_Imprimir->isVisible());

    // A later departure replaces the first: the reservation from the 20th blocks now.
    ASSERT_TRUE(pulsar_dia(f.Calendario, d(21)));
    // The stay now covers the nights of the 10th to the 20th. The night of the 20th takes out
    // casa, and alquilada is still blocked by the night of the 10th.
    EXPECT_EQ(ids(f.grid_alquileres), (QVector<qint64>{otra}));

    // Starting over clears the dates but leaves the last result on screen, as the final check of
    // this test shows.
    pulsar(f.Command_Select);
    EXPECT_EQ(f.Label_Fecha_Desde->text(), "Fecha Desde");
    EXPECT_FALSE(f.fecha_desde_busqueda.isValid());
    EXPECT_EQ(ids(f.grid_alquileres), (QVector<qint64>{otra}));
}

// Checks what a click on a result row offers for that property, and that the booking screen then
// receives its id and the days clicked.
TEST_F(BuscarAlquileres, LaCasaElegidaVaPorSuIdConLaEstancia)
{
    Ficha_Buscar_Alquileres& f = pantalla<Ficha_Buscar_Alquileres>();
    f.show();
    // The 12th to the 15th falls after the rental that ends on the 11th and between the
    // reservations ending on the 10th and starting on the 20th, so the three properties are free.
    pulsar_dia(f.Calendario, d(12));
    pulsar_dia(f.Calendario, d(15));
    ASSERT_EQ(ids(f.grid_alquileres), (QVector<qint64>{casa, otra, alquilada}));

    // The rented property: reserve only, with its state.
    ASSERT_TRUE(pulsar_celda(f.grid_alquileres, 2));
    EXPECT_TRUE(f.Frame_Opciones->isVisible());
    // The state appears even though the stay searched is clear of the rental, so a listed property
    // can still be marked as rented.
    EXPECT_EQ(f.Label_Estado_Alquiler->text(), "Vivienda Actualmente Alquilada");
    EXPECT_EQ(f.Label_Estado_Reserva->text(), "");
    EXPECT_FALSE(f.Picture_Alquiler_Reserva->isVisible());
    EXPECT_TRUE(f.Picture_Reserva->isVisible());

    // The second of two properties sharing an address (but for case), with two reservations.
    ASSERT_TRUE(pulsar_celda(f.grid_alquileres, 1));
    EXPECT_EQ(f.Label_Estado_Alquiler->text(), "");
    ASSERT_TRUE(pulsar_celda(f.grid_alquileres, 0));
    // Both reservations of casa are counted, the one from the 5th and the one from the 20th,
    // although neither touches the stay searched.
    EXPECT_EQ(f.Label_Estado_Reserva->text(), "Reservas: 2");
    ASSERT_TRUE(pulsar_celda(f.grid_alquileres, 1));
    // Going back to a property without reservations must blank the label; otherwise the count of
    // the row clicked before would be read as its own.
    EXPECT_EQ(f.Label_Estado_Reserva->text(), "");
    // No photo folder has been created for this property, so the button to see photos stays
    // hidden.
    EXPECT_FALSE(f.Picture_Ver_Fotos->isVisible());

    // Queued ahead of the click because the dialog runs inside it. The expectations execute while
    // the booking screen is open.
    modal.pasos.push_back([&](QDialog& dlg) {
        auto& a = static_cast<Ficha_Alquilar&>(dlg);
        EXPECT_EQ(a.Combo_Casa->currentData().toLongLong(), otra);
        // The booking gets the days clicked, 12 and 15, and not the last night (the 14th) that the
        // search works with.
        EXPECT_EQ(a.Text_Fecha[0]->text(), "12/08/2027");
        EXPECT_EQ(a.Text_Fecha[1]->text(), "15/08/2027");
        return 0;
    });
    ASSERT_TRUE(pulsar(f.Picture_Alquiler_Reserva));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Alquilar"});
    EXPECT_EQ(g_reservas.id_reserva_edicion, "0");
}

// A failed read is never an answer: no property is shown or offered as free.
TEST_F(BuscarAlquileres, UnaLecturaFallidaNoMuestraNadaComoLibre)
{
    Ficha_Buscar_Alquileres& f = pantalla<Ficha_Buscar_Alquileres>();
    f.show();
    pulsar_dia(f.Calendario, d(12));
    pulsar_dia(f.Calendario, d(15));
    ASSERT_EQ(ids(f.grid_alquileres), (QVector<qint64>{casa, otra, alquilada}));

    // The rental state of a listed property cannot be read.
    ejecutar_sql(QStringLiteral("alter table alquilados rename to alquilados_fuera"));
    // This property has no rental at all, so the buttons stay hidden because of the failed read
    // and not because of its real state.
    ASSERT_TRUE(pulsar_celda(f.grid_alquileres, 1));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith("Ocurrió un Error: ")) << mensajes.visto(0).texto.toStdString();
    // The message has to carry the engine's own text, which names the table it could not find.
    EXPECT_TRUE(mensajes.visto(0).texto.contains("alquilados")) << mensajes.visto(0).texto.toStdString();
    // With the state unknown neither button may appear: offering to rent here could double-book a
    // property.
    EXPECT_FALSE(f.Picture_Alquiler_Reserva->isVisible());
    EXPECT_FALSE(f.Picture_Reserva->isVisible());
    EXPECT_EQ(f.Label_Estado_Alquiler->text(), "");

    // The search itself fails: the list keeps nothing of it.
    pulsar(f.Command_Select);
    // The table is still renamed, so the search that the second click starts meets the same error.
    pulsar_dia(f.Calendario, d(16));
    pulsar_dia(f.Calendario, d(18));
    // Two in total: one from the click on the row and one from this search. A repeated message for
    // either failure would break the count.
    ASSERT_EQ(mensajes.vistos.size(), 2u);
    EXPECT_TRUE(mensajes.visto(1).texto.startsWith("Ocurrió un Error: "));
    EXPECT_TRUE(ids(f.grid_alquileres).isEmpty());
    EXPECT_FALSE(f.Command_Imprimir->isVisible());
}

// A read that breaks half-way through leaves none of the rows read before it.
TEST_F(BuscarAlquileres, UnaLecturaQueFallaAMitadNoDejaParteDeLaLista)
{
    Ficha_Buscar_Alquileres& f = pantalla<Ficha_Buscar_Alquileres>();
    f.show();
    // Just the arrival is chosen here, so that the search starts later, with the counter connected
    // and the failing row in place.
    pulsar_dia(f.Calendario, d(12));
    // The most rows of properties the list held during the failing read.
    int leidas = 0;
    // Runs on each change of the model and keeps the highest number of real rows seen. The list is
    // empty again by the end, so its final state could not tell whether any row had arrived.
    const auto contar = [&] {
        int n = 0;
        for (int r = 0; r < f.grid_alquileres->filas(); ++r) n += f.grid_alquileres->id(r) != 0;
        leidas = std::max(leidas, n);
    };
    // The first rows read replace those shown at once; later ones are added.
    QObject::connect(f.grid_alquileres->model(), &QAbstractItemModel::modelReset, f.grid_alquileres, contar);
    QObject::connect(f.grid_alquileres->model(), &QAbstractItemModel::rowsInserted, f.grid_alquileres, contar);
    {
        // The last property's row fails in the engine once the rows before it were read,
        // on whichever connection reads the list.
        FilaQueFalla falla(QStringLiteral("casas"), QStringLiteral("precio"), alquilada);
        // This click runs the search inside the scope of falla, so the failure is gone once the
        // block ends and the same search can be repeated below.
        pulsar_dia(f.Calendario, d(15));
    }
    // Without this the test would also pass if the read failed on its first row, where there is no
    // partial list to discard.
    EXPECT_GE(leidas, 1) << "the read failed before any row";
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith("Ocurrió un Error: ")) << mensajes.visto(0).texto.toStdString();
    EXPECT_TRUE(ids(f.grid_alquileres).isEmpty());
    EXPECT_FALSE(f.Command_Imprimir->isVisible());

    // The same search once the read goes through lists all three.
    pulsar(f.Command_Select);
    // After Command_Select the next click is an arrival again, so both days have to be clicked
    // anew.
    pulsar_dia(f.Calendario, d(12));
    pulsar_dia(f.Calendario, d(15));
    EXPECT_EQ(ids(f.grid_alquileres), (QVector<qint64>{casa, otra, alquilada}));
}

TEST_F(BuscarAlquileres, LasFotosYLaPagina)
{
    // The folder is named after the property's id, and its existence is what makes the photo
    // button appear for this property.
    QDir().mkpath(ruta_datos(QStringLiteral("fotos/%1").arg(otra)));
    Ficha_Buscar_Alquileres& f = pantalla<Ficha_Buscar_Alquileres>();
    f.show();
    // The nights from the 2nd to the 8th run into the reservation from the 5th and the rental from
    // the 1st, which leaves otra alone in row 0.
    pulsar_dia(f.Calendario, d(2));
    pulsar_dia(f.Calendario, d(9));
    ASSERT_EQ(ids(f.grid_alquileres), (QVector<qint64>{otra}));
    pulsar_celda(f.grid_alquileres, 0);
    ASSERT_TRUE(f.Picture_Ver_Fotos->isVisible());
    pulsar(f.Picture_Ver_Fotos);
    // escritorio records what would be opened on the desktop, so the test can look at the path
    // without starting a viewer.
    ASSERT_EQ(escritorio.abiertos.size(), 1);
    EXPECT_TRUE(escritorio.abiertos[0].contains(QStringLiteral("fotos/%1").arg(otra)));

    // Set before printing, because the page adds the symbol to the amounts: the total of 550 has
    // to come out as "550 €".
    g_ajustes.simbolo_moneda = QStringLiteral("€");
    pulsar(f.Command_Select);
    pulsar_dia(f.Calendario, d(12));
    pulsar_dia(f.Calendario, d(15));
    ASSERT_EQ(ids(f.grid_alquileres), (QVector<qint64>{casa, otra, alquilada}));
    ASSERT_TRUE(pulsar(f.Command_Imprimir));
    const QString pagina = QString::fromUtf8(leer_fichero("visor.html"));
    EXPECT_TRUE(pagina.contains("Viviendas Disponibles Fecha Desde 12/08/2027 - Fecha Hasta 15/08/2027"));
    // The address must reach the page as text. Unescaped, a browser would take <Mayor> for a tag
    // and drop it from the address shown.
    EXPECT_TRUE(pagina.contains("Calle &lt;Mayor&gt; 1"));
    EXPECT_FALSE(pagina.contains("<Mayor>"));
    EXPECT_TRUE(pagina.contains("550 €"));
}

// --- departures chart ---------------------------------------------------------------------------

class GraficoDeSalidas : public PantallasReservas {
protected:
    void SetUp() override
    {
        PantallasReservas::SetUp();
        const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
        const qint64 cliente = nuevo_cliente("Ana", "Pérez");
        // Each rental lasts ten days and is counted by its end date. January receives two from
        // 2027 and one from 2028, December the one from 2026.
        for (const QDate& fin : {d(31, 12, 2026), d(2, 1, 2027), d(20, 1, 2027), d(15, 1, 2028)})
            nueva_reserva("alquilados", casa, cliente, fin.addDays(-10), fin);
    }
};

// Follows a bar from its count to the list it opens, including the preset handed over through
// g_listados and its removal when the chart closes.
TEST_F(GraficoDeSalidas, CuentaLosMesesYUnaBarraAbreSuListaQueSeVaciaAlCerrar)
{
    Ficha_Alquileres_Detallado& f = pantalla<Ficha_Alquileres_Detallado>();
    f.show();
    EXPECT_EQ(f.Combo_Año->currentText(), "Todos los Años");
    // cuentas() is indexed from 0 while barra() and etiqueta_mes() take months from 1, so January
    // is cuentas()[0] but barra(1).
    EXPECT_EQ(f.Grafico->cuentas()[0], 3);
    EXPECT_EQ(f.Grafico->cuentas()[11], 1);
    // Three departures: 300 twips high on the baseline; an empty month, the flat bar.
    EXPECT_EQ(f.Grafico->barra(1).height(), 20);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. The baseline is
    // converted at 15 twips per pixel: 5915 / 15 gives 394 in whole pixels, and 300 twips give the
    // height of 20.
    EXPECT_EQ(f.Grafico->barra(1).bottom() + 1, 5915 / 15);
    EXPECT_EQ(f.Grafico->barra(2).height(), 1);

    // Cleared first so that the typed year does not end up joined to the text already in the box.
    f.Combo_Año->lineEdit()->clear();
    ASSERT_TRUE(escribir(f.Combo_Año->lineEdit(), QStringLiteral("2027")));
    // For 2027 the ends on 2 and 20 January remain; the one in January 2028 and the one in
    // December 2026 drop out.
    EXPECT_EQ(f.Grafico->cuentas()[0], 2);
    EXPECT_EQ(f.Grafico->cuentas()[11], 0);

    // The preset is checked from inside the dialog, while the list is open with it.
    modal.pasos.push_back([&](QDialog& dlg) {
        EXPECT_EQ(g_listados.sql_listado.tipo, PresetListado::Tipo::AlquileresSalidaMes);
        EXPECT_EQ(g_listados.sql_listado.mes, 1);
        EXPECT_EQ(g_listados.sql_listado.anio, 2027);
        EXPECT_EQ(g_listados.listado_filtrado, -1);
        auto& l = static_cast<Ficha_Listados_Alquiler&>(dlg);
        EXPECT_EQ(ids(l.grid_alquileres).size(), 2);
        return 0;
    });
    // The month's name opens it as the bar does.
    QTest::mouseClick(f.Grafico, Qt::LeftButton, {}, f.Grafico->etiqueta_mes(1).center());
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Listados_Alquiler"});

    // A month without departures still opens its list, empty, and its flat bar still takes a
    // click.
    modal.pasos.push_back([&](QDialog& dlg) {
        EXPECT_EQ(g_listados.sql_listado.mes, 12);
        EXPECT_EQ(ids(static_cast<Ficha_Listados_Alquiler&>(dlg).grid_alquileres).size(), 0);
        return 0;
    });
    QTest::mouseClick(f.Grafico, Qt::LeftButton, {}, f.Grafico->barra(12).center());
    EXPECT_EQ(modal.clases().size(), 2);

    // Closing the chart has to clear the preset; left behind, it could filter the next list opened
    // for another reason.
    ASSERT_TRUE(tecla(&f, Qt::Key_Escape));
    EXPECT_TRUE(g_listados.sql_listado.vacio());
    EXPECT_EQ(g_listados.listado_filtrado, 0);
}

// Checks the layout at its tightest: the tallest bar against the controls above it, the longest
// month names side by side, and a plain background between bars.
TEST_F(GraficoDeSalidas, SinGuiasConCadaMesEnteroYLaBarraLlenaBajoElAnio)
{
    const qint64 casa = nueva_casa("R2", "Calle Luna 2");
    const qint64 cliente = nuevo_cliente("Luis", "Gil");
    // Fifty departures at 100 twips each make a bar of 5000 twips, whose top lies at 915 twips
    // above a baseline at 5915: pixel 61.
    for (int i = 0; i < 50; ++i) nueva_reserva("alquilados", casa, cliente, d(1, 9, 2027), d(10, 9, 2027));
    Ficha_Alquileres_Detallado& f = pantalla<Ficha_Alquileres_Detallado>();
    f.show();
    ASSERT_EQ(f.Grafico->cuentas()[8], 50);
    // The full bar starts below "Mostrar de:" and the year box, and still reaches the baseline.
    const QRect llena = f.Grafico->barra(9);
    EXPECT_GT(llena.top(), f.Combo_Año->geometry().bottom());
    EXPECT_GT(llena.top(), f.Label_Mostrar->geometry().bottom());
    EXPECT_GE(llena.bottom() + 1, 5915 / 15);
    EXPECT_GT(llena.height(), f.Grafico->barra(1).height());

    // Every month's name whole ("Septiembre" too), none running into the next.
    const QFontMetrics medida(letra(QStringLiteral("Verdana"), 8.25));
    // Starting from 0 also demands that January's name begins inside the chart.
    int derecha_anterior = 0;
    for (int m = 1; m <= 12; ++m) {
        const QRect r = f.Grafico->etiqueta_mes(m);
        const int ancho = medida.horizontalAdvance(nombre_mes(m));
        EXPECT_GE(r.width(), ancho) << m;
        // Measures where the centred text itself begins, not its label's rectangle, so labels may
        // touch as long as the names stay apart.
        const int izquierda = r.center().x() - ancho / 2;
        EXPECT_GT(izquierda, derecha_anterior) << m;
        derecha_anterior = izquierda + ancho;
    }

    // No guide lines or axis labels: between the bars the chart is bare.
    const QImage imagen = f.Grafico->grab().toImage();
    // The heights for 10, 20, 30 and 40 departures, where a guide line would run. For 10, y is
    // (5915 - 1000) / 15 = 327; for 40 it is 127.
    for (int n : {10, 20, 30, 40}) {
        const int y = (5915 - 100 * n) / 15;
        // The reference colour comes from 40 pixels left of January's bar, and every pixel outside
        // the bars on that row has to match it.
        const QRgb fondo = imagen.pixel(f.Grafico->barra(1).left() - 40, y);
        for (int x = 0; x < f.Grafico->barra(12).right() + 40; ++x) {
            bool en_barra = false;
            for (int m = 1; m <= 12; ++m) en_barra = en_barra || f.Grafico->barra(m).contains(x, y);
            if (!en_barra) {
                // ASSERT and not EXPECT: a stray line would otherwise report a failure for each of
                // its pixels.
                ASSERT_EQ(imagen.pixel(x, y), fondo) << "x " << x << " y " << y;
            }
        }
    }
}

// --- history ------------------------------------------------------------------------------------

TEST_F(PantallasReservas, HistoricoDesdeLaInsigniaConSusLimitesYLaFichaDelCliente)
{
    const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
    const qint64 ana = nuevo_cliente("Ana", "Pérez");
    const qint64 luis = nuevo_cliente("Luis", "Sanz");
    // Five rentals that differ in their end date. The one ending on the 12th belongs to luis, who
    // is deleted next while the archived row keeps his id.
    for (int fin : {9, 10, 12, 14, 15})
        nueva_reserva("historico_alquilados", casa, fin == 12 ? luis : ana, d(1), d(fin));
    ejecutar_sql("delete from clientes where id = ?", {luis});

    // The same preset the badge leaves before opening the screen. The bounds 10 and 14 are
    // included, so three of the five rows qualify.
    g_listados.sql_listado.tipo = PresetListado::Tipo::HistoricoAlquilados;
    g_listados.sql_listado.desde = "2027-08-10";
    g_listados.sql_listado.hasta = "2027-08-14";
    modal.pasos.push_back([&](QDialog& dlg) {
        auto& h = static_cast<Ficha_Historico_Alquilados&>(dlg);
        // isVisible() is false for a child of a hidden window, so the dialog must be shown before
        // the checks on Frame_Opciones mean anything.
        h.show();
        EXPECT_EQ(h.Label19->text(), "Historico Alquilados, Desde Fecha: 10/08/2027");
        EXPECT_EQ(h.Label21->text(), "Total Registros:3");
        GridLista* g = h.grid_historicoa;
        EXPECT_EQ(g->filas(), 3);
        EXPECT_EQ(g->texto(0, 7), "10/08/2027");
        EXPECT_EQ(g->texto(2, 7), "14/08/2027");
        EXPECT_EQ(g->texto(0, 3), "Ana Pérez");
        EXPECT_EQ(g->texto(0, 4), "Pérez");
        // The deleted client's row is still listed, with both name cells blank.
        EXPECT_EQ(g->texto(1, 3), "");
        EXPECT_EQ(g->texto(1, 4), "");
        // The first row striped, the second plain.
        EXPECT_EQ(g->modelo()->color(0, 3), color_de(g_paleta.color_resalte));
        EXPECT_NE(g->modelo()->color(1, 3), color_de(g_paleta.color_resalte));
        EXPECT_FALSE(h.Frame_Opciones->isVisible());
        EXPECT_TRUE(pulsar_celda(g, 1, 2));
        EXPECT_TRUE(h.Frame_Opciones->isVisible());
        EXPECT_EQ(g_casas.id_casa_seleccionada, QString::number(casa));
        // The id stored in the row is selected even though its client is gone. That is why the
        // button pressed next ends in a message and not in a client card.
        EXPECT_EQ(g_clientes.id_cliente_seleccionado, QString::number(luis));
        EXPECT_TRUE(pulsar(h.Picture_Ver_Cliente));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla("Ficha_Historico_Alquilados", nullptr));
    EXPECT_EQ(mensajes.textos(),
              QStringList{"No se ha podido encontrar la ficha del Cliente. Puede que haya sido eliminado"});

    // The menu's next opening lists the whole table.
    modal.pasos.push_back([&](QDialog& dlg) {
        auto& h = static_cast<Ficha_Historico_Alquilados&>(dlg);
        EXPECT_EQ(h.Label19->text(), "Historial de Inmuebles Alquilados");
        EXPECT_EQ(h.Label21->text(), "Total Registros:5");
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla("Ficha_Historico_Alquilados", nullptr));
}

TEST_F(PantallasReservas, HistoricoDeReservasVacioYOrdenPorCasa)
{
    modal.pasos.push_back([&](QDialog& dlg) {
        auto& h = static_cast<Ficha_Historico_Reservas&>(dlg);
        h.show();
        EXPECT_EQ(h.Label22->text(), "Total Registros:0");
        // An empty list keeps one blank row, which makes filas() 1 while the total reads 0.
        EXPECT_EQ(h.grid_historicor->filas(), 1);
        // Neither a click on the blank row nor one on a header may bring up the options, since
        // there is no property behind them.
        pulsar_celda(h.grid_historicor, 0, 2);
        pulsar_cabecera(h.grid_historicor, 6);
        EXPECT_FALSE(h.Frame_Historico_Reservas->isVisible());
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla("Ficha_Historico_Reservas", nullptr));

    // Created before a on purpose, so that b has the lower id although its address and reference
    // come later in the alphabet.
    const qint64 b = nueva_casa("R2", "Calle B");
    const qint64 a = nueva_casa("R1", "Calle A");
    const qint64 cliente = nuevo_cliente("Ana", "Pérez");
    nueva_reserva("historico_reservas", a, cliente, d(1), d(3));
    nueva_reserva("historico_reservas", b, cliente, d(2), d(4));
    nueva_reserva("historico_reservas", a, cliente, d(5), d(9));
    modal.pasos.push_back([&](QDialog& dlg) {
        auto& h = static_cast<Ficha_Historico_Reservas&>(dlg);
        h.show();
        GridLista* g = h.grid_historicor;
        // Opens in date order, with the row of b between the two of a.
        EXPECT_EQ(ids(g), (QVector<qint64>{a, b, a}));
        // The "Desde" header sorts by the property, not by the date.
        g_comun.sentido_orden = 0;
        EXPECT_TRUE(pulsar_cabecera(g, 6));
        // Sorting by date in either direction would leave b in the middle; grouping by property
        // brings the two rows of a together.
        EXPECT_EQ(ids(g), (QVector<qint64>{b, a, a}));
        EXPECT_TRUE(h.Frame_Historico_Reservas->isVisible());
        // Restriped from the first row: plain, then color_resalte.
        EXPECT_EQ(g->modelo()->color(1, 3), color_de(g_paleta.color_resalte));
        EXPECT_NE(g->modelo()->color(0, 3), color_de(g_paleta.color_resalte));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla("Ficha_Historico_Reservas", nullptr));
}

TEST_F(PantallasReservas, LaVentanaPrincipalAbreCadaPantalla)
{
    // Screens are opened by name, so a wrong or unregistered name shows up at run time and not
    // when compiling.
    for (const char* nombre : {"Ficha_Buscar_Alquileres", "Ficha_Alquileres_Detallado", "Ficha_Historico_Alquilados",
                               "Ficha_Historico_Reservas"}) {
        EXPECT_TRUE(pantalla_registrada(nombre)) << nombre;
        EXPECT_TRUE(abrir_pantalla(nombre, nullptr)) << nombre;
    }
    // The recorded classes prove that each name opened its own screen, once and in the order
    // asked.
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Buscar_Alquileres", "Ficha_Alquileres_Detallado",
                                           "Ficha_Historico_Alquilados", "Ficha_Historico_Reservas"}));
}

} // namespace
