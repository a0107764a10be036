// The screens of Bank remittances that the main window opens.

#include "core/registro_pantallas.h"
#include "remittances/ficha_remesas_recibos.h"
#include "remittances/ficha_remesas_sepa.h"
#include "remittances/remesas_servicios.h"

namespace velmora {

void registrar_pantallas_remesas()
{
    registrar_pantalla(QStringLiteral("Ficha_Remesas_SEPA"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Remesas_SEPA>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Remesas_Recibos"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Remesas_Recibos>(p); });
}

} // namespace velmora
