#pragma once
// Texts laid out in lines as a printed box lays them out, and the tooltips that show a
// text whole.

#include <QString>
#include <QStringList>

class QFont;

namespace velmora {

// `texto` (plain, without breaks) in the lines of a box `ancho` pixels wide in `letra`, as
// a printed box breaks it: at its blanks, and a word longer than a line across lines.
// Each line keeps the blanks it ends with, so that the lines joined are `texto` again.
QStringList partir_en_lineas(const QString& texto, const QFont& letra, int ancho);
// `texto` as a tooltip shows it whole and as written: broken into lines no wider than a
// tooltip's width (a word longer than that across lines: one line of it could run off the
// screen), and never taken for rich text. Breaks only where it adds them.
QString texto_de_aviso(const QString& texto);

} // namespace velmora
