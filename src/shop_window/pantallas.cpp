// The screens of the shop-window sheets that the main window opens.

#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "shop_window/escaparate_servicios.h"
#include "shop_window/escaparate_apaisado.h"
#include "shop_window/escaparate_apaisado6fotos.h"
#include "shop_window/escaparate_apaisado_a.h"
#include "shop_window/escaparate_iconos.h"
#include "shop_window/escaparate_moderno.h"
#include "shop_window/escaparate_multiidioma.h"
#include "shop_window/ficha_escaparate.h"
#include "shop_window/marco_hoja.h"

namespace velmora {

void registrar_pantallas_escaparate()
{
    registrar_pantalla(QStringLiteral("Ficha_Escaparate"), [](QWidget* p) { mostrar_pantalla<Ficha_Escaparate>(p); });
    const auto diseno = [](DisenoEscaparate d, ConstruirHoja construir) {
        registrar_diseno_escaparate(d, [construir](const HojaEscaparate& hoja, QWidget* padre) {
            mostrar_hoja(construir, hoja, padre);
        });
    };
    diseno(DisenoEscaparate::Moderno, Escaparate_Moderno);
    diseno(DisenoEscaparate::Iconos, Escaparate_Iconos);
    diseno(DisenoEscaparate::MultiIdioma, Escaparate_MultiIdioma);
    diseno(DisenoEscaparate::Apaisado, Escaparate_Apaisado);
    diseno(DisenoEscaparate::Apaisado_A, Escaparate_Apaisado_A);
    diseno(DisenoEscaparate::Apaisado6Fotos, Escaparate_Apaisado6Fotos);
}

} // namespace velmora
