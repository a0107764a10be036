/*
 * Lays out a dialog as a menu bar with a fixed-size body below it.
 */
#include "properties/menu_pantalla.h"

#include "core/grid.h"

#include <QAction>
#include <QDialog>
#include <QMenuBar>

namespace velmora {

CuerpoConMenu crear_cuerpo_con_menu(QDialog* pantalla, int ancho, int alto)
{
    CuerpoConMenu r;
    r.menu = new QMenuBar(pantalla);
    // Keeps the bar inside the window on platforms that would move it to the top of the desktop.
    r.menu->setNativeMenuBar(false);
    QAction* cerrar = r.menu->addAction(QStringLiteral("Cerrar"));
    cerrar->setObjectName(QStringLiteral("Cerrar"));
    QObject::connect(cerrar, &QAction::triggered, pantalla, &QWidget::close);
    // Measured after "Cerrar" is added, because the height depends on the entries.
    const int alto_menu = r.menu->sizeHint().height();
    r.menu->setGeometry(0, 0, px(ancho), alto_menu);
    r.cuerpo = new QWidget(pantalla);
    r.cuerpo->setGeometry(0, alto_menu, px(ancho), px(alto));
    pantalla->setFixedSize(px(ancho), px(alto) + alto_menu);
    return r;
}

} // namespace velmora
