// The booking screen driven offscreen through the doubles.
#include "bookings/ficha_alquilar.h"
#include "bookings/reservas_servicios.h"
#include "core/pantalla.h"
#include "core/registro_pantallas.h"
#include "data/dinero.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_reservas.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/lista_tecleada.h"
#include "support/pulsar.h"
#include "support/separadores.h"
#include "support/tabla_importes.h"

#include <QApplication>
#include <QTest>

#include <QCalendarWidget>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Exercises the booking screen end to end: choosing property, client and dates, storing rentals
// and reservations, converting, editing and deleting them. Some tests hold the screen directly
// through pantalla<>, others queue a lambda in modal.pasos that runs while a dialog is open, and
// both then compare database rows with the recorded messages. The screens exchange choices through
// globals such as g_reservas, g_casas and g_clientes, so tests set these before the screen reads
// them. Steps have to be queued before the call that opens the dialog, and answers before the
// press that asks the question.
class FichaAlquilar : public EntornoPrueba {
protected:
    qint64 casa = 0, cliente = 0;
    const QDate hoy = QDate::currentDate();

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        casa = nueva_casa("R1", "Calle Mayor 1");
        // Price 600 with a commission of 10 gives the figures the tests expect: the client's
        // amount is 600 plus 10 %, 660,00, and the owner's amount is the bare 600,00.
        ejecutar_sql("update casas set precio = 600, comision = 10, modo = 'Todo el Año' where id = ?", {casa});
        cliente = nuevo_cliente("Ana", "Pérez");
        // Reset for each test because these globals survive the screen;
        // UnaReservaNuevaNuncaSobrescribeOtraGuardada sets one on purpose to imitate a leftover.
        g_reservas.id_alquiler_edicion = "0";
        g_reservas.id_reserva_edicion = "0";
    }
    void TearDown() override
    {
        // Tests that use pantalla<> may leave the screen alive, so it is removed here, before the
        // base fixture takes down its environment. A screen already gone gives a null pointer, and
        // deleting null does nothing.
        delete ranura_pantalla<Ficha_Alquilar>().data();
        EntornoPrueba::TearDown();
    }

    // Looks the entry up by the stored id, not by its text, so two entries with the same name stay
    // distinct. findData returns -1 when the id is not in the list.
    static int indice(QComboBox* c, qint64 id) { return c->findData(id); }

    // A new booking chosen on the screen: property, client and both dates.
    void rellenar(Ficha_Alquilar& f, qint64 id_casa, qint64 id_cliente, const QDate& desde, const QDate& hasta)
    {
        // The property goes first because the calendar will not serve without one. With both date
        // boxes empty, the first day pressed becomes the start and the second the end; the
        // calendar hides after a day is taken, hence the two openings.
        escoger(f.Combo_Casa, indice(f.Combo_Casa, id_casa));
        escoger(f.Combo_Clientes, indice(f.Combo_Clientes, id_cliente));
        pulsar(f.Picture1); // the calendar opens from its picture
        pulsar_dia(f.Calendario, desde);
        pulsar(f.Picture1); // the calendar opens from its picture
        pulsar_dia(f.Calendario, hasta);
    }
};

TEST_F(FichaAlquilar, AlquilerNuevoDesdeLaVentanaPrincipal)
{
    // abrir_pantalla finds the screen by its name, so the booking screens have to be registered
    // before it is called.
    registrar_pantallas_reservas();
    // Without the notices screen (another test may have registered it) the rental ends
    // with its plain message.
    PantallaSustituta sin_avisos(QStringLiteral("Ficha_Avisos"));
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        // Steps use EXPECT_ checks: the ASSERT_ macros return without a value, which a lambda
        // returning int cannot do.
        EXPECT_FALSE(f.Command_Alquilar->isEnabled());
        EXPECT_TRUE(f.Combo_Casa->currentText().isEmpty());
        // Every field label ends where its box begins, the wide owner's-price one too.
        for (QWidget* caja :
             {static_cast<QWidget*>(f.Text_Importe), static_cast<QWidget*>(f.Text_Importe_Propietario)}) {
            const QString nombre = caja == f.Text_Importe ? "Label_Importe" : "Label_Importe_Propietario";
            const auto* rotulo = f.findChild<QLabel*>(nombre);
            // QRect::right() is the last column inside the label, so adding 1 gives the first
            // column after it: a label at x 10 and 90 wide has right() 99 and meets a box at 100.
            // One pixel of difference is allowed, and a missing label fails the check instead of
            // being dereferenced.
            EXPECT_TRUE(rotulo && std::abs(rotulo->geometry().right() + 1 - caja->x()) <= 1) << nombre.toStdString();
        }
        rellenar(f, casa, cliente, hoy, hoy.addDays(7));
        EXPECT_EQ(f.Text_Importe->text(), "660,00");
        EXPECT_EQ(f.Text_Importe_Propietario->text(), "600,00");
        EXPECT_EQ(f.Combo_Modo->currentText(), "Todo el Año");
        EXPECT_TRUE(f.Command_Alquilar->isEnabled());
        // The dot groups thousands and the comma marks decimals, so this has to be stored as 1100.
        // It differs from the proposed 660,00 to prove that the typed amount wins.
        f.Text_Importe->setText("1.100,00");
        pulsar(f.Command_Alquilar);
        // The payment shortcuts are checked after the rental is stored, while the dialog is still
        // open.
        EXPECT_TRUE(f.Picture_Pago_Cliente->isVisibleTo(&f));
        // The payment shortcuts' captions are read whole, never elided.
        for (QToolButton* b : {f.Picture_Pago_Cliente, f.Picture_Pago_Propietario})
            EXPECT_LE(b->sizeHint().width(), b->width()) << b->text().toStdString();
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla("Ficha_Alquilar", nullptr));
    // Once abrir_pantalla returns, the dialog has closed and must also have been destroyed.
    EXPECT_FALSE(existe<Ficha_Alquilar>());
    // The exact list also shows that no second dialog was opened after the rental.
    ASSERT_EQ(modal.clases(), QStringList{"Ficha_Alquilar"});
    const Consulta q = abrir_consulta("select * from alquilados");
    ASSERT_EQ(q.total(), 1);
    EXPECT_EQ(q.entero("id_casa"), casa);
    EXPECT_EQ(q.entero("id_cliente"), cliente);
    EXPECT_DOUBLE_EQ(q.numero("importe"), 1100);
    EXPECT_EQ(q.fecha("fecha_hasta"), hoy.addDays(7));
    EXPECT_EQ(mensajes.ultimo().texto, "La vivienda ha sido alquilada correctamente.");
}

