/*
 * Turns RTF source into a QTextDocument and back, and can also tie each character of the main text
 * to the stretch of source it came from. Lector goes through the source once, copying its state at
 * each opening brace and restoring it at the closing one; text gathers in a buffer that is flushed
 * before the format may change. Escritor walks the document's blocks first, collecting fonts and
 * colours on the way, and then sets the header tables in front of the body. Pictures that Qt
 * cannot draw cross both ways through propiedad_pict_rtf, which holds their source group.
 */
#include "contracts/rtf.h"

#include "contracts/contratos_servicios.h"

#include "data/cp1252.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVector>
#include <atomic>
#include <cctype>
#include <optional>

namespace velmora {

namespace {

// RTF measures in twips, 1440 to the inch; at 96 pixels per inch that is 15 to the pixel, so
// \li720 becomes a margin of 48 pixels.
constexpr double twips_por_pixel = 15.0;

// --- reading ------------------------------------------------------------------------

enum class Destino { Texto, Saltar, Fuentes, Colores, Imagen };

// What an RTF brace group scopes. The whole struct is copied when a group opens, so the group
// inherits everything, and put back when it closes, so nothing set inside leaks out.
struct Estado {
    Destino destino = Destino::Texto;
    QTextCharFormat caracter;
    QTextBlockFormat parrafo;
    int uc = 1;                 // characters to skip after \uN
    int fuente = -1;            // font in force (its code page decodes \'hh)
    int inicio = 0;             // where the group starts in the source
    bool asterisco = false;     // "\*": an unknown destination is skipped
    bool imagen_propia = false; // this group opened the picture
};

// An entry of the font table, kept in fuentes_ under its \fN number. The character set decides how
// \'hh bytes in that font are decoded.
struct Fuente {
    QString nombre;
    int juego = 0; // \fcharset
};

// The \pict group being read. Data arrives as hex digits or through \bin; sizes are as written in
// the source, the goals in twips and the scales in percent.
struct Imagen {
    QString tipo; // "png", "jpeg" or the kind kept as it came
    QByteArray hex;
    QByteArray binario;
    int picw = 0, pich = 0, picwgoal = 0, pichgoal = 0;
    int escala_x = 100, escala_y = 100;
};

// Destinations whose content is not document text.
bool destino_saltado(const QString& p)
{
    // nonshppict holds a second copy of a picture already given by shppict, so reading it would
    // show the picture twice. fldinst is a field's instruction; the field's result is not listed
    // and is read as text.
    static const QStringList lista = {
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("fldinst"),
        QStringLiteral("nonshppict"),
        QStringLiteral("filetbl"),
        QStringLiteral("revtbl"),
        QStringLiteral("listtable"),
        QStringLiteral("listoverridetable"),
        QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("datastore"),
        QStringLiteral("latentstyles"),
        QStringLiteral("xmlnstbl"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("generator"),
        QStringLiteral("pgdsctbl"),
        QStringLiteral("objdata"),
        QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend"),
        QStringLiteral("annotation"),
        QStringLiteral("atnid"),
        QStringLiteral("atnauthor"),
        QStringLiteral("template"),
        QStringLiteral("userprops"),
    };
    return lista.contains(p);
}

// Shapes, text boxes and drawing objects: separate parts of a document, outside its main text.
bool fuera_del_cuerpo(const QString& p)
{
    // Consulted just when characters are being recorded; a plain reading lets the text inside
    // these groups into the document.
    static const QStringList lista = {QStringLiteral("shp"), QStringLiteral("shprslt"), QStringLiteral("shptxt"),
                                      QStringLiteral("do"), QStringLiteral("dptxbxtext")};
    return lista.contains(p);
}

// Maps a font's \fcharset to its Windows code page, for instance 204 (Cyrillic) to 1251. Any other
// value falls back to `ansi`, the page the document declares.
int pagina_de_juego(int juego, int ansi)
{
    switch (juego) {
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 238: return 1250;
    case 222: return 874;
    default: return ansi;
    }
}

QString nombre_recurso_nuevo()
{
    // One counter for the whole process, atomic so that threads can share it. Names stay distinct
    // between documents, so a picture pasted into another one does not land on the name of a
    // different picture.
    static std::atomic<int> contador{0};
    return QStringLiteral("rtf-imagen-%1").arg(++contador);
}

// A grey box standing in for a picture this program cannot draw.
QImage imagen_sustituta(int ancho, int alto)
{
    // A side of at least 8 pixels: a zero size would give a null QImage, on which the painter
    // could not begin.
    QImage img(qMax(ancho, 8), qMax(alto, 8), QImage::Format_RGB32);
    img.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&img);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(0, 0, img.width() - 1, img.height() - 1);
    p.drawLine(0, 0, img.width() - 1, img.height() - 1);
    p.drawLine(0, img.height() - 1, img.width() - 1, 0);
    return img;
}

// The one-pass reader. One object reads one source, because the tables, the group stack and the
// pending text are not reset between calls.
class Lector {
public:
    // The source and the document are held by reference and must outlive the reader.
    Lector(const QString& fuente, QTextDocument& doc) : src_(fuente), doc_(doc), cursor_(&doc) {}
    // Records each character of the main text with the source it stands for; text
    // boxes and shapes are then skipped as well (they are not the main text).
    Lector(const QString& fuente, QTextDocument& doc, QVector<CaracterRtf>& registro)
        : src_(fuente), doc_(doc), cursor_(&doc), registro_(&registro)
    {}

