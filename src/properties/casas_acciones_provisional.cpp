// Stand-ins until the deletion, inventory and documents screens are merged.

#include "properties/casas_acciones.h"

namespace velmora {

bool borrar_casa_desde_ficha(qint64, QWidget*) { return false; }
void abrir_inventario_casa(qint64, QWidget*) {}
void abrir_documentos_casa(qint64, QWidget*) {}

} // namespace velmora
