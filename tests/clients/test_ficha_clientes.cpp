// The client card: its empty state, adding, changing and deleting a client with the
// database checked, the refusals, the bank account box and the opening on a stored client.
#include "clients/clientes_datos.h"
#include "clients/clientes_servicios.h"
#include "clients/ficha_buscar_clientes.h"
#include "clients/ficha_clientes.h"
#include "core/calendario.h"
#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_clientes.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <functional>
#include <map>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Exercises the client card against a real table: the tests fill its boxes, press its buttons, and
// read back both the messages and the stored row. A card is reached in three ways: ficha_nueva
// shows it without a modal loop, abrir_nueva opens it by its registered name, and ver opens it on
// a stored client. The last two queue a step that runs while the card is open. The card lives in
// one slot per screen type, so tests that need a fresh one delete what the slot holds. The
// g_clientes values link the card to the client picker and are checked along with the row.
class FichaClientes : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        establecer_paleta();
        // abrir_nueva opens the card by its name, so the clients' screens have to be registered
        // first.
        registrar_pantallas_clientes();
    }
    // A new-client card, loaded as its opener shows it, left open for the test.
    Ficha_Clientes& ficha_nueva()
    {
        // The card is shown without a modal loop, so the test keeps control and can go on acting
        // on it line by line.
        Ficha_Clientes& f = pantalla<Ficha_Clientes>();
        f.show();
        return f;
    }
    // Opens the card as the main window does and runs `paso` on it as the user.
    void abrir_nueva(std::function<void(Ficha_Clientes&)> paso)
    {
        modal.pasos.push_back([paso](QDialog& d) {
            paso(static_cast<Ficha_Clientes&>(d));
            return 0;
        });
        ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Clientes"), nullptr));
    }
    void ver(const QString& id, std::function<void(Ficha_Clientes&)> paso)
    {
        modal.pasos.push_back([paso](QDialog& d) {
            paso(static_cast<Ficha_Clientes&>(d));
            return 0;
        });
        // The step must be in the queue before this call, since it runs inside the call while the
        // card is open.
        ver_ficha_cliente(id);
    }
    static void rellenar(Ficha_Clientes& f)
    {
        // The position is the index of the box: 0 name, 1 address, 2 surname, 3 town, 4 telephone,
        // 5 province, 6 dni, 7 postcode, 8 email, 9 registration date. Other tests use these
        // indexes directly.
        const char* textos[10] = {"Ana",    "Calle Sol 3", "Pérez Gil", "Nerja",         "600111222",
                                  "Málaga", "111A",        "29780",     "ana@correo.es", "05/03/2024"};
        for (int i = 0; i < 10; ++i) f.Text_Cliente[i]->setText(QString::fromUtf8(textos[i]));
        f.Text_Adicional[0]->setText("12/12/1980");
        f.Text_Adicional[1]->setText("Española");
        f.Text_Adicional[2]->setText("2");
        f.Text_Adicional[3]->setText("Enfermera");
        f.Text_Adicional[4]->setText("1.800");
        f.Text_Adicional[5]->setText("200");
        // The seventh box of this group takes several lines and is a control of its own, so the
        // array is not filled at index 6.
        f.Text_Adicional_6->setPlainText("Traslado");
        f.Text_Adicional[7]->setText("Un gato");
        // The options are stored as words: this one as "Divorciado/a", the payroll one as "Si" and
        // the seniority one as "+12 Meses".
        f.Estado_Civil[3]->setChecked(true);
        f.Nomina[0]->setChecked(true);
        f.Antiguedad[2]->setChecked(true);
        f.Text_Banco->setText("Banco Uno");
        // The BIC goes in before the account. Entering the account looks up a BIC only when the
        // box is empty, so this one survives and the stored value can be told from a looked-up
        // one.
        f.Text_BIC->setText("BICPROPIO");
        f.Text_Cuenta->setText("ES9121000418450200051332");
        f.Check_PagoRecibo->setChecked(true);
        f.Text_Observaciones->setPlainText("Nota");
        f.Combo_Modo->setEditText("Temporada");
        f.Combo_Tipo->setEditText("Piso");
        f.Combo_Poblacion->setEditText("Nerja");
        f.Text_M2->setText("80");
        f.Text_Habitaciones->setText("3");
        f.Text_Baños->setText("2");
        f.Text_Precio->setText("900");
        f.Check_Aire->setChecked(true);
        f.Check_Garaje->setChecked(false);
        f.Check_Terraza->setChecked(true);
        f.Text_Fecha_Desde->setText("01/07/2025");
        f.Text_Fecha_Hasta->setText("31/07/2025");
    }
    static QVariant columna(qint64 id, const QString& nombre)
    {
        // Reads the row anew on each call, so the checks see what is stored and not what the card
        // holds.
        return abrir_consulta(QStringLiteral("select * from clientes where id = ?"), {id}).valor(0, nombre);
    }
    static QVariantList fila(qint64 id)
    {
        // The whole row in column order, to compare before and after: one column changed by
        // mistake is enough to fail.
        const Consulta c = abrir_consulta(QStringLiteral("select * from clientes where id = ?"), {id});
        QVariantList r;
        for (int i = 0; i < c.columnas().size(); ++i) r << c.valor(0, i);
        return r;
    }
};

TEST_F(FichaClientes, SeAbreVaciaEnModoNuevoConSusListas)
{
    conexion().insertar("menu_combos", {{"nombre_combo", "Combo_Tipo"}, {"texto_combo", "Piso"}});
    conexion().insertar("menu_combos", {{"nombre_combo", "Combo_Tipo"}, {"texto_combo", "Ático"}});
    // An entry of another combo, which must not appear among the types; the count of 2 below
    // depends on it.
    conexion().insertar("menu_combos", {{"nombre_combo", "Combo_Otro"}, {"texto_combo", "No"}});
    const qint64 nerja = conexion().insertar("poblaciones", {{"poblacion", "Nerja"}, {"provincia", "Málaga"}}).id;
    // Without this flag a step that did not run would skip all its checks and the test would still
    // pass.
    bool visto = false;
    abrir_nueva([&](Ficha_Clientes& f) {
        visto = true;
        for (QLineEdit* e : f.Text_Cliente) EXPECT_EQ(e->text(), QString());
        for (QRadioButton* r : f.Estado_Civil) EXPECT_FALSE(r->isChecked());
        ASSERT_EQ(f.Combo_Modo->count(), 2);
        EXPECT_EQ(f.Combo_Modo->itemText(0), "Todo el Año");
        EXPECT_EQ(f.Combo_Modo->itemText(1), "Temporada");
        ASSERT_EQ(f.Combo_Tipo->count(), 2);
        EXPECT_EQ(f.Combo_Tipo->itemText(1), "Ático");
        const int i = f.Combo_Poblacion->findText("Nerja");
        ASSERT_GE(i, 0);
        EXPECT_EQ(f.Combo_Poblacion->itemData(i).toLongLong(), nerja);
        EXPECT_FALSE(f.Boton_Guardar_Cliente->isHidden());
        // isHidden tells whether the control itself was hidden. isVisible would also be false for
        // a control that merely sits on a tab not in front, and would prove nothing.
        for (QWidget* w : std::initializer_list<QWidget*>{f.Modificar_Clientes, f.Command_Imprimir, f.Command_Eliminar,
                                                          f.Picture_Documentos, f.Check_Desactivado})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_FALSE(f.Añadir_Nuevo->isVisible());
        EXPECT_EQ(f.SSTab->currentIndex(), 0);
        const QDate hoy = QDate::currentDate();
        // The month may reach 13 here: in December, month + 1 has to roll over into January of the
        // next year.
        EXPECT_EQ(f.Calendario->selectedDate(), fecha_serie(hoy.year(), hoy.month() + 1, hoy.day()));
    });
    EXPECT_TRUE(visto);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Clientes"});
    EXPECT_FALSE(existe<Ficha_Clientes>()); // unloaded once closed
}

