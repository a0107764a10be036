#include "data/maqueta_tabla.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace velmora {

namespace {

constexpr QChar SEPARADOR_CELDAS = FilaCeldas::SEPARADOR;

Qt::Alignment alineacion_de(const QString& alinea)
{
    if (alinea.compare(QLatin1String("left"), Qt::CaseInsensitive) == 0) return Qt::AlignLeft;
    if (alinea.compare(QLatin1String("right"), Qt::CaseInsensitive) == 0) return Qt::AlignRight;
    return Qt::AlignHCenter;
}

} // namespace

// One table of a page laid out at a width (as Maqueta says), its title row (if any)
// and header row on top. Rows are painted a block at a time: backgrounds, one path
// for all the cell borders, then the texts in one pen, each text shaped once and kept
// (a long page repeats its names, dates and amounts), so that a printed sheet stays
// small.
class MaquetaTabla {
public:
    MaquetaTabla(const TablaMaqueta& d, const PaginaMaqueta& colores)
        : d_(d), t_(colores), letra_(letra_celdas(false)), negrita_(letra_celdas(true))
    {
        const TablaMaqueta& t = d;
        linea_ = std::ceil(std::max(QFontMetricsF(letra_).height(), QFontMetricsF(negrita_).height()));
        const QFontMetricsF cabeceras(t.cabeceras_negrita ? negrita_ : letra_);
        const qsizetype columnas = t.cabeceras.size();
        for (qsizetype c = 0; c < columnas; ++c) {
            // A header never breaks: its whole text is part of its column's least width.
            const qreal cabecera = cabeceras.horizontalAdvance(lineas_celda(t.cabeceras[c], SIN_LIMITE).join(u' '));
            const MedidaTexto m = t.filas.medida(c);
            minimos_ << std::max(cabecera, m.irrompible) + 2 * HUECO;
            preferidos_ << std::max(cabecera, m.pedido) + 2 * HUECO;
            alineaciones_ << alineacion_de(t.alineaciones.value(c));
        }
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
    const TablaMaqueta& datos() const { return d_; }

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
    // Where the part of row `i` that starts `desde` under its top and has `cabe` of
    // room ends (page units from the row's top): the row's bottom when the rest fits,
    // else as low as it can between two lines of every cell (its cells' lines as a
    // cut row lays them, on one another's lines).
    qreal corte(qsizetype i, qreal desde, qreal cabe) const
    {
        const qreal alto = arriba_mesa(i + 1) - arriba_mesa(i);
        const qreal tope = (desde + cabe) / escala_;
        if (tope >= alto) return alto * escala_;
        const QList<QStringView> fila = d_.filas.celdas(i);
        const qsizetype columnas = std::min(bordes_.size() - 1, fila.size());
        qreal y = tope;
        for (bool movido = true; movido;) {
            movido = false;
            for (qsizetype c = 0; c < columnas; ++c) {
                if (fila[c].isEmpty()) continue;
                const qsizetype n = maquetado(c, fila[c], false).lineas.size();
                const qreal primera = primera_linea(alto, n, true);
                const qreal j = std::floor((y - primera) / linea_);
                const qreal arriba_linea = primera + j * linea_;
                if (j >= 0 && j < qreal(n) && y > arriba_linea + 1e-6) {
                    y = arriba_linea;
                    movido = true;
                }
            }
        }
        // A line taller than the room is cut where the room ends.
        if (y <= desde / escala_ + 1e-6) y = tope;
        return y * escala_;
    }

    // Rows `desde`..`hasta` - 1, the first one's top at `y`, less the first row's top
    // `cortado_arriba` high and the last row's bottom `cortado_abajo` high (page units).
    void pintar_filas(QPainter& p, qreal y, qsizetype desde, qsizetype hasta, qreal cortado_arriba = 0,
                      qreal cortado_abajo = 0) const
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
        // A cut row is painted whole, shown between its cuts, each cut closed by a border.
        const bool cortada = cortado_arriba > 0 || cortado_abajo > 0;
        const qreal corte_arriba = cortado_arriba / escala_, corte_abajo = ys.last() - cortado_abajo / escala_;
        if (cortada) {
            p.translate(0, -corte_arriba);
            p.save();
            p.setClipRect(QRectF(-1, corte_arriba, ancho + 2, corte_abajo - corte_arriba), Qt::IntersectClip);
        }
        if (d_.fondo_celdas.isValid()) p.fillRect(QRectF(0, 0, ancho, ys.last()), d_.fondo_celdas);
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
            const bool partida = (i == desde && cortado_arriba > 0) || (i == hasta - 1 && cortado_abajo > 0);
            const QList<QStringView> fila = d_.filas.celdas(i);
            for (qsizetype c = 0; c < std::min(columnas, fila.size()); ++c)
                texto(p, arriba, alto, c, fila[c], alineaciones_[c], false, corte_arriba, corte_abajo, partida);
        }
        if (cortada) {
            p.restore();
            lineas(p, {corte_arriba, corte_abajo});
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

    // Where the first of a cell's `n` lines lies in a row `alto` high, from its top: in
    // the middle. A row cut between sheets (`partida`) puts every cell on the row's own
    // lines, half a line higher where the middle falls between two, so that a cut
    // between two lines of one cell is between two lines of every other.
    qreal primera_linea(qreal alto, qsizetype n, bool partida) const
    {
        if (!partida) return (alto - linea_ * qreal(n)) / 2;
        const qreal sobran = std::max<qreal>(0, std::round((alto - RELLENO_V) / linea_) - qreal(n));
        return RELLENO_V / 2 + std::floor(sobran / 2) * linea_;
    }

    // The text of cell `c` in a row from `arriba`, `alto` high: its lines in the middle,
    // those that lie between `desde` and `hasta` (the part of a cut row on this sheet).
    void texto(QPainter& p, qreal arriba, qreal alto, qsizetype c, QStringView texto, Qt::Alignment alinea,
               bool cabecera, qreal desde = -SIN_LIMITE, qreal hasta = SIN_LIMITE, bool partida = false) const
    {
        if (texto.isEmpty()) return;
        const TextoCelda& t = maquetado(c, texto, cabecera);
        const qreal izquierda = bordes_[c] + HUECO, derecha = bordes_[c + 1] - HUECO;
        qreal y = arriba + primera_linea(alto, t.lineas.size(), partida);
        for (const LineaCelda& l : t.lineas) {
            if (y < desde - 1e-6 || y + linea_ > hasta + 1e-6) {
                y += linea_;
                continue;
            }
            const qreal x = alinea & Qt::AlignLeft    ? izquierda
                            : alinea & Qt::AlignRight ? derecha - l.ancho
                                                      : (izquierda + derecha - l.ancho) / 2;
            const QPointF origen(x, y + (linea_ - l.alto) / 2);
            for (const QGlyphRun& trozo : l.trozos) p.drawGlyphRun(origen, trozo);
            y += linea_;
        }
    }

    const TablaMaqueta& d_;
    const PaginaMaqueta& t_; // the page's colours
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
    // Shaped texts, each broken to its cell: one store per column for the rows, then
    // one per column for the header.
    mutable QVector<QHash<QString, TextoCelda>> textos_;
};

namespace {

std::unique_ptr<QTextDocument> documento(const QString& html)
{
    auto d = std::make_unique<QTextDocument>();
    d->setHtml(html);
    fondos_de_tabla(d->rootFrame());
    return d;
}

// What stands between two tables or after the last, laid out as text.
std::unique_ptr<QTextDocument> entre_tablas(const QString& html)
{
    if (html.isEmpty()) return nullptr;
    return documento(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"));
}

} // namespace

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

QStringList FilaCeldas::lista() const
{
    QStringList l;
    l.reserve(size());
    for (qsizetype c = 0; c < size(); ++c) l << celda(c).toString();
    return l;
}

namespace {

char16_t* copiar(char16_t* p, QStringView t)
{
    if (!t.isEmpty()) std::memcpy(p, t.utf16(), size_t(t.size()) * sizeof(char16_t));
    return p + t.size();
}

} // namespace

FilasPagina::FilasPagina(const FilasPagina& otras) : fondos_(otras.fondos_), medidas_(otras.medidas_)
{
    filas_.reserve(otras.size());
    for (qsizetype i = 0; i < otras.size(); ++i) {
        const QStringView t = otras.texto(i);
        copiar(sitio(t.size()), t);
    }
}

FilasPagina& FilasPagina::operator=(const FilasPagina& otras)
{
    if (this != &otras) *this = FilasPagina(otras);
    return *this;
}

void FilasPagina::medir(qsizetype c, QStringView celda)
{
    if (medidas_.size() <= c) medidas_.resize(c + 1);
    const MedidaTexto m = medir_celda(celda);
    MedidaTexto& columna = medidas_[c];
    columna.entero = std::max(columna.entero, m.entero);
    columna.pedido = std::max(columna.pedido, m.pedido);
    columna.irrompible = std::max(columna.irrompible, m.irrompible);
}

char16_t* FilasPagina::sitio(qsizetype largo)
{
    if (bloques_.empty() || largo > tam_ultimo_ - usado_) {
        tam_ultimo_ = std::max(largo, BLOQUE);
        bloques_.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(tam_ultimo_)));
        usado_ = 0;
    }
    char16_t* p = bloques_.back().get() + usado_;
    usado_ += largo;
    filas_.push_back({p, largo});
    return p;
}

