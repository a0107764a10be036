// A booking made from the main window's menu shows on the day dashboard, whose
// pop-up entry opens it again on the booking screen.

#include "bookings/ficha_alquilar.h"
#include "core/lista.h"
#include "data/traspasos_reservas.h"
#include "main_window/pantallas_programa.h"
#include "main_window/principal.h"
#include "menu_fila.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QComboBox>
#include <QLineEdit>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class ReservasPrincipal : public EntornoPrueba {};

TEST_F(ReservasPrincipal, UnaReservaHechaDesdeElMenuSeVeEnElPanelDelDia)
{
    registrar_pantallas_programa();
    // Without the notices screen the rental ends with its plain message.
    PantallaSustituta sin_avisos(QStringLiteral("Ficha_Avisos"));
    const QDate hoy = QDate::currentDate();
    const qint64 casa = nueva_casa("R-1", "Calle Mayor 1");
    const qint64 ana = nuevo_cliente("Ana", "Pérez");
    Principal p;
    p.show();
    p.preparar_grid_disponibilidad();

    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        const int c = f.Combo_Casa->findData(casa);
        escoger(f.Combo_Casa, c);
        const int k = f.Combo_Clientes->findData(ana);
        escoger(f.Combo_Clientes, k);
        pulsar(f.Picture1); // the calendar opens from its picture
        pulsar_dia(f.Calendario, hoy);
        pulsar(f.Picture1); // the calendar opens from its picture
        pulsar_dia(f.Calendario, hoy.addDays(5));
        pulsar(f.Command_Alquilar);
        return 0;
    });
    pulsar(p.entrada_menu(QStringLiteral("Boton_Alquilar"), 0));
    ASSERT_EQ(filas("alquilados"), 1);

    p.cargar_panel_dia();
    ASSERT_GE(p.grid_disponibilidad->filas(), 1);
    EXPECT_EQ(p.grid_disponibilidad->texto(0, 1), "Alquiler");
    EXPECT_EQ(p.grid_disponibilidad->texto(0, 3), "Calle Mayor 1");

    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        EXPECT_EQ(f.Combo_Clientes->currentText(), "Ana Pérez");
        EXPECT_EQ(g_reservas.id_alquiler_modificar, p.grid_disponibilidad->texto(0, 0));
        return 0;
    });
    pulsar_celda(p.grid_disponibilidad, 0, 2);
    entrada_de_fila(p, "Ver_Reserva_Alquiler");
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Alquilar", "Ficha_Alquilar"}));
    // Back on the main window the hand-over values are emptied.
    EXPECT_EQ(g_reservas.id_alquiler_modificar, "");
}

} // namespace
