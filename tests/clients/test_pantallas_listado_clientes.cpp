// The client list, the property finder, the client documents and the card's
// hand-overs to them, driven offscreen through the doubles.
#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "clients/ficha_buscador.h"
#include "clients/ficha_clientes.h"
#include "clients/ficha_documentos_clientes.h"
#include "clients/ficha_modificar_clientes.h"
#include "core/barra_opciones.h"
#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Drives the client list, the property finder, the client documents and the client card by
// pressing their widgets. A test queues a step per dialog with paso and then opens the first
// screen; the modal double runs the steps as dialogs open and records their class names, which the
// test compares at the end. The screens hand data to one another through globals such as
// g_clientes, g_casas and g_listados, or through a DeseosCliente that the caller keeps. The queue
// must therefore be filled before the opening call, in the order in which the dialogs appear.
class PantallasClientes : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // The list test compares a cell's colour with g_paleta, so the palette is set before a
        // screen is built.
        establecer_paleta();
        // Screens are opened by name through a registry. Those of other areas are not registered
        // here, which the last test relies on.
        registrar_pantallas_clientes();
        registrar_pantallas_reservas();
    }
    // Queues a step for a dialog of type T. The cast is not checked, so the steps must be queued
    // in the order the dialogs open: a step that meets another class would use it as the wrong
    // type.
    template <class T>
    void paso(std::function<void(T&)> f)
    {
        // The function is copied into the queue, but the tests' lambdas capture their locals by
        // reference, so the screen has to be opened while those locals still exist.
        modal.pasos.push_back([f](QDialog& d) {
            f(static_cast<T&>(d));
            return 0;
        });
    }
};

TEST_F(PantallasClientes, ListadoActivosTodosYBusqueda)
{
    nuevo_cliente("Zoe", "Abad", {{"telefono", "612000111"}});
    const qint64 baja = nuevo_cliente("García", "Ruiz", {{"desactivado", -1}, {"email", "g@r.es"}});
    nuevo_cliente("Ana", "Garrido");
    paso<Ficha_Modificar_Clientes>([&](Ficha_Modificar_Clientes& f) {
        GridLista* grid = f.grid_modificar_clientes;
        EXPECT_EQ(f.windowTitle(), "Velmora - Listado de Clientes");
        // ASSERT inside a step leaves the step alone; the lines after the opening call still run.
        // It stands before reads of rows that might not exist.
        ASSERT_EQ(grid->filas(), 2);
        EXPECT_EQ(grid->texto(0, 2), "Ana");
        EXPECT_EQ(grid->columnWidth(8), 0);
        EXPECT_FALSE(f.Frame_Opciones->isVisibleTo(&f));

        pulsar(f.Todos);
        ASSERT_EQ(grid->filas(), 3);
        EXPECT_EQ(grid->id(1), baja);
        const QColor borrar = color_de(g_paleta.color_borrar);
        // The inactive client's row takes the delete colour in column 6 but not in column 7, so
        // the pair shows that the colouring does not cover the whole row.
        EXPECT_EQ(grid->model()->index(1, 6).data(Qt::ForegroundRole).value<QColor>(), borrar);
        EXPECT_NE(grid->model()->index(1, 7).data(Qt::ForegroundRole).value<QColor>(), borrar);
        EXPECT_EQ(grid->texto(1, 8), "g@r.es"); // hidden, yet filled

        // Enter: a number searches the telephones, a word the names.
        f.Text_Cliente->setText("612");
        tecla(f.Text_Cliente, Qt::Key_Return);
        EXPECT_EQ(f.Combo_Buscar->currentText(), "Telefono");
        ASSERT_EQ(grid->filas(), 1);
        EXPECT_EQ(grid->texto(0, 2), "Zoe");
        // "Gar" also begins Ana's surname Garrido; the single row shows that the first name is
        // what is searched. García is found although inactive.
        f.Text_Cliente->setText("Gar");
        tecla(f.Text_Cliente, Qt::Key_Return);
        EXPECT_EQ(f.Combo_Buscar->currentText(), "Nombre");
        ASSERT_EQ(grid->filas(), 1);
        EXPECT_EQ(grid->id(0), baja);

        // Nothing found: the header and one empty row; an empty box is refused.
        f.Text_Cliente->setText("' or 1=1 --");
        tecla(f.Text_Cliente, Qt::Key_Return);
        ASSERT_EQ(grid->filas(), 1);
        // The id 0 marks the empty row, so code acting on a row can tell it from a client.
        EXPECT_EQ(grid->id(0), 0);
        f.Text_Cliente->clear();
        // Choosing the entry that is already current still starts a search. With the box empty it
        // ends in the message, the combo is blanked and the grid stays as it was.
        escoger(f.Combo_Buscar, f.Combo_Buscar->currentIndex());
        EXPECT_EQ(mensajes.textos(), QStringList{"Primero debe indicar un criterio de búsqueda."});
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
        EXPECT_EQ(f.Combo_Buscar->currentText(), "");
        EXPECT_EQ(grid->filas(), 1);
    });
    ASSERT_TRUE(abrir_pantalla("Ficha_Modificar_Clientes", nullptr));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Modificar_Clientes"});
}

