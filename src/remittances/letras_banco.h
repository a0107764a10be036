#pragma once
// The letters the bank files write for the characters their sets lack (the SEPA file
// takes ASCII letters and a few signs, the Norma 19 records ISO-8859-1), so that a
// name reaches both files spelt alike.

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// The ASCII letters for character `i` of `texto`, one the file's set lacks: the letter
// without its accents, a ligature or a stroked letter spelt out ("Œ" OE, "ł" l), a
// letter no Latin letter spells as the one it looks like ("µ" u), "€" as EUR, "ª" and
// "º" nothing. A combining mark after a letter (alone or among other
// marks) is nothing too: the letter already stands for it, as in "Jose" + U+0301.
// Nothing (nullopt) when no letter stands for it: the file writes its own sign.
std::optional<QString> letras_banco(QStringView texto, qsizetype i);

// The UTF-16 units of the character at `i` of `texto`: 2 for a surrogate pair (an emoji,
// a rare ideograph), which is one character and takes one sign in a file, else 1.
qsizetype largo_caracter(QStringView texto, qsizetype i);
// Whether the character at `i` has no width of its own and so nothing to write: a
// format character (zero-width space, joiner) or a variation selector.
bool sin_anchura(QStringView texto, qsizetype i);

} // namespace velmora
