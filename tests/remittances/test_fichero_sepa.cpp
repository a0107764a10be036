// The SEPA direct-debit file: every generated file is checked against the bank's schema.

#include "data/iban.h"
#include "remittances/esquema_sepa.h"
#include "remittances/fichero_sepa.h"
#include "support/datos_sepa.h"
#include "support/entorno.h"
#include "support/fallos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace velmora::prueba {
namespace {

// Checks the SEPA direct-debit code from three sides: the XML that generar_sepa builds, the
// refusals that comprobar_sepa returns and the files that escribir_fichero_sepa leaves on disk.
// Two helpers supply one creditor and three debits that pass the checks, and the tests alter
// copies of them, so this starting data must itself stay acceptable. The clock is a fixed value,
// which makes the creation time and the dated file names predictable. An empty string means
// success in all three: no schema errors, no refusal, no write error. The IBAN check also has a
// test of its own.
DatosSepa datos()
{
    DatosSepa d = datos_sepa_prueba(QStringLiteral("Inmobiliaria Peña-Ríos"),
                                    QStringLiteral("Inmobiliaria Peña-Ríos S.L."));
    d.iban_acreedor = QStringLiteral("ES91 2100 0418 4502 0005 1332");
    return d;
}

// The order matters, because tests pick a debit by its index: 0 has an ampersand and a thousands
// dot in the amount, 1 has no BIC and a concept of 180 characters, 2 has a name of 90 characters
// and the smallest amount. The amounts add up to 1234.56 + 65.44 + 0.01 = 1300.01, which the
// control sum below repeats, so a changed amount must be changed there too.
QVector<AdeudoSepa> adeudos()
{
    return {
        {QStringLiteral("12345678z000"), QStringLiteral("Peña & Cía"), QStringLiteral("Alquiler Marzo-2021"),
         QStringLiteral("ES9121000418450200051332"), QStringLiteral("1.234,56"), QStringLiteral("CAIXESBBXXX"), 7},
        {QStringLiteral("X1234567-L00"), QStringLiteral("José Ñúñez-Çelik <Ö>"), QString(120, u'é') + QString(60, u'x'),
         QStringLiteral("de89 3704 0044 0532 0130 00"), QStringLiteral("65,44"), QString(), 8},
        {QStringLiteral("000000000001"), QString(90, u'A'), QStringLiteral("Señal 1ª y 2º €"),
         QStringLiteral("FR1420041010050500013M02606"), QStringLiteral("0,01"), QStringLiteral("BNPAFRPP"), 0},
    };
}

// Gives both the CreDtTm text 2021-03-05T17:42:09 and the file name 05-03-2021.xml, so a new value
// here has to be carried into those expectations.
const QDateTime ahora(QDate(2021, 3, 5), QTime(17, 42, 9));

TEST(FicheroSepa, PasaElEsquemaConYSinBicAcentosGuionesYTextosLargos)
{
    const QByteArray xml = generar_sepa(datos(), adeudos(), ahora, QString(35, u'0'));
    EXPECT_EQ(errores_xsd(xml), "");
    const QString t = QString::fromUtf8(xml);
    EXPECT_TRUE(t.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n")));
    EXPECT_TRUE(t.endsWith(QStringLiteral("</Document>\r\n")));
    EXPECT_TRUE(t.contains(QStringLiteral("<NbOfTxs>3</NbOfTxs>")));
    // The sum appears twice because the schema has one in the group header and one in the payment
    // block; with a single payment block both are equal.
    EXPECT_EQ(t.count(QStringLiteral("<CtrlSum>1300.01</CtrlSum>")), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("<CreDtTm>2021-03-05T17:42:09</CreDtTm>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<ReqdColltnDt>2021-03-06</ReqdColltnDt>")));
    // Names and the remittance text keep their hyphens; references turn them to zeros.
    EXPECT_TRUE(t.contains(QStringLiteral("<Ustrd>Alquiler Marzo-2021</Ustrd>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<Nm>Pena &amp; Cia</Nm>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<Nm>Jose Nunez-Celik &lt;O&gt;</Nm>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<Nm>Inmobiliaria Pena-Rios</Nm>")));
    // The second debit's X1234567-L00 keeps its twelve characters, with a zero in the place of the
    // hyphen.
    EXPECT_TRUE(t.contains(QStringLiteral("<EndToEndId>X12345670L00</EndToEndId>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<EndToEndId>12345678z000</EndToEndId>")));
    // The mandate id differs from the end-to-end id of the same debit: it is put in capitals and
    // filled with blanks up to 35 characters, 12 of reference and 23 of padding.
    EXPECT_TRUE(t.contains(QStringLiteral("<MndtId>12345678Z000%1</MndtId>").arg(QString(23, u' '))));
    // The typed 1.234,56 loses its thousands dot and its decimal comma becomes a point, as XML
    // decimals need.
    EXPECT_TRUE(t.contains(QStringLiteral("<InstdAmt Ccy=\"EUR\">1234.56</InstdAmt>")));
    EXPECT_TRUE(t.contains(QStringLiteral("<InstdAmt Ccy=\"EUR\">0.01</InstdAmt>")));
    // A debtor without BIC: the schema's way of saying so, never a made-up BIC.
    EXPECT_TRUE(t.contains(QStringLiteral("<Othr>\r\n<Id>NOTPROVIDED</Id>\r\n</Othr>")));
    EXPECT_FALSE(t.contains(QStringLiteral("null")));
    // Compact IBANs in capitals; long texts cut to the schema's lengths.
    EXPECT_TRUE(t.contains(QStringLiteral("<IBAN>DE89370400440532013000</IBAN>")));
    // The name of 90 letters is cut to 70.
    EXPECT_TRUE(t.contains(QStringLiteral("<Nm>%1</Nm>").arg(QString(70, u'A'))));
    // Of 120 accented letters and 60 x, the first 140 characters stay: 120 plain e and 20 x.
    // Taking the accent off leaves one letter for one letter, so it doesn't shift the cut.
    EXPECT_TRUE(t.contains(QStringLiteral("<Ustrd>%1</Ustrd>").arg(QString(120, u'e') + QString(20, u'x'))));
    // The ordinal signs are dropped, while the euro sign grows from one character to three.
    EXPECT_TRUE(t.contains(QStringLiteral("<Ustrd>Senal 1 y 2 EUR</Ustrd>")));
    // Once the text is split at each CR LF pair, a line feed still inside a piece would be one
    // written without its carriage return.
    for (const QString& linea : t.split(QStringLiteral("\r\n"))) EXPECT_FALSE(linea.contains(u'\n'));
}

// The text is encoded as UTF-8 whatever the configured header says, so a declaration naming
// another encoding would make a reader misread the bytes. Only the encoding is replaced: this
// header has no standalone attribute and gets none.
TEST(FicheroSepa, LaDeclaracionDiceSiempreUtf8)
{
    DatosSepa d = datos();
    d.cabecera = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    const QByteArray xml = generar_sepa(d, adeudos(), ahora, QString(35, u'1'));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_EQ(errores_xsd(xml), "");
    d.cabecera = QStringLiteral("basura");
    // A header that is no XML declaration at all is replaced whole by the default one.
    EXPECT_TRUE(generar_sepa(d, adeudos(), ahora, QString(35, u'1')).startsWith(cabecera_sepa_defecto.toUtf8()));
}

// The help the program ships gives an example creditor identifier that the screen's own
// checks take, so a user who copies its form is not refused by its check digits.
TEST(FicheroSepa, ElIdentificadorDeEjemploDeLaAyudaEsValido)
{
    // The path is built from the source directory, so the result doesn't depend on the folder the
    // tests are run from.
    QFile ayuda(QStringLiteral(VELMORA_SOURCE_DIR "/resources/Ayuda_SEPA.doc"));
    ASSERT_TRUE(ayuda.open(QIODevice::ReadOnly));
    static const QRegularExpression ejemplo(QStringLiteral("por ejemplo (ES[0-9A-Z]+)"));
    // Latin-1 turns each byte into exactly one character and cannot fail, so a document with
    // non-text bytes can still be searched for the plain ASCII phrase.
    const QRegularExpressionMatch m = ejemplo.match(QString::fromLatin1(ayuda.readAll()));
    ASSERT_TRUE(m.hasMatch());
    DatosSepa d = datos();
    d.identificador = m.captured(1);
    EXPECT_EQ(comprobar_sepa(d, adeudos()), QString()) << d.identificador.toStdString();
}

TEST(FicheroSepa, RechazaAntesDeEscribirNombrandoElCampo)
{
    struct Caso {
        const char* nombre;
        // Gets fresh copies of the valid data by reference and spoils them in place; a case leaves
        // unnamed the argument it doesn't touch.
        std::function<void(DatosSepa&, QVector<AdeudoSepa>&)> cambiar;
        // Must not be empty: contains() is true for an empty text, so such a case would pass even
        // when nothing is refused.
        QString mensaje_contiene;
    };
    // The values sit close to valid ones, so each case points at one rule. ES92 in place of ES91
    // breaks just the check digits, the debtor's ES account has 25 characters instead of 24, and
    // the long identifier has 7 + 29 = 36, one over the limit of 35. The debtor cases also expect
    // the debtor's name in the message, since the user has to find the receipt among many.
    const std::vector<Caso> casos = {
        {"BIC acreedor vacío", [](auto& d, auto&) { d.bic_acreedor.clear(); }, QStringLiteral("BIC del Acreedor")},
        {"BIC acreedor mal", [](auto& d, auto&) { d.bic_acreedor = QStringLiteral("caixesbb"); },
         QStringLiteral("BIC del Acreedor")},
        {"IBAN acreedor vacío", [](auto& d, auto&) { d.iban_acreedor.clear(); }, QStringLiteral("IBAN del Acreedor")},
        {"IBAN acreedor dígitos", [](auto& d, auto&) { d.iban_acreedor = QStringLiteral("ES9221000418450200051332"); },
         QStringLiteral("IBAN del Acreedor")},
        {"identificador dígitos", [](auto& d, auto&) { d.identificador = QStringLiteral("ES98000B12345678"); },
         QStringLiteral("Identificador")},
        {"identificador largo", [](auto& d, auto&) { d.identificador = QStringLiteral("ES97000") + QString(29, u'1'); },
         QStringLiteral("35")},
        {"país", [](auto& d, auto&) { d.pais_acreedor = QStringLiteral("es"); }, QStringLiteral("País")},
        {"país largo", [](auto& d, auto&) { d.pais_acreedor = QStringLiteral("ESP"); }, QStringLiteral("País")},
        {"tipo adeudos", [](auto& d, auto&) { d.tipo_adeudos = QStringLiteral("CORE1"); },
         QStringLiteral("4 caracteres")},
        {"raíz", [](auto& d, auto&) { d.iso = QStringLiteral("<Document>"); }, QStringLiteral("ISO")},
        {"fecha", [](auto& d, auto&) { d.fecha_cargo = QDate(); }, QStringLiteral("fecha de cargo")},
        {"IBAN deudor", [](auto&, auto& a) { a[1].cuenta = QStringLiteral("DE89370400440532013001"); },
         QStringLiteral("José Ñúñez")},
        {"IBAN deudor largo", [](auto&, auto& a) { a[0].cuenta = QStringLiteral("ES91210004184502000513321"); },
         QStringLiteral("IBAN) del recibo de Peña")},
        {"BIC deudor", [](auto&, auto& a) { a[0].bic = QStringLiteral("null"); },
         QStringLiteral("BIC del recibo de Peña")},
        {"importe cero", [](auto&, auto& a) { a[2].importe = QStringLiteral("0,00"); },
         QStringLiteral("mayor que 0,00")},
        {"importe negativo", [](auto&, auto& a) { a[2].importe = QStringLiteral("-5,00"); },
         QStringLiteral("mayor que 0,00")},
        {"importe texto", [](auto&, auto& a) { a[0].importe = QStringLiteral("doce"); },
         QStringLiteral("no es un número")},
        {"importe enorme", [](auto&, auto& a) { a[1].importe = QStringLiteral("99999999999999999999"); },
         QStringLiteral("es demasiado grande")},
        {"sin adeudos", [](auto&, auto& a) { a.clear(); }, QStringLiteral("Imposible generar los recibos")},
        // The control sum holds 18 digits: 10.001 receipts of the largest amount pass it.
        {"suma de control",
         [](auto&, auto& a) {
             // In cents, 10,000 of these make 999,999,999,999,990,000, still 18 digits; one more
             // makes 1,000,099,999,999,989,999, which has 19.
             a[0].importe = QStringLiteral("999.999.999.999,99");
             // The new vector is complete before the assignment replaces the old one, so a[0] is
             // still there to be copied.
             a = QVector<AdeudoSepa>(10001, a[0]);
         },
         QStringLiteral("El total de la remesa, 10.000.999.999.999.899,99, no cabe en el fichero SEPA")},
    };
    for (const Caso& c : casos) {
        // New copies on each pass keep one case's damage out of the next.
        DatosSepa d = datos();
        QVector<AdeudoSepa> a = adeudos();
        c.cambiar(d, a);
        const QString e = comprobar_sepa(d, a);
        EXPECT_TRUE(e.contains(c.mensaje_contiene)) << c.nombre << ": " << e.toStdString();
    }
    // The unspoiled data is accepted, which shows that the refusals above come from the changes.
    EXPECT_EQ(comprobar_sepa(datos(), adeudos()), QString());
    // Blanks and lower case in a debtor's IBAN are not a fault.
    QVector<AdeudoSepa> a = adeudos();
    a[0].cuenta = QStringLiteral("es91 2100 0418 4502 0005 1332");
    EXPECT_EQ(comprobar_sepa(datos(), a), QString());
}

TEST(Iban, CompruebaLaLongitudDeCadaPaisYSusDigitos)
{
    // Lengths run from 15 characters (NO) to 27 (FR); blanks between groups and lower case are
    // accepted too.
    for (const char* bueno : {"ES9121000418450200051332", "DE89370400440532013000", "GB29 NWBK 6016 1331 9268 19",
                              "FR1420041010050500013M02606", "NO9386011117947", "be68539007547034"})
        EXPECT_TRUE(iban_valido(QString::fromLatin1(bueno))) << bueno;
    // Several fail for one reason alone: 23 characters for ES, 21 for DE, a last digit changed by
    // one, or the right length of 24 with a hyphen among the digits.
    for (const char* malo :
         {"", "ES91", "ES912100041845020005133", "ES9121000418450200051333", "XX9121000418450200051332",
          "DE8937040044053201300", "ES91210004184502000513-2", "NO9386011117948"})
        EXPECT_FALSE(iban_valido(QString::fromLatin1(malo))) << malo;
}

// Control characters typed into any box reach no element, and the file stays valid.
TEST(FicheroSepa, LosCaracteresDeControlNoLleganAlXml)
{
    // QStringLiteral takes its length from the literal, so the closing NUL counts as a fourth
    // character instead of ending the string.
    const QString control = QStringLiteral("\x01\x1B\x7F\x00");
    DatosSepa d = datos();
    d.nombre_presentador += control;
    d.nombre_acreedor = control + d.nombre_acreedor;
    QVector<AdeudoSepa> a = adeudos();
    // The literal is in two pieces because a hexadecimal escape runs on through the digits after
    // it: \x015678 would be read as one character.
    a[0].referencia = QStringLiteral("1234\x01") + QStringLiteral("5678\tZ");
    a[0].nombre = QStringLiteral("Ana\x02 Peña");
    a[1].concepto = QStringLiteral("Alquiler\r\nMarzo\x1F");
    // The checks let these characters through in the boxes, because writing the file is what
    // removes them.
    ASSERT_EQ(comprobar_sepa(d, a), QString());
    const QByteArray xml = generar_sepa(d, a, ahora, QString(35, u'0'));
    EXPECT_EQ(errores_xsd(xml), "");
    // The cast is needed where char is signed: the bytes of a UTF-8 letter beyond ASCII would be
    // negative and fail the comparison.
    for (const char c : xml) EXPECT_TRUE(uchar(c) >= 32 || c == '\r' || c == '\n') << int(uchar(c));
    EXPECT_FALSE(QString::fromUtf8(xml).remove(QStringLiteral("\r\n")).contains(u'\r'));
    // The \x01 disappears without a trace, while the tab leaves a blank.
    EXPECT_TRUE(xml.contains("<EndToEndId>12345678 Z</EndToEndId>"));

    // The ISO line of the settings file is written as it stands: with a control
    // character in it, it is refused.
    d.iso = QStringLiteral("<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\" "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-inst\x01"
                           "ance\">");
    // The rest of the data was accepted above, so the ISO line alone causes this refusal. Its
    // literal is split after \x01 because the a that follows is also a hexadecimal digit.
    EXPECT_TRUE(comprobar_sepa(d, a).startsWith(QStringLiteral("La línea ISO"))) << d.iso.toStdString();
}

// GoogleTest wants one fixture class per suite, so the tests that need the environment can't share
// the FicheroSepa name used with plain TEST.
class FicheroSepaEnDisco : public EntornoPrueba {};

TEST_F(FicheroSepaEnDisco, UnDiscoLlenoNoDejaFicheroNiReemplazaElDelDia)
{
    // A file of the day already there; the next one, 1 MB, meets a full disk half-way.
    const FicheroRemesa uno = escribir_fichero_sepa(datos(), adeudos(), ahora);
    ASSERT_EQ(uno.error, QString());
    const QByteArray primero = leer_fichero(QStringLiteral("Remesas/05-03-2021.xml"));
    QVector<AdeudoSepa> muchos;
    for (int i = 0; i < 400; ++i) muchos += adeudos();
    FicheroRemesa r;
    {
        // The full disk lasts as long as this object; the block ends it before the folder is read
        // back.
        DiscoLleno lleno(300'000);
        r = escribir_fichero_sepa(datos(), muchos, ahora);
    }
    EXPECT_TRUE(r.ruta.isEmpty());
    // The message names the _2 file, since the day's plain name was already taken.
    EXPECT_EQ(r.error, QStringLiteral("No se ha podido escribir el fichero %1: No queda espacio en el disco.")
                           .arg(ruta(QStringLiteral("Remesas/05-03-2021_2.xml"))));
    EXPECT_EQ(leer_fichero(QStringLiteral("Remesas/05-03-2021.xml")), primero);
    // Hidden files are listed too, so a leftover partial file under a dotted name would show up.
    EXPECT_EQ(QDir(ruta(QStringLiteral("Remesas"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("05-03-2021.xml")});
}

TEST_F(FicheroSepaEnDisco, UnSegundoFicheroDelDiaNoReemplazaAlPrimero)
{
    const FicheroRemesa uno = escribir_fichero_sepa(datos(), adeudos(), ahora);
    ASSERT_EQ(uno.error, QString());
    EXPECT_TRUE(uno.ruta.endsWith(QStringLiteral("Remesas/05-03-2021.xml")));
    const FicheroRemesa dos = escribir_fichero_sepa(datos(), adeudos().mid(0, 1), ahora);
    ASSERT_EQ(dos.error, QString());
    EXPECT_TRUE(dos.ruta.endsWith(QStringLiteral("Remesas/05-03-2021_2.xml")));
    QFile f1(uno.ruta), f2(dos.ruta);
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly) && f2.open(QIODevice::ReadOnly));
    const QByteArray a = f1.readAll(), b = f2.readAll();
    EXPECT_EQ(errores_xsd(a), "");
    EXPECT_EQ(errores_xsd(b), "");
    EXPECT_TRUE(a.contains("<NbOfTxs>3</NbOfTxs>"));
    // Fifty bytes hold the whole element at its longest: 7 for the opening tag, 35 for the id and
    // 8 for the closing tag.
    const auto msgid = [](const QByteArray& x) { return x.mid(x.indexOf("<MsgId>"), 50); };
    // Both files are written with the same time, so the ids must differ by something other than
    // the clock.
    EXPECT_NE(msgid(a), msgid(b));
}

TEST_F(FicheroSepaEnDisco, UnaComprobacionFallidaNoEscribeNada)
{
    DatosSepa d = datos();
    d.bic_acreedor.clear();
    const FicheroRemesa r = escribir_fichero_sepa(d, adeudos(), ahora);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(r.ruta.isEmpty());
    // Looks at the disk as well, because an empty path in the result doesn't prove that no file
    // was left.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("Remesas/05-03-2021.xml"))));
}

} // namespace
} // namespace velmora::prueba
