/*
 * Reads the appointment with leer_cita before touching the card, so a failed read or an unknown id
 * ends in a message with nothing opened. The id is put in g_agenda first and stays there in those
 * cases too.
 */
#include "agenda/agenda_servicios.h"

#include "agenda/citas_datos.h"
#include "agenda/ficha_agenda.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/pantalla.h"
#include "data/traspasos_agenda.h"

namespace velmora {

void ver_cita(const QString& id, QWidget* padre)
{
    g_agenda.id_cita = id;
    std::optional<Cita> c;
    try {
        bool ok = false;
        const qint64 numero = id.trimmed().toLongLong(&ok);
        // Text such as "abc" or "0" skips the read and leaves c empty.
        if (ok && numero > 0) c = leer_aparte([numero] { return leer_cita(numero); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    if (!c) {
        mensaje(QStringLiteral("No se ha podido encontrar la cita, vuelva a seleccionarla."), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    Ficha_Agenda& ficha = pantalla<Ficha_Agenda>();
    ficha.entrar();
    ficha.mostrar_cita(*c);
    mostrar_pantalla<Ficha_Agenda>(padre);
}

} // namespace velmora
