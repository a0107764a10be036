// Generating, reassigning and listing contracts, driven as the user drives them.
#include "contracts/contratos_datos.h"
#include "contracts/contratos_servicios.h"
#include "contracts/documento_contrato.h"
#include "contracts/ficha_contratos.h"
#include "contracts/ficha_listados_contratos.h"
#include "contracts/ficha_modificar_contrato.h"
#include "contracts/rtf.h"
#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "core/registro_paradas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_contratos.h"
#include "entorno_contratos.h"
#include "support/espera_vigilada.h"
#include "support/fallos.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace prueba;

// Fixture for the screen tests. It takes the property, client, rental and first template from
// EntornoContratos and adds a second template, so a test can tell a reassigned contract from an
// untouched one.
class PantallasContratos : public EntornoContratos {
protected:
    // The base runs first, so the second template is added to an environment that already holds
    // the fixture's rows. Registering the screens is what lets the tests open them by name through
    // abrir_pantalla.
    void SetUp() override
    {
        EntornoContratos::SetUp();
        registrar_pantallas_contratos();
        // The name carries a slash, a colon, quotes and an accented capital, characters that
        // cannot all stand in a file name, so every test that uses this template also exercises
        // how ruta_documento_contrato builds a path. The body has a single marker, which keeps the
        // expected text short: with the fixture's client it becomes "Temporada 2222B".
        crear_plantilla(QStringLiteral("Temporada 1/2: \"Ñ\""), QStringLiteral("{\\rtf1 Temporada &&&DNI_Cliente&&&}"),
                        &otra);
    }
    template <class T>
    T& abrir()
    {
        // The screen is shown before it is returned because the tests press its buttons as a user
        // would, not by calling its slots.
        T& f = pantalla<T>();
        f.show();
        return f;
    }
    // The generation screen with the fixture's property and template chosen.
    Ficha_Contratos& abrir_con_casa_y_plantilla()
    {
        auto& f = abrir<Ficha_Contratos>();
        escoger(f.Combo_Casas, QStringLiteral("Calle Luna 5"));
        escoger(f.Combo_Contratos, QStringLiteral("Vivienda Anual"));
        return f;
    }
    QByteArray contenido(const QString& ruta) const
    {
        // A document that is missing or cannot be opened gives an empty array, the same as an
        // empty file. Tests that care about the difference ask QFile::exists as well.
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Id of the second template, filled in by crear_plantilla during SetUp; zero until then.
    qint64 otra = 0;
};

// --- generation -----------------------------------------------------------------------------

TEST_F(PantallasContratos, GenerarGuardaElContratoDelAlquilerYAbreSuDocumento)
{
    // Opening by name checks the registration made in SetUp; the typed reference taken next is
    // what gives access to the screen's controls.
    EXPECT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Contratos"), nullptr));
    auto& f = abrir<Ficha_Contratos>();
    escoger(f.Combo_Casas, QStringLiteral("Calle Luna 5"));
    escoger(f.Combo_Contratos, QStringLiteral("Vivienda Anual"));
    // The answer has to be queued before the click: the question is asked inside the button's
    // handler, so there is no chance to answer it after pulsar.
    mensajes.responder({Respuesta::Si});
    // The row, its document and the document written again to be seen: all beside the windows.
    QStringList disco;
    // The callback holds a reference to the local list, so the watch is ended right after the
    // click, before the list can go out of scope and before the test's own reads of the document.
    vigilar_disco([&](const QString& l) { disco << l; });
    pulsar(f.Command_Generar_Contrato);
    dejar_de_vigilar_disco();
    EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();

    EXPECT_EQ(mensajes.textos(), QStringList{"El contrato ha sido generado, ¿Desea Visualizarlo?"});
    EXPECT_EQ(mensajes.visto(0).botones, Botones::SiNo);
    // The screen publishes the new row's id as text in a global. A text that is no number converts
    // to 0, which the ASSERT on the row that was read then catches before anything is
    // dereferenced.
    const qint64 id = g_contratos.id_contrato_generado.toLongLong();
    const auto k = leer_contrato(id);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->id_casa, casa);
    EXPECT_EQ(k->id_cliente, cliente);
    EXPECT_EQ(k->id_alquiler, alquiler);
    // In a contract row id_contrato is the template's id, not the row's own id; the row's own id
    // is the one passed to leer_contrato.
    EXPECT_EQ(k->id_contrato, plantilla);
    const QString doc = ruta_documento_contrato(casa, QStringLiteral("Vivienda Anual"));
    EXPECT_EQ(escritorio.procesador_textos, QStringList{doc});
    // Latin-1 turns each byte into one character without loss, and texto_de_rtf then decodes the
    // RTF escapes, so the accented name can be compared as plain text.
    EXPECT_TRUE(texto_de_rtf(QString::fromLatin1(contenido(doc))).contains(QStringLiteral("Inquilino: Luis Gómez")));