// Follows the chosen row through the list's buttons. Two clients share one name and the second has
// a rental, so the buttons offered and the ids handed over show whether the row's own id is used.
TEST_F(PantallasClientes, ListadoAccionesSobreLaFilaElegida)
{
    const qint64 ana = nuevo_cliente("Ana", "Pérez");
    const qint64 ana2 = nuevo_cliente("Ana", "Pérez"); // a namesake: the row's id counts
    const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
    nueva_reserva("alquilados", casa, ana2, {2026, 1, 1}, {2026, 12, 31});
    // The receipts list stands in: the list hands it the chosen row's client.
    PantallaSustituta pagos(QStringLiteral("Ficha_Listado_Pagos"), [](QWidget*) {
        EXPECT_EQ(g_listados.sql_listado.tipo, PresetListado::Tipo::RecibosDeCliente);
    });
    paso<Ficha_Modificar_Clientes>([&](Ficha_Modificar_Clientes& f) {
        GridLista* grid = f.grid_modificar_clientes;
        ASSERT_EQ(grid->filas(), 2);
        // Nothing chosen yet: no booking can be started.
        EXPECT_FALSE(f.Picture_Alquilar->isVisible());

        // Row 1 is the client with the rental: the rental can be viewed but no new one started.
        // Row 0 is the other way round.
        pulsar_celda(f.grid_modificar_clientes, 1);
        EXPECT_TRUE(f.Frame_Opciones->isVisibleTo(&f));
        EXPECT_TRUE(f.Picture_Ver_Alquiler->isVisibleTo(&f));
        EXPECT_FALSE(f.Picture_Alquilar->isVisibleTo(&f));
        pulsar_celda(f.grid_modificar_clientes, 0);
        EXPECT_TRUE(f.Picture_Alquilar->isVisibleTo(&f));

        pulsar(f.Picture_Alquilar);
        // The name alone would fit both clients; the id is what tells them apart.
        EXPECT_EQ(g_clientes.id_cliente_preseleccionado, QString::number(ana));
        EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado, "Ana Pérez");

        pulsar(f.Picture_Ver_Recibo);
        EXPECT_EQ(g_listados.sql_listado.tipo, PresetListado::Tipo::RecibosDeCliente);
        EXPECT_EQ(g_listados.sql_listado.id, QString::number(ana));

        pulsar_celda(f.grid_modificar_clientes, 1);
        pulsar(f.Picture_Ver_Cliente);
        EXPECT_EQ(g_clientes.id_cliente_actual, QString::number(ana2));
    });
    abrir_listado_clientes(nullptr);
    const QStringList abiertas = modal.clases();
    ASSERT_GE(abiertas.size(), 3);
    EXPECT_EQ(abiertas[1], "Ficha_Alquilar");
    EXPECT_EQ(abiertas.back(), "Ficha_Clientes");
}

