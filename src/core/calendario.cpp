/*
 * A modal month calendar, without a title bar, that fills a date box. campo remembers the box, has
 * cargar lay the picker out and select today, places it by the box, selects the box's own date if
 * it has one, and then runs it. A chosen day goes through escribir and then cerrar; the close
 * picture and a right click go straight to cerrar, so the box keeps its text. The placing is plain
 * arithmetic in posicion_calendario, which touches no window.
 */
#include "core/calendario.h"

#include "core/grid.h"
#include "core/servicios.h"
#include "data/formatos.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <algorithm>

namespace velmora {

namespace {

constexpr double TWIPS_PIXEL = 15.0;

QPixmap aspa_cerrar(int ancho, int alto)
{
    QPixmap p(ancho, alto);
    p.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    // The half pixel centres the one-pixel outline on whole pixels, so that antialiasing does not
    // blur it over two.
    pintor.drawRect(QRectF(0.5, 0.5, ancho - 1, alto - 1));
    pintor.setPen(QPen(QColor(0xB0, 0x20, 0x20), 2));
    pintor.drawLine(QPointF(4, 4), QPointF(ancho - 4, alto - 4));
    pintor.drawLine(QPointF(ancho - 4, 4), QPointF(4, alto - 4));
    return p;
}

// The month button shows its list's arrow beside the name, not over it: wide
// enough for the longest month name of the calendar's language and the arrow.
void dar_sitio_al_mes(QCalendarWidget* calendario)
{
    // The button is found by the name Qt gives it inside the calendar; if there is none, the
    // calendar keeps its own layout.
    auto* mes = calendario->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    if (!mes) return;
    int nombre = 0;
    for (int m = 1; m <= 12; ++m)
        nombre = std::max(nombre, mes->fontMetrics().horizontalAdvance(
                                      calendario->locale().standaloneMonthName(m, QLocale::LongFormat)));
    QStyleOptionToolButton op;
    op.initFrom(mes);
    const int flecha = mes->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &op, mes);
    const int margen = mes->style()->pixelMetric(QStyle::PM_ButtonMargin, &op, mes);
    mes->setMinimumWidth(nombre + flecha + 2 * margen + 4);
}

} // namespace

QPoint posicion_calendario(const QRect& caja, const QSize& picker, const QRect& area)
{
    // In twips, as the window system's pixels times the twips per pixel.
    double arriba = 4 + (caja.height() * TWIPS_PIXEL + caja.y() * TWIPS_PIXEL);
    // Worked example: a box at x = 1800 with a picker 200 pixels wide on an area 1920 wide gives
    // 27000 + 3000 > 28800, so the left edge becomes 25800 twips, pixel 1720.
    double izquierda = caja.x() * TWIPS_PIXEL;
    const double area_arriba = area.y() * TWIPS_PIXEL;
    const double area_abajo = (area.y() + area.height()) * TWIPS_PIXEL;
    const double area_izquierda = area.x() * TWIPS_PIXEL;
    const double area_derecha = (area.x() + area.width()) * TWIPS_PIXEL;
    const double ancho = picker.width() * TWIPS_PIXEL;
    const double alto = picker.height() * TWIPS_PIXEL;
    if (izquierda + ancho > area_derecha) izquierda = area_derecha - ancho;
    // The left and top limits are checked last, so they win when the picker is larger than the
    // area: its top-left corner stays in view and the excess runs off right or below.
    if (izquierda < area_izquierda) izquierda = area_izquierda;
    if (arriba + alto > area_abajo) arriba = area_abajo - alto;
    if (arriba < area_arriba) arriba = area_arriba;
    return QPoint(qRound(izquierda / TWIPS_PIXEL), qRound(arriba / TWIPS_PIXEL));
}

