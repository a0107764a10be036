// The Norma 19 file: record positions field by field, refusals, the file on disk.

#include "remittances/fichero_norma19.h"
#include "remittances/fichero_sepa.h"
#include "support/entorno.h"
#include "support/fallos.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velmora::prueba {
namespace {

// Checks the Norma 19 remittance from the input values to the bytes on disk. Most tests take a
// fresh copy of valid data from datos and adeudos, change what they are about, and pass it to
// comprobar_norma19, which gives an empty text or the reason for refusing, or to generar_norma19,
// which builds the records. The disk tests call escribir_fichero_norma19 and look at the resulting
// path, error and folder. Several cases compare the result with texto_sepa, because a name must
// reach both bank files spelt alike.
DatosNorma19 datos()
{
    DatosNorma19 d;
    d.nombre_presentador = QStringLiteral("Inmobiliaria Peña");
    d.nif_presentador = QStringLiteral("B12345678");
    d.sufijo_presentador = QStringLiteral("001");
    d.nombre_ordenante = QStringLiteral("Gestión Ríos");
    // Six characters on purpose, so that the zeros added up to nine can be seen.
    d.nif_ordenante = QStringLiteral("12345Z");
    d.sufijo_ordenante = QStringLiteral("002");
    d.cuenta_ordenante = QStringLiteral("21000418450200051332");
    d.entidad_receptora = QStringLiteral("2100");
    d.oficina_receptora = QStringLiteral("0418");
    d.fecha_emision = QDate(2021, 3, 5);
    // Differs from the issue date, so that two swapped date fields would be noticed. The extension
    // is left at its default, which gives the .q19 of the file names below.
    d.fecha_cargo = QDate(2021, 3, 8);
    return d;
}

// Three valid debits with something to convert: accents and an ampersand, a short reference,
// letters missing from ISO-8859-1, texts of 45 and 50 characters for fields of 40, and an amount
// with a thousands point. They add up to 100,00 + 250,50 + 1.234,56 = 1.585,06.
QVector<AdeudoNorma19> adeudos()
{
    return {
        {QStringLiteral("X12345670L00"), QStringLiteral("Peña & Cía"), QStringLiteral("Alquiler Marzo-2021"),
         QStringLiteral("00491500051234567892"), QStringLiteral("100,00")},
        {QStringLiteral("1234"), QStringLiteral("Straße ŁÓDŹ"), QString(50, u'c'),
         QStringLiteral("21000418450200051332"), QStringLiteral("250,50")},
        {QStringLiteral("000000000003"), QString(45, u'n'), QStringLiteral("x"), QStringLiteral("21000418450200051332"),
         QStringLiteral("1.234,56")},
    };
}

// Positions counted from 1, as the bank's layout gives them.
QByteArray campo(const QByteArray& registro, int desde, int hasta)
{
    // Both ends are included: campo(r, 5, 13) is mid(4, 9), nine bytes. On a record that is too
    // short mid gives fewer bytes, so the comparison fails.
    return registro.mid(desde - 1, hasta - desde + 1);
}

TEST(FicheroNorma19, RegistrosCampoACampo)
{
    const QByteArray bytes = generar_norma19(datos(), adeudos());
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Removing the last CR LF avoids an empty element at the end, but it also takes the CR of the
    // last record: the first six keep theirs and the seventh does not.
    const QList<QByteArray> r = bytes.chopped(2).split('\n');
    // The presenter, the creditor, three debits and two records of totals.
    ASSERT_EQ(r.size(), 7);
    for (const QByteArray& linea : r.mid(0, 6)) ASSERT_TRUE(linea.endsWith('\r'));
    QList<QByteArray> reg;
    // Leaves the records without their CR, so that their length is that of the layout alone.
    for (const QByteArray& linea : r) reg << (linea.endsWith('\r') ? linea.chopped(1) : linea);
    // Checked before the fields: if a record were shorter or longer, the positions read below
    // would mean nothing.
    for (const QByteArray& x : reg) EXPECT_EQ(x.size(), 162);

    const QByteArray& p = reg[0];
    EXPECT_EQ(campo(p, 1, 4), "5180");
    EXPECT_EQ(campo(p, 5, 13), "B12345678");
    EXPECT_EQ(campo(p, 14, 16), "001");
    EXPECT_EQ(campo(p, 17, 22), "050321");
    EXPECT_EQ(campo(p, 23, 28), QByteArray(6, ' '));
    // The literal is split because a hexadecimal escape takes in as many digits as follow, and the
    // A after \xD1 would be read as one more.
    EXPECT_EQ(campo(p, 29, 68), QByteArray("INMOBILIARIA PE\xD1"
                                           "A")
                                    .leftJustified(40, ' ')); // ISO-8859-1 Ñ
    EXPECT_EQ(campo(p, 69, 88), QByteArray(20, ' '));
    EXPECT_EQ(campo(p, 89, 92), "2100"); // the box captioned "Entidad:"
    EXPECT_EQ(campo(p, 93, 96), "0418"); // the box captioned "Oficina:"
    EXPECT_EQ(campo(p, 97, 162), QByteArray(66, ' '));

    const QByteArray& o = reg[1];
    EXPECT_EQ(campo(o, 1, 4), "5380");
    EXPECT_EQ(campo(o, 5, 13), "00012345Z"); // a short tax id gets leading zeros
    EXPECT_EQ(campo(o, 14, 16), "002");
    EXPECT_EQ(campo(o, 17, 22), "050321");
    // The charge date appears in this record, while the presenter's leaves the same positions
    // blank.
    EXPECT_EQ(campo(o, 23, 28), "080321");
    EXPECT_EQ(campo(o, 29, 68), QByteArray("GESTI\xD3N R\xCDOS").leftJustified(40, ' '));
    EXPECT_EQ(campo(o, 69, 88), "21000418450200051332");
    EXPECT_EQ(campo(o, 89, 96), QByteArray(8, ' '));
    EXPECT_EQ(campo(o, 97, 98), "01");

    const QByteArray& i = reg[2];
    EXPECT_EQ(campo(i, 1, 4), "5680");
    // The creditor's tax id, already filled with zeros, followed by the suffix 002; the debits and
    // the creditor's totals repeat this key.
    EXPECT_EQ(campo(i, 5, 16), "00012345Z002");
    EXPECT_EQ(campo(i, 17, 28), "X12345670L00");
    EXPECT_EQ(campo(i, 29, 68), QByteArray("PE\xD1"
                                           "A & C\xCD"
                                           "A")
                                    .leftJustified(40, ' '));
    EXPECT_EQ(campo(i, 69, 88), "00491500051234567892");
    // Amounts are written in cents, without a separator and with leading zeros up to ten digits:
    // 100,00 gives 10000.
    EXPECT_EQ(campo(i, 89, 98), "0000010000");
    EXPECT_EQ(campo(i, 99, 114), QByteArray(16, ' '));
    EXPECT_EQ(campo(i, 115, 154), QByteArray("ALQUILER MARZO-2021").leftJustified(40, ' '));
    EXPECT_EQ(campo(i, 155, 162), QByteArray(8, ' '));
    // Upper case first (ß becomes SS), then the letters Latin-1 lacks, then the cut.
    EXPECT_EQ(campo(reg[3], 17, 28), "000000001234");
    // ß gives SS, Ł and Ź lose their strokes and accents because ISO-8859-1 lacks them, and Ó
    // stays as the single byte D3.
    EXPECT_EQ(campo(reg[3], 29, 68), QByteArray("STRASSE L\xD3"
                                                "DZ")
                                         .leftJustified(40, ' '));
    EXPECT_EQ(campo(reg[3], 115, 154), QByteArray(40, 'C'));
    EXPECT_EQ(campo(reg[4], 29, 68), QByteArray(40, 'N'));
    // The point of 1.234,56 separates thousands and is dropped, not taken for the decimal sign.
    EXPECT_EQ(campo(reg[4], 89, 98), "0000123456");

    const QByteArray& t = reg[5];
    EXPECT_EQ(campo(t, 1, 16), "588000012345Z002");
    EXPECT_EQ(campo(t, 17, 88), QByteArray(72, ' '));
    // 10000 + 25050 + 123456 cents.
    EXPECT_EQ(campo(t, 89, 98), "0000158506");
    EXPECT_EQ(campo(t, 105, 114), "0000000003");
    // Counts the creditor's own record, the three debits and this record of totals: 1 + 3 + 1.
    EXPECT_EQ(campo(t, 115, 124), "0000000005");
    const QByteArray& g = reg[6];
    EXPECT_EQ(campo(g, 1, 16), "5980B12345678001");
    EXPECT_EQ(campo(g, 69, 72), "0001");
    EXPECT_EQ(campo(g, 89, 98), "0000158506");
    EXPECT_EQ(campo(g, 105, 114), "0000000003");
    // Two more than the creditor's count: the presenter's record and this last one are included.
    EXPECT_EQ(campo(g, 115, 124), "0000000007");
    EXPECT_EQ(campo(g, 125, 162), QByteArray(38, ' '));
}

TEST(FicheroNorma19, RechazaNombrandoElCampo)
{
    // cambiar spoils valid data in one respect, and mensaje_contiene is a part of the refusal that
    // identifies the field at fault.
    struct Caso {
        const char* nombre;
        std::function<void(DatosNorma19&, QVector<AdeudoNorma19>&)> cambiar;
        QString mensaje_contiene;
    };
    const std::vector<Caso> casos = {
        {"presentador", [](auto& d, auto&) { d.nombre_presentador.clear(); }, QStringLiteral("nombre del Presentador")},
        {"cuenta ordenante", [](auto& d, auto&) { d.cuenta_ordenante.chop(1); }, QStringLiteral("20 caractéres")},
        {"sufijo", [](auto& d, auto&) { d.sufijo_presentador = QStringLiteral("1a3"); },
         QStringLiteral("Sufijo de los datos del presentador es un campo numérico")},
        {"sufijo largo", [](auto& d, auto&) { d.sufijo_ordenante = QStringLiteral("0012"); },
         QStringLiteral("Ordenante, debe tener 3")},
        {"entidad", [](auto& d, auto&) { d.entidad_receptora = QStringLiteral("210"); },
         QStringLiteral("Entidad de los datos del banco receptor debe tener 4")},
        {"oficina", [](auto& d, auto&) { d.oficina_receptora = QStringLiteral("04x8"); },
         QStringLiteral("Oficina de los datos del banco receptor. es un campo numérico")},
        {"extensión vacía", [](auto& d, auto&) { d.extension.clear(); }, QStringLiteral("extensión")},
        {"extensión larga", [](auto& d, auto&) { d.extension = QStringLiteral(".q199"); }, QStringLiteral("extensión")},
        {"extensión carpeta", [](auto& d, auto&) { d.extension = QStringLiteral("/../"); },
         QStringLiteral("extensión")},
        {"extensión barra", [](auto& d, auto&) { d.extension = QStringLiteral("\\q19"); }, QStringLiteral("extensión")},
        {"NIF largo", [](auto& d, auto&) { d.nif_ordenante = QStringLiteral("B123456789"); },
         QStringLiteral("NIF del Ordenante")},
        {"referencia larga", [](auto&, auto& a) { a[1].referencia = QStringLiteral("1234567890123"); },
         QStringLiteral("referencia del recibo de Straße")},
        {"cuenta deudor", [](auto&, auto& a) { a[0].cuenta.chop(2); }, QStringLiteral("cuenta del recibo de Peña")},
        {"importe cero", [](auto&, auto& a) { a[0].importe = QStringLiteral("0,00"); },
         QStringLiteral("mayor que 0,00")},
        {"importe negativo", [](auto&, auto& a) { a[0].importe = QStringLiteral("-1,00"); },
         QStringLiteral("mayor que 0,00")},
        {"importe enorme", [](auto&, auto& a) { a[0].importe = QStringLiteral("99999999999999999999"); },
         QStringLiteral("es demasiado grande")},
        {"nada marcado", [](auto&, auto& a) { a.clear(); }, QStringLiteral("Imposible generar los recibos")},
        {"total de once cifras",
         [](auto&, auto& a) {
             // Two debits are enough to show that the limit applies to the sum: 99.999.999,99 is
             // accepted in a debit's ten digits, but adding 0,02 gives 10000000001 cents, which
             // has eleven.
             a = {a[0], a[1]};
             a[0].importe = QStringLiteral("99.999.999,99");
             a[1].importe = QStringLiteral("0,02");
         },
         QStringLiteral("El total de la remesa, 100.000.000,01, no cabe en el fichero Norma 19")},
    };
    for (const Caso& c : casos) {
        // New copies for each case, so that one change does not carry over into the next.
        DatosNorma19 d = datos();
        QVector<AdeudoNorma19> a = adeudos();
        c.cambiar(d, a);
        const QString e = comprobar_norma19(d, a);
        // If the data were accepted the text would be empty and would not contain the expected
        // words, so this also fails when nothing is refused.
        EXPECT_TRUE(e.contains(c.mensaje_contiene)) << c.nombre << ": " << e.toStdString();
    }
    // The largest total the trailer records hold is taken, and written whole.
    QVector<AdeudoNorma19> justo = {adeudos()[0], adeudos()[1]};
    // 99.999.999,98 + 0,01 = 99.999.999,99, one cent below the first total that needs eleven
    // digits.
    justo[0].importe = QStringLiteral("99.999.999,98");
    justo[1].importe = QStringLiteral("0,01");
    EXPECT_EQ(comprobar_norma19(datos(), justo), QString());
    // With two debits the creditor's totals are at index 4, after the presenter, the creditor and
    // the debits at 2 and 3.
    EXPECT_EQ(campo(generar_norma19(datos(), justo).split('\n')[4], 89, 98), "9999999999");

    DatosNorma19 d = datos();
    d.extension = QStringLiteral("q190"); // four characters, no point needed
    EXPECT_EQ(comprobar_norma19(d, adeudos()), QString());
    // Three, three and five characters: the length must be exactly four, and a point neither
    // excuses a short extension nor is left out of the count.
    for (const char* corta : {"q19", ".19", ".q190"}) {
        d.extension = QString::fromLatin1(corta);
        EXPECT_TRUE(comprobar_norma19(d, adeudos()).startsWith(QStringLiteral("Debe indicar una extensión"))) << corta;
    }
}

// The tests that write files need the temporary folders and helpers of the environment; the others
// work in memory and use plain TEST.
class FicheroNorma19EnDisco : public EntornoPrueba {};

TEST_F(FicheroNorma19EnDisco, EscribeEnRemesasConElDiaYLaExtension)
{
    const FicheroRemesa r = escribir_fichero_norma19(datos(), adeudos(), QDate(2021, 3, 5));
    ASSERT_EQ(r.error, QString());
    EXPECT_TRUE(r.ruta.endsWith(QStringLiteral("Remesas/05-03-2021.q19")));
    QFile f(r.ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Seven records of 162 bytes plus the CR LF of each.
    EXPECT_EQ(f.size(), 7 * 164);

    DatosNorma19 d = datos();
    d.extension = QStringLiteral("..");
    // The writer refuses the extension by itself, without the test having called comprobar_norma19
    // before.
    EXPECT_FALSE(escribir_fichero_norma19(d, adeudos(), QDate(2021, 3, 6)).error.isEmpty());
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("Remesas/06-03-2021.."))));
}

