// The fees earned and an owner's balance on a small year, checked to the cent.
#include "core/lista.h"
#include "data/ajustes_programa.h"
#include "data/traspasos_casas.h"
#include "owner_accounts/cuentas_servicios.h"
#include "owner_accounts/ficha_balance.h"
#include "owner_accounts/ficha_comisiones_obtenidas.h"
#include "owner_accounts/ganancias_datos.h"
#include "properties/casas_servicios.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/lista_tecleada.h"
#include "support/pulsar.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <map>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Checks the amounts on the fees screen and the balance screen against rows written straight into
// the tables. The fixture gives two properties and one client; its helpers add payments, receipts
// and expenses, and a test then opens a screen, chooses in its boxes, presses its buttons and
// reads back the lists and total labels. Rows go in before the choice that should show them, as it
// is the choice or the button that fills the lists. Later tests type addresses or turn the wheel
// to see that the totals belong to what the box shows. The closing test looks at a query's
// parameters alone, without the fixture.
class Ganancias : public EntornoPrueba {
protected:
    qint64 casa = 0, otra = 0, cliente = 0;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // The expected texts end in this symbol, so it is set before a screen formats an amount.
        g_ajustes.simbolo_moneda = "€";
        // The markup in the address must come out as plain text in the lists and escaped in the
        // balance page.
        casa = nueva_casa({{"referencia", "R1"}, {"direccion_casa", "Calle <b>Sol</b> 1"}, {"nombre", "Ana"}});
        otra = nueva_casa({{"referencia", "R2"}, {"direccion_casa", "Calle Luna 2"}, {"nombre", "Eva"}});
        cliente = nuevo_cliente("Luis", "Paz");
        registrar_pantallas_cuentas();
    }
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
    // Writes one payment to an owner. The fees screen adds up comision and the balance adds up
    // total, so a test fills in the one it needs and leaves the other at zero.
    qint64 pago(qint64 c, const QString& mes, const QString& anio, double comision, double total = 0)
    {
        return conexion()
            .insertar("recibos_propietarios", {{"id_casa", c},
                                               {"mes", mes},
                                               {"año", anio},
                                               {"direccion_casa", "Calle guardada"},
                                               {"comision", comision},
                                               {"total", total}})
            .id;
    }
    // Writes a client's receipt, the source of the first fees list. The property id isn't checked
    // here, so a test can pass one that no property has.
    void recibo(qint64 c, const QString& mes, const QString& anio, double comision)
    {
        conexion().insertar("recibos_clientes", {{"id_casa", c},
                                                 {"id_cliente", cliente},
                                                 {"nombre", "Luis Paz"},
                                                 {"mes", mes},
                                                 {"año", anio},
                                                 {"comision", comision}});
    }
    // Writes an expense; the flag is stored as -1 for the owner and 0 otherwise, and the balance
    // counts only the owner's.
    void gasto(qint64 c, const QDate& fecha, double precio, bool del_propietario, const QString& titulo = "Pintura")
    {
        conexion().insertar("gastos_generales", {{"id_casa", c},
                                                 {"fecha", fecha},
                                                 {"titulo", titulo},
                                                 {"precio", precio},
                                                 {"pagado_propietario", del_propietario ? -1 : 0}});
    }
    // Reads one column from top to bottom, passing over rows without an id, so the result holds
    // only rows that stand for a record.
    static QStringList columna(GridLista* g, int k)
    {
        QStringList r;
        for (int i = 0; i < g->filas(); ++i)
            if (g->id(i)) r << g->texto(i, k);
        return r;
    }
    // ASSERT_TRUE returns from this helper only: a failed choice is reported, but the calling test
    // runs on. Where the test must stop, escoger is asserted directly in its body.
    static void elegir(QComboBox* b, const QString& texto) { ASSERT_TRUE(escoger(b, texto)); }
};

