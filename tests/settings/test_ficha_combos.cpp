// The option-list and towns screens, opened through the entry points the cards call.
#include "data/traspasos_comunes.h"
#include "settings/ajustes_servicios.h"
#include "settings/ficha_combos.h"
#include "settings/ficha_poblaciones.h"
#include "settings/pantallas_ajustes.h"
#include "settings/referencias_datos.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Fixture with two short lists: "Piso" and "Chalet" under Combo_Tipo, "A" under Combo_Certificado.
// Rows already there are deleted first, so the tests can compare a list entry by entry; the second
// list shows that a screen opened on one does not mix in the other.
class FichaCombos : public PantallasAjustes {
protected:
    void SetUp() override
    {
        PantallasAjustes::SetUp();
        ejecutar_sql(QStringLiteral("delete from menu_combos"));
        for (const char* t : {"Piso", "Chalet"})
            conexion().insertar(QStringLiteral("menu_combos"), {{"nombre_combo", "Combo_Tipo"}, {"texto_combo", t}});
        conexion().insertar(QStringLiteral("menu_combos"),
                            {{"nombre_combo", "Combo_Certificado"}, {"texto_combo", "A"}});
    }
    // Opens the screen through the card's entry point; `paso` is the user on it.
    void abrir(const QString& lista, std::function<void(Ficha_Combos&)> paso)
    {
        // The step must be queued before the screen opens, because the entry point returns once
        // the modal dialog has ended. The cast relies on the dialog being a Ficha_Combos, so this
        // helper cannot serve another screen.
        modal.pasos.push_back([paso](QDialog& d) {
            paso(static_cast<Ficha_Combos&>(d));
            return 0;
        });
        abrir_ficha_combos(lista, nullptr);
    }
    static QStringList textos(const QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
};

TEST_F(FichaCombos, AbreEnLaListaQueNombraLaFichaEnModoAnadir)
{
    abrir("Combo_Certificado", [&](Ficha_Combos& f) {
        EXPECT_EQ(modal.clases(), QStringList({"Ficha_Combos"}));
        EXPECT_EQ(g_comun.nombre_combo_actual, "Combo_Certificado");
        EXPECT_EQ(textos(f.List_Combo), QStringList({"A"}));
        // Add mode shows Guardar and hides the other three buttons. isHidden is asked rather than
        // isVisible since it tells the button's own state, whether or not the window around it is
        // on screen.
        EXPECT_FALSE(f.Command_Guardar->isHidden());
        EXPECT_TRUE(f.Command_Modificar->isHidden());
        EXPECT_TRUE(f.Command_Eliminar->isHidden());
        EXPECT_TRUE(f.Command_Nuevo->isHidden());
    });
}

TEST_F(FichaCombos, GuardarRechazaVacioYRepetidoYAnadeAlFinal)
{
    abrir("Combo_Tipo", [&](Ficha_Combos& f) {
        pulsar(f.Command_Guardar);
        // "PISO" differs from the stored "Piso" in case alone and is still refused as a repeat. A
        // refused text stays in the box, while an accepted one clears it.
        f.Text_Opcion->setText("PISO");
        pulsar(f.Command_Guardar);
        EXPECT_EQ(f.Text_Opcion->text(), "PISO");
        // The quotes in this option would break a statement built by pasting the text in. It is
        // stored as typed and goes to the end of the list, on screen and in the table.
        f.Text_Opcion->setText("Dúplex 'A'");
        pulsar(f.Command_Guardar);
        EXPECT_EQ(mensajes.textos(), QStringList({"Debe indicar un texto para el menú",
                                                  "Ya existe en el menu el texto indicado, debe indicar otro.",
                                                  "Los datos se han guardado correctamente."}));
        EXPECT_EQ(iconos(), (std::vector<Icono>{Icono::Critico, Icono::Critico, Icono::Informacion}));
        EXPECT_EQ(textos(f.List_Combo), QStringList({"Piso", "Chalet", "Dúplex 'A'"}));
        EXPECT_TRUE(f.Text_Opcion->text().isEmpty());
        EXPECT_EQ(opciones_combo("Combo_Tipo").last(), "Dúplex 'A'");
    });
}

// An option of blanks alone is an empty one, on "Guardar" as on "Modificar": nothing is
// written and the box keeps what was typed. Characters that draw nothing (zero-width
// space, joiners, word joiner, byte-order mark, a tag outside the first 65,536) are
// blanks too: a list of options would show an empty entry.
TEST_F(FichaCombos, UnaOpcionDeBlancosEsUnaOpcionVacia)
{
    // The tag character lies outside the 16-bit range, so fromUcs4 stores it as two units: a check
    // that looks at one QChar at a time sees two surrogates and no blank.
    const QString blancos[] = {
        QStringLiteral(" "),      QStringLiteral("    "),          QStringLiteral(" \u00a0 "),
        QStringLiteral("\u200b"), QStringLiteral("\u200c\u200d"),  QStringLiteral(" \u2060\u3000"),
        QStringLiteral("\ufeff"), QString::fromUcs4(U"\U000E0020")};
    abrir("Combo_Tipo", [&](Ficha_Combos& f) {
        for (const QString& b : blancos) {
            mensajes.vistos.clear();
            f.Text_Opcion->setText(b);
            pulsar(f.Command_Guardar);
            EXPECT_EQ(mensajes.textos(), QStringList{"Debe indicar un texto para el menú"}) << b.size();
            EXPECT_EQ(f.Text_Opcion->text(), b);
        }
        pulsar_celda(f.List_Combo, 1, 0);
        ASSERT_FALSE(f.Command_Modificar->isHidden());
        for (const QString& b : blancos) {
            mensajes.vistos.clear();
            f.Text_Opcion->setText(b);
            pulsar(f.Command_Modificar);
            EXPECT_EQ(mensajes.textos(), QStringList{"Debe indicar un texto para el menú"}) << b.size();
        }
        EXPECT_EQ(iconos(), std::vector<Icono>{Icono::Critico});
    });
    EXPECT_EQ(opciones_combo("Combo_Tipo"), QStringList({"Piso", "Chalet"}));
}

TEST_F(FichaCombos, PulsarEditaLaFilaElegidaYEliminarPreguntaAntes)
{
    abrir("Combo_Tipo", [&](Ficha_Combos& f) {
        // The click copies the row's text into the box and puts Modificar in the place of Guardar.
        // From here the screen works on the chosen row, so the changed text replaces "Chalet" in
        // its position instead of adding a third option.
        pulsar_celda(f.List_Combo, 1, 0);
        EXPECT_EQ(f.Text_Opcion->text(), "Chalet");
        EXPECT_TRUE(f.Command_Guardar->isHidden());
        EXPECT_FALSE(f.Command_Modificar->isHidden());

        // An empty text is refused here as on "Guardar", and nothing is written.
        f.Text_Opcion->clear();
        pulsar(f.Command_Modificar);
        EXPECT_EQ(mensajes.textos(), QStringList{"Debe indicar un texto para el menú"});
        EXPECT_EQ(iconos(), std::vector<Icono>{Icono::Critico});
        EXPECT_EQ(opciones_combo("Combo_Tipo"), QStringList({"Piso", "Chalet"}));

        f.Text_Opcion->setText("Chalet Pareado");
        pulsar(f.Command_Modificar);
        EXPECT_EQ(opciones_combo("Combo_Tipo"), QStringList({"Piso", "Chalet Pareado"}));
        EXPECT_EQ(f.List_Combo->item(1)->text(), "Chalet"); // the list is not refilled

        // One "no" is queued: the first press of Eliminar leaves both options, and the second,
        // answered yes by default, deletes the chosen one.
        mensajes.responder({Respuesta::No});
        pulsar(f.Command_Eliminar);
        EXPECT_EQ(opciones_combo("Combo_Tipo").size(), 2);
        pulsar(f.Command_Eliminar);
        EXPECT_EQ(opciones_combo("Combo_Tipo"), QStringList({"Piso"}));
        pulsar(f.Command_Eliminar); // nothing selected any more
        // The first two messages, for the empty text and the change, are skipped. The third press
        // still asks before it finds that the row is gone, so three presses give three questions
        // and two results.
        EXPECT_EQ(mensajes.textos().mid(2),
                  QStringList({"¿Está seguro que desea eliminar la información?",
                               "¿Está seguro que desea eliminar la información?",
                               "Los datos se han eliminado correctamente",
                               "¿Está seguro que desea eliminar la información?",
                               "No se ha podido encontrar el registro, vuelve a seleccionarlo"}));
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
    });
}

// Fixture with two towns of the same name, "San Andrés", in different provinces. The name cannot
// tell them apart, so the id of each is kept, and a test picks its row by that id.
class FichaPoblaciones : public PantallasAjustes {
protected:
    void SetUp() override
    {
        PantallasAjustes::SetUp();
        ejecutar_sql(QStringLiteral("delete from poblaciones"));
        ejecutar_sql(QStringLiteral("delete from provincias"));
        for (const char* p : {"León", "Santa Cruz de Tenerife"})
            conexion().insertar(QStringLiteral("provincias"), {{"provincia", QString::fromUtf8(p)}});
        leon =
            conexion().insertar(QStringLiteral("poblaciones"), {{"poblacion", "San Andrés"}, {"provincia", "León"}}).id;
        tenerife = conexion()
                       .insertar(QStringLiteral("poblaciones"),
                                 {{"poblacion", "San Andrés"}, {"provincia", "Santa Cruz de Tenerife"}})
                       .id;
    }
    void abrir(std::function<void(Ficha_Poblaciones&)> paso)
    {
        modal.pasos.push_back([paso](QDialog& d) {
            paso(static_cast<Ficha_Poblaciones&>(d));
            return 0;
        });
        abrir_ficha_poblaciones(nullptr);
    }
    // A click on the row of `lista` whose id is `id`.
    static void elegir(QListWidget* l, qint64 id)
    {
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->data(Qt::UserRole).toLongLong() == id) {
                pulsar_celda(l, i, 0);
                return;
            }
        FAIL() << "id not listed";
    }
    qint64 leon = 0, tenerife = 0;
};

