#include "core/controles.h"

#include "core/base_datos.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace velmora {

void colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto)
{
    w->setGeometry(px(izquierda), px(arriba), px(ancho), px(alto));
}

void ajustar_a_texto(QWidget* w)
{
    int necesario = 0;
    Qt::Alignment alineacion = Qt::AlignLeft;
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) return;
        const QMargins m = l->contentsMargins();
        necesario = l->fontMetrics().size(Qt::TextShowMnemonic, l->text()).width() + m.left() + m.right()
                    + 2 * l->frameWidth() + 2 * std::max(0, l->indent());
        alineacion = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    } else {
        necesario = w->sizeHint().width();
    }
    const int falta = necesario - w->width();
    if (falta <= 0) return;
    int x = w->x();
    if (alineacion & Qt::AlignRight) x -= falta;
    else if (alineacion & Qt::AlignHCenter) x -= falta / 2;
    w->setGeometry(std::max(0, x), w->y(), necesario, w->height());
}

QLabel* crear_etiqueta(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba,
                       int ancho, int alto)
{
    auto* l = crear_control<QLabel>(padre, nombre, izquierda, arriba, ancho, alto);
    l->setText(titulo);
    return l;
}

QPushButton* crear_boton(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba,
                         int ancho, int alto)
{
    auto* b = crear_control<QPushButton>(padre, nombre, izquierda, arriba, ancho, alto);
    b->setText(titulo);
    b->setAutoDefault(false);
    return b;
}

QCheckBox* crear_casilla(QWidget* padre, const QString& nombre, const QString& titulo, int izquierda, int arriba,
                         int ancho, int alto)
{
    auto* c = crear_control<QCheckBox>(padre, nombre, izquierda, arriba, ancho, alto);
    c->setText(titulo);
    return c;
}

void mostrar_error(const QString& descripcion, Icono icono)
{
    mensaje(QStringLiteral("Ocurrió un Error: ") + descripcion, Botones::Aceptar, icono);
}

void mostrar_error(const ErrorBD& e, Icono icono) { mostrar_error(e.descripcion(), icono); }

} // namespace velmora
