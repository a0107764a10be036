// Amounts and dates in and out, text escaping and the small file helpers.

#include "core/controles.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "support/entorno.h"
#include "support/tabla_importes.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <random>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Checks the exact text or value that the amount, number, date, text and file helpers give, mostly
// over tables of input and expected result, with two seeded random runs for amounts the tables
// don't list. Helpers that report through messages or touch the disk are tested on fixtures
// derived from EntornoPrueba: mensajes.vistos gathers the messages shown and carpeta holds the
// files. Those messages pile up within a test, so loops that check them clear the list before each
// case.
TEST(FormatoImporte, CentimosYMilesALaEspanola)
{
    // Rounding comes before grouping and sign: 999.995 carries into a fourth digit and gains its
    // point, and -0.001 becomes zero without a minus. 1.005 and 2.675 are stored as doubles
    // slightly below the half cent, yet must round up as written.
    const std::vector<std::pair<double, const char*>> casos = {
        {1234.5, "1.234,50"},
        {0, "0,00"},
        {-5, "-5,00"},
        {999, "999,00"},
        {1000, "1.000,00"},
        {-1234.5, "-1.234,50"},
        {1234567.5, "1.234.567,50"},
        {0.5, "0,50"},
        {12.345, "12,35"},
        {1.005, "1,01"},
        {2.675, "2,68"},
        {-0.001, "0,00"},
        {999.995, "1.000,00"},
        {123456789.99, "123.456.789,99"},
        {98765432101.23, "98.765.432.101,23"},
        {-0.5, "-0,50"},
    };
    for (const auto& [v, esperado] : casos) EXPECT_EQ(formato_importe(v), QString::fromUtf8(esperado)) << v;
}

TEST(FormatoImporte, DeTextoONulo)
{
    // Text may carry its decimals after a comma or a point here, while leer_numero refuses "12.5".
    EXPECT_EQ(formato_importe(QVariant(QStringLiteral("1234,5"))), "1.234,50");
    EXPECT_EQ(formato_importe(QVariant(QStringLiteral("1234.5"))), "1.234,50");
    // No value gives an empty text, not "0,00", so a missing amount stays distinct from a zero
    // one.
    EXPECT_EQ(formato_importe(QVariant(QString())), "");
    EXPECT_EQ(formato_importe(QVariant()), "");
    EXPECT_EQ(formato_importe(QVariant(1234567)), "1.234.567,00");
    EXPECT_EQ(formato_importe(QVariant(2.5)), "2,50");
}

