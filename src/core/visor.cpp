#include "core/visor.h"

#include "core/base_datos.h"
#include "core/grid.h"
#include "core/paleta.h"
#include "core/rutas.h"
#include "core/servicios.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QToolButton>
#include <QUrl>

#include <malloc.h>

#include <cmath>
#include <limits>
#include <memory>
#include <new>

namespace velmora {

namespace {

constexpr int LADO_BOTON = 48;

// A button picture drawn here: a transparent square, dark outline pen.
template <class Dibujo>
QIcon icono(Dibujo dibujar)
{
    QPixmap p(LADO_BOTON, LADO_BOTON);
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setRenderHint(QPainter::Antialiasing);
    c.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    c.setBrush(Qt::white);
    dibujar(c);
    return QIcon(p);
}

QIcon icono_imprimir()
{
    return icono([](QPainter& c) {
        c.drawRect(QRectF(14, 6, 20, 14));                    // paper in
        c.setBrush(QColor(0x9A, 0xA4, 0xB0));
        c.drawRoundedRect(QRectF(6, 18, 36, 16), 3, 3);       // body
        c.setBrush(Qt::white);
        c.drawRect(QRectF(14, 28, 20, 14));                   // paper out
        c.drawLine(QPointF(17, 33), QPointF(31, 33));
        c.drawLine(QPointF(17, 37), QPointF(28, 37));
    });
}

QIcon icono_word()
{
    return icono([](QPainter& c) {
        c.drawRect(QRectF(12, 5, 26, 36));                    // sheet
        c.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        for (int y = 12; y <= 34; y += 4) c.drawLine(QPointF(16, y), QPointF(34, y));
        c.setPen(Qt::NoPen);
        c.setBrush(QColor(0x2B, 0x57, 0x9A));
        c.drawRect(QRectF(4, 20, 20, 20));                    // badge
        QFont f(QStringLiteral("Sans"));
        f.setBold(true);
        f.setPixelSize(15);
        c.setFont(f);
        c.setPen(Qt::white);
        c.drawText(QRectF(4, 20, 20, 20), Qt::AlignCenter, QStringLiteral("W"));
    });
}

QToolButton* boton_imagen(QWidget* padre, const QString& nombre, const QIcon& icono, const QString& ayuda)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setIcon(icono);
    b->setIconSize(QSize(LADO_BOTON, LADO_BOTON));
    b->setAutoRaise(true);
    b->setToolTip(ayuda);
    b->resize(LADO_BOTON + 4, LADO_BOTON + 4);
    return b;
}

// The text layout paints no table background: the cells of a table with a
// background colour and none of their own take it, as a browser shows them.
void fondos_de_tabla(QTextFrame* marco)
{
    for (QTextFrame* hijo : marco->childFrames()) {
        if (auto* tabla = qobject_cast<QTextTable*>(hijo)) {
            const QBrush fondo = tabla->format().background();
            if (fondo.style() != Qt::NoBrush) {
                for (int f = 0; f < tabla->rows(); ++f)
                    for (int c = 0; c < tabla->columns(); ++c) {
                        QTextTableCell celda = tabla->cellAt(f, c);
                        QTextTableCellFormat formato = celda.format().toTableCellFormat();
                        if (formato.background().style() != Qt::NoBrush) continue;
                        formato.setBackground(fondo);
                        celda.setFormat(formato);
                    }
            }
        }
        fondos_de_tabla(hijo);
    }
}

// Page units: pixels at 96 to the inch, as the text layout measures a page.
constexpr qreal PPP = 96.0;

// The progress of a print, one step per sheet, with "Cancelar".
class ProgresoImpresion {
public:
    ProgresoImpresion(QWidget* padre, int hojas)
        : dialogo_(QStringLiteral("Imprimiendo..."), QStringLiteral("Cancelar"), 0, std::max(hojas, 1), padre)
    {
        dialogo_.setWindowTitle(QStringLiteral("Velmora"));
        dialogo_.setWindowModality(Qt::WindowModal);
        dialogo_.setMinimumDuration(400);
        dialogo_.setAutoClose(false);
        dialogo_.setAutoReset(false);
        dialogo_.setValue(0);
    }
    // False when the user has cancelled.
    bool hoja(int n)
    {
        dialogo_.setLabelText(QStringLiteral("Imprimiendo la hoja %1 de %2").arg(n).arg(dialogo_.maximum()));
        dialogo_.setValue(n - 1);
        return !dialogo_.wasCanceled();
    }

private:
    QProgressDialog dialogo_;
};

// The printable area of a sheet in page units, margins set when the printer has none.
QSizeF area_util(QPrinter& impresora)
{
    if (impresora.pageLayout().margins(QPageLayout::Millimeter).isNull())
        impresora.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    const QRectF util = impresora.pageLayout().paintRect(QPageLayout::Inch);
    return {util.width() * PPP, util.height() * PPP};
}

// While a long page prints, the PDF writer takes and frees a sheet-sized buffer for
// every sheet; the C library would hand the top of the heap back to the system at
// each free and fault it in again on the next sheet. The heap keeps it meanwhile and
// gives back what is left at the end.
class MemoriaImpresion {
public:
    MemoriaImpresion()
    {
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
    }
    ~MemoriaImpresion()
    {
        mallopt(M_MMAP_THRESHOLD, 128 << 10);
        mallopt(M_TRIM_THRESHOLD, 128 << 10);
        malloc_trim(0);
    }
    MemoriaImpresion(const MemoriaImpresion&) = delete;
    MemoriaImpresion& operator=(const MemoriaImpresion&) = delete;
};

bool impresora_bien(const QPrinter& impresora)
{
    return impresora.printerState() != QPrinter::Error && impresora.printerState() != QPrinter::Aborted;
}

QFont letra_pagina(bool negrita)
{
    QFont f(QStringLiteral("Segoe UI"));
    f.setPixelSize(13);   // size 2 of a page's font
    f.setBold(negrita);
    return f;
}

Qt::Alignment alineacion_de(const QString& alinea)
{
    if (alinea.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0) return Qt::AlignLeft;
    if (alinea.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0) return Qt::AlignRight;
    return Qt::AlignHCenter;
}

} // namespace

