// The Word receipt templates screen and the field inserter, pressed as the user does.
#include "contracts/contratos_servicios.h"
#include "contracts/ficha_plantillas.h"
#include "contracts/ficha_word.h"
#include "contracts/rtf.h"
#include "core/registro_pantallas.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "data/traspasos_contratos.h"
#include "support/entorno.h"
#include "support/pulsar.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QMimeData>
#include <QSysInfo>

namespace velmora::prueba {
namespace {

// A minimal RTF text whose \'ab and \'bb are the guillemets in the Windows Latin code page, so it
// reads «Mes». It serves both as the model for new templates and as the contents of the templates
// that the tests put in place, and a created template is compared with it byte for byte.
const QByteArray SEMILLA = "{\\rtf1\\ansi \\'abMes\\'bb\\par}";

// Drives the receipt templates screen over a temporary folder that starts with the model file and
// one template, Antigua.doc. Each test passes its actions to con_pantalla, which opens the screen
// modally and runs them inside it, and then checks what stays behind once it has closed: files,
// stored defaults, messages and the dialogs opened.
class FichaPlantillas : public EntornoPrueba {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below write into the folder it provides.
        EntornoPrueba::SetUp();
        registrar_pantallas_contratos();
        // New templates are copied from this file, which is why a test can make creation fail by
        // deleting it.
        escribir_fichero(QStringLiteral("ejemplo.doc"), SEMILLA);
        QDir(carpeta.path()).mkdir(QStringLiteral("Plantillas"));
        escribir_fichero(QStringLiteral("Plantillas/Antigua.doc"), SEMILLA);
    }

    // Opens the screen through the registry and runs `paso` on it as the user.
    void con_pantalla(const std::function<void(Ficha_Plantillas&)>& paso)
    {
        // The step is only queued here and runs when the screen opens below. Capturing `paso` by
        // reference holds because the modal screen ends before this function returns. The cast
        // relies on Ficha_Plantillas being the first dialog to open.
        modal.pasos.push_back([&](QDialog& d) {
            auto& f = static_cast<Ficha_Plantillas&>(d);
            // The widgets' isVisible is true only once their window is shown, and the tests check
            // it.
            f.show();
            paso(f);
            return int(QDialog::Rejected);
        });
        // A failed assertion leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Plantillas"), nullptr));
    }

    QString por_defecto(const QString& quien) const { return leer_plantilla_predeterminada(quien); }
};

TEST_F(FichaPlantillas, CrearUnaPlantillaPredeterminadaAbreElInsertorDeCampos)
{
    con_pantalla([&](Ficha_Plantillas& f) {
        EXPECT_EQ(f.windowTitle(), "Velmora - Crear Plantillas");
        ASSERT_EQ(f.List_Plantillas->count(), 1);
        EXPECT_EQ(f.List_Plantillas->item(0)->text(), "Antigua.doc");
        EXPECT_EQ(f.Combo_Plantillas->currentText(), "Selecciona ...");
        EXPECT_FALSE(f.Command_Eliminar->isVisible());
        // Characters a file name cannot hold become "-" as they are typed.
        escribir(f.Text_Titulo, "Recibo/Clientes: 2?");
        EXPECT_EQ(f.Text_Titulo->text(), "Recibo-Clientes- 2-");
        pulsar(f.Check_Predeterminada);
        escoger(f.Combo_Plantillas, "Propietarios");
        pulsar(f.Command_Guardar);
    });
    const QString nueva = ruta("Plantillas/Recibo-Clientes- 2-.doc");
    EXPECT_EQ(leer_fichero("Plantillas/Recibo-Clientes- 2-.doc"), SEMILLA);
    // The default is kept separately for each kind of recipient: choosing Propietarios leaves
    // Clientes with the value that stands for no choice.
    EXPECT_EQ(por_defecto("Propietarios"), "Recibo-Clientes- 2-.doc");
    EXPECT_EQ(por_defecto("Clientes"), "Plantilla Predeterminada");
    // Saving leads straight on to the field inserter, which finds the new file through the shared
    // path checked next and hands it to the word processor.
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Plantillas", "Ficha_Word"}));
    EXPECT_EQ(g_contratos.ruta_plantilla_word, nueva);
    EXPECT_EQ(escritorio.procesador_textos, QStringList{nueva});
    EXPECT_TRUE(mensajes.vistos.empty());
    // A new template lists among the receipt screens' choices.
    EXPECT_TRUE(plantillas_word().contains("Recibo-Clientes- 2-.doc"));
}

TEST_F(FichaPlantillas, RechazosAlCrear)
{
    con_pantalla([&](Ficha_Plantillas& f) {
        // The steps in this block build on each other: the title, the ticked box and the chosen
        // recipient stay on the screen from one refusal to the next.
        pulsar(f.Command_Guardar);
        EXPECT_EQ(mensajes.ultimo().texto, "Debe indicar un titulo para la plantilla");
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);

        // "Antigua" clashes with Antigua.doc, so the extension must be added before looking for an
        // existing file.
        escribir(f.Text_Titulo, "Antigua");
        pulsar(f.Check_Predeterminada);
        pulsar(f.Command_Guardar);
        EXPECT_EQ(mensajes.ultimo().texto,
                  "Despliege el menú, para seleccionar a quien se le asigna la plantilla predeterminada");

        // A name that is there already is refused, and the default is not moved to it.
        escoger(f.Combo_Plantillas, "Clientes");
        pulsar(f.Command_Guardar);
        EXPECT_EQ(mensajes.ultimo().texto,
                  "Ya existe una plantilla, con el mismo nombre. Deberá indicar otro nombre, para poder almacenarla");

        // A title ending in .doc is not given the extension twice; without the seed nothing is made.
        QFile::remove(ruta("ejemplo.doc"));
        f.Text_Titulo->clear();
        escribir(f.Text_Titulo, "Nueva.doc");
        pulsar(f.Command_Guardar);
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("Ocurrió un Error ")) << mensajes.ultimo().texto.toStdString();
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Ninguno);
    });
    // The failed copy left no file in the list, and although the default box was ticked with
    // Clientes chosen, the default did not move either.
    EXPECT_EQ(plantillas_word(), QStringList{"Antigua.doc"});
    EXPECT_EQ(por_defecto("Clientes"), "Plantilla Predeterminada");
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Plantillas"});
    // One message for each of the four refusals, and none besides.
    EXPECT_EQ(mensajes.vistos.size(), 4u);

    // With the seed back the same title makes "Nueva.doc", and the default follows it.
    escribir_fichero(QStringLiteral("ejemplo.doc"), SEMILLA);
    con_pantalla([&](Ficha_Plantillas& f) {
        escribir(f.Text_Titulo, "Nueva.doc");
        pulsar(f.Check_Predeterminada);
        escoger(f.Combo_Plantillas, "Clientes");
        pulsar(f.Command_Guardar);
    });
    EXPECT_EQ(plantillas_word(), (QStringList{"Antigua.doc", "Nueva.doc"}));
    EXPECT_EQ(por_defecto("Clientes"), "Nueva.doc");
}

