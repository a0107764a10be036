// The Word receipt merge on RTF: markers found however the template's source writes them.
#include "contracts/combinar_recibo_word.h"
#include "contracts/rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace velmora {
namespace {

QString documento(const QString& cuerpo)
{
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil Arial;}}\r\n") + cuerpo
           + QStringLiteral("\\par}");
}

// Serie is known but has no value, so its marker has to stay in the text.
const ValoresWord VALORES = {
    {QStringLiteral("Mes"), QStringLiteral("Marzo")},
    {QStringLiteral("Año"), QStringLiteral("2021")},
    {QStringLiteral("%_Retención"), QStringLiteral("15")},
    {QStringLiteral("Serie"), std::nullopt},
};

// Steps over the character after each backslash, so \{ and \} do not count as groups. It fails as
// soon as a group closes that was never opened: "}{" is rejected at its first character although
// the totals match.
bool llaves_equilibradas(const QString& rtf)
{
    int n = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == u'\\') {
            ++i;
            continue;
        }
        if (rtf[i] == u'{') ++n;
        if (rtf[i] == u'}' && --n < 0) return false;
    }
    return n == 0;
}

struct Caso {
    // Becomes part of the test's name in GoogleTest, so it must be unique and keep to ASCII
    // letters and digits.
    const char* nombre;
    const char* cuerpo; // RTF between the header and the last \par
    const char* texto;  // the document's text after the merge
};

class MarcadoresEscritos : public ::testing::TestWithParam<Caso> {};