    // Twice: a second row, sharing the document; No opens nothing.
    mensajes.responder({Respuesta::No});
    // The document count stays at 1 from the first press, which shows that No skips the opening
    // but not the saving.
    pulsar(f.Command_Generar_Contrato);
    EXPECT_EQ(filas(QStringLiteral("contratos")), 2);
    EXPECT_EQ(escritorio.procesador_textos.size(), 1);
}

// The document is in the folder before its contract row is committed, so a crash in
// between never lists a contract without its file. A row that cannot be stored takes
// its new file with it; a file that cannot be written stores no row.
TEST_F(PantallasContratos, ElDocumentoSeEscribeAntesDeGuardarSuContrato)
{
    // The path is worked out before the press because the callback that runs at the commit needs
    // it to look for the file at that very moment.
    const QString doc = ruta_documento_contrato(casa, QStringLiteral("Vivienda Anual"));
    auto& f = abrir<Ficha_Contratos>();
    escoger(f.Combo_Casas, QStringLiteral("Calle Luna 5"));
    escoger(f.Combo_Contratos, QStringLiteral("Vivienda Anual"));
    QVector<bool> con_documento;
    {
        // The callback runs when the row is about to be committed, and its result decides whether
        // the commit goes ahead. Returning true only observes; the block ends the watch before the
        // next part installs its own.
        ConfirmacionVigilada vigilada([&] {
            con_documento << QFile::exists(doc);
            return true;
        });
        mensajes.responder({Respuesta::No});
        pulsar(f.Command_Generar_Contrato);
    }
    // A list of exactly one true says two things: there was a single commit, and the file was
    // already there when it came.
    EXPECT_EQ(con_documento, QVector<bool>{true});
    EXPECT_EQ(filas(QStringLiteral("contratos")), 1);
    EXPECT_TRUE(texto_de_rtf(QString::fromLatin1(contenido(doc))).contains(QStringLiteral("Inquilino: Luis Gómez")));
    EXPECT_TRUE(escritorio.procesador_textos.isEmpty());

    // The row refused at its commit: the new document goes too.
    ASSERT_TRUE(QFile::remove(doc));
    {
        // Returning false refuses the commit after the document has been written, which is the
        // case where the file has to be taken back. No answer is queued, because the question is
        // asked only after a successful save.
        ConfirmacionVigilada rota([] { return false; });
        pulsar(f.Command_Generar_Contrato);
    }
    EXPECT_EQ(mensajes.ultimo().texto, "Ocurrió un error al generar el contrato. Compruebe que el contrato exista "
                                       "desde Contratos -> Listados.");
    // The one row left is the one from the first part, so the refused attempt added nothing.
    EXPECT_EQ(filas(QStringLiteral("contratos")), 1);
    EXPECT_FALSE(QFile::exists(doc));

    // The document cannot be written: no row either.
    {
        // Writing is blocked in the contracts folder only while this object lives. Where the block
        // cannot be put in place the test is skipped, since the press would then succeed and the
        // checks below would mean nothing; the parts above have been checked by then.
        SinEscritura sin_escritura(ruta(QStringLiteral("contratos")));
        if (!sin_escritura.valido()) GTEST_SKIP() << "no se puede impedir la escritura";
        pulsar(f.Command_Generar_Contrato);
    }
    // Only the start of the message is compared; the rest is printed on failure.
    EXPECT_TRUE(mensajes.ultimo().texto.startsWith("Ocurrió un Error: No se ha podido escribir el documento "))
        << mensajes.ultimo().texto.toStdString();
    EXPECT_EQ(filas(QStringLiteral("contratos")), 1);
    EXPECT_FALSE(QFile::exists(doc));
    EXPECT_TRUE(escritorio.procesador_textos.isEmpty());
}