TEST_F(FichaPoblaciones, DeDosPueblosGemelosElPulsadoMuestraYCambiaSuPropiaProvincia)
{
    abrir([&](Ficha_Poblaciones& f) {
        EXPECT_EQ(modal.clases(), QStringList({"Ficha_Poblaciones"}));
        ASSERT_EQ(f.List_Poblaciones->count(), 2); // opens with every town
        elegir(f.List_Poblaciones, tenerife);
        pulsar(f.List_Poblaciones);
        EXPECT_EQ(f.Combo_Provincia->currentText(), "Santa Cruz de Tenerife");
        EXPECT_FALSE(f.Command_Modificar_Poblacion->isHidden());

        f.Text_Poblacion->setText("San Andrés y Sauces");
        pulsar(f.Command_Modificar_Poblacion);
        EXPECT_EQ(mensajes.textos(), QStringList({"Los datos se han modificado correctamente"}));
        EXPECT_EQ(listar_poblaciones("León").at(0).texto, "San Andrés");
        EXPECT_EQ(listar_poblaciones("Santa Cruz de Tenerife").at(0).texto, "San Andrés y Sauces");
        EXPECT_FALSE(f.Command_Guardar_Poblacion->isHidden()); // back to add mode
    });
}

TEST_F(FichaPoblaciones, GuardaPueblosDeUnaProvinciaSeguidosEIgnoraRepetidos)
{
    abrir([&](Ficha_Poblaciones& f) {
        f.Combo_Provincia->setEditText("León");
        // Same town and province as a stored row but for the case: nothing is added and, unlike in
        // the option lists, no message is shown.
        f.Text_Poblacion->setText("san andrés");
        pulsar(f.Command_Guardar_Poblacion);
        EXPECT_TRUE(mensajes.vistos.empty());
        f.Text_Poblacion->setText("O'Barco");
        pulsar(f.Command_Guardar_Poblacion);
        EXPECT_EQ(mensajes.textos(), QStringList({"Los datos se han guardado correctamente."}));
        // After saving, the town box is emptied but the province stays, so several towns of one
        // province can be entered in a row. The table now holds three towns and the list shows
        // two, those of León.
        EXPECT_EQ(f.Combo_Provincia->currentText(), "León");
        EXPECT_TRUE(f.Text_Poblacion->text().isEmpty());
        EXPECT_EQ(f.List_Poblaciones->count(), 2);

        // No province chosen: there is nothing to change.
        f.Text_Provincia->setText("Lugo");
        EXPECT_FALSE(f.Command_Modificar_Provincia->isVisible());
    });
}

