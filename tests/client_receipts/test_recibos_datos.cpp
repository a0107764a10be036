// Amounts, tax, retention and totals; invoice numbering; saving, modifying and deleting receipts.
#include "client_receipts/recibos_datos.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "support/entorno.h"
#include "support/filas.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// --- amounts ------------------------------------------------------------------------------

struct CasoTexto {
    const char* texto;
    // No value means the text was refused as an amount. An empty text falls here too, so an empty
    // box is kept apart from a typed "0", which is 0 cents.
    std::optional<Centimos> centimos;
};

class LeerCentimos : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(LeerCentimos, RoundsTheTypedDigitsHalfAwayFromZero)
{
    const CasoTexto& c = GetParam();
    // The optionals are compared whole: a refused text matches nothing but std::nullopt, so a
    // reader that returned 0 for "abc" would fail here.
    EXPECT_EQ(leer_centimos(QString::fromUtf8(c.texto)), c.centimos) << c.texto;
}

// The comma marks the decimals and the dot groups thousands, so "1.050,55" is 105055 cents while
// "1.2" is refused. A third decimal rounds by size, not by sign: "12,555" is 1255.5 cents and
// gives 1256, "-0,005" is half a cent below zero and gives -1.
INSTANTIATE_TEST_SUITE_P(Casos, LeerCentimos,
                         ::testing::Values(CasoTexto{"1.050,55", 105055}, CasoTexto{"1050,5", 105050},
                                           CasoTexto{"0", 0}, CasoTexto{"12,555", 1256}, CasoTexto{"12,554", 1255},
                                           CasoTexto{"0,005", 1}, CasoTexto{"-0,005", -1}, CasoTexto{"-3", -300},
                                           CasoTexto{" 7,1 ", 710},
                                           // 1,005 is 1,00499... as a double: the typed digits decide, not the double.
                                           CasoTexto{"1,005", 101}, CasoTexto{"", std::nullopt},
                                           CasoTexto{"abc", std::nullopt}, CasoTexto{"1.2", std::nullopt},
                                           CasoTexto{"12,5a", std::nullopt}));

struct CasoTotales {
    const char* nombre;
    ImportesRecibo importes;
    // In the rows below the order is tax rate, whether the tax is ticked, and retention rate.
    // Unticking drops the tax but leaves the retention.
    Impuestos impuestos;
    // Order in the rows: sum of the amounts, tax, retention, total, all in cents.
    TotalesRecibo esperado;
};

class Totales : public ::testing::TestWithParam<CasoTotales> {};

TEST_P(Totales, TaxAndRetentionInCentsAddUpToTheTotal)
{
    const CasoTotales& c = GetParam();
    const TotalesRecibo t = calcular_totales(c.importes, c.impuestos);
    EXPECT_EQ(t.importe_total, c.esperado.importe_total) << c.nombre;
    EXPECT_EQ(t.iva, c.esperado.iva) << c.nombre;
    EXPECT_EQ(t.retencion, c.esperado.retencion) << c.nombre;
    EXPECT_EQ(t.total, c.esperado.total) << c.nombre;
    // Checked on the returned fields themselves, so rounding must happen before the total is added
    // up; a total worked out from unrounded parts could be a cent off its own lines.
    EXPECT_EQ(t.total, t.importe_total + t.iva - t.retencion) << c.nombre;
}

// Sets rent and commission and leaves the other amounts at their defaults, which add nothing to
// the totals.
ImportesRecibo alquiler(Centimos importe, Centimos comision = 0)
{
    ImportesRecibo a;
    a.importe = importe;
    a.comision = comision;
    return a;
}