void FilasPagina::anadir_fondos(const QVector<QColor>& fondos)
{
    if (!fondos.isEmpty() || !fondos_.isEmpty()) {
        fondos_.resize(filas_.size() - 1);
        fondos_.push_back(fondos);
    }
}

void FilasPagina::anadir(const QStringList& celdas, const QVector<QColor>& fondos)
{
    qsizetype largo = celdas.isEmpty() ? 0 : celdas.size() - 1;
    for (qsizetype c = 0; c < celdas.size(); ++c) {
        medir(c, celdas[c]);
        largo += celdas[c].size();
    }
    char16_t* p = sitio(largo);
    for (qsizetype c = 0; c < celdas.size(); ++c) {
        if (c > 0) *p++ = SEPARADOR_CELDAS.unicode();
        p = copiar(p, celdas[c]);
    }
    anadir_fondos(fondos);
}

void FilasPagina::anadir(const FilaCeldas& fila, const QVector<QColor>& fondos)
{
    for (qsizetype c = 0; c < fila.size(); ++c) medir(c, fila.celda(c));
    const QStringView t = fila.unida();
    copiar(sitio(t.size()), t);
    anadir_fondos(fondos);
}

QColor FilasPagina::fondo(qsizetype i, qsizetype c) const
{
    if (i < 0 || i >= fondos_.size()) return {};
    return fondos_[i].value(c);
}

