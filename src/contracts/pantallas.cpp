// The screens of Contracts that the main window opens.

#include "contracts/contratos_servicios.h"
#include "contracts/ficha_contratos.h"
#include "contracts/ficha_listados_contratos.h"
#include "contracts/ficha_plantillas.h"
#include "contracts/ficha_plantillas_contratos.h"
#include "core/registro_pantallas.h"

namespace velmora {

namespace {
// The slot is a local static, built on first use, so a registration works whatever the order in
// which globals are initialised. The same reference serves to write and to read it.
UnionRecibo& union_clientes()
{
    static UnionRecibo u;
    return u;
}
UnionRecibo& union_propietarios()
{
    static UnionRecibo u;
    return u;
}
} // namespace

// The receipt merges call the stored function without testing it, so both unions must be
// registered before the first receipt is merged. A second registration replaces the first.
void registrar_union_recibo_cliente(UnionRecibo unir) { union_clientes() = std::move(unir); }
void registrar_union_recibo_propietario(UnionRecibo unir) { union_propietarios() = std::move(unir); }
const UnionRecibo& union_recibo_cliente() { return union_clientes(); }
const UnionRecibo& union_recibo_propietario() { return union_propietarios(); }

// The lambdas put off mostrar_pantalla until a screen is asked for by its name; no screen is
// opened here. The control names given to registrar_guardado must match those of Ficha_Contratos.
void registrar_pantallas_contratos()
{
    registrar_pantalla(QStringLiteral("Ficha_Plantillas_Contratos"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Plantillas_Contratos>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Contratos"), [](QWidget* p) { mostrar_pantalla<Ficha_Contratos>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Listados_Contratos"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Listados_Contratos>(p); });
    // Opened only by the receipt screens' "Crear Plantilla".
    registrar_pantalla(QStringLiteral("Ficha_Plantillas"), [](QWidget* p) { mostrar_pantalla<Ficha_Plantillas>(p); });
    // Generating a contract stores it with its document: a save.
    registrar_guardado(QStringLiteral("Ficha_Contratos"),
                       {QStringLiteral("Command_Generar_Contrato"),
                        {{QStringLiteral("Combo_Casas"), QString()}, {QStringLiteral("Combo_Contratos"), QString()}}});
}

} // namespace velmora