    void leer()
    {
        const int n = src_.size();
        int i = 0;
        while (i < n) {
            const QChar c = src_[i];
            if (c == u'{') {
                // Buffered text takes its format from its first character, so it has to go into
                // the document before the new group can change that format.
                volcar();
                pila_.push_back(e_);
                // The rest of e_ stays as it was, which is how a group inherits its parent's
                // format. These three describe the group itself; `inicio` lets a picture's source
                // be cut out whole later.
                e_.inicio = i;
                e_.asterisco = false;
                e_.imagen_propia = false;
                ++i;
            } else if (c == u'}') {
                volcar();
                cerrar_grupo(i);
                ++i;
            } else if (c == u'\\') {
                i = control(i);
            } else if (c == u'\r' || c == u'\n') {
                // Raw line breaks just wrap the source and are not text; paragraphs end with \par.
                ++i;
            } else {
                tok_ini_ = i;
                tok_fin_ = i + 1;
                caracter(c);
                ++i;
            }
        }
        volcar();
        // The last paragraph often has no \par to apply its format. By now e_ is back to the outer
        // group's state, so the format noted with the last text is used instead.
        cursor_.setBlockFormat(parrafo_en_uso_);
    }

private:
    const QString& src_;
    QTextDocument& doc_;
    QTextCursor cursor_;
    Estado e_;
    // States of the enclosing groups, innermost last.
    QVector<Estado> pila_;
    QHash<int, Fuente> fuentes_;
    // Number of the font being defined in the table, -1 until the first \f.
    int fuente_tabla_ = -1;
    QString nombre_fuente_;
    QVector<QColor> colores_;
    // Parts of the colour being read; -1 means not given, which tells an empty entry from black.
    int rojo_ = -1, verde_ = -1, azul_ = -1;
    Imagen imagen_;
    int ansi_ = 1252;
    int saltar_ = 0;
    // Text not yet in the document, with the format taken when its first character arrived.
    // Inserting it in runs spares a cursor operation per character.
    QString pendiente_;
    QTextCharFormat formato_pendiente_;
    // Paragraph format in force at the last text, picture or break; leer() needs it at the end.
    QTextBlockFormat parrafo_en_uso_;
    // Null in a plain reading, and then nothing is recorded.
    QVector<CaracterRtf>* registro_ = nullptr;
    qsizetype tok_ini_ = 0, tok_fin_ = 0; // source of the token being read
    bool extender_ = false;               // the fallback of the last \uN belongs to it

    void anotar(QChar c, qsizetype desde, qsizetype hasta)
    {
        // The range is half open: `desde` is the first source position, `hasta` the one after the
        // last.
        if (registro_) registro_->push_back({c, desde, hasta});
    }

    // One character of a \uN fallback, skipped; its source goes with the \uN.
    void saltar_uno()
    {
        --saltar_;
        if (registro_ && extender_ && !registro_->isEmpty()) registro_->last().hasta = tok_fin_;
        if (saltar_ == 0) extender_ = false;
    }

    void volcar()
    {
        if (pendiente_.isEmpty()) return;
        cursor_.insertText(pendiente_, formato_pendiente_);
        pendiente_.clear();
    }

    void texto(QChar c)
    {
        // Raw, escaped and named characters all come through here, so each counts as one unit of
        // the fallback, whatever its length in the source.
        if (saltar_ > 0) {
            saltar_uno();
            return;
        }
        switch (e_.destino) {
        case Destino::Texto:
            // Taken just when the buffer is empty, which is why each change of format must be
            // preceded by volcar().
            if (pendiente_.isEmpty()) formato_pendiente_ = e_.caracter;
            pendiente_ += c;
            parrafo_en_uso_ = e_.parrafo;
            anotar(c, tok_ini_, tok_fin_);
            break;
        case Destino::Fuentes:
            // A semicolon ends a font's name in the table.
            if (c == u';') {
                if (fuente_tabla_ >= 0) fuentes_[fuente_tabla_].nombre = nombre_fuente_.trimmed();
                nombre_fuente_.clear();
            } else {
                nombre_fuente_ += c;
            }
            break;
        case Destino::Colores:
            // A semicolon ends a colour. An entry with no parts is stored as an invalid QColor
            // rather than left out, so that the positions still match the numbers used by \cfN.
            if (c == u';') {
                colores_.push_back(rojo_ < 0 && verde_ < 0 && azul_ < 0
                                       ? QColor()
                                       : QColor(qMax(rojo_, 0), qMax(verde_, 0), qMax(azul_, 0)));
                rojo_ = verde_ = azul_ = -1;
            }
            break;
        case Destino::Imagen:
            // Line breaks and blanks between the hex digits are dropped here.
            if (std::isxdigit(static_cast<unsigned char>(c.toLatin1()))) imagen_.hex += c.toLatin1();
            break;
        case Destino::Saltar: break;
        }
    }

