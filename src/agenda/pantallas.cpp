// The screens of Agenda, calls and notices that the main window opens.

#include "agenda/agenda_servicios.h"
#include "agenda/ficha_agenda.h"
#include "agenda/ficha_avisos.h"
#include "agenda/ficha_llamadas.h"
#include "agenda/informes_agenda.h"
#include "agenda/ver_citas.h"
#include "core/pantalla.h"
#include "core/registro_pantallas.h"

namespace velmora {

void registrar_pantallas_agenda()
{
    registrar_pantalla(QStringLiteral("Ficha_Agenda"), [](QWidget* p) { mostrar_pantalla<Ficha_Agenda>(p); });
    registrar_pantalla(QStringLiteral("Ver_Citas"), [](QWidget* p) { mostrar_pantalla<Ver_Citas>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Llamadas"), [](QWidget* p) { mostrar_pantalla<Ficha_Llamadas>(p); });
    registrar_pantalla(QStringLiteral("Ficha_Avisos"), [](QWidget* p) { mostrar_pantalla<Ficha_Avisos>(p); });
    // The main window reports a failure of the report's data.
    registrar_pantalla(QStringLiteral("Agenda_Citas"), [](QWidget* p) { ver_Agenda_Citas(p); });
}

} // namespace velmora
