// The check that the windows' thread never touches the disk (VELMORA_VIGILAR_DISCO): each
// access made there is logged with the statement or file and the action that ran; the
// same work beside the windows, or under a named exception, is not.
#include "core/lectura_aparte.h"
#include "core/registro_paradas.h"
#include "core/trabajo_aparte.h"
#include "data/acceso_disco.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/ini.h"
#include "support/entorno.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace velmora::prueba {
namespace {

// Installs a hook that collects the disk check's lines in a list, then runs disk work and compares
// what was logged. The first test connects one piece of work at a time to a real button, presses
// it, and looks at the first line and at a running count of accesses. Its cases share one folder
// and one database, and later cases use what earlier ones left there. The second test leaves the
// log aside and checks the SQLite file layer against a second workstation on the same database.
class VigilarDisco : public EntornoPrueba {
protected:
    void SetUp() override
    {
        // The base prepares its environment before the hook is installed, so whatever it does on
        // disk adds nothing to lineas.
        EntornoPrueba::SetUp();
        vigilar_disco([this](const QString& l) { lineas << l; });
    }
    void TearDown() override
    {
        // The hook captures this and writes to lineas, so it is taken off while the fixture is
        // still alive and before the base starts its own clean-up.
        dejar_de_vigilar_disco();
        EntornoPrueba::TearDown();
    }
    // Grows for as long as the hook is installed; a test that cares about one action must clear it
    // just before that action.
    QStringList lineas;
};

// An action pressed in a window: each case's work runs on its press.
TEST_F(VigilarDisco, CadaAccesoDelHiloDeLasVentanasSeRegistraConSuAccion)
{
    const QString ini = ruta(QStringLiteral("prueba.ini"));
    escribir_fichero(QStringLiteral("prueba.ini"), "[A]\nb=1\n");
    escribir_fichero(QStringLiteral("solo.txt"), "x");
    // Has to stay empty until the case that removes it, because that case expects the removal of
    // an empty folder to succeed.
    ASSERT_TRUE(QDir(ruta(QString())).mkpath(QStringLiteral("vacia")));
    ASSERT_TRUE(QDir(ruta(QString())).mkpath(QStringLiteral("carpeta")));
    // Gives prueba.ini a second name, which the case comparing two names of one file needs.
    ASSERT_TRUE(QFile::link(ini, ruta(QStringLiteral("enlace.ini"))));
    // A line of the disk's check for `que` on `fichero`, in the action pressed.
    const auto linea = [](const char* que, const QString& fichero) {
        // Both values go into a single arg call, which substitutes in one pass, so a path that
        // happens to contain %1 is not replaced again.
        return QStringLiteral("Velmora: disco en el hilo de las ventanas: %1 de «%2»: «Buscar» en Listado")
            .arg(QString::fromUtf8(que), fichero);
    };
    struct Caso {
        // Labels the failure trace and also selects the extra check at the end of the loop, so
        // rewording the case-insensitive lookup means changing both places.
        const char* que;
        std::function<void()> trabajo;
        QString linea; // the line's start, "" when none is logged
    };
    const QString base = conexion().ruta();
    // The order of the rows matters. x.txt is written by the second case and removed near the end,
    // nueva/dentro is made before nueva is removed, sub/Caso.txt comes from the lookup case and is
    // looked for afterwards, and vacia is found before it is deleted.
    const Caso casos[] = {
        {"a statement", [] { contar_filas(QStringLiteral("select * from provincias")); },
         QStringLiteral("Velmora: disco en el hilo de las ventanas: sentencia de «%1» en «select count(*) from "
                        "(select * from provincias)»: «Buscar» en Listado")
             .arg(base)},
        {"a file written whole", [&] { EXPECT_EQ(escribir_entero(ruta(QStringLiteral("x.txt")), "hola"), QString()); },
         QStringLiteral("Velmora: disco en el hilo de las ventanas: escritura de «%1»: «Buscar» en Listado")
             .arg(ruta(QStringLiteral("x.txt")))},
        {"a settings file read",
         [&] { EXPECT_EQ(leer_ini(QStringLiteral("A"), QStringLiteral("b"), ini, {}), QStringLiteral("1")); },
         QStringLiteral("Velmora: disco en el hilo de las ventanas: lectura de configuración de «%1»: «Buscar» en "
                        "Listado")
             .arg(ini)},
        {"a folder made", [&] { EXPECT_EQ(crear_carpetas(ruta(QStringLiteral("nueva/dentro"))), QString()); },
         QStringLiteral("Velmora: disco en el hilo de las ventanas: creación de carpeta de «%1»: «Buscar» en Listado")
             .arg(ruta(QStringLiteral("nueva/dentro")))},
        {"a folder listed", [&] { EXPECT_FALSE(listar_carpeta(ruta(QString()), {}, QDir::Files).isEmpty()); },
         QStringLiteral("Velmora: disco en el hilo de las ventanas: lectura de carpeta de «%1»: «Buscar» en Listado")
             .arg(ruta(QString()))},
        {"a name looked up without regard to case",
         [&] {
             // Creates the file inside the press, yet the first line expected is the check on
             // CASO.TXT, so this helper's write must not log a line ahead of it.
             escribir_fichero(QStringLiteral("sub/Caso.txt"), "x");
             EXPECT_EQ(buscar_fichero(ruta(QStringLiteral("sub/CASO.TXT"))), ruta(QStringLiteral("sub/Caso.txt")));
         },
         linea("comprobación", ruta(QStringLiteral("sub/CASO.TXT")))},
        {"a file found by its name as written", [&] { EXPECT_EQ(buscar_fichero(ini), ini); },
         linea("comprobación", ini)},
        {"a folder found without regard to case",
         [&] { EXPECT_EQ(buscar_carpeta(ruta(QStringLiteral("VACIA"))), ruta(QStringLiteral("vacia"))); },
         linea("comprobación", ruta(QStringLiteral("VACIA")))},
        {"a file looked for", [&] { EXPECT_TRUE(existe_fichero(ruta(QStringLiteral("sub/Caso.txt")))); },
         linea("comprobación", ruta(QStringLiteral("sub/Caso.txt")))},
        {"a folder looked for", [&] { EXPECT_TRUE(existe_carpeta(ruta(QStringLiteral("vacia")))); },
         linea("comprobación", ruta(QStringLiteral("vacia")))},
        {"anything looked for", [&] { EXPECT_TRUE(existe_ruta(ruta(QStringLiteral("carpeta")))); },
         linea("comprobación", ruta(QStringLiteral("carpeta")))},
        {"two names of one file", [&] { EXPECT_TRUE(mismo_fichero(ruta(QStringLiteral("enlace.ini")), ini)); },
         linea("comprobación", ruta(QStringLiteral("enlace.ini")))},
        {"a file's permissions read", [&] { EXPECT_FALSE(es_solo_lectura(ruta(QStringLiteral("solo.txt")))); },
         linea("comprobación", ruta(QStringLiteral("solo.txt")))},
        {"what stands at a path",
         [&] {
             // The folder sub exists here because the earlier lookup case wrote a file into it.
             EXPECT_EQ(que_no_es_fichero(ruta(QStringLiteral("sub"))), QStringLiteral("es una carpeta, no un fichero"));
         },
         linea("comprobación", ruta(QStringLiteral("sub")))},
        {"the database looked at for writes", [&] { EXPECT_TRUE(conexion().se_puede_escribir()); },
         linea("comprobación", base)},
        {"a file's permissions changed",
         [&] { EXPECT_TRUE(anadir_permisos(ruta(QStringLiteral("solo.txt")), QFile::WriteOwner)); },
         linea("cambio de permisos", ruta(QStringLiteral("solo.txt")))},
        {"an empty folder removed", [&] { EXPECT_TRUE(quitar_carpeta_vacia(ruta(QStringLiteral("vacia")))); },
         linea("borrado", ruta(QStringLiteral("vacia")))},
        {"a file read", [&] { EXPECT_EQ(leer_fichero_entero(ini), QByteArray("[A]\nb=1\n")); },
         QStringLiteral("Velmora: disco en el hilo de las ventanas: lectura de «%1»: «Buscar» en Listado").arg(ini)},
        {"a file removed", [&] { EXPECT_TRUE(eliminar_fichero(ruta(QStringLiteral("x.txt")))); },
         QStringLiteral("Velmora: disco en el hilo de las ventanas: borrado de «%1»: «Buscar» en Listado")
             .arg(ruta(QStringLiteral("x.txt")))},
        {"a folder removed", [&] { EXPECT_TRUE(borrar_carpeta(ruta(QStringLiteral("nueva")))); },
         QStringLiteral("Velmora: disco en el hilo de las ventanas: borrado de «%1»: «Buscar» en Listado")
             .arg(ruta(QStringLiteral("nueva")))},
        {"a read beside the windows",
         [] { leer_aparte([] { return contar_filas(QStringLiteral("select * from provincias")); }); },
         {}},
        {"a write beside the windows",
         [&] {
             trabajo_aparte(QStringLiteral("Guardando ..."), [&](AvanceTrabajo&) {
                 // A statement and a whole-file write, kinds of work that log a line when the
                 // button runs them directly, are expected to leave none from here.
                 ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Aparte')"));
                 EXPECT_EQ(escribir_entero(ruta(QStringLiteral("y.txt")), "hola"), QString());
             });
         },
         {}},
        {"a named exception",
         [] {
             // A named local lives until the lambda ends, so it still stands while the query runs;
             // an unnamed temporary would be gone before it. The query is the one that logs a line
             // in the first case.
             const DiscoPermitido permiso("la prueba");
             contar_filas(QStringLiteral("select * from provincias"));
         },
         {}},
    };
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Listado"));
    // The ampersand marks the keyboard mnemonic; the logged action is expected without it, as
    // «Buscar».
    auto* boton = new QPushButton(QStringLiteral("&Buscar"), &ventana);
    ventana.setCentralWidget(boton);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // Drops the lines of the preparation and of earlier presses, so that index 0 is the first
        // access of this press.
        lineas.clear();
        // The count runs on from case to case, so it is compared with its value before the press.
        const long long antes = accesos_disco_vistos();
        const QMetaObject::Connection con = QObject::connect(boton, &QPushButton::clicked, c.trabajo);
        ASSERT_TRUE(pulsar(boton));
        // Without this the next press would also run this case's work, and its line could come
        // first.
        QObject::disconnect(con);
        if (c.linea.isEmpty()) {
            EXPECT_TRUE(lineas.isEmpty()) << lineas.join(u'\n').toStdString();
            // An allowed access must not be counted either, not merely left out of the log.
            EXPECT_EQ(accesos_disco_vistos(), antes);
        } else {
            // value(0) yields an empty string when nothing was logged, so a missing line fails the
            // comparison instead of reading outside the list. Further lines are accepted, since
            // one action may touch the disk several times.
            EXPECT_EQ(lineas.value(0), c.linea) << lineas.join(u'\n').toStdString();
            EXPECT_GT(accesos_disco_vistos(), antes);
        }
        // QLatin1String compares the characters, where == on the raw pointers would compare
        // addresses. This lookup must also log a listing of sub, beyond its first line.
        if (QLatin1String(c.que) == QLatin1String("a name looked up without regard to case"))
            EXPECT_TRUE(lineas.contains(linea("lectura de carpeta", ruta(QStringLiteral("sub")))))
                << lineas.join(u'\n').toStdString();
    }
}