TEST_F(FichaClientes, LaCasillaDesactivadoMuestraSuMarca)
{
    Ficha_Clientes& f = ficha_nueva();
    QCheckBox* c = f.Check_Desactivado;
    // A new card hides this box, so it is shown here to have something to paint.
    c->show();
    // The tick shows on the navy strip: the square is light and the ticked one holds a dark mark.
    auto cuadro = [c](bool marcada) {
        c->setChecked(marcada);
        QStyleOptionButton o;
        o.initFrom(c);
        // The style says where the square lies within the control, and only that part of the
        // picture is kept, so the caption's pixels do not count. The rectangle matches the image
        // when one unit is one pixel.
        const QRect r = c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, c);
        return c->grab().toImage().copy(r);
    };
    auto claros_y_oscuros = [](const QImage& img) {
        int claros = 0, oscuros = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int l = QColor(img.pixel(x, y)).lightness();
                // Each comparison adds 0 or 1. Pixels with a lightness from 60 to 200, such as
                // softened edges, count on neither side.
                claros += l > 200;
                oscuros += l < 60;
            }
        return std::pair{claros, oscuros};
    };
    const auto [claros_vacia, oscuros_vacia] = claros_y_oscuros(cuadro(false));
    const auto [claros_marcada, oscuros_marcada] = claros_y_oscuros(cuadro(true));
    EXPECT_GT(claros_vacia, 0);
    // Compared with the empty square and not with zero, because a dark border would count as dark
    // pixels in both states.
    EXPECT_GT(oscuros_marcada, oscuros_vacia);
    Q_UNUSED(claros_marcada);
    // ... on navy, with the caption in white.
    const QImage todo = c->grab().toImage();
    // A point near the top right corner, clear of the square, shows the background's own colour.
    EXPECT_EQ(QColor(todo.pixel(todo.width() - 3, 3)), QColor(0, 0, 128));
}

TEST_F(FichaClientes, ElCalendarioDePreferenciasAbreUnMesDespuesDesbordandoElDia)
{
    Ficha_Clientes& f = ficha_nueva();
    // The day is kept and what the month lacks runs on into the next. 31 January 2025 becomes 31
    // February, which with 28 days is 3 March; in 2024, with 29 days, it is 2 March. 31 April
    // becomes 1 May, and 31 December goes to 31 January of the next year.
    const std::pair<QDate, QDate> casos[] = {
        {QDate(2025, 1, 31), QDate(2025, 3, 3)},  {QDate(2024, 1, 31), QDate(2024, 3, 2)},
        {QDate(2025, 3, 31), QDate(2025, 5, 1)},  {QDate(2025, 12, 31), QDate(2026, 1, 31)},
        {QDate(2025, 6, 14), QDate(2025, 7, 14)},
    };
    for (const auto& [hoy, esperado] : casos) {
        // Today is passed in as a parameter, so the month ends can be tested on any day.
        f.preparar_calendario(hoy);
        EXPECT_EQ(f.Calendario->selectedDate(), esperado) << hoy.toString().toStdString();
    }
    // First click: Fecha Desde; second: Fecha Hasta (even earlier); third: nothing.
    pulsar_pestana(f.SSTab, "Preferencias");
    pulsar_dia(f.Calendario, QDate(2025, 8, 10));
    pulsar_dia(f.Calendario, QDate(2025, 8, 1));
    pulsar_dia(f.Calendario, QDate(2025, 8, 20));
    EXPECT_EQ(f.Text_Fecha_Desde->text(), "10/08/2025");
    EXPECT_EQ(f.Text_Fecha_Hasta->text(), "01/08/2025");
    pulsar(f.Command_Restaurar);
    // The two texts are joined so that one comparison proves both boxes empty.
    EXPECT_EQ(f.Text_Fecha_Desde->text() + f.Text_Fecha_Hasta->text(), QString());
    // The date pickers write into their own boxes.
    pulsar_pestana(f.SSTab, "Datos Adicionales");
    for (auto [imagen, caja] : {std::pair{f.Picture_Calendario_Alta, f.Text_Cliente[9]},
                                std::pair{f.Picture_Calendario, f.Text_Adicional[0]}}) {
        // Each picker opens its calendar inside the click, so the step that chooses the day is
        // queued first.
        modal.pasos.push_back([](QDialog& d) {
            pulsar_dia(static_cast<Ficha_Calendario&>(d).Calendario, QDate(2025, 2, 3));
            return 0;
        });
        pulsar(imagen);
        // The same day is chosen for both boxes, so each is checked right after its own picker; 3
        // February read as 2 March would show here.
        EXPECT_EQ(caja->text(), "03/02/2025");
    }
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Calendario", "Ficha_Calendario"}));
    // The search needs both dates.
    f.Text_Fecha_Desde->setText("10/08/2025");
    pulsar_pestana(f.SSTab, "Preferencias");
    pulsar(f.Command_Buscar);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto, "Para realizar una búsqueda debe indicar las fechas");
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
}

