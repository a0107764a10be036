// The program's text order: the ASCII path against the full comparison over every
// pair of a large sample, and the Spanish order the lists and SQL sorts give.
#include "data/base_datos.h"
#include "data/colacion.h"
#include "support/entorno.h"

#include <QRandomGenerator>

#include <algorithm>

using namespace velmora;

namespace {

// Runs two comparison functions, comparar_textos and comparar_textos_completo, over the same texts
// and requires that they agree. The random and hand-picked ASCII sample feeds the first test, a
// list of accented and special texts the second, and a table of expected signs the third. The last
// test sorts and filters a database table and holds it to the same order. The comparisons return
// an int of which only the sign matters here, so signo reduces each result to -1, 0 or 1 before
// two of them are compared.
int signo(int v) { return (v > 0) - (v < 0); }

std::vector<QByteArray> muestra_ascii()
{
    // The fixed part comes to 692 texts: the empty one, 128 single characters, 529 pairs and 34
    // words. The random ones and their neighbours come after, and the neighbour step relies on
    // that order.
    std::vector<QByteArray> m;
    m.emplace_back();
    // The length of 1 is given, so code 0 makes a text of one NUL byte and not a second empty
    // text.
    for (int c = 0; c < 128; ++c) m.emplace_back(1, char(c));
    // Every pair of characters that the collator may treat unlike their codes:
    // controls, blanks, punctuation, digits, letters in both cases.
    const QByteArray alfabeto("\x01\t -_'.,/09aAbBnNoOzZ~", 23);
    // The length of 23 takes in the NUL that closes the literal after its 22 written characters,
    // so NUL is paired too: 23 x 23 = 529 texts.
    for (char x : alfabeto)
        for (char y : alfabeto) m.push_back(QByteArray{1, x} + y);
    // Words as the agency writes them, with their case and punctuation variants.
    for (const char* t : {"Garcia",        "garcia",   "GARCIA",  "Garcia Lopez", "Garcia-Lopez",  "Garcia, Lopez",
                          "Garcias",       "O'Brien",  "OBrien",  "o brien",      "Calle Mayor 1", "Calle Mayor 10",
                          "Calle Mayor 2", "C/ Mayor", "c/mayor", "Enero",        "enero",         "Febrero",
                          "2026",          "2025",     "R-1",     "R-10",         "R_1",           "R1",
                          "r 1",           "chalet",   "Chalet",  "cz",           "llave",         "lz",
                          "nino",          "nz",       "Plaza",   "plaza."})
        m.emplace_back(t);
    // Random texts, mostly letters, with some of everything.
    QRandomGenerator azar(20261214);
    // The generator above has a fixed seed, so each run draws the same texts and a failing pair
    // can be met again.
    const QByteArray letras("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (int i = 0; i < 700; ++i) {
        QByteArray t;
        // The upper bound is left out: lengths run from 0 to 12, so more empty texts may turn up.
        // About one character in four is any ASCII code, NUL included; the others are letters.
        const int largo = int(azar.bounded(13));
        for (int k = 0; k < largo; ++k)
            t += azar.bounded(4) == 0 ? char(azar.bounded(128)) : letras[int(azar.bounded(letras.size()))];
        m.push_back(t);
    }
    // Near neighbours: a text and the same with one character changed.
    const size_t base = m.size();
    // The last 200 entries before base are all random texts. The limit was taken before the loop
    // because push_back makes m grow; reading m.size() here would go on to alter the altered
    // copies.
    for (size_t i = base - 200; i < base; ++i) {
        QByteArray t = m[i];
        if (t.isEmpty()) continue;
        // The new character can equal the old one, which just adds a duplicate; equal texts must
        // compare as 0 on both routes.
        t[int(azar.bounded(t.size()))] = char(azar.bounded(128));
        m.push_back(t);
    }
    return m;
}

TEST(Colacion, ElCaminoAsciiOrdenaCadaParDeUnaMuestraGrandeComoLaComparacionCompleta)
{
    // A precondition: with the ASCII path off, agreement below would say nothing about it.
    ASSERT_TRUE(via_ascii_activa());
    const std::vector<QByteArray> m = muestra_ascii();
    // The fixed 692 and the 700 random texts already make 1392, so this fails only if a part of
    // the sample is lost.
    ASSERT_GT(m.size(), 1300u);
    size_t distintas = 0;
    // Each pair is met in both orders, and each text against itself.
    for (const QByteArray& a : m)
        for (const QByteArray& b : m) {
            const int rapido = signo(comparar_textos(a, b));
            const int completo = signo(comparar_textos_completo(a, b));
            if (rapido != completo) {
                ++distintas;
                ADD_FAILURE() << '"' << a.toStdString() << "\" vs \"" << b.toStdString() << "\": " << rapido << " / "
                              << completo;
                // ADD_FAILURE lets the test go on, so a broken order could print a message for
                // millions of pairs; the eleventh difference ends it.
                if (distintas > 10) return;
            }
        }
}

TEST(Colacion, LosTextosConAcentosSeComparanPorLasClavesDelColadorComoLaComparacionCompleta)
{
    std::vector<QByteArray> m;
    // Beside accented names there are texts whose letters and bytes don't match one to one: an e
    // with a separate combining accent next to the single é, ß, œ, the ﬁ ligature, a final sigma
    // and a zero-width space. That last literal is split in two because b is a hex digit and would
    // be read as part of the escape before it.
    const char* partes[] = {"García",
                            "GARCÍA",
                            "garcia",
                            "Garcia",
                            "Muñoz",
                            "MUÑOZ",
                            "Munoz",
                            "Muñiz",
                            "Ñu",
                            "nu",
                            "Álvaro",
                            "alvaro",
                            "Ángel",
                            "ángel",
                            "Pérez",
                            "Perez",
                            "Gómez",
                            "Güell",
                            "Guell",
                            "Ibáñez",
                            "ç",
                            "Ç",
                            "straße",
                            "STRASSE",
                            "strasse",
                            "œuvre",
                            "oeuvre",
                            "e\xCC\x81",
                            "é",
                            "É",
                            "σίσυφος",
                            "ΣΊΣΥΦΟΣ",
                            "ſ",
                            "s",
                            "ﬁ",
                            "fi",
                            "",
                            "\x01",
                            "a\xE2\x80\x8B"
                            "b",
                            "ab",
                            "López-Ruiz",
                            "Lopez Ruiz",
                            "O'Ñeill",
                            "1º",
                            "2ª",
                            "€ 5",
                            "5 €"};
    for (const char* x : partes) m.emplace_back(x);
    // The endings put each part in front of a letter, a blank and a hyphen with Ñ, so a difference
    // early in the text has to win over what follows: 47 parts and 188 joined texts, 235 in all.
    for (const char* x : partes)
        for (const char* y : {"a", " b", "-Ñ", "z"}) m.push_back(QByteArray(x) + y);
    for (int pasada = 0; pasada < 2; ++pasada) // the second one meets every key kept
        for (const QByteArray& a : m)
            for (const QByteArray& b : m)
                ASSERT_EQ(signo(comparar_textos(a, b)), signo(comparar_textos_completo(a, b)))
                    << a.toStdString() << " / " << b.toStdString();
}

TEST(Colacion, OrdenEspanolSinMayusculasConAcentosYEmpatesPorElTextoPlegado)
{
    // Each line: a, b, the sign of the comparison.
    const struct {
        // Digits compare one by one, not as numbers, so "Calle 2" goes after "Calle 10".
        // Punctuation and blanks count and go before letters and digits ("R-1" before "R1"). Ñ is
        // a letter between n and o, while ch and ll are plain pairs. An accent decides only
        // between texts otherwise equal: "angel" before "Ángel", yet "Álvaro" before "zoe".
        const char* a;
        const char* b;
        int signo;
    } casos[] = {
        {"abc", "ABC", 0},
        {"Ángel", "ÁNGEL", 0},
        {"angel", "Ángel", -1},
        {"nz", "ñ", -1},
        {"ñu", "o", -1},
        {"Ñandú", "nandu", 1},
        {"zoe", "Álvaro", 1},
        {"a", "ab", -1},
        {"", "a", -1},
        {"O'Brien", "Obrien", -1},
        {"10", "9", -1},
        {"R-1", "R1", -1},
        {"Calle 2", "Calle 10", 1},
        {"a b", "ab", -1},
        {"ch", "cz", -1},
        {"ll", "lz", -1},
    };
    for (const auto& c : casos) {
        const QByteArray a = QByteArray(c.a), b = QByteArray(c.b);
        EXPECT_EQ(signo(comparar_textos(a, b)), c.signo) << c.a << " / " << c.b;
        // Swapping the texts must turn the sign round, and 0 stays 0; a sort needs this to give a
        // stable result.
        EXPECT_EQ(signo(comparar_textos(b, a)), -c.signo) << c.b << " / " << c.a;
        EXPECT_EQ(signo(comparar_textos_completo(a, b)), c.signo) << c.a << " / " << c.b;
    }
}

class ColacionSql : public prueba::EntornoPrueba {};

TEST_F(ColacionSql, ElSqlOrdenaYFiltraTextosMezcladosComoLaComparacion)
{
    const char* nombres[] = {"zoe", "Zoe",     "Álvaro",         "alvaro",        "ALVARO", "Ñandú", "nandu",
                             "Nz",  "o'brien", "Obrien",         "a b",           "ab",     "A-B",   "100",
                             "99",  "",        "Calle Mayor 10", "calle mayor 2", "ch",     "cz"};
    // The column's collation rules both the sort and the = and < filters below. One that folded
    // only ASCII letters would leave "Álvaro" after "zoe" and fail the test.
    ejecutar_sql("create table n (id integer primary key, t text collate nocase)");
    // Rows go in one by one in the array's order, so ids rise with the position in nombres.
    for (const char* x : nombres) ejecutar_sql("insert into n (t) values (?)", {QString::fromUtf8(x)});
    std::vector<QByteArray> esperado(std::begin(nombres), std::end(nombres));
    // Texts that compare equal, such as "zoe" and "Zoe", keep their array order here, which is
    // what the id as second sort key gives in the query.
    std::stable_sort(esperado.begin(), esperado.end(),
                     [](const QByteArray& a, const QByteArray& b) { return comparar_textos_completo(a, b) < 0; });
    Cursor c = abrir_cursor("select t from n order by t, id");
    std::vector<QByteArray> visto;
    while (c.siguiente()) visto.emplace_back(c.utf8(0).toByteArray());
    EXPECT_EQ(visto, esperado);
    // Matches "alvaro" and "ALVARO" but not "Álvaro": case is ignored in an equality, an accent is
    // not.
    EXPECT_EQ(contar_filas("select * from n where t = ?", {QStringLiteral("ALVARO")}), 2);
    EXPECT_EQ(contar_filas("select * from n where t = ?", {QStringLiteral("zOE")}), 2);
    // The three are "nandu", "Nz" and "Ñandú". "o'brien" and "Obrien" are longer than "o" and so
    // fall after it.
    EXPECT_EQ(contar_filas("select * from n where t > ? and t < ?", {QStringLiteral("n"), QStringLiteral("o")}), 3);
}

} // namespace