// "Generar" while another workstation holds a write: the wait's window tells it, a click
// meanwhile goes to no one, and once the other workstation commits, the contract is
// stored once with its document; only then is the user asked.
TEST_F(PantallasContratos, GenerarDetrasDeOtroPuestoEsperaYGuardaUnaVezConSuDocumento)
{
    const QString doc = ruta_documento_contrato(casa, QStringLiteral("Vivienda Anual"));
    auto& f = abrir_con_casa_y_plantilla();
    // A second connection to the same database file, so its locks compete with the ones the screen
    // needs.
    OtroPuesto otro(conexion().ruta());
    QStringList disco;
    // The action runs while the other workstation holds its write, and the result tells what was
    // seen meanwhile. The disk watch starts and stops inside the action, so it covers this press
    // and nothing the helper does around it.
    const VistoTrasOtroPuesto visto = hacer_tras_otro_puesto(otro, [&] {
        mensajes.responder({Respuesta::No});
        vigilar_disco([&](const QString& l) { disco << l; });
        EXPECT_TRUE(pulsar(f.Command_Generar_Contrato));
        dejar_de_vigilar_disco();
    });
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_TRUE(visto.solto) << "the save did not wait for the other workstation";
    EXPECT_TRUE(visto.ventana) << "the wait's window did not show";
    // No press made during the wait reached a handler. Together with the count of one row below,
    // this shows that the waiting save was not started a second time.
    EXPECT_EQ(visto.pulsaciones, 0);
    EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
    EXPECT_EQ(mensajes.textos(), QStringList{"El contrato ha sido generado, ¿Desea Visualizarlo?"});
    // The count is asked through the other connection, which sees committed rows only. The reply
    // is the command's status followed by its value, so "ok 1" means one row, and the "ok ok"
    // further down is a successful command whose integrity check also answered ok.
    EXPECT_EQ(otro.pedir(QStringLiteral("select count(*) from contratos")), "ok 1");
    const auto k = leer_contrato(g_contratos.id_contrato_generado.toLongLong());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->id_casa, casa);
    EXPECT_TRUE(texto_de_rtf(QString::fromLatin1(contenido(doc))).contains(QStringLiteral("Inquilino: Luis Gómez")));
    EXPECT_TRUE(escritorio.procesador_textos.isEmpty());
    EXPECT_EQ(otro.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
}

// Another workstation reading the whole time keeps the commit from its lock past the
// wait's limit: the failure is told once, and the new document goes with the row.
TEST_F(PantallasContratos, UnaConfirmacionQueOtroPuestoNoDejaHacerNoDejaNiContratoNiDocumento)
{
    const QString doc = ruta_documento_contrato(casa, QStringLiteral("Vivienda Anual"));
    auto& f = abrir_con_casa_y_plantilla();
    OtroPuesto otro(conexion().ruta());
    // In SQLite a plain BEGIN takes no lock yet. It is the select after it that takes the read
    // lock, and the open transaction keeps that lock until the COMMIT further down.
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN")), "ok");
    ASSERT_EQ(otro.pedir(QStringLiteral("select count(*) from contratos")), "ok 0");
    // The limit is a setting of the class, not of this test, so the old value is kept and put back
    // straight after the press. No assertion stands in between that could leave early with the
    // short wait still set.
    const int espera = ConexionBD::espera_bloqueo();
    ConexionBD::espera_bloqueo(300);
    pulsar(f.Command_Generar_Contrato);
    ConexionBD::espera_bloqueo(espera);
    EXPECT_EQ(mensajes.textos(), QStringList{"Ocurrió un error al generar el contrato. Compruebe que el contrato "
                                             "exista desde Contratos -> Listados."});
    EXPECT_EQ(otro.pedir(QStringLiteral("COMMIT")), "ok");
    // This is asked after the reader's COMMIT, so it is a fresh read of the database and not the
    // view of the transaction that began before the press.
    EXPECT_EQ(otro.pedir(QStringLiteral("select count(*) from contratos")), "ok 0");
    EXPECT_FALSE(QFile::exists(doc));
    EXPECT_EQ(otro.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
}

// A property without a rental can still have a contract: the missing client and rental are stored
// as 0, and generation does not refuse.
TEST_F(PantallasContratos, UnaViviendaSinAlquilerGuardaCeros)
{
    nueva_casa(QStringLiteral("R-2"), QStringLiteral("Avenida Sol 1"));
    auto& f = abrir<Ficha_Contratos>();
    escoger(f.Combo_Casas, QStringLiteral("Avenida Sol 1"));
    escoger(f.Combo_Contratos, QStringLiteral("Vivienda Anual"));
    mensajes.responder({Respuesta::No});
    pulsar(f.Command_Generar_Contrato);
    const auto k = leer_contrato(g_contratos.id_contrato_generado.toLongLong());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->id_cliente, 0);
    EXPECT_EQ(k->id_alquiler, 0);
}

