// The lists of current rentals and reservations driven offscreen.
#include "bookings/ficha_alquilar.h"
#include "bookings/ficha_listados_alquiler.h"
#include "bookings/reservas_servicios.h"
#include "core/barra_opciones.h"
#include "core/registro_pantallas.h"
#include "core/visor.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include "core/lista.h"
#include "core/paginas_html.h"
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Fixture with one rental on the first house and one reservation on the second. Their clients
// share the name Ana Pérez, so a screen that looked a client up by name instead of id would pick
// the wrong one and fail.
class ListadosAlquiler : public EntornoPrueba {
protected:
    qint64 casa = 0, otra_casa = 0, ana = 0, tocaya = 0;
    qint64 alquiler = 0, reserva = 0;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // The angle brackets and ampersand are there for ElListadoImpresoEscapaSusValores, which
        // looks for this address in the printed page.
        casa = nueva_casa("R1", "Calle <Mayor> & 1");
        otra_casa = nueva_casa("R2", "Calle Luna 2");
        ana = nuevo_cliente("Ana", "Pérez");
        tocaya = nuevo_cliente("Ana", "Pérez");
        alquiler = nueva_reserva("alquilados", casa, ana, QDate(2027, 6, 1), QDate(2027, 7, 1));
        reserva = nueva_reserva("reservas", otra_casa, tocaya, QDate(2027, 8, 1), QDate(2027, 8, 15));
        // Needed before abrir_pantalla, which is given the screen's name as text.
        registrar_pantallas_reservas();
    }
    void TearDown() override
    {
        // The screens go before the base fixture is torn down, so none of them carries its lists
        // into the next test.
        delete ranura_pantalla<Ficha_Alquilar>().data();
        delete ranura_pantalla<Ficha_Listados_Alquiler>().data();
        EntornoPrueba::TearDown();
    }
    // Counts rows with text in column 0. filas() alone would not do, since an empty list still
    // keeps one blank row and would count as 1.
    static int filas_con_id(GridLista* t)
    {
        int n = 0;
        for (int r = 0; r < t->filas(); ++r) n += !t->texto(r, 0).isEmpty();
        return n;
    }
};

TEST_F(ListadosAlquiler, ElMenuDeReservasAbreEnLasReservas)
{
    g_reservas.abrir_listado_alquileres = 0;
    // Queued before the screen is opened, because the step runs against the open dialog, before
    // abrir_pantalla returns.
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Listados_Alquiler&>(d);
        EXPECT_EQ(f.Label_Titulo->text(), "Listado de Reservas");
        EXPECT_EQ(f.Command_Mostrar->text(), "Mostrar Alquileres");
        EXPECT_TRUE(f.grid_reservas->isVisibleTo(&f));
        EXPECT_FALSE(f.grid_alquileres->isVisibleTo(&f));
        EXPECT_EQ(f.grid_reservas->texto(0, 2), "Calle Luna 2");
        EXPECT_EQ(f.grid_reservas->texto(0, 7), "01/08/2027");
        // Both clients read "Ana Pérez" on screen, so only the id shows that the row belongs to
        // the second.
        EXPECT_EQ(f.grid_reservas->texto(0, 10), QString::number(tocaya));
        // Column 0 is hidden by giving it no width; its text can still be read, which filas_con_id
        // relies on.
        EXPECT_EQ(f.grid_reservas->columnWidth(0), 0);
        pulsar(f.Command_Mostrar);
        EXPECT_EQ(f.Label_Titulo->text(), "Listado de Alquileres");
        EXPECT_EQ(f.Command_Mostrar->text(), "Mostrar Reservas");
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla("Ficha_Listados_Alquiler", nullptr));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Listados_Alquiler"});
}

