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
// A piece wider than ANCHO_PALABRA_MAXIMO (far wider than a name, an address's word, an
// account or an e-mail address: one word of hundreds of letters) is no word: it breaks
// between characters wherever its line is full, and takes no room of its own, so that
// its column, and the rest of its table, are laid out as without it.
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

// In page units (pixels at 96 to the inch): some 60 letters of the cells' type.
constexpr qreal ANCHO_PALABRA_MAXIMO = 400;

struct MedidaTexto {
    qreal entero = 0;     // the whole text on one line
    qreal pedido = 0;     // the same without its pieces that are no word: the room it asks
    qreal irrompible = 0; // its widest piece that never breaks (a word)
};
// In the cells' plain type.
MedidaTexto medir_celda(QStringView texto);

// The lines of `texto` in a width of `ancho`, blanks collapsed, none at either end; a
// piece wider than `ancho` has a line of its own, or, one wider than
// ANCHO_PALABRA_MAXIMO too, the lines it breaks into. An empty or blank text has no line.
QStringList lineas_celda(QStringView texto, qreal ancho);
// How many lines lineas_celda gives, without building them.
qsizetype cuenta_lineas_celda(QStringView texto, qreal ancho);

} // namespace velmora