// How a list page is laid out at a width: the head through the text layout, then
// the data table, one line per row (a text wider than its cell ends in "...").
// Rows are painted a block at a time: backgrounds, one path for all the cell
// borders, then the texts in one pen, each text shaped once and kept (a long page
// repeats its names, dates and amounts), so that a printed sheet stays small.
class MaquetaTabla {
public:
    explicit MaquetaTabla(const PaginaTabla& t)
        : t_(t), letra_(letra_pagina(false)), negrita_(letra_pagina(true)), metricas_(letra_), metricas_negrita_(negrita_)
    {
        cabeza_.setHtml(t.cabeza + QStringLiteral("</body></html>"));
        fondos_de_tabla(cabeza_.rootFrame());
        if (!t.pie.isEmpty()) {
            pie_.setHtml(QStringLiteral("<html><body>") + t.pie + QStringLiteral("</body></html>"));
            fondos_de_tabla(pie_.rootFrame());
        }
        const QFont& letra_cabeceras = t.cabeceras_negrita ? negrita_ : letra_;
        alto_fila_ = std::ceil(std::max(metricas_.height(), metricas_negrita_.height())) + 2 * RELLENO + 1;
        const qsizetype columnas = t.pagina.cabeceras.size();
        preferidos_.fill(0, columnas);
        minimos_.fill(0, columnas);
        for (qsizetype c = 0; c < columnas; ++c) {
            // A header is never cut: its whole text is its column's least width.
            minimos_[c] = preferidos_[c] = QFontMetricsF(letra_cabeceras).horizontalAdvance(t.pagina.cabeceras[c]);
            alineaciones_ << alineacion_de(c < t.pagina.alineaciones.size() ? t.pagina.alineaciones[c] : QString());
        }
        // The widths a browser would give: the widest text of each column and its
        // widest word (where a browser would break the text), from the first rows and
        // rows spread over the rest.
        const qsizetype n = t.filas.size();
        const auto medir = [&](qsizetype i) {
            const QList<QStringView> fila = t.filas.celdas(i);
            for (qsizetype c = 0; c < std::min(columnas, fila.size()); ++c) {
                preferidos_[c] = std::max(preferidos_[c], metricas_.horizontalAdvance(fila[c].toString()));
                for (QStringView palabra : fila[c].split(u' ', Qt::SkipEmptyParts))
                    minimos_[c] = std::max(minimos_[c], metricas_.horizontalAdvance(palabra.toString()));
            }
        };
        for (qsizetype i = 0; i < std::min<qsizetype>(n, 500); ++i) medir(i);
        if (n > 500)
            for (qsizetype k = 0; k < 500; ++k) medir(500 + (n - 500) * k / 500);
        for (qreal& p : preferidos_) p += 2 * RELLENO + 2;
        for (qreal& m : minimos_) m += 2 * RELLENO + 2;
        if (!t.pagina.fondo_celdas.isEmpty()) fondo_celdas_ = QColor(t.pagina.fondo_celdas);
    }