// A line or paragraph separator stored in a name (pasted from a document) and the wide
// blanks go out as one blank, as the SEPA file writes them, never as "?".
TEST(FicheroNorma19, LosSeparadoresYLosBlancosAnchosSonUnBlancoComoEnSepa)
{
    for (const char16_t separador : {u'\u2028', u'\u2029', u'\u3000', u'\u2003', u'\u202F', u'\u00A0'}) {
        const QString texto = QStringLiteral("Eva") + QChar(separador) + QStringLiteral("Gil");
        // The capitals are not made here: caracteres_norma19 keeps the case, and the records
        // checked below show them.
        EXPECT_EQ(caracteres_norma19(texto), "Eva Gil") << int(separador);
        EXPECT_EQ(texto_sepa(texto, 70), "Eva Gil") << int(separador);
        QVector<AdeudoNorma19> a = adeudos();
        a[0].nombre = texto;
        a[0].concepto = QStringLiteral("Alquiler") + QChar(separador) + QStringLiteral("Marzo");
        // Index 2 is the first debit, the one changed above. The CR that split leaves at the end
        // of the record lies beyond the positions read.
        const QList<QByteArray> registros = generar_norma19(datos(), a).split('\n');
        EXPECT_EQ(campo(registros[2], 29, 68), QByteArray("EVA GIL").leftJustified(40, ' ')) << int(separador);
        EXPECT_EQ(campo(registros[2], 115, 154), QByteArray("ALQUILER MARZO").leftJustified(40, ' ')) << int(separador);
    }
}

