#include "clients/clientes_servicios.h"

#include "core/base_datos.h"
#include "core/globales.h"
#include "core/servicios.h"

namespace velmora {

void ver_ficha_cliente(const QString& id)
{
    g.id_cliente_seleccionado = id;
    if (id == QStringLiteral("id_cliente")) {
        mensaje(QStringLiteral("No ha sido posible acceder a la ficha del cliente, vuelva a seleccionarlo."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    try {
        const Consulta cliente = abrir_consulta(QStringLiteral("select * from clientes where id = ?"), {id});
        if (cliente.vacia()) {
            mensaje(QStringLiteral("No se ha podido encontrar la ficha del Cliente. Puede que haya sido eliminado"),
                    Botones::Aceptar, Icono::Critico);
            return;
        }
        // The client card Ficha_Clientes opens here on this row, modally, once it exists.
    } catch (const ErrorBD&) {
        // Every step of the opening skips its failure.
    }
}

} // namespace velmora
