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
    // The cards' saves, each with the least it needs filled.
    registrar_guardado(QStringLiteral("Ficha_Agenda"),
                       {QStringLiteral("Command_Guardar"),
                        {{QStringLiteral("Text_Cita_3"), QStringLiteral("05/03/2026")}}});
    registrar_guardado(QStringLiteral("Ficha_Llamadas"),
                       {QStringLiteral("Command_Guardar"),
                        {{QStringLiteral("Text_Llamada_1"), QStringLiteral("Eva Gil")},
                         {QStringLiteral("Text_Fecha"), QStringLiteral("05/03/2026")}}});
    registrar_guardado(QStringLiteral("Ficha_Avisos"),
                       {QStringLiteral("Command_Guardar"),
                        {{QStringLiteral("Combo_Casas"), QString()},
                         {QStringLiteral("Text_Avisos_1"), QStringLiteral("05/03/2026")}}});
}

} // namespace velmora
