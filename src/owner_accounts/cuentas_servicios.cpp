/*
 * Forwards requests from other subsystems to this one's screens and reports, adding just the SQL
 * text of a join and the error message of the monthly report.
 */
#include "owner_accounts/cuentas_servicios.h"

#include "core/controles.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "owner_accounts/ficha_recibos_propietarios.h"
#include "owner_accounts/todos_r_propietarios.h"

namespace velmora {

QString recibo_propietario_unido_sql(const QString& alias, const QString& columna_id_pago)
{
    // Both arguments go into the SQL text as they are, so they must be identifiers written in
    // code, not values.
    return QStringLiteral("left join recibos_propietarios %1 on %1.id = %2").arg(alias, columna_id_pago);
}

void imprimir_recibos_propietarios_mes(const QString& mes, const QString& anio, QWidget* padre)
{
    try {
        ver_Todos_R_Propietarios(mes, anio, padre);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
}

void abrir_recibo_propietario(qint64 id, QWidget* padre) { abrir_pago_propietario(id, padre); }

void imprimir_recibo_propietario(qint64 id, QWidget* padre) { imprimir_pago_propietario(id, padre); }

} // namespace velmora
