/*
 * Offers other subsystems client lookups, a filled client list and a place to register the rental
 * lookup, passing database work on to the clients' data functions.
 */
#include "clients/clientes_servicios.h"

#include "clients/clientes_datos.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/traspasos_clientes.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace velmora {

namespace {
// The static is created on first use, so registration does not depend on the start-up order of
// globals. Until something is registered the function is empty, and calling it would throw
// std::bad_function_call.
AlquilerDeCliente& alquiler_de_cliente_()
{
    static AlquilerDeCliente a;
    return a;
}
} // namespace

void registrar_alquiler_de_cliente(AlquilerDeCliente alquiler) { alquiler_de_cliente_() = std::move(alquiler); }
const AlquilerDeCliente& alquiler_de_cliente_registrado() { return alquiler_de_cliente_(); }

qint64 sacar_id_cliente(const QString& nombre)
{
    // An empty name is refused before any query; a name that is not found gives 0 without a
    // message.
    if (nombre.isEmpty()) {
        mensaje(QStringLiteral("No se ha podido encontrar la información del cliente, vuelva a seleccionarlo"),
                Botones::Aceptar, Icono::Critico);
        return 0;
    }
    return id_cliente_por_nombre(nombre);
}

void rellenar_combo_clientes(Desplegable* combo)
{
    combo->clear();
    combo->setEditText(QString());
    llenar_lista_aparte(combo, [] { return abrir_clientes_activos(); });
}

std::optional<DatosCliente> leer_datos_cliente(qint64 id)
{
    const std::optional<Cliente> c = leer_cliente(id);
    if (!c) return std::nullopt;
    // Filled by position, so the order must follow the fields of DatosCliente, where dni comes
    // before direccion.
    return DatosCliente{c->id,        c->nombre,    c->apellidos, c->dni,
                        c->direccion, c->poblacion, c->provincia, c->codigo_postal};
}

} // namespace velmora