TEST_F(FichaClientes, GuardarModificarYEliminarUnClienteDesdeElMenu)
{
    Ficha_Clientes& f = ficha_nueva();
    rellenar(f);
    // The question comes up within the click, so its answer has to be ready beforehand. No keeps
    // the new client on the card, which the rest of the test needs.
    mensajes.responder({Respuesta::No});
    pulsar(f.Boton_Guardar_Cliente);
    ASSERT_EQ(filas("clientes"), 1);
    const qint64 id = abrir_consulta("select max(id) from clientes").valor(0, 0).toLongLong();
    EXPECT_EQ(mensajes.textos(), QStringList{"El cliente ha sido añadido correctamente ¿Desea Añadir otro Cliente?"});
    EXPECT_EQ(mensajes.visto(0).botones, Botones::SiNo);

    // Every column as the card holds it.
    const std::pair<const char*, QVariant> esperados[] = {
        {"fecha", "2024-03-05"},
        {"nombre", "Ana"},
        {"direccion", "Calle Sol 3"},
        {"apellidos", "Pérez Gil"},
        {"poblacion", "Nerja"},
        {"telefono", "600111222"},
        {"provincia", "Málaga"},
        {"dni", "111A"},
        {"codigo_postal", "29780"},
        {"email", "ana@correo.es"},
        {"fecha_nac", "12/12/1980"},
        {"nacionalidad", "Española"},
        {"banco", "Banco Uno"},
        {"cuenta", "ES9121000418450200051332"},
        {"bic", "BICPROPIO"},
        {"PagoRecibo", 1},
        {"estado_civil", "Divorciado/a"},
        {"hijos", "2"},
        {"trabajo_actual", "Enfermera"},
        {"nomina", "Si"},
        {"sueldo", "1.800"},
        {"antiguedad", "+12 Meses"},
        {"sueldo_adicional", "200"},
        {"motivo", "Traslado"},
        {"notas", "Nota"},
        {"desactivado", 0},
        {"modo", "Temporada"},
        {"tipo", "Piso"},
        {"p_poblacion", "Nerja"},
        {"m2", "80"},
        {"habitaciones", "3"},
        {"baños", "2"},
        {"precio", "900"},
        {"aire", 1},
        {"garaje", 0},
        {"terraza", 1},
        {"fecha_desde", "2025-07-01"},
        {"fecha_hasta", "2025-07-31"},
    };
    // Values are compared as text, so the number 1 and the text "1" are equal. The registration
    // date is stored year first, while the birth date stays as typed. The pet typed by rellenar is
    // not in the list, for it has no column.
    for (const auto& [nombre, valor] : esperados) EXPECT_EQ(columna(id, nombre).toString(), valor.toString()) << nombre;

    // Stored-client mode on the new row, with the id from the insert.
    EXPECT_EQ(g_clientes.id_cliente_seleccionado, QString::number(id));
    // The insert sets both the selected and the current client, as well as the values handed over
    // to other screens.
    EXPECT_EQ(g_clientes.id_cliente_actual, QString::number(id));
    EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado, "Ana Pérez Gil");
    EXPECT_EQ(g_clientes.id_cliente_preseleccionado, QString::number(id));
    EXPECT_TRUE(f.Boton_Guardar_Cliente->isHidden());
    EXPECT_FALSE(f.Modificar_Clientes->isHidden());
    EXPECT_FALSE(f.Command_Imprimir->isHidden());
    EXPECT_FALSE(f.Command_Eliminar->isHidden());
    EXPECT_FALSE(f.Picture_Documentos->isHidden());
    // Right after adding, this box stays hidden although the card is now on a stored client; it
    // shows when the card is opened on one through ver_ficha_cliente.
    EXPECT_TRUE(f.Check_Desactivado->isHidden());
    EXPECT_TRUE(f.Añadir_Nuevo->isVisible());

    // "Modificar" updates that row; options not chosen and emptied preference dates keep their values.
    mensajes.vistos.clear();
    f.Text_Cliente[4]->setText("699000000");
    f.Text_Cliente[0]->setText("Ana María");
    f.Text_Fecha_Desde->clear();
    // Qt does not let the checked button of an exclusive group be unchecked, so the group is
    // released first to reach the state with no option chosen.
    f.Estado_Civil[3]->group()->setExclusive(false);
    f.Estado_Civil[3]->setChecked(false);
    pulsar(f.Modificar_Clientes);
    EXPECT_EQ(mensajes.textos(), QStringList{"El cliente se modificó correctamente"});
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Informacion);
    EXPECT_EQ(filas("clientes"), 1);
    EXPECT_EQ(columna(id, "telefono").toString(), "699000000");
    EXPECT_EQ(columna(id, "nombre").toString(), "Ana María");
    // The box was empty when "Modificar" was pressed, yet the stored date remains: emptying a wish
    // date does not erase it.
    EXPECT_EQ(columna(id, "fecha_desde").toString(), "2025-07-01");
    EXPECT_EQ(columna(id, "estado_civil").toString(), "Divorciado/a");

    // "Eliminar" deletes the row alone and returns to new-client mode with the fields kept.
    const qint64 casa = nueva_casa("R1", "Calle Mar 1");
    // A rental of this client, to show that deleting the client neither fails because of it nor
    // takes it along.
    nueva_reserva("alquilados", casa, id, QDate(2025, 1, 1), QDate(2025, 2, 1));
    mensajes.vistos.clear();
    mensajes.responder({Respuesta::Si});
    pulsar(f.Command_Eliminar);
    EXPECT_EQ(mensajes.textos(),
              (QStringList{"¿Está seguro que desea eliminar el cliente? No podrá recuperarlo en un futuro.",
                           "El cliente ha sido eliminado correctamente."}));
    EXPECT_EQ(filas("clientes"), 0);
    EXPECT_EQ(filas("alquilados"), 1);
    EXPECT_FALSE(f.Boton_Guardar_Cliente->isHidden());
    EXPECT_TRUE(f.Modificar_Clientes->isHidden());
    EXPECT_TRUE(f.Command_Eliminar->isHidden());
    // The fields keep their text after the deletion, so the client could be added again from the
    // card as it stands.
    EXPECT_EQ(f.Text_Cliente[0]->text(), "Ana María");
    // The global id still names the deleted client; only the card's mode has changed.
    EXPECT_EQ(g_clientes.id_cliente_seleccionado, QString::number(id));

    // Deleted meanwhile at another workstation: changing or deleting says so, never success.
    const qint64 otro = nuevo_cliente("Luis", "Mora");
    ver(QString::number(otro), [&](Ficha_Clientes& v) {
        // The row goes directly in the database while the card is open, so the card still believes
        // that the client exists.
        conexion().ejecutar(QStringLiteral("delete from clientes where id = ?"), {otro});
        mensajes.vistos.clear();
        pulsar(v.Modificar_Clientes);
        // The deletion still asks before it finds the row missing, so the answer Yes is needed and
        // the messages run: not there, question, not there.
        mensajes.responder({Respuesta::Si});
        pulsar(v.Command_Eliminar);
    });
    const QString no_existe = "Ocurrió un Error: El cliente no existe, puede que haya sido eliminado anteriormente.";
    EXPECT_EQ(mensajes.textos(),
              (QStringList{no_existe, "¿Está seguro que desea eliminar el cliente? No podrá recuperarlo en un futuro.",
                           no_existe}));
    EXPECT_EQ(filas("clientes"), 0);
}

// Text pasted from elsewhere may carry control characters: none reaches the row.
TEST_F(FichaClientes, LosCaracteresDeControlPegadosNoSeGuardan)
{
    Ficha_Clientes& f = ficha_nueva();
    rellenar(f);
    const auto pegar = [](QLineEdit* caja, const QString& texto) {
        // The text goes through the clipboard and the paste keys, so it takes the same path as the
        // user's paste and not that of setText.
        QApplication::clipboard()->setText(texto);
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
    };
    pegar(f.Text_Cliente[0], QStringLiteral("Ana") + QChar(0) + QStringLiteral(" López\a"));
    // The literal is split because a hexadecimal escape takes every hexadecimal digit after it: in
    // one piece, the digits of 111A would become part of the escape.
    pegar(f.Text_Cliente[6], QStringLiteral("\x1b"
                                            "111A\a\u0085"));
    pegar(f.Text_Cliente[1], QStringLiteral("Calle Sol\r\n 3"));
    // Checked before saving as well: the NUL is already gone from the box, and the text after it
    // was not cut off.
    EXPECT_EQ(f.Text_Cliente[0]->text(), "Ana López");
    mensajes.responder({Respuesta::No});
    pulsar(f.Boton_Guardar_Cliente);
    ASSERT_EQ(filas("clientes"), 1);
    const qint64 id = abrir_consulta("select max(id) from clientes").valor(0, 0).toLongLong();
    EXPECT_EQ(columna(id, "nombre").toString(), "Ana López");
    EXPECT_EQ(columna(id, "dni").toString(), "111A");
    // The line break is dropped and the blank after it stays, so the address ends up with a single
    // blank between its words.
    EXPECT_EQ(columna(id, "direccion").toString(), "Calle Sol 3");
}

// A separator stored in a client's name or address (rows stored before the boxes kept
// them out, imported rows) shows in the card's boxes, filled before the card opens, as a
// blank between its words; the row stays as it is while nothing is saved.
TEST_F(FichaClientes, UnSeparadorGuardadoSeVeComoUnBlancoEnLasCajas)
{
    for (const auto& [nombre, s] : separadores_guardados()) {
        const QString guardado = QStringLiteral("Ana") + s + QString::fromUtf8("María");
        const qint64 id = nuevo_cliente(guardado, QStringLiteral("Gil"),
                                        {{"direccion", QStringLiteral("Calle") + s + QStringLiteral("Sol 3")}});
        ver(QString::number(id), [&](Ficha_Clientes& f) {
            // texto_mostrado gives what the box displays, which may differ from the value it
            // holds; the stored text is checked separately once the card has been shown.
            EXPECT_EQ(f.Text_Cliente[0]->texto_mostrado(), QString::fromUtf8("Ana María")) << nombre;
            EXPECT_EQ(f.Text_Cliente[1]->texto_mostrado(), QStringLiteral("Calle Sol 3")) << nombre;
        });
        EXPECT_EQ(columna(id, "nombre").toString(), guardado) << nombre;
    }
}

