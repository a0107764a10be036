#include "owner_accounts/cuentas_servicios.h"

#include "core/base_datos.h"
#include "core/controles.h"
#include "core/servicios.h"
#include "owner_accounts/todos_r_propietarios.h"

namespace velmora {

QString recibo_propietario_unido_sql(const QString& alias, const QString& columna_id_pago)
{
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

namespace {
ImpresorReciboPropietario& impresor()
{
    static ImpresorReciboPropietario f;
    return f;
}
} // namespace

void registrar_impresor_recibo_propietario(ImpresorReciboPropietario imprimir) { impresor() = std::move(imprimir); }

void imprimir_recibo_propietario(qint64 id, QWidget* padre)
{
    if (impresor()) {
        impresor()(id, padre);
        return;
    }
    mensaje(QStringLiteral("La impresión de recibos a propietarios todavía no está disponible."), Botones::Aceptar,
            Icono::Informacion);
}

} // namespace velmora