// A row reached by the arrow keys fills the boxes as a click does: Modificar renames the
// row the boxes show (a town keeping its own province), never the one clicked before,
// in either panel.
TEST_F(FichaPoblaciones, LasCajasSiguenLaFilaQueAlcanzanLasFlechas)
{
    // With these two rows both lists have three entries, so two presses of the down arrow lead
    // from the first to the last.
    conexion().insertar(QStringLiteral("provincias"), {{"provincia", "Albacete"}});
    conexion().insertar(QStringLiteral("poblaciones"), {{"poblacion", "Astorga"}, {"provincia", "León"}});
    // Pointers to members let the same steps run on both panels: f.*c.lista is that panel's list
    // in the open screen, and tabla and columna say where the result is read back.
    struct Caso {
        const char* nombre;
        QListWidget* Ficha_Poblaciones::*lista;
        CajaTexto* Ficha_Poblaciones::*caja;
        QPushButton* Ficha_Poblaciones::*modificar;
        const char* tabla;
        const char* columna;
    };
    const Caso casos[] = {
        {"provinces", &Ficha_Poblaciones::List_Provincias, &Ficha_Poblaciones::Text_Provincia,
         &Ficha_Poblaciones::Command_Modificar_Provincia, "provincias", "provincia"},
        {"towns", &Ficha_Poblaciones::List_Poblaciones, &Ficha_Poblaciones::Text_Poblacion,
         &Ficha_Poblaciones::Command_Modificar_Poblacion, "poblaciones", "poblacion"},
    };
    // Reads the row straight from its table, by id. A town gets its province added, as in "Astorga
    // / León", so that a province changed by mistake shows up in the comparison.
    const auto fila = [](const Caso& c, qint64 id) {
        const Consulta q =
            conexion().consulta(QStringLiteral("select * from %1 where id=?").arg(QLatin1String(c.tabla)), {id});
        QString r = q.texto(QLatin1String(c.columna));
        if (QLatin1String(c.tabla) == QLatin1String("poblaciones")) r += " / " + q.texto("provincia");
        return r;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        qint64 primera = 0, tercera = 0;
        // These outlive the step because the comparison is made after the screen has closed. The
        // earlier values are read again in each case, as what the first case renames stays in the
        // database for the second.
        QString texto_tercera, antes_primera, antes_tercera;
        abrir([&](Ficha_Poblaciones& f) {
            QListWidget* lista = f.*c.lista;
            ASSERT_EQ(lista->count(), 3);
            primera = lista->item(0)->data(Qt::UserRole).toLongLong();
            tercera = lista->item(2)->data(Qt::UserRole).toLongLong();
            texto_tercera = lista->item(2)->text();
            antes_primera = fila(c, primera);
            antes_tercera = fila(c, tercera);
            ASSERT_TRUE(pulsar_celda(lista, 0, 0));
            EXPECT_EQ((f.*c.caja)->text(), lista->item(0)->text());
            ASSERT_TRUE(tecla(lista, Qt::Key_Down));
            ASSERT_TRUE(tecla(lista, Qt::Key_Down));
            ASSERT_EQ(lista->currentRow(), 2);
            EXPECT_EQ((f.*c.caja)->text(), texto_tercera);
            // The box is typed over after the arrows, so Modificar must use the id of row 2. An id
            // left from the click on row 0 would rename the first row, which the last comparison
            // would catch.
            ASSERT_TRUE(reescribir(f.*c.caja, texto_tercera + " Nuevo"));
            ASSERT_TRUE(pulsar(f.*c.modificar));
        });
        EXPECT_EQ(mensajes.textos(), QStringList({"Los datos se han modificado correctamente"}));
        // Replacing just the first characters keeps the rest: "San Andrés / León" would become
        // "San Andrés Nuevo / León". A copy is made since replace changes the string it is called
        // on.
        EXPECT_EQ(fila(c, tercera), QString(antes_tercera).replace(0, texto_tercera.size(), texto_tercera + " Nuevo"));
        EXPECT_EQ(fila(c, primera), antes_primera);
        mensajes.vistos.clear();
    }
}

} // namespace