// What the user did not edit goes back as it was read, whatever it holds: a value longer
// than its box (the cap limits typing, not what the box is filled with), one whose
// separator or NUL the box shows as a blank. Every box of the card that stores a text,
// only another one typed over, "Modificar".
TEST_F(FichaClientes, ModificarOtroCampoDejaCadaCajaComoSeLeyo)
{
    struct Caja {
        const char* columna;
        std::function<QWidget*(Ficha_Clientes&)> caja;
    };
    // Builds the function that finds box i on whichever card it is given. The controls cannot be
    // stored directly, since each pass works on a new card.
    const auto cliente = [](int i) { return [i](Ficha_Clientes& f) { return f.Text_Cliente[i]; }; };
    const auto adicional = [](int i) { return [i](Ficha_Clientes& f) { return f.Text_Adicional[i]; }; };
    const Caja cajas[] = {
        {"nombre", cliente(0)},
        {"direccion", cliente(1)},
        {"apellidos", cliente(2)},
        {"poblacion", cliente(3)},
        {"telefono", cliente(4)},
        {"provincia", cliente(5)},
        {"DNI", cliente(6)},
        {"codigo_postal", cliente(7)},
        {"email", cliente(8)},
        {"fecha_nac", adicional(0)},
        {"nacionalidad", adicional(1)},
        {"hijos", adicional(2)},
        {"trabajo_actual", adicional(3)},
        {"sueldo", adicional(4)},
        {"sueldo_adicional", adicional(5)},
        {"banco", [](Ficha_Clientes& f) { return f.Text_Banco; }},
        {"bic", [](Ficha_Clientes& f) { return f.Text_BIC; }},
        {"motivo", [](Ficha_Clientes& f) { return f.Text_Adicional_6; }},
        {"notas", [](Ficha_Clientes& f) { return f.Text_Observaciones; }},
        {"modo", [](Ficha_Clientes& f) { return f.Combo_Modo; }},
        {"tipo", [](Ficha_Clientes& f) { return f.Combo_Tipo; }},
        {"p_poblacion", [](Ficha_Clientes& f) { return f.Combo_Poblacion; }},
        {"m2", [](Ficha_Clientes& f) { return f.Text_M2; }},
        {"habitaciones", [](Ficha_Clientes& f) { return f.Text_Habitaciones; }},
        {"baños", [](Ficha_Clientes& f) { return f.Text_Baños; }},
        {"precio", [](Ficha_Clientes& f) { return f.Text_Precio; }},
    };
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        SCOPED_TRACE(que);
        // Twice: every box holds the value but the phone, typed over; then the phone, the name typed over.
        for (const char* tecleada : {"telefono", "nombre"}) {
            // A new client for each pass, so the values stored by one pass cannot be mistaken for
            // those of another.
            const qint64 id = nuevo_cliente("Eva", "Sanz");
            std::map<QString, QString> antes; // column, bytes stored
            for (const Caja& c : cajas) {
                const QString col = QString::fromUtf8(c.columna);
                // The column about to be typed over does not get the odd value: in the first pass
                // the telephone keeps what the new client had, in the second the name stays "Eva".
                if (col != QLatin1String(tecleada))
                    ejecutar_sql(QStringLiteral("update clientes set \"%1\" = ? where id = ?").arg(col), {valor, id});
                // Taken from the database after the update, not from `valor`, so that the
                // comparison is between what was stored before and what is stored after the
                // change.
                antes[col] = bytes_guardados("clientes", col, id);
            }
            ver(QString::number(id), [&](Ficha_Clientes& f) {
                for (const Caja& c : cajas) {
                    if (QLatin1String(c.columna) == QLatin1String(tecleada)) {
                        // Only the telephone and the name reach this line and both are single-line
                        // boxes, so the cast does not give null.
                        EXPECT_TRUE(reescribir(qobject_cast<QLineEdit*>(c.caja(f)), QStringLiteral("Otro")));
                    }
                }
                mensajes.vistos.clear();
                pulsar(f.Modificar_Clientes);
                EXPECT_EQ(mensajes.textos(), QStringList{"El cliente se modificó correctamente"});
            });
            // Drops the card if it is still loaded, so the next pass starts with a new one;
            // deleting a null pointer does nothing.
            delete ranura_pantalla<Ficha_Clientes>().data();
            for (const Caja& c : cajas) {
                const QString col = QString::fromUtf8(c.columna);
                if (col == QLatin1String(tecleada)) EXPECT_EQ(columna(id, col).toString(), QStringLiteral("Otro"));
                else EXPECT_EQ(bytes_guardados("clientes", col, id), antes[col]) << c.columna;
            }
        }
    }
}

TEST_F(FichaClientes, LasNegativasNoEscribenNada)
{
    // The client that the duplicate cases below run into.
    nuevo_cliente("Seán", "O'Brien");
    struct Caso {
        const char* nombre;
        const char* apellidos;
        const char* mensaje;    // "" = added
        const char* fecha = ""; // the registration date box
    };
    const char* const sin_nombre = "Es necesario indicar el nombre para almacenar el cliente.";
    const char* const fecha_mala = "La fecha de alta del cliente no es válida.";
    // Duplicates are found without regard to case but on the whole surname: "SEÁN o'brien" clashes
    // with "Seán O'Brien", and "O'Brien Ruiz" does not. The message repeats the name as typed. Two
    // cases use blanks that are not the ordinary space, which must count as blanks too.
    const Caso casos[] = {
        {"", "", sin_nombre},
        {"", "Gil", sin_nombre},
        {"Ana", "", "Es necesario indicar los apellidos."},
        {"Seán", "O'Brien",
         "Ya existe un cliente con el nombre y apellidos: Seán O'Brien no es posible añadir otro cliente, con los mismos datos."},
        {"SEÁN", "o'brien",
         "Ya existe un cliente con el nombre y apellidos: SEÁN o'brien no es posible añadir otro cliente, con los mismos datos."},
        {"Seán", "O'Brien Ruiz", ""},
        // A name of blanks is no name.
        {" ", " ", sin_nombre},
        {"     ", "Gil", sin_nombre},
        {"Ana", "\u00a0  \u3000", "Es necesario indicar los apellidos."},
        // A typed date that is no date is refused; an empty box takes today.
        {"Ana", "Gil", fecha_mala, "31/02/2026"},
        {"Ana", "Gil", fecha_mala, "12abc"},
        {"Ana", "Gil", "", "  "},
        {"Zoe", "D'Arcy", "", "28/02/2026"},
    };
    for (const Caso& c : casos) {
        Ficha_Clientes& f = ficha_nueva();
        // A recognisable value that a refusal must leave alone and that a client added has to
        // replace.
        g_clientes.nombre_cliente_preseleccionado = "antes";
        mensajes.vistos.clear();
        // Only an added client asks the question that takes this answer. A refusal leaves it in
        // the queue, which is why the queue is emptied at the end of each pass.
        mensajes.responder({Respuesta::No});
        const int antes = filas("clientes");
        f.Text_Cliente[0]->setText(QString::fromUtf8(c.nombre));
        f.Text_Cliente[2]->setText(QString::fromUtf8(c.apellidos));
        f.Text_Cliente[9]->setText(QString::fromUtf8(c.fecha));
        pulsar(f.Boton_Guardar_Cliente);
        ASSERT_FALSE(mensajes.vistos.empty());
        // The first character decides: an empty message marks a case in which the client is added.
        if (*c.mensaje) {
            EXPECT_EQ(mensajes.visto(0).texto.toStdString(), c.mensaje);
            EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
            EXPECT_EQ(mensajes.vistos.size(), 1u);
            EXPECT_EQ(filas("clientes"), antes) << c.nombre;
            EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado, "antes");
            EXPECT_FALSE(f.Boton_Guardar_Cliente->isHidden());
        } else {
            EXPECT_EQ(filas("clientes"), antes + 1) << c.nombre;
            EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado.toStdString(),
                      std::string(c.nombre) + " " + c.apellidos);
            // The two blanks give no valid date, so today is expected; "28/02/2026" gives
            // 2026-02-28.
            const QDate fecha = leer_fecha(QString::fromUtf8(c.fecha));
            EXPECT_EQ(columna(g_clientes.id_cliente_preseleccionado.toLongLong(), "fecha").toString(),
                      fecha_bd(fecha.isValid() ? fecha : QDate::currentDate()));
        }
        delete ranura_pantalla<Ficha_Clientes>().data();
        // An answer left over from a refused case would otherwise be taken by a question of a
        // later one.
        mensajes.respuestas.clear();
    }
    // "Modificar" refuses what "Guardar" refuses, on a stored client, and writes nothing.
    const qint64 guardado = abrir_consulta("select id from clientes where nombre = 'Seán' and apellidos = 'O''Brien'")
                                .valor(0, 0)
                                .toLongLong();
    ASSERT_GT(guardado, 0);
    const QVariantList antes = fila(guardado);
    for (const Caso& c : casos) {
        // The accepted cases are not refusals, and the duplicate ones carry the stored client's
        // own name, so neither kind belongs in this loop.
        if (!*c.mensaje || QString::fromUtf8(c.mensaje).startsWith("Ya existe")) continue;
        ver(QString::number(guardado), [&](Ficha_Clientes& f) {
            f.Text_Cliente[0]->setText(QString::fromUtf8(c.nombre));
            f.Text_Cliente[2]->setText(QString::fromUtf8(c.apellidos));
            // A valid change goes along with the bad one, so that a refusal which still wrote part
            // of the card would show in the row.
            f.Text_Cliente[4]->setText("600999888");
            // Cases without a date leave the box as the card filled it, so the name or the surname
            // is the only thing wrong.
            if (*c.fecha) f.Text_Cliente[9]->setText(QString::fromUtf8(c.fecha));
            mensajes.vistos.clear();
            pulsar(f.Modificar_Clientes);
            EXPECT_EQ(mensajes.textos(), QStringList{QString::fromUtf8(c.mensaje)}) << c.nombre << "|" << c.apellidos;
            EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
        });
        delete ranura_pantalla<Ficha_Clientes>().data();
        // The complete row is compared, the telephone included.
        EXPECT_EQ(fila(guardado), antes) << c.nombre << "|" << c.apellidos;
    }
}

