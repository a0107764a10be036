// The agenda card: an appointment entered with a reminder is listed on its reminder day
// and shown on its own date; refusals; a new appointment takes nothing from the last
// one; ver_cita.
#include "agenda/agenda_servicios.h"
#include "agenda/citas_datos.h"
#include "agenda/ficha_agenda.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/traspasos_agenda.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/lista_tecleada.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// The tests work the card through its own boxes and buttons, then look at the row in the table and
// at the messages it gave.
class FichaAgenda : public EntornoPrueba {
protected:
    void TearDown() override
    {
        // The screens are closed before the base class takes down the environment they were opened
        // in.
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
    Ficha_Agenda& abrir()
    {
        Ficha_Agenda& f = pantalla<Ficha_Agenda>();
        f.show();
        return f;
    }
    // A text the list does not have fails the test here; otherwise the box would keep its earlier
    // choice and the failure would turn up later, far from its cause.
    static void elegir(QComboBox* combo, const QString& texto) { EXPECT_TRUE(escoger(combo, texto)); }
    static void escribir(Ficha_Agenda& f, const QString& cliente, const QString& fecha, const QString& recordar)
    {
        // Fills the client, telephone, date and hour boxes and the reminder. Boxes 2 and 5, the
        // e-mail and the free reason, are left as they are, and so are the reason and the
        // property, which each test chooses for itself.
        f.Text_Cita[0]->setText(cliente);
        f.Text_Cita[1]->setText(QStringLiteral("600 11 22 33"));
        f.Text_Cita[3]->setText(fecha);
        f.Text_Cita[4]->setText(QStringLiteral("10:30"));
        elegir(f.Combo_Recordar, recordar);
    }
    // The row as stored, where fecha_cita is the reminder day; leer_cita would already give the
    // appointment's own date.
    static Consulta cita(qint64 id) { return abrir_consulta(QStringLiteral("select * from citas where id=?"), {id}); }
    static qint64 ultima()
    {
        // Ids grow with each insert, so right after a save this is the row just written.
        return abrir_consulta(QStringLiteral("select max(id) from citas")).valor(0, 0).toLongLong();
    }
};

TEST_F(FichaAgenda, SeGuardaEnElDiaDeRecordatorioYSeMuestraEnSuFecha)
{
    const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Mayor 1"));
    Ficha_Agenda& f = abrir();
    // Which of the two buttons is shown tells the card's mode: Guardar for a new appointment,
    // Modificar for one that was loaded.
    EXPECT_FALSE(f.Command_Guardar->isHidden());
    EXPECT_TRUE(f.Command_Modificar->isHidden());
    escribir(f, QStringLiteral("Ana Gil"), QStringLiteral("15/03/2026"), QStringLiteral("2 dias antes"));
    elegir(f.Combo_Motivo, QStringLiteral("Visita Vivienda"));
    elegir(f.Combo_Casa, QStringLiteral("Calle Mayor 1"));
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    EXPECT_EQ(mensajes.textos(), QStringList{"La cita ha sido añadida correctamente"});
    const Consulta q = cita(ultima());
    // 15/03 less the 2 days of the reminder.
    EXPECT_EQ(q.texto("fecha_cita"), "2026-03-13");
    EXPECT_EQ(q.entero("recordar"), 2);
    EXPECT_EQ(q.entero("id_casa"), casa);
    EXPECT_EQ(q.texto("telefono"), "600 11 22 33"); // as typed

    // Listed on 13/03, not on 15/03; loading it shows 15/03 and "2 dias antes".
    emit f.Calendario->clicked(QDate(2026, 3, 15));
    // An id of 0 in the first row means that the day's list is empty.
    EXPECT_EQ(f.grid_agenda->id(0), 0);
    emit f.Calendario->clicked(QDate(2026, 3, 13));
    EXPECT_EQ(f.grid_agenda->texto(0, 1), "Ana Gil");
    // Pressing a cell loads that row's appointment into the card and puts it in edit mode.
    ASSERT_TRUE(pulsar_celda(f.grid_agenda, 0, 1));
    EXPECT_EQ(f.Text_Cita[3]->text(), "15/03/2026");
    EXPECT_EQ(f.Combo_Recordar->currentText(), "2 dias antes");
    EXPECT_EQ(f.Combo_Casa->currentText(), "Calle Mayor 1");
    EXPECT_TRUE(f.Command_Guardar->isHidden());
    // A calendar click in edit mode leaves the date alone.
    emit f.Calendario->clicked(QDate(2026, 3, 20));
    EXPECT_EQ(f.Text_Cita[3]->text(), "15/03/2026");

    // Saved again untouched: the same day and reminder; "El mismo dia" moves it to 15/03.
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    // The card shows 15/03 and must store 13/03 again. Had it loaded the stored day as the
    // appointment's date, the reminder would be taken off twice and the row would land on 11/03.
    EXPECT_EQ(cita(ultima()).texto("fecha_cita"), "2026-03-13");
    elegir(f.Combo_Recordar, QStringLiteral("El mismo dia"));
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    // With no days to take off, the stored day and the appointment's date become the same.
    EXPECT_EQ(cita(ultima()).texto("fecha_cita"), "2026-03-15");
    EXPECT_EQ(cita(ultima()).entero("recordar"), 0);
    EXPECT_EQ(mensajes.ultimo().texto, "La cita ha sido modificada correctamente.");
}

TEST_F(FichaAgenda, UnaFechaQueNoEsFechaSeRechazaAlGuardarYAlModificar)
{
    Ficha_Agenda& f = abrir();
    // No date, a day February does not have, and a word: each has to be refused with the critical
    // icon.
    for (const char* fecha : {"", "31/02/2026", "mañana"}) {
        escribir(f, QStringLiteral("Ana"), QString::fromUtf8(fecha), QStringLiteral("1 dia antes"));
        ASSERT_TRUE(pulsar(f.Command_Guardar));
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico) << fecha;
    }
    // None of the three attempts left a row.
    EXPECT_EQ(filas(QStringLiteral("citas")), 0);
    EXPECT_EQ(mensajes.ultimo().texto, "Debe indicar la fecha de la cita (dd/mm/aaaa).");

