// The printed receipt laid out: series and number, state, amount rows that add up to the
// total, other-payment captions, company block and currency symbol.
#include "client_receipts/crear_recibo.h"
#include "client_receipts/recibos_datos.h"
#include "client_receipts/todos_r_clientes.h"
#include "core/entorno_informes.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/hoja_pdf.h"

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Each test stores one row in recibos_clientes, lays out the report for its id with maquetar, and
// reads single controls back by name through texto, so the checks follow what is printed rather
// than the stored row.
class CrearReciboInforme : public EntornoPrueba {
protected:
    // Id of the property that SetUp creates; the rows written by recibo() point to it through
    // id_casa.
    qint64 casa = 0;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        casa = nueva_casa("R1", "Calle Mayor 1");
    }

    // Inserts a row straight into the table, past guardar_recibo_cliente, so total is whatever the
    // test gives and nothing adds it up. The defaults leave out serie, n_factura and the
    // other-payment captions, which lets a test tell a column left unset from one stored empty.
    qint64 recibo(const Campos& columnas) const
    {
        Campos c = {{"id_casa", casa},
                    {"id_cliente", 1},
                    {"mes", "Marzo"},
                    {"año", "2027"},
                    {"direccion_casa", "Calle Mayor 1"},
                    {"concepto", "Luz de febrero"},
                    {"importe", 1000.0},
                    {"pago_adicional", 0.0},
                    {"pago_adicional1", 0.0},
                    {"pago_adicional2", 0.0},
                    {"otros_pagos", 0.0},
                    {"comision", 0.0},
                    {"fianza", 0.0},
                    {"retencion", 0.0},
                    {"iva", 0.0},
                    {"total", 1000.0}};
        // An override replaces the default of the same column in place, so a column is named once
        // in the insert. {"comision", 50.0} takes the place of the 0.0, while {"serie", ""} finds
        // no default and is appended. If a test gives a column twice, the later value wins.
        for (const auto& [col, val] : columnas) {
            bool hecho = false;
            for (auto& p : c)
                if (p.first == col) {
                    p.second = val;
                    hecho = true;
                }
            if (!hecho) c.push_back({col, val});
        }
        return conexion().insertar("recibos_clientes", c).id;
    }

    // Takes the data by value, so a test can lay out the same DatosCrearRecibo several times and
    // change one field between calls.
    static Maquetacion maquetar(qint64 id, DatosCrearRecibo d = {})
    {
        // Whatever the caller had in d.recibo is replaced here; the other fields reach the report
        // as given.
        d.recibo = Command1(id);
        return declarar_Crear_Recibo(d).maquetar();
    }

    // The text a control prints; "(absent)" when it prints nothing.
    static QString texto(const Maquetacion& m, const QString& control)
    {
        const auto p = m.buscar(control);
        // The emptiness test has to come before front(), which needs at least one element. When
        // several pieces share the control's name, the first one is read.
        return p.isEmpty() ? QStringLiteral("(absent)") : p.front()->texto();
    }
};

TEST_F(CrearReciboInforme, AnInvoicePrintsEveryRowItHoldsAndTheyAddUpToTheTotal)
{
    // Saved through the entry screen's writer, so its totals are the ones it stores.
    ReciboCliente r;
    r.id_casa = casa;
    r.id_cliente = 1;
    r.mes = "Marzo";
    r.anio = "2027";
    r.serie = "A";
    r.n_factura = 17;
    r.cobrado = true;
    // Amounts are whole cents: 123450 is the rent, printed as 1.234,50. The seven add up to
    // 191348.
    r.importes = {123450, 4555, 2010, 1000, 10000, 50000, 333};
    r.text_otros = "Comunidad:";
    r.text_otros1 = "Basuras:";
    // The braces hold the 21 % tax, whether it applies, and the 19 % retention. Tax is taken on
    // the rent alone, 123450 x 0.21 = 25924.5, rounded to 25925; retention on the sum of all seven
    // amounts, 191348 x 0.19 = 36356.12, rounded to 36356.
    const qint64 id = guardar_recibo_cliente(r, {21, true, 19}, false, QDate(2027, 3, 1)).id;

    const Maquetacion m = maquetar(id);
    EXPECT_EQ(m.paginas, 1);
    EXPECT_EQ(texto(m, "Serie_NFactura"), "A / 17");
    EXPECT_EQ(texto(m, "Etiqueta_Estado_Pago"), "Pagado");
    EXPECT_EQ(texto(m, "Texto3"), "1.234,50");
    EXPECT_EQ(texto(m, "OtrosPagos"), "Comunidad:");
    EXPECT_EQ(texto(m, "Otros_Pagos2"), "Basuras:");

    Centimos suma = 0;
    // A row that is not printed, or that can't be read as an amount, counts as -999999999, which
    // throws the sum far off and makes the comparison below fail.
    for (const char* c : {"Texto3", "Texto7", "Texto11", "Pago_Comision", "Pago_Fianza", "Texto_Honorarios",
                          "Texto_Fianza", "Texto_IVA"})
        suma += leer_centimos(texto(m, c)).value_or(-999999999);
    // Retention is subtracted, so its fallback is positive: a missing row then pushes the sum the
    // same way as the fallbacks above and can't cancel one of them out.
    suma -= leer_centimos(texto(m, "Texto_Retencion")).value_or(999999999);
    EXPECT_EQ(suma, *leer_centimos(texto(m, "Texto8")));
    // The printed total is also checked against figures worked out apart from the printed rows:
    // 191348 + 25925 - 36356 = 180917 cents, that is 1.809,17.
    EXPECT_EQ(texto(m, "Texto8"), formato_importe(importe_de(r.importes.suma() + 25925 - 36356)));
}

