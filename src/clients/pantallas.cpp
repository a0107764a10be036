// The screens of Clients that the main window opens.

#include "clients/clientes_servicios.h"
#include "core/registro_pantallas.h"

namespace velmora {

void registrar_pantallas_clientes()
{
    registrar_pantalla(QStringLiteral("Ficha_Clientes"), [](QWidget* p) { abrir_ficha_cliente_nueva(p); });
    registrar_pantalla(QStringLiteral("Ficha_Modificar_Clientes"), [](QWidget* p) { abrir_listado_clientes(p); });
}

} // namespace velmora
