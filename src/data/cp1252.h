#pragma once
// Windows-1252, the code page of older files and of RTF documents: one byte per
// character, Latin-1 apart from the bytes 0x80..0x9F.

#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

namespace velmora {

// The character of a Windows-1252 byte (the five unassigned bytes map to
// the C1 control of the same number, as Windows does).
QChar caracter_cp1252(unsigned char byte);
// The byte of a character in Windows-1252; nothing when the code page lacks it.
std::optional<unsigned char> byte_cp1252(QChar c);

// Text of a file written by this program (UTF-8) or by an older one (Windows-1252).
QString decodificar_texto(const QByteArray& bytes);

} // namespace velmora
