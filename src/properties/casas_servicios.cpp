#include "properties/casas_servicios.h"

#include "core/base_datos.h"
#include "core/globales.h"
#include "core/servicios.h"

namespace velmora {

void ver_ficha_casa(const QString& id)
{
    g.id_casa_seleccionada = id;
    g.id_casa_actual = id;
    if (id == QStringLiteral("id_casa")) {
        mensaje(QStringLiteral("No ha sido posible acceder a la ficha de la vivienda, vuelva a seleccionarla."),
                Botones::Aceptar, Icono::Critico);
        return;
    }
    try {
        const Consulta casa = abrir_consulta(QStringLiteral("select * from casas where id = ?"), {id});
        if (casa.vacia()) {
            mensaje(QStringLiteral("Imposible acceder a la ficha de la vivienda."), Botones::Aceptar, Icono::Critico);
            return;
        }
        // The property card Ficha_Propietario opens here on this row, modally, once it exists.
    } catch (const ErrorBD&) {
        // Every step of the opening skips its failure.
    }
}

} // namespace velmora
