#include "data/colacion.h"

#include <QCollator>
#include <QLocale>
#include <QString>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

const QCollator& colador_es()
{
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::Spanish, QLocale::Spain));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

namespace {

// Byte for byte the same; an empty view may have no data (memcmp takes no null).
bool mismos_bytes(QByteArrayView a, QByteArrayView b)
{
    return a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0);
}

bool es_ascii(QByteArrayView t)
{
    for (const char c : t)
        if (static_cast<unsigned char>(c) & 0x80) return false;
    return true;
}

unsigned char minuscula(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// The case-folded ASCII texts, byte by byte (as QString's order of the folded texts).
int comparar_plegados(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char x = minuscula(static_cast<unsigned char>(a[i]));
        const unsigned char y = minuscula(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

struct TablaAscii {
    std::array<unsigned char, 128> peso{}; // 0: ignored by the collator
    bool activa = false;
};

// The collator's weights position by position, ignored characters skipped.
int comparar_pesos(const TablaAscii& t, QByteArrayView a, QByteArrayView b)
{
    qsizetype i = 0, j = 0;
    for (;;) {
        while (i < a.size() && t.peso[static_cast<unsigned char>(a[i])] == 0) ++i;
        while (j < b.size() && t.peso[static_cast<unsigned char>(b[j])] == 0) ++j;
        if (i == a.size() || j == b.size()) break;
        const unsigned char x = t.peso[static_cast<unsigned char>(a[i])];
        const unsigned char y = t.peso[static_cast<unsigned char>(b[j])];
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

int comparar_con_tabla(const TablaAscii& t, QByteArrayView a, QByteArrayView b)
{
    if (comparar_plegados(a, b) == 0) return 0;
    // QCollator puts an empty text first without asking the collator.
    if (a.isEmpty()) return -1;
    if (b.isEmpty()) return 1;
    const int r = comparar_pesos(t, a, b);
    return r != 0 ? r : comparar_plegados(a, b);
}

// The collator's key and the case-folded form of a text, kept for the texts met
// lately: a sort compares each text many times, and lists repeat their names.
struct Guardada {
    QCollatorSortKey clave;
    QString plegado;
};

const Guardada& guardada(QByteArrayView t)
{
    thread_local std::unordered_map<std::string, Guardada> guardadas;
    thread_local std::string buscada;
    buscada.assign(t.data(), size_t(t.size()));
    if (const auto it = guardadas.find(buscada); it != guardadas.end()) return it->second;
    if (guardadas.size() >= 8192) guardadas.clear();
    const QString x = QString::fromUtf8(t.data(), t.size());
    return guardadas.emplace(buscada, Guardada{colador_es().sortKey(x), x.toCaseFolded()}).first->second;
}

// Texts not both ASCII: the full comparison's steps on kept keys and folded forms
// (a key comparison orders as the collator's own comparison).
int comparar_no_ascii(QByteArrayView a, QByteArrayView b)
{
    if (mismos_bytes(a, b)) return 0;
    // QCollator's comparison puts an empty text first without asking the collator.
    if (a.isEmpty() || b.isEmpty()) return comparar_textos_completo(a, b);
    const Guardada x = guardada(a); // a copy: finding the other may drop the kept ones
    const Guardada& y = guardada(b);
    if (x.plegado == y.plegado) return 0;
    const int r = x.clave.compare(y.clave);
    if (r != 0) return r;
    return x.plegado < y.plegado ? -1 : 1;
}

TablaAscii hacer_tabla()
{
    TablaAscii t;
    const QCollator& c = colador_es();
    std::vector<char16_t> letras;
    const QString a = QStringLiteral("a");
    for (char16_t ch = 0; ch < 128; ++ch) {
        if (c.compare(QString(QChar(ch)) + a, a) == 0) continue; // ignored by the collator
        letras.push_back(ch);
    }
    auto texto = [](char16_t ch) { return QString(QChar(ch)); };
    std::stable_sort(letras.begin(), letras.end(),
                     [&](char16_t x, char16_t y) { return c.compare(texto(x), texto(y)) < 0; });
    int peso = 0;
    for (size_t i = 0; i < letras.size(); ++i) {
        if (i == 0 || c.compare(texto(letras[i - 1]), texto(letras[i])) != 0) ++peso;
        if (peso > 255) return t;
        t.peso[letras[i]] = static_cast<unsigned char>(peso);
    }
    // A quick check at start: texts where a collator that does not compare position
    // by position (ignored punctuation, contractions, digits as numbers) differs.
    const char* muestra[] = {"",
                             "\x01",
                             "a",
                             "A",
                             "ab",
                             "aB",
                             "a b",
                             "a-b",
                             "a_b",
                             "a.b",
                             "a'b",
                             "ab-",
                             "-ab",
                             "a\tb",
                             "a\x01"
                             "b",
                             "a1",
                             "a10",
                             "a2",
                             "a 2",
                             "A-2",
                             "ch",
                             "cz",
                             "ll",
                             "lz",
                             "n",
                             "nz",
                             "o",
                             "0",
                             "9",
                             "10",
                             " ",
                             "_",
                             "~",
                             "Z",
                             "z9",
                             "zz",
                             "c h",
                             "abc",
                             "abd",
                             "ab c"};
    t.activa = true;
    for (const char* x : muestra)
        for (const char* y : muestra)
            if (const int r = comparar_con_tabla(t, x, y), s = comparar_textos_completo(x, y);
                (r > 0) - (r < 0) != (s > 0) - (s < 0)) {
                t.activa = false;
                return t;
            }
    return t;
}

const TablaAscii& tabla()
{
    static const TablaAscii t = hacer_tabla();
    return t;
}

int colacion_sqlite(void*, int n1, const void* p1, int n2, const void* p2)
{
    return comparar_textos(QByteArrayView(static_cast<const char*>(p1), n1),
                           QByteArrayView(static_cast<const char*>(p2), n2));
}

} // namespace

int comparar_textos_completo(QByteArrayView a, QByteArrayView b)
{
    if (mismos_bytes(a, b)) return 0;
    if (es_ascii(a) && es_ascii(b) && comparar_plegados(a, b) == 0) return 0;
    const QString x = QString::fromUtf8(a.data(), a.size());
    const QString y = QString::fromUtf8(b.data(), b.size());
    const QString xf = x.toCaseFolded();
    const QString yf = y.toCaseFolded();
    if (xf == yf) return 0;
    const int r = colador_es().compare(x, y);
    if (r != 0) return r;
    return xf < yf ? -1 : 1;
}

int comparar_textos(QByteArrayView a, QByteArrayView b)
{
    // The common part equal ignoring case, in one pass while both are ASCII.
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]);
        const auto y = static_cast<unsigned char>(b[i]);
        if ((x | y) & 0x80) return comparar_no_ascii(a, b);
        if (x != y && minuscula(x) != minuscula(y)) break;
    }
    if (i == n && a.size() == b.size()) return 0;
    if (!es_ascii(a.sliced(i)) || !es_ascii(b.sliced(i))) return comparar_no_ascii(a, b);
    const TablaAscii& t = tabla();
    if (!t.activa) return comparar_textos_completo(a, b);
    // QCollator puts an empty text first without asking the collator.
    if (a.isEmpty()) return -1;
    if (b.isEmpty()) return 1;
    // The part before `i` weighs the same on both sides.
    const int r = comparar_pesos(t, a.sliced(i), b.sliced(i));
    if (r != 0) return r;
    if (i < n)
        return minuscula(static_cast<unsigned char>(a[i])) < minuscula(static_cast<unsigned char>(b[i])) ? -1 : 1;
    return a.size() < b.size() ? -1 : 1;
}

bool via_ascii_activa() { return tabla().activa; }

void registrar_colacion(sqlite3* db)
{
    sqlite3_create_collation(db, "NOCASE", SQLITE_UTF8, nullptr, colacion_sqlite);
    sqlite3_create_collation(db, "ES", SQLITE_UTF8, nullptr, colacion_sqlite);
}

} // namespace velmora