    // A raw character of the source (not a control): document text, table text or data.
    void caracter(QChar c) { texto(c); }

    void byte(unsigned char b)
    {
        // Picture data is plain hex or \bin, so an escaped byte there is no part of it.
        if (e_.destino == Destino::Imagen) return;
        int pagina = ansi_;
        if (e_.fuente >= 0 && fuentes_.contains(e_.fuente)) pagina = pagina_de_juego(fuentes_[e_.fuente].juego, ansi_);
        // A name inside the font table is written in the character set of the font being defined,
        // not in that of the text, so this page overrides the one above.
        if (e_.destino == Destino::Fuentes && fuente_tabla_ >= 0 && fuentes_.contains(fuente_tabla_))
            pagina = pagina_de_juego(fuentes_[fuente_tabla_].juego, ansi_);
        if (pagina == 1252) {
            texto(caracter_cp1252(b));
            return;
        }
        // Which pages the decoder knows depends on how Qt was built; an unknown one is read as
        // Windows-1252.
        QStringDecoder d(QByteArray("windows-") + QByteArray::number(pagina));
        if (!d.isValid()) {
            texto(caracter_cp1252(b));
            return;
        }
        const QString s = d.decode(QByteArray(1, static_cast<char>(b)));
        // The byte is decoded alone and gives one character, a question mark if the decoder
        // returns nothing.
        texto(s.isEmpty() ? QChar(u'?') : s[0]);
    }

    void cerrar_grupo(int posicion)
    {
        // Must come before the state is popped: the picture needs this group's start, and the
        // enclosing group as the top of the stack.
        if (e_.imagen_propia) terminar_imagen(posicion);
        // Catches a font name whose group closes without the semicolon.
        if (e_.destino == Destino::Fuentes && fuente_tabla_ >= 0 && !nombre_fuente_.trimmed().isEmpty()
            && fuentes_[fuente_tabla_].nombre.isEmpty())
            fuentes_[fuente_tabla_].nombre = nombre_fuente_.trimmed();
        if (pila_.isEmpty()) return; // an unbalanced brace: keep reading
        e_ = pila_.takeLast();
        // A fallback does not reach past its group: if the brace closes early, the characters
        // after it are ordinary text.
        saltar_ = 0;
        extender_ = false;
    }

    // Reads the control at `i` (a backslash); gives where reading goes on.
    int control(int i)
    {
        const int n = src_.size();
        // A lone backslash at the very end has nothing to introduce; returning n ends the reading.
        if (i + 1 >= n) return n;
        const QChar d = src_[i + 1];
        tok_ini_ = i;
        // A control word: ASCII letters, an optional signed number, then an optional space.
        // Anything else after the backslash is a one-character symbol or a \'hh byte.
        if (d.isLetter() && d.unicode() < 128) {
            int j = i + 1;
            while (j < n && src_[j].unicode() < 128 && src_[j].isLetter()) ++j;
            const QString palabra = src_.mid(i + 1, j - i - 1);
            bool con_numero = false;
            int numero = 0;
            int k = j;
            // The number is at most ten characters long, the minus included. A minus with no digit
            // after it is no number and stays in the text; a value too large for int comes out of
            // toInt() as 0.
            if (k < n && (src_[k] == u'-' || src_[k].isDigit())) {
                int m = k + (src_[k] == u'-' ? 1 : 0);
                while (m < n && src_[m].isDigit() && m - k < 10) ++m;
                if (m > k + (src_[k] == u'-' ? 1 : 0)) {
                    numero = src_.mid(k, m - k).toInt();
                    con_numero = true;
                    k = m;
                }
            }
            // One space ends the control word and belongs to it; a second one is text.
            if (k < n && src_[k] == u' ') ++k;
            tok_fin_ = k;
            if (palabra == QLatin1String("bin") && con_numero) {
                // The N characters after \binN are raw data that may hold braces or backslashes,
                // so they are jumped over without being parsed. The length is held between 0 and
                // what is left of the source.
                const int largo = qMax(0, qMin(numero, n - k));
                if (e_.destino == Destino::Imagen)
                    for (int b = 0; b < largo; ++b) imagen_.binario += static_cast<char>(src_[k + b].unicode() & 0xFF);
                return k + largo;
            }
            // The word may change the format, so the text before it goes in first with the old
            // one.
            volcar();
            palabra_control(palabra, con_numero, numero);
            return k;
        }
        if (d == u'\'') {
            // Both digits must lie inside the source: \'e1 is four characters, read as byte 0xE1.
            // If they are not hex, just the backslash and the quote are skipped.
            if (i + 3 < n) {
                bool ok = false;
                const int b = src_.mid(i + 2, 2).toInt(&ok, 16);
                if (ok) {
                    tok_fin_ = i + 4;
                    if (saltar_ > 0) saltar_uno();
                    else byte(static_cast<unsigned char>(b));
                    return i + 4;
                }
            }
            return i + 2;
        }
        tok_fin_ = i + 2;
        switch (d.unicode()) {
        case u'\\':
        case u'{':
        case u'}': texto(d); break;
        case u'~': texto(QChar(0x00A0)); break;
        case u'_': texto(QChar(0x2011)); break;
        // Takes effect on the next control word, which clears it.
        case u'*': e_.asterisco = true; break;
        case u'\r':
        case u'\n':
            // A backslash before a line break means the same as \par.
            volcar();
            palabra_control(QStringLiteral("par"), false, 0);
            break;
        default: break; // \- and unknown symbols
        }
        return i + 2;
    }

