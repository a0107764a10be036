#include "data/texto_celdas.h"

#include "data/formatos.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>

namespace velmora {

namespace {

// Characters below this are kept in a table, with their advances.
constexpr char16_t FIN_TABLA = 0x2E80;
// Sums of advances compared with a width made of the same sums.
constexpr qreal HOLGURA = 1.0 / 128;

// What a character is to a line.
enum Clase : quint8 {
    CONOCIDO = 1, // its entry is filled
    BLANCO = 2,   // a line may break at it (a no-break space is none)
    CIFRA = 4,
    LETRA = 8,
    UNIDA = 16, // a glyph that may join its neighbours: its word is shaped whole
};

struct Caracter {
    float avance = 0;
    quint8 clase = 0;
};

std::array<Caracter, FIN_TABLA> caracteres;

// Latin, Greek, Cyrillic and the blocks of punctuation, currency and symbols have
// glyphs that do not join: a word of them is as wide as their advances together.
Caracter conocer(char16_t u)
{
    if (u >= FIN_TABLA) return {0, CONOCIDO | UNIDA};
    const QChar q(u);
    Caracter& c = caracteres[u];
    c.clase = CONOCIDO;
    // Every separator is a blank here: the shaping of a cell's line stops at a line or
    // paragraph separator, so one left in a line would lose the rest of it, and a
    // next-line control would print as a box.
    if (u == u' ' || es_separador(q)) c.clase |= BLANCO;
    if (q.isDigit()) c.clase |= CIFRA;
    if (q.isLetter()) c.clase |= LETRA;
    if ((u >= 0x0590 && u < 0x1E00) || q.isSurrogate()) c.clase |= UNIDA;
    c.avance = float(QFontMetricsF(letra_celdas()).horizontalAdvance(q));
    return c;
}

inline Caracter caracter(char16_t u)
{
    if (u < FIN_TABLA && (caracteres[u].clase & CONOCIDO)) return caracteres[u];
    return conocer(u);
}

qreal espacio() { return caracter(u' ').avance; }

struct Palabra {
    qsizetype inicio = 0, fin = 0;
    qreal ancho = 0;
    quint8 clase = 0; // of its characters together
    // Whether a line may break before or after it.
    bool suelta() const { return (clase & (LETRA | CIFRA)) == LETRA; }
};

// The next word of `t` from `i`, the blanks before it skipped; false at the end.
bool siguiente(QStringView t, qsizetype& i, Palabra& p)
{
    const qsizetype n = t.size();
    const QChar* letras = t.data();
    qsizetype k = i;
    while (k < n && (caracter(letras[k].unicode()).clase & BLANCO)) ++k;
    if (k >= n) {
        i = k;
        return false;
    }
    const qsizetype inicio = k;
    float ancho = 0;
    quint8 clase = 0;
    for (; k < n; ++k) {
        const Caracter c = caracter(letras[k].unicode());
        if (c.clase & BLANCO) break;
        ancho += c.avance;
        clase |= c.clase;
    }
    p = Palabra{inicio, k, ancho, clase};
    i = k;
    if (clase & UNIDA)
        p.ancho = QFontMetricsF(letra_celdas()).horizontalAdvance(t.sliced(inicio, k - inicio).toString());
    return true;
}

// The pieces of `t` that never break, in order: `f(inicio, fin, ancho)`, from the first
// word's start to the last word's end, the blanks inside counted as one space.
template <class F>
void piezas(QStringView t, F&& f)
{
    const qreal hueco = espacio();
    qsizetype i = 0, inicio = 0;
    qreal ancho = 0;
    Palabra p, anterior;
    bool abierta = false;
    while (siguiente(t, i, p)) {
        if (abierta && anterior.suelta() && p.suelta()) {
            f(inicio, anterior.fin, ancho);
            abierta = false;
        }
        if (abierta) {
            ancho += hueco + p.ancho;
        } else {
            inicio = p.inicio;
            ancho = p.ancho;
            abierta = true;
        }
        anterior = p;
    }
    if (abierta) f(inicio, anterior.fin, ancho);
}

// A character's advance on its own (one past the table asked of the font).
qreal avance(QChar q)
{
    const Caracter c = caracter(q.unicode());
    return q.unicode() < FIN_TABLA ? qreal(c.avance) : QFontMetricsF(letra_celdas()).horizontalAdvance(q);
}

// A piece too wide to be a word (ANCHO_PALABRA_MAXIMO) is no word: it breaks wherever
// its line is full.
bool sin_palabras(qreal ancho_pieza) { return ancho_pieza > ANCHO_PALABRA_MAXIMO + HOLGURA; }

// The piece t[a, b), wider than `ancho`, broken between characters: `linea(inicio, fin)`
// for each line but the last, whose start and width are returned. Each line holds a
// character at least, and never parts one from the marks or the half of a pair that
// follow it.
template <class F>
qsizetype trocear(QStringView t, qsizetype a, qsizetype b, qreal ancho, qreal& usado, F&& linea)
{
    const qreal hueco = espacio();
    qsizetype inicio = a, fin = a;
    usado = 0;
    bool blanco = false;
    for (qsizetype k = a; k < b; ++k) {
        const QChar q = t[k];
        if (caracter(q.unicode()).clase & BLANCO) {
            blanco = true;
            continue;
        }
        const qreal w = avance(q);
        const bool pegado = q.isLowSurrogate() || q.isMark();
        if (fin > inicio && !pegado && usado + (blanco ? hueco : 0) + w > ancho + HOLGURA) {
            linea(inicio, fin);
            inicio = k;
            usado = w;
        } else {
            usado += (blanco && fin > inicio ? hueco : 0) + w;
        }
        blanco = false;
        fin = k + 1;
    }
    return inicio;
}

// The lines of `t` in `ancho`, each as `linea(inicio, fin)`.
template <class F>
void partir(QStringView t, qreal ancho, F&& linea)
{
    const qreal hueco = espacio();
    qsizetype inicio = 0, fin = 0;
    qreal usado = 0;
    bool abierta = false;
    piezas(t, [&](qsizetype a, qsizetype b, qreal w) {
        if (abierta && usado + hueco + w <= ancho + HOLGURA) {
            usado += hueco + w;
            fin = b;
            return;
        }
        if (abierta) linea(inicio, fin);
        inicio = a;
        fin = b;
        usado = w;
        abierta = true;
        if (sin_palabras(w) && w > ancho + HOLGURA) inicio = trocear(t, a, b, ancho, usado, linea);
    });
    if (abierta) linea(inicio, fin);
}

// `t` with each run of blanks as one space.
QString junto(QStringView t)
{
    QString s;
    s.reserve(t.size());
    bool hueco = false;
    for (QChar c : t) {
        if (caracter(c.unicode()).clase & BLANCO) {
            hueco = true;
            continue;
        }
        if (hueco && !s.isEmpty()) s += u' ';
        hueco = false;
        s += c;
    }
    return s;
}

} // namespace

QFont letra_celdas(bool negrita)
{
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(13); // size 2 of a page's font
    f.setBold(negrita);
    return f;
}

MedidaTexto medir_celda(QStringView texto)
{
    const qreal hueco = espacio();
    MedidaTexto m;
    bool primera = true, primera_pedida = true;
    piezas(texto, [&](qsizetype, qsizetype, qreal ancho) {
        m.entero += (primera ? 0 : hueco) + ancho;
        primera = false;
        // Breaking where its column ends, a piece that is no word asks no room.
        if (sin_palabras(ancho)) return;
        m.pedido += (primera_pedida ? 0 : hueco) + ancho;
        m.irrompible = std::max(m.irrompible, ancho);
        primera_pedida = false;
    });
    return m;
}

QStringList lineas_celda(QStringView texto, qreal ancho)
{
    QStringList lineas;
    partir(texto, ancho, [&](qsizetype inicio, qsizetype fin) { lineas << junto(texto.sliced(inicio, fin - inicio)); });
    return lineas;
}

qsizetype cuenta_lineas_celda(QStringView texto, qreal ancho)
{
    qsizetype n = 0;
    partir(texto, ancho, [&](qsizetype, qsizetype) { ++n; });
    return n;
}

} // namespace velmora