namespace {

TEST_F(FichaCombos, EnterGuardaEnModoAnadirYCambiaEnModoEditar)
{
    abrir("Combo_Tipo", [&](Ficha_Combos& f) {
        // Return follows the mode of the screen: it adds "Ático" at first, and after the click on
        // row 0 it changes "Piso" to "Piso Bajo" in place, so the list stays at three options.
        auto enter = [&] { tecla(f.Text_Opcion, Qt::Key_Return); };
        f.Text_Opcion->setText("Ático");
        enter();
        EXPECT_EQ(opciones_combo("Combo_Tipo"), QStringList({"Piso", "Chalet", "Ático"}));
        pulsar_celda(f.List_Combo, 0, 0);
        f.Text_Opcion->setText("Piso Bajo");
        enter();
        EXPECT_EQ(opciones_combo("Combo_Tipo"), QStringList({"Piso Bajo", "Chalet", "Ático"}));
        EXPECT_EQ(mensajes.textos(), QStringList({"Los datos se han guardado correctamente.",
                                                  "Los datos se han modificado correctamente."}));
    });
}

// A Qt message handler is a plain function and cannot capture anything, so the warnings are
// gathered in this variable, which has to be emptied before use.
QStringList avisos;
void recoger_aviso(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtWarningMsg) avisos << QString::fromLatin1(contexto.category) + u'|' + texto;
}

