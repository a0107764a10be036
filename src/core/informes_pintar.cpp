// The report engine: painting a layout on a printer, the preview and printing.

#include "core/informes.h"

#include "core/servicios.h"
#include "core/trabajo_aparte.h"

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <algorithm>

namespace velmora {

namespace {

QPen pluma(const Control& c)
{
    QPen p(c.color_borde);
    p.setWidthF(std::max(1, c.grosor));
    p.setJoinStyle(Qt::MiterJoin);
    return p;
}

// Size of a picture drawn at its own size, in twips (96 dots per inch when the
// file does not say).
QSizeF tamano_propio(const QImage& im)
{
    const double ppp_x = im.dotsPerMeterX() > 0 ? im.dotsPerMeterX() * 0.0254 : 96.0;
    const double ppp_y = im.dotsPerMeterY() > 0 ? im.dotsPerMeterY() * 0.0254 : 96.0;
    return QSizeF(im.width() * 1440.0 / ppp_x, im.height() * 1440.0 / ppp_y);
}

void dibujar(QPainter& pintor, const Pieza& p, const Fuente& fuente_informe)
{
    const Control& c = p.control;
    switch (c.tipo) {
    case TipoControl::Linea:
        pintor.setPen(pluma(c));
        pintor.drawLine(p.caja.topLeft(), p.caja.bottomRight());
        return;
    case TipoControl::Rectangulo:
        pintor.setPen(c.con_borde ? pluma(c) : QPen(Qt::NoPen));
        pintor.setBrush(c.opaco ? QBrush(c.color_fondo) : QBrush(Qt::NoBrush));
        pintor.drawRect(p.caja);
        return;
    case TipoControl::Imagen:
        if (c.opaco) pintor.fillRect(p.caja, c.color_fondo);
        if (!c.imagen.isNull()) {
            if (c.estirar) {
                pintor.drawImage(p.caja, c.imagen);
            } else {
                pintor.save();
                pintor.setClipRect(p.caja, Qt::IntersectClip);
                pintor.drawImage(QRectF(p.caja.topLeft(), tamano_propio(c.imagen)), c.imagen);
                pintor.restore();
            }
        }
        break;
    case TipoControl::Etiqueta:
    case TipoControl::Campo:
        if (c.opaco) pintor.fillRect(p.caja, c.color_fondo);
        if (!p.lineas.isEmpty()) {
            pintor.setFont(fuente_qt(c.fuente.value_or(fuente_informe)));
            pintor.setPen(c.color_letra);
            // A line wider than its frame is cut at the frame's edges.
            const bool cortar = std::any_of(p.lineas.cbegin(), p.lineas.cend(), [&](const LineaColocada& l) {
                return l.origen.x() < p.caja.left() - 1 || l.origen.x() + l.ancho > p.caja.right() + 1;
            });
            if (cortar) {
                pintor.save();
                pintor.setClipRect(p.caja, Qt::IntersectClip);
            }
            for (const LineaColocada& l : p.lineas) pintor.drawText(l.origen, l.texto);
            if (cortar) pintor.restore();
        }
        break;
    }
    if (c.con_borde) {
        pintor.setPen(pluma(c));
        pintor.setBrush(Qt::NoBrush);
        pintor.drawRect(p.caja);
    }
}

// Paints `hojas` of `m` on `impresora`, whatever thread runs it: the pieces and the
// pictures are read only, and each thread has its own fonts.
bool pintar_hojas(QPrinter& impresora, const Maquetacion& m, const QVector<int>& hojas, const Fuente& fuente,
                  AvanceTrabajo& avance)
{
    QPainter pintor;
    if (!pintor.begin(&impresora)) return false;
    pintor.setRenderHint(QPainter::Antialiasing, true);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const qreal escala = impresora.resolution() / 1440.0;
    pintor.scale(escala, escala);
    // The pieces lie in page order: those of sheet h (from 0) from inicio[h] to inicio[h + 1].
    QVector<qsizetype> inicio(m.paginas + 1);
    for (int h = 0; h <= m.paginas; ++h)
        inicio[h] = std::partition_point(m.piezas.cbegin(), m.piezas.cend(),
                                         [h](const Pieza& p) { return p.pagina <= h; })
                    - m.piezas.cbegin();
    bool primera = true;
    for (int h : hojas) {
        if (!primera && !impresora.newPage()) return false;
        primera = false;
        for (qsizetype i = inicio[h]; i < inicio[h + 1]; ++i) dibujar(pintor, m.piezas[i], fuente);
        avance.avanzar();
    }
    return pintor.end();
}

} // namespace

bool Informe::pintar(QPrinter& impresora) const { return pintar(impresora, maquetar()); }

bool Informe::pintar(QPrinter& impresora, const Maquetacion& m) const
{
    // Every report sets its own paper: nothing carries over from the last one.
    impresora.setFullPage(true);
    impresora.setPageSize(pagina.tamano);
    impresora.setPageOrientation(pagina.orientacion);
    impresora.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    impresora.setDocName(titulo);

    const QVector<int> hojas = hojas_pedidas(impresora, m.paginas);
    if (hojas.isEmpty()) return false;
    // The painting (a PDF file or a printer's spool written, a preview's sheets recorded)
    // runs beside the windows. Nothing on the windows' thread uses the printer meanwhile:
    // a preview holds its own sheets off the screen while they are made anew
    // (ImpresionReal::vista_previa).
    bool bien = false;
    trabajo_aparte(QStringLiteral("Preparando el informe ..."), [&](AvanceTrabajo& avance) {
        avance.poner_total(hojas.size());
        bien = pintar_hojas(impresora, m, hojas, fuente, avance);
    });
    return bien;
}

namespace {

// A report of many rows takes a while to lay out: it is done beside the windows.
Maquetacion maquetar_aparte(const Informe& informe)
{
    Maquetacion m;
    trabajo_aparte(QStringLiteral("Preparando el informe ..."), [&](AvanceTrabajo&) { m = informe.maquetar(); });
    return m;
}

} // namespace

bool Informe::mostrar(QWidget* padre) const
{
    const Maquetacion m = maquetar_aparte(*this);
    return impresion().vista_previa(
        padre, titulo, [this, &m](QPrinter& p) { return pintar(p, m); }, pagina.orientacion);
}

bool Informe::imprimir(QWidget* padre) const
{
    const Maquetacion m = maquetar_aparte(*this);
    return impresion().imprimir(
        padre, titulo, [this, &m](QPrinter& p) { return pintar(p, m); }, pagina.orientacion, m.paginas);
}

} // namespace velmora
