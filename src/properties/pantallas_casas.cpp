/*
 * Small helpers that give the controls of these screens a common look.
 */
#include "properties/pantallas_casas.h"

#include "core/controles.h"

#include <QLabel>

namespace velmora {

QLabel* crear_titulo(QWidget* cuerpo, const QString& texto, int ancho)
{
    QLabel* l = crear_etiqueta(cuerpo, QStringLiteral("Label_Titulo"), texto, 15, 30, ancho, 240);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    return l;
}

void poner_negrita(QWidget* w)
{
    // Changes a copy of the current font, so family and size stay.
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace velmora
