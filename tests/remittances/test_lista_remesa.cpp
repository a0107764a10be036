// The printed lists of the two remittance screens: the dated page, the rows sent
// with their widths and alignments, and the closing total and count lines.
#include "core/lista.h"
#include "core/visor.h"
#include "data/formatos.h"
#include "remittances/fichero_sepa.h"
#include "remittances/grid_remesa.h"
#include "support/entorno.h"
#include "support/hoja_pdf.h"
#include "support/pulsar.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace velmora::prueba {
namespace {

// Checks the lists of marked receipts in two forms: the HTML page that pagina_recibos_marcados
// builds, and the PDF that comes out when the same kind of grid is printed from the viewer. Each
// test describes its receipts as rows of this struct, llenar puts them in a grid, and the list is
// then made from the marks and texts of that grid. Page tests compare exact markup, so a change of
// font, width or alignment breaks them. Printed tests read text back by line, and look for values
// that are cut, overlapping or out of order. One test also ties the printed total to the control
// sum of the SEPA file.
struct Recibo {
    Marca marca;
    QString referencia, nombre, concepto, cuenta, importe, bic;
};

// A grid laid out as the SEPA screen's (mark, reference, name, concept, account,
// amount, payment id, BIC, collected); the Norma 19 screen's is its first six columns.
void llenar(GridLista& g, const QVector<Recibo>& recibos)
{
    // The columns must exist before the rows; nine unnamed ones are enough, because the lists find
    // their data by position and bring their own headings.
    g.poner_columnas(QVector<ColumnaLista>(9));
    for (const Recibo& r : recibos) {
        // The first cell stays empty because the mark is set apart, once the row number is known.
        // The payment id is left blank and the last column is not filled.
        const int f = g.modelo()->anadir_fila(0, {QString(), r.referencia, r.nombre, r.concepto, r.cuenta, r.importe,
                                                  QString(), r.bic});
        poner_marca(&g, f, r.marca);
    }
}

class ListasRemesa : public EntornoPrueba {};

TEST_F(ListasRemesa, SepaSumaLosEnviadosYCierraConTotalYNumero)
{
    GridLista g;
    llenar(g,
           {{Marca::Si, "000012345678", "Ana <Peña>", "Marzo", "ES9121000418450200051332", "1.234,56", "CAIXESBBXXX"},
            {Marca::No, "000000000002", "Eva Sanz", "Marzo", "ES00", "99,00", "BBVAESMMXXX"},
            {Marca::Si, "000000000003", "Luis Gil", "Marzo", "ES7620770024003102575766", "65,44", "CAHMESMMXXX"}});
    // The marked amounts give 1.234,56 + 65,44 = 1.300,00; had the unmarked 99,00 been counted,
    // the total would read 1.399,00.
    const QString h = pagina_recibos_marcados(&g, ListaRemesa::Sepa);
    EXPECT_TRUE(h.contains(escapar_html(fecha_larga(QDate::currentDate()))));
    EXPECT_TRUE(h.contains(QStringLiteral("Adeudos Directos - SEPA")));
    for (const char* cabecera : {"Referencia", "Nombre", "Concepto", "Nº Cuenta", "BIC", "Importe"})
        EXPECT_TRUE(h.contains(QStringLiteral("<b>") + QString::fromUtf8(cabecera) + QStringLiteral("</b>")))
            << cabecera;
    for (const char* ancho : {"width='10%'", "width='15%'", "width='25%'"})
        EXPECT_TRUE(h.contains(QLatin1String(ancho)));
    // The row sent, in the page's column order, escaped, the amount with its euro sign at the right.
    EXPECT_TRUE(
        h.contains(QStringLiteral("<tr><td align='left'><font face='Segoe UI' size='2'>000012345678</font></td>"
                                  "<td align='left'><font face='Segoe UI' size='2'>Ana &lt;Peña&gt;</font></td>"
                                  "<td align='left'><font face='Segoe UI' size='2'>Marzo</font></td>"
                                  "<td align='left'><font face='Segoe UI' size='2'>ES9121000418450200051332</font></td>"
                                  "<td align='left'><font face='Segoe UI' size='2'>CAIXESBBXXX</font></td>"
                                  "<td align='right'><font face='Segoe UI' size='2'>1.234,56 €</font></td></tr>")))
        << h.toStdString();
    // An unmarked receipt must not be listed, just as it must not be added to the total or the
    // count.
    EXPECT_FALSE(h.contains(QStringLiteral("Eva Sanz")));
    // Total and count on lines of their own, after the tables.
    const int fin_tablas = h.indexOf(QStringLiteral("</table></td></tr></table>"));
    const int total =
        h.indexOf(QStringLiteral("<td align='right'><font face='Segoe UI' size='2'><b>Importe Total: 1.300,00 €</b>"));
    const int cuenta =
        h.indexOf(QStringLiteral("<td align='right'><font face='Segoe UI' size='2'><b>Nº de recibos: 2</b>"));
    // A text that isn't found gives -1, so a missing total fails here and a missing count fails on
    // the next line, with no separate check for either.
    EXPECT_GT(total, fin_tablas);
    EXPECT_GT(cuenta, total);
}

// The printed total of hundreds of receipts is their sum to the cent, the SEPA file's
// control sum for the same receipts. A thousand pass what a sum in single precision
// keeps exact (2^24 cents).
TEST_F(ListasRemesa, ElImporteTotalDeMuchosRecibosEsLaSumaDeControlDelFicheroAlCentimo)
{
    const QStringList importes{"1.775,21", "65,44", "99,99"};
    // The three sizes give 65.816,33, 194.064,00 and 648.008,33. In cents the first is 6,581,633,
    // below 2^24 = 16,777,216, and the other two are above it.
    for (const int n : {100, 300, 1000}) {
        QVector<Recibo> recibos;
        QVector<AdeudoSepa> adeudos;
        // Adding whole cents keeps the reference sum free of rounding, so the two totals below can
        // be compared for equality.
        Centimos suma = 0;
        for (int i = 0; i < n; ++i) {
            // Each third receipt, starting with the first, takes 1.775,21; of the rest, odd ones
            // take 99,99 and even ones 65,44. The pattern repeats every six receipts, which
            // together make 3.881,28.
            const QString importe = importes[i % 3 == 0 ? 0 : i % 2 + 1];
            recibos.push_back({Marca::Si, QStringLiteral("%1").arg(1000 + i), "Ana Ruiz", "Marzo",
                               "ES9121000418450200051332", importe, "CAIXESBBXXX"});
            adeudos.push_back({QStringLiteral("%1").arg(1000 + i), "Ana Ruiz", "Marzo", "ES9121000418450200051332",
                               importe, "CAIXESBBXXX"});
            suma += *leer_centimos(importe);
        }
        GridLista g;
        llenar(g, recibos);
        const QString h = pagina_recibos_marcados(&g, ListaRemesa::Sepa);
        const QRegularExpressionMatch total =
            QRegularExpression(QStringLiteral("Importe Total: ([0-9.,]+) €")).match(h);
        ASSERT_TRUE(total.hasMatch()) << n;
        // Reading the printed text back with leer_centimos compares amounts, not formats; a text
        // it can't read gives no value and so doesn't equal the sum.
        EXPECT_EQ(leer_centimos(total.captured(1)), suma) << n;
        // Default settings are enough, as nothing but the control sum is read from this file and
        // it isn't checked against the schema.
        const QString fichero =
            QString::fromUtf8(generar_sepa(DatosSepa{}, adeudos, QDateTime::currentDateTime(), QStringLiteral("M1")));
        const QRegularExpressionMatch control =
            QRegularExpression(QStringLiteral("<CtrlSum>([0-9]+)\\.([0-9]{2})</CtrlSum>")).match(fichero);
        ASSERT_TRUE(control.hasMatch()) << n;
        // The pattern demands two decimals, so the pieces join without rounding: 65816.33 gives
        // 65816 * 100 + 33 = 6581633.
        EXPECT_EQ(control.captured(1).toLongLong() * 100 + control.captured(2).toLongLong(), suma) << n;
    }
}

// The two lists differ when nothing is marked: SEPA still prints its total, as 0,00, but leaves
// the number blank, while Norma 19 prints 0 and has no total line. Code shared between them has to
// keep both forms.
TEST_F(ListasRemesa, SinRecibosEnviadosElTotalEsCeroYElNumeroQuedaEnBlancoEnSepaYEnCeroEnNorma19)
{
    GridLista g;
    llenar(g, {{Marca::No, "000000000002", "Eva Sanz", "Marzo", "ES00", "99,00", "X"}});
    const QString sepa = pagina_recibos_marcados(&g, ListaRemesa::Sepa);
    EXPECT_TRUE(sepa.contains(QStringLiteral("<b>Importe Total: 0,00 €</b>")));
    // The closing tag straight after the blank is what proves that no number was printed.
    EXPECT_TRUE(sepa.contains(QStringLiteral("<b>Nº de recibos: </b>")));
    const QString n19 = pagina_recibos_marcados(&g, ListaRemesa::Norma19);
    EXPECT_TRUE(n19.contains(QStringLiteral("<b>Nº de recibos: 0</b>")));
    EXPECT_FALSE(n19.contains(QStringLiteral("Importe Total")));
    EXPECT_FALSE(n19.contains(QStringLiteral("Eva Sanz")));
}

TEST_F(ListasRemesa, Norma19ConSusAnchosYSinSignoDeMoneda)
{
    GridLista g;
    llenar(g, {{Marca::Si, "000012345678", "Ana Ruiz", "Marzo", "21000418450200051332", "100,00", ""}});
    const QString h = pagina_recibos_marcados(&g, ListaRemesa::Norma19);
    EXPECT_TRUE(h.contains(QStringLiteral("Remesa de Recibos (Norma 19)")));
    EXPECT_TRUE(h.contains(escapar_html(fecha_larga(QDate::currentDate()))));
    EXPECT_TRUE(h.contains(QStringLiteral("<td width='10%' align='center' bgcolor='")));
    EXPECT_TRUE(h.contains(QStringLiteral("'>Concepto</font></td>")));
    // Unlike the SEPA rows, these cells carry their own widths, the concept is followed by a blank
    // and the amount has no euro sign. The BIC has no cell either.
    EXPECT_TRUE(h.contains(
        QStringLiteral("<tr><td width='10%' align='left'><font face='Segoe UI' size='2'>000012345678</font></td>"
                       "<td width='15%' align='left'><font face='Segoe UI' size='2'>Ana Ruiz</font></td>"
                       "<td width='15%' align='left'><font face='Segoe UI' size='2'>Marzo </font></td>"
                       "<td width='10%' align='left'><font face='Segoe UI' size='2'>21000418450200051332</font></td>"
                       "<td width='10%' align='right'><font face='Segoe UI' size='2'>100,00</font></td></tr>")))
        << h.toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("<b>Nº de recibos: 1</b>")));
}

