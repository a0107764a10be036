// The template editor driven as the user drives it.
#include "contracts/contratos_datos.h"
#include "contracts/contratos_servicios.h"
#include "contracts/ficha_plantillas_contratos.h"
#include "contracts/rtf.h"
#include "core/registro_pantallas.h"
#include "entorno_contratos.h"
#include "support/lista_tecleada.h"
#include "support/pulsar.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <gtest/gtest.h>

namespace velmora {
namespace {

using namespace prueba;

// Drives the contract template editor through its combos, buttons and toolbar, and checks the
// result in three places: the editor's text, the RTF stored in the database and the messages
// shown. Answers to name prompts, colour pickers and yes/no questions are queued in `dialogos` and
// `mensajes` before the press that asks for them. Text normally goes in through the helpers below,
// which work on the editor's own document.
class EditorPlantillas : public EntornoContratos {
protected:
    void SetUp() override
    {
        EntornoContratos::SetUp();
        // The clipboard belongs to the whole application, so what an earlier test copied would
        // still be there.
        QApplication::clipboard()->clear();
    }
    Ficha_Plantillas_Contratos& abrir()
    {
        auto& f = pantalla<Ficha_Plantillas_Contratos>();
        f.show(); // loads and activates it, as the menu's opening does
        return f;
    }
    // Inserts at the end of the text and drops any selection by moving the cursor first. Inside
    // these tests it hides the function of the same name for entry boxes.
    static void escribir(Ficha_Plantillas_Contratos& f, const QString& texto)
    {
        f.Text_Contrato->moveCursor(QTextCursor::End);
        f.Text_Contrato->insertPlainText(texto);
    }
    // Selects the first occurrence. A text that is not found is reported, but the assertion leaves
    // only this helper and the test carries on.
    static void seleccionar(Ficha_Plantillas_Contratos& f, const QString& texto)
    {
        QTextCursor c = f.Text_Contrato->document()->find(texto);
        ASSERT_FALSE(c.isNull()) << texto.toStdString();
        f.Text_Contrato->setTextCursor(c);
    }
    static QTextCharFormat formato_de(Ficha_Plantillas_Contratos& f, const QString& texto)
    {
        QTextCursor c = f.Text_Contrato->document()->find(texto);
        // A cursor's charFormat describes the character before it, so one place past the start
        // gives the format of the first character found.
        c.setPosition(c.selectionStart() + 1);
        return c.charFormat();
    }
};

TEST_F(EditorPlantillas, SeAbreDesdeElMenuConLasListasLlenas)
{
    registrar_pantallas_contratos();
    // The first opening goes through the registry, as the menu does it; the second gives the test
    // a screen that it can look into.
    EXPECT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Plantillas_Contratos"), nullptr));
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Plantillas_Contratos"});

    auto& f = abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Tarvessa - Plantillas de Contratos"));
    EXPECT_EQ(f.Combo_Plantilla->count(), 1);
    EXPECT_EQ(f.Combo_Plantilla->itemText(0), QStringLiteral("Vivienda Anual"));
    // The one template is listed but not chosen, which is why the buttons that act on a template
    // are off and the editor is empty.
    EXPECT_TRUE(f.Combo_Plantilla->currentText().isEmpty());
    EXPECT_EQ(f.Combo_Campos->count(), 31);
    EXPECT_EQ(f.Combo_Letra->itemText(0), QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.Combo_Tamaño->count(), 11);
    EXPECT_FALSE(f.Command_Eliminar->isEnabled());
    EXPECT_FALSE(f.Command_Modificar->isEnabled());
    EXPECT_TRUE(f.Text_Contrato->document()->isEmpty());
}

TEST_F(EditorPlantillas, CrearFormatearYModificarUnaPlantilla)
{
    auto& f = abrir();
    escribir(f, QStringLiteral("Arrendador:"));
    // Choosing a field inserts it between &&& marks with a blank on each side: "Arrendador:" and
    // "fin" end up as "Arrendador: &&&Nombre_Propietario&&& fin".
    escoger(f.Combo_Campos, QStringLiteral("Nombre_Propietario"));
    escribir(f, QStringLiteral("fin"));
    EXPECT_EQ(f.Text_Contrato->toPlainText(), QStringLiteral("Arrendador: &&&Nombre_Propietario&&& fin"));

    // The quotes in the name would break a statement that had it pasted in as plain text.
    dialogos.textos.push_back(QStringLiteral("Temporada 'Verano'"));
    pulsar(f.Command_Nueva);
    EXPECT_EQ(mensajes.textos(), QStringList{"La plantilla ha sido añadida correctamente."});
    EXPECT_EQ(mensajes.ultimo().icono, Icono::Informacion);
    EXPECT_EQ(f.Combo_Plantilla->count(), 2);
    EXPECT_TRUE(f.Combo_Plantilla->currentText().isEmpty());
    const auto creada = buscar_plantilla(QStringLiteral("Temporada 'Verano'"));
    ASSERT_TRUE(creada);
    // The mark must be stored in one piece, with no RTF code splitting it.
    EXPECT_TRUE(creada->contenido.contains(QLatin1String("&&&Nombre_Propietario&&&")));

    // Choose it again, make the name bold, centre it, store it.
    escoger(f.Combo_Plantilla, QStringLiteral("Temporada 'Verano'"));
    EXPECT_TRUE(f.Command_Modificar->isEnabled());
    EXPECT_EQ(f.Text_Contrato->toPlainText(), QStringLiteral("Arrendador: &&&Nombre_Propietario&&& fin"));
    seleccionar(f, QStringLiteral("&&&Nombre_Propietario&&&"));
    // The press lands on the toolbar's own button for the action, as a user's click would, instead
    // of triggering the action directly.
    pulsar(f.tbToolBar->widgetForAction(f.boton(QStringLiteral("Negrita"))));
    EXPECT_TRUE(f.boton(QStringLiteral("Negrita"))->isChecked());
    pulsar(f.tbToolBar->widgetForAction(f.boton(QStringLiteral("Centrar"))));
    // The selection made above still stands, so bold, centring and size all apply to the field's
    // mark.
    escoger(f.Combo_Tamaño, QStringLiteral("16"));
    pulsar(f.Command_Modificar);
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("La plantilla ha sido modificada."));

