// Documents of a property: names made from titles, the folder listing, and the
// screen's add, replace, open and delete.

#include "entorno_casas.h"
#include "properties/casas_acciones.h"
#include "properties/documentos_casas_datos.h"
#include "support/fallos.h"
#include "support/pulsar.h"

#include "data/formatos.h"
#include "data/paleta.h"
#include "support/pulsar.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Checks how a property's documents are named, listed, stored, replaced and deleted. The naming
// functions are tried alone against tables of titles and file names; the screen is then driven
// through its own buttons. Each screen test queues its steps before the opening call, because the
// dialog is modal and the steps run inside that call. Answers to messages and files to be chosen
// are queued in the same way, before the press that needs them. The folder on disk is read
// afterwards to confirm what the screen reported.
struct CasoNombre {
    const char* titulo;
    const char* origen;
    const char* fichero;
};

// Each CasoNombre of the table becomes a test of its own, so one failing name does not hide the
// others.
class NombresDocumentos : public ::testing::TestWithParam<CasoNombre> {};

// The name comes from the title and the extension from the chosen file; the rest of the source's
// name is dropped.
TEST_P(NombresDocumentos, ElTituloLimpioConLaExtensionDelOrigen)
{
    const CasoNombre& c = GetParam();
    EXPECT_EQ(nombre_documento(QString::fromUtf8(c.titulo), QString::fromUtf8(c.origen)), QString::fromUtf8(c.fichero));
}

// "plano.final.docx" gives just "docx", its last extension. The dot in "carpeta.v2" belongs to a
// folder, and the one that starts ".bashrc" opens the name, so neither yields an extension.
// Slashes, "*" and "?" become dashes and leading dots go, so a title like "../../etc/passwd" ends
// as one file name that cannot lead out of the property's folder.
INSTANTIATE_TEST_SUITE_P(Casos, NombresDocumentos,
                         ::testing::Values(CasoNombre{"Escritura", "/home/ana/docs/escritura.pdf", "Escritura.pdf"},
                                           CasoNombre{"Plano", "/tmp/plano.final.docx", "Plano.docx"},
                                           CasoNombre{"Foto fachada", "foto.jpeg", "Foto fachada.jpeg"},
                                           CasoNombre{"Léeme", "/tmp/carpeta.v2/LEEME", "Léeme"},
                                           CasoNombre{"Acta 1/2", "acta.pdf", "Acta 1-2.pdf"},
                                           CasoNombre{"a*b?c", "x.txt", "a-b-c.txt"},
                                           CasoNombre{"../../etc/passwd", "x.pdf", "-.-etc-passwd.pdf"},
                                           CasoNombre{".oculto", "x.pdf", "oculto.pdf"},
                                           CasoNombre{"Nota", "/tmp/.bashrc", "Nota"}));

// The reverse way, from file name to the title shown in the list. Only the last extension goes, so
// "Acta 1.2.pdf" keeps its "1.2", and ".pdf" stays whole because a title must not end up empty.
TEST(TitulosDocumentos, SinSuUltimaExtensionYEnteroSiNoLaTiene)
{
    const std::pair<const char*, const char*> casos[] = {
        {"Contrato.pdf", "Contrato"}, {"Plano.docx", "Plano"}, {"Acta 1.2.pdf", "Acta 1.2"},
        {".notas.txt", ".notas"},     {".pdf", ".pdf"},        {"ab", "ab"},
    };
    for (const auto& [nombre, titulo] : casos)
        EXPECT_EQ(titulo_documento(QString::fromUtf8(nombre)), QString::fromUtf8(titulo)) << nombre;
}