    void anchura(qreal ancho)
    {
        if (ancho == ancho_) return;
        ancho_ = ancho;
        cabeza_.setTextWidth(ancho);
        pie_.setTextWidth(ancho);
        const qreal margen = cabeza_.documentMargin();
        const qreal util = std::max<qreal>(ancho - 2 * margen, 1);
        // As a browser's table: room to spare goes to every column by its width;
        // too little room shrinks the columns that have more than their least width
        // first, and all of them only when even the least widths do not fit.
        qreal total = 0, total_minimos = 0;
        for (qsizetype c = 0; c < preferidos_.size(); ++c) {
            total += preferidos_[c];
            total_minimos += minimos_[c];
        }
        bordes_.clear();
        qreal x = margen;
        bordes_ << x;
        // Widths the page gives in percent hold as they are.
        int por_ciento = 0;
        for (int a : t_.anchos) por_ciento += std::max(a, 0);
        for (qsizetype c = 0; c < preferidos_.size(); ++c) {
            const qreal p = preferidos_[c], m = minimos_[c];
            x += por_ciento > 0         ? util * std::max(t_.anchos.value(c), 0) / por_ciento
                 : total <= 0           ? util / preferidos_.size()
                 : total <= util        ? p + (util - total) * p / total
                 : total_minimos < util ? m + (p - m) * (util - total_minimos) / (total - total_minimos)
                 : total_minimos > 0    ? util * m / total_minimos
                                        : util / preferidos_.size();
            bordes_ << x;
        }
        // Texts are cut to their cells' widths: new widths, new texts.
        textos_.clear();
        textos_.resize(2 * (bordes_.size() - 1));
    }
    qreal alto_cabeza() const { return cabeza_.size().height(); }
    qreal alto_pie() const { return t_.pie.isEmpty() ? 0 : pie_.size().height(); }
    const QTextDocument& pie() const { return pie_; }
    qreal alto_fila() const { return alto_fila_; }
    qsizetype filas() const { return t_.filas.size(); }
    const QTextDocument& cabeza() const { return cabeza_; }

    void pintar_cabeza(QPainter& p, const QRectF& recorte) const { pintar_texto(cabeza_, p, recorte); }
    // The text after the table, from `y`.
    void pintar_pie(QPainter& p, qreal y) const
    {
        if (t_.pie.isEmpty()) return;
        p.save();
        p.translate(0, y);
        pintar_texto(pie_, p, QRectF(QPointF(0, 0), pie_.size()));
        p.restore();
    }
    void pintar_cabecera(QPainter& p, qreal y) const
    {
        if (bordes_.size() < 2) return;
        if (t_.fondo.isValid()) p.fillRect(QRectF(bordes_.first(), y, bordes_.last() - bordes_.first(), alto_fila_), t_.fondo);
        lineas(p, y, 1);
        p.setFont(t_.cabeceras_negrita ? negrita_ : letra_);
        p.setPen(t_.texto);
        const qsizetype columnas = bordes_.size() - 1;
        for (qsizetype c = 0; c < columnas; ++c)
            texto(p, y, c, t_.pagina.cabeceras.value(c), Qt::AlignHCenter, t_.cabeceras_negrita);
    }
    // Rows `desde`..`hasta` - 1, the first of them at `y`.
    void pintar_filas(QPainter& p, qreal y, qsizetype desde, qsizetype hasta) const
    {
        if (bordes_.size() < 2 || hasta <= desde) return;
        if (fondo_celdas_.isValid())
            p.fillRect(QRectF(bordes_.first(), y, bordes_.last() - bordes_.first(), alto_fila_ * qreal(hasta - desde)),
                       fondo_celdas_);
        if (t_.filas.con_fondos()) {
            const qsizetype columnas = bordes_.size() - 1;
            qreal arriba = y;
            for (qsizetype i = desde; i < hasta; ++i, arriba += alto_fila_)
                for (qsizetype c = 0; c < columnas; ++c) {
                    const QColor fondo = t_.filas.fondo(i, c);
                    if (fondo.isValid()) p.fillRect(QRectF(bordes_[c], arriba, bordes_[c + 1] - bordes_[c], alto_fila_), fondo);
                }
        }
        lineas(p, y, hasta - desde);
        p.setFont(letra_);
        p.setPen(Qt::black);
        const qsizetype columnas = bordes_.size() - 1;
        for (qsizetype i = desde; i < hasta; ++i, y += alto_fila_) {
            const QList<QStringView> fila = t_.filas.celdas(i);
            for (qsizetype c = 0; c < std::min(columnas, fila.size()); ++c)
                texto(p, y, c, fila[c], alineaciones_[c], false);
        }
    }

private:
    static constexpr qreal RELLENO = 2;
    // Texts kept per column before the column's store starts again.
    static constexpr qsizetype TEXTOS_POR_COLUMNA = 4096;

