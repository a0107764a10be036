// The RTF reader and writer: what a template keeps through the editor's conversion.
#include "contracts/rtf.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Tests the RTF conversion mostly by round trip: a QTextDocument goes out through escribir_rtf,
// comes back through leer_rtf into a fresh document, and text, formats, pictures and a second
// writing are compared. plantilla_de_prueba builds the document that two of the tests share; the
// others feed hand-written RTF or single values. trozos flattens a document into runs of text with
// their format, and buscar picks one run out of it. buscar keeps its runs in a static store, so a
// pointer it returned is good only until its next call.
struct Trozo {
    QString texto;
    QTextCharFormat formato;
};

// The text fragments of a document, block by block.
QVector<QVector<Trozo>> trozos(const QTextDocument& d)
{
    // One entry per block, empty blocks included, so the outer index is the block number. A
    // picture is a fragment too, known by its image format rather than by its text.
    QVector<QVector<Trozo>> r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        QVector<Trozo> linea;
        for (auto it = b.begin(); !it.atEnd(); ++it)
            linea.push_back({it.fragment().text(), it.fragment().charFormat()});
        r.push_back(linea);
    }
    return r;
}

// Gives the first run, in document order, that contains the text. The text has to lie inside a
// single run: if a change of format splits it, the result is nullptr, which is why the callers
// assert on it first.
const Trozo* buscar(const QTextDocument& d, const QString& texto)
{
    static QVector<QVector<Trozo>> guardados;
    // Replacing the store frees the runs of the previous call. It is static so that the returned
    // pointer outlives the function.
    guardados = trozos(d);
    for (const auto& linea : guardados)
        for (const Trozo& t : linea)
            if (t.texto.contains(texto)) return &t;
    return nullptr;
}

// Encodes a 40 x 20 picture of one colour. The tests call it again with the same arguments and
// compare bytes, so they count on the encoder giving the same output both times.
QByteArray imagen_bytes(const char* formato, QColor color)
{
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(color);
    QByteArray datos;
    QBuffer buf(&datos);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, formato);
    return datos;
}

// Looks at UTF-16 units, not characters: an emoji is two surrogates, both above 127, and fails
// like any other character outside ASCII.
bool es_7_bits(const QString& s)
{
    for (const QChar c : s)
        if (c.unicode() > 127) return false;
    return true;
}

// A template as the editor would hold it: every formatting the editor offers.
void plantilla_de_prueba(QTextDocument& d)
{
    QTextCursor c(&d);
    QTextCharFormat normal;
    QTextBlockFormat centrado;
    centrado.setAlignment(Qt::AlignHCenter);
    // A new document already has one empty block, so the first alignment is set on that block. The
    // three insertBlock calls below bring the count to the 4 that the round trip expects.
    c.setBlockFormat(centrado);
    QTextCharFormat titulo;
    titulo.setFontWeight(QFont::Bold);
    titulo.setFontPointSize(16);
    titulo.setFontFamilies({QStringLiteral("Times New Roman")});
    c.insertText(QStringLiteral("CONTRATO DE ARRENDAMIENTO"), titulo);

    QTextBlockFormat justificado;
    justificado.setAlignment(Qt::AlignJustify);
    c.insertBlock(justificado);
    c.insertText(QStringLiteral("Reunidos de una parte D. "), normal);
    c.insertText(QStringLiteral("&&&Nombre_Propietario&&&"), titulo);
    c.insertText(QStringLiteral(" y de otra "), normal);
    QTextCharFormat cursiva;
    cursiva.setFontItalic(true);
    c.insertText(QStringLiteral("&&&Nombre_Cliente&&&"), cursiva);
    // Mixes the two things a writer must escape: ñ and €, which are outside ASCII, and the braces
    // and backslash, which are RTF's own syntax.
    c.insertText(QStringLiteral(", año 2024: señal 1.000 € {llaves} \\ barra"), normal);

    QTextBlockFormat derecha;
    derecha.setAlignment(Qt::AlignRight);
    c.insertBlock(derecha);
    QTextCharFormat rojo;
    rojo.setForeground(QColor(200, 10, 20));
    rojo.setFontUnderline(true);
    c.insertText(QStringLiteral("Firmado: &&&Nombre_Intermediario&&&"), rojo);

    QTextBlockFormat izquierda;
    izquierda.setAlignment(Qt::AlignLeft);
    c.insertBlock(izquierda);
    // The picture's bytes are filed under the name that the image format below refers to. Its
    // shown size, 80 x 40, is twice its 40 x 20 pixels, so a size taken from the pixels would not
    // pass for the stored one.
    d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), imagen_bytes("JPG", Qt::blue));
    QTextImageFormat logo;
    logo.setName(QStringLiteral("logo"));
    logo.setWidth(80);
    logo.setHeight(40);
    c.insertImage(logo);
    // Greek, Chinese and an emoji have no byte in the Western code page, so they go through
    // Unicode escapes; the emoji needs two, one for each surrogate.
    c.insertText(QStringLiteral(" Ελλάδα \u4E2D 😀"), normal);
}