// The tax is taken on the rent alone, the retention on the sum of all the amounts. In "retention
// on every amount" the seven amounts add up to 167000; 21% of the 100000 rent is 21000, 19% of
// 167000 is 31730, and 167000 + 21000 - 31730 = 156270. Tax and retention are each rounded to the
// cent, half away from zero: 21% of 105055 is 22061.55 and gives 22062, and 1% of -50 gives -1.
INSTANTIATE_TEST_SUITE_P(
    Casos, Totales,
    ::testing::Values(
        CasoTotales{"tax and retention", alquiler(100000, 10000), {21, true, 19}, {110000, 21000, 20900, 110100}},
        CasoTotales{"tax unticked", alquiler(100000, 10000), {21, false, 19}, {110000, 0, 20900, 89100}},
        CasoTotales{"property without rate", alquiler(100000), {0, true, 0}, {100000, 0, 0, 100000}},
        CasoTotales{"tax on the cents of the rent", alquiler(105055), {21, true, 0}, {105055, 22062, 0, 127117}},
        CasoTotales{"half a cent of tax", alquiler(50), {1, true, 0}, {50, 1, 0, 51}},
        CasoTotales{"half a cent of tax on a credit", alquiler(-50), {1, true, 0}, {-50, -1, 0, -51}},
        CasoTotales{"credit invoice", alquiler(-100000), {21, true, 19}, {-100000, -21000, -19000, -102000}},
        CasoTotales{"half a cent of retention", alquiler(1005), {0, true, 15}, {1005, 0, 151, 854}},
        CasoTotales{"rate with decimals", alquiler(33333), {7.5, true, 0}, {33333, 2500, 0, 35833}},
        CasoTotales{"retention on every amount",
                    ImportesRecibo{100000, 3000, 2000, 1500, 10000, 50000, 500},
                    {21, true, 19},
                    {167000, 21000, 31730, 156270}},
        CasoTotales{"nothing typed", ImportesRecibo{}, {21, true, 19}, {0, 0, 0, 0}}),
    [](const auto& info) {
        // GoogleTest takes letters, digits and underscores in a parameter name, so the spaces are
        // replaced. The names must also stay different from one another, or the suite will not
        // register.
        QString n = QString::fromUtf8(info.param.nombre);
        n.replace(u' ', u'_');
        return n.toStdString();
    });

TEST(Porcentaje, OfTheRentForTheTaxShortcut)
{
    EXPECT_EQ(porcentaje_de(100000, 21), 21000);
    EXPECT_EQ(porcentaje_de(105055, 7), 7354); // 7353,85
    EXPECT_EQ(porcentaje_de(0, 21), 0);
    // The text has no thousands dot and drops a trailing zero: 127050 cents is "1270,5", not
    // "1.270,50".
    EXPECT_EQ(texto_centimos(127050), "1270,5");
    // The sign has to survive although the whole part is zero.
    EXPECT_EQ(texto_centimos(-1), "-0,01");
}

// --- invoice numbering and writes -------------------------------------------------------------

class RecibosDatos : public EntornoPrueba {
protected:
    qint64 casa = 0, cliente = 0;
    // A fixed day instead of the clock's, so that stored dates can be compared exactly.
    const QDate hoy{2027, 3, 15};

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        casa = nueva_casa("R1", "Calle Mayor 1");
        cliente = nuevo_cliente("Ana", "Pérez");
        // The settings are global and some tests change this number, so it is put back before each
        // test.
        g_ajustes.numero_factura_inicial = "1";
    }

    // A collected receipt with neither series nor invoice number. Its amounts add up to 114550
    // cents (100000 + 10000 + 4550), the figure the totals further down start from.
    ReciboCliente recibo(const QString& mes = "Marzo") const
    {
        ReciboCliente r;
        r.id_casa = casa;
        r.id_cliente = cliente;
        r.mes = mes;
        r.anio = "2027";
        r.nombre = "Ana Pérez";
        r.direccion_casa = "Calle Mayor 1";
        r.concepto = "Marzo\nluz de febrero";
        r.importes = alquiler(100000, 10000);
        r.importes.pago_adicional = 4550;
        r.text_otros = "Otros Pagos:";
        r.text_otros1 = "iva (21%):";
        r.plantilla = "Plantilla Predeterminada";
        r.cobrado = true;
        return r;
    }

    // The same receipt turned into an invoice by its number; the series may be empty.
    ReciboCliente factura(const QString& serie, qint64 numero) const
    {
        ReciboCliente r = recibo();
        r.serie = serie;
        r.n_factura = numero;
        return r;
    }

    // Reads the stored counter straight from the ini file, not through the proposal. "(none)"
    // tells a counter that was not written from one holding a number.
    QString ultima_fac() const
    {
        return leer_ini("Configuracion_Recibos", "Ultima_Fac", ruta_datos("config.ini"), "(none)");
    }
};

