#include "clients/clientes_servicios.h"

#include "clients/clientes_datos.h"
#include "clients/ficha_buscar_clientes.h"
#include "core/base_datos.h"
#include "core/globales.h"
#include "core/servicios.h"

#include <QComboBox>
#include <QStandardItemModel>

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
        bool ok = false;
        const qint64 numero = id.trimmed().toLongLong(&ok);
        const auto cliente = ok ? leer_cliente(numero) : std::nullopt;
        if (!cliente) {
            mensaje(QStringLiteral("No se ha podido encontrar la ficha del Cliente. Puede que haya sido eliminado"),
                    Botones::Aceptar, Icono::Critico);
            return;
        }
        // The client card Ficha_Clientes opens here on this row, modally, once it exists.
    } catch (const ErrorBD&) {
        // Every step of the opening skips its failure.
    }
}

void abrir_ficha_cliente_nueva(QWidget*) {}

void abrir_buscar_clientes(QWidget* padre)
{
    Ficha_Buscar_Clientes& picker = pantalla<Ficha_Buscar_Clientes>();
    if (auto* p = qobject_cast<Pantalla*>(padre))
        p->abrir_modal(picker);
    else
        ejecutar_modal(picker);
    // Closed rather than hidden after a choice: the next opening starts afresh.
    if (existe<Ficha_Buscar_Clientes>() && ranura_pantalla<Ficha_Buscar_Clientes>()->descargada())
        delete ranura_pantalla<Ficha_Buscar_Clientes>().data();
}

QString sacar_id_cliente(const QString& nombre)
{
    if (nombre.isEmpty()) {
        mensaje(QStringLiteral("No se ha podido encontrar la información del cliente, vuelva a seleccionarlo"),
                Botones::Aceptar, Icono::Critico);
        return {};
    }
    return QString::number(id_cliente_por_nombre(nombre));
}

void rellenar_combo_clientes(QComboBox* combo)
{
    combo->clear();
    combo->setEditText(QString());
    const auto clientes = clientes_activos();
    // One insertion of every item, not one model change per client.
    if (auto* modelo = qobject_cast<QStandardItemModel*>(combo->model())) {
        QList<QStandardItem*> items;
        items.reserve(clientes.size());
        for (const auto& [id, nombre] : clientes) {
            auto* it = new QStandardItem(nombre);
            it->setData(id, Qt::UserRole);
            items << it;
        }
        modelo->invisibleRootItem()->appendRows(items);
        return;
    }
    for (const auto& [id, nombre] : clientes) combo->addItem(nombre, id);
}

} // namespace velmora