TEST_P(MarcadoresEscritos, SeRellenanOQuedanComoEstan)
{
    const QString plantilla = documento(QString::fromUtf8(GetParam().cuerpo));
    const QString r = combinar_recibo_word(plantilla, VALORES);
    // Trimming removes the white space that the header and the last \par may leave around the
    // body, so a case cannot check spaces at its ends.
    EXPECT_EQ(texto_de_rtf(r).trimmed(), QString::fromUtf8(GetParam().texto)) << r.toStdString();
    EXPECT_TRUE(llaves_equilibradas(r)) << r.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Plantillas, MarcadoresEscritos,
    ::testing::Values(
        Caso{"Tecleados",
             "Mes: \xc2\xab"
             "Mes\xc2\xbb.",
             "Mes: Marzo."},
        Caso{"HexAnsi", "Mes: \\'abMes\\'bb.", "Mes: Marzo."},
        Caso{"UnicodeConRespaldo", "\\u171\\'abMes\\u187\\'bb y \\u171?A\\'f1o\\u187?", "Marzo y 2021"},
        Caso{"UnicodeSinRespaldo", "{\\uc0 \\u171 Mes\\u187 }", "Marzo"},
        Caso{"PartidoPorFormato", "{\\b \\'abMe}{\\i s\\'bb} {\\'ab}{\\fs28 A}\\'f1{\\cf1 o}\\'bb", "Marzo 2021"},
        Caso{"PartidoPorMarcadorOculto", "\\'abM{\\*\\bkmkstart x}es{\\*\\bkmkend x}\\'bb", "Marzo"},
        Caso{"MayusculasYMinusculas", "\\'abmES\\'bb \\'abA\\'d1O\\'bb \\'ab%_RETENCI\\'d3N\\'bb", "Marzo 2021 15"},
        Caso{"VariasVeces", "\\'abMes\\'bb-\\'abMes\\'bb", "Marzo-Marzo"},
        Caso{"TrasPalabraDeControlSinEspacio", "\\b\\'abMes\\'bb2021\\b0", "Marzo2021"},
        Caso{"MalEscrito", "\\'abMess\\'bb \\'abMes \\'bb",
             "\xc2\xab"
             "Mess\xc2\xbb \xc2\xab"
             "Mes \xc2\xbb"},
        Caso{"NuloQuedaComoEsta", "\\'abSerie\\'bb",
             "\xc2\xab"
             "Serie\xc2\xbb"},
        Caso{"SinCierre", "\\'abMes \\'abMes\\'bb",
             "\xc2\xab"
             "Mes Marzo"},
        Caso{"CortadoPorParrafo", "\\'abMe\\par s\\'bb",
             "\xc2\xab"
             "Me\ns\xc2\xbb"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(CombinarReciboWord, CabecerasPiesCuadrosDeTextoYDestinosOcultosQuedanComoEstan)
{
    // Six markers, and only the one in the body may be filled. The other five sit in the header,
    // the footer, an ignorable \* destination, the shape's text box and the shape's fallback
    // result.
    const QString plantilla = documento(QStringLiteral(
        "{\\header \\'abMes\\'bb}{\\footer \\'abMes\\'bb}{\\*\\comentario \\'abMes\\'bb}"
        "{\\shp{\\*\\shpinst{\\sp{\\sn x}}{\\shptxt \\'abMes\\'bb}}{\\shprslt \\'abMes\\'bb}}Cuerpo \\'abMes\\'bb"));
    const QString r = combinar_recibo_word(plantilla, VALORES);
    EXPECT_EQ(r.count(QStringLiteral("\\'abMes\\'bb")), 5) << r.toStdString();
    EXPECT_TRUE(r.contains(QStringLiteral("Cuerpo Marzo"))) << r.toStdString();
}

TEST(CombinarReciboWord, ElValorSeEscapaYTomaElFormatoDelMarcador)
{
    const QString plantilla = documento(QStringLiteral("{\\b \\'abMes\\'bb}{\\i  fin}"));
    // The value ends in the literal characters \par and contains braces and a backslash; all must
    // be read back as text and none as RTF. The template's two spaces after \i are one that ends
    // the control word and one that is text, hence " fin".
    const QString valor = QStringLiteral("{Pe\\ña} 100 € Ζ \\par");
    const QString r = combinar_recibo_word(plantilla, {{QStringLiteral("Mes"), valor}});
    ASSERT_TRUE(llaves_equilibradas(r)) << r.toStdString();
    for (const QChar c : r) EXPECT_LT(c.unicode(), 0x80) << r.toStdString();
    QTextDocument d;
    leer_rtf(r, d);
    EXPECT_EQ(d.toPlainText().trimmed(), valor + QStringLiteral(" fin"));
    QTextCursor c(&d);
    // charFormat() describes the character before the cursor, so the cursor must pass the first
    // letter of the value to see its bold.
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
}

// LibreOffice saves a template's fonts with the charset of the system it ran on; code-page
// bytes of a value would be read in that charset ("Jos\'e9" as Japanese).
TEST(CombinarReciboWord, LasLetrasDelValorSeLeenIgualConCualquierJuegoDeCaracteresDeLaFuente)
{
    const QString valor = QStringLiteral("José Núñez, 1º € 😀");
    // The same value has to read back equal whichever charset the font declares.
    for (const char* juego : {"0", "128", "161", "204"}) {
        const QString plantilla = QStringLiteral(
                                      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset%1 MS "
                                      "Mincho;}}\r\n\\f0 Cliente: \\u171?Nombre_Cliente\\u187?.\\par}")
                                      .arg(QLatin1String(juego));
        const QString r = combinar_recibo_word(plantilla, {{QStringLiteral("Nombre_Cliente"), valor}});
        EXPECT_EQ(texto_de_rtf(r).trimmed(), QStringLiteral("Cliente: ") + valor + u'.') << r.toStdString();
        EXPECT_FALSE(r.contains(QLatin1String("\\'"))) << r.toStdString();
    }
}

TEST(CombinarReciboWord, UnValorQueLeeComoMarcadorNoSeVuelveABuscar)
{
    // The value containing «Mes» is placed before a real Mes marker. Only the real one becomes
    // "Marzo", so inserted values are not scanned again, whatever the order of the fields.
    const QString plantilla = documento(QStringLiteral("\\'abConceptos_Adicionales\\'bb / \\'abMes\\'bb"));
    const QString r =
        combinar_recibo_word(plantilla, {{QStringLiteral("Mes"), QStringLiteral("Marzo")},
                                         {QStringLiteral("Conceptos_Adicionales"), QStringLiteral("\u00abMes\u00bb")}});
    EXPECT_EQ(texto_de_rtf(r).trimmed(), QStringLiteral("\u00abMes\u00bb / Marzo"));
}

TEST(CombinarReciboWord, SinValoresElDocumentoQuedaIgual)
{
    const QString plantilla = documento(QStringLiteral("\\'abMes\\'bb"));
    // Compares the source and not just its text: with nothing to fill, not even an equivalent
    // rewriting is accepted.
    EXPECT_EQ(combinar_recibo_word(plantilla, {}), plantilla);
}

TEST(CombinarReciboWord, LosCatalogos)
{
    EXPECT_EQ(campos_recibo_cliente().size(), 51);
    EXPECT_EQ(campos_recibo_propietario().size(), 36);
    EXPECT_EQ(campos_word().size(), 51);
    // The general list holds the same names as the client receipt's; as sets, their order is left
    // free.
    EXPECT_EQ(QSet<QString>(campos_word().begin(), campos_word().end()),
              QSet<QString>(campos_recibo_cliente().begin(), campos_recibo_cliente().end()));
    // Pins two neighbouring positions, so inserting a field before them or swapping them fails
    // here.
    EXPECT_EQ(campos_recibo_propietario().indexOf(QStringLiteral("Estado")), 14);
    EXPECT_EQ(campos_recibo_propietario().indexOf(QStringLiteral("Nombre_Propietario")), 15);
    EXPECT_EQ(marcador_word(QStringLiteral("Fecha_Hoy")), QStringLiteral("\u00abFecha_Hoy\u00bb"));
}

} // namespace
} // namespace velmora