TEST_F(FichaAlquilar, SalidaElDiaDeEntradaSeRechazaEnElCalendario)
{
    // Here the screen is used without a modal run, so the test can go on acting on it line by
    // line.
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    f.show();
    escoger(f.Combo_Casa, indice(f.Combo_Casa, casa)); // the calendar asks for a property first
    pulsar(f.Picture1);                                // the calendar opens from its picture
    pulsar_dia(f.Calendario, hoy);
    pulsar(f.Picture1);
    pulsar_dia(f.Calendario, hoy);
    // Exactly one message means the first press, which set the start date, raised none; only the
    // second press on the same day is refused.
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto, "La 'Fecha Hasta' tiene que ser superior a la fecha de inicio");
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    // A refused day is not written to the end box, and with the dates incomplete the reservation
    // button stays disabled.
    EXPECT_TRUE(f.Text_Fecha[1]->text().isEmpty());
    EXPECT_FALSE(f.Command_Reservar->isEnabled());
}

// A double click, with the window system's times, on a day of the dates calendar lying
// over "Buscar Clientes": the day is taken and the calendar hides; the button uncovered
// does not open the client picker. The clicks fall on the button's middle, in the day
// whose cell covers it.
TEST_F(FichaAlquilar, UnDobleClicEnUnDiaSobreBuscarClientesSoloEligeElDia)
{
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    ASSERT_TRUE(activar_ventana(&f));
    escoger(f.Combo_Casa, indice(f.Combo_Casa, casa));
    ASSERT_TRUE(pulsar(f.Picture1));
    // Taken in global coordinates because the button and the calendar's cells are different
    // widgets that have to be compared on one scale.
    const QPoint punto = centro_global(f.Picture_Buscar_Clientes);
    QDate dia;
    // Sixty-two days reach to the end of next month from any starting day, as two months have at
    // most 31 days each. The loop stops at the first day whose cell holds the point.
    for (QDate d = hoy; d < hoy.addDays(62) && !dia.isValid(); d = d.addDays(1))
        if (celda_global_del_dia(f.Calendario, d).contains(punto)) dia = d;
    // If no cell covered the button, the clicks would prove nothing, so the test stops here.
    ASSERT_TRUE(dia.isValid()) << "ningún día del calendario cae sobre Buscar Clientes";
    // With an interval of 400 ms the values are 80 and 250, which puts the second click 120 or 290
    // ms after the first once the 40 below is added: a quick and a slow double click, both inside
    // the interval.
    for (const int ms : {QApplication::doubleClickInterval() / 5, QApplication::doubleClickInterval() * 5 / 8}) {
        // Emptied so that the second pass fills the start date again; otherwise the day would be
        // taken as an end date, or the old text would pass the check.
        f.Text_Fecha[0]->clear();
        if (!f.Calendario->isVisible()) {
            ASSERT_TRUE(pulsar(f.Picture1));
        }
        // The same point covers a different day on another month's page, so the page is set to the
        // month of the day found.
        f.Calendario->setCurrentPage(dia.year(), dia.month());
        const int t = momento_nuevo();
        clic_de_ventanas(&f, punto, t);
        clic_de_ventanas(&f, punto, t + 40 + ms);
        // Lets events still waiting in the queue be handled, so that a late effect of the second
        // click shows up in the checks below.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Text_Fecha[0]->text(), formato_fecha(dia)) << ms << " ms";
        EXPECT_FALSE(f.Calendario->isVisible()) << ms << " ms";
        // The picker would be recorded here by its class name, so an empty list shows that it
        // never opened.
        EXPECT_EQ(modal.clases(), QStringList()) << "the client picker opened, " << ms << " ms";
    }
}