    void palabra_control(const QString& p, bool con_numero, int n)
    {
        // Read and cleared at once, so the mark reaches just the word that follows it.
        const bool asterisco = e_.asterisco;
        e_.asterisco = false;
        // Inside a skipped group no word counts, not even one that would open another destination;
        // the closing brace restores the outer state.
        if (e_.destino == Destino::Saltar) return;

        // Destinations.
        if (p == QLatin1String("fonttbl")) {
            e_.destino = Destino::Fuentes;
            return;
        }
        if (p == QLatin1String("colortbl")) {
            e_.destino = Destino::Colores;
            colores_.clear();
            return;
        }
        if (p == QLatin1String("pict")) {
            e_.destino = Destino::Imagen;
            e_.imagen_propia = true;
            imagen_ = Imagen{};
            return;
        }
        // Comes written as \*\shppict, so it must be let through before the test for the asterisk,
        // which would skip the picture inside.
        if (p == QLatin1String("shppict")) return;
        if (destino_saltado(p) || asterisco || (registro_ && fuera_del_cuerpo(p))) {
            e_.destino = Destino::Saltar;
            return;
        }

        if (e_.destino == Destino::Fuentes) {
            if (p == QLatin1String("f")) {
                // \fN inside the table starts a new entry, replacing an earlier one of the same
                // number; in the text the same word selects the font.
                fuente_tabla_ = n;
                fuentes_[n] = Fuente{};
                nombre_fuente_.clear();
            } else if (p == QLatin1String("fcharset") && fuente_tabla_ >= 0) {
                fuentes_[fuente_tabla_].juego = n;
            }
            return;
        }
        if (e_.destino == Destino::Colores) {
            if (p == QLatin1String("red")) rojo_ = n;
            else if (p == QLatin1String("green")) verde_ = n;
            else if (p == QLatin1String("blue")) azul_ = n;
            return;
        }
        if (e_.destino == Destino::Imagen) {
            static const QStringList tipos = {QStringLiteral("pngblip"),  QStringLiteral("jpegblip"),
                                              QStringLiteral("emfblip"),  QStringLiteral("wmetafile"),
                                              QStringLiteral("dibitmap"), QStringLiteral("wbitmap"),
                                              QStringLiteral("macpict"),  QStringLiteral("pmmetafile")};
            // Of these kinds, terminar_imagen() draws PNG and JPEG; the others are kept as source.
            if (tipos.contains(p)) imagen_.tipo = p;
            else if (p == QLatin1String("picw")) imagen_.picw = n;
            else if (p == QLatin1String("pich")) imagen_.pich = n;
            else if (p == QLatin1String("picwgoal")) imagen_.picwgoal = n;
            else if (p == QLatin1String("pichgoal")) imagen_.pichgoal = n;
            else if (p == QLatin1String("picscalex")) imagen_.escala_x = n;
            else if (p == QLatin1String("picscaley")) imagen_.escala_y = n;
            return;
        }

        // Document text.
        QTextCharFormat& c = e_.caracter;
        QTextBlockFormat& b = e_.parrafo;
        // For on/off words: \b and \b1 switch bold on, \b0 switches it off.
        const bool activo = !con_numero || n != 0;
        // Page, table row and section breaks are all reduced to a new paragraph.
        if (p == QLatin1String("par") || p == QLatin1String("page") || p == QLatin1String("row")
            || p == QLatin1String("sect")) {
            if (saltar_ > 0) saltar_ = 0;
            // RTF settles a paragraph's format where it ends, so the format in force now is given
            // to the block being closed before the next one opens with the same.
            cursor_.setBlockFormat(e_.parrafo);
            cursor_.insertBlock(e_.parrafo, e_.caracter);
            parrafo_en_uso_ = e_.parrafo;
            // The range is empty and lies just after the control word, so the break stands for no
            // replaceable source.
            anotar(u'\n', tok_fin_, tok_fin_);
        } else if (p == QLatin1String("line")) texto(QChar::LineSeparator);
        else if (p == QLatin1String("tab") || p == QLatin1String("cell")) texto(u'\t');
        else if (p == QLatin1String("emdash")) texto(QChar(0x2014));
        else if (p == QLatin1String("endash")) texto(QChar(0x2013));
        else if (p == QLatin1String("lquote")) texto(QChar(0x2018));
        else if (p == QLatin1String("rquote")) texto(QChar(0x2019));
        else if (p == QLatin1String("ldblquote")) texto(QChar(0x201C));
        else if (p == QLatin1String("rdblquote")) texto(QChar(0x201D));
        else if (p == QLatin1String("bullet")) texto(QChar(0x2022));
        else if (p == QLatin1String("emspace") || p == QLatin1String("enspace")) texto(u' ');
        else if (p == QLatin1String("u") && con_numero) {
            texto(QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n)));
            saltar_ = e_.uc;
            extender_ = saltar_ > 0;
        } else if (p == QLatin1String("uc")) e_.uc = qMax(0, n);
        else if (p == QLatin1String("ansicpg")) ansi_ = n;
        else if (p == QLatin1String("pard")) b = QTextBlockFormat();
        else if (p == QLatin1String("ql")) b.setAlignment(Qt::AlignLeft);
        else if (p == QLatin1String("qc")) b.setAlignment(Qt::AlignHCenter);
        else if (p == QLatin1String("qr")) b.setAlignment(Qt::AlignRight);
        else if (p == QLatin1String("qj")) b.setAlignment(Qt::AlignJustify);
        else if (p == QLatin1String("li")) b.setLeftMargin(n / twips_por_pixel);
        else if (p == QLatin1String("ri")) b.setRightMargin(n / twips_por_pixel);
        else if (p == QLatin1String("fi")) b.setTextIndent(n / twips_por_pixel);
        else if (p == QLatin1String("sb")) b.setTopMargin(n / twips_por_pixel);
        else if (p == QLatin1String("sa")) b.setBottomMargin(n / twips_por_pixel);
        else if (p == QLatin1String("plain")) {
            // Forgetting the font too makes \'hh bytes go back to the document's own code page.
            c = QTextCharFormat();
            e_.fuente = -1;
        } else if (p == QLatin1String("b")) c.setFontWeight(activo ? QFont::Bold : QFont::Normal);
        else if (p == QLatin1String("i")) c.setFontItalic(activo);
        else if (p == QLatin1String("ul") || p == QLatin1String("uld") || p == QLatin1String("uldb")
                 || p == QLatin1String("ulw") || p == QLatin1String("uldash") || p == QLatin1String("ulth"))
            c.setFontUnderline(activo);
        else if (p == QLatin1String("ulnone")) c.setFontUnderline(false);
        else if (p == QLatin1String("strike")) c.setFontStrikeOut(activo);
        else if (p == QLatin1String("fs") && n > 0) c.setFontPointSize(n / 2.0);
        else if (p == QLatin1String("f")) {
            // The number is kept even when the table has no such font or no name for it; the
            // family then stays as it was.
            e_.fuente = n;
            if (fuentes_.contains(n) && !fuentes_[n].nombre.isEmpty())
                c.setFontFamilies(QStringList{fuentes_[n].nombre});
        } else if (p == QLatin1String("cf")) {
            // Entry 0, an empty entry or a number outside the table means the automatic colour, so
            // the foreground is cleared.
            if (n > 0 && n < colores_.size() && colores_[n].isValid()) c.setForeground(colores_[n]);
            else c.clearForeground();
        }
    }

