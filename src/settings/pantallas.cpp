// The screens of Settings and reference data that the main window opens.

#include "core/registro_pantallas.h"
#include "settings/ajustes_servicios.h"

namespace velmora {

void registrar_pantallas_ajustes() {}

} // namespace velmora
