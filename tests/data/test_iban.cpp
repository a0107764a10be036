// IBAN check digits (MOD 97-10) and the BIC of Spanish banks.

#include "data/iban.h"

#include <QSet>
#include <gtest/gtest.h>
#include <random>

using namespace velmora;

namespace {

// Remainder of a long decimal text by 97, digit by digit (letters as 10..35).
int mod97(const QString& texto)
{
    int r = 0;
    for (const QChar c : texto) {
        const int v = c.isDigit() ? c.digitValue() : c.toUpper().unicode() - u'A' + 10;
        r = (v >= 10 ? r * 100 + v : r * 10 + v) % 97;
    }
    return r;
}

// An IBAN is valid when its first four characters moved to the end give remainder 1.
bool iban_valido(const QString& iban) { return mod97(iban.mid(4) + iban.left(4)) == 1; }

TEST(Iban, EjemplosConocidos)
{
    EXPECT_EQ(calcular_iban(QStringLiteral("21000418450200051332")), "ES91");
    EXPECT_EQ(calcular_iban(QString(20, u'0')), "ES82");
    EXPECT_TRUE(iban_valido(QStringLiteral("ES9121000418450200051332")));
    EXPECT_TRUE(iban_valido(QStringLiteral("GB82WEST12345698765432"))); // the oracle itself
}

TEST(Iban, CoincideConMod97ParaCuentasAlAzar)
{
    std::mt19937 azar(2026);
    std::uniform_int_distribution<int> cifra(0, 9);
    QSet<QString> digitos_vistos;
    for (int i = 0; i < 20000; ++i) {
        QString cuenta;
        for (int k = 0; k < 20; ++k) cuenta += QChar(u'0' + cifra(azar));
        const QString r = calcular_iban(cuenta);
        ASSERT_EQ(r.size(), 4) << cuenta.toStdString();
        ASSERT_TRUE(r.startsWith(QStringLiteral("ES")));
        ASSERT_TRUE(iban_valido(r + cuenta)) << cuenta.toStdString();
        digitos_vistos.insert(r.mid(2));
    }
    EXPECT_EQ(digitos_vistos.size(), 97);       // 02..98, all of them
    EXPECT_TRUE(digitos_vistos.contains("02")); // single digits keep their leading zero
    EXPECT_TRUE(digitos_vistos.contains("98"));
}

// The core's own check, not the oracle above: country, length, characters and the
// check digits all count.
TEST(Iban, LaComprobacionDelNucleoMiraSusDigitosDeControl)
{
    struct Caso {
        const char* texto;
        bool valido;
    };
    const Caso casos[] = {
        {"ES9121000418450200051332", true},
        {"es91 2100 0418 4502 0005 1332", true},
        {"GB82WEST12345698765432", true},
        {"DE89370400440532013000", true},
        {"ES9221000418450200051332", false}, // check digits off by one
        {"ES1921000418450200051332", false}, // check digits swapped
        {"ES9121000418450200051323", false}, // two account digits swapped
        {"GB82WEST12345698765433", false},
        {"ES912100041845020005133", false},   // one short
        {"ES91210004184502000513321", false}, // one long
        {"ESAB21000418450200051332", false},  // letters for check digits
        {"XX9121000418450200051332", false},  // no such country
        {"", false},
    };
    for (const Caso& c : casos) EXPECT_EQ(velmora::iban_valido(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

TEST(Iban, LaCuentaDeUnIbanEspanol)
{
    EXPECT_EQ(cuenta_de_iban(QStringLiteral("ES91 2100 0418 4502 0005 1332")), "21000418450200051332");
    EXPECT_EQ(cuenta_de_iban(QStringLiteral("ES9221000418450200051332")), ""); // does not check
    EXPECT_EQ(cuenta_de_iban(QStringLiteral("DE89370400440532013000")), "");   // not Spanish
    EXPECT_EQ(cuenta_de_iban(QStringLiteral("21000418450200051332")), "");     // already an account
}

TEST(Bic, TablaDeEntidades)
{
    const auto tabla = entidades_bic();
    QSet<QString> codigos;
    for (const auto& [codigo, bic] : tabla) {
        codigos.insert(codigo);
        EXPECT_EQ(codigo.size(), 4);
        EXPECT_EQ(bic.size(), 11) << bic.toStdString();
        EXPECT_EQ(sacar_bic(codigo + QString(16, u'0')), bic);
    }
    EXPECT_EQ(tabla.size(), 80);
    EXPECT_EQ(codigos.size(), 80);
}

TEST(Bic, BusquedasPorIbanOCuenta)
{
    const std::vector<std::pair<const char*, const char*>> casos = {
        {"ES9121000418450200051332", "CAIXESBBXXX"},
        {"00491500051234567892", "BSCHESMMXXX"},
        {"ES0000310000000000000000", "ETCHES2GXXX"},
        {"ES0001820000000000000000", "BBVAESMMXXX"},
        {"ES0014650000000000000000", "INGDESMMXXX"},
        {"ES0020800000000000000000", "CAGLESMMVIG"},
        {"ES0030810000000000000000", "BCOEESMM081"},
        {"ES0036820000000000000000", "GVCBESBBETB"},
        {"ES0090960000000000000000", "IBRCESMMXXX"},
        {"ES0001600000000000000000", "BOTKESMXXXX"},
        {"ES0099990000000000000000", ""},
        {"ES91 2100 0418 4502 0005 1332", ""}, // blanks: not the entity code
        {"", ""},
        {"2100", "CAIXESBBXXX"},
    };
    for (const auto& [texto, bic] : casos)
        EXPECT_EQ(sacar_bic(QString::fromUtf8(texto)), QString::fromUtf8(bic)) << texto;
}

} // namespace
