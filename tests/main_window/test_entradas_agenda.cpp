// The main window's entries and pictures open the agenda's screens; the hidden entry's
// report shows the appointments from today on.
#include "agenda/citas_datos.h"
#include "core/registro_pantallas.h"
#include "main_window/pantallas_programa.h"
#include "main_window/principal.h"
#include "support/entorno.h"
#include "support/pulsar.h"

#include <QLabel>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class EntradasAgenda : public EntornoPrueba {
protected:
    // Screens opened by a test are closed before the base fixture's own teardown runs, so none is
    // still open at that point.
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
};

TEST_F(EntradasAgenda, LaVentanaPrincipalAbreCadaPantallaDeLaAgenda)
{
    registrar_pantallas_programa();
    // An appointment dated today must be stored before comprobar_citas_hoy() runs, since that call
    // decides whether Picture_Citas_Hoy is shown, and the picture is pressed further down.
    Cita c;
    c.dia = QDate::currentDate();
    c.cliente = QStringLiteral("Hoy");
    anadir_cita(c, QDateTime::currentDateTime());
    Principal p;
    p.show();
    struct Caso {
        const char* menu;
        int indice;
        const char* pantalla;
    };
    for (const Caso& k : {Caso{"Boton_Clientes", 4, "Ficha_Agenda"}, Caso{"Boton_Clientes", 5, "Ver_Citas"},
                          Caso{"Boton_Clientes", 9, "Ficha_Llamadas"}}) {
        // The list of opened screens keeps growing, so it is emptied on each pass. The comparison
        // with a one-item list then proves that this entry opened its own screen and no other.
        modal.abiertas.clear();
        ASSERT_TRUE(pulsar(p.entrada_menu(QString::fromLatin1(k.menu), k.indice))) << k.pantalla;
        EXPECT_EQ(modal.clases(), QStringList{QString::fromLatin1(k.pantalla)});
    }
    p.comprobar_citas_hoy();
    for (const auto& [imagen, pantalla] :
         {std::pair{"Picture_Citas", "Ficha_Agenda"}, std::pair{"Picture_Citas_Hoy", "Ver_Citas"},
          std::pair{"Picture_Avisos", "Ficha_Avisos"}}) {
        modal.abiertas.clear();
        ASSERT_TRUE(pulsar(&p, QString::fromLatin1(imagen))) << imagen;
        EXPECT_EQ(modal.clases(), QStringList{QString::fromLatin1(pantalla)}) << imagen;
    }
    // The hidden "Imprimir Agenda" opens the agenda report.
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Agenda_Citas"), &p));
    // The report is checked by what it printed, one title and one PDF, and not through the list of
    // opened dialogs.
    EXPECT_EQ(impresion.titulos, QStringList{"Agenda de Citas"});
    ASSERT_EQ(impresion.pdfs.size(), 1);
}

} // namespace