// Three refusals, with one thing wrong at a time: nothing chosen, then a good property with an
// unknown template, then a good template with an unknown property. The ordered list of messages at
// the end shows which check answered each press.
TEST_F(PantallasContratos, GenerarSeNiegaSinListasYConUnaPlantillaQueNoExiste)
{
    auto& f = abrir<Ficha_Contratos>();
    pulsar(f.Command_Generar_Contrato);
    escoger(f.Combo_Casas, QStringLiteral("Calle Luna 5"));
    // setEditText types into the combo without selecting an entry, so the name reaches the screen
    // as free text that matches no template.
    f.Combo_Contratos->setEditText(QStringLiteral("Inventada"));
    pulsar(f.Command_Generar_Contrato);
    // The refusal leaves the button disabled, and picking a listed template enables it again.
    // Without that pick the third press would land on a disabled button and its message would not
    // come.
    EXPECT_FALSE(f.Command_Generar_Contrato->isEnabled());
    escoger(f.Combo_Contratos, QStringLiteral("Vivienda Anual"));
    EXPECT_TRUE(f.Command_Generar_Contrato->isEnabled());
    f.Combo_Casas->setEditText(QStringLiteral("Calle que no existe"));
    pulsar(f.Command_Generar_Contrato);
    EXPECT_EQ(mensajes.textos(),
              (QStringList{"Para generar un contrato debe indicar la vivienda y el modelo del contrato.",
                           "No se ha encontrado el contrato, seleccione uno de la lista desplegable",
                           "La vivienda no existe, seleccione una de la lista desplegable"}));
    for (const auto& m : mensajes.vistos) EXPECT_EQ(m.icono, Icono::Critico);
    EXPECT_EQ(filas(QStringLiteral("contratos")), 0);
}