TEST_F(FichaAlquilar, DeDosClientesTocayosSeGuardaElElegido)
{
    // Same name and surname as the fixture's client, so only the id tells the two apart and a
    // lookup by text could return the wrong one.
    const qint64 tocayo = nuevo_cliente("Ana", "Pérez");
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    f.show();
    rellenar(f, casa, cliente, hoy.addDays(30), hoy.addDays(40));
    pulsar(f.Command_Reservar);
    EXPECT_EQ(abrir_consulta("select id_cliente from reservas").valor(0, 0).toLongLong(), cliente);
    EXPECT_NE(cliente, tocayo);
}

// A client's name typed over the one chosen, the box then left by Enter, Tab or
// "Reservar" itself: the booking is stored for the client the box shows (a stored name
// holding a line break, shown as a blank; typed in any case), never for the one chosen
// before; a name of no client is refused.
TEST_F(FichaAlquilar, LaReservaEsDelClienteQueMuestraLaCaja)
{
    // The two names differ from the client chosen first, so a booking stored for the earlier
    // choice is caught by its id.
    const qint64 mostrado = nuevo_cliente("Luis", "Gómez\r\nPaz");
    for (const Tecleo& t : tecleos(true)) {
        SCOPED_TRACE(t.nombre);
        Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
        f.show();
        ASSERT_TRUE(activar_ventana(&f));
        // A valid choice is made first in each pass; the typed text then has an earlier client to
        // replace.
        rellenar(f, casa, cliente, hoy.addDays(30), hoy.addDays(40));
        ASSERT_TRUE(
            teclear_en_lista(f.Combo_Clientes, texto_tecleado(t, "Luis Gómez Paz", "Nadie Conocido"), t.salida));
        // Drops what was recorded while filling in and leaving the box, so the exact list compared
        // below holds only what the reservation button says.
        mensajes.vistos.clear();
        ASSERT_TRUE(pulsar(f.Command_Reservar));
        const Consulta q = abrir_consulta("select id_cliente from reservas");
        if (t.conocida) {
            EXPECT_EQ(mensajes.ultimo().texto, "La Vivienda ha sido reservada correctamente.");
            ASSERT_EQ(q.total(), 1);
            EXPECT_EQ(q.entero("id_cliente"), mostrado);
        } else {
            // The full list is compared: the refusal must be the one message, with no success text
            // beside it.
            EXPECT_EQ(mensajes.textos(),
                      QStringList{"El cliente no existe, seleccione un cliente desde la lista desplegable"});
            EXPECT_EQ(q.total(), 0);
        }
        ejecutar_sql("delete from reservas");
        // The next pass needs a new screen, since pantalla<> would otherwise hand back one that
        // still holds this pass's text. The reservation is removed too, so each pass counts from
        // zero.
        delete ranura_pantalla<Ficha_Alquilar>().data();
    }
}

// An address typed over the property chosen, the box then left by Enter, Tab or
// "Reservar" itself: the booking is of the property the box shows (its stored address
// holding a line break, shown as a blank; the address of an active and a withdrawn
// property, in any case, the active one, the list's entry), never of the one chosen
// before; an address of no property is refused.
TEST_F(FichaAlquilar, LaReservaEsDeLaViviendaQueMuestraLaCaja)
{
    // The list shows the line break as a blank, so the typed "Calle Mayor 2" has to lead back to
    // this row although the stored text differs.
    const qint64 entrada = nueva_casa("R2", "Calle Mayor\r\n2");
    const qint64 activa = casas_gemelas();
    for (const Tecleo& t : tecleos()) {
        SCOPED_TRACE(t.nombre);
        Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
        f.show();
        ASSERT_TRUE(activar_ventana(&f));
        rellenar(f, casa, cliente, hoy.addDays(30), hoy.addDays(40));
        ASSERT_TRUE(teclear_en_lista(f.Combo_Casa, texto_tecleado(t, "Calle Mayor 2"), t.salida));
        mensajes.vistos.clear();
        ASSERT_TRUE(pulsar(f.Command_Reservar));
        const Consulta q = abrir_consulta("select id_casa from reservas");
        if (t.conocida) {
            EXPECT_EQ(mensajes.ultimo().texto, "La Vivienda ha sido reservada correctamente.");
            ASSERT_EQ(q.total(), 1);
            // Known texts come in two kinds: the entry with the line break, which must give R2,
            // and the address shared by the twin properties, which must give the active one.
            EXPECT_EQ(q.entero("id_casa"), t.texto == Texto::Entrada ? entrada : activa);
        } else {
            EXPECT_EQ(mensajes.ultimo().texto, "No es posible almacenar la reserva. Vuelva a indicar la vivienda desde "
                                               "el menú desplegable");
            EXPECT_EQ(q.total(), 0);
        }
        ejecutar_sql("delete from reservas");
        delete ranura_pantalla<Ficha_Alquilar>().data();
    }
}