TEST_F(RecibosDatos, ProposalStartsAtTheFirstNumberThenFollowsTheLastSaved)
{
    g_ajustes.numero_factura_inicial = "100";
    // Nothing is saved yet, so the number in the settings is proposed as it is, without adding
    // one.
    EXPECT_EQ(siguiente_numero_factura(), "100");
    ASSERT_EQ(guardar_recibo_cliente(factura("A", 100), {21, true, 0}, true, hoy).resultado, ResultadoRecibo::Guardado);
    EXPECT_EQ(ultima_fac(), "100");
    EXPECT_EQ(siguiente_numero_factura(), "101");
    // A number typed other than the proposal moves the counter too.
    ASSERT_EQ(guardar_recibo_cliente(factura("A", 120), {21, true, 0}, true, hoy).resultado, ResultadoRecibo::Guardado);
    // 120 + 1: the proposal follows the last number saved, and the gap from 101 to 119 is not
    // offered again.
    EXPECT_EQ(siguiente_numero_factura(), "121");
}

TEST_F(RecibosDatos, AHandEditedCounterThatIsNoNumberStartsFromTheSettings)
{
    g_ajustes.numero_factura_inicial = "7";
    // The value goes first here and the section second, unlike leer_ini, which starts with the
    // section.
    escribir_ini("doce", "Configuracion_Recibos", "Ultima_Fac", ruta_datos("config.ini"));
    EXPECT_EQ(siguiente_numero_factura(), "7");
}

TEST_F(RecibosDatos, AReceiptOrAModificationLeavesTheCounterAlone)
{
    // The counting flag is true, yet a receipt without a number has nothing to count.
    ASSERT_EQ(guardar_recibo_cliente(recibo(), {21, true, 0}, true, hoy).resultado, ResultadoRecibo::Guardado);
    EXPECT_EQ(ultima_fac(), "(none)");
    // An invoice saved while the receipt box is ticked is stored but not counted.
    const GuardadoRecibo s = guardar_recibo_cliente(factura("", 40), {21, true, 0}, false, hoy);
    ASSERT_EQ(s.resultado, ResultadoRecibo::Guardado);
    EXPECT_EQ(ultima_fac(), "(none)");
    ReciboCliente m = factura("", 41);
    m.id = s.id;
    ASSERT_EQ(modificar_recibo_cliente(m, {21, true, 0}, hoy).resultado, ResultadoRecibo::Guardado);
    EXPECT_EQ(ultima_fac(), "(none)");
    // The new number did reach the row, so the untouched counter is not the result of a
    // modification that failed to write.
    EXPECT_EQ(leer_recibo_cliente(s.id)->n_factura, 41);
}