// A name reaches both bank files spelt alike: an accent typed apart from its letter (as
// web forms send "Jose" + U+0301) is the letter's, "€" is EUR, a stroked letter its plain
// one; only a mark that stands on no letter keeps each file's sign for the unknown.
TEST(FicheroNorma19, LosAcentosSueltosYElEuroSeEscribenComoEnSepa)
{
    // Combining marks: on their own they are separate characters that belong to the letter before
    // them.
    const QChar agudo(0x0301), punto_bajo(0x0323);
    struct Caso {
        QString nombre;
        QString norma19; // the record's field, in ISO-8859-1
        QString sepa;
    };
    // The accent on "Jose" joins its letter as É. "Zoë" with a further accent has no single letter
    // in ISO-8859-1, so it keeps Ë and drops the loose mark. After the 5 or a blank there is no
    // letter to carry the accent, and it becomes "?" in one file and "." in the other.
    const Caso casos[] = {
        {QStringLiteral("Zoë") + agudo + QStringLiteral(" Gil"), QStringLiteral("ZOË GIL"), QStringLiteral("Zoe Gil")},
        {QStringLiteral("Jose") + agudo + QStringLiteral(" Peña"), QStringLiteral("JOSÉ PEÑA"),
         QStringLiteral("Jose Pena")},
        {QStringLiteral("Oscar 100 €"), QStringLiteral("OSCAR 100 EUR"), QStringLiteral("Oscar 100 EUR")},
        {QStringLiteral("Óscar") + QStringLiteral("€"), QStringLiteral("ÓSCAREUR"), QStringLiteral("OscarEUR")},
        {QStringLiteral("Ła") + agudo + punto_bajo + QStringLiteral("ł Œuvre"), QStringLiteral("LAL OEUVRE"),
         QStringLiteral("Lal OEuvre")},
        {QStringLiteral("Nº 5") + agudo + QStringLiteral(" ") + agudo, QStringLiteral("Nº 5? ?"),
         QStringLiteral("N 5. .")},
        // ISO-8859-1 has "µ" but not its capital (a Greek letter), the SEPA set neither:
        // both files take the Latin letter it looks like, the record in capitals, as no
        // lower-case letter may stand in a name.
        {QString::fromUtf8("5 µm Maÿ"), QStringLiteral("5 UM MAY"), QStringLiteral("5 um May")},
        {QString::fromUtf8("Ana µ Gil"), QStringLiteral("ANA U GIL"), QStringLiteral("Ana u Gil")},
        // A character outside the first 65,536 (an emoji) is one sign, as any other
        // unknown one; a variation selector after it has no sign of its own.
        {QString::fromUtf8("Eva 😀 Gil"), QStringLiteral("EVA ? GIL"), QStringLiteral("Eva . Gil")},
        {QString::fromUtf8("Ana ❤️🏠"), QStringLiteral("ANA ??"), QStringLiteral("Ana ..")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre.toStdString());
        QVector<AdeudoNorma19> a = adeudos();
        a[0].nombre = c.nombre;
        a[0].concepto = c.nombre;
        ASSERT_EQ(comprobar_norma19(datos(), a), QString());
        const QList<QByteArray> registros = generar_norma19(datos(), a).split('\n');
        // The expected text is turned into ISO-8859-1 before being filled up: the field is forty
        // bytes wide, and in that encoding each letter takes one.
        EXPECT_EQ(campo(registros[2], 29, 68), c.norma19.toLatin1().leftJustified(40, ' '));
        EXPECT_EQ(campo(registros[2], 115, 154), c.norma19.toLatin1().leftJustified(40, ' '));
        EXPECT_EQ(texto_sepa(c.nombre, 70), c.sepa);
    }
}