TEST_F(CrearReciboInforme, AReceiptLeavesOutItsZeroRowsButNotLightAndWater)
{
    const qint64 id = recibo({});
    const Maquetacion m = maquetar(id);
    // Neither serie nor n_factura was given to the insert, and each prints as a dash of its own.
    EXPECT_EQ(texto(m, "Serie_NFactura"), "- / -");
    EXPECT_EQ(texto(m, "Etiqueta_Estado_Pago"), "Pendiente de Pago");
    // The control names mislead here: Pago_Comision and Pago_Fianza are the light and water rows,
    // which print even at zero. The commission and deposit columns go to Texto_Honorarios and
    // Texto_Fianza, which are checked as absent below.
    EXPECT_EQ(texto(m, "Pago_Comision"), "0,00");
    EXPECT_EQ(texto(m, "Pago_Fianza"), "0,00");
    EXPECT_EQ(texto(m, "Honorarios"), "Recibo de luz:");
    // A zero row has to disappear whole, with its caption and currency symbol as well as its
    // amount. The control's name is streamed so that a failure tells which one was still printed.
    for (const char* c : {"Texto_Honorarios", "Etiqueta_Honorarios", "simbolo9", "Texto_Fianza", "Texto_Retencion",
                          "Texto_IVA", "Text_IVA", "Texto7", "OtrosPagos", "Simbolo4", "Texto11", "Otros_Pagos2"})
        EXPECT_EQ(texto(m, c), "(absent)") << c;
    EXPECT_EQ(texto(m, "Texto8"), "1.000,00");
    EXPECT_EQ(texto(m, "Texto4"), "Calle Mayor 1");
    EXPECT_EQ(texto(m, "Texto9"), "Marzo");
    EXPECT_EQ(texto(m, "Texto2"), "Luz de febrero");
}

TEST_F(CrearReciboInforme, ACreditInvoicePrintsItsNegativeRows)
{
    // The stored total agrees with its rows, -1000 - 210 - 100 = -1310. The rows are hidden for
    // being zero, not for being below some amount, so a test of "greater than zero" in the report
    // would lose them.
    const qint64 id = recibo({{"serie", ""},
                              {"n_factura", 18},
                              {"importe", -1000.0},
                              {"iva", -210.0},
                              {"comision", -100.0},
                              {"total", -1310.0}});
    const Maquetacion m = maquetar(id);
    // A series stored as an empty string prints the same dash as one left unset, and the number
    // still follows it.
    EXPECT_EQ(texto(m, "Serie_NFactura"), "- / 18");
    EXPECT_EQ(texto(m, "Texto3"), "-1.000,00");
    EXPECT_EQ(texto(m, "Texto_IVA"), "-210,00");
    EXPECT_EQ(texto(m, "Texto_Honorarios"), "-100,00");
    EXPECT_EQ(texto(m, "Texto8"), "-1.310,00");
}