    // A text shaped for its cell: its glyphs from the cell's left edge and top.
    struct TextoCelda {
        QList<QGlyphRun> trozos;
        qreal ancho = 0;
        qreal alto = 0;
    };

    static void pintar_texto(const QTextDocument& d, QPainter& p, const QRectF& recorte)
    {
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = recorte;
        contexto.palette.setColor(QPalette::Text, Qt::black);
        d.documentLayout()->draw(&p, contexto);
    }

    // The borders of `filas` rows from `y`, as one path.
    void lineas(QPainter& p, qreal y, qsizetype filas) const
    {
        QPainterPath camino;
        const qreal izquierda = bordes_.first(), derecha = bordes_.last(), abajo = y + alto_fila_ * qreal(filas);
        for (qsizetype f = 0; f <= filas; ++f) {
            camino.moveTo(izquierda, y + alto_fila_ * qreal(f));
            camino.lineTo(derecha, y + alto_fila_ * qreal(f));
        }
        for (qreal x : bordes_) {
            camino.moveTo(x, y);
            camino.lineTo(x, abajo);
        }
        p.setPen(QPen(t_.borde, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(camino);
    }

    const TextoCelda& maquetado(qsizetype c, QStringView texto, bool negrita) const
    {
        // A column's header text is kept apart from its rows' (another font).
        QHash<QString, TextoCelda>& guardados = textos_[negrita ? bordes_.size() - 1 + c : c];
        const QString clave = QString::fromRawData(texto.data(), texto.size());
        const auto hallado = guardados.constFind(clave);
        if (hallado != guardados.constEnd()) return *hallado;
        if (guardados.size() >= TEXTOS_POR_COLUMNA) guardados.clear();
        const QFont& letra = negrita ? negrita_ : letra_;
        const qreal disponible = bordes_[c + 1] - bordes_[c] - 2 * (RELLENO + 1);
        TextoCelda t = maquetar(texto.toString(), letra);
        if (t.ancho > disponible)
            t = maquetar((negrita ? metricas_negrita_ : metricas_).elidedText(texto.toString(), Qt::ElideRight,
                                                                               std::max<qreal>(disponible, 0)),
                         letra);
        return *guardados.insert(texto.toString(), std::move(t));
    }

    static TextoCelda maquetar(const QString& texto, const QFont& letra)
    {
        QTextLayout capa(texto, letra);
        capa.setCacheEnabled(true);   // the glyphs below come from this one shaping
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::NoWrap);
        capa.setTextOption(opcion);
        capa.beginLayout();
        QTextLine linea = capa.createLine();
        capa.endLayout();
        TextoCelda t;
        if (!linea.isValid()) return t;
        t.ancho = linea.naturalTextWidth();
        t.alto = linea.height();
        t.trozos = capa.glyphRuns();
        return t;
    }

    void texto(QPainter& p, qreal y, qsizetype c, QStringView texto, Qt::Alignment alinea, bool negrita) const
    {
        if (texto.isEmpty()) return;
        const TextoCelda& t = maquetado(c, texto, negrita);
        const qreal izquierda = bordes_[c] + RELLENO + 1, derecha = bordes_[c + 1] - RELLENO - 1;
        const qreal x = alinea & Qt::AlignLeft    ? izquierda
                        : alinea & Qt::AlignRight ? derecha - t.ancho
                                                  : (izquierda + derecha - t.ancho) / 2;
        const QPointF origen(x, y + (alto_fila_ - t.alto) / 2);
        for (const QGlyphRun& trozo : t.trozos) p.drawGlyphRun(origen, trozo);
    }

    const PaginaTabla& t_;
    QTextDocument cabeza_, pie_;
    QFont letra_, negrita_;
    QFontMetricsF metricas_, metricas_negrita_;
    qreal alto_fila_ = 0;
    qreal ancho_ = -1;
    QVector<qreal> preferidos_, minimos_;
    QVector<Qt::Alignment> alineaciones_;
    QVector<qreal> bordes_;
    QColor fondo_celdas_;
    // Shaped texts, each cut to its cell: one store per column for the rows, then one
    // per column for the header.
    mutable QVector<QHash<QString, TextoCelda>> textos_;
};

// A list page on screen: only the rows in sight are painted. The vertical scroll
// bar is always there, so the page's width never changes under it.
class VistaTabla : public QAbstractScrollArea {
public:
    VistaTabla(QWidget* padre, PaginaTabla t) : QAbstractScrollArea(padre), tabla_(std::move(t)), maqueta_(tabla_)
    {
        setObjectName(QStringLiteral("Tabla"));
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->setAutoFillBackground(true);
        QPalette pal = viewport()->palette();
        pal.setColor(QPalette::Window, Qt::white);
        viewport()->setPalette(pal);
        verticalScrollBar()->setSingleStep(int(maqueta_.alto_fila()));
        ajustar();
    }
    const PaginaTabla& tabla() const { return tabla_; }

