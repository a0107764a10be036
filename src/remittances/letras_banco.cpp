/*
 * Spells one character of a text in ASCII for the bank files, leaving the text itself unchanged.
 * letras_banco tries a fixed table, then drops marks that follow a letter, then falls back on
 * canonical decomposition. Indexes count UTF-16 units and must lie inside the text, since they are
 * not checked here.
 */
#include "remittances/letras_banco.h"

namespace velmora {

namespace {

// The code point that ends just before `i` (a surrogate pair read whole).
char32_t anterior(QStringView texto, qsizetype i)
{
    const QChar c = texto[i - 1];
    // An unpaired low surrogate falls through and is returned as its own value.
    if (c.isLowSurrogate() && i >= 2 && texto[i - 2].isHighSurrogate()) return QChar::surrogateToUcs4(texto[i - 2], c);
    return c.unicode();
}

// Whether the marks before `i` stand on a letter.
bool tras_letra(QStringView texto, qsizetype i)
{
    while (i > 0) {
        const char32_t c = anterior(texto, i);
        if (!QChar::isMark(c)) return QChar::isLetter(c);
        i -= QChar::requiresSurrogates(c) ? 2 : 1;
    }
    return false;
}

} // namespace

qsizetype largo_caracter(QStringView texto, qsizetype i)
{
    return texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate() ? 2 : 1;
}

bool sin_anchura(QStringView texto, qsizetype i)
{
    const char32_t u = largo_caracter(texto, i) == 2 ? QChar::surrogateToUcs4(texto[i], texto[i + 1])
                                                     : char32_t(texto[i].unicode());
    // Variation selectors are categorised as marks, not format characters, hence the explicit
    // ranges.
    return QChar::category(u) == QChar::Other_Format || (u >= 0xFE00 && u <= 0xFE0F) || (u >= 0xE0100 && u <= 0xE01EF);
}

std::optional<QString> letras_banco(QStringView texto, qsizetype i)
{
    const QChar c = texto[i];
    // These characters have no canonical decomposition, so the fallback below would give nullopt
    // for them.
    switch (c.unicode()) {
    case u'ª':
    case u'º': return QString();
    case u'ß': return QStringLiteral("ss");
    case u'æ': return QStringLiteral("ae");
    case u'Æ': return QStringLiteral("AE");
    case u'œ': return QStringLiteral("oe");
    case u'Œ': return QStringLiteral("OE");
    case u'ø': return QStringLiteral("o");
    case u'Ø': return QStringLiteral("O");
    case u'ł': return QStringLiteral("l");
    case u'Ł': return QStringLiteral("L");
    case u'µ': return QStringLiteral("u"); // a Greek letter, spelt as the Latin one it looks like
    case u'€': return QStringLiteral("EUR");
    default: break;
    }
    // Must come before the decomposition: a bare mark yields no ASCII there and would end as
    // nullopt.
    if (c.isMark() && tras_letra(texto, i)) return QString();
    QString base;
    // "é" splits into "e" and U+0301, and only "e" is kept.
    for (const QChar d : QString(c).normalized(QString::NormalizationForm_D))
        if (d.unicode() < 128) base += d;
    if (base.isEmpty()) return std::nullopt;
    return base;
}

} // namespace velmora
