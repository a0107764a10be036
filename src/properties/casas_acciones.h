#pragma once
// What the property card hands to the deletion, inventory and documents screens.

#include <QtGlobal>

class QWidget;

namespace velmora {

// Asks, deletes the property with what refers to it and reports; true when it is gone.
bool borrar_casa_desde_ficha(qint64 id_casa, QWidget* padre);
// The property's inventory and its attached documents, shown modally.
void abrir_inventario_casa(qint64 id_casa, QWidget* padre);
void abrir_documentos_casa(qint64 id_casa, QWidget* padre);

} // namespace velmora
