/*
 * Runs a screen's write through guardar_aparte and turns its outcome into one message; a false
 * result and an ErrorBD both return false, while any other exception passes on to the caller.
 */
#include "core/escritura.h"

#include "core/controles.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"

namespace velmora {

bool escribir_y_avisar(const std::function<bool()>& escribir, const QString& no_encontrado, const QString& hecho,
                       Icono icono_error)
{
    try {
        if (!guardar_aparte(escribir)) {
            mensaje(no_encontrado, Botones::Aceptar, Icono::Critico);
            return false;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, icono_error);
        return false;
    }
    mensaje(hecho, Botones::Aceptar, Icono::Informacion);
    return true;
}

} // namespace velmora