    // The check reads the stored RTF into a new document, so it covers writing and reading back,
    // not just what the editor shows.
    QTextDocument guardado;
    leer_rtf(leer_plantilla(creada->id)->contenido, guardado);
    EXPECT_EQ(guardado.toPlainText(), QStringLiteral("Arrendador: &&&Nombre_Propietario&&& fin"));
    // The mask leaves out the vertical bits, which share the same value with the horizontal ones.
    EXPECT_EQ(guardado.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextCursor c = guardado.find(QStringLiteral("Nombre_Propietario"));
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(c.charFormat().fontPointSize(), 16);
    // Formatting the mark as one selection must not break it up in the stored text.
    EXPECT_TRUE(leer_plantilla(creada->id)->contenido.contains(QLatin1String("&&&Nombre_Propietario&&&")));
    EXPECT_EQ(leer_plantilla(creada->id)->nombre, QStringLiteral("Temporada 'Verano'"));
}

TEST_F(EditorPlantillas, CrearSeNiegaSinNombreConNombreRepetidoYConElEditorVacio)
{
    auto& f = abrir();
    // One answer for each of the four presses. Cancel and the empty name end without a message, so
    // four presses give only two.
    dialogos.textos.push_back(std::nullopt); // Cancel
    dialogos.textos.push_back(QString());    // an empty name
    // Differs from the stored "Vivienda Anual" only in its capitals, and still counts as the same
    // name.
    dialogos.textos.push_back(QStringLiteral("vivienda ANUAL"));
    // A free name gets past the name checks, so this last press meets the refusal for an empty
    // editor.
    dialogos.textos.push_back(QStringLiteral("Nueva"));
    for (int i = 0; i < 4; ++i) pulsar(f.Command_Nueva);
    EXPECT_EQ(mensajes.textos(),
              (QStringList{"Ya existe una plantilla con este nombre, deberá indicar otro nombre.",
                           "Para poder almacenar un contrato nuevo deberá escribir el contrato anteriormente."}));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    EXPECT_EQ(nombres_plantillas().size(), 1);
}

// A template's name typed over the one chosen (its stored name holding a line break,
// shown as a blank): Enter chooses it as a choice from the list does, its text in the
// editor, so Modificar stores that text back on it; a box left by Tab chooses nothing,
// and Modificar stores the editor's text on the template the box names.
TEST_F(EditorPlantillas, EnterSobreUnNombreEscritoEligeLaPlantillaQueMuestraLaCaja)
{
    QTextDocument b;
    b.setPlainText(QStringLiteral("Texto de la segunda"));
    qint64 segunda = 0;
    ASSERT_EQ(crear_plantilla(QStringLiteral("Vivienda\r\nTemporada"), escribir_rtf(b), &segunda),
              ResultadoCrearPlantilla::Creada);
    // Reads the text back from the database each time, so it shows what Modificar stored and not
    // what the editor holds.
    const auto texto_de = [](qint64 id) {
        QTextDocument d;
        leer_rtf(leer_plantilla(id)->contenido, d);
        return d.toPlainText();
    };
    const QString primera_texto = texto_de(plantilla);
    // Enter has to come first: it stores the second template's own text on it and so changes
    // nothing. The Tab round then overwrites that template with the first one's text, which would
    // spoil the Enter round if it came after.
    for (const Salida s : {Salida::Enter, Salida::Tab}) {
        SCOPED_TRACE(nombre_salida(s));
        auto& f = abrir();
        ASSERT_TRUE(activar_ventana(&f));
        // Each round starts with the first template chosen, so its text is in the editor when the
        // other name is typed.
        ASSERT_TRUE(escoger_dato(f.Combo_Plantilla, plantilla));
        ASSERT_EQ(f.Text_Contrato->toPlainText(), primera_texto);
        ASSERT_TRUE(teclear_en_lista(f.Combo_Plantilla, QStringLiteral("Vivienda Temporada"), s));
        EXPECT_EQ(f.Text_Contrato->toPlainText(), s == Salida::Enter ? "Texto de la segunda" : primera_texto);
        ASSERT_TRUE(pulsar(f.Command_Modificar));
        EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("La plantilla ha sido modificada."));
        EXPECT_EQ(texto_de(segunda), s == Salida::Enter ? "Texto de la segunda" : primera_texto);
        EXPECT_EQ(texto_de(plantilla), primera_texto);
        // The name keeps its line break: storing the text must not write back the form with a
        // blank that the box shows.
        EXPECT_EQ(leer_plantilla(segunda)->nombre, QStringLiteral("Vivienda\r\nTemporada"));
        // The next round needs a new screen, not one with this round's choice and text.
        cerrar_pantallas_abiertas();
    }
}

TEST_F(EditorPlantillas, ModificarUnNombreEscritoQueNoExisteSeNiega)
{
    auto& f = abrir();
    // A real choice comes first and turns Modificar on; changing the box's text afterwards leaves
    // a name that no template has.
    escoger(f.Combo_Plantilla, 0);
    f.Combo_Plantilla->setEditText(QStringLiteral("Otra"));
    pulsar(f.Command_Modificar);
    EXPECT_EQ(mensajes.textos(),
              QStringList{"Imposible modificar la plantilla, vuelva a seleccionarla desde la lista desplegable."});
    EXPECT_EQ(leer_plantilla(plantilla)->contenido, plantilla_rtf());
}

TEST_F(EditorPlantillas, EliminarPreguntaYSeLlevaLosContratosDeLaPlantilla)
{
    const qint64 k = nuevo_contrato(plantilla);
    auto& f = abrir();
    escoger(f.Combo_Plantilla, QStringLiteral("Vivienda Anual"));
    // The question is asked on each press, so it appears twice in the messages: once answered No,
    // with the template still there, and once answered Yes.
    mensajes.responder({Respuesta::No});
    pulsar(f.Command_Eliminar);
    EXPECT_TRUE(leer_plantilla(plantilla));
    mensajes.responder({Respuesta::Si});
    pulsar(f.Command_Eliminar);
    EXPECT_EQ(
        mensajes.textos(),
        (QStringList{
            "¿Está seguro que desea eliminar esta plantilla? Perderá todos los contratos generados hasta el momento.",
            "¿Está seguro que desea eliminar esta plantilla? Perderá todos los contratos generados hasta el momento.",
            "La plantilla y los contratos generados han sido eliminados."}));
    EXPECT_EQ(mensajes.visto(0).botones, Botones::SiNo);
    EXPECT_FALSE(leer_plantilla(plantilla));
    // The contract made from the template goes with it, as the question warns.
    EXPECT_FALSE(leer_contrato(k));
    EXPECT_EQ(f.Combo_Plantilla->count(), 0);
    EXPECT_TRUE(f.Text_Contrato->document()->isEmpty());
}

TEST_F(EditorPlantillas, CopiarYPegarGuardanElFormatoYLoDeOtroProgramaEntraComoTexto)
{
    auto& f = abrir();
    escoger(f.Combo_Plantilla, 0);
    seleccionar(f, QStringLiteral("CONTRATO"));
    // The editor's own copy puts RTF beside the plain text, and pasting uses it to keep the bold.
    pulsar(f.tbToolBar->widgetForAction(f.boton(QStringLiteral("Copiar"))));
    const QMimeData* m = QApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->hasFormat(QStringLiteral("text/rtf")));
    EXPECT_EQ(m->text(), QStringLiteral("CONTRATO"));