TEST_F(PantallasContratos, LaViviendaDelBuscadorSeTomaPorSuId)
{
    // Two properties share an address; the picker hands back the second one.
    const qint64 gemela = nueva_casa(QStringLiteral("R-99"), QStringLiteral("Calle Luna 5"));
    // A property with a different address, used at the end to show that an old choice made in the
    // picker does not come back.
    const qint64 otra_casa = nueva_casa(QStringLiteral("R-5"), QStringLiteral("Avenida Sol 1"));
    auto& f = abrir<Ficha_Contratos>();
    // The step plays the picker's part: it leaves the address and the id in the globals, as a
    // choice would, and returns. The address alone would fit the fixture's property as well, so
    // the id is the only thing that tells the two apart.
    modal.pasos.push_back([gemela](QDialog&) {
        g_casas.direccion_casa_preseleccionada = QStringLiteral("Calle Luna 5");
        g_casas.id_casa_preseleccionada = QString::number(gemela);
        return 0;
    });
    pulsar(f.Picture_Buscar);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Buscar"});
    EXPECT_EQ(f.Combo_Casas->currentText(), QStringLiteral("Calle Luna 5"));
    EXPECT_EQ(g_casas.id_casa_combo, QString::number(gemela));
    // The twin has no rental, so "0" is right here. The fixture's own property has one, and its id
    // would show up if the address had been used for the lookup.
    EXPECT_EQ(g_contratos.id_alquiler_contrato, QStringLiteral("0"));
    escoger(f.Combo_Contratos, QStringLiteral("Vivienda Anual"));
    mensajes.responder({Respuesta::No});
    pulsar(f.Command_Generar_Contrato);
    EXPECT_EQ(leer_contrato(g_contratos.id_contrato_generado.toLongLong())->id_casa, gemela);

    // Later the user picks another property from the list, opens the picker and closes
    // it without a choice: the list keeps the user's property.
    escoger(f.Combo_Casas, QStringLiteral("Avenida Sol 1"));
    // This step touches no global, like a picker closed without a choice. If the earlier selection
    // were still pending, the combo would jump back to "Calle Luna 5".
    modal.pasos.push_back([](QDialog&) { return 0; });
    pulsar(f.Picture_Buscar);
    EXPECT_EQ(f.Combo_Casas->currentText(), QStringLiteral("Avenida Sol 1"));
    EXPECT_EQ(g_casas.id_casa_combo, QString::number(otra_casa));
}

// --- reassignment ------------------------------------------------------------------------------

TEST_F(PantallasContratos, ReasignarCambiaLaPlantillaYEscribeElDocumentoNuevo)
{
    const qint64 k = nuevo_contrato(plantilla);
    // The step must be queued before abrir_modificar_contrato, because it runs while that call has
    // the dialog open. The cast relies on the dialog being of this class, which the check on
    // modal.clases() confirms afterwards.
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Modificar_Contrato&>(d);
        // The property of an existing contract is fixed: both ways of choosing another one are
        // disabled, and only the template can change.
        EXPECT_FALSE(f.Combo_Casas->isEnabled());
        EXPECT_FALSE(f.Picture_Buscar->isEnabled());
        EXPECT_EQ(f.Combo_Casas->currentText(), QStringLiteral("Calle Luna 5"));
        EXPECT_EQ(f.Combo_Contratos->currentText(), QStringLiteral("Vivienda Anual"));
        f.show();
        escoger(f.Combo_Contratos, QStringLiteral("Temporada 1/2: \"Ñ\""));
        mensajes.responder({Respuesta::Si});
        pulsar(f.Command_Modificar_Contrato);
        return 0;
    });
    abrir_modificar_contrato(QString::number(k), QStringLiteral("Calle Luna 5"), QStringLiteral("Vivienda Anual"));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Modificar_Contrato"});
    EXPECT_EQ(mensajes.textos(),
              QStringList{"Se ha asignado la plantilla Temporada 1/2: \"Ñ\" correctamente, ¿Desea Imprimirlo?"});
    // The same row now points to the second template; its id has not changed.
    EXPECT_EQ(leer_contrato(k)->id_contrato, otra);
    const QString doc = ruta_documento_contrato(casa, QStringLiteral("Temporada 1/2: \"Ñ\""));
    EXPECT_EQ(escritorio.procesador_textos, QStringList{doc});
    // The whole text is compared, so it proves both that the new template was used and that its
    // marker was filled: "Temporada " followed by the client's DNI, 2222B.
    EXPECT_EQ(texto_de_rtf(QString::fromLatin1(contenido(doc))), QStringLiteral("Temporada 2222B"));
}

