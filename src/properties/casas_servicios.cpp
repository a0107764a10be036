// The hand-over of a property between screens, the lookup of a typed address and the
// functions Rentals and reservations register here.
// It includes no other module of this subsystem, so that each of them may include
// casas_servicios.h; what that header declares for a card, a picker or the data lives
// with it (ficha_propietario.cpp, ficha_buscar.cpp, casas_datos.cpp, ...).

#include "properties/casas_servicios.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"

#include <QComboBox>

namespace velmora {

namespace {
ReservasDeCasas& reservas_registradas()
{
    static ReservasDeCasas r;
    return r;
}
} // namespace

void registrar_reservas_de_casas(ReservasDeCasas reservas) { reservas_registradas() = std::move(reservas); }
const ReservasDeCasas& reservas_de_casas() { return reservas_registradas(); }

qint64 sacar_id_casa(const QString& direccion)
{
    if (direccion.isEmpty()) {
        mensaje(QStringLiteral("No se ha podido encontrar la información de la vivienda, vuelva a seleccionarla"),
                Botones::Aceptar, Icono::Critico);
        return 0;
    }
    try {
        return id_casa_por_direccion(direccion);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return 0;
    }
}

qint64 casa_de_lista(const QComboBox* lista)
{
    const int i = elemento_mostrado(lista);
    if (i >= 0) return lista->itemData(i).toLongLong();
    const QString direccion = lista->currentText();
    // A typed address is looked up beside the windows.
    return direccion.trimmed().isEmpty() ? 0 : leer_aparte([&direccion] { return id_casa_por_direccion(direccion); });
}

bool hacer_carpeta_fotos_casa(qint64 id_casa)
{
    try {
        guardar_aparte([id_casa] {
            crear_carpeta_datos(QStringLiteral("fotos"));
            crear_carpeta_datos(QStringLiteral("fotos/%1").arg(id_casa));
        });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return false;
    }
    return true;
}

void preseleccionar_casa(qint64 id, const QString& direccion)
{
    g_casas.direccion_casa_preseleccionada = direccion;
    g_casas.id_casa_preseleccionada = id > 0 ? QString::number(id) : QString();
}

QString clave_casa_preseleccionada()
{
    return g_casas.id_casa_preseleccionada + QLatin1Char('|') + g_casas.direccion_casa_preseleccionada;
}

qint64 casa_preseleccionada()
{
    const QString direccion = g_casas.direccion_casa_preseleccionada;
    if (direccion.isEmpty()) return 0;
    try {
        bool ok = false;
        const qint64 id = g_casas.id_casa_preseleccionada.toLongLong(&ok);
        return leer_aparte([&] {
            if (ok && id > 0) {
                const Consulta c = abrir_consulta(
                    QStringLiteral("select id from casas where id = ? and direccion_casa = ?"), {id, direccion});
                if (!c.vacia()) return id;
            }
            return id_casa_por_direccion(direccion);
        });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return 0;
    }
}

} // namespace velmora