    QString texto() const
    {
        QString t = maqueta_.cabeza().toPlainText() + u'\n' + tabla_.pagina.cabeceras.join(u'\t');
        for (qsizetype i = 0; i < tabla_.filas.size(); ++i) t += u'\n' + tabla_.filas.fila(i).join(u'\t');
        if (!tabla_.pie.isEmpty()) t += u'\n' + maqueta_.pie().toPlainText();
        return t;
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QAbstractScrollArea::resizeEvent(e);
        ajustar();
    }
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(viewport());
        const qreal arriba = verticalScrollBar()->value();
        const QRectF vista(0, arriba, viewport()->width(), viewport()->height());
        p.translate(0, -arriba);
        const qreal cabeza = maqueta_.alto_cabeza();
        if (arriba < cabeza) maqueta_.pintar_cabeza(p, vista);
        const qreal fila = maqueta_.alto_fila();
        if (arriba < cabeza + fila + vista.height()) maqueta_.pintar_cabecera(p, cabeza);
        const qsizetype primera = std::max<qsizetype>(0, qsizetype((arriba - cabeza - fila) / fila));
        const qsizetype ultima = std::min(maqueta_.filas(), qsizetype((vista.bottom() - cabeza - fila) / fila) + 1);
        maqueta_.pintar_filas(p, cabeza + fila * qreal(primera + 1), primera, ultima);
        const qreal fin = cabeza + fila * qreal(maqueta_.filas() + 1);
        if (vista.bottom() > fin) maqueta_.pintar_pie(p, fin);
        e->accept();
    }

private:
    void ajustar()
    {
        maqueta_.anchura(viewport()->width());
        const qreal alto =
            maqueta_.alto_cabeza() + maqueta_.alto_fila() * qreal(maqueta_.filas() + 1) + maqueta_.alto_pie();
        const qreal maximo = std::max<qreal>(0, alto - viewport()->height());
        verticalScrollBar()->setRange(0, int(std::min<qreal>(maximo, std::numeric_limits<int>::max())));
        verticalScrollBar()->setPageStep(viewport()->height());
        viewport()->update();
    }

    PaginaTabla tabla_;
    MaquetaTabla maqueta_;
};