// The printed lists, read back from the sheet: every reference, account, BIC and amount
// whole on its line, long names and concepts wrapped between their words, and each row's
// cells in the page's column order.
class ListasRemesaImpresas : public EntornoPrueba {
protected:
    // Prints through the viewer as a user would and reads the resulting PDF. With no PDF it
    // returns an empty document, so the callers' searches fail on it with a message.
    DocumentoPdf imprimir(const GridLista& g, ListaRemesa lista)
    {
        // The step has to be queued before the call below, which opens the viewer and doesn't
        // return until it is closed. It presses the print picture and then closes the dialog as
        // rejected.
        modal.pasos.push_back([](QDialog& d) {
            // A cast to a reference throws if the dialog that opened is not the viewer, so a wrong
            // dialog can't pass unnoticed.
            pulsar(dynamic_cast<Visor&>(d).Picture_Imprimir);
            return int(QDialog::Rejected);
        });
        imprimir_recibos_marcados(&g, lista, nullptr, nullptr, nullptr);
        EXPECT_TRUE(mensajes.vistos.empty());
        return impresion.pdfs.isEmpty() ? DocumentoPdf{} : leer_pdf(impresion.pdfs.last());
    }
};

// Builds receipts whose values fill their columns, so that a column too narrow shows. With
// agrupadas the account has 29 characters, 24 plus five blanks where a line could break, and
// without it 24 in one piece. References and accounts end in a running number, which makes each
// one traceable to its row.
QVector<Recibo> recibos_largos(int n, bool agrupadas)
{
    const QStringList nombres{"María del Carmen Fernández-Villaverde de la Torre", "Juan Pérez",
                              "Anastasio Bartolomé Ruiz de Alarcón y Mendoza"};
    QVector<Recibo> r;
    for (int i = 0; i < n; ++i) {
        const QString cuenta = agrupadas ? QStringLiteral("ES91 2100 0418 4502 0005 %1").arg(1000 + i)
                                         : QStringLiteral("ES912100041845020005%1").arg(1000 + i);
        // The running number is padded to three digits and the text cut to 11 characters, the
        // longest BIC: receipt 7 gets BIC007ESMMX.
        r.push_back({Marca::Si, QStringLiteral("%1").arg(609176000000LL + i), nombres[i % 3],
                     QStringLiteral("Alquiler Diciembre 2026"), cuenta,
                     i % 2 ? QStringLiteral("1775,21") : QStringLiteral("12345,67"),
                     QStringLiteral("BIC%1ESMMXXX").arg(i, 3, 10, QLatin1Char('0')).left(11)});
    }
    return r;
}

