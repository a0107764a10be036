#include "core/visor.h"

#include "core/base_datos.h"
#include "core/grid.h"
#include "core/paleta.h"
#include "core/rutas.h"
#include "core/servicios.h"
#include "core/texto_celdas.h"

#include <QAbstractScrollArea>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QTimer>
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
        c.drawRect(QRectF(14, 6, 20, 14)); // paper in
        c.setBrush(QColor(0x9A, 0xA4, 0xB0));
        c.drawRoundedRect(QRectF(6, 18, 36, 16), 3, 3); // body
        c.setBrush(Qt::white);
        c.drawRect(QRectF(14, 28, 20, 14)); // paper out
        c.drawLine(QPointF(17, 33), QPointF(31, 33));
        c.drawLine(QPointF(17, 37), QPointF(28, 37));
    });
}

QIcon icono_word()
{
    return icono([](QPainter& c) {
        c.drawRect(QRectF(12, 5, 26, 36)); // sheet
        c.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
        for (int y = 12; y <= 34; y += 4) c.drawLine(QPointF(16, y), QPointF(34, y));
        c.setPen(Qt::NoPen);
        c.setBrush(QColor(0x2B, 0x57, 0x9A));
        c.drawRect(QRectF(4, 20, 20, 20)); // badge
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

Qt::Alignment alineacion_de(const QString& alinea)
{
    if (alinea.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0) return Qt::AlignLeft;
    if (alinea.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0) return Qt::AlignRight;
    return Qt::AlignHCenter;
}

} // namespace

// What the layout reads of one table of a list page.
struct DatosTabla {
    const QString& titulo;
    const QStringList& cabeceras;
    const QStringList& alineaciones;
    const QVector<int>& anchos;
    bool cabeceras_negrita;
    QString fondo_celdas;
    const FilasPagina& filas;
};

// How a table of a list page is laid out at a width, as a browser lays out the page's
// HTML table, its title row (if any) and header row on top. A column is at least as wide as its header and as its widest piece of
// text that never breaks (texto_celdas.h), over all its rows. Room to spare goes to
// the columns by the widths of their whole texts (or by their widths in percent, never
// under those least widths); too little room narrows the columns whose texts break,
// which wrap onto more lines, and a row is as high as its cell of most lines. Where
// even the least widths do not fit, the whole table is drawn smaller. No text is cut.
// Rows are painted a block at a time: backgrounds, one path for all the cell
// borders, then the texts in one pen, each text shaped once and kept (a long page
// repeats its names, dates and amounts), so that a printed sheet stays small.
class MaquetaTabla {
public:
    MaquetaTabla(const DatosTabla& d, const PaginaTabla& colores)
        : d_(d), t_(colores), letra_(letra_celdas(false)), negrita_(letra_celdas(true))
    {
        const DatosTabla& t = d;
        linea_ = std::ceil(std::max(QFontMetricsF(letra_).height(), QFontMetricsF(negrita_).height()));
        const QFontMetricsF cabeceras(t.cabeceras_negrita ? negrita_ : letra_);
        const qsizetype columnas = t.cabeceras.size();
        for (qsizetype c = 0; c < columnas; ++c) {
            // A header never breaks: its whole text is part of its column's least width.
            const qreal cabecera =
                cabeceras.horizontalAdvance(lineas_celda(t.cabeceras[c], SIN_LIMITE).join(u' '));
            const MedidaTexto m = t.filas.medida(c);
            minimos_ << std::max(cabecera, m.irrompible) + 2 * HUECO;
            preferidos_ << std::max(cabecera, m.entero) + 2 * HUECO;
            alineaciones_ << alineacion_de(t.alineaciones.value(c));
        }
        if (!t.fondo_celdas.isEmpty()) fondo_celdas_ = QColor(t.fondo_celdas);
    }

    // The table `ancho` wide less a margin of `margen` on either side.
    void anchura(qreal ancho, qreal margen)
    {
        if (ancho == ancho_ && margen == margen_) return;
        ancho_ = ancho;
        margen_ = margen;
        const qreal util = std::max<qreal>(ancho - 2 * margen_, 1);
        qreal minimo = 0;
        for (qreal m : minimos_) minimo += m;
        escala_ = minimo > util ? util / minimo : 1;
        const QVector<qreal> anchos = repartir(util / escala_);
        bordes_ = {0};
        for (qreal a : anchos) bordes_ << bordes_.last() + a;
        // Lines are broken to their cells' widths: new widths, new lines.
        textos_.clear();
        textos_.resize(2 * anchos.size());
        // The rows' heights are counted when first asked for: a view laid out at one
        // width and then at another counts them once.
        alturas_al_dia_ = false;
    }
    // Heights in page units. A row of one line; the title and header rows.
    qreal alto_linea() const { return (linea_ + RELLENO_V) * escala_; }
    qreal alto_cabecera() const { return alto_linea() * (d_.titulo.isEmpty() ? 1 : 2); }
    // The top of row `i` under the first row's top; arriba(filas()) is the rows' height.
    qreal arriba(qsizetype i) const { return arriba_mesa(i) * escala_; }
    // The last row whose top is at or above `y` (from the first row's top); filas()
    // when `y` is at or under the last row's bottom.
    qsizetype fila_en(qreal y) const
    {
        qsizetype bajo = 0, alto = filas();
        while (bajo < alto) {
            const qsizetype medio = bajo + (alto - bajo + 1) / 2;
            if (arriba(medio) <= y) bajo = medio;
            else alto = medio - 1;
        }
        return bajo;
    }
    // How far a border's pen reaches past a row's edge.
    qreal medio_borde() const { return escala_ / 2; }
    qsizetype filas() const { return d_.filas.size(); }
    const DatosTabla& datos() const { return d_; }

    // The title and header rows, their top at `y`.
    void pintar_cabecera(QPainter& p, qreal y) const
    {
        if (bordes_.size() < 2) return;
        p.save();
        a_la_mesa(p, y);
        const qreal alto = linea_ + RELLENO_V;
        if (!d_.titulo.isEmpty()) {
            // One cell across the columns, its text in the middle.
            if (t_.fondo.isValid()) p.fillRect(QRectF(0, 0, bordes_.last(), alto), t_.fondo);
            lineas(p, {0, alto}, {bordes_.first(), bordes_.last()});
            p.setPen(t_.texto);
            const LineaCelda l = maquetar(lineas_celda(d_.titulo, SIN_LIMITE).join(u' '), negrita_);
            const QPointF origen((bordes_.last() - l.ancho) / 2, (alto - l.alto) / 2);
            for (const QGlyphRun& trozo : l.trozos) p.drawGlyphRun(origen, trozo);
            p.translate(0, alto);
        }
        if (t_.fondo.isValid()) p.fillRect(QRectF(0, 0, bordes_.last(), alto), t_.fondo);
        lineas(p, {0, alto});
        p.setPen(t_.texto);
        for (qsizetype c = 0; c < bordes_.size() - 1; ++c)
            texto(p, 0, alto, c, d_.cabeceras.value(c), Qt::AlignHCenter, true);
        p.restore();
    }
    // Rows `desde`..`hasta` - 1, the first one's top at `y`.
    void pintar_filas(QPainter& p, qreal y, qsizetype desde, qsizetype hasta) const
    {
        if (bordes_.size() < 2 || hasta <= desde) return;
        p.save();
        a_la_mesa(p, y);
        // Each row's top, then the last one's bottom.
        QVector<qreal> ys;
        ys.reserve(hasta - desde + 1);
        for (qsizetype i = desde; i <= hasta; ++i) ys << arriba_mesa(i) - arriba_mesa(desde);
        const qreal ancho = bordes_.last();
        const qsizetype columnas = bordes_.size() - 1;
        if (fondo_celdas_.isValid()) p.fillRect(QRectF(0, 0, ancho, ys.last()), fondo_celdas_);
        if (d_.filas.con_fondos())
            for (qsizetype i = desde; i < hasta; ++i) {
                const qreal arriba = ys[i - desde], alto = ys[i - desde + 1] - arriba;
                for (qsizetype c = 0; c < columnas; ++c) {
                    const QColor fondo = d_.filas.fondo(i, c);
                    if (fondo.isValid())
                        p.fillRect(QRectF(bordes_[c], arriba, bordes_[c + 1] - bordes_[c], alto), fondo);
                }
            }
        lineas(p, ys);
        p.setPen(Qt::black);
        for (qsizetype i = desde; i < hasta; ++i) {
            const qreal arriba = ys[i - desde], alto = ys[i - desde + 1] - arriba;
            const QList<QStringView> fila = d_.filas.celdas(i);
            for (qsizetype c = 0; c < std::min(columnas, fila.size()); ++c)
                texto(p, arriba, alto, c, fila[c], alineaciones_[c], false);
        }
        p.restore();
    }

private:
    static constexpr qreal RELLENO = 2;
    // What separates a cell's text from its neighbour's: its padding and border.
    static constexpr qreal HUECO = RELLENO + 1;
    // A row's height beyond its lines: padding above and below and one border.
    static constexpr qreal RELLENO_V = 2 * RELLENO + 1;
    static constexpr qreal SIN_LIMITE = std::numeric_limits<qreal>::max();
    // Texts kept per column before the column's store starts again.
    static constexpr qsizetype TEXTOS_POR_COLUMNA = 4096;

    // A line of a cell, shaped: its glyphs from the line's left edge and top.
    struct LineaCelda {
        QList<QGlyphRun> trozos;
        qreal ancho = 0;
        qreal alto = 0;
    };
    struct TextoCelda {
        QVector<LineaCelda> lineas;
    };

    // The painter at the table's left edge and `y`, in the table's own units.
    void a_la_mesa(QPainter& p, qreal y) const
    {
        p.translate(margen_, y);
        p.scale(escala_, escala_);
    }

    qreal arriba_mesa(qsizetype i) const
    {
        if (!alturas_al_dia_) alturas();
        const qreal lineas = acumuladas_.isEmpty() ? qreal(i) : qreal(acumuladas_[i]);
        return qreal(i) * RELLENO_V + lineas * linea_;
    }

    // The room for the texts of column `c`.
    qreal interior(qsizetype c) const { return bordes_[c + 1] - bordes_[c] - 2 * HUECO; }

    // The columns' widths in a table `ancho` wide, which their least widths fit.
    QVector<qreal> repartir(qreal ancho) const
    {
        const qsizetype columnas = minimos_.size();
        QVector<qreal> anchos = minimos_;
        qreal minimo = 0, preferido = 0;
        int por_ciento = 0;
        for (qsizetype c = 0; c < columnas; ++c) {
            minimo += minimos_[c];
            preferido += preferidos_[c];
            por_ciento += std::max(d_.anchos.value(c), 0);
        }
        if (por_ciento > 0) {
            // Each column its percent of the room that the columns held at their least
            // width leave, until no column's share is under its least width.
            QVector<bool> fija(columnas);
            for (qsizetype c = 0; c < columnas; ++c) fija[c] = d_.anchos.value(c) <= 0;
            qreal libre = ancho;
            int repartido = 0;
            for (bool cambio = true; cambio;) {
                cambio = false;
                libre = ancho;
                repartido = 0;
                for (qsizetype c = 0; c < columnas; ++c) {
                    if (fija[c]) libre -= minimos_[c];
                    else repartido += d_.anchos[c];
                }
                for (qsizetype c = 0; c < columnas; ++c)
                    if (!fija[c] && libre * d_.anchos[c] / repartido < minimos_[c]) fija[c] = cambio = true;
            }
            for (qsizetype c = 0; c < columnas; ++c)
                if (!fija[c]) anchos[c] = libre * d_.anchos[c] / repartido;
            // Every column held: what is left goes by their widths.
            if (repartido == 0 && minimo > 0)
                for (qsizetype c = 0; c < columnas; ++c) anchos[c] += (ancho - minimo) * minimos_[c] / minimo;
            return anchos;
        }
        for (qsizetype c = 0; c < columnas; ++c) {
            const qreal p = preferidos_[c], m = minimos_[c];
            anchos[c] = preferido <= 0       ? ancho / qreal(columnas)
                        : preferido <= ancho ? p + (ancho - preferido) * p / preferido
                        : preferido > minimo ? m + (p - m) * (ancho - minimo) / (preferido - minimo)
                                             : m;
        }
        return anchos;
    }

    // The lines of every row, once a column is narrower than its widest text.
    void alturas() const
    {
        alturas_al_dia_ = true;
        acumuladas_.clear();
        QVector<qsizetype> partidas;
        for (qsizetype c = 0; c < bordes_.size() - 1; ++c)
            if (d_.filas.medida(c).entero > interior(c) + 1.0 / 128) partidas << c;
        if (partidas.isEmpty()) return;
        const qsizetype n = d_.filas.size();
        acumuladas_.resize(n + 1);
        acumuladas_[0] = 0;
        for (qsizetype i = 0; i < n; ++i) {
            qsizetype lineas = 1;
            for (qsizetype c : partidas)
                lineas = std::max(lineas, cuenta_lineas_celda(d_.filas.celda(i, c), interior(c)));
            acumuladas_[i + 1] = acumuladas_[i] + quint32(lineas);
        }
    }

    // The borders of rows with these tops (and the last one's bottom), as one path;
    // between the columns' borders, or those given.
    void lineas(QPainter& p, const QVector<qreal>& ys, const QVector<qreal>& verticales = {}) const
    {
        QPainterPath camino;
        const qreal derecha = bordes_.last();
        for (qreal y : ys) {
            camino.moveTo(0, y);
            camino.lineTo(derecha, y);
        }
        for (qreal x : verticales.isEmpty() ? bordes_ : verticales) {
            camino.moveTo(x, ys.first());
            camino.lineTo(x, ys.last());
        }
        p.setPen(QPen(t_.borde, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(camino);
    }

    const TextoCelda& maquetado(qsizetype c, QStringView texto, bool cabecera) const
    {
        // A column's header text is kept apart from its rows' (it never breaks, and
        // may be in another font).
        QHash<QString, TextoCelda>& guardados = textos_[cabecera ? bordes_.size() - 1 + c : c];
        const QString clave = QString::fromRawData(texto.data(), texto.size());
        const auto hallado = guardados.constFind(clave);
        if (hallado != guardados.constEnd()) return *hallado;
        if (guardados.size() >= TEXTOS_POR_COLUMNA) guardados.clear();
        const QFont& letra = cabecera && d_.cabeceras_negrita ? negrita_ : letra_;
        TextoCelda t;
        for (const QString& linea : lineas_celda(texto, cabecera ? SIN_LIMITE : interior(c)))
            t.lineas << maquetar(linea, letra);
        return *guardados.insert(texto.toString(), std::move(t));
    }

    static LineaCelda maquetar(const QString& texto, const QFont& letra)
    {
        QTextLayout capa(texto, letra);
        capa.setCacheEnabled(true); // the glyphs below come from this one shaping
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::NoWrap);
        capa.setTextOption(opcion);
        capa.beginLayout();
        QTextLine linea = capa.createLine();
        capa.endLayout();
        LineaCelda l;
        if (!linea.isValid()) return l;
        l.ancho = linea.naturalTextWidth();
        l.alto = linea.height();
        l.trozos = capa.glyphRuns();
        return l;
    }

    // The text of cell `c` in a row from `arriba`, `alto` high: its lines in the middle.
    void texto(QPainter& p, qreal arriba, qreal alto, qsizetype c, QStringView texto, Qt::Alignment alinea,
               bool cabecera) const
    {
        if (texto.isEmpty()) return;
        const TextoCelda& t = maquetado(c, texto, cabecera);
        const qreal izquierda = bordes_[c] + HUECO, derecha = bordes_[c + 1] - HUECO;
        qreal y = arriba + (alto - linea_ * qreal(t.lineas.size())) / 2;
        for (const LineaCelda& l : t.lineas) {
            const qreal x = alinea & Qt::AlignLeft    ? izquierda
                            : alinea & Qt::AlignRight ? derecha - l.ancho
                                                      : (izquierda + derecha - l.ancho) / 2;
            const QPointF origen(x, y + (linea_ - l.alto) / 2);
            for (const QGlyphRun& trozo : l.trozos) p.drawGlyphRun(origen, trozo);
            y += linea_;
        }
    }

    DatosTabla d_;
    const PaginaTabla& t_; // the page's colours
    QFont letra_, negrita_;
    qreal linea_ = 0; // the height of a line of text
    qreal ancho_ = -1;
    qreal margen_ = 0; // the table's left edge on the page
    qreal escala_ = 1; // the table's size on the page
    QVector<qreal> preferidos_, minimos_;
    QVector<Qt::Alignment> alineaciones_;
    QVector<qreal> bordes_; // from the table's left edge, in its own units
    // The lines of the rows before each row, while some column breaks its texts
    // (empty: one line each).
    mutable QVector<quint32> acumuladas_;
    mutable bool alturas_al_dia_ = false;
    QColor fondo_celdas_;
    // Shaped texts, each broken to its cell: one store per column for the rows, then
    // one per column for the header.
    mutable QVector<QHash<QString, TextoCelda>> textos_;
};

// A list page laid out at a width: its texts through the text layout (the head before
// the first table, what stands between two tables, the text after the last) and its
// tables, one under another.
class MaquetaPagina {
public:
    explicit MaquetaPagina(const PaginaTabla& t)
    {
        tablas_.reserve(1 + t.siguientes.size());
        textos_.push_back(documento(t.cabeza + QStringLiteral("</body></html>")));
        tablas_.push_back(std::make_unique<MaquetaTabla>(DatosTabla{t.titulo_tabla, t.pagina.cabeceras,
                                                                    t.pagina.alineaciones, t.anchos,
                                                                    t.cabeceras_negrita, t.pagina.fondo_celdas, t.filas},
                                                         t));
        for (const TablaSiguiente& s : t.siguientes) {
            textos_.push_back(entre_tablas(s.antes));
            tablas_.push_back(std::make_unique<MaquetaTabla>(
                DatosTabla{s.titulo, s.cabeceras, s.alineaciones, s.anchos, s.cabeceras_negrita, {}, s.filas}, t));
        }
        textos_.push_back(entre_tablas(t.pie));
    }

    void anchura(qreal ancho)
    {
        for (const auto& d : textos_)
            if (d) d->setTextWidth(ancho);
        const qreal margen = textos_.front()->documentMargin();
        for (const auto& m : tablas_) m->anchura(ancho, margen);
    }
    qreal alto_linea() const { return tablas_.front()->alto_linea(); }
    // The whole page's height.
    qreal alto() const
    {
        qreal y = 0;
        for (std::size_t k = 0; k < textos_.size(); ++k) {
            y += alto_texto(k);
            if (k < tablas_.size()) y += tablas_[k]->alto_cabecera() + tablas_[k]->arriba(tablas_[k]->filas());
        }
        return y;
    }

    // What lies in `vista` (page units from the page's top), the page's top at 0.
    void pintar(QPainter& p, const QRectF& vista) const
    {
        qreal y = 0;
        for (std::size_t k = 0; k < textos_.size(); ++k) {
            const qreal alto = alto_texto(k);
            if (alto > 0 && y < vista.bottom() && y + alto > vista.top())
                pintar_texto(p, k, y, vista.translated(0, -y));
            y += alto;
            if (k == tablas_.size()) break;
            const MaquetaTabla& m = *tablas_[k];
            if (y < vista.bottom() && y + m.alto_cabecera() > vista.top()) m.pintar_cabecera(p, y);
            const qreal inicio = y + m.alto_cabecera();
            y = inicio + m.arriba(m.filas());
            if (inicio < vista.bottom() && y > vista.top()) {
                const qsizetype primera = m.fila_en(vista.top() - inicio);
                const qsizetype ultima = std::min(m.filas(), m.fila_en(vista.bottom() - inicio) + 1);
                m.pintar_filas(p, inicio + m.arriba(primera), primera, ultima);
            }
        }
    }

    // A piece of a sheet, its top at `y`: a text whole, or a table's title and header
    // rows with its rows `desde`..`hasta` - 1.
    struct Trozo {
        bool tabla = false;
        std::size_t indice = 0;
        qsizetype desde = 0, hasta = 0;
        qreal y = 0;
    };
    using Hoja = QVector<Trozo>;
    // The page on sheets `alto` high. A table's piece on every sheet it runs onto
    // repeats its title and header rows and takes the rows that fit whole above the
    // bottom margin, borders included; a text goes whole where it fits, else on the
    // next sheet. A row taller than a sheet, or a text, has a sheet of its own.
    QVector<Hoja> hojas(qreal alto) const
    {
        QVector<Hoja> hojas(1);
        qreal y = 0;
        const auto nueva = [&] {
            hojas.push_back({});
            y = 0;
        };
        for (std::size_t k = 0; k < textos_.size(); ++k) {
            const qreal texto = alto_texto(k);
            if (texto > 0) {
                if (y > 0 && y + texto > alto) nueva();
                hojas.last().push_back({false, k, 0, 0, y});
                y += texto;
            }
            if (k == tablas_.size()) break;
            const MaquetaTabla& m = *tablas_[k];
            for (qsizetype siguiente = 0;;) {
                const qreal cabe = alto - y - m.alto_cabecera() - m.medio_borde();
                const qsizetype hasta = std::max(siguiente, m.fila_en(m.arriba(siguiente) + cabe));
                const bool ninguna = cabe < 0 || (hasta == siguiente && siguiente < m.filas());
                if (ninguna && y > 0) {
                    nueva();
                    continue;
                }
                hojas.last().push_back({true, k, siguiente, ninguna ? std::min(siguiente + 1, m.filas()) : hasta, y});
                const Trozo& t = hojas.last().last();
                y += m.alto_cabecera() + m.arriba(t.hasta) - m.arriba(t.desde) + m.medio_borde();
                siguiente = t.hasta;
                if (siguiente >= m.filas()) break;
                nueva();
            }
        }
        return hojas;
    }
    void pintar_hoja(QPainter& p, const Hoja& hoja, const QSizeF& tamano) const
    {
        for (const Trozo& t : hoja) {
            if (!t.tabla) {
                pintar_texto(p, t.indice, t.y, QRectF(0, 0, tamano.width(), tamano.height() - t.y));
                continue;
            }
            const MaquetaTabla& m = *tablas_[t.indice];
            m.pintar_cabecera(p, t.y);
            m.pintar_filas(p, t.y + m.alto_cabecera(), t.desde, t.hasta);
        }
    }

    // The page's texts, a table's cells separated by tabs, one row a line.
    QString texto() const
    {
        QString t = textos_.front()->toPlainText();
        for (std::size_t k = 0; k < tablas_.size(); ++k) {
            if (k > 0 && textos_[k]) t += u'\n' + textos_[k]->toPlainText();
            const DatosTabla& d = tablas_[k]->datos();
            if (!d.titulo.isEmpty()) t += u'\n' + d.titulo;
            t += u'\n' + d.cabeceras.join(u'\t');
            for (qsizetype i = 0; i < d.filas.size(); ++i) t += u'\n' + d.filas.fila(i).join(u'\t');
        }
        if (textos_.back()) t += u'\n' + textos_.back()->toPlainText();
        return t;
    }

private:
    static std::unique_ptr<QTextDocument> documento(const QString& html)
    {
        auto d = std::make_unique<QTextDocument>();
        d->setHtml(html);
        fondos_de_tabla(d->rootFrame());
        return d;
    }
    static std::unique_ptr<QTextDocument> entre_tablas(const QString& html)
    {
        if (html.isEmpty()) return nullptr;
        return documento(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"));
    }
    qreal alto_texto(std::size_t k) const { return textos_[k] ? textos_[k]->size().height() : 0; }
    // Text `k` with its top at `y`; `recorte` from its top.
    void pintar_texto(QPainter& p, std::size_t k, qreal y, const QRectF& recorte) const
    {
        p.save();
        p.translate(0, y);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = recorte;
        contexto.palette.setColor(QPalette::Text, Qt::black);
        textos_[k]->documentLayout()->draw(&p, contexto);
        p.restore();
    }

    std::vector<std::unique_ptr<QTextDocument>> textos_; // before each table, then after the last (null: none)
    std::vector<std::unique_ptr<MaquetaTabla>> tablas_;
};

// A list page on screen, laid out as it prints: only the rows in sight are painted.
// The vertical scroll bar is always there, so the page's width never changes under it.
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
        // Laid out at its first size (its resize event comes before it first paints),
        // not at the size it is made with.
    }
    const PaginaTabla& tabla() const { return tabla_; }
    QString texto() const { return maqueta_.texto(); }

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
        p.translate(0, -arriba);
        maqueta_.pintar(p, QRectF(0, arriba, viewport()->width(), viewport()->height()));
        e->accept();
    }

private:
    void ajustar()
    {
        maqueta_.anchura(viewport()->width());
        verticalScrollBar()->setSingleStep(std::max(1, int(maqueta_.alto_linea())));
        const qreal maximo = std::max<qreal>(0, std::ceil(maqueta_.alto()) - viewport()->height());
        verticalScrollBar()->setRange(0, int(std::min<qreal>(maximo, std::numeric_limits<int>::max())));
        verticalScrollBar()->setPageStep(viewport()->height());
        viewport()->update();
    }

    PaginaTabla tabla_;
    MaquetaPagina maqueta_;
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
    MaquetaPagina m(tabla);
    m.anchura(hoja.width());
    const QVector<MaquetaPagina::Hoja> hojas = m.hojas(hoja.height());
    ProgresoImpresion progreso(padre, int(std::min<qsizetype>(hojas.size(), std::numeric_limits<int>::max())));
    const MemoriaImpresion memoria;
    QPainter p;
    if (!p.begin(&impresora)) return false;
    const qreal escala = impresora.resolution() / PPP;
    for (qsizetype h = 0; h < hojas.size(); ++h) {
        if (!progreso.hoja(int(h + 1))) {
            p.end();
            return false;
        }
        if (h > 0 && !impresora.newPage()) return false;
        p.save();
        p.scale(escala, escala);
        m.pintar_hoja(p, hojas[h], hoja);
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
    Picture_Word = boton_imagen(this, QStringLiteral("Picture_Word"), icono_word(), QStringLiteral("Abrir en Word"));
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
    p.setColor(QPalette::WindowText,
               g_paleta.color_letra_titulo.isEmpty() ? QColor(Qt::black) : color_de(g_paleta.color_letra_titulo));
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
    if (WebVisor->source() == direccion) WebVisor->reload();
    else WebVisor->setSource(direccion, QTextDocument::HtmlResource);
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
        mensaje(QStringLiteral("Ocurrió un Error:No hay memoria suficiente para imprimir la página."), Botones::Aceptar,
                Icono::Ninguno);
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
