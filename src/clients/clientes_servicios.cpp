#include "clients/clientes_servicios.h"

#include "clients/clientes_datos.h"
#include "clients/ficha_buscar_clientes.h"
#include "clients/ficha_clientes.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/traspasos_clientes.h"

#include <QComboBox>
#include <QStandardItemModel>

namespace velmora {

namespace {
AlquilerDeCliente& alquiler_de_cliente_()
{
    static AlquilerDeCliente a;
    return a;
}
} // namespace

void registrar_alquiler_de_cliente(AlquilerDeCliente alquiler) { alquiler_de_cliente_() = std::move(alquiler); }
const AlquilerDeCliente& alquiler_de_cliente_registrado() { return alquiler_de_cliente_(); }

namespace {

// Shows the card modally over `padre`; once it is closed it is unloaded, so the next
// opening loads it afresh.
void mostrar_ficha(Ficha_Clientes& ficha, QWidget* padre)
{
    ficha.en_pantalla = true;
    mostrar_pantalla<Ficha_Clientes>(padre);
    delete ranura_pantalla<Ficha_Clientes>().data();
}

} // namespace

namespace {

// The card of the client `id` (none: no such client); `id_texto` is what
// id_cliente_actual takes when the card opens.
void abrir_ficha_de(std::optional<qint64> id, const QString& id_texto)
{

    std::optional<Cliente> cliente;
    try {
        if (id) cliente = leer_aparte([i = *id] { return leer_cliente(i); });
    } catch (const ErrorBD& e) {
        // A failed read is not a client that is gone: its reason is said.
        mostrar_error(e);
        return;
    }
    if (!cliente) {
        mensaje(QStringLiteral("No se ha podido encontrar la ficha del Cliente. Puede que haya sido eliminado"),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    const bool abierta = existe<Ficha_Clientes>() && ranura_pantalla<Ficha_Clientes>()->en_pantalla;
    Ficha_Clientes& ficha = pantalla<Ficha_Clientes>();
    ficha.entrar(); // its load step first: it would empty what is filled now
    ficha.mostrar_cliente(*cliente);
    g_clientes.id_cliente_actual = id_texto;
    // Already on screen beneath the caller: refilled in place, not shown a second time.
    if (!abierta) mostrar_ficha(ficha, nullptr);
}

} // namespace

void ver_ficha_cliente(qint64 id)
{
    g_clientes.id_cliente_seleccionado = QString::number(id);
    abrir_ficha_de(std::optional<qint64>(id), g_clientes.id_cliente_seleccionado);
}

void ver_ficha_cliente(const QString& id)
{
    g_clientes.id_cliente_seleccionado = id;
    if (id == QStringLiteral("id_cliente")) {
        mensaje(QStringLiteral("No ha sido posible acceder a la ficha del cliente, vuelva a seleccionarlo."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    bool ok = false;
    const qint64 numero = id.trimmed().toLongLong(&ok);
    abrir_ficha_de(ok ? std::optional<qint64>(numero) : std::nullopt, id);
}

void abrir_ficha_cliente_nueva(QWidget* padre)
{
    Ficha_Clientes& ficha = pantalla<Ficha_Clientes>();
    if (ficha.en_pantalla) return;
    mostrar_ficha(ficha, padre);
}

void abrir_buscar_clientes(QWidget* padre) { mostrar_selector<Ficha_Buscar_Clientes>(padre); }

qint64 sacar_id_cliente(const QString& nombre)
{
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
    // Read beside the windows; the entries are made here.
    const QVector<std::pair<qint64, QString>> clientes = leer_aparte([] {
        QVector<std::pair<qint64, QString>> v;
        Cursor c = abrir_clientes_activos();
        while (c.siguiente()) v.push_back({c.entero(0), c.texto(1)});
        return v;
    });
    QList<QStandardItem*> items;
    items.reserve(clientes.size());
    for (const auto& [id, nombre] : clientes) items << elemento_lista(nombre, id);
    llenar_lista(combo, std::move(items));
}

std::optional<DatosCliente> leer_datos_cliente(qint64 id)
{
    const std::optional<Cliente> c = leer_cliente(id);
    if (!c) return std::nullopt;
    return DatosCliente{c->id,        c->nombre,    c->apellidos, c->dni,
                        c->direccion, c->poblacion, c->provincia, c->codigo_postal};
}

} // namespace velmora
