// Network mode: red.txt written for a shared database and removed again.
#include "data/base_datos.h"
#include "data/rutas.h"
#include "settings/ajustes_datos.h"
#include "settings/ficha_configurar_red.h"
#include "settings/pantallas_ajustes.h"
#include "support/pulsar.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Fixture for the network form: every test gets its own shared folder holding a copy of the
// template database, and a counter in place of the handler that ends the program. The tests press
// the form's buttons, then check the messages shown, the label, red.txt and that counter.
class Red : public PantallasAjustes {
protected:
    void SetUp() override
    {
        PantallasAjustes::SetUp();
        // The form's handler is swapped for one that only counts, so a save can be checked without
        // ending the test process. The old handler is kept for TearDown.
        terminar = std::exchange(Ficha_Configurar_Red::terminar_programa(), [this] { ++terminado; });
        ASSERT_TRUE(compartida.isValid());
        ASSERT_TRUE(QDir(compartida.path()).mkpath("Datos/DataBase"));
        // The mixed case of DataBase makes the tests that save this path depend on the folder name
        // being matched in any letter case.
        base = compartida.filePath("Datos/DataBase/velmora.db");
        ASSERT_TRUE(QFile::copy(plantilla_bd(), base));
        // QFile::copy carries over the permissions of the template, so a read-only template would
        // otherwise give a database that cannot be written.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    }
    void TearDown() override
    {
        // The counting handler captures this fixture, so it must not stay installed after the test
        // ends.
        Ficha_Configurar_Red::terminar_programa() = terminar;
        PantallasAjustes::TearDown();
    }
    Ficha_Configurar_Red& abrir()
    {
        Ficha_Configurar_Red& f = pantalla<Ficha_Configurar_Red>();
        f.show();
        return f;
    }
    std::function<void()> terminar;
    int terminado = 0;
    // Removed with its contents when the fixture is destroyed, which comes after TearDown.
    QTemporaryDir compartida;
    QString base;
};

TEST_F(Red, LaCarpetaDeDatosAcabaAntesDeLaUltimaCarpetaDeLaBase)
{
    // The cut falls before the last folder named exactly database, in any case:
    // /srv/database/copia/database/sub/velmora.db gives /srv/database/copia/. A file name such as
    // database.db does not count, and no match gives an empty string.
    const std::vector<std::pair<QString, QString>> casos = {
        {"/srv/oficina/database/velmora.db", "/srv/oficina/"},
        {"/srv/oficina/DATABASE/velmora.db", "/srv/oficina/"},
        {"/srv/database/copia/database/sub/velmora.db", "/srv/database/copia/"},
        {"/velmora.db", ""},
        {"/srv/oficina/databases/velmora.db", ""},
        {"/srv/oficina/database.db", ""},
        {"/srv/ofi\"cina/database/velmora.db", ""}, // a path red.txt cannot carry
    };
    for (const auto& [ruta, carpeta] : casos) EXPECT_EQ(carpeta_datos_de(ruta), carpeta) << ruta.toStdString();
    EXPECT_TRUE(es_base_datos("/a/velmora.DB"));
    EXPECT_FALSE(es_base_datos("/a/velmora.mdb"));
    EXPECT_FALSE(es_base_datos("/a/notas.txt"));
}

TEST_F(Red, GuardarEscribeRedTxtQueLeeElArranqueYTerminaElPrograma)
{
    Ficha_Configurar_Red& f = abrir();
    EXPECT_EQ(f.Label_Estado_Red->text(), "Desactivada");
    dialogos.ficheros = {base};
    pulsar(f.Command_Examinar_Base);
    pulsar(f.Command_Guardar_Base);
    EXPECT_EQ(mensajes.textos(),
              QStringList({"La red ha sido activada, se reiniciará el programa, vuelva a ejecutarlo."}));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Informacion);
    EXPECT_EQ(terminado, 1);
    // Two quoted lines, each ended by CRLF: the database path, then the part of it before
    // DataBase, with its final slash.
    EXPECT_EQ(leer_fichero("red.txt"),
              QStringLiteral("\"%1\"\r\n\"%2/Datos/\"\r\n").arg(base, compartida.path()).toUtf8());

