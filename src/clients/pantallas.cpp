// The screens of Clients that the main window opens.

#include "clients/clientes_servicios.h"
#include "core/registro_pantallas.h"

namespace velmora {

void registrar_pantallas_clientes()
{
    registrar_pantalla(QStringLiteral("Ficha_Clientes"), [](QWidget* p) { abrir_ficha_cliente_nueva(p); });
    registrar_pantalla(QStringLiteral("Ficha_Modificar_Clientes"), [](QWidget* p) { abrir_listado_clientes(p); });
    // The client picker, for Settings' purge of old receipts (Settings stands below Clients).
    registrar_pantalla(QStringLiteral("Ficha_Buscar_Clientes"), [](QWidget* p) { abrir_buscar_clientes(p); });
    registrar_guardado(QStringLiteral("Ficha_Clientes"),
                       {QStringLiteral("Boton_Guardar_Cliente"),
                        {{QStringLiteral("Text_Cliente_0"), QStringLiteral("Ana")},
                         {QStringLiteral("Text_Cliente_2"), QStringLiteral("Pérez Gil")}}});
}

} // namespace velmora