// Another workstation saved the same number meanwhile: its row is seen by the check that
// runs inside the transaction of this save.
TEST_F(RecibosDatos, ANumberSavedByAnotherWorkstationIsRefusedWithTheNextFreeOne)
{
    // A second connection to the same database file plays the other workstation. Its rows go in
    // directly, so the counter in the ini file does not learn of them.
    ConexionBD otra;
    otra.abrir(conexion().ruta());
    otra.insertar("recibos_clientes", {{"id_casa", casa}, {"serie", "A"}, {"n_factura", 57}});
    otra.insertar("recibos_clientes", {{"id_casa", casa}, {"serie", "A"}, {"n_factura", 58}});
    otra.insertar("recibos_clientes", {{"id_casa", casa}, {"serie", "B"}, {"n_factura", 59}});
    otra.cerrar();
    // With the counter at 56 the proposal would be 57, a number the other workstation has already
    // used.
    guardar_ultima_factura("56");

    // The series is typed in lower case on purpose: "a" must clash with the stored "A".
    const GuardadoRecibo s = guardar_recibo_cliente(factura("a", 57), {21, true, 0}, true, hoy);
    EXPECT_EQ(s.resultado, ResultadoRecibo::FacturaRepetida);
    EXPECT_EQ(s.factura_libre, 59); // 58 is taken in series A too; B's 59 is another series
    // The three rows of the other workstation and no more: a refused save inserts nothing, and the
    // counter stays where it was.
    EXPECT_EQ(filas("recibos_clientes"), 3);
    EXPECT_EQ(ultima_fac(), "56");

    // The same number in another series, and the free one, are saved.
    EXPECT_EQ(guardar_recibo_cliente(factura("C", 57), {21, true, 0}, true, hoy).resultado, ResultadoRecibo::Guardado);
    EXPECT_EQ(guardar_recibo_cliente(factura("A", 59), {21, true, 0}, true, hoy).resultado, ResultadoRecibo::Guardado);
    EXPECT_EQ(ultima_fac(), "59");
}

TEST_F(RecibosDatos, AnInvoiceWithoutSeriesClashesWithOneWhoseSeriesIsMissing)
{
    // No series is given, so the column is left null. The check must treat null and an empty text
    // as the same series, which a plain SQL equality would not do.
    conexion().insertar("recibos_clientes", {{"id_casa", casa}, {"n_factura", 5}});
    EXPECT_EQ(guardar_recibo_cliente(factura("", 5), {}, true, hoy).resultado, ResultadoRecibo::FacturaRepetida);
    EXPECT_EQ(guardar_recibo_cliente(factura("X", 5), {}, true, hoy).resultado, ResultadoRecibo::Guardado);
}

TEST_F(RecibosDatos, ModifyingAnInvoiceKeepsItsOwnNumberButNotAnotherOne)
{
    const qint64 a = guardar_recibo_cliente(factura("A", 1), {}, true, hoy).id;
    const qint64 b = guardar_recibo_cliente(factura("A", 2), {}, true, hoy).id;
    ReciboCliente m = factura("A", 1);
    m.id = a;
    // The check has to leave out the row being modified, or an invoice could not be saved again
    // under its own number.
    EXPECT_EQ(modificar_recibo_cliente(m, {}, hoy).resultado, ResultadoRecibo::Guardado);
    m.id = b;
    const GuardadoRecibo s = modificar_recibo_cliente(m, {}, hoy);
    EXPECT_EQ(s.resultado, ResultadoRecibo::FacturaRepetida);
    // 1 belongs to the other invoice and 2 to this very row, so the number offered is 3: the
    // search for a free one counts the row's own number as taken.
    EXPECT_EQ(s.factura_libre, 3);
    EXPECT_EQ(leer_recibo_cliente(b)->n_factura, 2);
}

