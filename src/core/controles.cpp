#include "core/controles.h"

#include "core/base_datos.h"
#include "core/pantalla.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace velmora {

void colocar(QWidget* w, int izquierda, int arriba, int ancho, int alto)
{
    w->setGeometry(px(izquierda), px(arriba), px(ancho), px(alto));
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

void colorear_fondo(QWidget* w, const QString& color)
{
    if (color.isEmpty()) return;
    const QColor c = color_de(color);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void mostrar_error(const QString& descripcion, Icono icono)
{
    mensaje(QStringLiteral("Ocurrió un Error: ") + descripcion, Botones::Aceptar, icono);
}

void mostrar_error(const ErrorBD& e, Icono icono) { mostrar_error(e.descripcion(), icono); }

} // namespace velmora