TEST_F(FichaAlquilar, UnaDireccionDesconocidaNoSeEncuentraNoEstaOcupada)
{
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    f.show();
    rellenar(f, casa, cliente, hoy, hoy.addDays(3));
    // setEditText changes the text but not the list's current index, so the index can still point
    // at the property chosen before. The text has to decide, and the message must speak of an
    // address not found, not of a property already rented.
    f.Combo_Casa->setEditText("Calle Inventada 9");
    pulsar(f.Command_Alquilar);
    EXPECT_EQ(mensajes.ultimo().texto,
              "No es posible almacenar el alquiler. Vuelva a indicar la vivienda desde el menú desplegable");
    EXPECT_EQ(filas("alquilados"), 0);
}

TEST_F(FichaAlquilar, LaViviendaEntregadaSeTomaUnaVezYRespetaLosPreciosTecleados)
{
    // The preset is handed over by address and has to be in place before the screen is shown,
    // which is when it is picked up and the price proposed.
    g_casas.direccion_casa_preseleccionada = "Calle Mayor 1";
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    f.show();
    EXPECT_EQ(f.Text_Importe->text(), "660,00");
    f.Text_Importe->setText("500");
    // Back from another screen: the same preset is not applied again.
    pulsar(f.Picture_Buscar_Clientes);
    // No step was queued for the client picker, so it closes without a choice. Had the preset been
    // applied again on return, the amount would be back at 660,00.
    EXPECT_EQ(f.Text_Importe->text(), "500");

    // A property chosen in the picker is new, even if it is the one shown.
    modal.pasos.push_back([](QDialog&) {
        // Plays the part of the picker by writing the same address again. The value does not
        // change, so the screen cannot rely on comparing addresses to notice a new choice: the
        // price has to be proposed afresh and replace the 500.
        g_casas.direccion_casa_preseleccionada = "Calle Mayor 1";
        return 0;
    });
    pulsar(f.Picture_Buscar);
    EXPECT_EQ(modal.clases().last(), "Ficha_Buscar");
    EXPECT_EQ(f.Text_Importe->text(), "660,00");

    // Closed without a choice: nothing changes.
    f.Text_Importe->setText("400");
    pulsar(f.Picture_Buscar);
    EXPECT_EQ(f.Text_Importe->text(), "400");
    // The preset stays in the global after use, so its mere presence does not mean there is
    // something new to apply.
    EXPECT_EQ(g_casas.direccion_casa_preseleccionada, "Calle Mayor 1");
}

TEST_F(FichaAlquilar, UnImporteFueraDelRangoSeRechazaComoEnLosPagosYNoSeGuarda)
{
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    f.show();
    rellenar(f, casa, cliente, hoy, hoy.addDays(7));
    struct Caso {
        QPushButton* boton;
        QLineEdit* caja;
        QString nombre;
    };
    // Each amount box is tried with each button, since renting and reserving both have to check
    // both amounts. The pointers stay valid because the same screen serves all the cases.
    const Caso casos[] = {{f.Command_Alquilar, f.Text_Importe, "Importe"},
                          {f.Command_Alquilar, f.Text_Importe_Propietario, "Importe Propietario"},
                          {f.Command_Reservar, f.Text_Importe, "Importe"},
                          {f.Command_Reservar, f.Text_Importe_Propietario, "Importe Propietario"}};
    for (const Caso& k : casos)
        for (const char* enorme : kImportesEnormes) {
            // Both boxes go back to valid amounts first, so only the box under test is out of
            // range and the message has to name that one.
            f.Text_Importe->setText("660,00");
            f.Text_Importe_Propietario->setText("600,00");
            reescribir(k.caja, QString::fromUtf8(enorme));
            mensajes.vistos.clear();
            pulsar(k.boton);
            ASSERT_EQ(mensajes.textos(), QStringList{ImporteGrande(k.nombre).texto()})
                << k.nombre.toStdString() << " " << enorme;
            EXPECT_EQ(mensajes.vistos[0].icono, Icono::Critico);
        }
    // Counted once after all the refusals: a single row would mean that some case warned but
    // stored anyway.
    EXPECT_EQ(filas("alquilados"), 0);
    EXPECT_EQ(filas("reservas"), 0);
    // The range's end is stored, the owner's amount too.
    f.Text_Importe->setText("999.999.999.999,99");
    // The limits themselves are accepted and the range runs to the same figure below zero. With 14
    // significant digits the amounts still fit a double without losing the cents.
    f.Text_Importe_Propietario->setText("-999.999.999.999,99");
    mensajes.vistos.clear();
    pulsar(f.Command_Reservar);
    EXPECT_EQ(mensajes.textos(), QStringList{"La Vivienda ha sido reservada correctamente."});
    ASSERT_EQ(filas("reservas"), 1);
    const auto q = abrir_consulta("select importe, importe_propietario from reservas");
    EXPECT_DOUBLE_EQ(q.valor(0, 0).toDouble(), 999999999999.99);
    EXPECT_DOUBLE_EQ(q.valor(0, 1).toDouble(), -999999999999.99);
}

