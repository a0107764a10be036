/*
 * Draws the pictures with QPainter at run time, so no image files are loaded. The motif helpers
 * take a painter and a place and set the pen and brush they use, so they can be called one after
 * another, with later ones lying over earlier ones. imagen_barra chooses and stacks them by
 * control name on a transparent canvas from lienzo; the calendar, the company picture and the
 * arrow icons follow the same pattern at other sizes.
 */
#include "main_window/iconos.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velmora {

namespace {

// QColor is a plain value that can be built before the application object exists. QPixmap cannot,
// so pixmaps are made inside the functions.
const QColor tinta(52, 63, 82);
const QColor acento(208, 113, 59);
const QColor fondo_dibujo(250, 247, 242);
const QColor verde(46, 139, 87);
const QColor rojo(200, 40, 40);

QPixmap lienzo(int ancho, int alto)
{
    QPixmap p(ancho, alto);
    // A new QPixmap starts with undefined pixels, so it has to be cleared before drawing.
    p.fill(Qt::transparent);
    return p;
}

void casa(QPainter& p, const QRectF& r)
{
    // The box r sets all the sizes. For the 40 x 40 box at (18, 10) the eaves end at y 28, while
    // the body fills x 24 to 52 and y 26.8 to 50, so the roof overhangs it by 6 on each side.
    QPainterPath tejado;
    tejado.moveTo(r.left(), r.top() + r.height() * 0.45);
    tejado.lineTo(r.center().x(), r.top());
    tejado.lineTo(r.right(), r.top() + r.height() * 0.45);
    p.setPen(QPen(acento, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tejado);
    const QRectF cuerpo(r.left() + r.width() * 0.15, r.top() + r.height() * 0.42, r.width() * 0.7, r.height() * 0.58);
    p.setPen(QPen(tinta, 2));
    p.setBrush(fondo_dibujo);
    p.drawRect(cuerpo);
    p.setBrush(tinta);
    p.drawRect(QRectF(cuerpo.center().x() - cuerpo.width() * 0.12, cuerpo.bottom() - cuerpo.height() * 0.55,
                      cuerpo.width() * 0.24, cuerpo.height() * 0.55));
}

void persona(QPainter& p, const QPointF& c, double t, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // The point c lies just below the top of the shoulders, and t scales the whole figure. With
    // c.y 32 and t 28 the head reaches from y 8.2 to 25 and the shoulders from 27.8 to 43.2.
    p.drawEllipse(QPointF(c.x(), c.y() - t * 0.55), t * 0.3, t * 0.3);
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock, so 0 to 180 * 16
    // is the upper half of the disc.
    p.drawPie(QRectF(c.x() - t * 0.55, c.y() - t * 0.15, t * 1.1, t * 1.1), 0, 180 * 16);
}

void calendario(QPainter& p, const QRectF& r)
{
    p.setPen(QPen(tinta, 2));
    p.setBrush(fondo_dibujo);
    p.drawRoundedRect(r, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(acento);
    p.drawRect(QRectF(r.left() + 1, r.top() + 1, r.width() - 2, r.height() * 0.25));
    p.setBrush(tinta);
    // A fifth of the width for four columns leaves a margin at both sides: the marks run from 0.7
    // to 4.2 cells. The rows start at 36, 56 and 76 % of the height, clear of the band, which
    // takes about the top quarter.
    const double celda = r.width() / 5.0;
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(r.left() + celda * (c + 0.7), r.top() + r.height() * 0.36 + f * r.height() * 0.2,
                              celda * 0.5, r.height() * 0.1));
}

void circulo_marca(QPainter& p, const QPointF& c, double radio, const QColor& color)
{
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(color);
    p.drawEllipse(c, radio, radio);
}

void mas(QPainter& p, const QPointF& c)
{
    circulo_marca(p, c, 9, verde);
    p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x() - 4.5, c.y()), QPointF(c.x() + 4.5, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - 4.5), QPointF(c.x(), c.y() + 4.5));
}

void lupa(QPainter& p, const QPointF& c)
{
    p.setPen(QPen(tinta, 3.5, Qt::SolidLine, Qt::RoundCap));
    // The handle starts inside the lens, about 5.7 from its centre against a radius of 7, and is
    // drawn first so that the lens covers its end.
    p.drawLine(QPointF(c.x() + 4, c.y() + 4), QPointF(c.x() + 10, c.y() + 10));
    p.setPen(QPen(tinta, 2.5));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(c, 7, 7);
}

void llave(QPainter& p, const QPointF& c)
{
    p.setPen(QPen(acento.darker(130), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(c.x() - 6, c.y()), 5, 5);
    p.drawLine(QPointF(c.x() - 1, c.y()), QPointF(c.x() + 11, c.y()));
    p.drawLine(QPointF(c.x() + 8, c.y()), QPointF(c.x() + 8, c.y() + 5));
    p.drawLine(QPointF(c.x() + 11, c.y()), QPointF(c.x() + 11, c.y() + 4));
}

void estrella(QPainter& p, const QPointF& c)
{
    QPolygonF puntas;
    // Ten corners 36 degrees apart alternate between radius 9.5 and 4. The first is at -90
    // degrees, which is straight up because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double radio = i % 2 ? 4.0 : 9.5;
        const double angulo = -M_PI / 2 + i * M_PI / 5;
        puntas << QPointF(c.x() + radio * std::cos(angulo), c.y() + radio * std::sin(angulo));
    }
    p.setPen(QPen(acento.darker(140), 1));
    p.setBrush(QColor(245, 190, 60));
    p.drawPolygon(puntas);
}