    Cita c;
    c.dia = QDate(2026, 4, 1);
    c.cliente = QStringLiteral("Luis");
    // Added without the card, and with the reminder untouched, so it is listed on its own date,
    // 1/04, the day clicked next.
    const qint64 id = anadir_cita(c, QDateTime::currentDateTime());
    emit f.Calendario->clicked(QDate(2026, 4, 1));
    ASSERT_TRUE(pulsar_celda(f.grid_agenda, 0, 1));
    f.Text_Cita[3]->setText(QStringLiteral("99/99/9999"));
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    // The refused date did not reach the row.
    EXPECT_EQ(cita(id).texto("fecha_cita"), "2026-04-01");
    // A row deleted meanwhile: Modificar says so instead of a success.
    f.Text_Cita[3]->setText(QStringLiteral("02/04/2026"));
    // The row goes while the card still shows it. The date was made valid just before, so the
    // message can come only from the missing row and not from the date.
    borrar_cita(id);
    ASSERT_TRUE(pulsar(f.Command_Modificar));
    EXPECT_EQ(mensajes.ultimo().texto, "No se ha podido encontrar la cita, puede que se haya eliminado anteriormente.");
    EXPECT_EQ(filas(QStringLiteral("citas")), 0);
}

TEST_F(FichaAgenda, UnaCitaNuevaNoTomaNadaDeLaAnterior)
{
    const qint64 b = nueva_casa(QStringLiteral("B"), QStringLiteral("Calle B"));
    Cita c;
    c.dia = QDate(2026, 5, 10);
    // Reminder, property and reason are all set on this first appointment, so whatever the next
    // one wrongly kept would show in its row.
    c.recordar = 3;
    c.id_casa = b;
    c.motivo = QStringLiteral("Firma Contrato");
    anadir_cita(c, QDateTime::currentDateTime());
    Ficha_Agenda& f = abrir();
    EXPECT_EQ(f.Combo_Recordar->currentIndex(), -1); // empty at opening
    EXPECT_EQ(f.Combo_Recordar->currentText(), "");
    // 10/05 less 3 days is 7/05, the day on which it is listed.
    emit f.Calendario->clicked(QDate(2026, 5, 7));
    ASSERT_TRUE(pulsar_celda(f.grid_agenda, 0, 1));
    EXPECT_EQ(f.Combo_Recordar->currentText(), "3 dias antes");
    // Nueva has to empty what the loaded row put in the card and go back to the mode that adds.
    ASSERT_TRUE(pulsar(f.Command_Nueva));
    EXPECT_EQ(f.Combo_Recordar->currentText(), "");
    EXPECT_FALSE(f.Command_Guardar->isHidden());
    // Just the date is typed, so the rest of the row must come from an empty card.
    f.Text_Cita[3]->setText(QStringLiteral("20/05/2026"));
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    const Consulta q = cita(ultima());
    // A reminder box with nothing chosen counts as no days: the row is stored on 20/05 itself and
    // not on 17/05, as the earlier 3 days would have made it.
    EXPECT_EQ(q.entero("recordar"), 0);
    EXPECT_EQ(q.texto("fecha_cita"), "2026-05-20");
    EXPECT_EQ(q.entero("id_casa"), 0);
    // "Otros" then another reason without a property: no property either.
    elegir(f.Combo_Motivo, MOTIVO_OTROS);
    // The box of the free reason is shown while "Otros" is chosen and hidden again for another
    // reason.
    EXPECT_FALSE(f.Text_Cita[5]->isHidden());
    elegir(f.Combo_Motivo, QStringLiteral("Visita Vivienda"));
    EXPECT_TRUE(f.Text_Cita[5]->isHidden());
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    EXPECT_EQ(cita(ultima()).entero("id_casa"), 0);
}