// Names and concepts go in capitals: whatever letter of ISO-8859-1 they hold, no record
// carries a lower-case one (a reader of the file refuses it).
TEST(FicheroNorma19, NingunaLetraQuedaEnMinusculaEnLosRegistros)
{
    // Goes through the code points of ISO-8859-1 one by one. Letters such as ß, ÿ and µ have no
    // single capital within that set, so simply raising the case would not be enough for them.
    for (char16_t u = 0x20; u <= 0xFF; ++u) {
        if (u >= 0x7F && u <= 0x9F) continue; // controls: a blank, as tested apart
        QVector<AdeudoNorma19> a = adeudos();
        // The character is tried inside a name and, in the concept, at the very beginning, next to
        // lower-case letters that must be raised as well.
        a[0].nombre = QStringLiteral("Eva ") + QChar(u) + QStringLiteral("x");
        a[0].concepto = QChar(u) + QStringLiteral(" marzo");
        ASSERT_EQ(comprobar_norma19(datos(), a), QString()) << int(u);
        const QList<QByteArray> registros = generar_norma19(datos(), a).split('\n');
        for (const QByteArray& texto : {campo(registros[2], 29, 68), campo(registros[2], 115, 154)})
            for (const char b : texto) EXPECT_FALSE(QChar(uchar(b)).isLower()) << int(u) << ": " << int(uchar(b));
    }
}