// A change keeps the registration date the card could not show (a text that is no
// date, an impossible day, none at all) when Fecha was left as shown: changing the
// phone number does not move the client's registration. A date typed, or the box
// emptied, is written as on a new client.
TEST_F(FichaClientes, ModificarOtroCampoConservaLaFechaGuardadaQueLaFichaNoLee)
{
    struct Caso {
        const char* nombre;
        QVariant guardada;
        const char* escrita; // nullptr: Fecha left as shown
        QVariant queda;
    };
    const QVariant nula;
    const QString hoy = fecha_bd(QDate::currentDate());
    // The first five leave the date box alone and expect the stored text back, even one that is no
    // date. The last two touch the box: a typed date is stored as a date, and an emptied box takes
    // today.
    const Caso casos[] = {
        {"dd/mm/yyyy", "31/12/2020", nullptr, "31/12/2020"},
        {"impossible day", "2026-02-31", nullptr, "2026-02-31"},
        {"no date", "abc", nullptr, "abc"},
        {"null", nula, nullptr, nula},
        {"with a time", "2025-04-01 10:30:00", nullptr, "2025-04-01 10:30:00"},
        {"typed over", "abc", "02/04/2025", fecha_bd(QDate(2025, 4, 2))},
        {"emptied", "2025-04-01", "", hoy},
    };
    for (const Caso& c : casos) {
        // Stored as the text it is: the program's own writes would make it a date or nothing.
        const qint64 id = nuevo_cliente("Eva", QString::fromUtf8(c.nombre));
        ejecutar_sql("update clientes set fecha = ? where id = ?", {c.guardada, id});
        // Makes sure that the odd value was stored as it is; had the database altered it, the rest
        // of the case would prove nothing.
        ASSERT_EQ(columna(id, "fecha").toString(), c.guardada.toString()) << c.nombre;
        ver(QString::number(id), [&](Ficha_Clientes& f) {
            f.Text_Cliente[4]->setText("600");
            // A null pointer leaves the box untouched, whereas an empty text empties it; the two
            // must not be confused, since they expect different results.
            if (c.escrita) f.Text_Cliente[9]->setText(QString::fromUtf8(c.escrita));
            mensajes.vistos.clear();
            pulsar(f.Modificar_Clientes);
            EXPECT_EQ(mensajes.textos(), QStringList{"El cliente se modificó correctamente"}) << c.nombre;
            // Another change on the same card keeps what the first one stored.
            f.Text_Cliente[5]->setText(QString::fromUtf8("Málaga"));
            // After the first save the card must still know which date it read. If it took the
            // shown text as the user's from then on, this second save would change the stored
            // date.
            pulsar(f.Modificar_Clientes);
        });
        delete ranura_pantalla<Ficha_Clientes>().data();
        EXPECT_EQ(columna(id, "telefono").toString(), "600") << c.nombre;
        EXPECT_EQ(columna(id, "provincia").toString(), QString::fromUtf8("Málaga")) << c.nombre;
        const QVariant queda = columna(id, "fecha");
        // Null and empty text both turn into an empty string, so the Null is checked apart from
        // the text.
        EXPECT_EQ(queda.isNull(), c.queda.isNull()) << c.nombre;
        EXPECT_EQ(queda.toString(), c.queda.toString()) << c.nombre;
    }
}

TEST_F(FichaClientes, AnadirOtroVaciaLaFichaYFechasVaciasOMalas)
{
    Ficha_Clientes& f = ficha_nueva();
    f.Text_Cliente[0]->setText("Luis");
    f.Text_Cliente[2]->setText("Mora");
    f.Text_Cliente[4]->setText("600");
    // A wish date that does not exist does not stop the saving: the column stays Null. Only the
    // registration date is refused for that.
    f.Text_Fecha_Desde->setText("31/02/2024"); // no such day
    f.Check_Desactivado->setChecked(true);
    f.Text_Cuenta->setText("ES00");
    // Yes asks for another client, so the card is emptied after the insert and stays in new-client
    // mode.
    mensajes.responder({Respuesta::Si});
    pulsar(f.Boton_Guardar_Cliente);
    const qint64 id = abrir_consulta("select max(id) from clientes").valor(0, 0).toLongLong();
    EXPECT_EQ(columna(id, "fecha").toString(), fecha_bd(QDate::currentDate()));
    EXPECT_TRUE(columna(id, "fecha_desde").isNull());
    EXPECT_TRUE(columna(id, "estado_civil").isNull());
    // The mark for an inactive client is -1, while an active one has 0.
    EXPECT_EQ(columna(id, "desactivado").toInt(), -1);
    // Emptied for the next client, bank frame included; still new-client mode.
    EXPECT_EQ(f.Text_Cliente[0]->text(), QString());
    EXPECT_EQ(f.Text_Fecha_Desde->text(), QString());
    EXPECT_FALSE(f.Check_Desactivado->isChecked());
    EXPECT_EQ(f.Text_Cuenta->text(), QString());
    EXPECT_FALSE(f.Boton_Guardar_Cliente->isHidden());
    EXPECT_FALSE(f.Añadir_Nuevo->isVisible());
    // The hand-over values name the client just added.
    EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado, "Luis Mora");
    EXPECT_EQ(g_clientes.id_cliente_preseleccionado, QString::number(id));
}

