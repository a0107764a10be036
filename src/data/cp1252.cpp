/*
 * Turns file bytes into text from the strictest reading to the loosest: a byte-order mark decides
 * at once, UTF-8 counts only when free of errors, and otherwise each byte goes through the table
 * that the reverse lookup also searches.
 */
#include "data/cp1252.h"

#include <QStringDecoder>

namespace velmora {

namespace {

// Characters of the bytes 0x80..0x9F (the rest is Latin-1).
constexpr char16_t cp1252_80_9f[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QChar caracter_cp1252(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? QChar(cp1252_80_9f[byte - 0x80]) : QChar(byte);
}

std::optional<unsigned char> byte_cp1252(QChar c)
{
    const char16_t u = c.unicode();
    // U+0080 to U+009F go on to the search: U+0081 is found in its own slot, but U+0080 gives
    // nothing, since slot 0 holds U+20AC.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    for (int i = 0; i < 32; ++i)
        if (cp1252_80_9f[i] == u) return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

QString decodificar_texto(const QByteArray& bytes)
{
    // A byte-order mark names its encoding (Notepad saves "Unicode" as UTF-16).
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder d(*bom);
        return d.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8.decode(bytes);
    // Byte 0xF1 followed by 'o' is malformed UTF-8, so such a text is read again below, where no
    // byte can fail.
    if (!utf8.hasError()) return t;
    t.clear();
    t.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        t += caracter_cp1252(b);
    }
    return t;
}

} // namespace velmora