// Control characters typed into any box reach no record: each stays 162 printable bytes.
TEST(FicheroNorma19, LosCaracteresDeControlNoLleganANingunRegistro)
{
    // Four control characters: 0x01, a tab, 0x1F and 0x7F.
    const QString control = QStringLiteral("\x01\t\x1F\x7F");
    DatosNorma19 d = datos();
    // Three letters, the four controls and two digits make nine characters, so the field is full
    // and no zeros are added.
    d.nif_presentador = QStringLiteral("B12") + control + QStringLiteral("78");
    // The literal is split so that the 2 is not read as part of the escape; the NUL between the
    // digits is a character of the text, not its end.
    d.nif_ordenante = QStringLiteral("1\x00") + QStringLiteral("2Z");
    d.nombre_ordenante = QStringLiteral("Ríos") + control;
    QVector<AdeudoNorma19> a = adeudos();
    a[0].referencia = QStringLiteral("X123\r\n5670L");
    a[1].concepto = QStringLiteral("Alquiler\x1B[31m");
    a[2].cuenta = QStringLiteral("2100041845020005133\x02");
    // Names already stored with C1 controls, which would go out as bytes 0x80..0x9F.
    a[0].nombre = QStringLiteral("Eva\u0085N Gil\u009F\u0080");
    // The control character at the start gives a blank, whereas the zero-width space in the middle
    // disappears: the field reads " ANABEL".
    a[1].nombre = QStringLiteral("\u0080Ana\u200BBel");
    ASSERT_EQ(comprobar_norma19(d, a), QString());
    const QByteArray bytes = generar_norma19(d, a);
    const QList<QByteArray> registros = bytes.split('\n');
    ASSERT_EQ(registros.size(), 8); // seven records and the empty rest after the last CR LF
    for (const QByteArray& r : registros.mid(0, 7)) {
        // 162 bytes and the CR; the LF was taken by split.
        ASSERT_EQ(r.size(), 163) << r.toStdString();
        ASSERT_TRUE(r.endsWith('\r'));
        // The conversion to uchar matters: where char is signed, the bytes from 0x80 up would be
        // negative and the comparisons would be wrong.
        for (const char c : r.chopped(1))
            EXPECT_TRUE(uchar(c) >= 32 && uchar(c) != 127 && (uchar(c) < 0x80 || uchar(c) > 0x9F))
                << int(uchar(c)) << " in " << r.toStdString();
    }
    EXPECT_EQ(campo(registros[0], 5, 13), "B12    78");
    // The NUL counts as a blank, so "1 2Z" has four characters and five zeros go before it.
    EXPECT_EQ(campo(registros[1], 5, 13), "000001 2Z");
    // CR and LF give one blank each: eleven characters, and a single zero to reach twelve.
    EXPECT_EQ(campo(registros[2], 17, 28), "0X123  5670L");
    EXPECT_EQ(campo(registros[2], 29, 68), QByteArray("EVA N GIL").leftJustified(40, ' '));
    EXPECT_EQ(campo(registros[3], 29, 68), QByteArray(" ANABEL").leftJustified(40, ' '));

    // What the shortened boxes hold after cleaning is what is checked.
    d.extension = QStringLiteral(".q\x01") + QStringLiteral("9");
    // The extension as typed has four characters, the right number, so counting them before
    // cleaning would have let it through.
    EXPECT_TRUE(comprobar_norma19(d, a).startsWith(QStringLiteral("Debe indicar una extensión")));
}