TEST_F(Ganancias, LasComisionesDelAñoYDelMesSumanSusFilas)
{
    recibo(casa, "Marzo", "2021", 150);
    recibo(casa, "Abril", "2021", 0);     // no fee: left out
    recibo(otra, "Marzo", "2021", -12.5); // a credit lowers the total
    recibo(9999, "marzo", "2021", 0.1);   // property gone
    recibo(casa, "Marzo", "2020", 99);
    pago(casa, "Marzo", "2021", 1084.4);
    pago(otra, "Mayo", "2021", 150.1);
    pago(9999, "Mayo", "2021", 0.1);
    pago(otra, "Junio", "2021", 0, 900); // no commission: not listed

    Ficha_Comisiones_Obtenidas& f = pantalla<Ficha_Comisiones_Obtenidas>();
    f.show();
    // Until a year is chosen there is no month, and the label holds its caption without an amount.
    EXPECT_TRUE(f.Combo_Mes->currentText().isEmpty());
    EXPECT_EQ(f.Label_Honorarios[0]->text(), "Total Honorarios:");
    elegir(f.Combo_Año, "2021");
    EXPECT_EQ(f.Combo_Mes->currentText(), "Todos");
    EXPECT_EQ(columna(f.grid_clientes, ComHonorarios), (QStringList{"150", "-12,5", "0,1"}));
    // The receipt of property 9999 still counts: its address reads as not found and its reference
    // stays empty, while its fee is in the total.
    EXPECT_EQ(columna(f.grid_clientes, ComDireccion),
              (QStringList{"Calle <b>Sol</b> 1", "Calle Luna 2", "No Encontrada"}));
    EXPECT_EQ(columna(f.grid_clientes, ComReferencia), (QStringList{"R1", "R2", ""}));
    EXPECT_EQ(columna(f.grid_clientes, ComNombre).first(), "Luis Paz");
    // 150 - 12.5 + 0.1 = 137.6; the 99 of 2020 stays out.
    EXPECT_EQ(f.Label_Honorarios[0]->text(), "137,6 €");
    EXPECT_EQ(columna(f.grid_propietarios, ComNombre), (QStringList{"Ana", "Eva", "No Encontrado"}));
    EXPECT_EQ(f.Label_Honorarios[1]->text(), "1234,6 €");

    // A month chosen changes nothing until the year is chosen again; the month compares case blind.
    elegir(f.Combo_Mes, "Marzo");
    EXPECT_EQ(f.Label_Honorarios[1]->text(), "1234,6 €");
    elegir(f.Combo_Año, "2021");
    // The third fee is the row stored as "marzo", kept although the box says "Marzo".
    EXPECT_EQ(columna(f.grid_clientes, ComHonorarios), (QStringList{"150", "-12,5", "0,1"}));
    EXPECT_EQ(columna(f.grid_propietarios, ComHonorarios), QStringList{"1084,4"});
    EXPECT_EQ(f.Label_Honorarios[1]->text(), "1084,4 €");
    // A quote typed in the month is just text.
    f.Combo_Mes->setEditText("Mar'zo");
    elegir(f.Combo_Año, "2021");
    // No row has that month, so the total is zero; a quote that broke the query would show up as a
    // message below.
    EXPECT_EQ(f.Label_Honorarios[0]->text(), "0 €");
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(Ganancias, ElBalanceRestaLosGastosDelPropietarioDeSusPagos)
{
    // The screen opens on the current year, so the rows are dated from today's instead of a fixed
    // one.
    const int anio = QDate::currentDate().year();
    const QString a = QString::number(anio);
    pago(casa, "Enero", a, 0, 500.25);
    pago(casa, "Diciembre", a, 0, 300.5);
    pago(casa, "Enero", QString::number(anio - 1), 0, 999);
    pago(otra, "Enero", a, 0, 777);
    // December's expense is written before January's, so a list in order of entry would fail the
    // date order expected below.
    gasto(casa, QDate(anio, 12, 3), 100.1, true, "Fontanero");
    gasto(casa, QDate(anio, 1, 20), 50.05, true);
    gasto(casa, QDate(anio, 1, 21), 40, false); // paid by the client: never counted
    gasto(otra, QDate(anio, 1, 20), 60, true);

    Ficha_Balance& f = pantalla<Ficha_Balance>();
    f.show();
    EXPECT_EQ(f.Combo_Mes->currentText(), "Todos");
    EXPECT_EQ(f.Combo_Año->currentText(), a);
    elegir(f.Combo_Casas, "Calle <b>Sol</b> 1"); // shows the year at once
    EXPECT_EQ(columna(f.grid_propietarios, GanMes), (QStringList{"Enero", "Diciembre"}));
    EXPECT_EQ(columna(f.grid_propietarios, GanImporte), (QStringList{"500,25 €", "300,5 €"}));
    EXPECT_EQ(columna(f.grid_gastos, GasMes), (QStringList{"Enero", "Diciembre"})); // by date
    EXPECT_EQ(columna(f.grid_gastos, GasTitulo), (QStringList{"Pintura", "Fontanero"}));
    // 500.25 + 300.5 = 800.75 earned, less 100.1 + 50.05 = 150.15 spent, leaves 650.6. Last year's
    // 999, the other property's rows and the client's 40 would each change these figures.
    EXPECT_EQ(f.Label_Ganancias->text(), "Total Ganancias: 800,75 €");
    EXPECT_EQ(f.Label_Gastos->text(), "Total Gastos: -150,15 €");
    EXPECT_EQ(f.Label_Total->text(), "Importe: 650,6 €");

    elegir(f.Combo_Mes, "Enero");
    ASSERT_TRUE(pulsar(f.Command_Mostrar));
    EXPECT_EQ(f.Label_Ganancias->text(), "Total Ganancias: 500,25 €");
    EXPECT_EQ(f.Label_Gastos->text(), "Total Gastos: -50,05 €");
    // January alone: 500.25 - 50.05 = 450.2.
    EXPECT_EQ(f.Label_Total->text(), "Importe: 450,2 €");

    // The page: escaped address, the symbol once, the totals as shown.
    const QString h = f.pagina_balance();
    EXPECT_TRUE(h.contains("Calle &lt;b&gt;Sol&lt;/b&gt; 1"));
    EXPECT_FALSE(h.contains("Calle <b>Sol"));
    // The list cell already carries the symbol; a second one added by the page would come before
    // the closing tag and break this match.
    EXPECT_TRUE(h.contains(">500,25 €</font>"));
    EXPECT_TRUE(h.contains("Importe: 450,2 €"));

    // A month with nothing: all zero.
    elegir(f.Combo_Mes, "Junio");
    ASSERT_TRUE(pulsar(f.Command_Mostrar));
    EXPECT_TRUE(columna(f.grid_gastos, GasTitulo).isEmpty());
    // The minus sign stands before the amount even when there is nothing to subtract.
    EXPECT_EQ(f.Label_Gastos->text(), "Total Gastos: -0 €");
    EXPECT_EQ(f.Label_Total->text(), "Importe: 0 €");
}

TEST_F(Ganancias, UnaDireccionDesconocidaNoMuestraElBalanceDeOtra)
{
    const QString a = QString::number(QDate::currentDate().year());
    pago(casa, "Enero", a, 0, 500);
    Ficha_Balance& f = pantalla<Ficha_Balance>();
    f.show();
    // A property is chosen first, so that an id left over from it would be noticed after the
    // unknown address.
    elegir(f.Combo_Casas, "Calle <b>Sol</b> 1");
    EXPECT_EQ(f.id_casa(), casa);
    f.Combo_Casas->setEditText("Calle que no existe");
    // Setting the text doesn't count as choosing an entry, so the handler is called directly.
    f.Combo_Casas_Click();
    EXPECT_EQ(f.id_casa(), 0);
    EXPECT_EQ(mensajes.ultimo().texto, "Ocurrió un error al intentar seleccionar la vivienda.");
    // With the id back at 0 the button asks for a property instead of showing the 500 of the
    // earlier one.
    ASSERT_TRUE(pulsar(f.Command_Mostrar));
    EXPECT_EQ(mensajes.ultimo().texto, "Debe seleccionar la vivienda en el menú desplegable");

    // A property handed over by id is taken once.
    preseleccionar_casa(otra, "Calle Luna 2");
    // show() does nothing on a visible window; hiding it first makes the screen take up the
    // property handed over.
    f.hide();
    f.show();
    EXPECT_EQ(f.id_casa(), otra);
    EXPECT_TRUE(g_casas.direccion_casa_preseleccionada.isEmpty());
}

// An address typed over the property chosen, the box then left by Enter, Tab or the
// button pressed next ("Mostrar" or "Imprimir"): the balance shown, and the sheet
// printed, are of the property the box shows (its stored address holding a line
// separator, shown as a blank), never the one chosen before; the address of an active
// and a withdrawn property, in any case, is the active one's, the list's entry; a text of
// no property shows and prints none.
TEST_F(Ganancias, ElBalanceEsDeLaViviendaQueMuestraLaCaja)
{
    const QString a = QString::number(QDate::currentDate().year());
    const qint64 mostrada = nueva_casa({{"referencia", "R3"}, {"direccion_casa", "Calle\u2028Mar 3"}});
    // This is the active property's id; the withdrawn one with the same address has the id just
    // below.
    const qint64 gemela = casas_gemelas();
    // Each property has its own amount, so a total tells whose it is: 500 the one chosen before,
    // 300 the typed one, 200 the active twin, 700 the withdrawn one.
    pago(casa, "Enero", a, 0, 500);
    pago(mostrada, "Enero", a, 0, 300);
    pago(gemela, "Enero", a, 0, 200);
    pago(gemela - 1, "Enero", a, 0, 700); // the withdrawn one
    for (const bool imprimir : {false, true}) {
        for (const Tecleo& t : tecleos()) {
            SCOPED_TRACE(t.nombre + (imprimir ? ", Imprimir" : ", Mostrar"));
            Ficha_Balance& f = pantalla<Ficha_Balance>();
            f.show();
            // Typed keys and focus changes need the window to be active.
            ASSERT_TRUE(activar_ventana(&f));
            elegir(f.Combo_Casas, "Calle <b>Sol</b> 1");
            ASSERT_EQ(f.Label_Ganancias->text(), "Total Ganancias: 500 €");
            ASSERT_TRUE(teclear_en_lista(f.Combo_Casas, texto_tecleado(t, "Calle Mar 3"), t.salida));
            // Cleared after the typing, so that only messages from the button press are counted.
            mensajes.vistos.clear();
            // The number of modal windows so far: printing a known property must add one, and the
            // other cases none.
            const qsizetype vistas = modal.clases().size();
            ASSERT_TRUE(pulsar(imprimir ? f.Command_Imprimir : f.Command_Mostrar));
            // Only the Entrada text stands for the "Calle Mar 3" property; the other known ones
            // lead to the twins. For an unknown text the value isn't used.
            const bool de_gemela = t.texto != Texto::Entrada;
            const QString ganancias = de_gemela ? "Total Ganancias: 200 €" : "Total Ganancias: 300 €";
            if (t.conocida) {
                EXPECT_EQ(f.id_casa(), de_gemela ? gemela : mostrada);
                EXPECT_EQ(f.Label_Ganancias->text(), ganancias);
                EXPECT_TRUE(mensajes.vistos.empty());
            } else {
                EXPECT_EQ(f.id_casa(), 0);
                EXPECT_EQ(mensajes.textos(), QStringList{"Debe seleccionar la vivienda en el menú desplegable"});
            }
            if (imprimir && t.conocida) {
                ASSERT_EQ(modal.clases().size(), vistas + 1);
                // The printed page is read back from the viewer's file, to see that the sheet
                // agrees with the label and holds neither the earlier property's total nor the
                // withdrawn one's.
                const QString hoja = QString::fromUtf8(leer_fichero("visor.html"));
                EXPECT_TRUE(hoja.contains(ganancias)) << hoja.toStdString();
                EXPECT_FALSE(hoja.contains("500 €")) << hoja.toStdString();
                EXPECT_FALSE(hoja.contains("700 €")) << hoja.toStdString();
            } else {
                EXPECT_EQ(modal.clases().size(), vistas);
            }
            // Closed on each pass, so the next case doesn't start with the text and property of
            // this one.
            cerrar_pantallas_abiertas();
        }
    }
}

// Turns of the wheel that come while a box's lists fill (two notches in quick
// succession): each list ends of the value the box shows, however fast they come.
TEST_F(Ganancias, LasListasSonDelValorEnQueQuedaSuLista)
{
    const int ultimo = QDate::currentDate().year() + 1;
    for (int a = 2019; a <= ultimo; ++a) {
        // The fee gives away its year: 2025 has 25 from the client and 250 from the owner, so a
        // list left on another year shows the wrong amount.
        recibo(casa, "Marzo", QString::number(a), a - 2000);
        pago(casa, "Marzo", QString::number(a), (a - 2000) * 10);
    }
    Ficha_Comisiones_Obtenidas& f = pantalla<Ficha_Comisiones_Obtenidas>();
    f.show();
    elegir(f.Combo_Año, "2022");
    const int desde = f.Combo_Año->currentIndex();
    encolar_giro(f.Combo_Año, -1);
    encolar_giro(f.Combo_Año, -1);
    ASSERT_TRUE(girar_rueda(f.Combo_Año, -1)); // the first notch; the others come while it fills
    // Several rounds of the event loop, so that the queued turns and work they post in their turn
    // are done before the checks.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(f.Combo_Año->currentIndex(), desde + 3);
    // The year is read from the box, so the amounts are checked against what it shows.
    const int anio = f.Combo_Año->currentText().toInt();
    EXPECT_EQ(f.Label_Honorarios[0]->text(), QString::number(anio - 2000) + " €");
    EXPECT_EQ(f.Label_Honorarios[1]->text(), QString::number((anio - 2000) * 10) + " €");

    // The balance's two lists follow the property chosen.
    const QString a = QString::number(QDate::currentDate().year());
    const qint64 tercera = nueva_casa({{"referencia", "R3"}, {"direccion_casa", "Calle Mar 3"}, {"nombre", "Pia"}});
    const qint64 cuarta = nueva_casa({{"referencia", "R4"}, {"direccion_casa", "Calle Rio 4"}, {"nombre", "Leo"}});
    std::map<qint64, int> cantidad;
    int n = 0;
    // The n-th property earns 100n and spends n, which leaves 99n: the third has 300, 3 and 297.
    for (qint64 c : {casa, otra, tercera, cuarta}) {
        cantidad[c] = ++n;
        pago(c, "Enero", a, 0, 100 * n);
        gasto(c, QDate(QDate::currentDate().year(), 1, 5), n, true);
    }
    Ficha_Balance& b = pantalla<Ficha_Balance>();
    b.show();
    ASSERT_TRUE(escoger(b.Combo_Casas, 0));
    encolar_giro(b.Combo_Casas, -1);
    encolar_giro(b.Combo_Casas, -1);
    ASSERT_TRUE(girar_rueda(b.Combo_Casas, -1));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(b.Combo_Casas->currentIndex(), 3);
    // Asserted before the lookup, because operator[] on the map would quietly add an unknown id
    // with 0.
    ASSERT_TRUE(cantidad.count(b.id_casa()));
    const int k = cantidad[b.id_casa()];
    EXPECT_EQ(b.Label_Ganancias->text(), QStringLiteral("Total Ganancias: %1 €").arg(100 * k));
    EXPECT_EQ(b.Label_Gastos->text(), QStringLiteral("Total Gastos: -%1 €").arg(k));
    EXPECT_EQ(b.Label_Total->text(), QStringLiteral("Importe: %1 €").arg(99 * k));
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
}

TEST(GananciasDatos, UnMesQueNoEsMesNoListaGastos)
{
    const ConsultaLista q = consulta_gastos_propietario_casa(1, "Marzzo", "2021");
    // No date has month -1, so a misspelt month lists nothing rather than the whole year.
    EXPECT_EQ(q.params.value(1).toInt(), -1);
}

} // namespace