// Gives each test two properties, so that mixing up their folders shows, and three source files
// whose contents tell which one was copied.
class DocumentosCasas : public EntornoCasas {
protected:
    // Overriding SetUp replaces the base version, so it is called explicitly, and first: the
    // properties and files below are created in the surroundings it prepares.
    void SetUp() override
    {
        EntornoCasas::SetUp();
        id = casa("R1", "Calle Mayor 1");
        otra = casa("R2", "Avenida Sol 3");
        escribir_fichero(QStringLiteral("origen/escritura.pdf"), "uno");
        escribir_fichero(QStringLiteral("origen/escritura2.pdf"), "dos");
        escribir_fichero(QStringLiteral("origen/plano.docx"), "plano");
    }
    // Each property has its own folder, named by its id and not by its address or reference.
    QString carpeta_casa(qint64 casa) const
    {
        return ruta(QStringLiteral("documentos/casas/") + QString::number(casa));
    }
    // Opens the screen of property `casa` and runs `paso` on it in place of the user.
    void con_pantalla(qint64 casa, const std::function<void(Ficha_Documentos_Casas&)>& paso)
    {
        // The step is queued before the screen opens. Capturing paso by reference is sound here
        // because the opening call below runs the step before this method returns.
        modal.pasos.push_back([&](QDialog& d) {
            paso(static_cast<Ficha_Documentos_Casas&>(d));
            return 0;
        });
        abrir_documentos_casa(casa, nullptr);
    }
    // Goes through the screen as a user would. The file for the picker is queued before Examinar
    // is pressed, and an empty origin stands for a picker closed without a choice.
    void guardar(Ficha_Documentos_Casas& f, const QString& titulo, const QString& origen)
    {
        f.Text_Titulo->clear();
        escribir(f.Text_Titulo, titulo);
        dialogos.ficheros.push_back(origen.isEmpty() ? QString() : ruta(origen));
        pulsar(f.Command_Examinar);
        pulsar(f.Command_Guardar);
    }
    static QStringList titulos(const Ficha_Documentos_Casas& f)
    {
        QStringList r;
        // A cell without an item gives an empty title, so the empty row of a list with no
        // documents can be compared like any other.
        for (int i = 0; i < f.grid_documentos->rowCount(); ++i)
            r << (f.grid_documentos->item(i, 2) ? f.grid_documentos->item(i, 2)->text() : QString());
        return r;
    }
    qint64 id = 0, otra = 0;
};

// Follows a document from the boxes to the folder, the list and the desktop, then opens another
// property to show that nothing is carried over.
TEST_F(DocumentosCasas, AbrirCreaLaCarpetaYGuardarCopiaConSuTitulo)
{
    con_pantalla(id, [&](Ficha_Documentos_Casas& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Velmora - Documentos Aportados"));
        EXPECT_EQ(f.Label_Titulo->text(), QStringLiteral("Documentos Aportados: Calle Mayor 1"));
        EXPECT_EQ(f.Label_ID->text(), QString::number(id));
        // The folder exists as soon as the screen is open, before any document is saved.
        EXPECT_TRUE(QDir(carpeta_casa(id)).exists());

        pulsar(f.Command_Opcion);
        EXPECT_EQ(titulos(f), QStringList{""}); // header and one empty row
        // The empty row stands for no document, so a double click there must not hand anything to
        // the desktop.
        doble_pulsar_celda(f.grid_documentos, 0, 2);
        EXPECT_TRUE(escritorio.abiertos.isEmpty());
        pulsar(f.Command_Opcion);

        guardar(f, QStringLiteral("Escritura"), QStringLiteral("origen/escritura.pdf"));
        guardar(f, QStringLiteral("Plano 1/2"), QStringLiteral("origen/plano.docx"));
        EXPECT_EQ(mensajes.textos(), (QStringList{"Los datos se han guardado correctamente.",
                                                  "Los datos se han guardado correctamente."}));
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Informacion);
        EXPECT_TRUE(f.Text_Titulo->text().isEmpty());
        EXPECT_TRUE(f.Text_Archivo->text().isEmpty());

        pulsar(f.Command_Opcion);
        // The second title was typed "Plano 1/2". The list reads the names of the stored files, so
        // it shows the cleaned form.
        EXPECT_EQ(titulos(f), (QStringList{"Escritura", "Plano 1-2"}));
        EXPECT_EQ(f.grid_documentos->item(0, 1)->text(), formato_fecha(QDate::currentDate()));
        // The row shows a title without extension, yet the path opened must carry ".docx".
        doble_pulsar_celda(f.grid_documentos, 1, 2);
        EXPECT_EQ(escritorio.abiertos, QStringList{QDir(carpeta_casa(id)).filePath("Plano 1-2.docx")});
    });
    EXPECT_EQ(leer_fichero(QStringLiteral("documentos/casas/%1/Escritura.pdf").arg(id)), QByteArray("uno"));
    // Working on the first property must not create a folder for the second; that one appears when
    // its own screen is opened, as checked at the end.
    EXPECT_FALSE(QDir(carpeta_casa(otra)).exists());

    // Another property: its own folder and an empty list, never the first one's documents.
    con_pantalla(otra, [&](Ficha_Documentos_Casas& f) {
        EXPECT_EQ(f.Label_ID->text(), QString::number(otra));
        EXPECT_EQ(f.Label_Titulo->text(), QStringLiteral("Documentos Aportados: Avenida Sol 3"));
        pulsar(f.Command_Opcion);
        EXPECT_EQ(titulos(f), QStringList{""});
    });
    EXPECT_TRUE(QDir(carpeta_casa(otra)).exists());
}