TEST_F(FichaAlquilar, UnaReservaNuevaNuncaSobrescribeOtraGuardada)
{
    // Days 60 to 70 do not overlap the 30 to 40 booked below, so nothing but the leftover id could
    // make the two reservations collide.
    const qint64 r = nueva_reserva("reservas", casa, cliente, hoy.addDays(60), hoy.addDays(70));
    g_reservas.id_reserva_edicion = QString::number(r); // left by an earlier screen
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    f.show();
    rellenar(f, casa, cliente, hoy.addDays(30), hoy.addDays(40));
    pulsar(f.Command_Reservar);
    // One row here would mean that the leftover id had turned the new reservation into an update
    // of the old one.
    EXPECT_EQ(filas("reservas"), 2);
}

TEST_F(FichaAlquilar, ReservaAbiertaYConvertidaEliminandola)
{
    const qint64 r = nueva_reserva("reservas", casa, cliente, hoy.addDays(3), hoy.addDays(10));
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        EXPECT_TRUE(f.Frame_Modificar->isVisibleTo(&f));
        EXPECT_TRUE(f.Command_Eliminar->isVisibleTo(&f));
        EXPECT_EQ(f.Combo_Clientes->currentText(), "Ana Pérez");
        EXPECT_EQ(f.Text_Fecha[0]->text(), formato_fecha(hoy.addDays(3)));
        EXPECT_EQ(g_reservas.id_reserva_modificar, QString::number(r));
        EXPECT_EQ(g_reservas.id_alquiler_modificar, "");
        // id_alquiler_edicion holds the reservation's id here, so a value in it does not mean that
        // a rental is open; id_alquiler_modificar is the one left empty.
        EXPECT_EQ(g_reservas.id_alquiler_edicion, QString::number(r));
        mensajes.responder({Respuesta::Si});
        pulsar(f.Command_Alquilar2);
        return 0;
    });
    // The queued step runs inside this call, so the checks after it see the finished conversion.
    modificar_reserva(QString::number(r));
    EXPECT_EQ(mensajes.visto(0).texto, "¿Desea eliminar la reserva?");
    EXPECT_EQ(filas("reservas"), 0);
    EXPECT_EQ(filas("alquilados"), 1);
}

// The owner's amount the screen proposed for the reservation reaches the rental it
// becomes: reopened, the reservation shows it, and the conversion takes it.
TEST_F(FichaAlquilar, LaReservaConvertidaConservaElImporteDelPropietario)
{
    // Changed from the fixture's 600 so that the 900 followed through the test can only come from
    // this price.
    ejecutar_sql("update casas set precio = 900 where id = ?", {casa});
    {
        Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
        f.show();
        rellenar(f, casa, cliente, hoy.addDays(3), hoy.addDays(10));
        EXPECT_EQ(f.Text_Importe_Propietario->text(), "900,00");
        ASSERT_TRUE(pulsar(f.Command_Reservar));
        delete &f; // the reservation is opened afresh
    }
    const qint64 r = abrir_consulta("select id from reservas").valor(0, 0).toLongLong();
    // With no row stored the id would read as 0, and the rest would open a reservation that does
    // not exist.
    ASSERT_GT(r, 0);
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        EXPECT_EQ(f.Text_Importe_Propietario->text(), "900,00");
        // No keeps the reservation, but the rental is stored all the same: the answer decides only
        // what becomes of the old row.
        mensajes.responder({Respuesta::No});
        pulsar(f.Command_Alquilar2);
        return 0;
    });
    modificar_reserva(QString::number(r));
    ASSERT_EQ(filas("alquilados"), 1);
    EXPECT_DOUBLE_EQ(abrir_consulta("select importe_propietario from alquilados").valor(0, 0).toDouble(), 900);
}

// A reservation stored without the owner's amount (older rows: Null or an empty text)
// proposes the property's price, as a new booking does, and its rental takes it; an
// amount stored, 0 included, stays as it is.
TEST_F(FichaAlquilar, LaReservaSinImporteDelPropietarioProponeElPrecioDeLaVivienda)
{
    ejecutar_sql("update casas set precio = 900 where id = ?", {casa});
    // guardado is what the column holds, mostrado the text the box must show for it, and alquiler
    // the number the rental must end up with.
    struct Caso {
        QVariant guardado;
        const char* mostrado;
        double alquiler;
    };
    // Null, an empty text and blanks alone all count as no amount and give the price of 900. The
    // number 0 is an amount of its own: it shows 0,00 and is stored as 0, so a test for zero
    // cannot stand in for a test for missing.
    const Caso casos[] = {{QVariant(), "900,00", 900},
                          {QString(""), "900,00", 900},
                          {QString("  "), "900,00", 900},
                          {0.0, "0,00", 0},
                          {450.5, "450,50", 450.5}};
    for (const Caso& c : casos) {
        ejecutar_sql("delete from alquilados");
        const qint64 r = nueva_reserva("reservas", casa, cliente, hoy.addDays(3), hoy.addDays(10));
        // Overwrites whatever nueva_reserva put in the column, so that each case starts from
        // exactly its own value.
        ejecutar_sql("update reservas set importe_propietario = ? where id = ?", {c.guardado, r});
        modal.pasos.push_back([&](QDialog& d) {
            auto& f = static_cast<Ficha_Alquilar&>(d);
            EXPECT_EQ(f.Text_Importe_Propietario->text(), c.mostrado) << c.guardado.toString().toStdString();
            mensajes.responder({Respuesta::Si});
            pulsar(f.Command_Alquilar2);
            return 0;
        });
        modificar_reserva(QString::number(r));
        ASSERT_EQ(filas("alquilados"), 1) << c.guardado.toString().toStdString();
        EXPECT_DOUBLE_EQ(abrir_consulta("select importe_propietario from alquilados").valor(0, 0).toDouble(),
                         c.alquiler)
            << c.guardado.toString().toStdString();
    }
}

