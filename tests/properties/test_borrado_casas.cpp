// Deleting a property from its card (the cascade and its questions), and the
// activation screen that withdraws and restores properties by id.

#include "entorno_casas.h"
#include "properties/borrado_casas_datos.h"
#include "properties/casas_acciones.h"
#include "properties/casas_servicios.h"
#include "support/pulsar.h"

#include "core/lista.h"
#include "core/registro_pantallas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Exercises two ways of taking a property out of use: deleting it with its dependent rows, and
// withdrawing it by rewriting estado. The deletion tests give two properties one row in each
// listed table, call borrar_casa directly or through the card's questions, and compare what is
// left of each. The activation tests open the screen, click a cell to raise a panel, press its
// answer and read estado back from the database. Answers and typed references are queued in
// mensajes and dialogos before the call that needs them, and mensajes.vistos then tells what the
// user was shown.
const QStringList tablas_que_quedan = {"info_temporadas_alquiler", "gastos_generales", "citas", "llamadas", "avisos"};

// Compared whole with the first message of each card case, so any change of wording, accent or
// spacing in the program's question has to be repeated here.
const QString pregunta_borrar = QStringLiteral(
    "¿Está seguro que desea eliminar el inmueble? Perderá toda la información relacionada: alquileres, reservas, "
    "pagos, inventarios, contratos, etc...");
const QString referencia_distinta = QStringLiteral(
    "ATENCIÓN: El inmueble no ha sido eliminado. La referencia indicada no coincide con la ficha del inmueble");

// Asks the database afresh, so the answer is what is stored and not what a card or list still
// shows.
bool existe_casa(qint64 id)
{
    return !abrir_consulta(QStringLiteral("select id from casas where id = ?"), {id}).vacia();
}

class BorradoCasas : public EntornoCasas {
protected:
    void SetUp() override
    {
        // The base goes first: casa() and fila_de_casa() write to the database that the common
        // environment prepares.
        EntornoCasas::SetUp();
        a = casa("REF-A", "Calle Mayor 1");
        b = casa("REF-B", "Calle Menor 2");
        // Both properties get a row in each table. b is the control: a delete that lacked its
        // condition on the property would bring b's count down to 0 as well.
        for (qint64 id : {a, b})
            for (const QString& t : tablas_borrado_casa() + tablas_que_quedan) fila_de_casa(t, id);
    }
    qint64 a = 0, b = 0;
};

TEST_F(BorradoCasas, SoloLasTablasDeLaListaPierdenLasFilasDelInmueble)
{
    // Called without the card, so no question or typed reference takes part; true means that the
    // property was there and was deleted.
    ASSERT_TRUE(borrar_casa(a));
    EXPECT_FALSE(existe_casa(a));
    // Walks the program's own list, which SetUp also used for seeding. A table added to that list
    // is covered with no change here; one taken out of it is neither seeded nor checked by this
    // loop.
    for (const QString& t : tablas_borrado_casa()) {
        EXPECT_EQ(filas_de_casa(t, a), 0) << t.toStdString();
        EXPECT_EQ(filas_de_casa(t, b), 1) << t.toStdString();
    }
    // These tables lie outside the cascade, so their rows go on carrying the id of a property that
    // is gone. Moving one of them into the program's list makes this loop fail.
    for (const QString& t : tablas_que_quedan) {
        EXPECT_EQ(filas_de_casa(t, a), 1) << t.toStdString();
        EXPECT_EQ(filas_de_casa(t, b), 1) << t.toStdString();
    }
    EXPECT_EQ(filas("casas"), 1);
}

TEST_F(BorradoCasas, UnFalloEnMitadDelBorradoLoDeshaceTodo)
{
    // The trigger fires for each row about to be deleted, so it needs the contratos row stored by
    // SetUp. In SQLite, raise(abort) undoes the failing statement only and leaves the transaction
    // open: rows already deleted from other tables come back only if borrar_casa rolls back.
    conexion().ejecutar(QStringLiteral(
        "create temp trigger no_borrar before delete on main.contratos begin select raise(abort, 'contrato bloqueado'); end"));
    // The direct call lets the database error out to the caller; the card's road, tested further
    // down, turns it into a message.
    EXPECT_THROW(borrar_casa(a), ErrorBD);
    EXPECT_EQ(filas("casas"), 2);
    // Each table must still have its row, whether its turn came before or after contratos.
    for (const QString& t : tablas_borrado_casa()) EXPECT_EQ(filas_de_casa(t, a), 1) << t.toStdString();
}

