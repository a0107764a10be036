#pragma once
// The separators a stored text may hold between its words (rows stored before the boxes
// kept them out, imported rows), each with its name: the cases of every test of a view
// that draws stored text on one line.

#include <QString>

#include <utility>
#include <vector>

namespace velmora::prueba {

inline const std::vector<std::pair<const char*, QString>>& separadores_guardados()
{
    static const std::vector<std::pair<const char*, QString>> separadores = {
        {"LF", QStringLiteral("\n")},       {"CR", QStringLiteral("\r")},
        {"CR LF", QStringLiteral("\r\n")},  {"tab", QStringLiteral("\t")},
        {"VT", QStringLiteral("\v")},       {"FF", QStringLiteral("\f")},
        {"U+0085", QString(QChar(0x85))},   {"U+2028", QString(QChar(0x2028))},
        {"U+2029", QString(QChar(0x2029))}, {"CR LF U+2028", QStringLiteral("\r\n") + QChar(0x2028)},
    };
    return separadores;
}

// Stored values that a card shows otherwise than stored: longer than any box's cap (a
// row written by another program), holding a separator or a NUL shown as a blank. A
// card writes each back as it was read when the user edits another field.
inline const std::vector<std::pair<const char*, QString>>& valores_mostrados_de_otro_modo()
{
    static const std::vector<std::pair<const char*, QString>> valores = {
        {"256 characters", QStringLiteral("Largo ") + QString(250, u'z')},
        {"U+2028", QStringLiteral("Calle") + QChar(0x2028) + QStringLiteral("Mayor")},
        {"CR LF", QStringLiteral("Calle\r\nMayor")},
        {"NUL", QStringLiteral("Nom") + QChar(0) + QStringLiteral("zuno")},
    };
    return valores;
}

} // namespace velmora::prueba
