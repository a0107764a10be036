// Shut-down: the question, the two backup copies, the compaction in local mode
// and the messages when something fails.

#include "core/registro_paradas.h"
#include "data/copias.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_comunes.h"
#include "main_window/cierre.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/filas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// The exact text the close shows, spelling included: the tests compare it whole, or as a prefix
// followed by CR LF and the cause. A change of wording in the program has to be made here as well.
const QString aviso_copia = QString::fromUtf8(
    "Ocurrio un Error: No se pudo hacer la copia de seguridad por que la base esta ocupada, cuando el "
    "programa se cierre en todos los terminales, se efectuará la copia.");

class Cierre : public EntornoPrueba {
protected:
    // Name of the folder today's copy goes to. It is a weekday, so the copy made on a Monday lands
    // in the same folder as that of the Monday before.
    QString dia() const { return dia_abreviado(QDate::currentDate()); }

    // Clients C0, C1... with 300 characters of notes each.
    static void anadir_clientes(int n) { prueba::anadir_clientes(n, QStringLiteral("C"), 300, false); }

    // Counts through a connection of its own, because the program's is closed once cerrar_programa
    // has run, and because the file asked about is often a copy. A count that comes out right also
    // shows that the copy opens as a database.
    static int clientes(const QString& ruta)
    {
        ConexionBD c;
        c.abrir(ruta);
        return c.consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt();
    }

    // Files a compaction works on beside the database carry the DBT_ prefix; an empty list means
    // that none was left behind.
    static QStringList temporales(const QString& carpeta_bd)
    {
        return QDir(carpeta_bd).entryList({QStringLiteral("DBT_*")}, QDir::Files);
    }
};

TEST_F(Cierre, CancelarDejaElProgramaAbierto)
{
    // The answer is queued before the call, since the question is answered while preguntar_cierre
    // runs. Asking closes nothing and copies nothing: after Cancelar the connection is still open
    // and there is no "copia" folder.
    mensajes.responder({Respuesta::Cancelar});
    EXPECT_FALSE(preguntar_cierre(nullptr));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto, QString::fromUtf8("¿Realmente desea cerrar el programa?"));
    EXPECT_EQ(mensajes.visto(0).botones, Botones::AceptarCancelar);
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    EXPECT_EQ(mensajes.visto(0).titulo, QStringLiteral("Velmora"));
    EXPECT_TRUE(conexion().abierta());
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia"))));

    mensajes.responder({Respuesta::Aceptar});
    EXPECT_TRUE(preguntar_cierre(nullptr));
}

