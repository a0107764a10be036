#pragma once
// The merge of a Word receipt template: an RTF document (named .doc) in which markers
// «Nombre» stand where a receipt's data go. Pure: the template's source and the values
// come in, the filled source goes out.

#include "contracts/combinar_contrato.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <utility>

namespace velmora {

// A marker's name and the text it is replaced with; nothing leaves the marker as typed.
using ValoresWord = QVector<std::pair<QString, ValorCampo>>;

// The 51 names of the client receipt merge, in the order they are replaced.
const QStringList& campos_recibo_cliente();
// The 36 names of the owner payment merge, in the order they are replaced.
const QStringList& campos_recibo_propietario();
// The 51 names the field inserter offers, in its order.
const QStringList& campos_word();
// "«" + name + "»".
QString marcador_word(const QString& campo);

// The template with every marker of `valores` that has a value replaced, wherever it
// stands in the document's main text: matched without regard to letter case, also
// when formatting codes split it, with « » typed or written as \'ab \'bb or \uN. The
// value, RTF-escaped, takes the place (and the formatting) of the marker's first
// character; the rest of the marker goes, the groups around it stay. Values are not
// searched again, so a value that reads like a marker stays as it is. Headers,
// footers, footnotes, text boxes and {\*...} groups are left as typed.
QString combinar_recibo_word(const QString& plantilla, const ValoresWord& valores);

} // namespace velmora