QStringList FilasPagina::fila(qsizetype i) const
{
    if (i < 0 || i >= filas_.size()) return {};
    return texto(i).toString().split(SEPARADOR_CELDAS);
}

void FilasPagina::fila(qsizetype i, FilaCeldas& fila) const
{
    fila.vaciar();
    if (i < 0 || i >= filas_.size()) return;
    for (QStringView c : texto(i).split(SEPARADOR_CELDAS)) fila.anadir(c);
}

QList<QStringView> FilasPagina::celdas(qsizetype i) const
{
    if (i < 0 || i >= filas_.size()) return {};
    return texto(i).split(SEPARADOR_CELDAS);
}

QStringView FilasPagina::celda(qsizetype i, qsizetype c) const
{
    if (i < 0 || i >= filas_.size() || c < 0) return {};
    const QStringView fila = texto(i);
    qsizetype inicio = 0;
    for (; c > 0; --c) {
        const qsizetype separador = fila.indexOf(SEPARADOR_CELDAS, inicio);
        if (separador < 0) return {};
        inicio = separador + 1;
    }
    const qsizetype fin = fila.indexOf(SEPARADOR_CELDAS, inicio);
    return fila.sliced(inicio, (fin < 0 ? fila.size() : fin) - inicio);
}

Maqueta::Maqueta(const PaginaMaqueta& pagina)
{
    tablas_.reserve(pagina.tablas.size());
    textos_.push_back(documento(pagina.cabeza + QStringLiteral("</body></html>")));
    for (const TablaMaqueta& t : pagina.tablas) {
        if (!tablas_.empty()) textos_.push_back(entre_tablas(t.antes));
        tablas_.push_back(std::make_unique<MaquetaTabla>(t, pagina));
    }
    textos_.push_back(entre_tablas(pagina.pie));
}

Maqueta::~Maqueta() = default;

qreal Maqueta::alto_linea() const { return tablas_.empty() ? 0 : tablas_.front()->alto_linea(); }

qreal Maqueta::alto_texto(std::size_t k) const { return textos_[k] ? textos_[k]->size().height() : 0; }