TEST_F(FichaClientes, AnadirNuevoYDobleClicEnElFondo)
{
    Ficha_Clientes& f = ficha_nueva();
    rellenar(f);
    mensajes.responder({Respuesta::No});
    pulsar(f.Boton_Guardar_Cliente);
    ASSERT_TRUE(f.Añadir_Nuevo->isVisible());

    // A double click on the background empties the fields and keeps the mode.
    QMouseEvent doble(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The event goes straight to the background panel, so no box at that point can take the double
    // click instead.
    QApplication::sendEvent(f.Contenido_Clientes, &doble);
    EXPECT_EQ(f.Text_Cliente[0]->text(), QString());
    EXPECT_EQ(f.Combo_Modo->currentText(), QString());
    // The fields are empty but the card is still on the stored client: "Modificar" stays, and no
    // new client has been started.
    EXPECT_FALSE(f.Modificar_Clientes->isHidden());

    // "Añadir Nuevo": No only hides the entry; Yes starts a new client.
    mensajes.vistos.clear();
    mensajes.responder({Respuesta::No});
    f.Añadir_Nuevo_Click();
    EXPECT_FALSE(f.Añadir_Nuevo->isVisible());
    // After No the card goes on with the same client; only the menu entry is gone.
    EXPECT_FALSE(f.Modificar_Clientes->isHidden());
    f.Text_Cliente[0]->setText("Otra");
    mensajes.responder({Respuesta::Si});
    f.Añadir_Nuevo_Click();
    EXPECT_EQ(mensajes.textos(), (QStringList{"¿Está seguro que desea añadir un nuevo cliente?",
                                              "¿Está seguro que desea añadir un nuevo cliente?"}));
    EXPECT_EQ(f.Text_Cliente[0]->text(), QString());
    EXPECT_FALSE(f.Boton_Guardar_Cliente->isHidden());
    EXPECT_TRUE(f.Modificar_Clientes->isHidden());
    EXPECT_TRUE(f.Picture_Documentos->isHidden());
    EXPECT_EQ(g_clientes.id_cliente_seleccionado, QString());
    // The card keeps an id of its own besides the global one. Both have to be cleared, or the new
    // client would still be tied to the one shown before.
    EXPECT_EQ(f.id_cliente, QString());
}

TEST_F(FichaClientes, LaCuentaCalculaElIbanYBuscaElBic)
{
    Ficha_Clientes& f = ficha_nueva();
    const QColor verde(100, 255, 100);
    // 20 digits and Enter: the question; Yes makes the IBAN, colours the box and fills the empty BIC.
    f.Text_Cuenta->setText("21000418450200051332");
    EXPECT_EQ(f.Label_Contador->text(), "20");
    // Twenty digits are not yet an IBAN, so the box does not have the green that marks one.
    EXPECT_NE(f.Text_Cuenta->palette().color(QPalette::Base), verde);
    mensajes.responder({Respuesta::Si});
    tecla(f.Text_Cuenta, Qt::Key_Return);
    EXPECT_EQ(mensajes.textos(), QStringList{"El número de cuenta tiene 20 dígitos, ¿Desea calcular el Código IBAN?"});
    // The check digits follow the IBAN standard: after the account come 14 and 28 for E and S and
    // then 00; the remainder of that number by 97 is 7, and 98 - 7 = 91.
    EXPECT_EQ(f.Text_Cuenta->text(), "ES9121000418450200051332");
    EXPECT_EQ(f.Label_Contador->text(), "24");
    EXPECT_EQ(f.Text_Cuenta->palette().color(QPalette::Base), verde);
    // The BIC is found from the four digits after the check digits, here 2100, the bank's code.
    EXPECT_EQ(f.Text_BIC->text(), "CAIXESBBXXX");
    // A character less: still green.
    f.Text_Cuenta->setText("ES912100041845020005133");
    EXPECT_EQ(f.Text_Cuenta->palette().color(QPalette::Base), verde);
    EXPECT_EQ(f.Label_Contador->text(), "23");
    // A BIC typed is kept; an unknown bank leaves an empty BIC empty, without a message.
    f.Text_BIC->setText("MIBIC");
    f.Text_Cuenta->setText("ES9121000418450200051332");
    EXPECT_EQ(f.Text_BIC->text(), "MIBIC");
    f.Text_BIC->clear();
    f.Text_Cuenta->setText("ES7699990418450200051332");
    EXPECT_EQ(f.Text_BIC->text(), QString());
    // 19 or 21 characters: Enter moves on without a question; No leaves the 20 digits.
    mensajes.vistos.clear();
    for (const char* cuenta : {"2100041845020005133", "210004184502000513321"}) {
        // One digit less and one more than 20, so the question is seen to depend on the exact
        // length.
        f.Text_Cuenta->setText(cuenta);
        tecla(f.Text_Cuenta, Qt::Key_Return);
    }
    EXPECT_TRUE(mensajes.vistos.empty());
    f.Text_Cuenta->setText("21000418450200051332");
    mensajes.responder({Respuesta::No});
    // After No the digits stay as typed, without prefix or check digits.
    tecla(f.Text_Cuenta, Qt::Key_Return);
    EXPECT_EQ(f.Text_Cuenta->text(), "21000418450200051332");
}

TEST_F(FichaClientes, LaTeclaEnterSigueLaCadenaDeLaFicha)
{
    Ficha_Clientes& f = ficha_nueva();
    // Enter does not follow the index order everywhere. The postcode leads to the additional data
    // and skips the email. From any option of a group it goes on to the box after the group, and
    // the separate box for index 6 sits between 5 and 7. Some ends of the chain give the card
    // itself, and the bank box gives null.
    const std::pair<QWidget*, QWidget*> casos[] = {
        {f.Text_Cliente[0], f.Text_Cliente[1]},
        {f.Text_Cliente[7], f.Text_Adicional[0]},
        {f.Text_Cliente[8], f.Text_Cliente[9]},
        {f.Text_Cliente[9], &f},
        {f.Text_Adicional[1], f.Estado_Civil[0]},
        {f.Estado_Civil[2], f.Text_Adicional[2]},
        {f.Text_Adicional[3], f.Nomina[0]},
        {f.Nomina[1], f.Text_Adicional[4]},
        {f.Text_Adicional[4], f.Antiguedad[0]},
        {f.Antiguedad[2], f.Text_Adicional[5]},
        {f.Text_Adicional[5], f.Text_Adicional_6},
        {f.Text_Adicional_6, f.Text_Adicional[7]},
        {f.Text_Adicional[7], &f},
        {f.Text_Banco, nullptr},
    };
    for (const auto& [desde, hacia] : casos)
        EXPECT_EQ(f.siguiente_con_enter(desde), hacia) << desde->objectName().toStdString();
}

TEST_F(FichaClientes, VerFichaClienteLlenaLaFichaYModificarDevuelveLoMismo)
{
    Ficha_Clientes& f = ficha_nueva();
    rellenar(f);
    mensajes.responder({Respuesta::No});
    pulsar(f.Boton_Guardar_Cliente);
    const qint64 id = g_clientes.id_cliente_seleccionado.toLongLong();
    // The card that did the saving is dropped, so the one checked below has been filled from the
    // database and not from what was typed.
    delete ranura_pantalla<Ficha_Clientes>().data();
    const QVariantList antes = fila(id);

    // Emptied so that the checks after the opening prove that ver_ficha_cliente sets both ids.
    g_clientes.id_cliente_seleccionado.clear();
    g_clientes.id_cliente_actual.clear();
    mensajes.vistos.clear();
    ver(QString::number(id), [&](Ficha_Clientes& c) {
        EXPECT_EQ(c.Text_Cliente[8]->text(), "ana@correo.es");
        EXPECT_EQ(c.Text_Cliente[9]->text(), "05/03/2024");
        EXPECT_EQ(c.Text_BIC->text(), "BICPROPIO");
        EXPECT_EQ(c.Label_Contador->text(), "24");
        EXPECT_EQ(c.Text_Adicional[7]->text(), QString()); // Mascota(s) has no column
        EXPECT_TRUE(c.Estado_Civil[3]->isChecked());
        EXPECT_TRUE(c.Antiguedad[2]->isChecked());
        EXPECT_EQ(c.Combo_Poblacion->currentText(), "Nerja");
        EXPECT_EQ(c.Text_Fecha_Hasta->text(), "31/07/2025");
        EXPECT_EQ(c.Text_Observaciones->toPlainText(), "Nota");
        EXPECT_FALSE(c.Check_Desactivado->isHidden());
        EXPECT_FALSE(c.Check_Desactivado->isChecked());
        EXPECT_TRUE(c.Boton_Guardar_Cliente->isHidden());
        EXPECT_FALSE(c.Modificar_Clientes->isHidden());
        EXPECT_FALSE(c.Command_Eliminar->isHidden());
        EXPECT_FALSE(c.Picture_Documentos->isHidden());
        EXPECT_FALSE(c.Añadir_Nuevo->isVisible());
        // Nothing was edited, so saving must give back the very row that was read; the comparison
        // at the end covers every column, with dates and options converted both ways.
        pulsar(c.Modificar_Clientes);
    });
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Clientes"});
    EXPECT_EQ(g_clientes.id_cliente_seleccionado, QString::number(id));
    EXPECT_EQ(g_clientes.id_cliente_actual, QString::number(id));
    EXPECT_EQ(mensajes.textos(), QStringList{"El cliente se modificó correctamente"});
    EXPECT_EQ(fila(id), antes);
}

TEST_F(FichaClientes, VerFichaClienteConCuentaSinBicDesactivadoYNegativas)
{
    // An account without a BIC: on loading, the card looks the BIC up and colours the box as if
    // the account had been typed.
    const qint64 id = nuevo_cliente("Eva", "Sanz", {{"cuenta", "ES9121000418450200051332"}, {"desactivado", -1}});
    // An account of 20 digits with a BIC of its own: it is loaded without the question about the
    // IBAN, and the BIC is not replaced.
    const qint64 veinte = nuevo_cliente("Leo", "Paz", {{"cuenta", "21000418450200051332"}, {"bic", "XYZ"}});
    ver(QString::number(id), [&](Ficha_Clientes& c) {
        EXPECT_EQ(c.Text_BIC->text(), "CAIXESBBXXX");
        EXPECT_EQ(c.Text_Cuenta->palette().color(QPalette::Base), QColor(100, 255, 100));
        EXPECT_TRUE(c.Check_Desactivado->isChecked());
        // A client without a stored marital status leaves the whole group unchecked, with no
        // option taken by default.
        for (QRadioButton* r : c.Estado_Civil) EXPECT_FALSE(r->isChecked());
        EXPECT_EQ(c.Text_Fecha_Desde->text(), QString());
    });
    ver(QString::number(veinte), [&](Ficha_Clientes& c) {
        EXPECT_EQ(c.Label_Contador->text(), "20");
        EXPECT_NE(c.Text_Cuenta->palette().color(QPalette::Base), QColor(100, 255, 100));
        EXPECT_EQ(c.Text_BIC->text(), "XYZ");
    });
    EXPECT_EQ(modal.abiertas.size(), 2u);

    // Refusals open no card; id_cliente_seleccionado keeps the text received.
    modal.abiertas.clear();
    // This exact text gets a message of its own, asking to choose the client again. The other
    // three, an id that does not exist, a word and an empty text, get the one that says the card
    // was not found.
    ver_ficha_cliente("id_cliente");
    ver_ficha_cliente("9999");
    ver_ficha_cliente("abc");
    ver_ficha_cliente("");
    const QString no_encontrada = "No se ha podido encontrar la ficha del Cliente. Puede que haya sido eliminado";
    EXPECT_EQ(mensajes.textos(),
              (QStringList{"No ha sido posible acceder a la ficha del cliente, vuelva a seleccionarlo.", no_encontrada,
                           no_encontrada, no_encontrada}));
    for (const auto& m : mensajes.vistos) EXPECT_EQ(m.icono, Icono::Critico);
    EXPECT_TRUE(modal.abiertas.empty());
    // Each call overwrites the value, so what remains is the empty text of the last one.
    EXPECT_EQ(g_clientes.id_cliente_seleccionado, QString());

    // A read that fails is not a client that is gone: the engine's reason is shown.
    mensajes.vistos.clear();
    // Renaming the table makes the query itself fail, which differs from a query that runs and
    // finds no row.
    ejecutar_sql(QStringLiteral("alter table clientes rename to clientes_fuera"));
    ver_ficha_cliente("1");
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    // Only the beginning is compared, because the rest is the engine's own wording.
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith("Ocurrió un Error: ")) << mensajes.visto(0).texto.toStdString();
    EXPECT_TRUE(modal.abiertas.empty());
}