TEST_F(FichaPlantillas, ModificarYEliminarUnaPlantillaDeLaLista)
{
    con_pantalla([&](Ficha_Plantillas& f) {
        // A double click on the row loads that template: its title is locked, and Guardar gives
        // way to the buttons for an existing one.
        ASSERT_TRUE(doble_pulsar_celda(f.List_Plantillas, 0, 0));
        EXPECT_EQ(f.Text_Titulo->text(), "Antigua.doc");
        EXPECT_FALSE(f.Text_Titulo->isEnabled());
        EXPECT_FALSE(f.Command_Guardar->isVisible());
        pulsar(f.Check_Predeterminada);
        escoger(f.Combo_Plantillas, "Clientes");
        // Modificar does two things: it stores the default for the chosen recipient and opens the
        // template in the word processor.
        pulsar(f.Command_Modificar);
        EXPECT_EQ(por_defecto("Clientes"), "Antigua.doc");
        EXPECT_EQ(escritorio.procesador_textos, QStringList{ruta("Plantillas/Antigua.doc")});

        // No: nothing happens. Yes: the file goes and the screen is back to a new template.
        mensajes.responder({Respuesta::No});
        pulsar(f.Command_Eliminar);
        EXPECT_TRUE(QFile::exists(ruta("Plantillas/Antigua.doc")));
        mensajes.responder({Respuesta::Si});
        pulsar(f.Command_Eliminar);
        EXPECT_FALSE(QFile::exists(ruta("Plantillas/Antigua.doc")));
        EXPECT_EQ(mensajes.ultimo().texto, "La plantilla ha sido eliminada");
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Informacion);
        EXPECT_TRUE(f.Text_Titulo->isEnabled());
        EXPECT_TRUE(f.Text_Titulo->text().isEmpty());
        EXPECT_TRUE(f.Command_Guardar->isVisible());
        EXPECT_EQ(f.List_Plantillas->count(), 1); // the list is the folder as it was on opening
    });
    // The default goes on naming the deleted template.
    EXPECT_EQ(por_defecto("Clientes"), "Antigua.doc");
}

TEST_F(FichaPlantillas, UnBorradoQueFallaNoSeDaPorHecho)
{
    // On Unix systems deleting a file depends on the permissions of its folder, not on its own, so
    // a read-only file could still be removed. The refusal expected here therefore has to come
    // from a check on the file itself.
    QFile::setPermissions(ruta("Plantillas/Antigua.doc"), QFile::ReadOwner);
    con_pantalla([&](Ficha_Plantillas& f) {
        ASSERT_TRUE(doble_pulsar_celda(f.List_Plantillas, 0, 0));
        mensajes.responder({Respuesta::Si});
        pulsar(f.Command_Eliminar);
        EXPECT_EQ(mensajes.ultimo().texto, "Ocurrió un Error:Permiso denegado");
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Ninguno);
        // A title that is still locked shows that the screen kept the template selected and did
        // not reset as it does after a deletion.
        EXPECT_FALSE(f.Text_Titulo->isEnabled());
        // Open in the word processor: not deleted either.
        QFile::setPermissions(ruta("Plantillas/Antigua.doc"), QFile::ReadOwner | QFile::WriteOwner);
        escribir_fichero("Plantillas/.~lock.Antigua.doc#", ",otro,otro-puesto,14.12.2026 10:00,file:///x;");
        mensajes.responder({Respuesta::Si});
        pulsar(f.Command_Eliminar);
        EXPECT_TRUE(mensajes.ultimo().texto.contains("abierta en el procesador de textos"));
    });
    EXPECT_TRUE(QFile::exists(ruta("Plantillas/Antigua.doc")));
    // Covers both attempts: neither one may announce a deletion.
    EXPECT_FALSE(mensajes.textos().contains("La plantilla ha sido eliminada"));
}