TEST_F(BorradoCasas, UnInmuebleQueYaNoExisteNoBorraNada)
{
    ASSERT_TRUE(borrar_casa(a));
    fila_de_casa(QStringLiteral("reservas"), a); // stored meanwhile by another workstation
    // With no casas row left the answer is false, and the late reservas row stays. The casas row
    // decides, not the presence of dependent rows.
    EXPECT_FALSE(borrar_casa(a));
    EXPECT_EQ(filas_de_casa("reservas", a), 1);
}

// The card's deletion road, answered as the user would.
struct CasoFicha {
    // Ends up in the name of the generated test, so it must be unique and made of letters and
    // digits.
    const char* nombre;
    // nullopt queues nothing and leaves the answer to the test double's default, which lets the
    // deletion go on, as the "Coincide" case shows.
    std::optional<Respuesta> respuesta_pregunta;
    std::optional<QString> referencia_tecleada; // nullopt: Cancel
    const char* referencia_en_ficha;            // the card's box, unsaved edits included
    // Stands for both the expected return value and the expected loss of the stored rows.
    bool borrado;
    const char* ultimo_mensaje; // "" none
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoFicha. Failure messages then give the case's name instead of its raw bytes.
void PrintTo(const CasoFicha& c, std::ostream* os) { *os << c.nombre; }

// Each case runs SetUp again and so starts with both properties complete, whatever the case before
// it deleted.
class BorradoDesdeFicha : public BorradoCasas, public ::testing::WithParamInterface<CasoFicha> {};

TEST_P(BorradoDesdeFicha, PreguntaPideLaReferenciaYBorraSoloSiCoincide)
{
    const CasoFicha& c = GetParam();
    QWidget ficha;
    auto* referencia = new QLineEdit(&ficha);
    // The function under test receives a plain QWidget, so the object name is what ties this box
    // to the card's reference. Under another name the unsaved text would not be found.
    referencia->setObjectName(QStringLiteral("Text_Vivienda_13"));
    referencia->setText(QString::fromUtf8(c.referencia_en_ficha));
    if (c.respuesta_pregunta) mensajes.responder({*c.respuesta_pregunta});
    // Queued in every case, "No" included: there the matching REF-A shows that the answer alone is
    // enough to stop the deletion.
    dialogos.textos.push_back(c.referencia_tecleada);

    EXPECT_EQ(borrar_casa_desde_ficha(a, &ficha), c.borrado);

    // The two values must be opposite: the property exists exactly when the case expects no
    // deletion.
    EXPECT_NE(existe_casa(a), c.borrado);
    // One dependent table serves as a sample that the cascade ran, or did not, together with the
    // casas row.
    EXPECT_EQ(filas_de_casa("historico_alquilados", a), c.borrado ? 0 : 1);
    // An ASSERT, because the next lines read the first message and would have nothing to read if
    // none was shown.
    ASSERT_GE(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto, pregunta_borrar);
    EXPECT_EQ(mensajes.visto(0).botones, Botones::SiNo);
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    const QString ultimo = QString::fromUtf8(c.ultimo_mensaje);
    // An empty last message means that the question was the only box shown: after a No the user is
    // told nothing more.
    if (ultimo.isEmpty()) {
        EXPECT_EQ(mensajes.vistos.size(), 1u);
    } else {
        ASSERT_EQ(mensajes.vistos.size(), 2u);
        EXPECT_EQ(mensajes.visto(1).texto, ultimo);
        // Success is reported as information; a reference that does not match, or a cancelled one,
        // as a critical message.
        EXPECT_EQ(mensajes.visto(1).icono, c.borrado ? Icono::Informacion : Icono::Critico);
    }
}

// Plain UTF-8 text, as in the other fields of CasoFicha; the test converts it with fromUtf8 before
// comparing.
const char* const exito = "El inmueble ha sido eliminado correctamente.";
const char* const atencion =
    "ATENCIÓN: El inmueble no ha sido eliminado. La referencia indicada no coincide con la ficha del inmueble";

// The comparison is exact, in case and in blanks: "ref-a" and "REF-A " are both refused for REF-A.
// It is made with the card's box, not the stored value: with NUEVA in the box and REF-A stored,
// typing NUEVA deletes and typing REF-A does not. Equality is not enough either, since an empty
// text against an empty box is refused. The final lambda names the tests after the cases.
INSTANTIATE_TEST_SUITE_P(
    Casos, BorradoDesdeFicha,
    ::testing::Values(CasoFicha{"Coincide", std::nullopt, QStringLiteral("REF-A"), "REF-A", true, exito},
                      CasoFicha{"No", Respuesta::No, QStringLiteral("REF-A"), "REF-A", false, ""},
                      CasoFicha{"OtraMayuscula", std::nullopt, QStringLiteral("ref-a"), "REF-A", false, atencion},
                      CasoFicha{"BlancoDeMas", std::nullopt, QStringLiteral("REF-A "), "REF-A", false, atencion},
                      CasoFicha{"Cancelar", std::nullopt, std::nullopt, "REF-A", false, atencion},
                      CasoFicha{"VaciaConFichaVacia", std::nullopt, QString(), "", false, atencion},
                      CasoFicha{"EdicionSinGuardar", std::nullopt, QStringLiteral("NUEVA"), "NUEVA", true, exito},
                      CasoFicha{"GuardadaTrasEditar", std::nullopt, QStringLiteral("REF-A"), "NUEVA", false, atencion}),
    [](const auto& i) { return std::string(i.param.nombre); });

TEST_F(BorradoCasas, UnFalloDelBorradoSeComunicaYNoSeDaPorBorrado)
{
    // A trigger of the file, not of this connection: the deletion runs on a save's worker.
    conexion().ejecutar(QStringLiteral(
        "create trigger no_borrar before delete on inventarios begin select raise(abort, 'inventario bloqueado'); end"));
    dialogos.textos.push_back(QStringLiteral("REF-A")); // no card box: the stored reference counts
    // Without a card the call still asks both things; the failure comes back as false and a
    // message, not as an exception.
    EXPECT_FALSE(borrar_casa_desde_ficha(a, nullptr));
    ASSERT_EQ(mensajes.vistos.size(), 2u);
    // The message is a fixed prefix followed by the database's own text, here the one raised by
    // the trigger.
    EXPECT_TRUE(mensajes.visto(1).texto.startsWith(QStringLiteral("Ocurrió un Error: ")));
    EXPECT_TRUE(mensajes.visto(1).texto.contains(QStringLiteral("inventario bloqueado")));
    EXPECT_EQ(filas("casas"), 2);
    // A row of another table than the blocked one, to show that the whole deletion was undone.
    EXPECT_EQ(filas_de_casa("alquilados", a), 1);
}

TEST_F(BorradoCasas, SinIdentificadorOYaBorradoNoSePreguntaNada)
{
    // Id 0 stands for no property, and gets a different message from an id whose property has been
    // deleted since.
    EXPECT_FALSE(borrar_casa_desde_ficha(0, nullptr));
    ASSERT_TRUE(borrar_casa(a));
    EXPECT_FALSE(borrar_casa_desde_ficha(a, nullptr));
    // One message for each refused call; the direct deletion between them shows none.
    ASSERT_EQ(mensajes.vistos.size(), 2u);
    EXPECT_EQ(mensajes.visto(0).texto, QStringLiteral("No se ha encontrado el identificador del inmueble."));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    EXPECT_EQ(mensajes.visto(1).texto, QStringLiteral("El inmueble ya no existe: ha sido eliminado."));
    // No reference was asked for either: both refusals come before any prompt.
    EXPECT_TRUE(dialogos.preguntas.isEmpty());
}

// --- activation and deactivation -------------------------------------------------

class ActivarCasas : public EntornoCasas {
protected:
    void SetUp() override
    {
        EntornoCasas::SetUp();
        // One property for each kind of estado: "Activa", "Borrado" and none at all. The prices
        // cover a decimal, a whole number and an empty one.
        juan = casa("R1", "Calle Mayor 1", "Juan", 650.5);
        ana = casa("R2", "Avenida Sol 3", "Ana", 1200, QStringLiteral("Borrado"));
        sin_estado = casa("R3", "Plaza Luna 5", "Luis", QVariant(), QString());
        conexion().actualizar(QStringLiteral("casas"), juan, {{"telefono", "600111222"}});
        // Only Ana's telephone contains 966, so a later search for it lists her row alone.
        conexion().actualizar(QStringLiteral("casas"), ana, {{"telefono", "966600700"}});
    }
    Ficha_Borrar_Casas& abrir()
    {
        // The reference is good until the screen is closed and its deferred deletion has run;
        // after that, call abrir() again.
        Ficha_Borrar_Casas& f = pantalla<Ficha_Borrar_Casas>();
        f.show(); // loads and lists, as the menu's opening does
        return f;
    }
    // Rows are found by id because a search or a reload can change their numbers.
    static int fila_de(Ficha_Borrar_Casas& f, qint64 id) { return f.grid_borrar->modelo()->fila_de_id(id); }
    // The text colour a cell shows: its own, else the grid's.
    static QColor letra(Ficha_Borrar_Casas& f, int fila, int columna)
    {
        const QVariant v = f.grid_borrar->model()->data(f.grid_borrar->model()->index(fila, columna),
                                                        Qt::ForegroundRole);
        return v.isValid() ? v.value<QBrush>().color() : f.grid_borrar->palette().color(QPalette::Text);
    }
    // Writes the search text and picks the field from the drop-down list.
    static void buscar(Ficha_Borrar_Casas& f, const QString& texto, const QString& campo)
    {
        // The text goes in first because picking the field is what starts the search; the other
        // way round it would run with the previous text.
        f.Text_Vivienda->setText(texto);
        // ASSERT_TRUE leaves only this helper when it fails; the calling test carries on with its
        // next line.
        ASSERT_TRUE(escoger(f.Combo_Buscar, campo));
    }
    static QString estado(qint64 id)
    {
        // Read from the table and not from the grid. A property without estado gives an empty
        // text.
        return abrir_consulta(QStringLiteral("select estado from casas where id = ?"), {id})
            .texto(QStringLiteral("estado"));
    }
    qint64 juan = 0, ana = 0, sin_estado = 0;
};

TEST_F(ActivarCasas, ListaTodasLasCasasYLasRetiradasEnRojo)
{
    Ficha_Borrar_Casas& f = abrir();
    ASSERT_EQ(f.grid_borrar->filas(), 3);
    const QColor rojo(255, 0, 0), negro(0, 0, 0);
    // A missing estado counts as withdrawn, so the third property is red like the one marked
    // "Borrado".
    for (const auto& [id, color] : {std::pair{juan, negro}, std::pair{ana, rojo}, std::pair{sin_estado, rojo}}) {
        const int r = fila_de(f, id);
        ASSERT_GE(r, 0);
        for (int c = 0; c <= 7; ++c) EXPECT_EQ(letra(f, r, c), color);
    }
    // Prices carry a decimal comma and no padding: 650.5 gives "650,5" and 1200 gives "1200",
    // without a thousands mark. A property without a price leaves the cell blank.
    EXPECT_EQ(f.grid_borrar->texto(fila_de(f, juan), 7), QStringLiteral("650,5"));
    EXPECT_EQ(f.grid_borrar->texto(fila_de(f, ana), 7), QStringLiteral("1200"));
    EXPECT_EQ(f.grid_borrar->texto(fila_de(f, sin_estado), 7), QString());
    for (int c = 0; c <= 7; ++c)
        EXPECT_EQ(f.grid_borrar->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
                  (QStringList{"ID", "Nombre", "Apellidos", "Dirección", "Tipo", "Poblacion", "Provincia",
                               "Precio"}[c]));
    // The id may be kept out of sight by hiding its column or by giving it no width; either will
    // do.
    EXPECT_TRUE(f.grid_borrar->isColumnHidden(0) || f.grid_borrar->columnWidth(0) == 0);
    // Both panels stay closed until a cell is clicked.
    EXPECT_TRUE(f.Frame_Borrar->isHidden());
    EXPECT_TRUE(f.Frame_Activa->isHidden());
}

// The search line's controls keep their fonts; the field list and its opened items are
// in Verdana 8.25.
TEST_F(ActivarCasas, LaBusquedaSeVeConSusLetras)
{
    Ficha_Borrar_Casas& f = abrir();
    // Exact comparison of the sizes is sound here: 8.25, 9 and 9.75 have exact binary values.
    auto es = [](const QFont& l, const char* familia, double puntos) {
        return l.family() == QLatin1String(familia) && l.pointSizeF() == puntos;
    };
    EXPECT_TRUE(es(f.Text_Vivienda->font(), "Verdana", 9));
    EXPECT_TRUE(es(f.Picture_Buscar->findChild<QLabel*>(QStringLiteral("Label_Buscar"))->font(), "Segoe UI", 9.75));
    EXPECT_TRUE(es(f.Combo_Buscar->font(), "Verdana", 8.25));
    QTest::mouseClick(f.Combo_Buscar, Qt::LeftButton);
    // The list must really be open, since the font under test next is that of its items.
    ASSERT_TRUE(f.Combo_Buscar->view()->isVisible());
    EXPECT_TRUE(es(f.Combo_Buscar->view()->font(), "Verdana", 8.25));
    f.Combo_Buscar->hidePopup();
}

// "activa" in other case is not "Activa": the row is red and offers activation.
TEST_F(ActivarCasas, SoloActivaEscritoAsiCuentaComoActiva)
{
    // Stored before abrir(), because the list is read when the screen is shown.
    conexion().actualizar(QStringLiteral("casas"), juan, {{"estado", "activa"}});
    Ficha_Borrar_Casas& f = abrir();
    EXPECT_EQ(letra(f, fila_de(f, juan), 3), QColor(255, 0, 0));
    pulsar_celda(f.grid_borrar, fila_de(f, juan), 3);
    EXPECT_FALSE(f.Frame_Activa->isHidden());
}

// Markup in a stored address is shown as typed in the question.
TEST_F(ActivarCasas, TheQuestionShowsMarkupInTheAddressAsTyped)
{
    conexion().actualizar(QStringLiteral("casas"), juan, {{"direccion_casa", "Calle <b>Mayor</b> 1"}});
    Ficha_Borrar_Casas& f = abrir();
    pulsar_celda(f.grid_borrar, fila_de(f, juan), 3);
    ASSERT_TRUE(f.Label_Texto_Borrar->isVisible());
    EXPECT_TRUE(f.Label_Texto_Borrar->text().endsWith("Calle <b>Mayor</b> 1?"));
    // The text check alone would pass in any format, as text() returns the string with its tags. A
    // label left on Qt's automatic format would take <b> for markup and hide it.
    EXPECT_EQ(f.Label_Texto_Borrar->textFormat(), Qt::PlainText);
}

TEST_F(ActivarCasas, DesactivaLaCasaElegidaAunqueUnaBusquedaCambieLaLista)
{
    Ficha_Borrar_Casas& f = abrir();
    pulsar_celda(f.grid_borrar, fila_de(f, juan), 3);
    ASSERT_FALSE(f.Frame_Borrar->isHidden());
    // The two blanks after "en" are part of the expected text.
    EXPECT_EQ(f.Label_Texto_Borrar->text(),
              QStringLiteral("¿Está seguro que desea desactivar el inmueble de Juan situada en  Calle Mayor 1?"));
    EXPECT_EQ(f.grid_borrar->modelo()->fila_marcada(), fila_de(f, juan));

    // A search that lists other properties leaves the offer on Juan's.
    buscar(f, QStringLiteral("966"), QStringLiteral("Telefono"));
    EXPECT_EQ(f.Combo_Buscar->currentText(), QStringLiteral("Telefono"));
    ASSERT_EQ(f.grid_borrar->filas(), 1);
    // Row 0 now belongs to Ana, so accepting must use the id remembered from the click, not the
    // row that is current in the grid.
    EXPECT_EQ(f.grid_borrar->id(0), ana);

    pulsar(f.Boton_Acepta_Borrar);
    EXPECT_EQ(estado(juan), QStringLiteral("Borrado"));
    EXPECT_EQ(estado(ana), QStringLiteral("Borrado"));
    EXPECT_EQ(estado(sin_estado), QString());
    EXPECT_TRUE(f.Frame_Borrar->isHidden());
    // Accepting reloads the list without the search.
    EXPECT_EQ(f.grid_borrar->filas(), 3); // every property again
    EXPECT_EQ(letra(f, fila_de(f, juan), 1), QColor(255, 0, 0));
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(ActivarCasas, UnaCasaAlquiladaPreguntaAntesDeDesactivarse)
{
    // A row in alquilados is what makes the property count as rented.
    fila_de_casa(QStringLiteral("alquilados"), juan);
    Ficha_Borrar_Casas& f = abrir();
    pulsar_celda(f.grid_borrar, fila_de(f, juan), 1);
    // Queued before the press, since the question is asked and answered while the button's click
    // is being handled.
    mensajes.responder({Respuesta::No});
    pulsar(f.Boton_Acepta_Borrar);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto, QStringLiteral("El inmueble está alquilado, si lo elimina no podrá asignar "
                                                      "ningún pago. ¿Realmente desea borrarlo?"));
    EXPECT_EQ(mensajes.visto(0).botones, Botones::SiNoPorDefectoNo);
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    EXPECT_EQ(estado(juan), QStringLiteral("Activa"));
    // After a No the panel stays open with its property, so the second press below needs no new
    // click on the list.
    EXPECT_FALSE(f.Frame_Borrar->isHidden());

    mensajes.responder({Respuesta::Si});
    pulsar(f.Boton_Acepta_Borrar);
    EXPECT_EQ(estado(juan), QStringLiteral("Borrado"));
    // Deactivating rewrites estado and leaves the rental in place, unlike a deletion.
    EXPECT_EQ(filas_de_casa("alquilados", juan), 1);
}

TEST_F(ActivarCasas, UnaCasaSinEstadoSeOfreceActivarYSeActivaSinPreguntar)
{
    Ficha_Borrar_Casas& f = abrir();
    pulsar_celda(f.grid_borrar, fila_de(f, sin_estado), 2); // the empty surname: nothing happens
    EXPECT_TRUE(f.Frame_Activa->isHidden());
    pulsar_celda(f.grid_borrar, fila_de(f, sin_estado), 3);
    ASSERT_FALSE(f.Frame_Activa->isHidden());
    EXPECT_EQ(f.Label_Activa->text(),
              QStringLiteral(
                  "El Inmueble de Luis situado en  Plaza Luna 5 está desactivado, ¿Desea activarlo de nuevo?"));
    // Activating needs no confirmation beyond the panel, hence the check for no messages at the
    // end.
    pulsar(f.Boton_Activa_Acepta);
    EXPECT_EQ(estado(sin_estado), QStringLiteral("Activa"));
    EXPECT_EQ(estado(ana), QStringLiteral("Borrado"));
    EXPECT_TRUE(f.Frame_Activa->isHidden());
    EXPECT_TRUE(mensajes.vistos.empty());
}

// The panels' answers show a green tick to accept and a red cross to cancel, on every
// opening of the screen.
TEST_F(ActivarCasas, LasRespuestasMuestranSuDibujoCadaVez)
{
    // Draws the icon at 24 by 24 and reads one point: (15, 12) for the ticks and (12, 12), the
    // centre, for the crosses. Moving the drawing inside the icon can therefore break this test.
    auto color = [](const QToolButton* b, int x, int y) { return b->icon().pixmap(24, 24).toImage().pixelColor(x, y); };
    // The second turn works on a newly built screen, which catches icons set only the first time.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        Ficha_Borrar_Casas& f = abrir();
        for (const QToolButton* b : {f.Boton_Acepta_Borrar, f.Boton_Activa_Acepta})
            EXPECT_EQ(color(b, 15, 12), QColor(0x20, 0x90, 0x30));
        for (const QToolButton* b : {f.Boton_Cancela_Borrar, f.Boton_Activa_Cancela})
            EXPECT_EQ(color(b, 12, 12), QColor(0xC0, 0x20, 0x20));
        f.close();
        // No event loop runs here to carry out the deletion that closing leaves pending, so it is
        // forced; otherwise the second turn could meet the old screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(existe<Ficha_Borrar_Casas>());
    }
}

