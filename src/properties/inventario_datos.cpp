#include "properties/inventario_datos.h"

#include "core/formatos.h"

#include <QCollator>
#include <algorithm>

namespace velmora {

namespace {

const QString sql_inventario = QStringLiteral(
    "select id, id_casa, electrodomesticos, mobiliario, observaciones from inventarios "
    "where id_casa = ? order by id limit 1");

} // namespace

std::optional<Inventario> leer_inventario(qint64 id_casa)
{
    const Consulta q = abrir_consulta(sql_inventario, {id_casa});
    if (q.vacia()) return std::nullopt;
    Inventario inv;
    inv.id = q.entero(QStringLiteral("id"));
    inv.id_casa = q.entero(QStringLiteral("id_casa"));
    inv.electrodomesticos = q.texto(QStringLiteral("electrodomesticos"));
    inv.mobiliario = q.texto(QStringLiteral("mobiliario"));
    inv.observaciones = q.texto(QStringLiteral("observaciones"));
    return inv;
}

qint64 guardar_inventario(const Inventario& inv)
{
    if (inv.id_casa <= 0) throw ErrorBD(QStringLiteral("No se ha indicado el inmueble del inventario."));
    const ConexionBD& c = conexion();
    // Immediate: no other workstation adds the row between the look-up and the insert.
    Transaccion t(c, true);
    const Campos campos = {{QStringLiteral("id_casa"), inv.id_casa},
                           {QStringLiteral("electrodomesticos"), inv.electrodomesticos},
                           {QStringLiteral("mobiliario"), inv.mobiliario},
                           {QStringLiteral("observaciones"), inv.observaciones}};
    const Consulta q = c.consulta(sql_inventario, {inv.id_casa});
    const ResultadoEscritura r = q.vacia() ? c.insertar(QStringLiteral("inventarios"), campos)
                                           : c.actualizar(QStringLiteral("inventarios"), q.entero(QStringLiteral("id")), campos);
    if (!r.rechazadas.isEmpty())
        throw ErrorBD(QStringLiteral("No se ha podido guardar: ") + r.rechazadas.join(QStringLiteral(", ")));
    t.confirmar();
    return r.id;
}

QVector<std::pair<qint64, QString>> casas_activas_por_direccion()
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select id, direccion_casa from casas where estado = 'Activa' and direccion_casa is not null"));
    QVector<std::pair<qint64, QString>> r;
    r.reserve(q.total());
    for (int i = 0; i < q.total(); ++i) r.push_back({q.valor(i, 0).toLongLong(), q.valor(i, 1).toString()});
    const QCollator& orden = colador_es();
    std::stable_sort(r.begin(), r.end(), [&](const auto& a, const auto& b) { return orden.compare(a.second, b.second) < 0; });
    return r;
}

std::optional<qint64> buscar_casa_por_direccion(const QString& direccion)
{
    const Consulta q = abrir_consulta(QStringLiteral("select id from casas where direccion_casa = ? order by id limit 1"),
                                      {direccion});
    if (q.vacia()) return std::nullopt;
    return q.valor(0, 0).toLongLong();
}

std::optional<QString> direccion_de_casa(qint64 id)
{
    const Consulta q = abrir_consulta(QStringLiteral("select direccion_casa from casas where id = ?"), {id});
    if (q.vacia()) return std::nullopt;
    return q.valor(0, 0).toString();
}

} // namespace velmora
