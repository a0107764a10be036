#pragma once
// How a failed expectation shows Qt's texts: as the text itself, not its bytes.

#include <QByteArray>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Bytes as a C string: what is not printable ASCII as \xNN.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    static const char hex[] = "0123456789ABCDEF";
    *os << '"';
    for (const char c : b) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '"' && c != '\\') *os << c;
        else *os << "\\x" << hex[u >> 4] << hex[u & 15];
    }
    *os << '"';
}