TEST_F(PantallasContratos, EliminarActuaSobreElContratoDadoAunqueHayaUnaViviendaPendiente)
{
    const qint64 k = nuevo_contrato(plantilla);
    const qint64 otra_casa = nueva_casa(QStringLiteral("R-3"), QStringLiteral("Plaza Mayor 2"));
    // A contract on the property left pending in the globals. It is the row that would disappear
    // if the dialog took its target from there and not from the id it was given.
    const qint64 ajeno = nuevo_contrato(plantilla, otra_casa);
    g_casas.direccion_casa_preseleccionada = QStringLiteral("Plaza Mayor 2"); // left by the list's picker
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Modificar_Contrato&>(d);
        f.show();
        // One answer for each press: refuse, accept, and accept again when the row is already
        // gone. The third press is what brings up the message about a contract that does not
        // exist.
        mensajes.responder({Respuesta::No, Respuesta::Si, Respuesta::Si});
        pulsar(f.Command_Eliminar);
        EXPECT_TRUE(leer_contrato(k));
        pulsar(f.Command_Eliminar);
        pulsar(f.Command_Eliminar);
        // The dialog keeps its contract id after the deletion, which is why the third press still
        // asks about the same row.
        EXPECT_EQ(f.contrato(), k);
        return 0;
    });
    abrir_modificar_contrato(QString::number(k), QStringLiteral("Calle Luna 5"), QStringLiteral("Vivienda Anual"));
    EXPECT_FALSE(leer_contrato(k));
    EXPECT_TRUE(leer_contrato(ajeno));
    EXPECT_EQ(mensajes.textos(),
              (QStringList{"¿Realmente desea eliminar el contrato?", "¿Realmente desea eliminar el contrato?",
                           "El contrato ha sido eliminado correctamente.", "¿Realmente desea eliminar el contrato?",
                           "El contrato no existe, puede que haya sido eliminado anteriormente."}));
    EXPECT_EQ(mensajes.visto(2).icono, Icono::Informacion);
    EXPECT_EQ(mensajes.visto(4).icono, Icono::Critico);
}

TEST_F(PantallasContratos, ReasignarANombreEscritoSeNiega)
{
    const qint64 k = nuevo_contrato(plantilla);
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Modificar_Contrato&>(d);
        f.show();
        // Free text that matches no template; the row must keep the template it had.
        f.Combo_Contratos->setEditText(QStringLiteral("No existe"));
        pulsar(f.Command_Modificar_Contrato);
        return 0;
    });
    abrir_modificar_contrato(QString::number(k), QStringLiteral("Calle Luna 5"), QStringLiteral("Vivienda Anual"));
    EXPECT_EQ(mensajes.textos(), QStringList{"Selecciona una plantilla de la lista desplegable"});
    EXPECT_EQ(leer_contrato(k)->id_contrato, plantilla);
}

// --- the list ------------------------------------------------------------------------------------

TEST_F(PantallasContratos, LaListaMuestraCadaContratoConSusTextos)
{
    const qint64 a = nuevo_contrato(plantilla);
    const qint64 otra_casa = nueva_casa(
        {{"referencia", "R-3"}, {"direccion_casa", "Plaza Mayor 2"}, {"nombre", "Eva"}, {"apellidos", "Sanz"}});
    // The row is built by hand so that it can name a client that does not exist, and it goes
    // through guardar_contrato like any other contract.
    Contrato sin_cliente;
    sin_cliente.id_casa = otra_casa;
    sin_cliente.id_cliente = 555; // a client deleted since
    sin_cliente.id_contrato = otra;
    const qint64 b = guardar_contrato(sin_cliente);
    // A property with no contracts. It must add no row to the full list, and it serves below as
    // the filter that finds nothing.
    nueva_casa(QStringLiteral("R-4"), QStringLiteral("Calle Vacía 9"));

    EXPECT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Listados_Contratos"), nullptr));
    auto& f = abrir<Ficha_Listados_Contratos>();
    GridLista* g = f.grid_contratos;
    ASSERT_EQ(g->filas(), 2);
    EXPECT_EQ(g->id(0), a);
    using namespace columna_contrato;
    // The client's name and surname share one cell, while the owner's cell holds the first name
    // alone.
    const QStringList fila0 = {g->texto(0, REFERENCIA), g->texto(0, PROPIETARIO), g->texto(0, DIRECCION),
                               g->texto(0, CLIENTE),    g->texto(0, TELEFONO),    g->texto(0, PLANTILLA)};
    EXPECT_EQ(fila0, (QStringList{"R-12", "Ana", "Calle Luna 5", "Luis Gómez", "600 11 22", "Vivienda Anual"}));
    EXPECT_EQ(g->id(1), b);
    EXPECT_EQ(g->texto(1, CLIENTE), QStringLiteral("No Encontrado"));
    EXPECT_EQ(g->texto(1, TELEFONO), QStringLiteral("No Encontrado"));
    EXPECT_EQ(g->texto(1, PLANTILLA), QStringLiteral("Temporada 1/2: \"Ñ\""));
    // isVisibleTo asks whether the frame would show inside the screen, so the answer depends on
    // the frame's own state and not on the window being on display.
    EXPECT_FALSE(f.Frame_Opciones->isVisibleTo(&f));

    // One property's contracts; a property without any leaves one empty row.
    escoger(f.Combo_Casas, QStringLiteral("Plaza Mayor 2"));
    ASSERT_EQ(g->filas(), 1);
    EXPECT_EQ(g->id(0), b);
    escoger(f.Combo_Casas, QStringLiteral("Calle Vacía 9"));
    ASSERT_EQ(g->filas(), 1);
    // An empty list still counts one row, so filas() cannot tell it from a list with one contract.
    // The id can: 0 marks the blank row.
    EXPECT_EQ(g->id(0), 0);
    pulsar(f.Mostrar_Todos);
    EXPECT_EQ(g->filas(), 2);
    EXPECT_TRUE(f.Combo_Casas->currentText().isEmpty());

    // A click on a row shows the options; a client that is gone is said so.
    pulsar_celda(g, 1);
    EXPECT_TRUE(f.Frame_Opciones->isVisibleTo(&f));
    pulsar(f.Picture_Ver_Cliente);
    EXPECT_EQ(mensajes.ultimo().texto,
              QStringLiteral("No se ha podido encontrar la ficha del Cliente. Puede que haya sido eliminado"));
}