    void terminar_imagen(int fin)
    {
        // From the opening brace to the closing one, both included, so it can be written back as a
        // complete group.
        const QString fuente = src_.mid(e_.inicio, fin + 1 - e_.inicio);
        // Data from \bin wins over hex digits when a group has both.
        QByteArray datos = imagen_.binario.isEmpty() ? QByteArray::fromHex(imagen_.hex) : imagen_.binario;
        const bool conocida = imagen_.tipo == QLatin1String("pngblip") || imagen_.tipo == QLatin1String("jpegblip");
        QImage img;
        if (conocida) img.loadFromData(datos);

        // Size shown: the goal size in twips, scaled; else the picture's own.
        double ancho = 0, alto = 0;
        // A goal of 2880 twips at 50 percent gives 2880 * 50 / 100 / 15 = 96 pixels.
        if (imagen_.picwgoal > 0 && imagen_.pichgoal > 0) {
            ancho = imagen_.picwgoal * imagen_.escala_x / 100.0 / twips_por_pixel;
            alto = imagen_.pichgoal * imagen_.escala_y / 100.0 / twips_por_pixel;
        } else if (!img.isNull()) {
            ancho = img.width() * imagen_.escala_x / 100.0;
            alto = img.height() * imagen_.escala_y / 100.0;
        } else if (imagen_.picw > 0 && imagen_.pich > 0) {
            ancho = imagen_.picw;
            alto = imagen_.pich;
        } else {
            ancho = alto = 96;
        }

        QTextImageFormat f;
        const QString nombre = nombre_recurso_nuevo();
        f.setName(nombre);
        f.setWidth(ancho);
        f.setHeight(alto);
        if (conocida && !img.isNull()) {
            // The encoded bytes are stored, not the decoded image, so that writing does not have
            // to compress them again.
            doc_.addResource(QTextDocument::ImageResource, QUrl(nombre), datos);
        } else {
            // Kept as it came, written back unchanged; shown as a grey box.
            f.setProperty(propiedad_pict_rtf, fuente);
            doc_.addResource(QTextDocument::ImageResource, QUrl(nombre), imagen_sustituta(int(ancho), int(alto)));
        }
        // The picture belongs where the group stands in the text.
        if (e_.destino == Destino::Imagen && !pila_.isEmpty()) {
            const Estado& fuera = pila_.last();
            // A picture whose enclosing group is not document text is left out of the document.
            if (fuera.destino == Destino::Texto) {
                volcar();
                cursor_.insertImage(f);
                // Recorded with an empty range after the group, so the picture's source is not
                // part of any character.
                anotar(QChar::ObjectReplacementCharacter, fin + 1, fin + 1);
                parrafo_en_uso_ = fuera.parrafo;
            }
        }
    }
};