Ficha_Calendario::Ficha_Calendario(QWidget* padre) : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Ficha_Calendario"));
    setModal(true);
    resize(px(2925), px(2385));

    Calendario = new QCalendarWidget(this);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->setFirstDayOfWeek(Qt::Monday);
    Calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain));
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Must follow setLocale, whose month names it measures, and precede the resize, which takes
    // the calendar's minimum size.
    dar_sitio_al_mes(Calendario);
    // The screen's own size, or the control's own smallest readable size.
    Calendario->resize(Calendario->minimumSizeHint().expandedTo(QSize(px(2910), px(2370))));

    Picture_Cerrar = new QLabel(this);
    Picture_Cerrar->setObjectName(QStringLiteral("Picture_Cerrar"));
    Picture_Cerrar->setPixmap(aspa_cerrar(px(255), px(240)));
    Picture_Cerrar->resize(px(255), px(240));
    Picture_Cerrar->setCursor(Qt::PointingHandCursor);
    Picture_Cerrar->installEventFilter(this);

    // Mouse presses go first to the calendar's inner widgets, so each of them needs the filter for
    // a right click on a day or a header to be seen.
    for (QWidget* w : Calendario->findChildren<QWidget*>()) w->installEventFilter(this);
    Calendario->installEventFilter(this);

    connect(Calendario, &QCalendarWidget::clicked, this, [this](QDate dia) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setEnabled(false);
        // setText runs the handlers connected to the box's text before it returns; meanwhile the
        // picker is disabled and shows the wait cursor.
        escribir(dia);
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        cerrar(QDialog::Accepted);
    });
    // Enter (or a double click) on the selected day.
    connect(Calendario, &QCalendarWidget::activated, this, [this](QDate dia) {
        escribir(dia);
        cerrar(QDialog::Accepted);
    });
}

void Ficha_Calendario::cargar()
{
    Calendario->move(0, 0);
    // The close picture sits at the lower right corner, in a strip of its own
    // under the days, so that it covers none of them.
    resize(Calendario->width(), Calendario->height() + Picture_Cerrar->height() + 2);
    // The strip is the picture's height plus 2, which leaves one pixel above and one below it.
    Picture_Cerrar->move(width() - Picture_Cerrar->width() - 1, Calendario->height() + 1);
    Picture_Cerrar->raise();
    // Today is only the starting choice: campo selects the box's date after this call, and the
    // other order would lose it.
    Calendario->setSelectedDate(QDate::currentDate());
    colorear_calendario(Calendario);
}

void Ficha_Calendario::campo(CajaTexto* caja)
{
    if (!caja) {
        mensaje(QStringLiteral("Ocurrió un Error: no hay casilla de fecha"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    destino_ = caja;
    // In screen coordinates, as the work area is, since the picker is a window of its own.
    const QRect rect_caja(caja->mapToGlobal(QPoint(0, 0)), caja->size());
    QRect area;
    if (QScreen* s = caja->screen() ? caja->screen() : QGuiApplication::primaryScreen()) area = s->availableGeometry();
    else
        mensaje(QStringLiteral("Ocurrió un Error: no se puede leer el área de trabajo de la pantalla"),
                Botones::Aceptar, Icono::Ninguno);
    cargar();
    // Only after cargar, which sets the final size that keeps the picker inside the area.
    move(posicion_calendario(rect_caja, size(), area));
    const QDate dia = leer_fecha(caja->text());
    // An empty box or a text that is no date leaves today selected.
    if (dia.isValid()) Calendario->setSelectedDate(dia);
    ejecutar_modal(*this);
}

void Ficha_Calendario::escribir(const QDate& dia)
{
    // destino_ is a QPointer: if the box was destroyed while the picker was open, it reads as null
    // and nothing is written.
    if (destino_) destino_->setText(formato_fecha(dia));
}

void Ficha_Calendario::cerrar(int resultado)
{
    // Forgotten before closing, so that a day signalled after this finds no box to write into.
    destino_ = nullptr;
    done(resultado);
}

void Ficha_Calendario::keyPressEvent(QKeyEvent* e)
{
    // Esc is no way out of the picker: only a day, the close picture or a right click.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Ficha_Calendario::eventFilter(QObject* objeto, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        auto* raton = static_cast<QMouseEvent*>(e);
        // The left button closes only on the picture; on a day it must pass through, or the
        // calendar would never report the click.
        if (objeto == Picture_Cerrar && raton->button() == Qt::LeftButton) {
            cerrar(QDialog::Rejected);
            return true;
        }
        if (raton->button() == Qt::RightButton) {
            cerrar(QDialog::Rejected);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void elegir_fecha(CajaTexto* caja)
{
    // Lives only for this call, as campo returns once the picker is closed. With no box it has no
    // parent, and campo shows its message instead of opening.
    Ficha_Calendario picker(caja ? caja->window() : nullptr);
    picker.campo(caja);
}

bool foco_del_usuario(const QEvent* e)
{
    // The type is checked before the cast, which holds only for focus events.
    if (e->type() != QEvent::FocusIn) return false;
    const Qt::FocusReason razon = static_cast<const QFocusEvent*>(e)->reason();
    return razon == Qt::MouseFocusReason || razon == Qt::TabFocusReason || razon == Qt::BacktabFocusReason;
}

} // namespace velmora