TEST_F(PantallasContratos, ElDocumentoDeLaListaSeHaceUnaVezYDespuesSeAbreTalCual)
{
    // The contract is stored straight in the database, so its document does not exist until the
    // list is asked for it.
    const qint64 k = nuevo_contrato(otra);
    auto& f = abrir<Ficha_Listados_Contratos>();
    pulsar_celda(f.grid_contratos, 0);
    pulsar(f.Picture_Word);
    const QString doc = ruta_documento_contrato(casa, QStringLiteral("Temporada 1/2: \"Ñ\""));
    EXPECT_EQ(escritorio.procesador_textos, QStringList{doc});
    EXPECT_EQ(g_contratos.id_contrato_generado, QString::number(k));
    const QByteArray primero = contenido(doc);
    ASSERT_FALSE(primero.isEmpty());

    // The user edits the document; the data change too: the list opens the edited file.
    QFile editado(doc);
    ASSERT_TRUE(editado.open(QIODevice::WriteOnly));
    editado.write("{\\rtf1 editado por el usuario}\r\n");
    editado.close();
    // With the new DNI a rebuilt document would read differently from the first one, and
    // rebuilding would also wipe the edited text. Either way the byte comparison at the end would
    // fail.
    ejecutar_sql(QStringLiteral("update clientes set DNI = '0000X' where id = ?"), {cliente});
    pulsar(f.Picture_Word);
    EXPECT_EQ(escritorio.procesador_textos, (QStringList{doc, doc}));
    EXPECT_EQ(contenido(doc), QByteArray("{\\rtf1 editado por el usuario}\r\n"));
}

TEST_F(PantallasContratos, ModificarDesdeLaListaAbreElContratoDeLaFila)
{
    // A contract of the same property ahead of the wanted one, so taking the first row, or
    // searching by address, would give the wrong id.
    nuevo_contrato(plantilla);
    const qint64 k = nuevo_contrato(otra);
    auto& f = abrir<Ficha_Listados_Contratos>();
    qint64 visto = 0;
    modal.pasos.push_back([&](QDialog& d) {
        visto = static_cast<Ficha_Modificar_Contrato&>(d).contrato();
        return 0;
    });
    pulsar_celda(f.grid_contratos, 1);
    pulsar(f.Picture_Modificar);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Modificar_Contrato"});
    EXPECT_EQ(visto, k);
    // The row's address is left in the global that the screens share for the chosen property.
    EXPECT_EQ(g_casas.direccion_casa_combo, QStringLiteral("Calle Luna 5"));
}

} // namespace
} // namespace velmora
