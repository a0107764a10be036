#pragma once
// Small picture buttons of the agenda screens (search, calendar) and the reading of
// a property chosen in a combo filled by rellenar_combo_casas.

#include "core/cajas.h"

#include <QString>
#include <QStyle>

class QToolButton;
class QWidget;

namespace velmora {

// A square picture button of `lado` twips at (izquierda, arriba), with a hover text.
QToolButton* crear_picture(QWidget* padre, const QString& nombre, const QString& texto, QStyle::StandardPixmap dibujo,
                           int izquierda, int arriba, int lado = 330);
// The property of the combo's text (casa_de_lista: the item it names, else a property
// of that address outside the list); 0 for an empty text or `aviso` (the combo's
// prompt). Shows only a database failure.
qint64 casa_del_combo(Desplegable* combo, const QString& aviso = QString());
// Shows the property `id` in the combo (by its item id), or `direccion` as text.
void poner_casa_en_combo(Desplegable* combo, qint64 id, const QString& direccion);

} // namespace velmora