// Three files for the same day, with three, one and two debits, so that their sizes tell which is
// which.
TEST_F(FicheroNorma19EnDisco, UnSegundoFicheroDelDiaNoReemplazaAlPrimero)
{
    const FicheroRemesa uno = escribir_fichero_norma19(datos(), adeudos(), QDate(2021, 3, 5));
    ASSERT_EQ(uno.error, QString());
    const FicheroRemesa dos = escribir_fichero_norma19(datos(), adeudos().mid(0, 1), QDate(2021, 3, 5));
    ASSERT_EQ(dos.error, QString());
    const FicheroRemesa tres = escribir_fichero_norma19(datos(), adeudos().mid(0, 2), QDate(2021, 3, 5));
    ASSERT_EQ(tres.error, QString());
    EXPECT_TRUE(uno.ruta.endsWith(QStringLiteral("Remesas/05-03-2021.q19")));
    // The first file has no number and the next ones count from 2, before the extension.
    EXPECT_TRUE(dos.ruta.endsWith(QStringLiteral("Remesas/05-03-2021_2.q19")));
    EXPECT_TRUE(tres.ruta.endsWith(QStringLiteral("Remesas/05-03-2021_3.q19")));
    // Read after the other two were written: the first file still has its seven records. One debit
    // gives five records, and two give six.
    EXPECT_EQ(leer_fichero(QStringLiteral("Remesas/05-03-2021.q19")).size(), 7 * 164);
    EXPECT_EQ(leer_fichero(QStringLiteral("Remesas/05-03-2021_2.q19")).size(), 5 * 164);
    EXPECT_EQ(leer_fichero(QStringLiteral("Remesas/05-03-2021_3.q19")).size(), 6 * 164);
}

