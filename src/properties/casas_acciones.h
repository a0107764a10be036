#pragma once
// What the property card's delete button and its inventory and documents pictures do.

#include <QtGlobal>

class QWidget;

namespace velmora {

// Deletes the property and its related rows after the card's questions; true when it is gone.
bool borrar_casa_desde_ficha(qint64 id_casa, QWidget* padre);
// Opens the inventory screen on the property.
void abrir_inventario_casa(qint64 id_casa, QWidget* padre);
// Opens the documents screen of the property.
void abrir_documentos_casa(qint64 id_casa, QWidget* padre);

} // namespace velmora
