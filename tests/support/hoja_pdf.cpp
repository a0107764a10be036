/*
 * Turns a PDF into words with their boxes, or into a picture, by running pdftotext and pdftoppm as
 * child processes, and answers questions about those words. leer_pdf fills the DocumentoPdf.
 * lineas sorts its words and joins them into lines, the base of con, texto_lineas and palabras_de,
 * while palabra and solapes go straight to the words. palabras_distintas makes words to print, and
 * diferencia compares two word lists.
 */
#include "support/hoja_pdf.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

namespace velmora::prueba {

QVector<LineaPdf> DocumentoPdf::lineas(int h) const
{
    QVector<PalabraPdf> orden;
    for (const PalabraPdf& p : palabras)
        if (h == 0 || p.hoja == h) orden << p;
    std::stable_sort(orden.begin(), orden.end(), [](const PalabraPdf& a, const PalabraPdf& b) {
        if (a.hoja != b.hoja) return a.hoja < b.hoja;
        if (std::abs(a.caja.center().y() - b.caja.center().y()) > 2) return a.caja.center().y() < b.caja.center().y();
        return a.caja.left() < b.caja.left();
    });
    QVector<LineaPdf> r;
    for (const PalabraPdf& p : orden) {
        // The height compared is the middle of the line's box so far, which grows with each word
        // joined: a word at 10 to 20 (middle 15) takes one at 10 to 24 (middle 17), and the line's
        // middle is then 17.
        if (!r.isEmpty() && r.last().hoja == p.hoja
            && std::abs(r.last().caja.center().y() - p.caja.center().y()) <= 2) {
            r.last().texto += u' ' + p.texto;
            r.last().caja |= p.caja;
        } else {
            r.push_back({p.hoja, p.caja, p.texto});
        }
    }
    return r;
}

QVector<LineaPdf> DocumentoPdf::con(const QString& texto, int h) const
{
    QVector<LineaPdf> r;
    // Blanks around both sides make the match one of whole words: "wb" is not found in "wbc", yet
    // is found at either end of a line.
    for (const LineaPdf& l : lineas(h))
        if ((u' ' + l.texto + u' ').contains(u' ' + texto + u' ')) r << l;
    return r;
}

QString DocumentoPdf::texto_lineas(int h) const
{
    QString r;
    for (const LineaPdf& l : lineas(h)) r += u' ' + l.texto + QStringLiteral(" \n");
    return r;
}

// Searches in the order pdftotext gave the words. The pointer is into palabras, so it holds only
// while that vector lives unchanged.
const PalabraPdf* DocumentoPdf::palabra(const QString& texto, int h) const
{
    for (const PalabraPdf& p : palabras)
        if ((h == 0 || p.hoja == h) && p.texto == texto) return &p;
    return nullptr;
}

QString DocumentoPdf::solapes() const
{
    // Each word's box less a point above and below: the boxes of two lines of one
    // cell may touch.
    QVector<const PalabraPdf*> orden;
    for (const PalabraPdf& p : palabras) orden << &p;
    std::sort(orden.begin(), orden.end(), [](const PalabraPdf* a, const PalabraPdf* b) {
        return a->hoja != b->hoja ? a->hoja < b->hoja : a->caja.top() < b->caja.top();
    });
    QStringList r;
    for (qsizetype i = 0; i < orden.size() && r.size() < 10; ++i) {
        const QRectF a = orden[i]->caja.adjusted(0, 1, 0, -1);
        // Sorted by top, the words after the first one starting too low start no higher, so the
        // loop can stop there: for a box from 100 to 112, cut to 101 to 111, at a top of 110.
        for (qsizetype k = i + 1;
             k < orden.size() && orden[k]->hoja == orden[i]->hoja && orden[k]->caja.top() + 1 < a.bottom(); ++k) {
            const QRectF b = orden[k]->caja.adjusted(0, 1, 0, -1);
            if (a.intersects(b)) r << orden[i]->texto + QStringLiteral(" / ") + orden[k]->texto;
        }
    }
    return r.join(u'\n');
}

QStringList DocumentoPdf::palabras_de(QChar inicial, int* lineas) const
{
    QStringList r;
    if (lineas) *lineas = 0;
    for (const LineaPdf& l : this->lineas()) {
        bool en_esta = false;
        for (const QString& p : l.texto.split(u' '))
            if (p.startsWith(inicial)) {
                r << p;
                en_esta = true;
            }
        if (lineas && en_esta) ++*lineas;
    }
    return r;
}

QStringList palabras_distintas(QChar inicial, int n)
{
    // A letter for each digit, none that a font joins with its neighbour ("ff", "fi", "fl").
    static const QString letras = QStringLiteral("abcdeghjkm");
    QStringList r;
    for (int i = 1; i <= n; ++i) {
        QString w = QString::number(i);
        // The decimal digits of i index letras, so different numbers give different words: with
        // 'w', 1 gives "wb", 10 "wba" and 12 "wbc".
        for (QChar& c : w) c = letras[c.digitValue()];
        r << inicial + w;
    }
    return r;
}

std::string diferencia(const QStringList& impresas, const QStringList& esperadas)
{
    if (impresas == esperadas) return {};
    // Ends at the first difference, counted from 0, or at the shorter list's length, where
    // value(i) gives "" for the missing word: two words printed of three expected reports position
    // 2.
    qsizetype i = 0;
    while (i < impresas.size() && i < esperadas.size() && impresas[i] == esperadas[i]) ++i;
    return QStringLiteral("%1 words printed of %2; at %3: \"%4\" for \"%5\"")
        .arg(impresas.size())
        .arg(esperadas.size())
        .arg(i)
        .arg(impresas.value(i), esperadas.value(i))
        .toStdString();
}

DocumentoPdf leer_pdf(const QString& ruta)
{
    DocumentoPdf d;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), ruta, QStringLiteral("-")});
    if (!p.waitForFinished(60000)) return d;
    QXmlStreamReader xml(p.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            // A page's element opens before its words, so the count so far is the sheet number of
            // each word read next.
            ++d.hojas;
            d.hoja = QSizeF(a.value(QLatin1String("width")).toDouble(), a.value(QLatin1String("height")).toDouble());
        } else if (xml.name() == QLatin1String("word")) {
            PalabraPdf w;
            w.hoja = d.hojas;
            w.caja =
                QRectF(QPointF(a.value(QLatin1String("xMin")).toDouble(), a.value(QLatin1String("yMin")).toDouble()),
                       QPointF(a.value(QLatin1String("xMax")).toDouble(), a.value(QLatin1String("yMax")).toDouble()));
            w.texto = xml.readElementText();
            d.palabras << w;
        }
    }
    return d;
}

QImage imagen_hoja_pdf(const QString& ruta, int h, int ppp)
{
    QTemporaryDir carpeta;
    const QString base = QDir(carpeta.path()).filePath(QStringLiteral("hoja"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(ppp), QStringLiteral("-f"), QString::number(h), QStringLiteral("-l"),
             QString::number(h), QStringLiteral("-singlefile"), QStringLiteral("-png"), ruta, base});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    // The pixels are loaded here, before carpeta goes out of scope and deletes the file.
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

} // namespace velmora::prueba