// --- writing ------------------------------------------------------------------------

// `unicode`: every character beyond ASCII as \uN?, which reads the same under any
// font's charset; else Windows-1252 ones as \'hh.
void escribir_caracter(QString& s, QChar c, bool unicode = false)
{
    const char16_t u = c.unicode();
    if (u == u'\\') s += QLatin1String("\\\\");
    else if (u == u'{') s += QLatin1String("\\{");
    else if (u == u'}') s += QLatin1String("\\}");
    else if (u == u'\t') s += QLatin1String("\\tab ");
    else if (u == u'\n' || u == 0x2028 || u == 0x2029) s += QLatin1String("\\line ");
    else if (u == 0x00A0) s += QLatin1String("\\~");
    else if (u < 0x20 || u == 0xFFFC) return;
    else if (u < 0x80) s += c;
    else if (const auto b = unicode ? std::nullopt : byte_cp1252(c))
        s += QStringLiteral("\\'%1").arg(*b, 2, 16, QLatin1Char('0'));
    else s += QStringLiteral("\\u%1?").arg(static_cast<qint16>(u));
}

QString hex_en_lineas(const QByteArray& datos)
{
    const QByteArray h = datos.toHex();
    QString s;
    // Room for the digits plus a two-character break for each line of 128.
    s.reserve(h.size() + h.size() / 128 * 2 + 2);
    for (qsizetype i = 0; i < h.size(); i += 128) {
        // The break goes before each line, the first included: it parts the data from the number
        // of the last control word, which would otherwise swallow the first digits. 100 bytes make
        // 200 digits, in lines of 128 and 72.
        s += QLatin1String("\r\n");
        s += QLatin1String(h.mid(i, 128));
    }
    return s;
}

// Writes one document. The font and colour lists grow while the body is made, and their positions
// are the numbers used in \fN and \cfN.
class Escritor {
public:
    // The document's default font goes first, so it becomes \f0, the one \deff0 names for text
    // without a font of its own.
    explicit Escritor(const QTextDocument& doc) : doc_(doc) { fuentes_ << doc.defaultFont().family(); }

    QString escribir()
    {
        // The body is built before the header because codigos() adds the fonts and colours it
        // meets, and the header has to list them all.
        QString cuerpo;
        for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
            cuerpo += parrafo(b.blockFormat());
            QString codigos_run, texto_run;
            bool hay_run = false;
            // Ends the open run as a group of its own, so its codes do not reach the next one.
            // Neighbouring fragments with equal codes share a run.
            auto cerrar_run = [&] {
                if (!hay_run) return;
                cuerpo += QLatin1Char('{') + codigos_run;
                // The space ends the last control word, which would otherwise run into the text.
                // Without codes it would be read as text, so it is left out.
                if (!codigos_run.isEmpty()) cuerpo += QLatin1Char(' ');
                cuerpo += texto_run + QLatin1Char('}');
                texto_run.clear();
                hay_run = false;
            };
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment fr = it.fragment();
                if (!fr.isValid()) continue;
                const QTextCharFormat f = fr.charFormat();
                if (f.isImageFormat()) {
                    // The text before the picture must be written first to keep the order.
                    cerrar_run();
                    // Equal neighbouring pictures form a single fragment, one character each.
                    for (int k = 0; k < fr.length(); ++k) cuerpo += imagen(f.toImageFormat());
                    continue;
                }
                const QString cod = codigos(f);
                if (hay_run && cod != codigos_run) cerrar_run();
                codigos_run = cod;
                hay_run = true;
                for (const QChar c : fr.text()) escribir_caracter(texto_run, c);
            }
            cerrar_run();
            // The last block gets no \par, which would read back as an extra empty paragraph.
            if (b.next().isValid()) cuerpo += QLatin1String("\\par\r\n");
            else cuerpo += QLatin1String("\r\n");
        }

        QString s = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl");
        for (int i = 0; i < fuentes_.size(); ++i) {
            QString nombre;
            // A semicolon would end the name early in the table.
            const QString limpio = QString(fuentes_[i]).remove(u';');
            for (const QChar c : limpio) escribir_caracter(nombre, c);
            s += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(nombre);
        }
        // The lone semicolon is entry 0, the automatic colour; the collected colours follow from
        // 1.
        s += QLatin1String("}\r\n{\\colortbl ;");
        for (const QColor& c : colores_)
            s += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
        s += QLatin1String("}\r\n");
        s += cuerpo;
        s += QLatin1String("}");
        return s;
    }