TEST_F(FichaAgenda, LaBusquedaPideCriterioYTelefonoNumerico)
{
    Cita c;
    c.dia = QDate(2026, 6, 1);
    c.cliente = QStringLiteral("Eva Ruiz");
    c.telefono = QStringLiteral("600112233");
    const qint64 id = anadir_cita(c, QDateTime::currentDateTime());
    Ficha_Agenda& f = abrir();
    // In `primera`, -1 means the search is refused and the list is not looked at, 0 that the list
    // must come out empty, and any other value is the id expected in the first row.
    struct Caso {
        const char* por;
        const char* texto;
        const char* mensaje; // "" none
        qint64 primera;
    };
    // Both the field and the text are needed: the first case lacks the text, the last one the
    // field, and both get the same message. The telephone must be all digits, so "60a" is refused
    // before any search.
    const Caso casos[] = {
        {"Cliente", "", "Debe indicar el criterio de búsqueda", -1},
        {"Telefono", "60a", "El campo teléfono es un campo numérico", -1},
        {"Telefono", "600112233", "", id},
        {"Cliente", "Eva", "", 0}, // the whole name must match
        {"Cliente", "eva ruiz", "", id},
        {"", "Eva Ruiz", "Debe indicar el criterio de búsqueda", -1},
    };
    for (const Caso& k : casos) {
        // Emptied for each case, so that the messages compared are those of this search alone.
        mensajes.vistos.clear();
        f.Combo_Busca->setCurrentText(QString::fromUtf8(k.por));
        f.Text_Buscar->setText(QString::fromUtf8(k.texto));
        ASSERT_TRUE(pulsar(f.Command_Buscar));
        // An empty expected text means that the search must run without saying anything.
        if (*k.mensaje) {
            EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(k.mensaje)}) << k.texto;
        } else {
            EXPECT_TRUE(mensajes.vistos.empty()) << k.texto;
        }
        if (k.primera >= 0) {
            EXPECT_EQ(f.grid_agenda->id(0), k.primera) << k.texto;
        }
    }
}