TEST_F(ActivarCasas, CancelarNoEscribeNada)
{
    Ficha_Borrar_Casas& f = abrir();
    pulsar_celda(f.grid_borrar, fila_de(f, juan), 1);
    // Both panels are cancelled, one for an active property and one for a withdrawn one, and each
    // estado must stay as it was.
    pulsar(f.Boton_Cancela_Borrar);
    EXPECT_TRUE(f.Frame_Borrar->isHidden());
    pulsar_celda(f.grid_borrar, fila_de(f, ana), 1);
    pulsar(f.Boton_Activa_Cancela);
    EXPECT_TRUE(f.Frame_Activa->isHidden());
    EXPECT_EQ(estado(juan), QStringLiteral("Activa"));
    EXPECT_EQ(estado(ana), QStringLiteral("Borrado"));
}

TEST_F(ActivarCasas, BuscarSinTextoSeRechazaYUnaComillaEsTexto)
{
    Ficha_Borrar_Casas& f = abrir();
    buscar(f, QString(), QStringLiteral("Nombre"));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto, QStringLiteral("Primero debe indicar un criterio de búsqueda."));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    // The rejected search clears the chosen field and leaves the three listed rows alone.
    EXPECT_EQ(f.Combo_Buscar->currentIndex(), -1);
    EXPECT_EQ(f.grid_borrar->filas(), 3);

    conexion().actualizar(QStringLiteral("casas"), ana, {{"nombre", "Ana O'Neill"}});
    buscar(f, QStringLiteral("o'n"), QStringLiteral("Nombre"));
    ASSERT_EQ(f.grid_borrar->filas(), 1);
    EXPECT_EQ(f.grid_borrar->id(0), ana);
    // Still the one message from the empty search: the quote raised no error.
    EXPECT_EQ(mensajes.vistos.size(), 1u);

    // A typed % is a character, not "anything": the header and one empty row.
    buscar(f, QStringLiteral("%"), QStringLiteral("Apellidos"));
    ASSERT_EQ(f.grid_borrar->filas(), 1);
    // A search without results also has one row, so the count alone cannot tell it from a single
    // hit; id 0 does.
    EXPECT_EQ(f.grid_borrar->id(0), 0);
    EXPECT_EQ(f.grid_borrar->texto(0, 3), QString());
}