TEST_F(FichaAlquilar, AlquilerAbiertoPorSuViviendaYLuegoEliminado)
{
    // The argument is the property's id, not a rental's. With no rental to open, the call ends in
    // a message and no dialog appears.
    modificar_alquiler_casa(QString::number(casa));
    EXPECT_EQ(mensajes.textos(), QStringList{"La Vivienda no esta Alquilada"});
    EXPECT_TRUE(modal.abiertas.empty());

    const qint64 a = nueva_reserva("alquilados", casa, cliente, hoy, hoy.addDays(10));
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        // Opened by way of the property, the same rental offers neither deletion nor the shortcut
        // to the property; the second opening below, by the rental's id, does offer deletion.
        EXPECT_FALSE(f.Command_Eliminar->isVisibleTo(&f));
        EXPECT_FALSE(f.Picture_Ver_Casa->isVisibleTo(&f));
        return 0;
    });
    modificar_alquiler_casa(QString::number(casa));
    // Opened as a rental, it offers Eliminar: Yes deletes it.
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        // No answer is queued for the confirmation and the deletion still goes ahead; a test that
        // wants it refused queues Respuesta::No first, as
        // AlquilerSinSuClienteSeAbreYCambiaConservandoSuCliente does.
        pulsar(f.Command_Eliminar);
        // The deleted booking's client and mode go with it, typed or picked.
        for (QComboBox* c : {f.Combo_Casa, f.Combo_Clientes, f.Combo_Modo})
            EXPECT_EQ(c->currentText().toStdString(), "");
        return 0;
    });
    modificar_alquiler(QString::number(a));
    EXPECT_EQ(filas("alquilados"), 0);
    // The id is cleared with the row, so nothing later can try to modify a rental that is gone.
    EXPECT_EQ(g_reservas.id_alquiler_modificar, "");
    EXPECT_TRUE(mensajes.textos().contains("El alquiler ha sido eliminado correctamente."));
}

TEST_F(FichaAlquilar, LasEliminacionesInformanDelFalloComoFallo)
{
    const qint64 a = nueva_reserva("alquilados", casa, cliente, hoy, hoy.addDays(10));
    // Three ways to fail are told apart from success by the return value: an empty id, a row
    // already deleted by the line before, and a text that is no number. The empty id has its own
    // message; the other two report a record that does not exist.
    EXPECT_FALSE(eliminar_alquiler(""));
    EXPECT_TRUE(eliminar_alquiler(QString::number(a)));
    EXPECT_FALSE(eliminar_alquiler(QString::number(a)));
    EXPECT_FALSE(eliminar_reserva("abc"));
    EXPECT_EQ(mensajes.textos(),
              (QStringList{"No se ha podido encontrar el identificador. Vuelva a seleccionar el registro",
                           "El Alquiler ha sido elimiando correctamente.",
                           "El Alquiler no existe, es posible que haya sido eliminado anteriormente",
                           "La Reserva no existe, es posible que haya sido eliminada anteriormente"}));
    EXPECT_EQ(mensajes.visto(1).icono, Icono::Informacion);
    EXPECT_EQ(mensajes.visto(2).icono, Icono::Critico);
}

} // namespace

namespace {

TEST_F(FichaAlquilar, ElClienteElegidoEnElSelectorSeTomaYSeGuarda)
{
    const qint64 luis = nuevo_cliente("Luis", "Gómez");
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    f.show();
    rellenar(f, casa, cliente, hoy.addDays(30), hoy.addDays(40));
    // Stands in for the picker, which hands back both a name and an id: the name fills the box and
    // the id is what gets stored.
    modal.pasos.push_back([&](QDialog&) {
        g_clientes.nombre_cliente_preseleccionado = "Luis Gómez";
        g_clientes.id_cliente_preseleccionado = QString::number(luis);
        return 0;
    });
    pulsar(f.Picture_Buscar_Clientes);
    EXPECT_EQ(modal.clases().last(), "Ficha_Buscar_Clientes");
    EXPECT_EQ(f.Combo_Clientes->currentText(), "Luis Gómez");
    // A name typed over the chosen one does not change the client saved.
    f.Combo_Clientes->setEditText("Otro Nombre");
    // This does not clash with the refusal of unknown names in
    // LaReservaEsDelClienteQueMuestraLaCaja. setEditText replaces the text without the line edit's
    // textEdited signal, whereas that test types into the box and leaves it.
    pulsar(f.Command_Reservar);
    EXPECT_EQ(abrir_consulta("select id_cliente from reservas").valor(0, 0).toLongLong(), luis);
}

} // namespace