// What the user did not edit goes back as it was read: a value longer than any box,
// one whose separator or NUL the box shows as a blank (CR LF and U+2028 a line feed in
// the notes). Each text box of the appointment holds the value but one, typed over,
// "Modificar".
TEST_F(FichaAgenda, ModificarOtroCampoDejaCadaCajaComoSeLeyo)
{
    // Pairs a box of the card with the field of Cita it edits, so one table serves to fill the
    // appointment and to check it afterwards.
    struct Caja {
        int caja;
        QString Cita::*campo;
    };
    // Box 3 is missing because it holds the date, which has to stay a valid one for the save to go
    // through.
    const Caja cajas[] = {
        {0, &Cita::cliente}, {1, &Cita::telefono}, {2, &Cita::email}, {4, &Cita::hora}, {5, &Cita::motivo_text}};
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        SCOPED_TRACE(que);
        // Box 1 is typed over in the first round and box 0 in the second, so each box is left
        // untouched in at least one of them and its original value is checked there.
        for (const int tecleada : {1, 0}) {
            Cita c;
            c.dia = QDate(2026, 3, 10);
            // "Otros" is the reason that shows the free text box, one of those under test.
            c.motivo = MOTIVO_OTROS;
            for (const Caja& k : cajas) c.*k.campo = valor;
            c.observaciones = valor; // the multi-line box
            const qint64 id = anadir_cita(c, QDateTime::currentDateTime());
            // The step has to be queued before ver_cita, which opens the card modally and does not
            // return until it is closed; the step works the card meanwhile. Its captures by
            // reference are still alive because it runs inside that call.
            modal.pasos.push_back([&](QDialog& d) {
                auto& f = static_cast<Ficha_Agenda&>(d);
                // Typed over as a user would do it, so the card can tell this box from those that
                // were merely filled on loading.
                EXPECT_TRUE(reescribir(f.Text_Cita[tecleada], QStringLiteral("Otro")));
                mensajes.vistos.clear();
                EXPECT_TRUE(pulsar(f.Command_Modificar));
                EXPECT_EQ(mensajes.textos(), QStringList{"La cita ha sido modificada correctamente."});
                return 0;
            });
            ver_cita(QString::number(id));
            const std::optional<Cita> leida = leer_cita(id);
            ASSERT_TRUE(leida);
            // The box typed over must hold "Otro" in the row, and the others the exact value they
            // were saved with, not the form the box displayed.
            for (const Caja& k : cajas)
                EXPECT_EQ((*leida).*k.campo, k.caja == tecleada ? QStringLiteral("Otro") : valor) << k.caja;
            // The notes have their own multi-line box, outside the table, and are left untouched
            // in both rounds.
            EXPECT_EQ(leida->observaciones, valor);
        }
    }
}

TEST_F(FichaAgenda, VerCitaAbreLaFichaOAvisaSiNoExiste)
{
    Cita c;
    c.dia = QDate(2026, 3, 10);
    c.recordar = 2;
    c.cliente = QStringLiteral("Marta");
    c.motivo = MOTIVO_OTROS;
    c.motivo_text = QStringLiteral("Entrega de llaves");
    const qint64 id = anadir_cita(c, QDateTime::currentDateTime());
    // What the card shows is copied out during the modal step, as it can be checked only once
    // ver_cita has returned.
    QString fecha, libre;
    bool edicion = false;
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Agenda&>(d);
        fecha = f.Text_Cita[3]->text();
        libre = f.Text_Cita[5]->text();
        // Edit mode, with Guardar hidden and Modificar shown, is the sign that the card opened on
        // the existing row and not on a new one.
        edicion = f.Command_Guardar->isHidden() && !f.Command_Modificar->isHidden();
        return 0;
    });
    ver_cita(QString::number(id));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Agenda"});
    EXPECT_EQ(fecha, "10/03/2026");
    EXPECT_EQ(libre, "Entrega de llaves");
    EXPECT_TRUE(edicion);
    // The id is also left in the shared g_agenda.
    EXPECT_EQ(g_agenda.id_cita, QString::number(id));

    // An id that no row has, since a single appointment was saved.
    ver_cita(QString::number(id + 50));
    // Still the one card from the first call: for a missing appointment the message is given and
    // nothing opens.
    EXPECT_EQ(modal.abiertas.size(), 1u);
    // The list holds just this message, so the first call gave none.
    EXPECT_EQ(mensajes.textos(), QStringList{"No se ha podido encontrar la cita, vuelva a seleccionarla."});
    EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
}

