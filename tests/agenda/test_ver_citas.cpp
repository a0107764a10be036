// The appointment list: from today on when it opens, the search by dates and property,
// today's reminders, opening the chosen appointment and printing the list shown.
#include "agenda/citas_datos.h"
#include "agenda/ver_citas.h"
#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "data/base_datos.h"
#include "data/traspasos_casas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class VerCitas : public EntornoPrueba {
protected:
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
    qint64 cita(const QDate& dia, int recordar, const QString& cliente, qint64 casa = 0,
                const QString& hora = QStringLiteral("10:00"))
    {
        Cita c;
        c.dia = dia;
        c.recordar = recordar;
        c.cliente = cliente;
        c.hora = hora;
        c.id_casa = casa;
        c.motivo = QStringLiteral("Visita Vivienda");
        return anadir_cita(c, QDateTime::currentDateTime());
    }
    static QStringList clientes(const Ver_Citas& v)
    {
        QStringList r;
        for (int i = 0; i < v.grid_citas->filas(); ++i) r << v.grid_citas->texto(i, 3);
        return r;
    }
};

TEST_F(VerCitas, AbreDesdeHoyYBuscaPorFechasYCasa)
{
    const QDate hoy = QDate::currentDate();
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Sol 1"));
    nueva_casa(QStringLiteral("R2"), QStringLiteral("Avenida 2"));
    cita(hoy.addDays(-3), 0, QStringLiteral("Pasada"), casa);
    cita(hoy.addDays(2), 2, QStringLiteral("Recordar hoy"), casa, QStringLiteral("12:00")); // listed today
    cita(hoy.addDays(5), 0, QStringLiteral("Luego"));
    Ver_Citas& v = pantalla<Ver_Citas>();
    v.show();
    EXPECT_EQ(clientes(v), (QStringList{"Recordar hoy", "Luego"}));
    EXPECT_EQ(v.grid_citas->texto(0, 1), hoy.toString(QStringLiteral("dd/MM/yyyy"))); // the reminder day
    EXPECT_EQ(v.grid_citas->texto(1, 6), "No Encontrado");
    EXPECT_TRUE(v.Frame_Opciones->isHidden());
    EXPECT_EQ(v.Combo_Casa->itemText(0), "Avenida 2"); // by address

    struct Caso {
        QString desde, hasta, casa;
        QStringList esperado;
    };
    const QString f = QStringLiteral("dd/MM/yyyy");
    const Caso casos[] = {
        {"", "", "", {"Pasada", "Recordar hoy", "Luego"}},                // everything
        {hoy.addDays(1).toString(f), "", "", {"Luego"}},                  // reminder day is today
        {"no es fecha", hoy.toString(f), "", {"Pasada", "Recordar hoy"}}, // a bad bound drops
        {"", "", "Calle Sol 1", {"Pasada", "Recordar hoy"}},
        {"", "", "Calle que no existe", {"Pasada", "Recordar hoy", "Luego"}},
    };
    for (const Caso& k : casos) {
        v.Text_Fecha_Desde->setText(k.desde);
        v.Text_Fecha_Hasta->setText(k.hasta);
        v.Combo_Casa->setCurrentIndex(-1);
        v.Combo_Casa->setEditText(k.casa);
        ASSERT_TRUE(pulsar(v.Command_Buscar));
        EXPECT_EQ(clientes(v), k.esperado) << k.desde.toStdString() << "|" << k.casa.toStdString();
    }
    // Today's reminders, then the print of what is shown.
    v.Mostrar_Citas->trigger();
    EXPECT_EQ(clientes(v), QStringList{"Recordar hoy"});
    ASSERT_TRUE(pulsar_celda(v.grid_citas, 0, 3));
    EXPECT_TRUE(v.Frame_Opciones->isVisible());
    ASSERT_TRUE(pulsar(v.Picture_Imprimir));
    const QByteArray pagina = leer_fichero(QStringLiteral("visor.html"));
    EXPECT_TRUE(pagina.contains("Recordar hoy"));
    EXPECT_FALSE(pagina.contains("Luego"));
    EXPECT_TRUE(modal.clases().contains("Visor"));
}

TEST_F(VerCitas, UnaListaVaciaNoHaceNadaYVerCitaAbreLaFicha)
{
    const QDate hoy = QDate::currentDate();
    Ver_Citas& v = pantalla<Ver_Citas>();
    v.show();
    ASSERT_EQ(v.grid_citas->filas(), 1); // the empty row
    ASSERT_TRUE(pulsar_celda(v.grid_citas, 0, 3));
    EXPECT_TRUE(v.Frame_Opciones->isHidden());

    const qint64 id = cita(hoy, 0, QStringLiteral("Ana"));
    v.Mostrar_Citas->trigger();
    ASSERT_TRUE(pulsar_celda(v.grid_citas, 0, 3));
    ASSERT_TRUE(pulsar(v.Ver_Ficha));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Agenda"});
    // Deleted meanwhile: ver_cita says so.
    borrar_cita(id);
    ASSERT_TRUE(pulsar(v.Ver_Ficha));
    EXPECT_EQ(mensajes.textos(), QStringList{"No se ha podido encontrar la cita, vuelva a seleccionarla."});
}