TEST(Rtf, UnaPlantillaPasaPorElEditorSinPerderNada)
{
    QTextDocument original;
    plantilla_de_prueba(original);
    const QString rtf = escribir_rtf(original);

    ASSERT_TRUE(es_rtf(rtf));
    EXPECT_TRUE(es_7_bits(rtf)) << rtf.toStdString();
    // The markers must stand in the source in one piece, with no control word or escape inside, or
    // a plain text search of the RTF would miss them.
    for (const char* marcador : {"&&&Nombre_Propietario&&&", "&&&Nombre_Cliente&&&", "&&&Nombre_Intermediario&&&"})
        EXPECT_TRUE(rtf.contains(QLatin1String(marcador))) << marcador;

    QTextDocument leido;
    leer_rtf(rtf, leido);
    EXPECT_EQ(leido.toPlainText(), original.toPlainText());
    ASSERT_EQ(leido.blockCount(), 4);

    // The mask drops the vertical bits of the alignment, leaving just the horizontal part to
    // compare.
    EXPECT_EQ(leido.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(leido.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_EQ(leido.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(leido.findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    const Trozo* t = buscar(leido, QStringLiteral("CONTRATO"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->formato.fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(t->formato.fontPointSize(), 16);
    EXPECT_EQ(t->formato.fontFamilies().toStringList().value(0), QStringLiteral("Times New Roman"));

    t = buscar(leido, QStringLiteral("&&&Nombre_Cliente&&&"));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->formato.fontItalic());
    EXPECT_NE(t->formato.fontWeight(), QFont::Bold);

    t = buscar(leido, QStringLiteral("Firmado"));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->formato.fontUnderline());
    EXPECT_EQ(t->formato.foreground().color(), QColor(200, 10, 20));

    t = buscar(leido, QStringLiteral("señal"));
    ASSERT_NE(t, nullptr);
    // This run comes right after the italic marker in the same block, so it shows that the italic
    // was ended and did not leak into the text that follows.
    EXPECT_FALSE(t->formato.fontItalic());
    EXPECT_FALSE(t->formato.fontUnderline());

    // The picture: same size, same bytes (a JPEG stays a JPEG).
    bool hay_imagen = false;
    for (const auto& linea : trozos(leido))
        for (const Trozo& tr : linea)
            if (tr.formato.isImageFormat()) {
                hay_imagen = true;
                const QTextImageFormat f = tr.formato.toImageFormat();
                EXPECT_DOUBLE_EQ(f.width(), 80);
                EXPECT_DOUBLE_EQ(f.height(), 40);
                // The picture is looked up by the name found in the read document, since the
                // reader may file it under another name than "logo". Comparing bytes catches a
                // re-encoding, which would look the same on screen.
                const QVariant r = leido.resource(QTextDocument::ImageResource, QUrl(f.name()));
                EXPECT_EQ(r.toByteArray(), imagen_bytes("JPG", Qt::blue));
            }
    // Without this flag the loop would pass on a document that lost its picture, as none of its
    // checks would run.
    EXPECT_TRUE(hay_imagen);

    // Written again, the source is the same: nothing drifts from one save to the next.
    EXPECT_EQ(escribir_rtf(leido).toStdString(), rtf.toStdString());
}

TEST(Rtf, UnMarcadorDeUnFormatoQuedaEnteroEnLaFuente)
{
    // The same format typed in pieces (as when the marker is inserted beside text).
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("&&&DNI_"), f);
    QTextCharFormat g = f;
    // The extra property makes g differ from f, so Qt holds the marker as two fragments. The
    // writer has to join runs that look the same in RTF; otherwise formatting codes could land
    // between "DNI_" and "Cliente".
    g.setProperty(QTextFormat::UserProperty + 7, 1); // an inner property that RTF does not carry
    c.insertText(QStringLiteral("Cliente&&&"), g);
    const QString rtf = escribir_rtf(d);
    EXPECT_TRUE(rtf.contains(QLatin1String("&&&DNI_Cliente&&&"))) << rtf.toStdString();
}

TEST(Rtf, EscapaLosValoresDeUsuario)
{
    const struct {
        QString valor;
        QString rtf;
    } casos[] = {
        {QStringLiteral("Calle Mayor 5"), QStringLiteral("Calle Mayor 5")},
        {QStringLiteral("a\\b{c}"), QStringLiteral("a\\\\b\\{c\\}")},
        {QStringLiteral("Muñoz Álvarez"), QStringLiteral("Mu\\'f1oz \\'c1lvarez")},
        {QStringLiteral("100 €"), QStringLiteral("100 \\'80")},
        {QStringLiteral("Ω"), QStringLiteral("\\u937?")},
        {QStringLiteral("😀"), QStringLiteral("\\u-10179?\\u-8704?")},
        {QStringLiteral("uno\r\ndos\nfin"), QStringLiteral("uno\\line dos\\line fin")},
        {QStringLiteral("\\par}{\\rtf1"), QStringLiteral("\\\\par\\}\\{\\\\rtf1")},
    };
    for (const auto& c : casos) EXPECT_EQ(escapar_rtf(c.valor), c.rtf) << c.valor.toStdString();
}

TEST(Rtf, LosValoresEscapadosSeLeenTalCual)
{
    const QString valor = QStringLiteral("{Peña} \\ 5 € Ω 😀 ñ");
    const QString rtf = QStringLiteral("{\\rtf1\\ansi\\uc1 ") + escapar_rtf(valor) + QStringLiteral("}");
    EXPECT_EQ(texto_de_rtf(rtf), valor);
}

TEST(Rtf, LeeLoQueEscribeOtroProcesadorDeTextos)
{
    // As word processors write it: tables, generator, fields, styles, code page bytes.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang3082"
        "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0{\\*\\panose 020b0604020202020204}Arial;}}"
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green128\\blue0;}"
        "{\\stylesheet{\\s0\\snext0 Normal;}}"
        "{\\*\\generator Otro Procesador;}{\\info{\\title Contrato}}"
        "\\viewkind4\\uc1\\pard\\qc\\f1\\fs28\\b Contrato de alquiler\\b0\\par\n"
        "\\pard\\qj\\fs24 El inquilino D\\'aa. \\cf2 Mar\\'eda\\cf0  paga 100\\u8364\\'80 "
        "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt enlace}} y \\ldblquote fin\\rdblquote .\\par\n"
        "{\\*\\ignorado esto no}\\tab final\\line linea\\par}");
    QTextDocument d;
    leer_rtf(rtf, d);
    // Three \par give four blocks: the last one closes the third paragraph and leaves an empty
    // block behind it.
    EXPECT_EQ(d.blockCount(), 4);
    EXPECT_EQ(d.findBlockByNumber(0).text(), QStringLiteral("Contrato de alquiler"));
    EXPECT_EQ(d.findBlockByNumber(1).text(),
              QStringLiteral("El inquilino Dª. María paga 100€ enlace y \u201Cfin\u201D."));
    EXPECT_EQ(d.findBlockByNumber(2).text(), QStringLiteral("\tfinal\u2028linea"));
    EXPECT_EQ(d.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    const Trozo* t = buscar(d, QStringLiteral("Contrato de"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->formato.fontWeight(), QFont::Bold);
    // RTF gives font sizes in half points, so \fs28 is 14 points.
    EXPECT_DOUBLE_EQ(t->formato.fontPointSize(), 14);
    EXPECT_EQ(t->formato.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
    t = buscar(d, QStringLiteral("Mar"));
    ASSERT_NE(t, nullptr);
    // The colour table opens with an empty entry, index 0, for the default colour; \cf2 is
    // therefore the green one.
    EXPECT_EQ(t->formato.foreground().color(), QColor(0, 128, 0));
    t = buscar(d, QStringLiteral("paga"));
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->formato.fontWeight(), QFont::Bold);
}

TEST(Rtf, UnaImagenDeTipoDesconocidoSeConservaTalCual)
{
    const QString pict = QStringLiteral("{\\pict\\wmetafile8\\picw2000\\pich1000\\picwgoal1500\\pichgoal750\r\n"
                                        "0100090000037a00000000000000}");
    const QString png = QString::fromLatin1(imagen_bytes("PNG", Qt::red).toHex());
    const QString rtf = QStringLiteral("{\\rtf1\\ansi Antes ") + pict
                        + QStringLiteral(" medio {\\*\\shppict{\\pict\\pngblip ") + png
                        + QStringLiteral("}}{\\nonshppict{\\pict\\wmetafile8 0102}} despues}");
    QTextDocument d;
    leer_rtf(rtf, d);
    int imagenes = 0;
    for (const auto& linea : trozos(d))
        for (const Trozo& t : linea)
            if (t.formato.isImageFormat()) ++imagenes;
    EXPECT_EQ(imagenes, 2); // the metafile and the PNG; the copy for older readers is not doubled
    // A picture adds no character to the plain text: the two spaces in a row are those that stood
    // on either side of it.
    EXPECT_EQ(texto_de_rtf(rtf), QStringLiteral("Antes  medio  despues"));

    const QString escrito = escribir_rtf(d);
    // The metafile's group must come back exactly as it was read, its line break and size words
    // included, since it is compared as one string.
    EXPECT_TRUE(escrito.contains(pict)) << escrito.toStdString();
    EXPECT_TRUE(escrito.contains(QLatin1String("\\pngblip")));
    QTextDocument otra;
    leer_rtf(escrito, otra);
    EXPECT_EQ(escribir_rtf(otra).toStdString(), escrito.toStdString());
}

TEST(Rtf, UnaSeleccionSeEscribeConSusImagenes)
{
    QTextDocument d;
    plantilla_de_prueba(d);
    QTextCursor c(&d);
    c.movePosition(QTextCursor::End);
    // Moving back with the anchor kept selects the whole last block, picture and text. The title
    // is in the first block, so it must not appear in the result.
    c.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    const QString rtf = escribir_rtf(c.selection(), d);
    EXPECT_TRUE(rtf.contains(QLatin1String("\\jpegblip")));
    EXPECT_FALSE(rtf.contains(QLatin1String("CONTRATO")));
    QTextDocument leido;
    leer_rtf(rtf, leido);
    EXPECT_EQ(leido.toPlainText(), c.selection().toPlainText());
}

TEST(Rtf, UnTextoQueNoEsRtfEntraComoTextoPlano)
{
    QTextDocument d;
    // Without an RTF header the string is taken as text, so its braces and its \b stay as
    // characters instead of acting as a group and a control word.
    leer_rtf(QStringLiteral("hola {mundo} \\b"), d);
    EXPECT_EQ(d.toPlainText(), QStringLiteral("hola {mundo} \\b"));
    EXPECT_FALSE(es_rtf(QStringLiteral("hola")));
    EXPECT_TRUE(es_rtf(QStringLiteral("  {\\rtf1 x}")));
}

TEST(Rtf, SieteBitsDejaLaFuenteIntactaYEscapaElResto)
{
    // Unlike escapar_rtf, this works on a finished source: braces and backslashes are left alone
    // and just the characters beyond ASCII are escaped.
    EXPECT_EQ(rtf_7_bits(QStringLiteral("{\\rtf1 \\b año €}")), QStringLiteral("{\\rtf1 \\b a\\'f1o \\'80}"));
}

TEST(Rtf, UnDocumentoVacioSigueVacio)
{
    QTextDocument d;
    QTextDocument leido;
    leer_rtf(escribir_rtf(d), leido);
    EXPECT_TRUE(leido.toPlainText().isEmpty());
    // Stricter than the empty text above it: the reader must not leave a picture or a further
    // block behind.
    EXPECT_TRUE(leido.isEmpty());
}

} // namespace
} // namespace velmora