TEST_F(FichaAgenda, TomaLaCasaDeQuienLaAbreYElClienteDelBuscador)
{
    nueva_casa(QStringLiteral("A"), QStringLiteral("Calle Común 1"));
    // With two properties at one address the text cannot tell them apart; the card has to go by
    // the id kept in the list's entry.
    const qint64 b = nueva_casa(QStringLiteral("B"), QStringLiteral("Calle Común 1")); // same address
    // The shared property and client must be set before the card opens, because that is when it
    // takes them.
    g_casas.id_casa_actual = QString::number(b);
    g_clientes.nombre_cliente_preseleccionado = QStringLiteral("Eva Gil");
    g_clientes.telefono_cliente_preseleccionado = QStringLiteral("611");
    Ficha_Agenda& f = abrir();
    EXPECT_EQ(f.casa(), b);
    EXPECT_EQ(f.Combo_Casa->currentData().toLongLong(), b);
    EXPECT_EQ(f.Text_Cita[0]->text(), "Eva Gil");
    EXPECT_EQ(f.Text_Cita[1]->text(), "611");
    // Taken once: what the user types afterwards stays on a later activation.
    f.Text_Cita[0]->setText(QStringLiteral("Eva Gil Ruiz"));
    // Entering the card again stands for a later activation. If the chosen client were taken a
    // second time, "Eva Gil" would overwrite what was typed.
    f.entrar();
    EXPECT_EQ(f.Text_Cita[0]->text(), "Eva Gil Ruiz");
    f.Text_Cita[3]->setText(QStringLiteral("02/06/2026"));
    ASSERT_TRUE(pulsar(f.Command_Guardar));
    // The row gets the second property of the address, as opened, and not the first one a search
    // by text might find.
    EXPECT_EQ(cita(ultima()).entero("id_casa"), b);
}

// The property saved is the one the box shows: an address typed over an earlier choice
// (then Tab) replaces it, and an address no property has is refused, not saved against
// the earlier one.
TEST_F(FichaAgenda, GuardaLaCasaQueMuestraLaCajaAunqueSeEscriba)
{
    // This is the earlier choice in every case below, so its id in the saved row would mean that
    // the typed address was ignored.
    nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Mayor 1"));
    const qint64 sol = nueva_casa(QStringLiteral("R2"), QStringLiteral("Calle Sol 2"));
    // The address of an active and a withdrawn property, in any case: the active one, the list's entry.
    const qint64 activa = casas_gemelas();
    struct Caso {
        QString escrito;
        qint64 casa; // -1: refused
    };
    for (const Caso& k : {Caso{QStringLiteral("Calle Sol 2"), sol}, Caso{DIRECCION_GEMELA, activa},
                          Caso{DIRECCION_GEMELA.toLower(), activa}, Caso{QStringLiteral("Calle Luna 9"), -1}}) {
        SCOPED_TRACE(k.escrito.toStdString());
        mensajes.vistos.clear();
        Ficha_Agenda& f = abrir();
        // Keys reach a box only in the active window, so the test stops here if the card could not
        // be made active.
        ASSERT_TRUE(activar_ventana(&f));
        escribir(f, QStringLiteral("Ana Gil"), QStringLiteral("15/03/2026"), QStringLiteral("El mismo dia"));
        elegir(f.Combo_Motivo, QStringLiteral("Visita Vivienda"));
        elegir(f.Combo_Casa, QStringLiteral("Calle Mayor 1"));
        // Taken before pressing Guardar, to prove afterwards that a refused address added no row.
        const qint64 antes = ultima();
        ASSERT_TRUE(pulsar(f.Combo_Casa));
        // With the whole text selected, the first key replaces the address chosen before and the
        // rest is added to it.
        f.Combo_Casa->lineEdit()->selectAll();
        QTest::keyClicks(f.Combo_Casa->lineEdit(), k.escrito);
        // Leaving with Tab ends the edit without choosing anything from the list, so the card has
        // to find the property from the text alone.
        QTest::keyClick(f.Combo_Casa->lineEdit(), Qt::Key_Tab);
        ASSERT_TRUE(pulsar(f.Command_Guardar));
        if (k.casa < 0) {
            EXPECT_EQ(mensajes.textos(), QStringList{"La vivienda no existe, seleccionela de la lista desplegable."});
            EXPECT_EQ(ultima(), antes);
        } else {
            EXPECT_EQ(mensajes.textos(), QStringList{"La cita ha sido añadida correctamente"});
            EXPECT_EQ(cita(ultima()).entero("id_casa"), k.casa);
        }
        // Each case starts from a card opened anew, without the property or the texts of the one
        // before.
        cerrar_pantallas_abiertas();
    }
}