TEST_F(RecibosDatos, SaveStoresEveryColumnWithTotalsComputedFromTheAmounts)
{
    ReciboCliente r = factura("A", 9);
    r.totales = {1, 2, 3, 4}; // whatever the boxes showed: the stored totals add up
    const GuardadoRecibo s = guardar_recibo_cliente(r, {21, true, 19}, true, hoy);
    ASSERT_EQ(s.resultado, ResultadoRecibo::Guardado);
    EXPECT_GT(s.id, 0);
    // The rent's tax is 21000; the retention is 19% of 114550, that is 21764.5, rounded to 21765.
    // The total is 113785 cents.
    EXPECT_EQ(s.totales.total, 114550 + 21000 - 21765);

    // The row is read with plain SQL so that the column names and units are checked apart from
    // leer_recibo_cliente, which could hide a mistake made the same way in both directions.
    const Consulta q = abrir_consulta("select * from recibos_clientes where id = ?", {s.id});
    ASSERT_EQ(q.total(), 1);
    // The first ten characters are the day; the rest of the stored text is left out of the
    // comparison.
    EXPECT_EQ(q.texto("fecha").left(10), "2027-03-15");
    EXPECT_EQ(q.texto("serie"), "A");
    EXPECT_EQ(q.entero("n_factura"), 9);
    EXPECT_EQ(q.entero("id_casa"), casa);
    EXPECT_EQ(q.entero("id_cliente"), cliente);
    EXPECT_EQ(q.texto("mes"), "Marzo");
    EXPECT_EQ(q.texto("año"), "2027");
    EXPECT_EQ(q.texto("nombre"), "Ana Pérez");
    EXPECT_TRUE(q.es_nulo("apellidos"));
    EXPECT_EQ(q.texto("direccion_casa"), "Calle Mayor 1");
    EXPECT_EQ(q.texto("concepto"), "Marzo\nluz de febrero");
    // Amounts are stored in euros and held in cents in memory: 100000 becomes 1000 and 4550
    // becomes 45.5.
    EXPECT_DOUBLE_EQ(q.numero("importe"), 1000);
    EXPECT_DOUBLE_EQ(q.numero("pago_adicional"), 45.5);
    EXPECT_DOUBLE_EQ(q.numero("comision"), 100);
    EXPECT_DOUBLE_EQ(q.numero("fianza"), 0);
    EXPECT_EQ(q.texto("text_otros1"), "iva (21%):");
    EXPECT_DOUBLE_EQ(q.numero("importe_total"), 1145.5);
    EXPECT_DOUBLE_EQ(q.numero("porcentaje_retencion"), 19);
    EXPECT_DOUBLE_EQ(q.numero("retencion"), 217.65); // 217,645
    EXPECT_DOUBLE_EQ(q.numero("iva"), 210);
    EXPECT_DOUBLE_EQ(q.numero("total"), 1137.85);
    // True is stored as -1, so SQL that looks for collected receipts must not compare with 1.
    EXPECT_EQ(q.entero("cobrado"), -1);
    EXPECT_EQ(q.texto("plantilla"), "Plantilla Predeterminada");

    // The way back: the euros of the row must give the same whole cents, 217.65 being 21765 again.
    const auto leido = leer_recibo_cliente(s.id);
    ASSERT_TRUE(leido);
    EXPECT_TRUE(leido->es_factura());
    EXPECT_EQ(leido->importes.pago_adicional, 4550);
    EXPECT_EQ(leido->totales.retencion, 21765);
    EXPECT_TRUE(leido->cobrado);
}

TEST_F(RecibosDatos, AReceiptKeepsTheDefaultNumberAndNoSeries)
{
    ReciboCliente r = recibo();
    r.serie = "A"; // a series without a number is not written
    const GuardadoRecibo s = guardar_recibo_cliente(r, {}, true, hoy);
    const Consulta q = abrir_consulta("select serie, n_factura from recibos_clientes where id = ?", {s.id});
    EXPECT_TRUE(q.es_nulo("serie"));
    // Zero is what marks a plain receipt, as opposed to an invoice.
    EXPECT_EQ(q.entero("n_factura"), 0);
}

