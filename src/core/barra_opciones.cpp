/*
 * Builds the options bar of a list screen in steps: a hidden bar with a white frame line, buttons
 * whose pictures are painted here in code, and last a layout pass over what was made. That pass
 * fits the bar's height, the frame line and the tops of the buttons to the measures
 * calcular_medidas_marco returns. Places are passed in twips, 15 to a pixel, while Qt's geometry
 * is in pixels, so the pass converts both ways.
 */
#include "core/barra_opciones.h"

#include "core/controles.h"
#include "core/grid.h"
#include "core/pantalla.h"
#include "data/paleta.h"

#include <QFrame>
#include <QPainter>
#include <QToolButton>

namespace velmora {

namespace {

// Pen and brush carry over from one shape to the next and a later shape covers an earlier one, so
// the order of the calls within a case is part of the picture.
QIcon dibujar(DibujoBoton d)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter c(&p);
    c.setRenderHint(QPainter::Antialiasing);
    c.setPen(QPen(QColor(60, 60, 60), 2));
    switch (d) {
    case DibujoBoton::Ficha: // a card with a pencil
        c.setBrush(Qt::white);
        c.drawRect(4, 6, 20, 22);
        c.drawLine(8, 12, 20, 12);
        c.drawLine(8, 17, 20, 17);
        c.setPen(QPen(QColor(208, 113, 59), 3));
        c.drawLine(18, 27, 29, 12);
        break;
    case DibujoBoton::Llaves: // keys
        c.setBrush(QColor(230, 190, 60));
        c.drawEllipse(3, 4, 12, 12);
        c.drawLine(13, 14, 27, 28);
        c.drawLine(23, 24, 27, 20);
        c.drawLine(20, 21, 23, 18);
        break;
    case DibujoBoton::Portapapeles: // a clipboard
        c.setBrush(QColor(200, 160, 110));
        c.drawRect(6, 5, 20, 24);
        c.setBrush(Qt::white);
        c.drawRect(9, 9, 14, 17);
        c.drawRect(12, 3, 8, 4);
        break;
    case DibujoBoton::Impresora: // a printer
        c.setBrush(Qt::white);
        c.drawRect(9, 3, 14, 10);
        c.setBrush(QColor(160, 160, 160));
        c.drawRect(3, 12, 26, 11);
        c.setBrush(Qt::white);
        c.drawRect(9, 19, 14, 10);
        break;
    case DibujoBoton::Agenda: // a calendar page
        c.setBrush(Qt::white);
        c.drawRect(4, 6, 24, 22);
        c.setBrush(QColor(208, 113, 59));
        c.drawRect(4, 6, 24, 6);
        c.drawLine(10, 3, 10, 9);
        c.drawLine(22, 3, 22, 9);
        break;
    case DibujoBoton::Fotos: // a camera
        c.setBrush(QColor(90, 90, 90));
        c.drawRect(3, 10, 26, 17);
        c.drawRect(10, 6, 10, 5);
        c.setBrush(Qt::white);
        c.drawEllipse(10, 12, 12, 12);
        break;
    case DibujoBoton::Reservas: // a list
        c.setBrush(Qt::white);
        c.drawRect(5, 4, 22, 25);
        // Three lines, at y = 10, 16 and 22.
        for (int y = 10; y <= 22; y += 6) c.drawLine(9, y, 23, y);
        break;
    }
    return QIcon(p);
}

} // namespace

BarraOpciones crear_barra_opciones(QWidget* padre, int izquierda, int arriba, int ancho, int alto)
{
    BarraOpciones b;
    b.Frame_Opciones = crear_control<QFrame>(padre, QStringLiteral("Frame_Opciones"), izquierda, arriba, ancho, alto);
    b.Frame_Opciones->setAutoFillBackground(true);
    pintar_control(b.Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    // Inset 30 twips (2 pixels) at each side and 60 (4 pixels) above and below: a bar of 14415 x
    // 885 gets a frame of 14355 x 765.
    b.Cuadro = crear_control<QFrame>(b.Frame_Opciones, QStringLiteral("Cuadro"), 30, 60, ancho - 60, alto - 120);
    b.Cuadro->setFrameShape(QFrame::Box);
    b.Cuadro->setLineWidth(2);
    QPalette p = b.Cuadro->palette();
    // A plain QFrame box draws its line in the WindowText colour.
    p.setColor(QPalette::WindowText, Qt::white);
    b.Cuadro->setPalette(p);
    b.Frame_Opciones->hide();
    return b;
}

QToolButton* crear_boton_imagen(QWidget* barra, const QString& nombre, const QString& titulo, DibujoBoton dibujo,
                                int izquierda, int arriba)
{
    auto* b = crear_control<QToolButton>(barra, nombre, izquierda, arriba, 2250, 660);
    b->setText(titulo);
    b->setIcon(dibujar(dibujo));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoFillBackground(true);
    pintar_control(b, g_paleta.color_fondo);
    // The button and Cuadro are siblings on the bar; raised, the button stays over the frame.
    b->raise();
    return b;
}

void colocar_barra_opciones(const BarraOpciones& b, int alto_imagen, const QVector<QWidget*>& alineadas)
{
    const int ancho = b.Frame_Opciones->width() * 15;
    const int arriba_cuadro = b.Cuadro->y() * 15;
    const QStringList m = calcular_medidas_marco(alto_imagen, ancho, arriba_cuadro).split(u',');
    // Without exactly six measures the bar keeps the geometry it was created with.
    if (m.size() != 6) return;
    const QRect r = b.Frame_Opciones->geometry();
    b.Frame_Opciones->setGeometry(r.x(), r.y(), r.width(), px(m[0].toInt()));
    // The measures are not in setGeometry's order: left is m[4], top m[2], width m[3] and height
    // m[1].
    b.Cuadro->setGeometry(px(m[4].toInt()), px(m[2].toInt()), px(m[3].toInt()), px(m[1].toInt()));
    for (QWidget* w : alineadas) w->move(w->x(), px(m[5].toInt()));
}

} // namespace velmora