TEST_F(ListadosAlquiler, LosFiltrosUsanElIdDelElementoElegido)
{
    g_reservas.abrir_listado_alquileres = -1;
    Ficha_Listados_Alquiler& f = pantalla<Ficha_Listados_Alquiler>();
    f.show();
    // Both grids are filled, whichever of the two is on view.
    EXPECT_EQ(filas_con_id(f.grid_alquileres), 1);
    EXPECT_EQ(filas_con_id(f.grid_reservas), 1);

    // Two "Ana Pérez": the second one picked lists her reservation, not the first's rental.
    const int i = f.Combo_Clientes->findData(tocaya);
    escoger(f.Combo_Clientes, i);
    EXPECT_EQ(filas_con_id(f.grid_alquileres), 0);
    EXPECT_EQ(filas_con_id(f.grid_reservas), 1);

    // Choosing a house replaces the client filter instead of adding to it: this house's rental is
    // ana's, so with tocaya still applied no rental would be left.
    const int c = f.Combo_Casas->findData(casa);
    escoger(f.Combo_Casas, c);
    EXPECT_EQ(g_casas.id_casa_actual, QString::number(casa));
    EXPECT_EQ(filas_con_id(f.grid_alquileres), 1);
    EXPECT_EQ(filas_con_id(f.grid_reservas), 0);

    // Actualizar drops the filter, and the house combo goes back to its prompt.
    pulsar(&f, QStringLiteral("Actualizar"));
    EXPECT_EQ(filas_con_id(f.grid_alquileres), 1);
    EXPECT_EQ(filas_con_id(f.grid_reservas), 1);
    EXPECT_EQ(f.Combo_Casas->currentText(), "Seleccione la Vivienda...");
}

TEST_F(ListadosAlquiler, ElMesDeSalidaListaEsosAlquileresYTodasLasReservas)
{
    // The fixture's rental leaves on 1 July and this one on 1 September, so the filter for month 7
    // of 2027 keeps just the first. The reservation leaves in August and is listed all the same.
    nueva_reserva("alquilados", otra_casa, ana, QDate(2027, 6, 1), QDate(2027, 9, 1));
    // The preset is filled in before the screen is first asked for, so that its first listing
    // already follows it.
    g_listados.listado_filtrado = -1;
    g_listados.sql_listado.tipo = PresetListado::Tipo::AlquileresSalidaMes;
    g_listados.sql_listado.mes = 7;
    g_listados.sql_listado.anio = 2027;
    g_reservas.abrir_listado_alquileres = -1;
    Ficha_Listados_Alquiler& f = pantalla<Ficha_Listados_Alquiler>();
    f.show();
    EXPECT_EQ(filas_con_id(f.grid_alquileres), 1);
    EXPECT_EQ(filas_con_id(f.grid_reservas), 1);
    // Refreshing abandons the preset, and the September rental appears as well.
    pulsar(&f, QStringLiteral("Actualizar"));
    EXPECT_EQ(filas_con_id(f.grid_alquileres), 2);
}