TEST_F(Cierre, EnLocalCopiaDosVecesYCompacta)
{
    // SQLite keeps the pages of deleted rows inside the file, so removing 1490 of the 1500 clients
    // leaves a file much larger than its content. The size is taken after the delete, so a smaller
    // file at the end can only come from the compaction.
    anadir_clientes(1500);
    ejecutar_sql(QStringLiteral("delete from clientes where id > 10"));
    const qint64 antes = QFileInfo(g_rutas.ruta_base_datos).size();

    // Nothing of it touches the disk on the windows' thread.
    QStringList disco;
    // Watched only during the close: the checks further down read files on this same thread and
    // would be reported too. The watcher holds a reference to the local list, so it must be off
    // before the test returns.
    vigilar_disco([&disco](const QString& l) { disco << l; });
    EXPECT_EQ(cerrar_programa(nullptr), 0);
    dejar_de_vigilar_disco();

    EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_FALSE(conexion().abierta());
    EXPECT_EQ(clientes(ruta(QStringLiteral("copia/velmora_copia.db"))), 10);
    EXPECT_EQ(clientes(ruta(QStringLiteral("copia/%1/velmora.db").arg(dia()))), 10);
    EXPECT_LT(QFileInfo(g_rutas.ruta_base_datos).size(), antes);
    // The whole folder is compared, not just the DBT_ names, so a journal left beside the database
    // would fail here as well.
    EXPECT_EQ(QDir(ruta(QStringLiteral("database"))).entryList(QDir::Files), QStringList{QStringLiteral("velmora.db")});
    EXPECT_EQ(clientes(g_rutas.ruta_base_datos), 10);
    // The closing window puts up an override cursor; none may outlive the close.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(Cierre, DosCierresElMismoDiaGuardanElSegundo)
{
    anadir_clientes(2);
    ASSERT_EQ(cerrar_programa(nullptr), 0);
    // The first close left the connection closed, so it is opened again before more clients are
    // added. The second close then finds 2 + 3 = 5 clients, and both copies must hold 5, not the 2
    // of the first.
    conexion().abrir(g_rutas.ruta_base_datos);
    anadir_clientes(3);
    ASSERT_EQ(cerrar_programa(nullptr), 0);

    EXPECT_EQ(clientes(ruta(QStringLiteral("copia/velmora_copia.db"))), 5);
    EXPECT_EQ(clientes(ruta(QStringLiteral("copia/%1/velmora.db").arg(dia()))), 5);
    // One folder exactly: the second close of a day reuses the first one's instead of adding
    // another.
    EXPECT_EQ(QDir(ruta(QStringLiteral("copia"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{dia()});
}

TEST_F(Cierre, EnRedCopiaEnLaCarpetaCompartidaSinCompactar)
{
    QTemporaryDir compartida;
    ASSERT_TRUE(compartida.isValid());
    QDir(compartida.path()).mkdir(QStringLiteral("database"));
    const QString base = compartida.filePath(QStringLiteral("database/velmora.db"));
    ASSERT_TRUE(QFile::copy(plantilla_bd(), base));
    // A copied file takes the permissions of its source, so writing is allowed explicitly in case
    // the template is read-only.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    // These two paths put the program in network mode: the copies are then expected under the
    // shared folder, and the local data folder must stay untouched.
    g_rutas.base_datos_red = base;
    g_rutas.carpeta_datos = compartida.path() + u'/';
    conexion().abrir(base);
    anadir_clientes(50);
    ejecutar_sql(QStringLiteral("delete from clientes where id > 4"));
    // Closed while the bytes are read, so that what is compared later is the file as it settled on
    // disk, with no connection at work on it. It is opened again just before the close under test.
    conexion().cerrar();
    QFile f(base);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray compartida_antes = f.readAll();
    f.close();
    const QByteArray local_antes = leer_fichero(QStringLiteral("database/velmora.db"));
    conexion().abrir(base);

    EXPECT_EQ(cerrar_programa(nullptr), 0);

    EXPECT_TRUE(mensajes.vistos.empty());
    EXPECT_EQ(clientes(compartida.filePath(QStringLiteral("copia/velmora_copia.db"))), 4);
    EXPECT_EQ(clientes(compartida.filePath(QStringLiteral("copia/%1/velmora.db").arg(dia()))), 4);
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia"))));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The 46 deleted clients leave free space in the file, so a compaction would have rewritten
    // it; identical bytes show that none ran.
    EXPECT_EQ(f.readAll(), compartida_antes); // not compacted
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), local_antes);
    EXPECT_TRUE(temporales(compartida.filePath(QStringLiteral("database"))).isEmpty());
}

// A copy that cannot be made, either of the two: the fixed message (and after it what
// failed, unless another program holds the database), the end, and no compaction.
TEST_F(Cierre, UnaCopiaFallidaAvisaYTerminaSinCompactar)
{
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        bool copia_general; // velmora_copia.db was made before the failure
        QString causa;      // what the message tells after the fixed text ("" none; "*" any)
    };
    // Set only by the case that locks the database; not null, it tells the loop that there is a
    // lock to undo.
    sqlite3* otra = nullptr;
    // Empty until a case fills it, so the disk runs out of room only from that case's preparation
    // to the reset after the close, and not while the test writes its own files.
    std::optional<DiscoLleno> lleno;
    const QString cualquiera = QStringLiteral("*");
    const std::vector<Caso> casos = {
        {"la base no está", [] { QFile::remove(g_rutas.ruta_base_datos); }, false, cualquiera},
        {"copia es un fichero", [this] { escribir_fichero(QStringLiteral("copia"), "x"); }, false, cualquiera},
        {"la carpeta del día es un fichero", [this] { escribir_fichero(QStringLiteral("copia/") + dia(), "x"); }, true,
         cualquiera},
        // The day's copy alone would be made: the general one failing is no success.
        {"la copia general es una carpeta",
         [] { QDir().mkpath(ruta_datos(QStringLiteral("copia/velmora_copia.db/x"))); }, false, cualquiera},
        {"el disco se llena", [&lleno] { lleno.emplace(QFileInfo(g_rutas.ruta_base_datos).size() / 2); }, false,
         QStringLiteral("disco")},
        {"otro puesto tiene la base bloqueada",
         [&otra] {
             // A short wait, so that the case does not last the 30000 ms put back after it. The
             // exclusive transaction stays open on a second connection for as long as the close
             // tries to copy.
             ConexionBD::espera_bloqueo(50);
             sqlite3_open(QFile::encodeName(g_rutas.ruta_base_datos).constData(), &otra);
             sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
         },
         false, QString()},
    };
    conexion().cerrar();
    const QByteArray original = leer_fichero(QStringLiteral("database/velmora.db"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        escribir_fichero(QStringLiteral("database/velmora.db"), original);
        // An earlier case may have left "copia" as a plain file or as a folder. The first call
        // removes the one and the second the other; whichever does not apply does nothing.
        QFile::remove(ruta(QStringLiteral("copia")));
        QDir(ruta(QStringLiteral("copia"))).removeRecursively();
        conexion().abrir(g_rutas.ruta_base_datos);
        mensajes.vistos.clear();
        caso.preparar();
        // Read after the obstacle is in place, not before: the first case has deleted the database
        // by then, so the original bytes would be the wrong thing to compare with.
        const QByteArray antes = leer_fichero(QStringLiteral("database/velmora.db"));

        EXPECT_EQ(cerrar_programa(nullptr), 1);
        lleno.reset();

        // Undone before the assertions, because a failed ASSERT leaves the test at once and would
        // keep both the lock and the 50 ms wait for whatever runs next.
        if (otra) {
            sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(otra);
            otra = nullptr;
            ConexionBD::espera_bloqueo(30000);
        }
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        const QString dicho = mensajes.visto(0).texto;
        if (caso.causa.isEmpty()) {
            EXPECT_EQ(dicho, aviso_copia);
        } else {
            EXPECT_TRUE(dicho.startsWith(aviso_copia + QStringLiteral("\r\n"))) << dicho.toStdString();
            // The 2 skips the CR LF between the fixed text and the cause. A cause of "*" accepts
            // any words as long as there are some; "disco" must appear in them.
            const QString causa = dicho.mid(aviso_copia.size() + 2);
            EXPECT_FALSE(causa.trimmed().isEmpty()) << dicho.toStdString();
            if (caso.causa != cualquiera) {
                EXPECT_TRUE(causa.contains(caso.causa)) << dicho.toStdString();
            }
        }
        EXPECT_EQ(mensajes.visto(0).botones, Botones::Aceptar);
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
        // Asks for a file, not for mere existence: in one case a folder of that name stands there,
        // which is no copy.
        EXPECT_EQ(QFileInfo(ruta(QStringLiteral("copia/velmora_copia.db"))).isFile(), caso.copia_general);
        EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), antes);
        EXPECT_TRUE(temporales(ruta(QStringLiteral("database"))).isEmpty());
        EXPECT_TRUE(QDir(ruta(QStringLiteral("copia"))).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    }
}

// A copy ended by an error of another kind than the disk's or the database's (one of the
// program's own, memory that runs out), in either copy: the fixed message with that
// error's own words after it, the end, no compaction; one that says nothing, the fixed
// message alone. The close's own copy function stands in for the copies.
TEST_F(Cierre, UnaCopiaTerminadaPorOtroErrorDiceSuCausa)
{
    struct Caso {
        const char* nombre;
        int copia; // the one that fails: 1 the general one, 2 the day's
        std::function<void()> fallar;
        QString causa; // "" none
    };
    const std::vector<Caso> casos = {
        {"la general, un error del programa", 1, [] { throw std::runtime_error("los datos de la copia no cuadran"); },
         QStringLiteral("los datos de la copia no cuadran")},
        {"la del día, un error del programa", 2, [] { throw std::logic_error("paso de copia imposible"); },
         QStringLiteral("paso de copia imposible")},
        {"la general, algo que no es un error", 1, [] { throw 7; }, QString()},
    };
    // Static because the replacement function below captures nothing and still has to know which
    // case is running and how many copies it has been asked for.
    static const Caso* en_curso = nullptr;
    static int copias = 0;
    // Keeps the close's real copy function when built and puts it back when destroyed, so a failed
    // ASSERT cannot leave the replacement in place for other tests. It must be declared before the
    // function is replaced.
    struct Copias {
        decltype(g_copia_al_cerrar) antes = g_copia_al_cerrar;
        ~Copias() { g_copia_al_cerrar = antes; }
    } copias_de_siempre;
    g_copia_al_cerrar = [](const QString& origen, const QString& destino) {
        // Counts the copies of one close and fails before the chosen one is made. With copia = 2,
        // the first call makes the general copy as usual and the second throws, so
        // velmora_copia.db exists and the day's copy does not.
        if (++copias == en_curso->copia) en_curso->fallar();
        copiar_base_datos(origen, destino);
    };
    anadir_clientes(3);
    conexion().cerrar();
    const QByteArray original = leer_fichero(QStringLiteral("database/velmora.db"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        QDir(ruta(QStringLiteral("copia"))).removeRecursively();
        conexion().abrir(g_rutas.ruta_base_datos);
        mensajes.vistos.clear();
        // Both are set before each close: a count carried over from the last case would never
        // match the copy that has to fail.
        en_curso = &caso;
        copias = 0;

        EXPECT_EQ(cerrar_programa(nullptr), 1);

        ASSERT_EQ(mensajes.vistos.size(), 1u) << mensajes.textos().join(u'\n').toStdString();
        // The thrown 7 has no text to show, so the fixed message must stand alone, without a
        // trailing CR LF.
        EXPECT_EQ(mensajes.visto(0).texto,
                  caso.causa.isEmpty() ? aviso_copia : aviso_copia + QStringLiteral("\r\n") + caso.causa);
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
        EXPECT_EQ(QFileInfo(ruta(QStringLiteral("copia/velmora_copia.db"))).isFile(), caso.copia == 2);
        EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), original); // not compacted
        EXPECT_FALSE(conexion().abierta());
    }
}