// El listado y el buscador llevan la barra de opciones de todas las listas: su línea
// blanca y los botones con dibujo (la impresora para "Imprimir").
TEST_F(PantallasClientes, ListadoYBuscadorUsanLaBarraDeOpcionesComun)
{
    QWidget otro;
    // A button made with the printer drawing gives the reference picture. The icons are compared
    // as rendered images, so a different drawing under the same name would be noticed.
    const QImage impresora =
        crear_boton_imagen(&otro, "x", "Imprimir", DibujoBoton::Impresora, 0, 0)->icon().pixmap(32).toImage();
    Ficha_Modificar_Clientes listado;
    Ficha_Buscador buscador;
    for (QFrame* barra : {listado.Frame_Opciones, buscador.Frame_Opciones}) {
        // Searches direct children only, so a frame of that name deeper inside would not count as
        // the bar's line.
        EXPECT_NE(barra->findChild<QFrame*>("Cuadro", Qt::FindDirectChildrenOnly), nullptr);
        const QList<QToolButton*> botones = barra->findChildren<QToolButton*>();
        EXPECT_EQ(botones.size(), 6);
        for (QToolButton* b : botones) {
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
            // The buttons of both bars are measured against one button of the list, which keeps
            // the two rows at the same height.
            EXPECT_EQ(b->y(), listado.Picture_Ver_Cliente->y()) << b->objectName().toStdString();
        }
    }
    EXPECT_EQ(listado.Picture_Imprimir->icon().pixmap(32).toImage(), impresora);
}

// The email is filled into the grid but its column has no width, and printing leaves it out. The
// page is read from disk after the list has closed.
TEST_F(PantallasClientes, ListadoImprimeLasColumnasVisibles)
{
    nuevo_cliente("Ana <i>", "Pérez", {{"email", "oculto@x.es"}});
    paso<Ficha_Modificar_Clientes>([&](Ficha_Modificar_Clientes& f) {
        pulsar_celda(f.grid_modificar_clientes, 0);
        pulsar(f.Picture_Imprimir);
    });
    abrir_listado_clientes(nullptr);
    const QString html = QString::fromUtf8(leer_fichero("visor.html"));
    EXPECT_TRUE(html.contains("Listado de Clientes"));
    EXPECT_TRUE(html.contains("Ana &lt;i&gt;"));
    EXPECT_TRUE(html.contains("Teléfono(s)"));
    EXPECT_FALSE(html.contains("oculto@x.es"));
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Modificar_Clientes", "Visor"}));
}

// --- the property finder -------------------------------------------------------------

