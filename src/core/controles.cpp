#include "core/controles.h"

#include "core/base_datos.h"
#include "core/pantalla.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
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

void ventana_fija(QWidget* pantalla, int ancho, int alto)
{
    pantalla->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                             | Qt::WindowCloseButtonHint);
    pantalla->setFixedSize(px(ancho), px(alto));
}

QMenuBar* crear_barra_menu(QWidget* pantalla, int alto)
{
    auto* m = new QMenuBar(pantalla);
    m->setNativeMenuBar(false);
    m->setGeometry(0, 0, pantalla->width(), px(alto));
    return m;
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
