#pragma once
// The record behind an editable drop-down list of the contracts screens.

#include <QComboBox>

namespace velmora {

// The id (item data) of the entry the list shows: the chosen entry while its text is
// still the list's text, else the first entry of exactly that text; 0 when the text
// is no entry's (typed by hand). Two entries may share a text: the chosen one counts.
inline qint64 id_elegido(const QComboBox* lista)
{
    const QString texto = lista->currentText();
    const int i = lista->currentIndex();
    if (i >= 0 && lista->itemText(i) == texto) return lista->itemData(i).toLongLong();
    const int j = lista->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return j >= 0 ? lista->itemData(j).toLongLong() : 0;
}

} // namespace velmora