TEST_F(FicheroNorma19EnDisco, UnDiscoLlenoNoDejaFicheroYDiceQueNoQuedaEspacio)
{
    // Many debits: a file past the free space gives a short write; three, a failed flush.
    QVector<AdeudoNorma19> muchos;
    // 1,200 debits and four more records of 164 bytes come to 197,456 bytes; the short list takes
    // 1,148. Both are above the 600 allowed below.
    for (int i = 0; i < 400; ++i) muchos += adeudos();
    for (const auto& lista : {muchos, adeudos()}) {
        // Declared outside the block so that the result can be checked once the disk is no longer
        // full.
        FicheroRemesa r;
        {
            DiscoLleno lleno(600);
            r = escribir_fichero_norma19(datos(), lista, QDate(2021, 3, 5));
        }
        // A path is given just for a file that was written whole; on failure the name appears in
        // the error instead.
        EXPECT_TRUE(r.ruta.isEmpty());
        // The second round expects the name without a number again, which holds only if the first
        // round left no file behind.
        EXPECT_TRUE(r.error.startsWith(QStringLiteral("No se ha podido escribir el fichero ")
                                       + ruta(QStringLiteral("Remesas/05-03-2021.q19"))))
            << r.error.toStdString();
        EXPECT_TRUE(r.error.endsWith(QStringLiteral(": No queda espacio en el disco."))) << r.error.toStdString();
        // The listing includes hidden files, so a partly written or temporary one would show up.
        EXPECT_EQ(QDir(ruta(QStringLiteral("Remesas"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

} // namespace
} // namespace velmora::prueba
