// The printed lists of the two remittance screens: the dated page, the rows sent
// with their widths and alignments, and the closing total and count lines.
#include "core/formatos.h"
#include "remittances/grid_remesa.h"
#include "support/entorno.h"

#include <QDate>
#include <QTableWidget>

namespace velmora::prueba {
namespace {

struct Recibo {
    Marca marca;
    QString referencia, nombre, concepto, cuenta, importe, bic;
};

// A grid laid out as the SEPA screen's (mark, reference, name, concept, account,
// amount, payment id, BIC, collected); the Norma 19 screen's is its first six columns.
void llenar(QTableWidget& g, const QVector<Recibo>& recibos)
{
    g.setColumnCount(9);
    g.setRowCount(int(recibos.size()));
    for (int f = 0; f < recibos.size(); ++f) {
        const Recibo& r = recibos[f];
        poner_marca(&g, f, r.marca);
        const QString textos[] = {r.referencia, r.nombre, r.concepto, r.cuenta, r.importe, QString(), r.bic};
        for (int c = 0; c < 7; ++c) g.setItem(f, c + 1, new QTableWidgetItem(textos[c]));
    }
}

class ListasRemesa : public EntornoPrueba {};

TEST_F(ListasRemesa, SepaSumaLosEnviadosYCierraConTotalYNumero)
{
    QTableWidget g;
    llenar(g, {{Marca::Si, "000012345678", "Ana <Peña>", "Marzo", "ES9121000418450200051332", "1.234,56", "CAIXESBBXXX"},
               {Marca::No, "000000000002", "Eva Sanz", "Marzo", "ES00", "99,00", "BBVAESMMXXX"},
               {Marca::Si, "000000000003", "Luis Gil", "Marzo", "ES7620770024003102575766", "65,44", "CAHMESMMXXX"}});
    const QString h = pagina_recibos_marcados(&g, ListaRemesa::Sepa);
    EXPECT_TRUE(h.contains(escapar_html(fecha_larga(QDate::currentDate()))));
    EXPECT_TRUE(h.contains(QStringLiteral("Adeudos Directos - SEPA")));
    for (const char* cabecera : {"Referencia", "Nombre", "Concepto", "Nº Cuenta", "BIC", "Importe"})
        EXPECT_TRUE(h.contains(QStringLiteral("<b>") + QString::fromUtf8(cabecera) + QStringLiteral("</b>")))
            << cabecera;
    for (const char* ancho : {"width='10%'", "width='15%'", "width='25%'"}) EXPECT_TRUE(h.contains(QLatin1String(ancho)));
    // The row sent, in the page's column order, escaped, the amount with its euro sign at the right.
    EXPECT_TRUE(h.contains(QStringLiteral(
        "<tr><td align='left'><font face='Segoe UI' size='2'>000012345678</font></td>"
        "<td align='left'><font face='Segoe UI' size='2'>Ana &lt;Peña&gt;</font></td>"
        "<td align='left'><font face='Segoe UI' size='2'>Marzo</font></td>"
        "<td align='left'><font face='Segoe UI' size='2'>ES9121000418450200051332</font></td>"
        "<td align='left'><font face='Segoe UI' size='2'>CAIXESBBXXX</font></td>"
        "<td align='right'><font face='Segoe UI' size='2'>1.234,56 €</font></td></tr>")))
        << h.toStdString();
    EXPECT_FALSE(h.contains(QStringLiteral("Eva Sanz")));
    // Total and count on lines of their own, after the tables.
    const int fin_tablas = h.indexOf(QStringLiteral("</table></td></tr></table>"));
    const int total = h.indexOf(QStringLiteral("<td align='right'><font face='Segoe UI' size='2'><b>Importe Total: 1.300,00 €</b>"));
    const int cuenta = h.indexOf(QStringLiteral("<td align='right'><font face='Segoe UI' size='2'><b>Nº de recibos: 2</b>"));
    EXPECT_GT(total, fin_tablas);
    EXPECT_GT(cuenta, total);
}

TEST_F(ListasRemesa, SinRecibosEnviadosElTotalEsCeroYElNumeroQuedaEnBlancoEnSepaYEnCeroEnNorma19)
{
    QTableWidget g;
    llenar(g, {{Marca::No, "000000000002", "Eva Sanz", "Marzo", "ES00", "99,00", "X"}});
    const QString sepa = pagina_recibos_marcados(&g, ListaRemesa::Sepa);
    EXPECT_TRUE(sepa.contains(QStringLiteral("<b>Importe Total: 0,00 €</b>")));
    EXPECT_TRUE(sepa.contains(QStringLiteral("<b>Nº de recibos: </b>")));
    const QString n19 = pagina_recibos_marcados(&g, ListaRemesa::Norma19);
    EXPECT_TRUE(n19.contains(QStringLiteral("<b>Nº de recibos: 0</b>")));
    EXPECT_FALSE(n19.contains(QStringLiteral("Importe Total")));
    EXPECT_FALSE(n19.contains(QStringLiteral("Eva Sanz")));
}

TEST_F(ListasRemesa, Norma19ConSusAnchosYSinSignoDeMoneda)
{
    QTableWidget g;
    llenar(g, {{Marca::Si, "000012345678", "Ana Ruiz", "Marzo", "21000418450200051332", "100,00", ""}});
    const QString h = pagina_recibos_marcados(&g, ListaRemesa::Norma19);
    EXPECT_TRUE(h.contains(QStringLiteral("Remesa de Recibos (Norma 19)")));
    EXPECT_TRUE(h.contains(escapar_html(fecha_larga(QDate::currentDate()))));
    EXPECT_TRUE(h.contains(QStringLiteral("<td width='10%' align='center' bgcolor='")));
    EXPECT_TRUE(h.contains(QStringLiteral("'>Concepto</font></td>")));
    EXPECT_TRUE(h.contains(QStringLiteral(
        "<tr><td width='10%' align='left'><font face='Segoe UI' size='2'>000012345678</font></td>"
        "<td width='15%' align='left'><font face='Segoe UI' size='2'>Ana Ruiz</font></td>"
        "<td width='15%' align='left'><font face='Segoe UI' size='2'>Marzo </font></td>"
        "<td width='10%' align='left'><font face='Segoe UI' size='2'>21000418450200051332</font></td>"
        "<td width='10%' align='right'><font face='Segoe UI' size='2'>100,00</font></td></tr>")))
        << h.toStdString();
    EXPECT_TRUE(h.contains(QStringLiteral("<b>Nº de recibos: 1</b>")));
}

} // namespace
} // namespace velmora::prueba