// A database that cannot be written: no copy, no compaction, one message and a
// normal end.
TEST_F(Cierre, UnaBaseDeSoloLecturaNoSeCopiaNiSeCompactaYSeAvisaUnaVez)
{
    anadir_clientes(200);
    ejecutar_sql(QStringLiteral("delete from clientes where id > 10"));
    conexion().cerrar();
    const QByteArray antes = leer_fichero(QStringLiteral("database/velmora.db"));
    // Writing is blocked after the clients are stored and before the connection is opened again,
    // so the program meets a database that is read-only from the moment it opens it.
    SinEscritura bloqueo(g_rutas.ruta_base_datos);
    if (!bloqueo.valido()) GTEST_SKIP() << "no way to make a file unwritable here";
    conexion().abrir(g_rutas.ruta_base_datos);

    // Its permissions are looked at beside the windows.
    QStringList disco;
    vigilar_disco([&disco](const QString& l) { disco << l; });
    // Ends with 0, unlike a copy that fails, which ends with 1: here the copies are skipped, not
    // attempted.
    EXPECT_EQ(cerrar_programa(nullptr), 0);
    dejar_de_vigilar_disco();

    EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
    ASSERT_EQ(mensajes.vistos.size(), 1u) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_EQ(mensajes.visto(0).texto, QString::fromUtf8("La base de datos es de solo lectura: al cerrar no se han "
                                                         "hecho las copias de seguridad ni la compactación."));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Exclamacion);
    EXPECT_FALSE(conexion().abierta());
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia"))));
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), antes);
}