// A title that is already taken leads to a question. "No" keeps both the stored file and what was
// typed; "Sí" replaces the content under the same name.
TEST_F(DocumentosCasas, MismoTituloPreguntaAntesDeReemplazar)
{
    con_pantalla(id, [&](Ficha_Documentos_Casas& f) {
        guardar(f, QStringLiteral("Escritura"), QStringLiteral("origen/escritura.pdf"));
        mensajes.responder({Respuesta::No});
        guardar(f, QStringLiteral("Escritura"), QStringLiteral("origen/escritura2.pdf"));
        // The first is the confirmation of the earlier save, the second the question, which is why
        // index 1 is looked at below.
        ASSERT_EQ(mensajes.vistos.size(), 2u);
        EXPECT_EQ(mensajes.visto(1).texto,
                  QStringLiteral("Ya existe un documento con el título Escritura. ¿Desea reemplazarlo?"));
        EXPECT_EQ(mensajes.visto(1).botones, Botones::SiNo);
        EXPECT_EQ(leer_fichero(QStringLiteral("documentos/casas/%1/Escritura.pdf").arg(id)), QByteArray("uno"));
        EXPECT_EQ(f.Text_Titulo->text(), QStringLiteral("Escritura")); // kept for another try

        mensajes.responder({Respuesta::Si});
        // Guardar alone is enough: after the "No" the title and the chosen file are still in their
        // boxes.
        pulsar(f.Command_Guardar);
        EXPECT_EQ(leer_fichero(QStringLiteral("documentos/casas/%1/Escritura.pdf").arg(id)), QByteArray("dos"));
        // Hidden files are counted as well, so a temporary copy left behind would show up as a
        // second entry.
        EXPECT_EQ(QDir(carpeta_casa(id)).entryList(QDir::Files | QDir::Hidden).size(), 1);
    });
}