// Every connection goes through the watched file layer, and it keeps the engine's
// locks between workstations: another's write is not seen before its commit, and
// each sees what the other committed, and only that.
TEST_F(VigilarDisco, LaCapaVigiladaGuardaLosBloqueosEntrePuestos)
{
    sqlite3_vfs* vfs = nullptr;
    // SQLite stores in vfs a pointer to the layer the main database uses; the object stays
    // SQLite's and is not freed here.
    ASSERT_EQ(sqlite3_file_control(conexion().manejador(), "main", SQLITE_FCNTL_VFS_POINTER, &vfs), SQLITE_OK);
    ASSERT_NE(vfs, nullptr);
    EXPECT_STREQ(vfs->zName, "velmora_vigilado");

    OtroPuesto otro(conexion().ruta());
    // IMMEDIATE takes the write lock at once, not at the first insert, and still lets other
    // connections read, so the count below can run while the transaction is open.
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN IMMEDIATE")), "ok");
    ASSERT_EQ(otro.pedir(QStringLiteral("insert into provincias (provincia) values ('Del otro')")), "ok");
    // Its write is not seen before its commit.
    EXPECT_EQ(contar_filas(QStringLiteral("select * from provincias where provincia = 'Del otro'")), 0);
    ASSERT_EQ(otro.pedir(QStringLiteral("COMMIT")), "ok");
    // The same query goes from 0 to 1, so the commit alone made the row visible.
    EXPECT_EQ(contar_filas(QStringLiteral("select * from provincias where provincia = 'Del otro'")), 1);
    // The other workstation is asked straight afterwards, so this call must not return before the
    // insert is committed.
    trabajo_aparte(QStringLiteral("Guardando ..."), [](AvanceTrabajo&) {
        ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Mia')"));
    });
    EXPECT_EQ(otro.pedir(QStringLiteral("select count(*) from provincias where provincia = 'Mia'")), "ok 1");
}

} // namespace
} // namespace velmora::prueba