void Maqueta::anchura(qreal ancho)
{
    for (const auto& d : textos_)
        if (d) d->setTextWidth(ancho);
    const qreal margen = textos_.front()->documentMargin();
    for (const auto& m : tablas_) m->anchura(ancho, margen);
}

qreal Maqueta::alto() const
{
    qreal y = 0;
    for (std::size_t k = 0; k < textos_.size(); ++k) {
        y += alto_texto(k);
        if (k < tablas_.size()) y += tablas_[k]->alto_cabecera() + tablas_[k]->arriba(tablas_[k]->filas());
    }
    return y;
}

void Maqueta::pintar(QPainter& p, const QRectF& vista) const
{
    qreal y = 0;
    for (std::size_t k = 0; k < textos_.size(); ++k) {
        const qreal alto = alto_texto(k);
        if (alto > 0 && y < vista.bottom() && y + alto > vista.top()) pintar_texto(p, k, y, vista.translated(0, -y));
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

QVector<Maqueta::Hoja> Maqueta::hojas(qreal alto) const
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
        qreal hecho = 0; // the top of row `siguiente` that went on the sheets before
        for (qsizetype siguiente = 0;;) {
            const qreal cabe = alto - y - m.alto_cabecera() - m.medio_borde();
            const qsizetype hasta = std::max(siguiente, m.fila_en(m.arriba(siguiente) + hecho + cabe));
            const bool ninguna = cabe < 0 || (hasta == siguiente && siguiente < m.filas());
            if (ninguna && y > 0) {
                nueva();
                continue;
            }
            Trozo t{true, k, siguiente, ninguna ? std::min(siguiente + 1, m.filas()) : hasta, y, hecho, 0};
            if (ninguna && siguiente < m.filas() && cabe >= m.alto_linea()) {
                // A row taller than the sheet: the lines that fit, the rest on the next.
                const qreal fila = m.arriba(siguiente + 1) - m.arriba(siguiente);
                const qreal resto = fila - m.corte(siguiente, hecho, cabe);
                if (resto > 1e-6) t.cortado_abajo = resto;
            }
            hojas.last().push_back(t);
            y += m.alto_cabecera() + m.arriba(t.hasta) - m.arriba(t.desde) - t.cortado_arriba - t.cortado_abajo
                 + m.medio_borde();
            if (t.cortado_abajo > 0) {
                hecho = m.arriba(t.hasta) - m.arriba(t.desde) - t.cortado_abajo;
            } else {
                siguiente = t.hasta;
                hecho = 0;
            }
            if (siguiente >= m.filas()) break;
            nueva();
        }
    }
    return hojas;
}

void Maqueta::pintar_hoja(QPainter& p, const Hoja& hoja, const QSizeF& tamano) const
{
    for (const Trozo& t : hoja) {
        if (!t.tabla) {
            pintar_texto(p, t.indice, t.y, QRectF(0, 0, tamano.width(), tamano.height() - t.y));
            continue;
        }
        const MaquetaTabla& m = *tablas_[t.indice];
        m.pintar_cabecera(p, t.y);
        m.pintar_filas(p, t.y + m.alto_cabecera(), t.desde, t.hasta, t.cortado_arriba, t.cortado_abajo);
    }
}

QString Maqueta::texto() const
{
    QString t = textos_.front()->toPlainText();
    for (std::size_t k = 0; k < tablas_.size(); ++k) {
        if (k > 0 && textos_[k]) t += u'\n' + textos_[k]->toPlainText();
        const TablaMaqueta& d = tablas_[k]->datos();
        if (!d.titulo.isEmpty()) t += u'\n' + d.titulo;
        t += u'\n' + d.cabeceras.join(u'\t');
        for (qsizetype i = 0; i < d.filas.size(); ++i) t += u'\n' + d.filas.fila(i).join(u'\t');
    }
    if (textos_.back()) t += u'\n' + textos_.back()->toPlainText();
    return t;
}

void Maqueta::pintar_texto(QPainter& p, std::size_t k, qreal y, const QRectF& recorte) const
{
    p.save();
    p.translate(0, y);
    QAbstractTextDocumentLayout::PaintContext contexto;
    contexto.clip = recorte;
    contexto.palette.setColor(QPalette::Text, Qt::black);
    textos_[k]->documentLayout()->draw(&p, contexto);
    p.restore();
}

} // namespace velmora