// An incomplete form is answered by a colour and not by a message, while a copy that fails is
// reported and leaves nothing in the folder.
TEST_F(DocumentosCasas, SinTituloOSinFicheroNoHayMensajeYUnaCopiaFallidaSeComunica)
{
    // The colours compared below are read from g_paleta, so it is set up before the screen opens.
    establecer_paleta();
    con_pantalla(id, [&](Ficha_Documentos_Casas& f) {
        guardar(f, QStringLiteral("Escritura"), QString());
        // A title without a file marks the file box with the delete colour. Once a file is chosen
        // the box returns to its usual colour, even though the title is then the part left out.
        EXPECT_EQ(f.Text_Archivo->palette().color(QPalette::Disabled, QPalette::Base), color_de(g_paleta.color_borrar));
        guardar(f, QString(), QStringLiteral("origen/escritura.pdf"));
        EXPECT_EQ(f.Text_Archivo->palette().color(QPalette::Disabled, QPalette::Base),
                  color_de(g_paleta.color_fila_impar));
        EXPECT_TRUE(mensajes.vistos.empty());

        QFile::remove(ruta(QStringLiteral("origen/escritura.pdf"))); // gone since it was chosen
        // Just the title has to be filled in again. The path chosen before is still in its box,
        // although its file has been removed.
        f.Text_Titulo->setText(QStringLiteral("Escritura"));
        pulsar(f.Command_Guardar);
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        // The text is compared by its start because the reason that follows depends on the
        // failure.
        EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrio un Error: ")));
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
        EXPECT_TRUE(QDir(carpeta_casa(id)).entryList(QDir::Files | QDir::Hidden).isEmpty());
    });
}

