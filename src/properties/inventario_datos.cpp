/*
 * Reads and saves the inventory texts of a property. Both functions find the row with the same
 * query, so a save changes the very row that a read returns.
 */
#include "properties/inventario_datos.h"

#include "data/formatos.h"

namespace velmora {

namespace {

// Ordering by id makes the choice among several rows stable: the lowest id is used.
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

// The id in inv is not used; the row is looked up by id_casa. If the property's first row is 12,
// row 12 is updated even when inv.id is 0.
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
                                           : c.actualizar(QStringLiteral("inventarios"), q.entero(QStringLiteral("id")),
                                                          campos);
    // The result is checked before confirmar, so a failed write is not committed.
    exigir_escritura(r);
    t.confirmar();
    return r.id;
}

} // namespace velmora
