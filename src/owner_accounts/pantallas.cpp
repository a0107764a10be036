// The screens of Owner payments and accounts that the main window opens.

#include "contracts/contratos_servicios.h"
#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "owner_accounts/cuentas_servicios.h"
#include "owner_accounts/ficha_balance.h"
#include "owner_accounts/ficha_comisiones_obtenidas.h"
#include "owner_accounts/ficha_detalles_propietarios.h"
#include "owner_accounts/ficha_gastos_generales.h"
#include "owner_accounts/ficha_listados_recibos_propietarios.h"
#include "owner_accounts/ficha_recibos_propietarios.h"
#include "owner_accounts/ficha_resumen_propietario.h"

namespace velmora {

// Fills the registries by name: how each screen is shown, what a save on two of them involves, and
// which function supplies the owner receipt SQL. It has to run before anything looks these entries
// up.
void registrar_pantallas_cuentas()
{
    // The lambda is only stored here; the screen is shown when the lambda is later called with its
    // parent widget.
    registrar_pantalla(QStringLiteral("Ficha_Listados_Recibos_Propietarios"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Listados_Recibos_Propietarios>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Gastos_Generales"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Gastos_Generales>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Resumen_Propietario"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Resumen_Propietario>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Recibos_Propietarios"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Recibos_Propietarios>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Comisiones_Obtenidas"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Comisiones_Obtenidas>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Detalles_Propietarios"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Detalles_Propietarios>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Balance"), [](QWidget* p) { mostrar_pantalla<Ficha_Balance>(p); });
    // A save described as data: the button's control name, then pairs of control name and text.
    // These names are plain strings, so renaming a control in the screen without changing them
    // here still compiles. The amount is written with a decimal comma, 10,00.
    registrar_guardado(QStringLiteral("Ficha_Gastos_Generales"),
                       {QStringLiteral("Command_Guardar"),
                        {{QStringLiteral("Combo_Casa"), QString()},
                         {QStringLiteral("Text_Gastos(1)"), QStringLiteral("05/03/2026")},
                         {QStringLiteral("Text_Gastos(4)"), QStringLiteral("10,00")}}});
    // Unlike the expenses entry, this one carries a third part, a list of answers, here a single
    // No. The pairs put Combo_Pagos and Command_Pago before the month and the amount.
    registrar_guardado(QStringLiteral("Ficha_Recibos_Propietarios"),
                       {QStringLiteral("Command_Pagos"),
                        {{QStringLiteral("Combo_Pagos"), QString()},
                         {QStringLiteral("Command_Pago"), QString()},
                         {QStringLiteral("Combo_Meses"), QString()},
                         {QStringLiteral("Text_Pagos(2)"), QStringLiteral("500,00")}},
                        {Respuesta::No}});
    // Passes the function itself, not its result, so the SQL is built when the receiver calls it.
    registrar_union_recibo_propietario(recibo_propietario_unido_sql);
}

} // namespace velmora