TEST_F(RecibosDatos, SavingWithoutClientOrPropertyWritesNothing)
{
    ReciboCliente r = recibo();
    r.id_cliente = 0;
    EXPECT_EQ(guardar_recibo_cliente(r, {}, true, hoy).resultado, ResultadoRecibo::SinCliente);
    // Starts again from a full invoice, so that the property is the one thing missing. Its number
    // 3 must not reach the counter either.
    r = factura("A", 3);
    r.id_casa = 0;
    EXPECT_EQ(guardar_recibo_cliente(r, {}, true, hoy).resultado, ResultadoRecibo::SinVivienda);
    EXPECT_EQ(filas("recibos_clientes"), 0);
    EXPECT_EQ(ultima_fac(), "(none)");
}

TEST_F(RecibosDatos, ModifyingRedatesAndKeepsAStoredInvoiceWithoutNumber)
{
    // Saved with the date 2027-02-15, so that the change of date can be seen below.
    const qint64 id = guardar_recibo_cliente(factura("A", 17), {21, true, 0}, true, hoy.addMonths(-1)).id;
    ReciboCliente m = recibo(); // the number box emptied on screen
    m.id = id;
    m.importes.importe = 90000;
    m.cobrado = false;
    const GuardadoRecibo s = modificar_recibo_cliente(m, {21, true, 0}, hoy);
    ASSERT_EQ(s.resultado, ResultadoRecibo::Guardado);
    const auto r = leer_recibo_cliente(id);
    EXPECT_EQ(r->fecha, hoy);
    // The modification carried neither series nor number; both come from the stored row, so
    // emptying the box cannot turn an invoice into a receipt.
    EXPECT_EQ(r->serie, "A");
    EXPECT_EQ(r->n_factura, 17);
    EXPECT_EQ(r->importes.importe, 90000);
    // 21% of the new rent of 90000: the totals are computed again on modifying, not kept from the
    // first save.
    EXPECT_EQ(r->totales.iva, 18900);
    EXPECT_FALSE(r->cobrado);
}

TEST_F(RecibosDatos, ModifyingAReceiptDeletedElsewhereWritesNothing)
{
    ReciboCliente m = recibo();
    m.id = 999;
    EXPECT_EQ(modificar_recibo_cliente(m, {}, hoy).resultado, ResultadoRecibo::NoExiste);
    // A missing id must not turn the modification into an insertion.
    EXPECT_EQ(filas("recibos_clientes"), 0);
}

TEST_F(RecibosDatos, ReceiptsDeleteInvoicesNever)
{
    const qint64 recibo_id = guardar_recibo_cliente(recibo(), {}, false, hoy).id;
    const qint64 factura_id = guardar_recibo_cliente(factura("A", 3), {}, true, hoy).id;
    // Being an invoice is found from the stored row, since the call passes just the id.
    EXPECT_EQ(eliminar_recibo_cliente(factura_id), ResultadoEliminar::EsFactura);
    EXPECT_EQ(eliminar_recibo_cliente(recibo_id), ResultadoEliminar::Eliminado);
    // Deleting twice is reported as missing rather than as a second success.
    EXPECT_EQ(eliminar_recibo_cliente(recibo_id), ResultadoEliminar::NoExiste);
    EXPECT_FALSE(leer_recibo_cliente(recibo_id));
    EXPECT_TRUE(leer_recibo_cliente(factura_id));
}

TEST_F(RecibosDatos, SameMonthIsFoundByPropertyMonthAndYear)
{
    guardar_recibo_cliente(recibo("Marzo"), {}, false, hoy);
    // The month is compared without regard to case; the receipt was saved as "Marzo".
    EXPECT_TRUE(existe_recibo_mes(casa, "marzo", "2027"));
    // From here each line changes one of the three keys and leaves the other two matching, so a
    // query that ignored a key would fail on its line.
    EXPECT_FALSE(existe_recibo_mes(casa, "Abril", "2027"));
    EXPECT_FALSE(existe_recibo_mes(casa, "Marzo", "2026"));
    EXPECT_FALSE(existe_recibo_mes(casa + 1, "Marzo", "2027"));
}

} // namespace
