#pragma once
// A small RTF reader and writer for contract templates: RTF source <-> QTextDocument.
//
// What travels: text, paragraphs and line breaks, tabs, font name and size, bold,
// italic, underline, strike-out, text colour, paragraph alignment and indents, and
// pictures. PNG and JPEG pictures become images of the document (their bytes kept as
// they came); any other picture kind (metafiles, bitmaps) stays in the document as a
// placeholder that carries its RTF source and is written back unchanged.
//
// The writer gives 7-bit RTF: characters beyond ASCII as \'hh (Windows-1252) or
// \uN?, never raw bytes. Text of one format is written in one piece, without a
// control word, group or line break inside it, so a merge marker "&&&Nombre&&&"
// typed in one format stays whole in the source.

#include <QString>
#include <QVector>

class QTextDocument;
class QTextDocumentFragment;

namespace velmora {

// True when the text is RTF source (it starts with "{\rtf", after blanks).
bool es_rtf(const QString& texto);

// Replaces the document's content with the RTF source. Text that is not RTF goes
// in as plain text. Unknown control words and destinations are skipped.
void leer_rtf(const QString& rtf, QTextDocument& documento);
// The document as RTF source.
QString escribir_rtf(const QTextDocument& documento);
// A piece of a document (a selection) as RTF source; `origen` is the document the
// piece comes from, whose pictures it needs.
QString escribir_rtf(const QTextDocumentFragment& fragmento, const QTextDocument& origen);
// The text of RTF source as it reads (paragraphs as line breaks), without codes.
QString texto_de_rtf(const QString& rtf);

// One character of a document's main text and the source it stands for.
struct CaracterRtf {
    QChar c;
    qsizetype desde = 0, hasta = 0; // [desde, hasta) of the source; empty for a paragraph end
};
// The main text of RTF source, character by character: plain characters, \'hh, \uN
// together with its fallback, \{ \} \\ and the text of \tab, \line...; a paragraph end
// is '\n' and a picture U+FFFC, both without source. Nothing is taken from the font and
// colour tables, {\*...} groups, headers, footers, footnotes, shapes and text boxes.
QVector<CaracterRtf> caracteres_rtf(const QString& rtf);
// True when the source right before `pos` ends a control word ("\b", "\fs24"): text
// put there must start with a blank, or it would run into the word.
bool tras_palabra_de_control(const QString& rtf, qsizetype pos);

// A user's text made RTF text: \ { } escaped, characters beyond ASCII as \'hh or
// \uN?, line breaks as \line. Data put into RTF never changes its structure.
QString escapar_rtf(const QString& texto);
// The same with every character beyond ASCII as \uN? (signed 16 bits, one fallback
// character): read alike whatever charset the document's fonts declare.
QString escapar_rtf_unicode(const QString& texto);
// RTF source with any character beyond ASCII left in it written as \'hh or \uN?.
QString rtf_7_bits(const QString& rtf);

// Property of an image format carrying the RTF source of a picture kept as it came.
constexpr int propiedad_pict_rtf = 0x100000 + 0x4701; // QTextFormat::UserProperty + n

} // namespace velmora