TEST_F(Cierre, CompactarEnSuSitioNoDejaTemporales)
{
    anadir_clientes(3);

    // Called on its own, with the connection still open: it closes that connection itself and
    // leaves it closed. Other tests call it with the connection already closed.
    Compactar();

    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_FALSE(conexion().abierta());
    EXPECT_TRUE(temporales(ruta(QStringLiteral("database"))).isEmpty());
    EXPECT_EQ(clientes(g_rutas.ruta_base_datos), 3);
}

// The same data folder used by another program on this machine: it writes while
// this one closes, and nothing of its work is lost.
TEST_F(Cierre, ConOtroProgramaEscribiendoElCierreNoPierdeNada)
{
    anadir_clientes(1500);
    ejecutar_sql(QStringLiteral("delete from clientes where id > 10"));
    EscritorConcurrente otro(g_rutas.ruta_base_datos);
    // Waits until the other program has stored rows, so that the close really runs against a
    // writer at work.
    ASSERT_TRUE(otro.esperar_filas(20));

    EXPECT_EQ(cerrar_programa(nullptr), 0);

    // Ten more rows must be confirmed after the close, which shows that the other program can
    // still write once the compaction is over.
    ASSERT_TRUE(otro.esperar_filas(otro.confirmadas() + 10));
    // Stopped before the count, so that the number of confirmed rows no longer moves while it is
    // compared with the table.
    EXPECT_TRUE(otro.parar());
    EXPECT_EQ(otro.fallidas(), 0);
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_EQ(clientes(g_rutas.ruta_base_datos), 10 + otro.confirmadas() + 1);
}

