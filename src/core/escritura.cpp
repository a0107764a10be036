#include "core/escritura.h"

#include "core/controles.h"
#include "data/base_datos.h"

namespace velmora {

bool actualizar_si_existe(const QString& tabla, qint64 id, const Campos& campos)
{
    Transaccion t(conexion());
    if (conexion().consulta(QStringLiteral("select id from %1 where id=?").arg(citar_nombre(tabla)), {id}).vacia())
        return false;
    exigir_escritura(conexion().actualizar(tabla, id, campos));
    t.confirmar();
    return true;
}

bool borrar_si_existe(const QString& tabla, qint64 id)
{
    Transaccion t(conexion());
    const int n = conexion().ejecutar(QStringLiteral("delete from %1 where id=?").arg(citar_nombre(tabla)), {id});
    t.confirmar();
    return n > 0;
}

bool escribir_y_avisar(const std::function<bool()>& escribir, const QString& no_encontrado, const QString& hecho,
                       Icono icono_error)
{
    try {
        if (!escribir()) {
            mensaje(no_encontrado, Botones::Aceptar, Icono::Critico);
            return false;
        }
    } catch (const ErrorBD& e) {
        mostrar_error(e, icono_error);
        return false;
    }
    mensaje(hecho, Botones::Aceptar, Icono::Informacion);
    return true;
}

} // namespace velmora
