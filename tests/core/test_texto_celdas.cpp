// How the texts of a printed list's cells measure and where they break.
#include "data/texto_celdas.h"
#include "support/imprimir_qt.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace velmora;

namespace {

struct CasoLineas {
    const char* texto;
    const char* hasta; // the width: this text's, "" for none at all
    QStringList lineas;
};

TEST(TextoCeldas, LosImportesCuentasYNumerosNoSeParten_LosNombresSi)
{
    const CasoLineas casos[] = {
        {"1775,21 €", "", {"1775,21 €"}},
        {"1.234,56 €", "", {"1.234,56 €"}},
        {"ES91 2100 0418 4502 0005 1332", "", {"ES91 2100 0418 4502 0005 1332"}},
        {"GB29 NWBK 6016 1331 9268 19", "", {"GB29 NWBK 6016 1331 9268 19"}},
        {"CAIXESBBXXX", "", {"CAIXESBBXXX"}},
        {"000012345678", "", {"000012345678"}},
        {"600 123 456", "", {"600 123 456"}},
        {"12/12/2026", "", {"12/12/2026"}},
        {"Septiembre", "", {"Septiembre"}},
        {"Alquiler Diciembre 2026", "", {"Alquiler", "Diciembre 2026"}},
        {"Calle Mayor 12", "", {"Calle", "Mayor 12"}},
        {"Urbanización Las Palmeras, bloque 7 - 3ºB", "", {"Urbanización", "Las", "Palmeras,", "bloque 7 - 3ºB"}},
        {"María García López", "", {"María", "García", "López"}},
        {"María García López", "María García", {"María García", "López"}},
        {"María García López", "María García López", {"María García López"}},
        {"A / 2026 / 10001", "", {"A / 2026 / 10001"}},
        {"Peña & Cía", "", {"Peña & Cía"}},
        {"C/ Real", "", {"C/", "Real"}},
        // Blanks collapse and go from the ends; a no-break space is a character.
        {"  Peña \t  Cía \n", "Peña Cía", {"Peña Cía"}},
        {"\u00A0", "", {"\u00A0"}},
        {"", "", {}},
        {"   ", "", {}},
    };
    for (const CasoLineas& c : casos) {
        const qreal ancho = *c.hasta ? medir_celda(QString::fromUtf8(c.hasta)).entero : 0;
        EXPECT_EQ(lineas_celda(QString::fromUtf8(c.texto), ancho), c.lineas) << c.texto << " / " << c.hasta;
        EXPECT_EQ(cuenta_lineas_celda(QString::fromUtf8(c.texto), ancho), c.lineas.size()) << c.texto;
    }
}

TEST(TextoCeldas, LaMedidaEsLaDeLaLineaEnteraYLaDeSuTrozoMasAnchoQueNoSeParte)
{
    const MedidaTexto importe = medir_celda(u"1775,21 €");
    EXPECT_GT(importe.entero, 0);
    EXPECT_EQ(importe.irrompible, importe.entero);
    const MedidaTexto concepto = medir_celda(u"Alquiler Diciembre 2026");
    EXPECT_EQ(concepto.irrompible, medir_celda(u"Diciembre 2026").entero);
    EXPECT_GT(concepto.entero, concepto.irrompible);
    EXPECT_EQ(medir_celda(u"  Peña   Cía ").entero, medir_celda(u"Peña Cía").entero);
    EXPECT_EQ(medir_celda(u"").entero, 0);
}

// One word of hundreds of letters is no word: it asks no room of its column and
// breaks wherever its line is full, each line within the width, no letter lost. A long
// name of ordinary words is measured and broken between its words, as always.
TEST(TextoCeldas, UnaPalabraDeCientosDeLetrasSeParteDondeAcabaSuLinea)
{
    QString palabra;
    while (palabra.size() < 963) palabra += QStringLiteral("Peñaranda");
    palabra.truncate(963);
    const qreal ancho = medir_celda(u"María García").entero;
    struct Caso {
        const char* nombre;
        QString texto;
        QString pedido; // the text whose width the cell asks for
    };
    const Caso casos[] = {
        {"sola", palabra, QString()},
        {"tras un nombre", QStringLiteral("Juan ") + palabra + QStringLiteral(" López"), QStringLiteral("Juan López")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const MedidaTexto m = medir_celda(c.texto);
        EXPECT_GT(m.entero, 20 * ancho);
        EXPECT_EQ(m.pedido, medir_celda(c.pedido).entero);
        EXPECT_EQ(m.irrompible, medir_celda(c.pedido).irrompible);
        const QStringList lineas = lineas_celda(c.texto, ancho);
        EXPECT_GT(lineas.size(), 20);
        EXPECT_EQ(cuenta_lineas_celda(c.texto, ancho), lineas.size());
        for (const QString& l : lineas) EXPECT_LE(medir_celda(l).entero, ancho + 1.0 / 128) << l.toStdString();
        EXPECT_EQ(lineas.join(QString()).remove(u' '), QString(c.texto).remove(u' '));
        // Where there is room for it, it is one line.
        EXPECT_EQ(lineas_celda(c.texto, m.entero), QStringList{c.texto});
    }
    QString nombre;
    while (nombre.size() < 256) nombre += QStringLiteral("Peñaranda ");
    nombre.truncate(256);
    const MedidaTexto m = medir_celda(nombre);
    EXPECT_EQ(m.pedido, m.entero);
    EXPECT_EQ(m.irrompible, medir_celda(u"Peñaranda").entero);
    EXPECT_EQ(lineas_celda(nombre, ancho).first(), QStringLiteral("Peñaranda"));
}

TEST(TextoCeldas, UnTextoNuncaEsMasAnchoQueSuMedida)
{
    // What is painted is the shaped text: it must fit the width measured for it.
    const QFontMetricsF metricas(letra_celdas());
    for (const char* t : {"1775,21 €", "AVAVAV Tête", "Te Yo Wa LT", "fi fl ffi office", "To Vo Ay P.A.",
                          "Urbanización Residencial Las Palmeras", "ES91 2100 0418 4502 0005 1332", "Peña García-López",
                          "Ελληνικά Кириллица", "Nº 3ºB «Œuvre» 50 m²"}) {
        const QString texto = QString::fromUtf8(t);
        EXPECT_LE(metricas.horizontalAdvance(texto), medir_celda(texto).entero + 0.01) << t;
    }
}

} // namespace