namespace {

TEST_F(FichaAlquilar, AlquilerSinSuClienteSeAbreYCambiaConservandoSuCliente)
{
    const qint64 a = nueva_reserva("alquilados", casa, cliente, hoy, hoy.addDays(10));
    // The rental keeps its id_cliente although the client's row is gone, which leaves the list
    // with nothing to show for it.
    ejecutar_sql("delete from clientes");
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        EXPECT_TRUE(f.Combo_Clientes->currentText().isEmpty());
        // The open record is a rental, so the button that modifies a reservation has none to work
        // on and only gives the second message.
        pulsar(f.Command_Reservar2);
        pulsar(f.Picture1); // the calendar opens from its picture
        // Both dates are already filled, so a single press moves the end, from day 10 to day 12,
        // and leaves the start alone.
        pulsar_dia(f.Calendario, hoy.addDays(12));
        pulsar(f.Command_Alquilar2);
        // Queued just before the deletion, so that the rental survives to be checked below.
        mensajes.responder({Respuesta::No});
        pulsar(f.Command_Eliminar);
        return 0;
    });
    modificar_alquiler(QString::number(a));
    // The order follows the steps: opening the rental, the reservation button, the change that is
    // saved, and the question answered with No.
    EXPECT_EQ(mensajes.textos(), (QStringList{"No se ha podido encontrar el cliente.",
                                              "No se ha podido encontrar la reserva, vuelva a seleccionarla",
                                              "El alquiler ha sido modificado correctamente.",
                                              "¿Está seguro que desea eliminar el alquiler? No podrá recuperarlo"}));
    const Consulta q = abrir_consulta("select * from alquilados");
    ASSERT_EQ(q.total(), 1);
    // The empty client box must not reach the row: saving the new date keeps the id that was read.
    EXPECT_EQ(q.entero("id_cliente"), cliente);
    EXPECT_EQ(q.fecha("fecha_hasta"), hoy.addDays(12));
}

// The season the user did not change goes back as it was read (longer than the box, a
// separator or NUL shown as a blank) when only the amount is changed.
TEST_F(FichaAlquilar, ModificarElImporteDejaLaTemporadaComoSeLeyo)
{
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        SCOPED_TRACE(que);
        const qint64 a = nueva_reserva("alquilados", casa, cliente, hoy, hoy.addDays(10));
        // Written straight to the row, because a value such as these could not be entered through
        // the box unchanged.
        ejecutar_sql("update alquilados set modo = ? where id = ?", {valor, a});
        modal.pasos.push_back([&](QDialog& d) {
            auto& f = static_cast<Ficha_Alquilar&>(d);
            EXPECT_TRUE(reescribir(f.Text_Importe, QStringLiteral("700")));
            // Clears what opening the rental may have reported, so that the save alone has to
            // account for the one message.
            mensajes.vistos.clear();
            pulsar(f.Command_Alquilar2);
            EXPECT_EQ(mensajes.textos(), QStringList{"El alquiler ha sido modificado correctamente."});
            return 0;
        });
        modificar_alquiler(QString::number(a));
        const Consulta q = abrir_consulta("select * from alquilados where id = ?", {a});
        // Compared with the raw value and not with what the box displayed; saving the displayed
        // text would alter the row without the user touching it.
        EXPECT_EQ(q.valor(0, "modo").toString(), valor);
        EXPECT_DOUBLE_EQ(q.valor(0, "importe").toDouble(), 700);
        ejecutar_sql("delete from alquilados");
    }
}

TEST_F(FichaAlquilar, CambiarUnAlquilerAUnaViviendaAlquiladaSeRechaza)
{
    const qint64 otra = nueva_casa("R2", "Calle Luna 2");
    nueva_reserva("alquilados", otra, cliente, hoy, hoy.addDays(5));
    // The other property is taken from today to day 5 and this rental runs from day 20 to 30. The
    // dates do not overlap and the change is refused all the same: one rental on the property is
    // enough.
    const qint64 a = nueva_reserva("alquilados", casa, cliente, hoy.addDays(20), hoy.addDays(30));
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        const int i = f.Combo_Casa->findData(otra);
        escoger(f.Combo_Casa, i);
        pulsar(f.Command_Alquilar2);
        return 0;
    });
    modificar_alquiler(QString::number(a));
    EXPECT_EQ(mensajes.ultimo().texto,
              "La vivienda ya ha sido alquilada anteriormente. No es posible almacenar dos alquileres.");
    EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
    // The message alone would not show that the row was left as it was, so the stored property is
    // read back.
    EXPECT_EQ(abrir_consulta("select id_casa from alquilados where id = ?", {a}).valor(0, 0).toLongLong(), casa);
}

} // namespace