// A lock left by a word processor that crashed on this machine (named with its domain):
// nothing holds the template, so it is deleted and the stale lock goes with it.
TEST_F(FichaPlantillas, UnBloqueoAbandonadoNoImpideEliminarLaPlantilla)
{
    const QString bloqueo = QStringLiteral("Plantillas/.~lock.Antigua.doc#");
    // Takes the host name up to its first dot, in capitals, and adds a domain: a machine called
    // puesto7 is written PUESTO7.oficina.local. The lock counts as local only if case and domain
    // are ignored in the comparison.
    escribir_fichero(bloqueo, (",ana," + QSysInfo::machineHostName().section(u'.', 0, 0).toUpper()
                               + ".oficina.local,14.12.2026 10:00,file:///x;")
                                  .toUtf8());
    con_pantalla([&](Ficha_Plantillas& f) {
        ASSERT_TRUE(doble_pulsar_celda(f.List_Plantillas, 0, 0));
        mensajes.responder({Respuesta::Si});
        pulsar(f.Command_Eliminar);
        EXPECT_EQ(mensajes.ultimo().texto, "La plantilla ha sido eliminada");
    });
    EXPECT_FALSE(QFile::exists(ruta("Plantillas/Antigua.doc")));
    EXPECT_FALSE(QFile::exists(ruta(bloqueo)));
}

// Adds nothing to the base; it gives the field inserter's tests a group of their own, without the
// files that the templates screen needs.
class FichaWord : public EntornoPrueba {};

TEST_F(FichaWord, UnCampoYElLogotipoVanAlPortapapelesComoTextoEnriquecido)
{
    escribir_fichero(QStringLiteral("Plantillas/R.doc"), SEMILLA);
    // The inserter takes its template from this shared path, so it has to be set before the screen
    // opens.
    g_contratos.ruta_plantilla_word = ruta("Plantillas/R.doc");
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Word&>(d);
        f.show();
        EXPECT_EQ(f.windowTitle(), "Campos Insertables ...");
        EXPECT_EQ(f.Combo_Campos->count(), 51);
        // The template has already gone to the word processor by the time this step runs, before
        // any button is pressed.
        EXPECT_EQ(escritorio.procesador_textos, QStringList{ruta("Plantillas/R.doc")});

        escoger(f.Combo_Campos, "Fecha_Hoy");
        const QMimeData* m = QApplication::clipboard()->mimeData();
        EXPECT_EQ(m->text(), "\u00abFecha_Hoy\u00bb");
        // The field travels as plain text and as RTF at once. Trimming allows for blank space or a
        // paragraph end around the field in the RTF form.
        EXPECT_EQ(texto_de_rtf(QString::fromLatin1(m->data("text/rtf"))).trimmed(), "\u00abFecha_Hoy\u00bb");

        // No logo yet: the settings menu is named and the clipboard stays as it was.
        pulsar(f.Command_Logotipo);
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
        EXPECT_TRUE(mensajes.ultimo().texto.contains("Opciones - Datos Empresa"));
        EXPECT_EQ(QApplication::clipboard()->text(), "\u00abFecha_Hoy\u00bb");

        QImage logo(20, 10, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // The logo appears while the screen is open, and the same button finds it without
        // reopening.
        EXPECT_TRUE(logo.save(ruta("Logotipo.JPG"), "JPG"));
        pulsar(f.Command_Logotipo);
        // The clipboard's data is fetched again because the earlier pointer belongs to contents
        // that have since been replaced.
        const QMimeData* l = QApplication::clipboard()->mimeData();
        EXPECT_TRUE(l->hasImage());
        EXPECT_TRUE(l->data("text/rtf").contains("\\jpegblip")) << l->data("text/rtf").left(200).data();
        return int(QDialog::Rejected);
    });
    mostrar_pantalla<Ficha_Word>(nullptr);
    // The only message is the one about the missing logo; the second press adds none.
    EXPECT_EQ(mensajes.vistos.size(), 1u);
}

TEST_F(FichaWord, UnaPlantillaQueYaNoEstaSeDiceAlAbrir)
{
    g_contratos.ruta_plantilla_word = ruta("Plantillas/Borrada.doc");
    // No step is queued, so the message comes from the opening itself and not from a button.
    mostrar_pantalla<Ficha_Word>(nullptr);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith("Ocurrió un Error No se encuentra la plantilla"));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    EXPECT_TRUE(escritorio.procesador_textos.isEmpty());
}

} // namespace
} // namespace velmora::prueba