// Returns the texts that don't appear whole on a printed line, one under another, so an empty
// result means that all were found.
std::string no_enteros(const DocumentoPdf& pdf, const QStringList& textos)
{
    const QString lineas = pdf.texto_lineas();
    QStringList faltan;
    // The blanks put around each text make it match as a whole: a value with extra digits, or run
    // into its neighbour, isn't taken for it. The list stops at ten to keep a failure readable.
    for (const QString& t : textos)
        if (!lineas.contains(u' ' + t + u' ') && faltan.size() < 10) faltan << t;
    return faltan.join(u'\n').toStdString();
}

TEST_F(ListasRemesaImpresas, SepaImprimeCadaValorEnteroYLaCuentaAntesQueElBic)
{
    for (const bool agrupadas : {false, true}) {
        const QVector<Recibo> recibos = recibos_largos(40, agrupadas);
        GridLista g;
        llenar(g, recibos);
        const DocumentoPdf pdf = imprimir(g, ListaRemesa::Sepa);
        // Stops here if nothing was printed, instead of reporting forty receipts as missing.
        ASSERT_GE(pdf.hojas, 1);
        QStringList enteros, palabras;
        for (const Recibo& r : recibos) {
            // Of the concept, just its last two words are expected on one line, because the text
            // may wrap after the first.
            enteros << r.referencia << r.cuenta << r.bic << r.importe + QStringLiteral(" €")
                    << QStringLiteral("Diciembre 2026");
            // Names wrap between words, so each word is looked for by itself; a word broken in two
            // would be reported.
            palabras << r.nombre.split(u' ');
            // One line holds the row's reference, account and BIC, in the page's order.
            bool vista = false;
            // The flag is needed because a reference that was never printed gives no lines, and
            // the loop would then check nothing.
            for (const LineaPdf& l : pdf.con(r.referencia)) {
                vista = true;
                const qsizetype referencia = l.texto.indexOf(r.referencia), cuenta = l.texto.indexOf(r.cuenta),
                                bic = l.texto.indexOf(r.bic);
                // Asking for the reference at 0 or later also covers the other two: a missing
                // account or BIC gives -1 and can't be greater.
                EXPECT_TRUE(referencia >= 0 && cuenta > referencia && bic > cuenta) << l.texto.toStdString();
            }
            EXPECT_TRUE(vista) << r.referencia.toStdString();
        }
        EXPECT_EQ(no_enteros(pdf, enteros), "") << agrupadas;
        EXPECT_EQ(no_enteros(pdf, palabras), "") << agrupadas;
        EXPECT_EQ(pdf.solapes(), "") << agrupadas;
        EXPECT_EQ(no_enteros(pdf, {QStringLiteral("Nº de recibos: 40")}), "");
        EXPECT_FALSE(pdf.con(QStringLiteral("Importe Total:")).isEmpty());
    }
}

TEST_F(ListasRemesaImpresas, Norma19ImprimeCadaValorEntero)
{
    QVector<Recibo> recibos = recibos_largos(30, false);
    // Without the ES91 in front, 20 digits are left, the national form of the account that this
    // list carries.
    for (Recibo& r : recibos) r.cuenta = r.cuenta.mid(4);
    GridLista g;
    llenar(g, recibos);
    const DocumentoPdf pdf = imprimir(g, ListaRemesa::Norma19);
    QStringList enteros;
    // The amounts are looked for without a euro sign and the BIC is left out, as this list prints
    // neither.
    for (const Recibo& r : recibos)
        enteros << r.referencia << r.cuenta << r.importe << QStringLiteral("Diciembre 2026");
    EXPECT_EQ(no_enteros(pdf, enteros), "");
    EXPECT_EQ(pdf.solapes(), "");
    EXPECT_EQ(no_enteros(pdf, {QStringLiteral("Nº de recibos: 30")}), "");
}

} // namespace
} // namespace velmora::prueba
