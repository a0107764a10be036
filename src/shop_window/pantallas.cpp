// The screens of the shop-window sheets that the main window opens, and the sheets'
// designs they print with.

#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "shop_window/escaparate_apaisado.h"
#include "shop_window/escaparate_apaisado6fotos.h"
#include "shop_window/escaparate_apaisado_a.h"
#include "shop_window/escaparate_iconos.h"
#include "shop_window/escaparate_moderno.h"
#include "shop_window/escaparate_multiidioma.h"
#include "shop_window/escaparate_servicios.h"
#include "shop_window/ficha_escaparate.h"
#include "shop_window/marco_hoja.h"

#include <map>

namespace velmora {

namespace {
// The map is made on the first call, so a design can be registered at any moment, even while other
// static objects are still being built.
std::map<DisenoEscaparate, MostrarHojaEscaparate>& disenos()
{
    static std::map<DisenoEscaparate, MostrarHojaEscaparate> d;
    return d;
}
} // namespace

void registrar_diseno_escaparate(DisenoEscaparate d, MostrarHojaEscaparate mostrar)
{
    // An empty function takes the entry out, after which diseno_escaparate falls back to the
    // built-in layout.
    if (mostrar) disenos()[d] = std::move(mostrar);
    else disenos().erase(d);
}

MostrarHojaEscaparate diseno_escaparate(DisenoEscaparate d)
{
    // A registered design wins over the built-in one of the same value.
    const auto i = disenos().find(d);
    if (i != disenos().end()) return i->second;
    ConstruirHoja construir;
    // There is no default branch, so a compiler that checks enum switches can point out a design
    // added without a layout.
    switch (d) {
    case DisenoEscaparate::Moderno: construir = Escaparate_Moderno; break;
    case DisenoEscaparate::Iconos: construir = Escaparate_Iconos; break;
    case DisenoEscaparate::MultiIdioma: construir = Escaparate_MultiIdioma; break;
    case DisenoEscaparate::Apaisado: construir = Escaparate_Apaisado; break;
    case DisenoEscaparate::Apaisado_A: construir = Escaparate_Apaisado_A; break;
    case DisenoEscaparate::Apaisado6Fotos: construir = Escaparate_Apaisado6Fotos; break;
    }
    // The builder is captured by copy, since the local is gone by the time the returned function
    // runs. Nothing is built until then.
    return [construir](const HojaEscaparate& hoja, QWidget* padre) { mostrar_hoja(construir, hoja, padre); };
}

void registrar_pantallas_escaparate()
{
    registrar_pantalla(QStringLiteral("Ficha_Escaparate"), [](QWidget* p) { mostrar_pantalla<Ficha_Escaparate>(p); });
    // The sheets' letters.
    registrar_guardado(QStringLiteral("Ficha_Escaparate"), {QStringLiteral("Command_Guardar"), {}});
}

} // namespace velmora
