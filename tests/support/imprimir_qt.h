#pragma once
// How a failed expectation shows Qt's texts: as the text itself, not its bytes.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
