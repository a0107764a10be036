// The main window's ways into the subsystems' screens (menu entries, toolbar pictures,
// the day dashboard's pop-up entry), and its badges counting what those screens stored.
#include "agenda/ficha_agenda.h"
#include "agenda/ficha_avisos.h"
#include "clients/ficha_clientes.h"
#include "core/lista.h"
#include "core/pantalla.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_recibos.h"
#include "main_window/principal.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class EntradasPrincipal : public EntornoPrueba {
protected:
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
};

TEST_F(EntradasPrincipal, ElMenuAbreLaFichaDePago)
{
    Principal p;
    p.show();
    QAction* entrada = p.entrada_menu(QStringLiteral("Boton_Pagos"), 0);
    ASSERT_TRUE(entrada);
    EXPECT_EQ(entrada->text(), "Asignar Pagos Clientes");
    g_recibos.recargar_listado_pagos = 0;
    pulsar(entrada);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Pago"});
    EXPECT_EQ(g_recibos.recargar_listado_pagos, -1); // closing asks the receipts list to refresh
}

// The menu entry, the toolbar picture and the day dashboard's pop-up entry "Ver Cliente".
TEST_F(EntradasPrincipal, LaVentanaPrincipalAbreLaFichaDeClientes)
{
    establecer_paleta();
    const qint64 ana = nuevo_cliente("Ana", "Pérez");
    Principal p;
    p.show();
    EXPECT_TRUE(p.entrada_menu(QStringLiteral("Boton_Clientes"), 0)->isEnabled());
    EXPECT_TRUE(p.Picture_Clientes->property("activa").toBool());
    pulsar(p.entrada_menu(QStringLiteral("Boton_Clientes"), 0));
    pulsar(&p, QStringLiteral("Picture_Clientes"));
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Clientes", "Ficha_Clientes"}));

    // The dashboard row's client id (column 8) opens that client's card.
    modal.abiertas.clear();
    QString visto;
    modal.pasos.push_back([&](QDialog& d) {
        visto = static_cast<Ficha_Clientes&>(d).Text_Cliente[0]->text();
        return 0;
    });
    p.preparar_grid_disponibilidad();
    p.grid_disponibilidad->modelo()->poner(0, 8, ana);
    pulsar_celda_con_derecho(p.grid_disponibilidad, 0, 2);
    pulsar(p.findChild<QAction*>(QStringLiteral("Mostrar_Cliente")));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Clientes"});
    EXPECT_EQ(visto, "Ana");
}

TEST_F(EntradasPrincipal, LaEntradaEscaparateDelMenuAbreLaPantalla)
{
    Principal p;
    p.show();
    QAction* entrada = p.entrada_menu(QStringLiteral("Boton_Casas"), 14);
    ASSERT_TRUE(entrada);
    EXPECT_EQ(entrada->text(), "Escaparate");
    EXPECT_TRUE(entrada->isEnabled());
    pulsar(entrada);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Escaparate"});
    EXPECT_EQ(modal.abiertas[0].titulo, "Velmora - Escaparate");
}

// An appointment stored by the agenda card with its reminder today shows the badge.
TEST_F(EntradasPrincipal, LaInsigniaDeCitasCuentaLaCitaGuardadaHoy)
{
    const QDate hoy = QDate::currentDate();
    Ficha_Agenda& f = pantalla<Ficha_Agenda>();
    f.show();
    f.Text_Cita[0]->setText(QStringLiteral("Ana"));
    f.Text_Cita[1]->setText(QStringLiteral("600 11 22 33"));
    f.Text_Cita[3]->setText(hoy.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    f.Text_Cita[4]->setText(QStringLiteral("10:30"));
    EXPECT_TRUE(escoger(f.Combo_Recordar, QStringLiteral("1 dia antes")));
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    f.close();
    Principal p;
    p.comprobar_citas_hoy();
    EXPECT_TRUE(p.Picture_Citas_Hoy->isVisibleTo(&p));
    EXPECT_FALSE(p.Picture_Buscar_Citas->isVisibleTo(&p));
}

// A notice stored by the notices screen for today counts on the badge; one due
// another day does not.
TEST_F(EntradasPrincipal, LaInsigniaDeAvisosCuentaElAvisoGuardadoHoy)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Luna 1"));
    const QDate hoy = QDate::currentDate();
    g_casas.direccion_casa_preseleccionada = QStringLiteral("Calle Luna 1");
    g_casas.id_casa_preseleccionada = QString::number(casa);
    Ficha_Avisos& f = pantalla<Ficha_Avisos>();
    f.show();
    for (const QDate& dia : {hoy.addDays(1), hoy}) {
        f.Text_Avisos[1]->setText(dia.toString(QStringLiteral("dd/MM/yyyy")));
        f.Combo_Motivo->setEditText(QStringLiteral("Revisar caldera"));
        ASSERT_TRUE(pulsar(f.Command_Guardar));
        EXPECT_EQ(mensajes.ultimo().texto, "La información ha sido almacenada correctamente");
    }
    cerrar_pantallas_abiertas();
    Principal p;
    p.comprobar_avisos_hoy();
    EXPECT_TRUE(p.Label_Avisos->isVisibleTo(&p));
    EXPECT_EQ(p.Label_Avisos->text(), "1");
}

} // namespace
