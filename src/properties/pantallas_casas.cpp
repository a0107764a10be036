#include "properties/pantallas_casas.h"

#include "core/controles.h"
#include "core/grid.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>

namespace velmora {

CuerpoConMenu crear_cuerpo_con_menu(QDialog* pantalla, int ancho, int alto)
{
    CuerpoConMenu r;
    r.menu = new QMenuBar(pantalla);
    r.menu->setNativeMenuBar(false);
    QAction* cerrar = r.menu->addAction(QStringLiteral("Cerrar"));
    cerrar->setObjectName(QStringLiteral("Cerrar"));
    QObject::connect(cerrar, &QAction::triggered, pantalla, &QWidget::close);
    const int alto_menu = r.menu->sizeHint().height();
    r.menu->setGeometry(0, 0, px(ancho), alto_menu);
    r.cuerpo = new QWidget(pantalla);
    r.cuerpo->setGeometry(0, alto_menu, px(ancho), px(alto));
    pantalla->setFixedSize(px(ancho), px(alto) + alto_menu);
    return r;
}

QLabel* crear_titulo(QWidget* cuerpo, const QString& texto, int ancho)
{
    QLabel* l = crear_etiqueta(cuerpo, QStringLiteral("Label_Titulo"), texto, 15, 30, ancho, 240);
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Segoe UI"), 10);
    f.setBold(true);
    l->setFont(f);
    return l;
}

void poner_negrita(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace velmora
