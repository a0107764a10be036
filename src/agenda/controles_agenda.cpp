/*
 * Builds flat icon buttons and moves a property id into and out of a combo whose text may match no
 * listed property.
 */
#include "agenda/controles_agenda.h"

#include "core/controles.h"
#include "data/base_datos.h"
#include "properties/casas_servicios.h"

#include <QApplication>
#include <QComboBox>
#include <QToolButton>

namespace velmora {

QToolButton* crear_picture(QWidget* padre, const QString& nombre, const QString& texto, QStyle::StandardPixmap dibujo,
                           int izquierda, int arriba, int lado)
{
    auto* b = crear_control<QToolButton>(padre, nombre, izquierda, arriba, lado, lado);
    b->setIcon(QApplication::style()->standardIcon(dibujo));
    b->setAutoRaise(true);
    b->setToolTip(texto);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

qint64 casa_del_combo(Desplegable* combo, const QString& aviso)
{
    // The notice text counts as no property and gives 0, the same result as a database error after
    // its message.
    if (combo->currentText() == aviso) return 0;
    try {
        return casa_de_lista(combo);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return 0;
    }
}

void poner_casa_en_combo(Desplegable* combo, qint64 id, const QString& direccion)
{
    const int i = id > 0 ? combo->findData(id) : -1;
    if (i >= 0) {
        combo->setCurrentIndex(i);
        return;
    }
    // The index is cleared first, since changing it afterwards would replace the address just
    // written.
    combo->setCurrentIndex(-1);
    combo->setEditText(direccion);
}

} // namespace velmora