    // Going to the end drops the selection, so the paste adds a second CONTRATO instead of
    // replacing the first.
    f.Text_Contrato->moveCursor(QTextCursor::End);
    pulsar(f.tbToolBar->widgetForAction(f.boton(QStringLiteral("Pegar"))));
    EXPECT_TRUE(f.Text_Contrato->toPlainText().endsWith(QStringLiteral("CONTRATO")));
    QTextCursor fin(f.Text_Contrato->document());
    fin.movePosition(QTextCursor::End);
    EXPECT_EQ(fin.charFormat().fontWeight(), QFont::Bold);

    // From another program: its formatting stays behind.
    auto* ajeno = new QMimeData;
    ajeno->setHtml(QStringLiteral("<b>ajeno</b>"));
    ajeno->setText(QStringLiteral("ajeno"));
    QApplication::clipboard()->setMimeData(ajeno);
    f.Text_Contrato->moveCursor(QTextCursor::End);
    pulsar(f.tbToolBar->widgetForAction(f.boton(QStringLiteral("Pegar"))));
    EXPECT_TRUE(f.Text_Contrato->toPlainText().endsWith(QStringLiteral("CONTRATOajeno")));
}

TEST_F(EditorPlantillas, PegarSinNadaEnElPortapapelesNoBorraLaSeleccion)
{
    auto& f = abrir();
    escoger(f.Combo_Plantilla, 0);
    const QString antes = f.Text_Contrato->toPlainText();
    // Pasting normally replaces the selection, so with nothing to paste the selected word could be
    // lost. It must stay, and the Cut below relies on it being still selected.
    seleccionar(f, QStringLiteral("CONTRATO"));
    QApplication::clipboard()->clear();
    pulsar(f.tbToolBar->widgetForAction(f.boton(QStringLiteral("Pegar"))));
    EXPECT_EQ(f.Text_Contrato->toPlainText(), antes);
    // Cut takes the selection away and leaves it on the clipboard.
    pulsar(f.tbToolBar->widgetForAction(f.boton(QStringLiteral("Cortar"))));
    EXPECT_FALSE(f.Text_Contrato->toPlainText().contains(QStringLiteral("CONTRATO")));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("CONTRATO"));
}