// The card opens with the focus in "Nombre", which shows the beginning of a name too
// long for it, as every other box shows its value's.
TEST_F(FichaClientes, ElNombreConElFocoAlAbrirMuestraSuPrincipio)
{
    // The name is 9 + 247 = 256 characters long, far more than the box can show at once.
    const QString nombre = QStringLiteral("Principio") + QString(247, u'x');
    const qint64 id = nuevo_cliente(nombre, QStringLiteral("Apellido") + QString(200, u'y'));
    ver(QString::number(id), [&](Ficha_Clientes& c) {
        QLineEdit* caja = c.Text_Cliente[0];
        EXPECT_EQ(c.focusWidget(), caja);
        EXPECT_EQ(caja->text(), nombre);
        EXPECT_EQ(caja->cursorPosition(), 0);
        c.grab(); // painted: the box scrolled to show its caret
        // The caret, which stands at position 0, must be painted in the left half of the box; in a
        // box scrolled to the end of the text it would not be there.
        EXPECT_LT(caja->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), caja->width() / 2);
        EXPECT_EQ(c.Text_Cliente[2]->cursorPosition(), 0); // "Apellidos", as every other box
    });
}

TEST_F(FichaClientes, ModificarYEliminarActuanSobreElClienteDeLaFicha)
{
    const qint64 eva = nuevo_cliente("Eva", "Sanz");
    const qint64 leo = nuevo_cliente("Leo", "Paz");
    ver(QString::number(eva), [&](Ficha_Clientes& c) {
        // A screen opened from the card chooses another client meanwhile.
        g_clientes.id_cliente_seleccionado = QString::number(leo);
        c.Text_Cliente[4]->setText("600");
        pulsar(c.Modificar_Clientes);
        mensajes.responder({Respuesta::Si});
        pulsar(c.Command_Eliminar);
    });
    // The client left is Leo, with his name intact and no telephone: the change and the deletion
    // both went to Eva.
    EXPECT_EQ(filas("clientes"), 1);
    EXPECT_EQ(columna(leo, "nombre").toString(), "Leo");
    EXPECT_TRUE(columna(leo, "telefono").isNull());
}

// A registration date typed that is no date is refused on a change too, never stored
// as today; the client keeps its date.
TEST_F(FichaClientes, ModificarConUnaFechaQueNoEsFechaSeRechaza)
{
    const qint64 eva = nuevo_cliente("Eva", "Sanz", {{"fecha", QDate(2025, 4, 1)}});
    ver(QString::number(eva), [&](Ficha_Clientes& c) {
        c.Text_Cliente[4]->setText("600");
        c.Text_Cliente[9]->setText("31/02/2026");
        mensajes.vistos.clear();
        pulsar(c.Modificar_Clientes);
        EXPECT_EQ(mensajes.textos(), QStringList{"La fecha de alta del cliente no es válida."});
        // Read while the card is still open, right after the refusal: the telephone, valid in
        // itself, has not been written either.
        EXPECT_TRUE(columna(eva, "telefono").isNull());
        c.Text_Cliente[9]->setText("02/04/2025");
        pulsar(c.Modificar_Clientes);
        // The refusal is still in the list of messages, so the last one is checked here and not
        // the whole list.
        EXPECT_EQ(mensajes.ultimo().texto, "El cliente se modificó correctamente");
    });
    EXPECT_EQ(columna(eva, "fecha").toString(), fecha_bd(QDate(2025, 4, 2)));
    EXPECT_EQ(columna(eva, "telefono").toString(), "600");
}

TEST_F(FichaClientes, VerFichaClienteConLaFichaYaAbiertaLaRellenaSinAbrirOtra)
{
    const qint64 eva = nuevo_cliente("Eva", "Sanz", {{"cuenta", "ES9121000418450200051332"}});
    const qint64 leo = nuevo_cliente("Leo", "Paz");
    ver(QString::number(eva), [&](Ficha_Clientes& c) {
        // Beneath another screen, whose action shows another client.
        ver_ficha_cliente(QString::number(leo));
        EXPECT_EQ(c.Text_Cliente[0]->text(), "Leo");
        // Leo has no account, so Eva's number and the green of her box must both be gone; filling
        // in only the values that exist would leave them.
        EXPECT_EQ(c.Text_Cuenta->text(), QString());
        EXPECT_NE(c.Text_Cuenta->palette().color(QPalette::Base), QColor(100, 255, 100));
    });
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Clientes"});
    EXPECT_EQ(g_clientes.id_cliente_actual, QString::number(leo));
}