TEST_F(VerCitas, LaCasaQueDevuelveElBuscadorSeBuscaUnaVez)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Sol 1"));
    cita(QDate::currentDate().addDays(40), 0, QStringLiteral("De la casa"), casa);
    cita(QDate::currentDate().addDays(41), 0, QStringLiteral("Otra"));
    g_casas.direccion_casa_preseleccionada = QStringLiteral("Calle Sol 1");
    g_casas.id_casa_preseleccionada = QString::number(casa);
    Ver_Citas& v = pantalla<Ver_Citas>();
    v.show();
    EXPECT_EQ(clientes(v), QStringList{"De la casa"});
    EXPECT_EQ(v.Combo_Casa->currentText(), "Calle Sol 1");
    EXPECT_TRUE(g_casas.direccion_casa_preseleccionada.isEmpty());
}

} // namespace

namespace {

// A day chosen in the calendar writes "Desde" and the calendar stays closed, off the
// list's first rows; a click in the box opens it again, and "Hasta" takes its own.
TEST_F(VerCitas, ElCalendarioCerradoAlElegirUnDiaSigueCerrado)
{
    const QDate hoy = QDate::currentDate();
    cita(hoy.addDays(1), 0, QStringLiteral("Mañana"));
    Ver_Citas& v = pantalla<Ver_Citas>();
    ASSERT_TRUE(activar_ventana(&v));
    ASSERT_TRUE(pulsar(v.Text_Fecha_Desde));
    ASSERT_TRUE(v.Calendario->isVisible());
    const QDate dia = hoy.addDays(3);
    ASSERT_TRUE(pulsar_dia(v.Calendario, dia));
    EXPECT_EQ(v.Text_Fecha_Desde->text(), dia.toString(QStringLiteral("dd/MM/yyyy")));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(v.Calendario->isHidden());
    EXPECT_TRUE(v.Text_Fecha_Desde->hasFocus());
    // The row under where the calendar was takes its click.
    ASSERT_TRUE(pulsar_celda(v.grid_citas, 0, 3));
    EXPECT_TRUE(v.Frame_Opciones->isVisible());
    EXPECT_EQ(v.Text_Fecha_Desde->text(), dia.toString(QStringLiteral("dd/MM/yyyy")));
    // Back in the box, a click opens it again; in "Hasta" it opens under "Hasta".
    ASSERT_TRUE(pulsar(v.Text_Fecha_Desde));
    EXPECT_TRUE(v.Calendario->isVisible());
    ASSERT_TRUE(pulsar_dia(v.Calendario, dia));
    ASSERT_TRUE(pulsar(v.Text_Fecha_Desde));
    EXPECT_TRUE(v.Calendario->isVisible());
    ASSERT_TRUE(pulsar(v.Text_Fecha_Hasta));
    EXPECT_TRUE(v.Calendario->isVisible());
    EXPECT_EQ(v.Calendario->x(), v.Text_Fecha_Hasta->x());
}

// The calendar opens where the user goes (a click, Tab, Shift+Tab, Enter from "Desde"),
// never where the focus comes back: a day chosen closes it, and it stays closed when
// the property picker opened from the magnifier closes and the screen is active again.
TEST_F(VerCitas, ElCalendarioSoloSeAbreDondeVaElUsuario)
{
    const QDate dia = QDate::currentDate().addDays(3);
    Ver_Citas& v = pantalla<Ver_Citas>();
    ASSERT_TRUE(activar_ventana(&v));
    const auto elegir_dia = [&] {
        ASSERT_TRUE(pulsar_dia(v.Calendario, dia));
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_TRUE(v.Calendario->isHidden());
    };
    const auto abierto_bajo = [&](const CajaTexto* caja) {
        EXPECT_TRUE(caja->hasFocus());
        EXPECT_TRUE(v.Calendario->isVisible());
        EXPECT_EQ(v.Calendario->x(), caja->x());
    };
    ASSERT_TRUE(pulsar(v.Text_Fecha_Desde));
    abierto_bajo(v.Text_Fecha_Desde);
    elegir_dia();
    modal.pasos.push_back([](QDialog& d) {
        EXPECT_TRUE(activar_ventana(&d));
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(pulsar(v.Picture_Buscar));
    ASSERT_EQ(modal.clases(), QStringList{"Ficha_Buscar"});
    ASSERT_TRUE(activar_ventana(&v));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(v.Text_Fecha_Desde->hasFocus());
    EXPECT_TRUE(v.Calendario->isHidden());

    ASSERT_TRUE(tecla(v.Text_Fecha_Desde, Qt::Key_Tab));
    abierto_bajo(v.Text_Fecha_Hasta);
    elegir_dia();
    ASSERT_TRUE(tecla(v.Text_Fecha_Hasta, Qt::Key_Tab, Qt::ShiftModifier));
    abierto_bajo(v.Text_Fecha_Desde);
    elegir_dia();
    ASSERT_TRUE(tecla(v.Text_Fecha_Desde, Qt::Key_Return));
    abierto_bajo(v.Text_Fecha_Hasta);
}

} // namespace