TEST_F(PantallasClientes, BuscadorBuscaAlAbrirYDevuelveLosCriterios)
{
    const qint64 piso = nueva_casa({{"referencia", "P1"},
                                    {"direccion_casa", "Calle Sol 1"},
                                    {"tipo", "Piso"},
                                    {"habitaciones", 3},
                                    {"precio", 850.0},
                                    {"comision", 10.0}});
    const qint64 otra = nueva_casa({{"referencia", "P2"},
                                    {"direccion_casa", "Calle Luna 2"},
                                    {"tipo", "Piso"},
                                    {"habitaciones", 2},
                                    {"precio", 500.0}});
    const qint64 cliente = nuevo_cliente("A", "B");
    nueva_reserva("reservas", piso, cliente, {2026, 9, 1}, {2026, 9, 5});
    nueva_reserva("reservas", piso, cliente, {2026, 10, 1}, {2026, 10, 5});
    DeseosCliente d;
    d.tipo = "Piso";
    d.habitaciones = "3";
    // The price box shows whole amounts: 900,4 appears as 900, and that is also what the caller
    // gets back.
    d.precio = "900,4";
    d.fecha_desde = "10/08/2026";
    d.fecha_hasta = "20/08/2026";
    paso<Ficha_Buscador>([&](Ficha_Buscador& f) {
        EXPECT_EQ(f.windowTitle(), "Buscar Inmuebles");
        // Both properties are of type Piso and within the price; the three rooms leave just one of
        // them.
        ASSERT_EQ(f.grid_buscar->filas(), 1);
        EXPECT_EQ(f.grid_buscar->id(0), piso);
        EXPECT_EQ(f.grid_buscar->texto(0, Ficha_Buscador::COLUMNA_PRECIO), "935 €");
        EXPECT_EQ(f.Text_Precio->text(), "900");

        pulsar_celda(f.grid_buscar, 0);
        EXPECT_TRUE(f.Frame_Opciones->isVisibleTo(&f));
        EXPECT_EQ(f.Label_Estado_Alquiler->text(), "Reservas: 2");
        EXPECT_EQ(g_casas.id_casa_actual, QString::number(piso));

        // "0 or 1=1" in a number box is refused as not a number.
        f.Text_M2->setText("0 or 1=1");
        // After the refusal the grid holds its empty row and the window must accept input again,
        // or the user would be locked out by a typing mistake.
        f.funcion_buscar();
        ASSERT_FALSE(mensajes.vistos.empty());
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("Ocurrió un Error: "));
        EXPECT_EQ(f.grid_buscar->id(0), 0);
        EXPECT_TRUE(f.isEnabled());
        f.Text_M2->clear();

        // The calendar: the first click sets the start, the second searches every
        // active property, whatever the criteria.
        pulsar_dia(f.Calendario, QDate(2026, 9, 5));
        EXPECT_EQ(f.grid_buscar->id(0), 0);
        // The box shows the departure day, the 10th, while fecha_hasta holds the last night, the
        // 9th.
        pulsar_dia(f.Calendario, QDate(2026, 9, 10));
        EXPECT_EQ(f.Text_Fecha_Hasta->text(), "10/09/2026");
        EXPECT_EQ(f.fecha_hasta, QDate(2026, 9, 9));
        // The boxes still ask for three rooms, yet the property with two is listed as well,
        // because the calendar search ignores the criteria. The first one is free although it has
        // a stay from 1 to 5 September.
        ASSERT_EQ(f.grid_buscar->filas(), 2);
        EXPECT_EQ(f.grid_buscar->texto(0, Ficha_Buscador::COLUMNA_PRECIO), "935,00 €"); // arrives on a departure day
        EXPECT_EQ(f.grid_buscar->id(1), otra);

        // Typed just before the button, the 4 still reaches the caller, so Restaurar does not wipe
        // the room count.
        f.Text_Habitaciones->setText("4");
        pulsar(f.Command_Restaurar);
    });
    // The wishes are changed in place: once the finder closes, d holds what its boxes contained.
    abrir_buscador_cliente(d, nullptr);
    EXPECT_EQ(d.habitaciones, "4");
    EXPECT_EQ(d.precio, "900");
    // Restaurar emptied the boxes: the card keeps its dates.
    EXPECT_EQ(d.fecha_desde, "10/08/2026");
    EXPECT_EQ(d.fecha_hasta, "20/08/2026");
}

