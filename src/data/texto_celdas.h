#pragma once
// The texts in the cells of a printed list (Visor's table pages): their type, their
// widths, and where they break onto another line.
//
// Blanks collapse to one space, as in a browser: spaces, tabs and every line break (CR,
// LF, VT, FF, U+0085, U+2028, U+2029) alike. A space breaks a line only between two
// words that both hold a letter and no digit: amounts ("1775,21 €"), accounts in groups
// ("ES91 2100 0418 4502"), invoice numbers ("A / 123"), house numbers ("Mayor 12") and
// years ("Diciembre 2026") stay whole, while names, addresses and concepts wrap.
//
// A width is the sum of the characters' advances, each asked of the font once for the
// whole program; for a word of a script whose glyphs join, the shaped word. The sum is
// never narrower than the shaped text in the page fonts (their kerning only narrows), so
// a text never overflows the width measured for it.

#include <QFont>
#include <QStringList>
#include <QStringView>

namespace velmora {

// The type of a page's cells ('Segoe UI', size 2).
QFont letra_celdas(bool negrita = false);

struct MedidaTexto {
    qreal entero = 0;     // the whole text on one line
    qreal irrompible = 0; // its widest piece that never breaks
};
// In the cells' plain type.
MedidaTexto medir_celda(QStringView texto);

// The lines of `texto` in a width of `ancho`, blanks collapsed, none at either end; a
// piece wider than `ancho` has a line of its own. An empty or blank text has no line.
QStringList lineas_celda(QStringView texto, qreal ancho);
// How many lines lineas_celda gives, without building them.
qsizetype cuenta_lineas_celda(QStringView texto, qreal ancho);

} // namespace velmora