    // The next start opens the shared database and takes its data folder.
    conexion().cerrar();
    // The connection was closed first, so the path checked next comes from this opening.
    ASSERT_TRUE(abrir_base_datos());
    EXPECT_EQ(conexion().ruta(), base);
    EXPECT_EQ(g_rutas.carpeta_datos, compartida.path() + "/Datos/");
    EXPECT_EQ(ruta_datos("config.ini"), compartida.path() + "/Datos/config.ini");
}

TEST_F(Red, RefusedChoicesLeaveRedTxtAlone)
{
    escribir_fichero("red.txt", "\"antes\"\r\n\"antes/\"\r\n");
    Ficha_Configurar_Red& f = abrir();
    const QString fuera = compartida.filePath("velmora.db");
    QFile::copy(base, fuera);
    // One answer for each press of Examinar: a wrong extension, a database outside any database
    // folder, and a cancelled dialog.
    dialogos.ficheros = {compartida.filePath("Datos/DataBase/notas.txt"), fuera, ""};
    pulsar(f.Command_Examinar_Base);
    EXPECT_EQ(f.Label_Estado_Red->text(), "Base de Datos Incorrecta");
    pulsar(f.Command_Guardar_Base); // the refused file is no choice
    pulsar(f.Command_Examinar_Base);
    pulsar(f.Command_Guardar_Base);  // no database folder
    pulsar(f.Command_Examinar_Base); // cancelled: the box is emptied
    EXPECT_TRUE(f.Text_Ruta->text().isEmpty());
    pulsar(f.Command_Guardar_Base);
    EXPECT_EQ(mensajes.textos(),
              QStringList({"No es una base de datos válida.", "Examine una base de datos para poder almacenarla",
                           "La base de datos no es válida.", "Examine una base de datos para poder almacenarla"}));
    EXPECT_EQ(leer_fichero("red.txt"), "\"antes\"\r\n\"antes/\"\r\n");
    EXPECT_EQ(terminado, 0);
}

TEST_F(Red, DesactivarSoloInformaDeExitoCuandoRedTxtYaNoEsta)
{
    // Set before the form opens, which shows this path and not the "x" written in red.txt.
    g_rutas.base_datos_red = base;
    escribir_fichero("red.txt", "\"x\"\r\n\"y/\"\r\n");
    Ficha_Configurar_Red& f = abrir();
    EXPECT_EQ(f.Label_Estado_Red->text(), "Activada");
    EXPECT_EQ(f.Text_Ruta->text(), base);
    pulsar(f.Command_Desactivar);
    EXPECT_FALSE(QFile::exists(ruta("red.txt")));
    EXPECT_EQ(f.Label_Estado_Red->text(), "Red Desactivada, reinicie el programa.");
    pulsar(f.Command_Desactivar); // nothing left to delete: still done

    // This works only because the earlier press removed the file red.txt; a folder with something
    // inside now holds that name, so deleting it fails.
    QDir(carpeta.path()).mkpath("red.txt/dentro"); // something that cannot be deleted as a file
    pulsar(f.Command_Desactivar);
    // An assertion, because the checks below read messages 0 to 2.
    ASSERT_EQ(mensajes.vistos.size(), 3u);
    EXPECT_EQ(mensajes.visto(0).texto, "La red ha sido desactivada");
    EXPECT_EQ(mensajes.visto(1).texto, "La red ha sido desactivada");
    EXPECT_TRUE(mensajes.visto(2).texto.startsWith("Ocurrió un Error: "));
    EXPECT_EQ(mensajes.visto(2).icono, Icono::Critico);
}

} // namespace
