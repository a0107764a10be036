// The screens of Client receipts and invoices that the main window opens.

#include "client_receipts/ficha_detalles_clientes.h"
#include "client_receipts/ficha_listado_pagos.h"
#include "client_receipts/ficha_pago.h"
#include "client_receipts/recibos_servicios.h"
#include "contracts/contratos_servicios.h"
#include "core/registro_pantallas.h"

namespace velmora {

// Links each screen's name to a function that opens it. No screen is built here: a lambda calls
// mostrar_pantalla when it is invoked. The names are plain text, so renaming a class does not
// change them.
void registrar_pantallas_recibos()
{
    registrar_pantalla(QStringLiteral("Ficha_Pago"), [](QWidget* p) { mostrar_pantalla<Ficha_Pago>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Listado_Pagos"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Listado_Pagos>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Detalles_Clientes"),
                       [](QWidget* p) { mostrar_pantalla<Ficha_Detalles_Clientes>(p); });
    // The control names must match those of Ficha_Pago, where Text_Pagos(2) is the rent box and
    // Command_Pagos the save button.
    registrar_guardado(QStringLiteral("Ficha_Pago"), {QStringLiteral("Command_Pagos"),
                                                      {{QStringLiteral("Combo_Pagos"), QString()},
                                                       {QStringLiteral("Command_Pago"), QString()},
                                                       {QStringLiteral("Text_Pagos(2)"), QStringLiteral("500,00")}},
                                                      {Respuesta::No}});
    // The function itself is handed over, not its result.
    registrar_union_recibo_cliente(recibo_cliente_unido_sql);
}

} // namespace velmora