bool imprimir_documento(const QTextDocument& documento, QPrinter& impresora, QWidget* padre)
{
    // A page size of its own keeps the layout from adding page numbers; the page is
    // laid out at screen resolution and scaled to the printer's printable area.
    const QSizeF hoja = area_util(impresora);
    std::unique_ptr<QTextDocument> copia(documento.clone());
    copia->setPageSize(hoja);
    const int hojas = copia->pageCount();
    ProgresoImpresion progreso(padre, hojas);
    QPainter p;
    if (!p.begin(&impresora)) return false;
    const qreal escala = impresora.resolution() / PPP;
    for (int h = 0; h < hojas; ++h) {
        if (!progreso.hoja(h + 1)) {
            p.end();
            return false;
        }
        if (h > 0 && !impresora.newPage()) return false;
        p.save();
        p.scale(escala, escala);
        p.translate(0, -h * hoja.height());
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = QRectF(0, h * hoja.height(), hoja.width(), hoja.height());
        contexto.palette.setColor(QPalette::Text, Qt::black);
        p.setClipRect(contexto.clip);
        copia->documentLayout()->draw(&p, contexto);
        p.restore();
    }
    p.end();
    return impresora_bien(impresora);
}

bool imprimir_tabla(const PaginaTabla& tabla, QPrinter& impresora, QWidget* padre)
{
    const QSizeF hoja = area_util(impresora);
    MaquetaTabla m(tabla);
    m.anchura(hoja.width());
    const qreal fila = m.alto_fila();
    const qreal cabeza = m.alto_cabeza();
    // Every sheet repeats the header row; the first one carries the head of the page.
    const qsizetype en_primera = std::max<qsizetype>(1, qsizetype((hoja.height() - cabeza - fila) / fila));
    const qsizetype por_hoja = std::max<qsizetype>(1, qsizetype((hoja.height() - fila) / fila));
    const qsizetype resto = std::max<qsizetype>(0, m.filas() - en_primera);
    qsizetype hojas = 1 + (resto + por_hoja - 1) / por_hoja;
    // The text after the table follows the last row, on a sheet of its own when it
    // does not fit under it.
    const qsizetype en_ultima = hojas == 1 ? m.filas() : resto - (hojas - 2) * por_hoja;
    const qreal fin_ultima = (hojas == 1 ? cabeza : 0) + fila * qreal(en_ultima + 1);
    const bool pie_aparte = m.alto_pie() > 0 && fin_ultima + m.alto_pie() > hoja.height();
    if (pie_aparte) ++hojas;
    ProgresoImpresion progreso(padre, int(std::min<qsizetype>(hojas, std::numeric_limits<int>::max())));
    const MemoriaImpresion memoria;
    QPainter p;
    if (!p.begin(&impresora)) return false;
    const qreal escala = impresora.resolution() / PPP;
    qsizetype siguiente = 0;
    for (qsizetype h = 0; h < hojas; ++h) {
        if (!progreso.hoja(int(h + 1))) {
            p.end();
            return false;
        }
        if (h > 0 && !impresora.newPage()) return false;
        p.save();
        p.scale(escala, escala);
        if (pie_aparte && h == hojas - 1) {
            m.pintar_pie(p, 0);
            p.restore();
            continue;
        }
        qreal y = 0;
        if (h == 0) {
            m.pintar_cabeza(p, QRectF(0, 0, hoja.width(), cabeza));
            y = cabeza;
        }
        m.pintar_cabecera(p, y);
        y += fila;
        const qsizetype hasta = std::min(m.filas(), siguiente + (h == 0 ? en_primera : por_hoja));
        m.pintar_filas(p, y, siguiente, hasta);
        y += fila * qreal(hasta - siguiente);
        siguiente = hasta;
        if (!pie_aparte && siguiente >= m.filas()) m.pintar_pie(p, y);
        p.restore();
    }
    p.end();
    return impresora_bien(impresora);
}

CursorEspera::CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }

CursorEspera::~CursorEspera() { terminar(); }

void CursorEspera::terminar()
{
    if (!activo_) return;
    activo_ = false;
    QApplication::restoreOverrideCursor();
}

