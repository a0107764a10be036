// The screens of Owner payments and accounts that the main window opens.

#include "owner_accounts/cuentas_servicios.h"
#include "core/registro_pantallas.h"

namespace velmora {

void registrar_pantallas_cuentas() {}

} // namespace velmora