TEST_F(CrearReciboInforme, OtherPaymentCaptionsAsStored)
{
    // An empty caption prints empty; one never stored keeps the layout's.
    const qint64 id = recibo({{"pago_adicional2", 10.0}, {"text_otros", ""}, {"otros_pagos", 5.0}});
    const Maquetacion m = maquetar(id);
    // text_otros was stored empty, so the caption leaves no piece on the page, yet its row stays:
    // the amount and the symbol checked next are still printed.
    EXPECT_EQ(texto(m, "OtrosPagos"), "(absent)");
    EXPECT_EQ(texto(m, "Texto7"), "10,00");
    EXPECT_EQ(texto(m, "Simbolo4"), "€");
    // text_otros1 was left out of the insert, so the caption written in the layout shows. The 5.0
    // in otros_pagos is what keeps this row from being dropped as a zero one.
    EXPECT_EQ(texto(m, "Otros_Pagos2"), "Otros Pagos:");
}

TEST_F(CrearReciboInforme, FeesAndDepositHiddenOnRequest)
{
    const qint64 id = recibo({{"comision", 50.0}, {"fianza", 700.0}});
    DatosCrearRecibo d;
    // Laid out first without the flag, to show that the deposit does print; the absences below can
    // then come from nothing but the flag.
    EXPECT_EQ(texto(maquetar(id, d), "Texto_Fianza"), "700,00");
    d.ocultar_honorarios_fianza = true;
    const Maquetacion m = maquetar(id, d);
    // Both amounts are still non-zero in the stored row, so the flag overrides the rule that
    // prints non-zero rows.
    EXPECT_EQ(texto(m, "Texto_Fianza"), "(absent)");
    EXPECT_EQ(texto(m, "Etiqueta_Honorarios"), "(absent)");
}

TEST_F(CrearReciboInforme, CompanyPrintsEvenWithoutCurrencySymbol)
{
    const qint64 id = recibo({});
    DatosCrearRecibo d;
    // d.simbolo is left as it was built, so the first layout checks that the company block prints
    // without a symbol from the settings and that the amounts fall back to "€".
    d.con_empresa = true;
    d.empresa_nombre = "Inmobiliaria Sol";
    d.empresa_nif = "B12345678";
    d.empresa_direccion = "Plaza Mayor 3";
    d.empresa_poblacion = "Alicante";
    d.empresa_provincia = "Alicante";
    d.empresa_cp = "03001";
    // The client's line is composed before the layout and is printed as handed over; the check on
    // Datos_Cliente below pins down its separators, brackets and the "CP:" prefix.
    d.linea_cliente = linea_cliente_recibo("Ana", "Pérez Gil", "123X", "C/ Luna 2", "Elche", "Alicante", "03201");
    Maquetacion m = maquetar(id, d);
    EXPECT_EQ(texto(m, "Nombre_Empresa"), "Inmobiliaria Sol");
    EXPECT_EQ(texto(m, "Poblacion_Empresa"), "Alicante (Alicante)");
    EXPECT_EQ(texto(m, "Simbolo1"), "€");
    EXPECT_EQ(texto(m, "Datos_Cliente"), "Ana - Pérez Gil 123X - C/ Luna 2 Elche (Alicante) CP: 03201");

    // Changes the symbol alone and lays out again, so the same receipt must now carry "$" beside
    // its amounts.
    d.simbolo = "$";
    m = maquetar(id, d);
    EXPECT_EQ(texto(m, "Simbolo7"), "$");

    // No settings row: an empty company block, never the layout's placeholders.
    m = maquetar(id, DatosCrearRecibo{});
    EXPECT_EQ(texto(m, "Nombre_Empresa"), "(absent)");
    EXPECT_EQ(texto(m, "Codigo_Postal_Empresa"), "(absent)");
    EXPECT_EQ(texto(m, "Simbolo1"), "€");
}

TEST_F(CrearReciboInforme, PlacesAndPageAsLaidOut)
{
    const Maquetacion m = maquetar(recibo({}));
    const Pieza* total = m.buscar("Texto8").front();
    const Pieza* alquiler = m.buscar("Texto3").front();
    EXPECT_DOUBLE_EQ(total->caja.left(), alquiler->caja.left());
    // The difference between two tops leaves margins and header out: 4575 - 2025 = 2550 twips
    // between the rent and the total. A failure here means that rows moved within the detail.
    EXPECT_DOUBLE_EQ(total->caja.top() - alquiler->caja.top(), 4575 - 2025);
    // Left margin 1000, top margin 500, the detail below the 1710 twips of the company block.
    EXPECT_DOUBLE_EQ(alquiler->caja.left(), 1000 + 7560);
    // The absolute place, 4235 twips from the top of the sheet, fails as well when the margin or
    // the height of the company block changes.
    EXPECT_DOUBLE_EQ(alquiler->caja.top(), 500 + 1710 + 2025);
}

} // namespace