// Another program holds the database: the compaction waits the busy time, then
// is left for the next close, without a message.
TEST_F(Cierre, ConLaBaseEnUsoNoSeCompactaNiSeAvisa)
{
    anadir_clientes(200);
    ejecutar_sql(QStringLiteral("delete from clientes where id > 10"));
    conexion().cerrar();
    const QByteArray antes = leer_fichero(QStringLiteral("database/velmora.db"));
    // Holds the database from before the compaction until it has returned. The clients deleted
    // above give the compaction something to change, so equal bytes mean that it did not happen.
    LectorEnCurso otro(g_rutas.ruta_base_datos);

    Compactar();

    otro.soltar();
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), antes);
}

// A damaged database at close: both copies of earlier closes stay as they were,
// and the message says the database is damaged, not busy.
TEST_F(Cierre, UnaBaseDanadaNoSustituyeLasCopias)
{
    anadir_clientes(300);
    ASSERT_EQ(cerrar_programa(nullptr), 0);
    // The copies of a good close are kept as bytes, and the database is damaged only afterwards,
    // while no connection is open on it. The second close must fail without replacing either of
    // them.
    const QByteArray general = leer_fichero(QStringLiteral("copia/velmora_copia.db"));
    const QByteArray del_dia = leer_fichero(QStringLiteral("copia/%1/velmora.db").arg(dia()));
    danar_tabla(g_rutas.ruta_base_datos, QStringLiteral("clientes"));
    conexion().abrir(g_rutas.ruta_base_datos);

    EXPECT_EQ(cerrar_programa(nullptr), 1);

    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QString::fromUtf8("está dañada")))
        << mensajes.visto(0).texto.toStdString();
    // "ocupada" belongs to the fixed text for a failed copy, so its absence shows that another
    // message was given in its place.
    EXPECT_FALSE(mensajes.visto(0).texto.contains(QStringLiteral("ocupada")));
    EXPECT_EQ(leer_fichero(QStringLiteral("copia/velmora_copia.db")), general);
    EXPECT_EQ(leer_fichero(QStringLiteral("copia/%1/velmora.db").arg(dia())), del_dia);
    EXPECT_TRUE(QDir(ruta(QStringLiteral("copia"))).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
}