// The cards fill their type and certificate boxes from the option lists after their
// own first entries; a list that cannot be read is logged at the card's place, with
// no message, and the card still opens with what it has.
TEST_F(FichaCombos, LasFichasAnadenLaListaTrasSusEntradasYUnaIlegibleSeAnota)
{
    Desplegable certificado, tipo;
    for (QComboBox* c : {&certificado, &tipo}) c->setEditable(true);
    certificado.addItem(QStringLiteral("En tramites"));
    certificado.setEditText(QStringLiteral("escrito"));
    anadir_opciones_combo(&certificado, QStringLiteral("Combo_Certificado"));
    anadir_opciones_combo(&tipo, QStringLiteral("Combo_Tipo"));
    const auto textos_de = [](const QComboBox& c) {
        QStringList r;
        for (int i = 0; i < c.count(); ++i) r << c.itemText(i);
        return r;
    };
    EXPECT_EQ(textos_de(certificado), QStringList({"En tramites", "A"}));
    EXPECT_EQ(textos_de(tipo), QStringList({"Piso", "Chalet"}));
    EXPECT_EQ(certificado.currentText(), QString());

    // Without its table the list cannot be read. The call below still returns normally, leaves the
    // entries as they were and empties the text of the box.
    ejecutar_sql(QStringLiteral("drop table menu_combos"));
    certificado.setEditText(QStringLiteral("escrito"));
    avisos.clear();
    // The handler is installed for this one call and the previous one put back at once, so
    // warnings from elsewhere do not enter the count.
    const QtMessageHandler anterior = qInstallMessageHandler(recoger_aviso);
    anadir_opciones_combo(&certificado, QStringLiteral("Combo_Certificado"));
    qInstallMessageHandler(anterior);
    EXPECT_EQ(textos_de(certificado), QStringList({"En tramites", "A"}));
    EXPECT_EQ(certificado.currentText(), QString());
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'\n').toStdString();
    // The place logged is the caller's file, so the warning points to the card whose box could not
    // be filled and not to the shared function.
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("velmora|test_ficha_combos.cpp:"))) << avisos[0].toStdString();
    EXPECT_TRUE(mensajes.textos().isEmpty());
}

} // namespace