// A full disk while a document is copied over an older one: the user reads why in
// Spanish and which file, the old document stays whole, and no copy is left beside it.
TEST_F(DocumentosCasas, UnDiscoLlenoDejaElDocumentoViejoYDiceQueNoQuedaEspacio)
{
    // At 200,000 bytes the source is far above the 4,096 that the simulated disk accepts, so the
    // write fails part of the way through.
    escribir_fichero(QStringLiteral("origen/grande.pdf"), QByteArray(200'000, 'g'));
    con_pantalla(id, [&](Ficha_Documentos_Casas& f) {
        guardar(f, QStringLiteral("Escritura"), QStringLiteral("origen/escritura.pdf"));
        // Dropped so that the question is message 0 and the error message 1.
        mensajes.vistos.clear();
        mensajes.responder({Respuesta::Si});
        {
            // The limit lasts as long as this object. The block ends it right after the save, so
            // that the checks that follow run with a normal disk.
            DiscoLleno lleno(4096);
            guardar(f, QStringLiteral("Escritura"), QStringLiteral("origen/grande.pdf"));
        }
        ASSERT_EQ(mensajes.vistos.size(), 2u);
        EXPECT_EQ(mensajes.visto(1).texto, QStringLiteral("Ocurrio un Error: No se ha podido escribir el fichero ")
                                               + QDir(carpeta_casa(id)).filePath(QStringLiteral("Escritura.pdf"))
                                               + QStringLiteral(": No queda espacio en el disco."));
    });
    EXPECT_EQ(leer_fichero(QStringLiteral("documentos/casas/%1/Escritura.pdf").arg(id)), QByteArray("uno"));
    // The exact list, hidden files included, shows that the failed copy left no partial file next
    // to the old document.
    EXPECT_EQ(QDir(carpeta_casa(id)).entryList(QDir::Files | QDir::Hidden), QStringList{"Escritura.pdf"});
}

// The files are put into the folder directly, so the list must cope with names that its own save
// would not make. Deleting follows the row that is chosen, not the one under the pointer.
TEST_F(DocumentosCasas, ListaTambienNombresRarosYBorraLaFilaElegida)
{
    escribir_fichero(QStringLiteral("documentos/casas/%1/.notas.txt").arg(id), "n");
    escribir_fichero(QStringLiteral("documentos/casas/%1/ab").arg(id), "x");
    escribir_fichero(QStringLiteral("documentos/casas/%1/Plano.docx").arg(id), "p");
    con_pantalla(id, [&](Ficha_Documentos_Casas& f) {
        pulsar(f.Command_Opcion);
        // A hidden file is no document of the list.
        EXPECT_EQ(titulos(f), (QStringList{"ab", "Plano"}));

        // After a listing the current row is the last one: the right button offers it.
        pulsar_celda_con_derecho(f.grid_documentos, 0, 2);
        // The right click falls on row 0, yet the menu names "Plano", the current row.
        EXPECT_EQ(f.Menu_Borrar->text(), QStringLiteral("Eliminar: Plano"));
        mensajes.responder({Respuesta::No});
        pulsar(f.Menu_Borrar);
        EXPECT_TRUE(QFile::exists(QDir(carpeta_casa(id)).filePath("Plano.docx")));

        pulsar_celda(f.grid_documentos, 0, 2);
        // Row 0, "ab", was chosen with the left button just before. The right click on row 1 does
        // not move the choice, so "ab" is the file deleted and "Plano" the one left.
        pulsar_celda_con_derecho(f.grid_documentos, 1, 2); // the right button acts on the chosen row
        pulsar(f.Menu_Borrar);
        // The first question was answered "No" and has no follow-up. The second had no prepared
        // answer, which lets the deletion go ahead, so its confirmation comes third.
        EXPECT_EQ(mensajes.textos(), (QStringList{"¿Esta seguro que desea eliminar la información?",
                                                  "¿Esta seguro que desea eliminar la información?",
                                                  "Los datos se han eliminado correctamente"}));
        EXPECT_EQ(titulos(f), (QStringList{"Plano"}));
    });
}

// A title of blanks or dots would leave the extension alone as the file's name.
TEST_F(DocumentosCasas, TitleOfBlanksOrDotsIsRefusedWithAMessage)
{
    // With the title cleaned away, ".pdf" would lose its leading dot and become "pdf". A file of
    // that name is already there, so a save that got through would ask to replace it or change its
    // content.
    escribir_fichero(QStringLiteral("documentos/casas/%1/pdf").arg(id), "ya estaba");
    con_pantalla(id, [&](Ficha_Documentos_Casas& f) {
        EXPECT_TRUE(activar_ventana(&f));
        for (const char* titulo : {"   ", "...", " . .", ".. "}) {
            mensajes.vistos.clear();
            f.Text_Titulo->setText(QString::fromUtf8(titulo));
            // Both boxes are filled again for each title, so each round is judged by its title
            // alone.
            f.Text_Archivo->setText(ruta(QStringLiteral("origen/escritura.pdf")));
            pulsar(f.Command_Guardar);
            ASSERT_EQ(mensajes.vistos.size(), 1u) << titulo;
            EXPECT_EQ(mensajes.visto(0).texto,
                      "El título no sirve como nombre de fichero: escriba al menos una letra o un número.");
            EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
        }
    });
    EXPECT_EQ(QDir(carpeta_casa(id)).entryList(QDir::Files | QDir::Hidden), QStringList{"pdf"});
    EXPECT_EQ(leer_fichero(QStringLiteral("documentos/casas/%1/pdf").arg(id)), "ya estaba");
}

// Id 0 and an id without a row are answered alike: a message and no screen.
TEST_F(DocumentosCasas, SinInmuebleNoSeAbre)
{
    abrir_documentos_casa(0, nullptr);
    abrir_documentos_casa(9999, nullptr);
    EXPECT_TRUE(modal.abiertas.empty());
    EXPECT_EQ(mensajes.textos(), (QStringList{"No se ha encontrado el identificador del inmueble.",
                                              "No se ha encontrado el identificador del inmueble."}));
    // Not even the root folder of the documents may be created for a property that was not found.
    EXPECT_FALSE(QDir(ruta(QStringLiteral("documentos"))).exists());
}

// The folder itself is handed to the desktop, and a refusal by the desktop is told to the user.
TEST_F(DocumentosCasas, AbrirCarpetaEntregaLaCarpetaAlEscritorio)
{
    con_pantalla(id, [&](Ficha_Documentos_Casas& f) {
        pulsar(f.Command_Carpeta);
        EXPECT_EQ(escritorio.abiertos, QStringList{carpeta_casa(id)});
        escritorio.resultado = false;
        pulsar(f.Command_Carpeta);
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    });
}

} // namespace