void reloj(QPainter& p, const QPointF& c)
{
    circulo_marca(p, c, 9, tinta);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, QPointF(c.x(), c.y() - 6));
    p.drawLine(c, QPointF(c.x() + 4.5, c.y()));
}

void exclamacion(QPainter& p, const QPointF& c)
{
    circulo_marca(p, c, 10, rojo);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(c.x(), c.y() - 5), QPointF(c.x(), c.y() + 1));
    // The round cap of the 3 wide pen turns this point into a dot.
    p.drawPoint(QPointF(c.x(), c.y() + 5));
}

void campana(QPainter& p, const QRectF& r)
{
    QPainterPath cuerpo;
    // One curve climbs from the left rim to the top, its mirror image descends to the right rim,
    // and closing the path draws the straight lower edge.
    cuerpo.moveTo(r.left(), r.bottom() - r.height() * 0.18);
    cuerpo.cubicTo(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.3, r.left() + r.width() * 0.1, r.top(),
                   r.center().x(), r.top() + r.height() * 0.05);
    cuerpo.cubicTo(r.right() - r.width() * 0.1, r.top(), r.right() - r.width() * 0.2, r.bottom() - r.height() * 0.3,
                   r.right(), r.bottom() - r.height() * 0.18);
    cuerpo.closeSubpath();
    p.setPen(QPen(tinta, 2));
    p.setBrush(QColor(245, 190, 60));
    p.drawPath(cuerpo);
    p.setBrush(tinta);
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - r.height() * 0.08), r.width() * 0.09, r.width() * 0.09);
}

} // namespace

QPixmap imagen_barra(const QString& control)
{
    // A name that matches no branch gets this canvas back empty and transparent.
    QPixmap pm = lienzo(77, 65);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF zona(18, 10, 40, 40);
    // Centre of the small marks laid over the lower right of the main motif; the magnifier and the
    // key use points of their own.
    const QPointF esquina(54, 44);
    if (control == QLatin1String("Picture_Casas")) {
        casa(p, zona);
        mas(p, esquina);
    } else if (control == QLatin1String("Picture_BuscarCasas")) {
        casa(p, zona);
        lupa(p, QPointF(52, 40));
    } else if (control == QLatin1String("Picture_VerDisponibles")) {
        casa(p, zona);
        estrella(p, esquina);
    } else if (control == QLatin1String("Picture_Alquilar")) {
        casa(p, zona);
        llave(p, QPointF(50, 46));
    } else if (control == QLatin1String("Picture_EntradasSalidas")) {
        calendario(p, QRectF(17, 12, 42, 38));
        casa(p, QRectF(44, 32, 20, 20));
    } else if (control == QLatin1String("Picture_Clientes")) {
        persona(p, QPointF(38, 32), 28, tinta);
        mas(p, esquina);
    } else if (control == QLatin1String("Picture_Ver_Clientes")) {
        persona(p, QPointF(30, 32), 24, tinta.lighter(150));
        persona(p, QPointF(44, 35), 26, tinta);
    } else if (control == QLatin1String("Picture_Avisos")) {
        campana(p, QRectF(20, 10, 36, 42));
    } else if (control == QLatin1String("Picture_Citas") || control == QLatin1String("Picture_Agenda")) {
        calendario(p, QRectF(17, 10, 42, 38));
        reloj(p, esquina);
    } else if (control == QLatin1String("Picture_Buscar_Citas")) {
        calendario(p, QRectF(17, 10, 42, 38));
        lupa(p, QPointF(52, 40));
    } else if (control == QLatin1String("Picture_Citas_Hoy")) {
        calendario(p, QRectF(17, 10, 42, 38));
        exclamacion(p, esquina);
    } else if (control == QLatin1String("Picture_Pagos")) {
        p.setPen(QPen(tinta, 2));
        p.setBrush(QColor(235, 245, 235));
        p.drawRoundedRect(QRectF(14, 18, 48, 28), 3, 3);
        p.setBrush(verde);
        p.drawEllipse(QPointF(38, 32), 8, 8);
    }
    return pm;
}

QPixmap imagen_calendario()
{
    QPixmap pm = lienzo(24, 24);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    calendario(p, QRectF(2, 3, 20, 19));
    return pm;
}

QPixmap imagen_empresa_diseno()
{
    QPixmap pm(267, 114);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    casa(p, QRectF(20, 22, 70, 70));
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(22);
    f.setBold(true);
    p.setFont(f);
    p.setPen(tinta);
    p.drawText(QRectF(100, 30, 160, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora"));
    f.setPixelSize(12);
    f.setBold(false);
    p.setFont(f);
    p.setPen(acento);
    p.drawText(QRectF(100, 60, 160, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Inmobiliarios"));
    return pm;
}

namespace {
QIcon flecha(bool entrada)
{
    QPixmap pm = lienzo(16, 16);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = entrada ? verde : rojo;
    p.setPen(QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF punta;
    // Arrivals point right in green, departures left in red. The tip lies 1 px beyond the shaft: x
    // 13 against 12 for arrivals, x 3 against 4 for departures.
    if (entrada) {
        p.drawLine(QPointF(2, 8), QPointF(12, 8));
        punta << QPointF(9, 4) << QPointF(13, 8) << QPointF(9, 12);
    } else {
        p.drawLine(QPointF(4, 8), QPointF(14, 8));
        punta << QPointF(7, 4) << QPointF(3, 8) << QPointF(7, 12);
    }
    p.drawPolyline(punta);
    return QIcon(pm);
}
} // namespace

QIcon icono_entradas_alquiler() { return flecha(true); }
QIcon icono_salidas_alquiler() { return flecha(false); }

} // namespace velmora