namespace {

// The further payments' concept prints inside the frame around it however many lines it
// takes, on a receipt and on a month's receipts (one block a sheet): the frame grows with
// it, and a block that would run past its sheet ends its last line with "…" inside the
// border. No word is struck by the frame's border.
TEST_F(CrearReciboInforme, ElConceptoSeImprimeEnteroDentroDeSuMarco)
{
    // Forty different words beginning with "w", so the concept's words can be picked out of the
    // PDF by that letter and a lost, repeated or swapped one shows up in the comparison.
    const QStringList palabras = palabras_distintas(u'w', 40);
    QString con_saltos;
    for (int i = 0; i < 16; ++i) {
        if (i > 0) con_saltos += QStringList{"\r\n", "\n", QString(QChar(0x2028)), "\r"}[i % 4];
        con_saltos += palabras.mid(i * 2, 2).join(u' ');
    }
    const QStringList palabras_con_saltos = palabras.mid(0, 32);
    struct Caso {
        const char* nombre;
        bool del_mes; // the month's report, one block a sheet
        QString concepto;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {"a receipt, forty words", false, palabras.join(u' '), palabras},
        {"a receipt, sixteen stored lines", false, con_saltos, palabras_con_saltos},
        {"the month's receipts, forty words", true, palabras.join(u' '), palabras},
        {"the month's receipts, sixteen stored lines", true, con_saltos, palabras_con_saltos},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The month's report is asked for Abril of 2027, so the month is overridden here while the
        // year comes from the defaults of recibo().
        const qint64 id = recibo({{"concepto", c.concepto}, {"mes", "Abril"}, {"nombre", "Ana"}});
        DatosCrearRecibo d;
        d.recibo = Command1(id);
        const Informe informe =
            c.del_mes ? declarar_Todos_R_Clientes(Command12(QStringLiteral("Abril"), QStringLiteral("2027")), QString())
                      : declarar_Crear_Recibo(d);
        const Maquetacion m = informe.maquetar();
        // Drops the PDF of the previous case, so that the single one expected below is the one
        // this case printed.
        impresion.pdfs.clear();
        ASSERT_TRUE(informe.mostrar());
        ASSERT_EQ(impresion.pdfs.size(), 1);
        const DocumentoPdf pdf = leer_pdf(impresion.pdfs.front());
        ASSERT_EQ(m.buscar("Forma1").size(), 1);
        const QRectF t = m.buscar("Forma1").front()->caja;
        // The layout measures in twips and the PDF in points, twenty twips to a point, so the
        // frame is scaled before words are compared with it.
        const QRectF marco(t.x() / 20, t.y() / 20, t.width() / 20, t.height() / 20);
        if (c.del_mes) {
            EXPECT_EQ(pdf.hojas, 1) << "the block ran onto a sheet of its own";
        }

        QStringList impresas = pdf.palabras_de(u'w');
        const QString puntos(QChar(0x2026));
        // An ellipsis at the end of the last word is the sign of a cut text. That is accepted for
        // the month's report alone; a single receipt has to print the whole concept.
        if (!impresas.isEmpty() && impresas.back().endsWith(puntos)) {
            // Cut: what it prints is the concept's beginning, its last word whole.
            EXPECT_TRUE(c.del_mes);
            // The ellipsis is one character, so taking off one leaves the bare word to compare
            // with the start of the expected list.
            impresas.back().chop(1);
            EXPECT_GE(impresas.size(), 6); // three of its lines at least, as many as the frame held
            EXPECT_EQ(diferencia(impresas, c.esperadas.mid(0, impresas.size())), "");
        } else {
            EXPECT_EQ(diferencia(impresas, c.esperadas), "");
        }
        for (const PalabraPdf& p : pdf.palabras) {
            if (p.texto.startsWith(u'w') || p.texto.endsWith(puntos)) {
                // Half a point of slack on each side absorbs rounding between the layout's units
                // and the PDF's.
                EXPECT_TRUE(marco.adjusted(-0.5, -0.5, 0.5, 0.5).contains(p.caja))
                    << p.texto.toStdString() << " outside the frame";
            }
            // The border's line crosses no word.
            EXPECT_FALSE(p.caja.top() < marco.bottom() - 0.5 && p.caja.bottom() > marco.bottom() + 0.5)
                << p.texto.toStdString() << " under the frame's border";
        }
        EXPECT_TRUE(pdf.palabra("Alquiler:"));
        // The month's report would take in the rows of earlier cases too, since they share month
        // and year; without this the next case would find more than one Forma1.
        ejecutar_sql(QStringLiteral("delete from recibos_clientes"));
    }
}

} // namespace