TEST_F(ActivarCasas, ElEstadoSeEscribeSoloEnLaCasaIndicada)
{
    EXPECT_TRUE(poner_estado_casa(ana, QStringLiteral("Activa")));
    // False tells that no property has that id; nothing is written in that case.
    EXPECT_FALSE(poner_estado_casa(999, QStringLiteral("Activa")));
    EXPECT_EQ(estado(ana), QStringLiteral("Activa"));
    EXPECT_EQ(estado(sin_estado), QString());
    // A field name that is no known column gives a cursor without rows, and the count below shows
    // that the text was not run as SQL.
    EXPECT_FALSE(abrir_casas_estado(QStringLiteral("nombre; drop table casas"), QStringLiteral("a")).siguiente());
    EXPECT_EQ(filas("casas"), 3);
}

TEST_F(ActivarCasas, ElMenuPrincipalAbreLasPantallasDeInmuebles)
{
    // Screens are opened by class name, so they have to be registered before the first
    // abrir_pantalla.
    registrar_pantallas_casas();
    EXPECT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Borrar_Casas"), nullptr));
    EXPECT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Inventario"), nullptr));
    // The modal double notes each opening in order, with no real dialog left waiting for the user.
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Borrar_Casas", "Ficha_Inventario"}));
}

} // namespace
