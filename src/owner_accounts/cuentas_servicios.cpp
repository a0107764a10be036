#include "owner_accounts/cuentas_servicios.h"

#include "core/base_datos.h"
#include "core/controles.h"
#include "owner_accounts/todos_r_propietarios.h"

namespace velmora {

void imprimir_recibos_propietarios_mes(const QString& mes, const QString& anio, QWidget* padre)
{
    try {
        ver_Todos_R_Propietarios(mes, anio, padre);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

} // namespace velmora