// The bar of every list: its white frame line and picture buttons, the printer for
// "Imprimir".
TEST_F(ListadosAlquiler, OptionsBarIsTheCommonOne)
{
    // Owns the sample button, which is deleted with it. The icons are compared as rendered images
    // because QIcon has no equality operator.
    QWidget otro;
    const QImage impresora =
        crear_boton_imagen(&otro, "x", "Imprimir", DibujoBoton::Impresora, 0, 0)->icon().pixmap(32).toImage();
    Ficha_Listados_Alquiler& f = pantalla<Ficha_Listados_Alquiler>();
    EXPECT_NE(f.Frame_Opciones->findChild<QFrame*>("Cuadro", Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_EQ(f.Picture_Imprimir->icon().pixmap(32).toImage(), impresora);
    // Equal heights show that the buttons stand in one row with the print button.
    for (QToolButton* b : {f.Picture_Ver_Casa, f.Picture_Ver_Alquiler, f.Picture_Ver_Reserva, f.Picture_Ver_Cliente})
        EXPECT_EQ(b->y(), f.Picture_Imprimir->y()) << b->objectName().toStdString();
}

TEST_F(ListadosAlquiler, LaFilaAbreSuReservaEnLaPantallaDeAlquiler)
{
    g_reservas.abrir_listado_alquileres = 0;
    Ficha_Listados_Alquiler& f = pantalla<Ficha_Listados_Alquiler>();
    f.show();
    pulsar_celda(f.grid_reservas, 0);
    EXPECT_TRUE(f.Frame_Opciones->isVisibleTo(&f));
    EXPECT_EQ(g_clientes.id_cliente_actual, QString::number(tocaya));
    modal.pasos.push_back([&](QDialog& d) {
        auto& a = static_cast<Ficha_Alquilar&>(d);
        EXPECT_EQ(a.Combo_Casa->currentText(), "Calle Luna 2");
        EXPECT_EQ(a.Text_Importe->text(), "700");
        EXPECT_EQ(g_reservas.id_reserva_edicion, QString::number(reserva));
        EXPECT_EQ(g_reservas.id_reserva_modificar, QString::number(reserva));
        // The rental id has to stay empty, since it is what tells editing a reservation from
        // editing a rental.
        EXPECT_EQ(g_reservas.id_alquiler_modificar, "");
        return 0;
    });
    pulsar(f.Picture_Ver_Reserva);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Alquilar"});

    // The grid still shows the row after its reservation is gone. Pressing the button then gives a
    // critical message, and the list of opened dialogs does not grow.
    ejecutar_sql("delete from reservas");
    pulsar(f.Picture_Ver_Reserva);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Alquilar"});
    EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
}

TEST_F(ListadosAlquiler, UnaListaVaciaDejaUnaFilaVaciaQueNoHaceNada)
{
    ejecutar_sql("delete from alquilados");
    g_reservas.abrir_listado_alquileres = -1;
    Ficha_Listados_Alquiler& f = pantalla<Ficha_Listados_Alquiler>();
    f.show();
    // An assertion that stops the test, because the click that follows needs row 0 to exist.
    ASSERT_EQ(f.grid_alquileres->filas(), 1);
    pulsar_celda(f.grid_alquileres, 0);
    // The empty row chooses nothing: Ver Alquiler is not offered.
    EXPECT_FALSE(f.Picture_Ver_Alquiler->isVisible());
    EXPECT_FALSE(f.Frame_Opciones->isVisibleTo(&f));
    EXPECT_TRUE(modal.abiertas.empty());
    // Printed, it is the header row and one row of eight empty cells.
    const DatosGrid d = datos_de_grid(f.grid_alquileres);
    EXPECT_EQ(d.cabeceras.size(), 8);
    ASSERT_EQ(d.filas.size(), 1);
    EXPECT_EQ(d.filas[0], QStringList(8, QString()));
}

TEST_F(ListadosAlquiler, ElListadoImpresoEscapaSusValores)
{
    g_reservas.abrir_listado_alquileres = -1;
    Ficha_Listados_Alquiler& f = pantalla<Ficha_Listados_Alquiler>();
    f.show();
    pulsar_celda(f.grid_alquileres, 0); // the bar comes with a chosen row
    pulsar(f.Picture_Imprimir);
    // Printing leaves the page in visor.html, so the test reads the file and not the viewer's
    // widget.
    const QString pagina = QString::fromUtf8(leer_fichero("visor.html"));
    EXPECT_TRUE(pagina.contains("Listado de Alquileres"));
    EXPECT_TRUE(pagina.contains("Calle &lt;Mayor&gt; &amp; 1"));
    // Checked apart from the escaped form, as a page could hold the address both ways.
    EXPECT_FALSE(pagina.contains("<Mayor>"));
    EXPECT_TRUE(pagina.contains("Referencia"));
    EXPECT_FALSE(pagina.contains("id_casa"));
    EXPECT_EQ(modal.clases(), QStringList{"Visor"});
}

} // namespace