private:
    const QTextDocument& doc_;
    QStringList fuentes_;
    QVector<QColor> colores_;

    static QString twips(const char* palabra, double pixeles)
    {
        return QStringLiteral("\\%1%2").arg(QLatin1String(palabra)).arg(qRound(pixeles * twips_por_pixel));
    }

    QString parrafo(const QTextBlockFormat& b)
    {
        // RTF carries paragraph formats over to the next paragraph. \pard resets them, which is
        // why zero margins can be left out below.
        QString s = QStringLiteral("\\pard");
        const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter) s += QLatin1String("\\qc");
        else if (a & Qt::AlignJustify) s += QLatin1String("\\qj");
        else if ((a & Qt::AlignRight) || (a & Qt::AlignTrailing)) s += QLatin1String("\\qr");
        else s += QLatin1String("\\ql");
        if (b.leftMargin() != 0) s += twips("li", b.leftMargin());
        if (b.rightMargin() != 0) s += twips("ri", b.rightMargin());
        if (b.textIndent() != 0) s += twips("fi", b.textIndent());
        if (b.topMargin() != 0) s += twips("sb", b.topMargin());
        if (b.bottomMargin() != 0) s += twips("sa", b.bottomMargin());
        // The space ends the last control word before the paragraph's text.
        return s + QLatin1Char(' ');
    }

    QString codigos(const QTextCharFormat& f)
    {
        QString s;
        // Of a list of families the first is taken; the older single-family property is looked at
        // when the list gives none.
        const QVariant familias = f.property(QTextFormat::FontFamilies);
        QString familia;
        if (familias.isValid()) {
            const QStringList l = familias.toStringList();
            if (!l.isEmpty()) familia = l.first();
        }
        if (familia.isEmpty() && f.hasProperty(QTextFormat::FontFamily))
            familia = f.property(QTextFormat::FontFamily).toString();
        if (!familia.isEmpty()) {
            int i = fuentes_.indexOf(familia);
            if (i < 0) {
                fuentes_ << familia;
                i = fuentes_.size() - 1;
            }
            s += QStringLiteral("\\f%1").arg(i);
        }
        // Sizes are written in half points: 10.5 points is \fs21.
        if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
            s += QStringLiteral("\\fs%1").arg(qRound(f.fontPointSize() * 2));
        // RTF has just one bold, so any weight from DemiBold up becomes \b and reads back as Bold.
        if (f.fontWeight() >= QFont::DemiBold) s += QLatin1String("\\b");
        if (f.fontItalic()) s += QLatin1String("\\i");
        if (f.fontUnderline()) s += QLatin1String("\\ul");
        if (f.fontStrikeOut()) s += QLatin1String("\\strike");
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush) {
            const QColor c = f.foreground().color();
            int i = colores_.indexOf(c);
            if (i < 0) {
                colores_ << c;
                i = colores_.size() - 1;
            }
            // Shifted by one because entry 0 is the automatic colour: the first colour collected
            // is \cf1.
            s += QStringLiteral("\\cf%1").arg(i + 1);
        }
        return s;
    }

    QString imagen(const QTextImageFormat& f)
    {
        // A picture the reader could not draw: its source group goes back as it came, not the grey
        // box.
        const QVariant guardada = f.property(propiedad_pict_rtf);
        if (guardada.isValid()) return guardada.toString();

        QByteArray datos;
        QString tipo = QStringLiteral("pngblip");
        QImage img;
        // The reader stores encoded bytes; a picture put in by other means may be a QImage or a
        // QPixmap.
        const QVariant r = doc_.resource(QTextDocument::ImageResource, QUrl(f.name()));
        if (r.userType() == QMetaType::QByteArray) datos = r.toByteArray();
        else if (r.userType() == QMetaType::QImage) img = r.value<QImage>();
        else if (r.userType() == QMetaType::QPixmap) img = r.value<QPixmap>().toImage();
        // JPEG and PNG data are recognised by their first bytes and written untouched; decoding
        // them serves to learn their size in pixels.
        if (datos.startsWith("\xFF\xD8")) {
            tipo = QStringLiteral("jpegblip");
            img.loadFromData(datos);
        } else if (datos.startsWith("\x89PNG")) {
            img.loadFromData(datos);
        } else {
            // RTF takes neither other formats nor bare images as they are, so they are encoded as
            // PNG.
            if (!datos.isEmpty()) img.loadFromData(datos);
            if (img.isNull()) return {}; // nothing that can be drawn
            datos.clear();
            QBuffer buf(&datos);
            buf.open(QIODevice::WriteOnly);
            img.save(&buf, "PNG");
        }
        // The size set in the format wins; without one the picture is shown at its own size.
        const double ancho = f.width() > 0 ? f.width() : img.width();
        const double alto = f.height() > 0 ? f.height() : img.height();
        // The goal already holds the size shown, scale included, so no \picscalex or \picscaley is
        // needed.
        return QStringLiteral("{\\pict\\%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5")
                   .arg(tipo)
                   .arg(img.width())
                   .arg(img.height())
                   .arg(qRound(ancho * twips_por_pixel))
                   .arg(qRound(alto * twips_por_pixel))
               + hex_en_lineas(datos) + QLatin1String("}");
    }
};

} // namespace