namespace {

TEST_F(FichaAlquilar, ElPrecioDeTemporadaEsElDeLaViviendaMostrada)
{
    const qint64 verano = conexion().insertar("temporadas_alquiler", {{"temporada", "Verano"}}).id;
    conexion().insertar("temporadas_alquiler", {{"temporada", "Invierno"}});
    // Only Verano gets a price for this property; Invierno exists as a season but has none, which
    // gives the last case below.
    conexion().insertar("info_temporadas_alquiler", {{"id_casa", casa}, {"id_temporada", verano}, {"importe", 950.0}});
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    f.show();
    escoger(f.Combo_Modo, f.Combo_Modo->findText("Verano"));
    EXPECT_EQ(mensajes.ultimo().texto, "Para obtener el importe por temporada debe indicar una vivienda.");
    // The season is taken back when there is no property to price it for, so the box does not show
    // a season that was never applied.
    EXPECT_TRUE(f.Combo_Modo->currentText().isEmpty());

    // An id that matches no property here: if the screen priced the season by this global instead
    // of its own box, 950,00 would not appear.
    g_casas.id_casa_seleccionada = "999"; // left by another screen
    rellenar(f, casa, cliente, hoy, hoy.addDays(3));
    escoger(f.Combo_Modo, f.Combo_Modo->findText("Verano"));
    // The season's price goes in as it stands; adding the commission of 10 % would have given
    // 1.045,00. The owner's amount keeps the property's own price.
    EXPECT_EQ(f.Text_Importe->text(), "950,00");
    EXPECT_EQ(f.Text_Importe_Propietario->text(), "600,00");
    escoger(f.Combo_Modo, f.Combo_Modo->findText("Invierno"));
    EXPECT_EQ(mensajes.ultimo().texto, "La vivienda no tiene estipulado un importe para la temporada: Invierno");
    // A season without a price leaves the previous amount in place and does not clear it or set it
    // to zero.
    EXPECT_EQ(f.Text_Importe->text(), "950,00");
}

// Pressed as the user presses them.

// Yes to deleting the reservation: the message says what really happened to it.
TEST_F(FichaAlquilar, ConversionMessageSaysWhetherTheReservationWasDeleted)
{
    for (const bool borrada_en_otro_puesto : {false, true}) {
        SCOPED_TRACE(borrada_en_otro_puesto);
        ejecutar_sql("delete from alquilados");
        mensajes.vistos.clear();
        const qint64 r = nueva_reserva("reservas", casa, cliente, hoy.addDays(3), hoy.addDays(10));
        modal.pasos.push_back([&](QDialog& d) {
            auto& f = static_cast<Ficha_Alquilar&>(d);
            // The press is made as a user's would be, on an active window, before the conversion
            // is started.
            activar_ventana(&f);
            if (borrada_en_otro_puesto) ejecutar_sql("delete from reservas where id = ?", {r});
            mensajes.responder({Respuesta::Si});
            pulsar(f.Command_Alquilar2);
            return 0;
        });
        modificar_reserva(QString::number(r));
        EXPECT_EQ(filas("alquilados"), 1);
        EXPECT_EQ(filas("reservas"), 0);
        // Both passes end with one rental and no reservation, so the rows cannot tell them apart;
        // only the second line of the last message does.
        EXPECT_EQ(mensajes.textos(),
                  (QStringList{"¿Desea eliminar la reserva?",
                               borrada_en_otro_puesto
                                   ? "La vivienda ha sido alquilada."
                                   : "La vivienda ha sido alquilada.\nLa reserva ha sido eliminada correctamente."}));
    }
}

// The amount and the three lists are highlighted while focused; the owner's amount keeps its colour.
TEST_F(FichaAlquilar, OwnersAmountKeepsItsColourOnFocus)
{
    establecer_paleta();
    g_paleta.color_resalte = QString::number(0x102030);
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Alquilar&>(d);
        // Keyboard focus goes only to a widget in the active window, and without it the clicks
        // below would change no colour.
        EXPECT_TRUE(activar_ventana(&f));
        const auto fondo = [](QWidget* w) { return w->palette().color(QPalette::Base); };
        const QColor propio = fondo(f.Text_Importe_Propietario);
        QTest::mouseClick(f.Text_Importe, Qt::LeftButton);
        EXPECT_EQ(fondo(f.Text_Importe), color_de(g_paleta.color_resalte));
        // The three lists take the colours too.
        for (QComboBox* c : {f.Combo_Casa, f.Combo_Clientes, f.Combo_Modo}) {
            // The click goes to the line edit inside the list, which is the part that takes the
            // highlight; a click on the list's arrow would drop it down.
            QTest::mouseClick(c->lineEdit(), Qt::LeftButton);
            EXPECT_EQ(fondo(c->lineEdit()), color_de(g_paleta.color_resalte)) << c->objectName().toStdString();
        }
        // The loop left the focus on the last list, so the amount is focused again; the next click
        // then tests going straight from it to the owner's box.
        QTest::mouseClick(f.Text_Importe, Qt::LeftButton);
        QTest::mouseClick(f.Text_Importe_Propietario, Qt::LeftButton);
        EXPECT_TRUE(f.Text_Importe_Propietario->hasFocus());
        EXPECT_EQ(fondo(f.Text_Importe_Propietario), propio);
        EXPECT_EQ(fondo(f.Text_Importe), color_de(g_paleta.color_fila_impar));
        return 0;
    });
    registrar_pantallas_reservas();
    // The step holds references to locals of this test, and they are still alive because the
    // dialog opens and closes within this call.
    ASSERT_TRUE(abrir_pantalla("Ficha_Alquilar", nullptr));
}

} // namespace