TEST_F(FichaClientes, ElSelectorAnadeUnClienteYLoEntrega)
{
    nuevo_cliente("Ana", "Pérez", {{"telefono", "111"}});
    // A client chosen earlier, whose three values the new client must replace as a whole.
    g_clientes.nombre_cliente_preseleccionado = "Ana Pérez";
    g_clientes.id_cliente_preseleccionado = "1";
    g_clientes.telefono_cliente_preseleccionado = "111";
    modal.pasos.push_back([&](QDialog& d) {
        auto& picker = static_cast<Ficha_Buscar_Clientes&>(d);
        // The card opened on the picker's behalf: a message, no question.
        modal.pasos.push_back([&](QDialog& d2) {
            auto& f = static_cast<Ficha_Clientes&>(d2);
            // While the card is open on the picker's behalf, the name holds a marker in place of a
            // client. The card then shows its message for the picker and does not ask about
            // another client.
            EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado, MARCA_CLIENTE_NUEVO);
            f.Text_Cliente[0]->setText("Nuevo");
            f.Text_Cliente[2]->setText("Cliente");
            f.Text_Cliente[4]->setText("622");
            pulsar(f.Boton_Guardar_Cliente);
            return 0;
        });
        // The answers are taken in the order of the messages: the first closes the card's notice,
        // the second accepts the new client in the picker.
        mensajes.responder({Respuesta::Aceptar, Respuesta::Si});
        pulsar(picker.Command_Nuevo);
        return 0;
    });
    abrir_buscar_clientes(nullptr);
    EXPECT_EQ(mensajes.textos(),
              (QStringList{"El cliente ha sido añadido correctamente. Cierre la pantalla para poder seleccionarlo.",
                           "¿Desea seleccionar el nuevo cliente?"}));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Informacion);
    EXPECT_EQ(mensajes.visto(1).icono, Icono::Ninguno);
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Buscar_Clientes", "Ficha_Clientes"}));
    // The client just added has the highest id, so this is the id that has to be handed over.
    const qint64 nuevo = abrir_consulta("select max(id) from clientes").valor(0, 0).toLongLong();
    EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado, "Nuevo Cliente");
    EXPECT_EQ(g_clientes.id_cliente_preseleccionado, QString::number(nuevo));
    EXPECT_EQ(g_clientes.telefono_cliente_preseleccionado, "622");
    EXPECT_FALSE(existe<Ficha_Buscar_Clientes>()); // Yes closes the picker
}

TEST_F(FichaClientes, ElSelectorRestauraLosValoresSiNoSeTomaElNuevoCliente)
{
    struct Caso {
        // `guardar` tells whether the card saves a client before it closes; `respuesta` is the
        // answer to the picker's question, which comes up only if it did.
        bool guardar;
        Respuesta respuesta;
    };
    // Two ways of not taking a new client: closing the card without saving, where the Yes is never
    // asked for, and saving one but answering No.
    for (const Caso c : {Caso{false, Respuesta::Si}, Caso{true, Respuesta::No}}) {
        g_clientes.nombre_cliente_preseleccionado = "Ana Pérez";
        g_clientes.id_cliente_preseleccionado = "1";
        g_clientes.telefono_cliente_preseleccionado = "111";
        mensajes.vistos.clear();
        modal.pasos.push_back([&](QDialog& d) {
            auto& picker = static_cast<Ficha_Buscar_Clientes&>(d);
            modal.pasos.push_back([&](QDialog& d2) {
                auto& f = static_cast<Ficha_Clientes&>(d2);
                if (c.guardar) {
                    f.Text_Cliente[0]->setText("Otro");
                    f.Text_Cliente[2]->setText("Más");
                    pulsar(f.Boton_Guardar_Cliente);
                }
                return 0;
            });
            mensajes.responder({Respuesta::Aceptar, c.respuesta});
            pulsar(picker.Command_Nuevo);
            EXPECT_TRUE(picker.isVisible()); // the picker stays open
            return 0;
        });
        abrir_buscar_clientes(nullptr);
        // The marker took the place of the name while the card was open, so the picker has to put
        // back all three earlier values, even when a client was added.
        EXPECT_EQ(g_clientes.nombre_cliente_preseleccionado, "Ana Pérez");
        EXPECT_EQ(g_clientes.id_cliente_preseleccionado, "1");
        EXPECT_EQ(g_clientes.telefono_cliente_preseleccionado, "111");
        // Saving brings two messages, the card's notice and the picker's question; closing without
        // saving brings none.
        EXPECT_EQ(mensajes.vistos.size(), c.guardar ? 2u : 0u);
        // In the case without saving both answers are left over and must not reach the next one.
        mensajes.respuestas.clear();
    }
}

// Each wish of a stored client shows in its own control alone, and "Modificar" writes
// it back to its own column alone.
TEST_F(FichaClientes, CadaDeseoGuardadoSeVeEnSuControlYVuelveASuColumna)
{
    struct Caso {
        const char* columna;
        QVariant guardado;
        const char* control;
        QString visto; // the control's text, "1" for a ticked box
    };
    // The dates are stored year first and shown day first, so 2025-07-01 must appear as 01/07/2025
    // and go back in its stored form.
    const Caso casos[] = {
        {"modo", "Temporada", "Combo_Modo", "Temporada"},
        {"tipo", "Piso", "Combo_Tipo", "Piso"},
        {"p_poblacion", "Nerja", "Combo_Poblacion", "Nerja"},
        {"m2", "80", "Text_M2", "80"},
        {"habitaciones", "3", "Text_Habitaciones", "3"},
        {"baños", "2", "Text_Baños", "2"},
        {"precio", "900", "Text_Precio", "900"},
        {"aire", 1, "Check_Aire", "1"},
        {"garaje", 1, "Check_Garaje", "1"},
        {"terraza", 1, "Check_Terraza", "1"},
        {"fecha_desde", "2025-07-01", "Text_Fecha_Desde", "01/07/2025"},
        {"fecha_hasta", "2025-07-31", "Text_Fecha_Hasta", "31/07/2025"},
    };
    auto visto = [](QWidget* w) {
        // An unticked box gives an empty text, the same as an empty combo or line, so one
        // comparison serves for every control that should be blank.
        if (auto* k = qobject_cast<QCheckBox*>(w)) return k->isChecked() ? QStringLiteral("1") : QString();
        if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->currentText();
        return qobject_cast<QLineEdit*>(w)->text();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.columna);
        // Only the column of this case has a value, and the surname takes the column's name, so no
        // two clients are namesakes.
        const qint64 id = nuevo_cliente("Eva", QString::fromUtf8(c.columna), {{c.columna, c.guardado}});
        mensajes.vistos.clear();
        ver(QString::number(id), [&](Ficha_Clientes& f) {
            for (const Caso& otro : casos) {
                auto* w = f.findChild<QWidget*>(QString::fromUtf8(otro.control));
                // A missing control ends the step here, before "Modificar", so the check of its
                // message fails as well.
                ASSERT_NE(w, nullptr) << otro.control;
                // The addresses are compared to recognise the case's own entry: its control must
                // show the value and the other eleven must be blank.
                EXPECT_EQ(visto(w), &otro == &c ? c.visto : QString()) << otro.control;
            }
            pulsar(f.Modificar_Clientes);
        });
        EXPECT_EQ(mensajes.textos(), QStringList{"El cliente se modificó correctamente"});
        for (const Caso& otro : casos) {
            // The other columns may come back empty or as 0, since saving writes 0 for a box that
            // is not ticked; any other value has come from the wrong control.
            const QString valor = columna(id, QString::fromUtf8(otro.columna)).toString();
            if (&otro == &c) EXPECT_EQ(valor, c.guardado.toString()) << otro.columna;
            else EXPECT_TRUE(valor.isEmpty() || valor == "0") << otro.columna << " = " << valor.toStdString();
        }
    }
}

} // namespace