TEST_F(Cierre, UnaCompactacionFallidaDaSusDosMensajesYSigue)
{
    conexion().cerrar();
    // A page of repeated letters lacks the header SQLite looks for, so the engine refuses the file
    // as no database. The same bytes are compared at the end: a failed compaction must not replace
    // the file.
    escribir_fichero(QStringLiteral("database/velmora.db"), QByteArray(4096, 'k'));

    Compactar();

    ASSERT_EQ(mensajes.vistos.size(), 2u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Error al compactar la base de datos:\n")));
    // The 37 skips the first line of the message with its line feed. What follows must start with
    // a number, a blank and a text.
    EXPECT_TRUE(mensajes.visto(0).texto.mid(37).contains(QRegularExpression(QStringLiteral("^\\d+ \\S"))))
        << mensajes.visto(0).texto.toStdString();
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Exclamacion);
    EXPECT_EQ(mensajes.visto(0).titulo, QStringLiteral("Error al compactar la base de datos"));
    // The engine's failure in Spanish, naming the file.
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QString::fromUtf8("no es una base de datos válida")))
        << mensajes.visto(0).texto.toStdString();
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QDir::toNativeSeparators(g_rutas.ruta_base_datos)))
        << mensajes.visto(0).texto.toStdString();
    EXPECT_EQ(mensajes.visto(1).texto, QStringLiteral(" *** Error al compactar la base de datos ***"));
    EXPECT_EQ(mensajes.visto(1).icono, Icono::Ninguno);
    EXPECT_EQ(mensajes.visto(1).titulo, QStringLiteral("Velmora"));
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), QByteArray(4096, 'k'));
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("database/DBT_0509.db"))));
}

// A compaction the folder refuses: the engine's reason in Spanish, not its English.
TEST_F(Cierre, UnaCompactacionRechazadaDaSuMotivoEnEspanol)
{
    anadir_clientes(50);
    conexion().cerrar();
    // The folder is blocked, not the file, since a compaction needs to create files beside the
    // database.
    SinEscritura bloqueo(ruta(QStringLiteral("database")));
    if (!bloqueo.valido()) GTEST_SKIP() << "no way to make a folder unwritable here";

    Compactar();

    ASSERT_EQ(mensajes.vistos.size(), 2u);
    const QString t = mensajes.visto(0).texto;
    EXPECT_TRUE(t.contains(QStringLiteral("solo lectura")) || t.contains(QStringLiteral("permisos")))
        << t.toStdString();
    // Both words come from SQLite's own English text, "attempt to write a readonly database",
    // which must not reach the user.
    EXPECT_FALSE(t.contains(QStringLiteral("readonly"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("attempt"))) << t.toStdString();
}

TEST_F(Cierre, DiasAbreviados)
{
    // In step with the loop, from Monday on: i = 2 gives 3 January 2024, a Wednesday, hence "mié".
    // The close names its daily folders with these.
    const char* const esperados[] = {"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(dia_abreviado(QDate(2024, 1, 1).addDays(i)), QString::fromUtf8(esperados[i])); // 1/1/2024: Monday
}

TEST_F(Cierre, LaVentanaDeCierreAlCargarYAlDescargar)
{
    QWidget principal;
    // Disabled beforehand, so that finding it enabled at the end proves that the closing window
    // did it on its way out.
    principal.setEnabled(false);
    // The colour is stored as a number in text form; 255 must come out as pure red, so red is the
    // lowest byte.
    g_paleta.color_letra_titulo = QStringLiteral("255");
    {
        // In a block of its own, because it is the window's destructor that enables the main
        // window and restores the cursor; both are checked after the block.
        form_cerrando f(&principal);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Creando Copia DB..."));
        EXPECT_EQ(f.Label_Cerrar->text(), QStringLiteral("Creando Copia DB..."));
        EXPECT_EQ(f.Label_Cerrar->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_EQ(f.ProgressBar1->maximum(), 1);
        EXPECT_EQ(f.ProgressBar1->value(), 0);
        EXPECT_EQ(g_comun.total_registros, QStringLiteral("1"));
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        f.close(); // only the shut-down closes it
        EXPECT_TRUE(f.isVisible());
    }
    EXPECT_TRUE(principal.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