// Each property found shows the tenant's price: the commission added, as a plain number
// with the currency; the owner's amount alone without a commission; nothing without one.
TEST_F(PantallasClientes, BuscadorPrecioDelInquilino)
{
    struct Caso {
        QVariant precio, comision;
        QString texto;
    };
    const Caso casos[] = {
        {850.0, 10.0, "935 €"}, {1200.0, 2.875, "1234,5 €"}, {500.0, QVariant(), "500 €"}, {QVariant(), 10.0, ""}};
    for (const Caso& c : casos) nueva_casa({{"precio", c.precio}, {"comision", c.comision}});
    DeseosCliente d;
    paso<Ficha_Buscador>([&](Ficha_Buscador& f) {
        pulsar(f.Command_Buscar);
        // Asserted so that the loop does not read rows that are missing.
        ASSERT_EQ(f.grid_buscar->filas(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(f.grid_buscar->texto(i, Ficha_Buscador::COLUMNA_PRECIO), casos[i].texto) << i;
    });
    abrir_buscador_cliente(d, nullptr);
}

TEST_F(PantallasClientes, BuscadorAccionesConLaFilaElegida)
{
    const qint64 piso = nueva_casa({{"referencia", "P1"}, {"direccion_casa", "Calle Sol 1"}});
    DeseosCliente d;
    // This leftover has to be replaced when a property is handed over; otherwise the booking would
    // open with another address.
    g_casas.direccion_casa_preseleccionada = "Otra Calle 9"; // left by another screen
    paso<Ficha_Buscador>([&](Ficha_Buscador& f) {
        // The empty row of a search without results.
        f.Text_Fecha_Desde->clear();
        // No property has this type, so the search leaves the empty row. Clicking it must not
        // bring up the options, which would act on no property.
        f.Combo_Tipo->setEditText("Ninguno");
        f.funcion_buscar();
        pulsar_celda(f.grid_buscar, 0);
        EXPECT_FALSE(f.Frame_Opciones->isVisibleTo(&f));
        EXPECT_FALSE(f.Picture_Avisos->isVisible()); // no property chosen, nothing to see

        f.Combo_Tipo->setEditText("");
        // With the type blank again the property is found, and the same click now selects it.
        f.funcion_buscar();
        pulsar_celda(f.grid_buscar, 0);
        pulsar(f.Picture_Alquiler_Reserva);
        EXPECT_EQ(g_casas.direccion_casa_preseleccionada, "Calle Sol 1");
        EXPECT_EQ(g_reservas.id_reserva_edicion, "0");
        EXPECT_EQ(g_casas.id_casa_actual, QString::number(piso));
    });
    abrir_buscador_cliente(d, nullptr);
    ASSERT_GE(modal.clases().size(), 2);
    EXPECT_EQ(modal.clases()[1], "Ficha_Alquilar");
}

// --- the client documents --------------------------------------------------------------

TEST_F(PantallasClientes, DocumentosConNombresIncomodos)
{
    const qint64 id = nuevo_cliente("Ana", "Pérez");
    escribir_fichero("origen/nómina marzo.jpeg", "uno");
    escribir_fichero("origen/otra.jpeg", "dos");
    paso<Ficha_Documentos_Clientes>([&](Ficha_Documentos_Clientes& f) {
        EXPECT_EQ(f.Label_Titulo->text(), "Documentos Aportados: Ana Pérez");
        EXPECT_EQ(f.Label_ID->text(), QString::number(id));
        const QString carpeta = ruta("documentos/clientes/" + QString::number(id));
        // Opening the screen is enough to create the client's folder; nothing has been saved yet.
        EXPECT_TRUE(QDir(carpeta).exists());

        // Saves one file as a user would. The answer of the file dialog is queued before Examinar
        // is pressed, because the press opens the dialog at once.
        auto guardar = [&](const QString& titulo, const QString& origen) {
            f.Text_Titulo->clear();
            escribir(f.Text_Titulo, titulo);
            dialogos.ficheros.push_back(ruta(origen));
            pulsar(f.Command_Examinar);
            pulsar(f.Command_Guardar);
        };
        // The slash, the colon and both quotes each become a dash, while blanks and accents stay.
        // The extension comes from the source file: 3/4: gives 3-4- and the name ends in .jpeg.
        guardar("Nómina 3/4: \"marzo\"", "origen/nómina marzo.jpeg");
        EXPECT_TRUE(QFile::exists(carpeta + "/Nómina 3-4- -marzo-.jpeg"));
        // The same title asks before replacing; No keeps the first file.
        mensajes.responder({Respuesta::No});
        guardar("Nómina 3-4- -marzo-", "origen/otra.jpeg");
        EXPECT_TRUE(mensajes.ultimo().texto.contains("¿Desea reemplazarlo?"));
        QFile uno(carpeta + "/Nómina 3-4- -marzo-.jpeg");
        ASSERT_TRUE(uno.open(QIODevice::ReadOnly));
        EXPECT_EQ(uno.readAll(), "uno");
        // A source gone meanwhile: the failure is reported, not success.
        const int antes = int(mensajes.vistos.size());
        f.Text_Titulo->setText("Perdido");
        // The path is put in the box directly, as the file dialog is not needed for a file that
        // does not exist.
        f.Text_Archivo->setText(ruta("origen/no_existe.pdf"));
        pulsar(f.Command_Guardar);
        ASSERT_EQ(int(mensajes.vistos.size()), antes + 1);
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("Ocurrio un Error:"));

        pulsar(f.Command_Opcion);
        // One row, since the second save was declined and the third failed. The list shows the
        // title without its extension.
        ASSERT_EQ(f.grid_documentos->rowCount(), 1);
        EXPECT_EQ(f.grid_documentos->item(0, 2)->text(), "Nómina 3-4- -marzo-");
        doble_pulsar_celda(f.grid_documentos, 0, 2);
        EXPECT_EQ(escritorio.abiertos.size(), 1);
    });
    abrir_documentos_cliente(id, nullptr);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Documentos_Clientes"});
}

// --- the card's hand-overs ---------------------------------------------------------------

TEST_F(PantallasClientes, LaFichaImprimeSuClienteYAbreSusDocumentos)
{
    const qint64 id = nuevo_cliente("Ana", "Pérez & Hijos");
    paso<Ficha_Clientes>([&](Ficha_Clientes& f) {
        pulsar(f.Command_Imprimir);
        pulsar(f.Picture_Documentos);
    });
    ver_ficha_cliente(QString::number(id));
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Clientes", "Visor", "Ficha_Documentos_Clientes"}));
    EXPECT_TRUE(QString::fromUtf8(leer_fichero("visor.html")).contains("Pérez &amp; Hijos"));
    EXPECT_TRUE(QDir(ruta("documentos/clientes/" + QString::number(id))).exists());
}

// The wishes travel from the card to the finder and back. The property measures 90 m², which meets
// the minimum of 80, and it has no rental in the dates given.
TEST_F(PantallasClientes, LaFichaBuscaConSusDeseosYLosRecibeDeVuelta)
{
    const qint64 id = nuevo_cliente("Ana", "Pérez");
    nueva_casa({{"referencia", "P1"}, {"direccion_casa", "Calle Sol 1"}, {"m2", 90}});
    paso<Ficha_Clientes>([&](Ficha_Clientes& f) {
        f.Text_M2->setText("80");
        f.Text_Fecha_Desde->setText("01/08/2026");
        f.Text_Fecha_Hasta->setText("15/08/2026");
        // Queued from inside the card's step, because the finder opens while the card is still on
        // screen. It must be in the queue before Command_Buscar is pressed.
        paso<Ficha_Buscador>([&](Ficha_Buscador& b) {
            EXPECT_EQ(b.Text_M2->text(), "80");
            EXPECT_EQ(b.grid_buscar->texto(0, 2), "Calle Sol 1");
            b.Check_Garaje->setChecked(true);
        });
        pulsar_pestana(f.SSTab, "Preferencias");
        pulsar(f.Command_Buscar);
        // The box ticked in the finder appears ticked on the card, and the start date that the
        // finder did not touch comes back unchanged.
        EXPECT_TRUE(f.Check_Garaje->isChecked());
        EXPECT_EQ(f.Text_Fecha_Desde->text(), "01/08/2026");
    });
    ver_ficha_cliente(QString::number(id));
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Clientes", "Ficha_Buscador"}));
}

// With the suite's registry, the shortcuts to screens it does not register are greyed.
TEST_F(PantallasClientes, LosAtajosAPantallasQueNoEstanSeVenGrises)
{
    nuevo_cliente("Ana", "Pérez");
    paso<Ficha_Modificar_Clientes>([&](Ficha_Modificar_Clientes& f) {
        pulsar_celda(f.grid_modificar_clientes, 0);
        // The state is compared with the registry and not with a fixed false, so the test still
        // holds if the suite comes to register these screens.
        EXPECT_EQ(f.Picture_Ver_Recibo->isEnabled(), pantalla_registrada("Ficha_Listado_Pagos"));
        EXPECT_EQ(f.Picture_Citas->isEnabled(), pantalla_registrada("Ficha_Llamadas"));
        // The client card is registered in SetUp, so its button serves as the counterexample that
        // must stay enabled.
        EXPECT_TRUE(f.Picture_Ver_Cliente->isEnabled());
    });
    abrir_listado_clientes(nullptr);
    DeseosCliente d;
    paso<Ficha_Buscador>(
        [&](Ficha_Buscador& f) { EXPECT_EQ(f.Picture_Avisos->isEnabled(), pantalla_registrada("Ficha_Avisos")); });
    abrir_buscador_cliente(d, nullptr);
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Modificar_Clientes", "Ficha_Buscador"}));
}

} // namespace
