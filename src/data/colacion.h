#pragma once
// The program's text comparison: the collation of every text column (it replaces
// SQLite's NOCASE on each connection, and is also named ES) and of sorted lists.
// Texts equal ignoring case (accents count) are equal; others follow the Spanish
// order of colador_es(), ties broken by the case-folded texts.
//
// Two ASCII texts take a path of their own: a table of the collator's weights
// for the 128 characters, compared position by position. It is made from the
// collator at first use and checked against it; where the collator does not
// order ASCII that way, every text takes the full comparison.

#include <QByteArrayView>

class QCollator;

struct sqlite3;

namespace velmora {

// Spanish order ignoring case (accents count): the order of every sorted list.
const QCollator& colador_es();

// UTF-8 texts: negative, 0 or positive.
int comparar_textos(QByteArrayView a, QByteArrayView b);
// The same without the ASCII path (what that path must match).
int comparar_textos_completo(QByteArrayView a, QByteArrayView b);
bool via_ascii_activa();

// Registers the collation as NOCASE and ES on a connection. An index on a text
// column is kept in this order: every connection that writes rows of such a table
// (or rebuilds it: VACUUM, a carry-over) must register it, or the index no longer
// matches what the program reads.
void registrar_colacion(sqlite3* db);

} // namespace velmora
