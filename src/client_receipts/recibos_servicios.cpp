/*
 * Gives other subsystems the join to a client receipt and the ways to open or preview a stored
 * one, reporting database errors to the user instead of passing them to the caller.
 */
#include "client_receipts/recibos_servicios.h"

#include "client_receipts/crear_recibo.h"
#include "client_receipts/ficha_pago.h"
#include "client_receipts/recibos_datos.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/servicios.h"
#include "data/base_datos.h"

namespace velmora {

QString recibo_cliente_unido_sql(const QString& alias, const QString& columna_id_recibo)
{
    // With alias "rc" and column "a.id_recibo" this ends in "rc on rc.id = a.id_recibo". Both
    // texts enter the SQL unquoted, so they must be identifiers, not values.
    return QStringLiteral("left join recibos_clientes %1 on %1.id = %2").arg(alias, columna_id_recibo);
}

void abrir_recibo_cliente(qint64 id, QWidget* padre)
{
    std::optional<ReciboCliente> r;
    try {
        r = leer_aparte([id] { return leer_recibo_cliente(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!r) {
        mensaje(QStringLiteral("Imposible acceder al registro, es posible que haya sido eliminado."), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    // The receipt is loaded before the screen is shown, because showing it does not return until
    // it closes.
    pantalla<Ficha_Pago>().mostrar_recibo(*r);
    mostrar_pantalla<Ficha_Pago>(padre);
}

void imprimir_recibo_cliente(qint64 id, QWidget* padre)
{
    try {
        ver_Crear_Recibo(id, padre);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

} // namespace velmora