// Blanks before the header are accepted. An empty text is not RTF.
bool es_rtf(const QString& texto) { return texto.trimmed().startsWith(QLatin1String("{\\rtf")); }

void leer_rtf(const QString& rtf, QTextDocument& documento)
{
    // Reading is not a step the user can undo: the history is switched off, which also empties it,
    // and put back as it was at the end.
    const bool deshacer = documento.isUndoRedoEnabled();
    documento.setUndoRedoEnabled(false);
    documento.clear();
    if (!es_rtf(rtf)) {
        // A text without the RTF header is taken as plain text rather than refused.
        documento.setPlainText(rtf);
    } else {
        Lector l(rtf, documento);
        l.leer();
    }
    documento.setUndoRedoEnabled(deshacer);
}

QString escribir_rtf(const QTextDocument& documento)
{
    // A new writer for each call, since its font and colour tables belong to one document.
    Escritor e(documento);
    return e.escribir();
}

QString escribir_rtf(const QTextDocumentFragment& fragmento, const QTextDocument& origen)
{
    QTextDocument copia;
    // Keeps \f0 the same as in the source document for text without a family of its own.
    copia.setDefaultFont(origen.defaultFont());
    QTextCursor(&copia).insertFragment(fragmento);
    for (QTextBlock b = copia.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            // The writer looks picture data up by name in the document it is given, so each
            // picture's resource is brought over from `origen`.
            const QUrl url(f.toImageFormat().name());
            copia.addResource(QTextDocument::ImageResource, url, origen.resource(QTextDocument::ImageResource, url));
        }
    return escribir_rtf(copia);
}

QString texto_de_rtf(const QString& rtf)
{
    QTextDocument d;
    leer_rtf(rtf, d);
    QString t = d.toPlainText();
    // Each picture leaves a placeholder character in the plain text; it is dropped, and line and
    // paragraph breaks both end up as a newline.
    t.remove(QChar::ObjectReplacementCharacter);
    t.replace(QChar::LineSeparator, u'\n');
    t.replace(QChar::ParagraphSeparator, u'\n');
    return t;
}

QVector<CaracterRtf> caracteres_rtf(const QString& rtf)
{
    QVector<CaracterRtf> r;
    // Plain text has no controls to map, so the result is empty.
    if (!es_rtf(rtf)) return r;
    // The reader needs a document to write into; it is discarded and just the record is kept.
    QTextDocument d;
    Lector l(rtf, d, r);
    l.leer();
    return r;
}

bool tras_palabra_de_control(const QString& s, qsizetype pos)
{
    // Tells whether text put at `pos` would run into a control word. It walks back over digits, a
    // minus and letters to a backslash: after \fs24 the answer is true, after \fs24 and a space it
    // is false, since the space has already ended the word.
    qsizetype i = pos;
    while (i > 0 && s[i - 1].isDigit()) --i;
    if (i > 0 && s[i - 1] == u'-') --i;
    const qsizetype fin_letras = i;
    while (i > 0 && s[i - 1].unicode() < 128 && s[i - 1].isLetter()) --i;
    if (i == fin_letras || i == 0 || s[i - 1] != u'\\') return false;
    // An odd run of backslashes: the last one starts the control word.
    qsizetype barras = 0;
    while (i - 1 - barras >= 0 && s[i - 1 - barras] == u'\\') ++barras;
    // With two backslashes before the letters, the pair is an escaped backslash and the letters
    // are plain text, so the answer is false.
    return barras % 2 == 1;
}

namespace {

QString escapar(const QString& texto, bool unicode)
{
    QString s;
    s.reserve(texto.size() + 8);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\r') {
            // A carriage return with its line feed makes one break, not two; a lone one also makes
            // a break.
            if (i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
            s += QLatin1String("\\line ");
        } else {
            escribir_caracter(s, c, unicode);
        }
    }
    return s;
}

} // namespace

// Gives \'hh for Windows-1252 characters, which read right where the font in force uses that code
// page.
QString escapar_rtf(const QString& texto) { return escapar(texto, false); }
QString escapar_rtf_unicode(const QString& texto) { return escapar(texto, true); }

QString rtf_7_bits(const QString& rtf)
{
    QString s;
    s.reserve(rtf.size());
    for (const QChar c : rtf) {
        // The input is already RTF, so its backslashes and braces must pass as they are; escaping
        // them would turn the markup into text. Just the characters from 0x80 up are rewritten.
        if (c.unicode() < 0x80) s += c;
        else escribir_caracter(s, c);
    }
    return s;
}

void leer_documento_rtf(const QString& rtf, QTextDocument& documento) { leer_rtf(rtf, documento); }

} // namespace velmora