TEST_F(EditorPlantillas, UnColorCanceladoNoCambiaNada)
{
    auto& f = abrir();
    escribir(f, QStringLiteral("texto"));
    seleccionar(f, QStringLiteral("texto"));
    // An empty answer stands for Cancel in the colour picker.
    dialogos.colores.push_back(std::nullopt);
    pulsar(f.tbToolBar->widgetForAction(f.boton(QStringLiteral("ColorLetra"))));
    // NoBrush means that no colour was ever set, which is different from having black applied.
    EXPECT_EQ(formato_de(f, QStringLiteral("texto")).foreground().style(), Qt::NoBrush);
    dialogos.colores.push_back(QColor(0, 0, 200));
    seleccionar(f, QStringLiteral("texto"));
    pulsar(f.tbToolBar->widgetForAction(f.boton(QStringLiteral("ColorLetra"))));
    EXPECT_EQ(formato_de(f, QStringLiteral("texto")).foreground().color(), QColor(0, 0, 200));
}

TEST_F(EditorPlantillas, ElLogotipoEntraEnElTextoSinTocarElPortapapeles)
{
    auto& f = abrir();
    // Text of the user's own, there to show whether inserting the logo passes through the
    // clipboard.
    QApplication::clipboard()->setText(QStringLiteral("lo del usuario"));
    // No logo file exists yet, so the first press reports an error and leaves the editor empty.
    pulsar(f.Command_Logotipo);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error ")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    EXPECT_TRUE(f.Text_Contrato->document()->isEmpty());

    QImage img(60, 30, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray jpg;
    QBuffer b(&jpg);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG");
    escribir_fichero(QStringLiteral("logotipo.jpg"), jpg);
    pulsar(f.Command_Logotipo);
    EXPECT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("lo del usuario"));
    // Qt holds an inline image as a single object replacement character, so the text is exactly
    // one character long.
    EXPECT_EQ(f.Text_Contrato->toPlainText(), QString(QChar::ObjectReplacementCharacter));

    dialogos.textos.push_back(QStringLiteral("Con logo"));
    pulsar(f.Command_Nueva);
    const QString rtf = buscar_plantilla(QStringLiteral("Con logo"))->contenido;
    EXPECT_TRUE(rtf.contains(QLatin1String("\\jpegblip")));
    // The first 64 hex digits are the first 32 bytes of the JPEG file, found as they are in the
    // stored RTF.
    EXPECT_TRUE(rtf.contains(QString::fromLatin1(jpg.toHex().left(64))));
}

TEST_F(EditorPlantillas, RestaurarPreguntaYEmpiezaDeNuevo)
{
    auto& f = abrir();
    escoger(f.Combo_Plantilla, 0);
    mensajes.responder({Respuesta::Si});
    pulsar(f.Command_Restaurar);
    EXPECT_EQ(mensajes.textos(),
              QStringList{"¿Está seguro que desea restaurar? Perderá toda la información introducida."});
    EXPECT_TRUE(f.Text_Contrato->document()->isEmpty());
    EXPECT_TRUE(f.Combo_Plantilla->currentText().isEmpty());
    // Restoring empties the editor and the box but leaves Modificar on, and the stored template
    // keeps its contents.
    EXPECT_TRUE(f.Command_Modificar->isEnabled());
    EXPECT_EQ(leer_plantilla(plantilla)->contenido, plantilla_rtf());
}

} // namespace
} // namespace velmora
