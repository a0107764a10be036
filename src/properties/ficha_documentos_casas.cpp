/*
 * Opens the documents screen of a property once its record has been read, giving the screen its id
 * through g_casas and its address through coger_nombre.
 */
#include "properties/ficha_documentos_casas.h"

#include "properties/casas_acciones.h"
#include "properties/casas_datos.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "data/base_datos.h"
#include "data/traspasos_casas.h"

namespace velmora {

void abrir_documentos_casa(qint64 id_casa, QWidget* padre)
{
    std::optional<Casa> casa;
    try {
        // An id of 0 or less skips the read and ends in the same message as a property that does
        // not exist.
        if (id_casa > 0) casa = leer_aparte([id_casa] { return leer_casa(id_casa); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!casa) {
        mensaje(QStringLiteral("No se ha encontrado el identificador del inmueble."), Botones::Aceptar, Icono::Critico);
        return;
    }
    // Set before the screen is created, because id_ficha() answers with this value.
    g_casas.id_casa_seleccionada = QString::number(id_casa);
    // The folder is fixed when the screen loads: each opening starts a fresh screen.
    if (existe<Ficha_Documentos_Casas>() && !pantalla<Ficha_Documentos_Casas>().isVisible())
        delete ranura_pantalla<Ficha_Documentos_Casas>().data();
    pantalla<Ficha_Documentos_Casas>().coger_nombre(casa->direccion_casa);
    mostrar_pantalla<Ficha_Documentos_Casas>(padre);
}

} // namespace velmora
