#pragma once
// What a printed sheet shows, read back from the PDF that the printing double writes:
// the words with their places (pdftotext -bbox), the lines they make, and a sheet drawn
// as a picture (pdftoppm).

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <string>

namespace velmora::prueba {

struct PalabraPdf {
    int hoja = 0; // from 1
    QRectF caja;  // in points from the sheet's top left corner
    QString texto;
};

struct LineaPdf {
    int hoja = 0;
    QRectF caja;
    QString texto; // its words left to right, one space between them
};

struct DocumentoPdf {
    QSizeF hoja; // the sheet in points
    int hojas = 0;
    QVector<PalabraPdf> palabras;

    // The words of sheet `h` (0: every sheet) grouped into lines: words whose middles
    // are within two points of height, top to bottom.
    QVector<LineaPdf> lineas(int h = 0) const;
    // The lines of sheet `h` (0: every sheet) holding `texto` whole.
    QVector<LineaPdf> con(const QString& texto, int h = 0) const;
    // Each line of sheet `h` (0: every sheet) between blanks, one a line, for finding
    // texts whole on a line: contains(" " + texto + " ").
    QString texto_lineas(int h = 0) const;
    // The first word that is `texto`, on sheet `h` (0: any); null when none.
    const PalabraPdf* palabra(const QString& texto, int h = 0) const;
    // Words printed over one another (a text that runs out of its cell into a
    // neighbour's), the first few as "a / b", one pair a line; "" when none.
    QString solapes() const;
    // The words that start with `inicial`, as a reader reads them: sheet by sheet, line
    // by line, each line left to right; `lineas` (when given) counts the lines holding them.
    QStringList palabras_de(QChar inicial, int* lineas = nullptr) const;
};

// `n` different words of lower-case letters alone (a text may break between any two),
// each starting with `inicial`: "wb", "wc"... "wbcaa" for 'w', and none printed as a
// ligature.
QStringList palabras_distintas(QChar inicial, int n);
// "" when `impresas` are `esperadas`; else how many were printed and the first that
// differs.
std::string diferencia(const QStringList& impresas, const QStringList& esperadas);

DocumentoPdf leer_pdf(const QString& ruta);
// Sheet `h` (from 1) at `ppp` dots per inch, one pixel a point at 72; null on failure.
QImage imagen_hoja_pdf(const QString& ruta, int h, int ppp = 72);

} // namespace velmora::prueba