TEST(FormatoImporte, GrandesImportesExactosAlCentimo)
{
    // Every whole number of cents up to ten thousand million comes back as typed.
    std::mt19937_64 azar(7);
    // The top is far below 2^53, so double(c) is exact and the division by 100 is the only step
    // that can lose precision.
    std::uniform_int_distribution<qint64> centimos(0, 1'000'000'000'000LL);
    for (int i = 0; i < 2000; ++i) {
        const qint64 c = centimos(azar);
        // The expected text is built from whole numbers alone, so it shares no floating-point
        // rounding with the function under test.
        QString esperado = QString::number(c / 100);
        // Points go in from the right, so the positions still to come don't shift: "1234567" takes
        // one at 4, then one at 1, giving "1.234.567". Stopping at p > 0 keeps "999" from gaining
        // a leading point.
        for (int p = esperado.size() - 3; p > 0; p -= 3) esperado.insert(p, u'.');
        // Padding to two digits matters below ten cents: 5 must give ",05", not ",5".
        esperado += QStringLiteral(",%1").arg(c % 100, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(formato_importe(double(c) / 100), esperado) << c;
    }
}

TEST(FormatoNumero, HastaDosDecimalesSinCerosFinales)
{
    // Unlike formato_importe, no thousands points: 1250 stays "1250". Only trailing zeros go; the
    // one inside 0,05 stays.
    const std::vector<std::pair<double, const char*>> casos = {{577.5, "577,5"},  {1250, "1250"}, {0, "0"},
                                                               {12.345, "12,35"}, {-3.1, "-3,1"}, {0.05, "0,05"}};
    for (const auto& [v, esperado] : casos) EXPECT_EQ(formato_numero(v), QString::fromUtf8(esperado)) << v;
}

// A value near half a cent is rounded on its decimal form, as typed (1,005 is 1,01),
// and so is one past a thousand million; a value a little off whole cents (a sum of
// stored amounts) is those cents.
TEST(FormatoImporte, RedondeoAlCentimoEnSuFormaDecimal)
{
    // Each value goes through both formatters, which must agree on the cents and differ only in
    // grouping and trailing zeros. 0.1 + 0.2 is slightly over 0.3 as a double, so it checks that
    // the excess doesn't show.
    const struct {
        double valor;
        const char* importe;
        const char* numero;
    } casos[] = {{1.005, "1,01", "1,01"},
                 {-1.005, "-1,01", "-1,01"},
                 {2.675, "2,68", "2,68"},
                 {0.285, "0,29", "0,29"},
                 {0.1 + 0.2, "0,30", "0,3"},
                 {-0.004, "0,00", "0"},
                 {999999999.995, "1.000.000.000,00", "1000000000"},
                 {1234567890.125, "1.234.567.890,13", "1234567890,13"},
                 {-98765432109.5, "-98.765.432.109,50", "-98765432109,5"}};
    for (const auto& k : casos) {
        EXPECT_EQ(formato_importe(k.valor), QString::fromUtf8(k.importe)) << k.valor;
        EXPECT_EQ(formato_numero(k.valor), QString::fromUtf8(k.numero)) << k.valor;
    }
    std::mt19937_64 azar(11);
    // Negative amounts are drawn too, so rounding is checked on both sides of zero.
    std::uniform_int_distribution<qint64> centimos(-100'000'000'000LL, 100'000'000'000LL);
    for (int i = 0; i < 2000; ++i) {
        const qint64 c = centimos(azar);
        // Fractions of a cent, all under one half, so the nearest whole cent is still c: with c =
        // 1234 and -0.4, v is 12.336 and must read 12,34.
        for (const double desvio : {-0.4, -1e-7, 1e-7, 0.3}) {
            const double v = (double(c) + desvio) / 100;
            // The reference functions start from the whole cents c, so they give the text v should
            // have without going through the division.
            ASSERT_EQ(formato_importe(v), formato_importe_centimos(c)) << c << " " << desvio;
            ASSERT_EQ(formato_numero(v), texto_centimos(c)) << c << " " << desvio;
        }
    }
}

// The comma marks decimals and points may only separate groups of three: "1.234" is 1234, while
// "12.5" and "1.23.456" are refused. Blanks around the number are ignored but not inside it, and a
// final comma is allowed only after a digit.
TEST(LeerNumero, TextoEspanol)
{
    // A power of ten is read as the system's conversion reads it.
    const std::vector<std::pair<const char*, double>> buenos = {
        {"1.100,00", 1100}, {"12,5", 12.5},        {"1.234.567,89", 1234567.89},
        {"-3", -3},         {"  42  ", 42},        {"1234,56", 1234.56},
        {"0", 0},           {",5", 0.5},           {"+7", 7},
        {"1.234", 1234},    {"-1.000,5", -1000.5}, {"12,", 12},
        {"1.234,", 1234},   {"-3,", -3},           {"1e5", 100000},
        {"-2,5E-1", -0.25},
    };
    for (const auto& [t, v] : buenos) {
        const auto n = leer_numero(QString::fromUtf8(t));
        ASSERT_TRUE(n.has_value()) << t;
        EXPECT_DOUBLE_EQ(*n, v) << t;
    }
    // Empty and blank texts have no value here; turning an empty one into 0 is left to
    // convertir_numero.
    for (const char* t : {"abc", "1,2,3", "", "  ", "12.5", "1.23.456", "1..000", "5-", "1 000", "-", ",", "e5", "1e",
                          "1e5,5", "1e5e5", "12,5€", "-,", "12,,", "12,5,"})
        EXPECT_FALSE(leer_numero(QString::fromUtf8(t)).has_value()) << t;
}

class ConvertirNumero : public EntornoPrueba {};

TEST_F(ConvertirNumero, CajaVaciaPasaACeroYTextoMaloAvisa)
{
    // A new box is empty: the conversion counts it as 0 and also writes "0" into it.
    QLineEdit caja;
    EXPECT_EQ(convertir_numero(&caja), 0.0);
    EXPECT_EQ(caja.text(), "0");

    caja.setText(QStringLiteral("12,5"));
    EXPECT_EQ(convertir_numero(&caja), 12.5);
    EXPECT_EQ(caja.text(), "12,5");
    EXPECT_TRUE(mensajes.vistos.empty());

    caja.setText(QStringLiteral("abc"));
    EXPECT_FALSE(convertir_numero(&caja).has_value());
    // Refused text stays in the box as typed.
    EXPECT_EQ(caja.text(), "abc");
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error: ")));
    // Longer than its prefix, so the message must also give a reason.
    EXPECT_GT(mensajes.visto(0).texto.size(), QStringLiteral("Ocurrió un Error: ").size());
    EXPECT_EQ(mensajes.visto(0).botones, Botones::Aceptar);
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    EXPECT_EQ(mensajes.visto(0).titulo, "Velmora");
}

TEST_F(ConvertirNumero, TextoVariable)
{
    // The overload on a string writes back through its argument just as the one on a box does.
    QString t;
    EXPECT_EQ(convertir_numero(t), 0.0);
    EXPECT_EQ(t, "0");
    t = QStringLiteral("1.100,00");
    EXPECT_EQ(convertir_numero(t), 1100.0);
    t = QStringLiteral("1,2,3");
    EXPECT_FALSE(convertir_numero(t).has_value());
    // Only the malformed text adds a message; the empty and the valid one before it add none.
    EXPECT_EQ(mensajes.vistos.size(), 1u);
}

// Whole cents, as the payment screens store them; past the range their message, in
// whatever form the number is typed.
TEST_F(ConvertirNumero, UnaCajaQueGuardaImportesRechazaLoQueRechazanLosPagos)
{
    struct Caso {
        const char* texto;
        std::optional<double> valor; // nothing: refused with the amount message
    };
    // The limit applies to the rounded cents, not to the typed digits: 999999999999,994 rounds
    // down to ,99 and passes, while ,995 would round up to a million million and is refused.
    // Accepted values come back already rounded, as 12,345 gives 12.35.
    const Caso casos[] = {
        {"999.999.999.999,99", 999999999999.99},
        {"-999999999999,99", -999999999999.99},
        {"999999999999,994", 999999999999.99},
        {"12,5", 12.5},
        {"12,345", 12.35},
        {"1,5e3", 1500},
        {"999999999999,995", std::nullopt},
        {"1.000.000.000.000", std::nullopt},
        {"100000000000000000000", std::nullopt},
        {"-1000000000000", std::nullopt},
        {"1e20", std::nullopt},
        {"1e39", std::nullopt},
    };
    for (const Caso& k : casos) {
        mensajes.vistos.clear();
        QLineEdit caja(QString::fromUtf8(k.texto));
        // Both sides are optionals, so one comparison covers the accepted value and the refusal.
        EXPECT_EQ(convertir_importe(&caja, QStringLiteral("Fianza")), k.valor) << k.texto;
        if (k.valor) {
            EXPECT_TRUE(mensajes.vistos.empty()) << k.texto;
            continue;
        }
        // Stops the test unless exactly one message was shown, which makes the index on the next
        // line valid.
        ASSERT_EQ(mensajes.textos(), QStringList{ImporteGrande(QStringLiteral("Fianza")).texto()}) << k.texto;
        EXPECT_EQ(mensajes.vistos[0].icono, Icono::Critico);
    }
    // Not a number and empty as convertir_numero.
    mensajes.vistos.clear();
    QLineEdit vacia;
    EXPECT_EQ(convertir_importe(&vacia, QStringLiteral("Fianza")), 0.0);
    EXPECT_EQ(vacia.text(), "0");
    QString mal = QStringLiteral("12a");
    // False means no value at all; an optional holding 0 would count as true.
    EXPECT_FALSE(convertir_importe(mal, QStringLiteral("Fianza")));
    EXPECT_EQ(mensajes.textos(), QStringList{"Ocurrió un Error: No coinciden los tipos"});
}

// A percentage box refuses what an amount box refuses, naming the percentage.
TEST_F(ConvertirNumero, UnaCajaDePorcentajeRechazaNombrandoElPorcentaje)
{
    for (const char* t : kImportesEnormes) {
        mensajes.vistos.clear();
        QString texto = QString::fromUtf8(t);
        EXPECT_FALSE(convertir_porcentaje(texto, QStringLiteral("% Retencion"))) << t;
        ASSERT_EQ(mensajes.textos(), QStringList{"El porcentaje de '% Retencion' es demasiado grande: no puede pasar "
                                                 "de 999.999.999.999,99. No se ha guardado nada."})
            << t;
        EXPECT_EQ(mensajes.vistos[0].icono, Icono::Critico);
    }
    mensajes.vistos.clear();
    // An ordinary percentage is rounded to hundredths as an amount is, with the half going up:
    // 15,555 gives 15.56.
    QString corriente = QStringLiteral("15,555");
    EXPECT_EQ(convertir_porcentaje(corriente, QStringLiteral("% Retencion")), 15.56);
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(ConvertirNumero, RedondearNumeroAlParYSinAvisos)
{
    // Halves go to the even whole number: 2,5 gives 2 but 3,5 gives 4. Malformed text counts as 0,
    // without the message convertir_numero would show.
    const std::vector<std::pair<const char*, double>> casos = {
        {"1234,5", 1234}, {"1235,5", 1236},  {"2,5", 2}, {"3,5", 4},   {"-2,5", -2},
        {"7,49", 7},      {"1.234,6", 1235}, {"abc", 0}, {"1,2,3", 0},
    };
    for (const auto& [t, v] : casos) {
        QString texto = QString::fromUtf8(t);
        EXPECT_EQ(redondear_numero(texto), v) << t;
        // The string keeps what was typed, even when it is malformed; the empty box below does
        // receive "0".
        EXPECT_EQ(texto, QString::fromUtf8(t));
    }
    QLineEdit caja;
    EXPECT_EQ(redondear_numero(&caja), 0);
    EXPECT_EQ(caja.text(), "0");
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST(RedondearCentimos, MitadHaciaFueraOAlPar)
{
    struct Caso {
        double v;
        double fuera;
        double par;
    };
    // The two modes differ only on a half whose lower cent is even: 1.005 gives 1.01 or 1.00,
    // while 1.015 gives 1.02 both ways. The half is judged on the decimal form, since 1.005 has no
    // exact double.
    const Caso casos[] = {
        {1.005, 1.01, 1.00},
        {1.015, 1.02, 1.02},
        {2.675, 2.68, 2.68},
        {0.125, 0.13, 0.12},
        {-0.125, -0.13, -0.12},
        {1.2345, 1.23, 1.23},
        {1234567.125, 1234567.13, 1234567.12},
        {0.285, 0.29, 0.28},
        {10, 10, 10},
        {-1.005, -1.01, -1.00},
        {99.999, 100, 100},
        // Clear of half a cent: the cents and the double their text reads back as.
        {0.1 + 0.2, 0.3, 0.3},
        {-2.3449999, -2.34, -2.34},
        {123456789.987, 123456789.99, 123456789.99},
        {-0.001, 0, 0},
    };
    for (const Caso& c : casos) {
        // Compared exactly, with no tolerance, so the result must be the very double the literal
        // stands for. A negative zero would still equal 0 here.
        EXPECT_EQ(redondear_centimos(c.v), c.fuera) << c.v;
        EXPECT_EQ(redondear_centimos(c.v, true), c.par) << c.v;
    }
}

TEST(Fechas, DentroYFuera)
{
    EXPECT_EQ(formato_fecha(QDate(2026, 3, 5)), "05/03/2026");
    // An invalid date is written as empty text.
    EXPECT_EQ(formato_fecha(QDate()), "");
    EXPECT_EQ(formato_fecha_ymd(QDate(2021, 10, 11)), "2021/10/11");
    EXPECT_EQ(leer_fecha(QStringLiteral("14/12/2026")), QDate(2026, 12, 14));
    EXPECT_EQ(leer_fecha(QStringLiteral("1/2/2026")), QDate(2026, 2, 1));
    EXPECT_EQ(leer_fecha(QStringLiteral(" 29/02/2024 ")), QDate(2024, 2, 29));
    // Two-digit years split between 29 and 30: 29 is 2029 and 30 is 1930. Slashes and hyphens both
    // work as separators.
    const std::vector<std::pair<const char*, QDate>> buenas = {
        {"15/03/22", QDate(2022, 3, 15)},   {"14/12/26", QDate(2026, 12, 14)}, {"1/1/00", QDate(2000, 1, 1)},
        {"31/12/29", QDate(2029, 12, 31)},  {"1/1/30", QDate(1930, 1, 1)},     {"5/6/99", QDate(1999, 6, 5)},
        {"15-03-2022", QDate(2022, 3, 15)}, {"1-2-26", QDate(2026, 2, 1)},     {"29-02-24", QDate(2024, 2, 29)},
    };
    for (const auto& [t, d] : buenas) EXPECT_EQ(leer_fecha(QString::fromUtf8(t)), d) << t;
    // Refused are days the calendar lacks (2023 is no leap year), mixed separators, years of one,
    // three or five digits, and the year-first order.
    for (const char* malo :
         {"31/02/2026", "29/02/2026", "00/01/2026", "12/13/2026", "2026-12-14", "29/02/23", "abc", "", "14/12/2026x",
          "1/1/20266", "15/03-2022", "15-03/22", "15/03/202", "15/03/2", "15.03.2022", "15/03/", "31-04-22"})
        EXPECT_FALSE(leer_fecha(QString::fromUtf8(malo)).isValid()) << malo;
}

TEST(Fechas, FechaSerieDesbordaMesesYDias)
{
    // Days past the month's end run on into the next: February 2025 has 28, so day 31 lands three
    // days later, on 3 March. Month 13 is the next January, month 0 the previous December, and day
    // 0 the last day of the month before.
    EXPECT_EQ(fecha_serie(2025, 2, 31), QDate(2025, 3, 3));
    EXPECT_EQ(fecha_serie(2024, 2, 31), QDate(2024, 3, 2)); // leap year
    EXPECT_EQ(fecha_serie(2025, 4, 31), QDate(2025, 5, 1));
    EXPECT_EQ(fecha_serie(2025, 13, 31), QDate(2026, 1, 31));
    EXPECT_EQ(fecha_serie(2025, 0, 15), QDate(2024, 12, 15));
    EXPECT_EQ(fecha_serie(2025, 3, 0), QDate(2025, 2, 28));
    EXPECT_EQ(fecha_serie(2025, 6, 15), QDate(2025, 6, 15));
}

TEST(Fechas, FechaLargaEnEspanol)
{
    // The day takes no leading zero, unlike in formato_fecha.
    EXPECT_EQ(fecha_larga(QDate(2026, 12, 14)), "lunes, 14 de diciembre de 2026");
    EXPECT_EQ(fecha_larga(QDate(2026, 1, 7)), QStringLiteral("miércoles, 7 de enero de 2026"));
    EXPECT_EQ(fecha_larga(QDate(2026, 8, 1)), QStringLiteral("sábado, 1 de agosto de 2026"));
    EXPECT_EQ(fecha_larga(QDate(2026, 9, 20)), "domingo, 20 de septiembre de 2026");
}

TEST(Textos, EscaparHtml)
{
    // The ampersands of the entities must not be escaped again, so "<" gives "&lt;" and not
    // "&amp;lt;".
    EXPECT_EQ(escapar_html(QStringLiteral("<b>O'Brien & \"Hijos\"</b>")),
              "&lt;b&gt;O&#39;Brien &amp; &quot;Hijos&quot;&lt;/b&gt;");
    EXPECT_EQ(escapar_html(QStringLiteral("Peña")), QStringLiteral("Peña"));
    EXPECT_EQ(traducir(QStringLiteral("Guardar")), "Guardar");
}

TEST(Textos, LimpiarNombreFichero)
{
    // Forbidden characters become one hyphen each, control characters vanish, runs of points
    // shrink to one, and leading points go: "../../etc/passwd" passes through "..-..-etc-passwd"
    // and ".-.-etc-passwd" to "-.-etc-passwd". The literal with the override is split because "c"
    // is a hexadecimal digit and would extend the \xae escape.
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"a/b:c?d", "a-b-c-d"},
        {"\\/:?\"<>|", "--------"},
        {"Recibo Enero", "Recibo Enero"},
        {"", ""},
        {"../../etc/passwd", "-.-etc-passwd"},
        {"..", ""},
        {".oculto", "oculto"},
        {"...x", "x"},
        {"a..b", "a.b"},
        {"plantilla.doc", "plantilla.doc"},
        {"a\tb\r\nc\x7f.txt", "abc.txt"},
        {"factura\xe2\x80\xae"
         "cod.exe",
         "facturacod.exe"}, // a right-to-left override hides the extension
        {" . ..", ""},
        {"  Contrato  ", "Contrato"},
        {"./../x", "-.-x"},
    };
    for (const auto& [t, esperado] : casos)
        EXPECT_EQ(limpiar_nombre_fichero(QString::fromUtf8(t)), QString::fromUtf8(esperado)) << t;

    // Cut to a length every file system takes, the extension kept, no half letter.
    const QString largo = limpiar_nombre_fichero(QString(300, QChar(0x00F1)) + QStringLiteral(".docx"));
    // The limit counts UTF-8 bytes, not characters: 300 letters of two bytes each make 600 before
    // the extension.
    EXPECT_LE(largo.toUtf8().size(), 200);
    EXPECT_TRUE(largo.endsWith(QStringLiteral("ñ.docx"))) << largo.toStdString();
    // Each of these takes four bytes in UTF-8 and a surrogate pair in QString, so a careless cut
    // could leave half a character.
    const QString emojis = limpiar_nombre_fichero(QString::fromUtf8("\xF0\x9F\x8F\xA0").repeated(100));
    EXPECT_LE(emojis.toUtf8().size(), 200);
    EXPECT_FALSE(emojis.back().isHighSurrogate());
    // A lone surrogate has no UTF-8 form and would come back changed from the round trip.
    EXPECT_EQ(QString::fromUtf8(emojis.toUtf8()), emojis);

    EXPECT_EQ(acortar_texto(QStringLiteral("corto")), QStringLiteral("corto"));
    EXPECT_EQ(acortar_texto(QString(500, u'x')).size(), 301);
}

class Ficheros : public EntornoPrueba {};

TEST_F(Ficheros, ExisteYBorrar)
{
    escribir_fichero(QStringLiteral("a.txt"), "x");
    QDir(carpeta.path()).mkdir(QStringLiteral("carpeta"));
    EXPECT_TRUE(existe_fichero(ruta(QStringLiteral("a.txt"))));
    EXPECT_FALSE(existe_fichero(ruta(QStringLiteral("carpeta"))));
    EXPECT_FALSE(existe_fichero(ruta(QStringLiteral("no.txt"))));
    EXPECT_FALSE(existe_fichero(QString()));

    // An empty result means no error, and a missing file or a folder counts as nothing to delete.
    EXPECT_EQ(borrar_fichero(ruta(QStringLiteral("no.txt"))), QString());
    EXPECT_EQ(borrar_fichero(ruta(QStringLiteral("carpeta"))), QString());
    EXPECT_TRUE(QDir(ruta(QStringLiteral("carpeta"))).exists());
    EXPECT_EQ(borrar_fichero(ruta(QStringLiteral("a.txt"))), QString());
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("a.txt"))));
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(Ficheros, UnFicheroDeSoloLecturaNoSeFuerzaYSeDiceElMotivo)
{
    escribir_fichero(QStringLiteral("b.txt"), "x");
    // POSIX systems let a file be removed by the permissions of its folder, not its own, so the
    // file's mode alone would not stop the deletion there.
    QFile::setPermissions(ruta(QStringLiteral("b.txt")), QFile::ReadOwner);
    EXPECT_EQ(borrar_fichero(ruta(QStringLiteral("b.txt"))), QStringLiteral("Ocurrió un Error:Permiso denegado"));
    EXPECT_TRUE(QFile::exists(ruta(QStringLiteral("b.txt"))));
    // The reason is returned to the caller; borrar_fichero shows no message itself.
    EXPECT_TRUE(mensajes.vistos.empty());
}

} // namespace