Visor::Visor(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Visor"));
    setWindowTitle(QStringLiteral("Velmora"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    Menu = new QMenuBar(this);
    Menu->setNativeMenuBar(false);
    QAction* cerrar = Menu->addAction(QStringLiteral("Cerrar"));
    cerrar->setObjectName(QStringLiteral("Menu_Cerrar"));
    connect(cerrar, &QAction::triggered, this, &QWidget::close);

    Label_Titulo = new QLabel(QStringLiteral("Vista Preliminar"), this);
    Label_Titulo->setObjectName(QStringLiteral("Label_Titulo"));
    QFont letra(QStringLiteral("Verdana"));
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    Label_Titulo->setFont(letra);
    Label_Titulo->setAlignment(Qt::AlignCenter);

    Picture_Imprimir = boton_imagen(this, QStringLiteral("Picture_Imprimir"), icono_imprimir(),
                                    QStringLiteral("Imprimir"));
    Picture_Word = boton_imagen(this, QStringLiteral("Picture_Word"), icono_word(),
                                QStringLiteral("Abrir en Word"));
    connect(Picture_Imprimir, &QToolButton::clicked, this, &Visor::Picture_Imprimir_Click);
    connect(Picture_Word, &QToolButton::clicked, this, &Visor::Picture_Word_Click);

    WebVisor = new QTextBrowser(this);
    WebVisor->setObjectName(QStringLiteral("WebVisor"));
    WebVisor->setOpenLinks(false);
    maximizar(this);
}

void Visor::cargar()
{
    QPalette p = Label_Titulo->palette();
    p.setColor(QPalette::WindowText, g_paleta.color_letra_titulo.isEmpty() ? QColor(Qt::black)
                                                                    : color_de(g_paleta.color_letra_titulo));
    Label_Titulo->setPalette(p);
}

void Visor::resizeEvent(QResizeEvent* e)
{
    Pantalla::resizeEvent(e);
    const int ancho = width();
    const int menu = Menu->sizeHint().height();
    Menu->setGeometry(0, 0, ancho, menu);
    Label_Titulo->setGeometry(px(150), menu + px(120), ancho - px(300), px(255));
    const int botones = menu + px(450);
    Picture_Imprimir->move(px(150), botones);
    Picture_Word->move(px(150) + Picture_Imprimir->width() + px(120), botones);
    const QRect pagina(px(150), botones + Picture_Imprimir->height() + px(150), ancho - px(300),
                       std::max(0, height() - px(2000)));
    WebVisor->setGeometry(pagina);
    if (Tabla) Tabla->setGeometry(pagina);
}

void Visor::cargar_pagina(const QString& ruta)
{
    vaciar();
    const QUrl direccion = QUrl::fromLocalFile(ruta);
    if (WebVisor->source() == direccion)
        WebVisor->reload();
    else
        WebVisor->setSource(direccion, QTextDocument::HtmlResource);
    fondos_de_tabla(WebVisor->document()->rootFrame());
}

void Visor::cargar_tabla(PaginaTabla tabla)
{
    vaciar();
    WebVisor->hide();
    Tabla = new VistaTabla(this, std::move(tabla));
    Tabla->viewport()->installEventFilter(this);
    Tabla->setGeometry(WebVisor->geometry());
    Tabla->show();
}

void Visor::vaciar()
{
    delete Tabla;
    Tabla = nullptr;
    WebVisor->clear();
    WebVisor->show();
}

bool Visor::muestra_tabla() const { return Tabla != nullptr; }

QString Visor::texto() const { return Tabla ? Tabla->texto() : WebVisor->toPlainText(); }

void Visor::esperar_pintado(std::shared_ptr<CursorEspera> espera)
{
    espera_ = std::move(espera);
    WebVisor->viewport()->installEventFilter(this);
}

bool Visor::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::Paint && espera_) {
        // The pointer comes back once this paint is done.
        QTimer::singleShot(0, this, [this] { espera_.reset(); });
    }
    return Pantalla::eventFilter(objeto, e);
}

void Visor::Picture_Imprimir_Click()
{
    try {
        if (Tabla) {
            const PaginaTabla* tabla = &Tabla->tabla();
            impresion().imprimir(this, windowTitle(), [this, tabla](QPrinter& impresora) {
                return imprimir_tabla(*tabla, impresora, this);
            });
        } else {
            const QTextDocument* documento = WebVisor->document();
            impresion().imprimir(this, windowTitle(), [this, documento](QPrinter& impresora) {
                return imprimir_documento(*documento, impresora, this);
            });
        }
    } catch (const std::bad_alloc&) {
        mensaje(QStringLiteral("Ocurrió un Error:No hay memoria suficiente para imprimir la página."),
                Botones::Aceptar, Icono::Ninguno);
    }
}

void Visor::Picture_Word_Click()
{
    const QString ruta = ruta_programa(QStringLiteral("visor.html"));
    if (!escritorio().abrir_en_procesador_textos(ruta))
        mensaje(QStringLiteral("Ocurrió un Error:No se ha podido abrir %1 en el procesador de textos.").arg(ruta),
                Botones::Aceptar, Icono::Ninguno);
}

} // namespace velmora