// A reason typed instead of chosen leaves the property box as it was, and the row keeps
// the property the screen shows: the address in the box while it is shown, none while
// it is hidden.
TEST_F(FichaAgenda, UnMotivoEscritoGuardaLaCasaQueMuestraLaFicha)
{
    const qint64 mayor = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Mayor 1"));
    // `elegidos` are picked from the list and `escrito` is then typed over the last of them;
    // `casa_visible` and `casa` are what the card must show and store afterwards.
    struct Caso {
        const char* nombre;
        QStringList elegidos; // reasons chosen from the list, in order
        QString escrito;
        Qt::Key salida;
        bool casa_visible;
        qint64 casa;
    };
    // The two cases go opposite ways. In the first the property box is on view when "Otros" is
    // typed and stays so, and Calle Mayor 1 is saved. In the second, choosing "Otros" has hidden
    // the box, typing another reason does not bring it back, and the row gets 0 although an
    // address had been chosen earlier.
    const Caso casos[] = {
        {"\"Otros\" typed over a property's reason, then Tab",
         {"Visita Vivienda"},
         QStringLiteral("Otros"),
         Qt::Key_Tab,
         true,
         mayor},
        {"a reason of no item typed after \"Otros\", then Enter",
         {"Visita Vivienda", "Otros"},
         QStringLiteral("Visita al piso"),
         Qt::Key_Return,
         false,
         0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        mensajes.vistos.clear();
        Ficha_Agenda& f = abrir();
        ASSERT_TRUE(activar_ventana(&f));
        escribir(f, QStringLiteral("Ana Gil"), QStringLiteral("15/03/2026"), QStringLiteral("El mismo dia"));
        for (const QString& motivo : k.elegidos) {
            elegir(f.Combo_Motivo, motivo);
            // "Otros" hides the property box, so the address is chosen just for the reasons that
            // show it.
            if (motivo != QLatin1String("Otros")) elegir(f.Combo_Casa, QStringLiteral("Calle Mayor 1"));
        }
        ASSERT_TRUE(pulsar(f.Combo_Motivo));
        f.Combo_Motivo->lineEdit()->selectAll();
        QTest::keyClicks(f.Combo_Motivo->lineEdit(), k.escrito);
        // Tab and Enter are both tried because an editable QComboBox treats them differently: by
        // default Enter adds the typed text to the list, which the count below rules out.
        QTest::keyClick(f.Combo_Motivo->lineEdit(), k.salida);
        EXPECT_EQ(f.Combo_Motivo->count(), 5); // nothing typed joins the list
        // isHidden tells whether the card itself hid the box, whatever the state of the window
        // around it.
        EXPECT_EQ(!f.Combo_Casa->isHidden(), k.casa_visible);
        ASSERT_TRUE(pulsar(f.Command_Guardar));
        EXPECT_EQ(mensajes.textos(), QStringList{"La cita ha sido añadida correctamente"});
        const Consulta q = cita(ultima());
        // The reason is stored as typed, even when it is none of the list's items.
        EXPECT_EQ(q.texto("motivo"), k.escrito);
        // The id agrees with what was on view: the property while its box is shown, 0 while it is
        // hidden.
        EXPECT_EQ(q.entero("id_casa"), k.casa);
        cerrar_pantallas_abiertas();
    }
}

} // namespace
