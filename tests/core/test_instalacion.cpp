// Installation and update of the database from the template beside the program.

#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/instalacion.h"
#include "core/registro_paradas.h"
#include "core/trabajo_aparte.h"
#include "data/copias.h"
#include "data/rutas.h"
#include "support/entorno.h"
#include "support/fallos.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>
#include <QWindow>

#include <optional>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Exact text shown when an update cannot start. SinCopiaNoHayActualizacion expects it alone when
// another reader holds the database, and followed by a line break and the cause in its other
// cases.
const QString aviso_en_uso = QString::fromUtf8(
    "Ocurrió un Error al Actualizar, probablemente la base de datos este en uso. Cierre el programa e "
    "inténtelo de nuevo. Si el problema persiste reinicie el ordenador.");

// The whole expected content of inicio.conf, CRLF included. Tests compare it for equality, so one
// extra line in the file fails them.
const QByteArray inicio_conf =
    "\"###NO EDITE EL ARCHIVO MANUALMENTE PUEDE AFECTAR AL FUNCIONAMIENTO DEL SISTEMA###\"\r\n";

// What the Actualizar screen showed once its work was done.
struct Vista {
    // Copied as strings while the dialog is open, so the test can still read them after
    // ejecutar_actualizar() has returned.
    QString titulo, label_titulo, label_tabla;
};

// The update tests share one order: fill the database through conexion(), close it, age the live
// file, put the template, run ejecutar_actualizar(), then check the files, the messages and the
// dialogs opened.
class Instalacion : public EntornoPrueba {
protected:
    // Puts a template beside the program; `version` changes its user_version.
    void poner_plantilla(std::optional<int> version = std::nullopt)
    {
        // QFile::copy refuses to write over an existing file, so a template left by an earlier
        // round or update has to go first.
        QFile::remove(g_rutas.ruta_base_nueva);
        // A failed ASSERT inside a helper leaves the helper alone; the calling test carries on
        // without its template.
        ASSERT_TRUE(QFile::copy(plantilla_bd(), g_rutas.ruta_base_nueva));
        // QFile::copy takes over the source's permissions. A read-only source would otherwise give
        // a template whose user_version cannot be written.
        QFile::setPermissions(g_rutas.ruta_base_nueva, QFile::ReadOwner | QFile::WriteOwner);
        // With no version given, the template keeps the number it was built with. The connection
        // lives just for this block, so it is gone before the update handles the file.
        if (version) {
            ConexionBD c;
            c.abrir(g_rutas.ruta_base_nueva);
            c.ejecutar(QStringLiteral("PRAGMA user_version=%1").arg(*version));
        }
    }

    // Makes the live database `menos` versions older than the program, so that a
    // template of the program's version (or below) updates it.
    void envejecer_base(int menos)
    {
        // Changes the number and leaves the tables alone: with a program at version 7, menos = 1
        // writes 6. Tests that have used conexion() close it before coming here, and take any hash
        // for comparison afterwards, as this write alters the file.
        ConexionBD c;
        c.abrir(g_rutas.ruta_base_datos);
        c.ejecutar(QStringLiteral("PRAGMA user_version=%1").arg(version_programa().numero - menos));
    }

    // Records the screen's captions after its work.
    void mirar_pantalla(Vista& v)
    {
        // The step runs later, when the dialog opens, and holds v by reference, so v must outlive
        // the call to ejecutar_actualizar(). Both labels must exist under these names, because
        // findChild gives null for an unknown one.
        modal.pasos.push_back([&v](QDialog& d) {
            v.titulo = d.windowTitle();
            v.label_titulo = d.findChild<QLabel*>(QStringLiteral("Label_Titulo"))->text();
            v.label_tabla = d.findChild<QLabel*>(QStringLiteral("Label_Tabla"))->text();
            return int(QDialog::Accepted);
        });
    }

    // Name of the first copy of a day, without a time: on 7 March 2026 it is
    // copia/velmora07-03-2026.db. A later copy that day gets a longer name and is not found
    // through this method.
    QString copia_de_hoy() const
    {
        return ruta(
            QStringLiteral("copia/velmora%1.db").arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))));
    }

    // An unreadable file gives an empty array, which never equals a real 32-byte hash. Two
    // unreadable files do compare equal, so one side should be a file known to exist.
    static QByteArray huella(const QString& ruta)
    {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // A file whose version cannot be read gives -1, so the comparison fails with a readable number
    // instead of dereferencing an empty optional.
    static int version(const QString& ruta)
    {
        const auto v = version_base_datos(ruta);
        return v ? v->numero : -1;
    }
};

class InstalacionVacia : public Instalacion {
protected:
    // The flag is set in the constructor because GoogleTest runs SetUp after it; setting it in the
    // test body would come too late for the set-up.
    InstalacionVacia() { con_base_datos = false; }
};

// With no live database there is nothing to save or carry over: the template becomes the database
// byte for byte, and no copia folder appears.
TEST_F(InstalacionVacia, PrimeraInstalacionMueveLaPlantillaYEscribeInicioConf)
{
    poner_plantilla();
    ASSERT_TRUE(hay_plantilla_nueva());
    Vista v;
    mirar_pantalla(v);

    // The folder looked for and made, the copy, its permissions: all beside the windows.
    QStringList disco;
    // Collects a line for each disk access reported during the update. Watching stops before the
    // checks, since these read the disk themselves and would add their own entries.
    vigilar_disco([&disco](const QString& l) { disco << l; });
    EXPECT_TRUE(ejecutar_actualizar());
    dejar_de_vigilar_disco();

    EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
    EXPECT_EQ(modal.clases(), QStringList{QStringLiteral("Actualizar")});
    EXPECT_EQ(v.titulo, QStringLiteral("Instalando Velmora"));
    EXPECT_EQ(v.label_titulo, QStringLiteral("Instalando Base de Datos ..."));
    // Equal hashes show that the template was installed as it is, with no rows or version
    // rewritten.
    EXPECT_EQ(huella(g_rutas.ruta_base_datos), huella(plantilla_bd()));
    EXPECT_FALSE(hay_plantilla_nueva());
    EXPECT_EQ(leer_fichero(QStringLiteral("inicio.conf")), inicio_conf);
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia"))));
    EXPECT_TRUE(mensajes.vistos.empty());
    // The exact list also rules out a leftover velmora.db.nuevo or journal beside the database.
    EXPECT_EQ(QDir(ruta(QStringLiteral("database"))).entryList(QDir::Files), QStringList{QStringLiteral("velmora.db")});
    ConexionBD c;
    EXPECT_NO_THROW(c.abrir(g_rutas.ruta_base_datos));
}

TEST_F(InstalacionVacia, LaPantallaDiceSiInstaloPorPrimeraVez)
{
    poner_plantilla();
    Actualizar a;
    // entrar() is called directly, without show() or an event loop, so the work is finished on
    // return while the timer has started but not yet ticked.
    a.entrar();
    EXPECT_EQ(a.resultado(), ResultadoInstalacion::Instalada);
    EXPECT_EQ(a.creada, QStringLiteral("1"));
    EXPECT_TRUE(a.Timer1->isActive()); // closes itself about two seconds later
    // At 20 ms a tick, two seconds are about a hundred ticks.
    EXPECT_EQ(a.Timer1->interval(), 20);
}

// Shown for real, the screen is on the screen before its work starts, so the user
// reads "No apague ni reinicie su equipo" while it works.
TEST_F(InstalacionVacia, LaPantallaSeVeAntesDeTrabajar)
{
    poner_plantilla();
    Actualizar a;
    a.show();
    // show() must return before any work is done: had the installation run inside it, the folder
    // would already exist here.
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("database"))));
    QElapsedTimer espera;
    espera.start();
    // The work begins and ends inside these event turns. The limit of 60 seconds turns a screen
    // that never finishes into a failed check instead of a hung test.
    while (a.resultado() != ResultadoInstalacion::Instalada && espera.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(a.resultado(), ResultadoInstalacion::Instalada);
    // The handle is tested first, as a widget has no native window until one is created.
    // isExposed() then tells that the window is really on display, which isVisible() would not
    // prove.
    EXPECT_TRUE(a.windowHandle() && a.windowHandle()->isExposed());
    EXPECT_TRUE(QFileInfo(g_rutas.ruta_base_datos).isFile());
    EXPECT_TRUE(a.Timer1->isActive());
    a.hide();
}

// The message says why: the folder taken by a file, the disk full under the copy.
TEST_F(InstalacionVacia, SiNoSePuedeCrearLaCarpetaNadaSePierde)
{
    const QString carpeta = ruta(QStringLiteral("database"));
    const QString nueva = ruta(QStringLiteral("database/velmora.db.nuevo"));
    struct Caso {
        const char* nombre;
        bool fichero_en_su_lugar;
        // Zero means that no DiscoLleno is made for the case.
        qint64 disco_lleno;
        QString causa;
    };
    const Caso casos[] = {
        {"un fichero con el nombre de la carpeta", true, 0,
         QStringLiteral("No se puede crear la carpeta \"%1\": Ya existe un fichero con ese nombre.").arg(carpeta)},
        {"disco lleno", false, 50'000,
         QStringLiteral("No se ha podido escribir el fichero %1: No queda espacio en el disco.").arg(nueva)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mensajes.vistos.clear();
        // Takes away the plain file that the first case leaves in the folder's place; otherwise
        // the second case would stop at the same obstacle and never reach the write.
        QFile::remove(carpeta);
        poner_plantilla();
        if (c.fichero_en_su_lugar)
            escribir_fichero(QStringLiteral("database"), "un fichero con el nombre de la carpeta");
        {
            // The optional lets one block serve both cases, and its end lifts the full disk before
            // the messages and files are checked.
            std::optional<DiscoLleno> lleno;
            if (c.disco_lleno) lleno.emplace(c.disco_lleno);
            EXPECT_FALSE(ejecutar_actualizar());
        }
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_EQ(
            mensajes.visto(0).texto,
            QStringLiteral("No se ha podido instalar la base de datos: %1\nEl programa se cerrará.").arg(c.causa));
        // Nothing is used up by a failure: the template stays, and in the full-disk case the
        // folder that was to receive the copy is not left behind either.
        EXPECT_TRUE(hay_plantilla_nueva());
        EXPECT_FALSE(QFileInfo(carpeta).isDir()); // the next start tries again
    }
}

TEST_F(Instalacion, LaActualizacionConservaLasFilasYHaceLaCopiaFechada)
{
    conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Ana"}, {"apellidos", "Pérez"}});
    conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Luis"}});
    // Inserted and deleted so that the highest id handed out, 3, belongs to no row. Carrying the
    // rows alone would lose that number, and the next client would get 3 again.
    const qint64 borrado = conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Borrado"}}).id;
    conexion().borrar(QStringLiteral("clientes"), borrado);
    conexion().insertar(QStringLiteral("casas"), {{"referencia", "R-1"}, {"direccion_casa", "Calle Mayor 1"}});
    conexion().cerrar();
    envejecer_base(1);
    const int vieja = version(g_rutas.ruta_base_datos);
    // The base was aged by one, so this equals the program's own version: newer than the live
    // database, yet not newer than the program.
    poner_plantilla(vieja + 1);
    // The folder must be missing beforehand, so that the update is what makes it.
    ASSERT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia"))));
    Vista v;
    mirar_pantalla(v);

    // The copies' folder looked for and made, the copy named: all beside the windows.
    QStringList disco;
    vigilar_disco([&disco](const QString& l) { disco << l; });
    EXPECT_TRUE(ejecutar_actualizar());
    dejar_de_vigilar_disco();

    EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_EQ(v.titulo, QStringLiteral("Actualizando Velmora"));
    EXPECT_EQ(v.label_titulo, QStringLiteral("Se ha detectado una Actualizacion del Sistema"));
    EXPECT_EQ(v.label_tabla, QStringLiteral("Actualizando Base de Datos ..."));
    EXPECT_FALSE(hay_plantilla_nueva());
    EXPECT_EQ(leer_fichero(QStringLiteral("inicio.conf")), inicio_conf);
    EXPECT_EQ(QDir(ruta(QStringLiteral("database"))).entryList(QDir::Files), QStringList{QStringLiteral("velmora.db")});

    // The live database is the new one, with the agency's rows.
    EXPECT_EQ(version(g_rutas.ruta_base_datos), vieja + 1);
    // conexion() was closed before the update replaced the file, so it has to be opened again to
    // read the new one.
    conexion().abrir(g_rutas.ruta_base_datos);
    const Consulta clientes = abrir_consulta(QStringLiteral("select id, nombre, apellidos from clientes order by id"));
    ASSERT_EQ(clientes.total(), 2);
    EXPECT_EQ(clientes.valor(0, "apellidos").toString(), QString::fromUtf8("Pérez"));
    EXPECT_EQ(clientes.valor(1, "id").toInt(), 2);
    EXPECT_EQ(abrir_consulta(QStringLiteral("select direccion_casa from casas")).texto("direccion_casa"),
              QStringLiteral("Calle Mayor 1"));
    // Ids are not handed out again.
    EXPECT_EQ(conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Nuevo"}}).id, borrado + 1);

    // The dated copy holds the database as it was.
    ASSERT_TRUE(QFileInfo(copia_de_hoy()).isFile());
    // The old number proves that the copy was taken from the database before the change, not from
    // its replacement.
    EXPECT_EQ(version(copia_de_hoy()), vieja);
    ConexionBD copia;
    copia.abrir(copia_de_hoy());
    EXPECT_EQ(copia.consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(), 2);
}

// The second update of a day keeps the first one's copy and makes its own, with
// the time in its name.
TEST_F(Instalacion, DosActualizacionesElMismoDiaDejanDosCopias)
{
    conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Ana"}});
    conexion().cerrar();
    // Aged by two to leave room for two updates. With a program at version 7 the base starts at 5,
    // then the templates bring 6 and 7, and neither is above the program.
    envejecer_base(2);
    const int vieja = version(g_rutas.ruta_base_datos);

    poner_plantilla(vieja + 1);
    ASSERT_TRUE(ejecutar_actualizar());
    poner_plantilla(vieja + 2);
    ASSERT_TRUE(ejecutar_actualizar());

    EXPECT_EQ(modal.abiertas.size(), 2u);
    const QStringList copias = QDir(ruta(QStringLiteral("copia"))).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(copias.size(), 2);
    EXPECT_EQ(version(copia_de_hoy()), vieja); // the first update's copy stays
    // Takes the entry that is not today's plain name: if that one is at index 0 the other is at 1,
    // and the reverse. This avoids relying on how the sort places '-' against '.'.
    const QString segunda = copias.at(copias.indexOf(QFileInfo(copia_de_hoy()).fileName()) == 0 ? 1 : 0);
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^velmora\\d\\d-\\d\\d-\\d{4}-\\d{6}\\.db$")).match(segunda).hasMatch())
        << segunda.toStdString();
    EXPECT_EQ(version(ruta(QStringLiteral("copia/") + segunda)), vieja + 1); // the database before the second
    EXPECT_EQ(version(g_rutas.ruta_base_datos), vieja + 2);
    ConexionBD c;
    c.abrir(g_rutas.ruta_base_datos);
    EXPECT_EQ(c.consulta(QStringLiteral("select nombre from clientes")).valor(0, 0).toString(), QStringLiteral("Ana"));
}

// A fixed moment gives fixed names. The function is asked three times for the same moment, and
// each file written in between takes the name just returned: first the date alone, then the time
// 09:05:01 added as 090501, then a counter starting at 2.
TEST_F(Instalacion, NombreDeLaCopiaFechadaNuncaPisaOtra)
{
    const QDateTime ahora(QDate(2026, 3, 7), QTime(9, 5, 1));
    const QString carpeta_copias = ruta(QStringLiteral("copia"));
    QDir().mkdir(carpeta_copias);
    EXPECT_EQ(nombre_copia_fechada(carpeta_copias, ahora), ruta(QStringLiteral("copia/velmora07-03-2026.db")));
    escribir_fichero(QStringLiteral("copia/velmora07-03-2026.db"), "x");
    EXPECT_EQ(nombre_copia_fechada(carpeta_copias, ahora), ruta(QStringLiteral("copia/velmora07-03-2026-090501.db")));
    escribir_fichero(QStringLiteral("copia/velmora07-03-2026-090501.db"), "x");
    EXPECT_EQ(nombre_copia_fechada(carpeta_copias, ahora), ruta(QStringLiteral("copia/velmora07-03-2026-090501-2.db")));
}

// A new template that leaves out a column holding data: the update goes on (the
// data stays in the dated copy) and the message names what is left out.
TEST_F(Instalacion, LaActualizacionNombraLosDatosQueLaPlantillaDeja)
{
    conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Ana"}, {"notas", "llamar por la tarde"}});
    conexion().cerrar();
    envejecer_base(1);
    poner_plantilla();
    {
        ConexionBD c;
        c.abrir(g_rutas.ruta_base_nueva);
        // The live row has a value in notas, so dropping this column from the template leaves data
        // with nowhere to go, which the message must report as clientes.notas.
        c.ejecutar(QStringLiteral("alter table clientes drop column notas"));
        c.ejecutar(QStringLiteral("alter table clientes drop column email")); // empty in the live one: not named
        // The live base was aged by one, so this puts the template back at the program's version.
        // It is set last, once the tables have their final shape.
        c.ejecutar(QStringLiteral("PRAGMA user_version=%1").arg(version(g_rutas.ruta_base_datos) + 1));
    }

    EXPECT_TRUE(ejecutar_actualizar());

    ASSERT_EQ(mensajes.vistos.size(), 1u);
    const QString t = mensajes.visto(0).texto;
    EXPECT_TRUE(t.contains(QStringLiteral("clientes.notas"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("email")));
    EXPECT_TRUE(t.contains(QDir::toNativeSeparators(copia_de_hoy()))) << t.toStdString();
    // The update succeeded, so this is a warning beside a true result and not a failure.
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Exclamacion);
    ConexionBD copia;
    copia.abrir(copia_de_hoy());
    // The text missing from the new database can still be read in the dated copy.
    EXPECT_EQ(copia.consulta(QStringLiteral("select notas from clientes")).valor(0, 0).toString(),
              QStringLiteral("llamar por la tarde"));
}

// Equal versions mean there is nothing to update: the template is removed without a screen, a
// message, a copy or an inicio.conf, and the live file keeps its bytes. The base is not aged here,
// unlike in the update tests.
TEST_F(Instalacion, UnaPlantillaDelMismoEsquemaSeQuitaSinActualizar)
{
    conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Ana"}});
    conexion().cerrar();
    const QByteArray antes = huella(g_rutas.ruta_base_datos);
    poner_plantilla(); // a rebuild: same schema, same version

    EXPECT_TRUE(ejecutar_actualizar());

    EXPECT_TRUE(modal.abiertas.empty());
    EXPECT_TRUE(mensajes.vistos.empty());
    EXPECT_FALSE(hay_plantilla_nueva());
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia"))));
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("inicio.conf"))));
    EXPECT_EQ(huella(g_rutas.ruta_base_datos), antes);
}

// The dated copy cannot be made, or another program holds the database (the
// exclusive lock is refused): the message, the program ends, nothing changed.
TEST_F(Instalacion, SinCopiaNoHayActualizacion)
{
    struct Caso {
        const char* nombre;
        // Runs after the database has been restored and aged, so each case spoils a good starting
        // state.
        std::function<void()> preparar;
        QString causa; // said after the usual sentence; none when the database is in use
    };
    // Declared outside the table because the first case fills it from its lambda and the reader
    // must last through ejecutar_actualizar().
    std::optional<LectorEnCurso> otro;
    const std::vector<Caso> casos = {
        {"otro programa lee la base", [&otro] { otro.emplace(g_rutas.ruta_base_datos); }, {}},
        {"carpeta database sin su fichero", [] { QFile::remove(g_rutas.ruta_base_datos); },
         QStringLiteral("No se encuentra la base de datos \"%1\".").arg(g_rutas.ruta_base_datos)},
        {"copia no puede ser carpeta", [this] { escribir_fichero(QStringLiteral("copia"), "x"); },
         QStringLiteral("No se puede crear la carpeta \"%1\": Ya existe un fichero con ese nombre.")
             .arg(ruta(QStringLiteral("copia")))},
        {"la base no es una base",
         [this] { escribir_fichero(QStringLiteral("database/velmora.db"), QByteArray(4096, 'b')); },
         QStringLiteral("no es una base de datos válida")},
    };
    conexion().cerrar();
    // Kept in memory because two of the cases delete or overwrite the database, and every round
    // writes these bytes back before ageing them again.
    const QByteArray original = leer_fichero(QStringLiteral("database/velmora.db"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        escribir_fichero(QStringLiteral("database/velmora.db"), original);
        envejecer_base(1);
        // copia may be a plain file or a folder after the previous round; this call removes the
        // first and the next one the second.
        QFile::remove(ruta(QStringLiteral("copia")));
        QDir(ruta(QStringLiteral("copia"))).removeRecursively();
        mensajes.vistos.clear();
        caso.preparar();
        // Read after preparar(), so "nothing changed" means the state the case left, even when
        // that is a broken file or none. habia tells a missing database from an empty one.
        const QByteArray vivo = leer_fichero(QStringLiteral("database/velmora.db"));
        const bool habia = QFileInfo::exists(g_rutas.ruta_base_datos);
        poner_plantilla(version_programa().numero);

        EXPECT_FALSE(ejecutar_actualizar());

        // Ends the reader before the files are checked and before the next round, which would
        // otherwise find the database in use too.
        otro.reset();
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        if (caso.causa.isEmpty()) EXPECT_EQ(mensajes.visto(0).texto, aviso_en_uso);
        else
            EXPECT_TRUE(mensajes.visto(0).texto.startsWith(aviso_en_uso + u'\n')
                        && mensajes.visto(0).texto.contains(caso.causa))
                << mensajes.visto(0).texto.toStdString();
        EXPECT_EQ(mensajes.visto(0).botones, Botones::Aceptar);
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
        EXPECT_EQ(mensajes.visto(0).titulo, QStringLiteral("Velmora"));
        EXPECT_TRUE(hay_plantilla_nueva()); // the next start tries again
        EXPECT_EQ(QFileInfo::exists(g_rutas.ruta_base_datos), habia);
        EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), vivo);
        EXPECT_FALSE(QFileInfo::exists(g_rutas.ruta_base_datos + QStringLiteral(".nuevo")));
        // No dated copy may be left by a failed attempt: copia is either not a folder at all or an
        // empty one.
        EXPECT_TRUE(!QFileInfo(ruta(QStringLiteral("copia"))).isDir()
                    || QDir(ruta(QStringLiteral("copia"))).entryList(QDir::Files).isEmpty());
    }
}

// The failure comes late, while rows are being carried over, so this checks that the live file is
// replaced only once the new one is complete.
TEST_F(Instalacion, UnTraspasoFallidoDejaLaBaseVivaIntacta)
{
    conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Ana"}});
    conexion().cerrar();
    poner_plantilla();
    {
        ConexionBD c;
        c.abrir(g_rutas.ruta_base_nueva);
        c.ejecutar(QStringLiteral("drop table clientes"));
        // alta is NOT NULL and has no default, and Ana was inserted without one, so her row cannot
        // enter this table and the transfer must fail.
        c.ejecutar(QStringLiteral("create table clientes (id INTEGER PRIMARY KEY AUTOINCREMENT, nombre TEXT, "
                                  "alta TEXT NOT NULL)"));
        c.ejecutar(QStringLiteral("PRAGMA user_version=%1").arg(version_programa().numero));
    }
    envejecer_base(1);
    // Hashed after the ageing, which itself rewrites part of the file; an earlier hash would never
    // match.
    const QByteArray envejecida = huella(g_rutas.ruta_base_datos);

    EXPECT_FALSE(ejecutar_actualizar());

    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(
        QStringLiteral("No se han podido pasar los datos a la nueva base de datos")));
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QStringLiteral("La base de datos no se ha modificado")));
    EXPECT_EQ(huella(g_rutas.ruta_base_datos), envejecida);
    EXPECT_TRUE(hay_plantilla_nueva());
    EXPECT_EQ(QDir(ruta(QStringLiteral("database"))).entryList(QDir::Files), QStringList{QStringLiteral("velmora.db")});
}

TEST_F(Instalacion, SinPlantillaNoHayNadaQueHacer)
{
    EXPECT_FALSE(hay_plantilla_nueva());
    // An empty path must also count as no template, not just a path whose file is missing.
    g_rutas.ruta_base_nueva.clear();
    EXPECT_FALSE(hay_plantilla_nueva());
}

// A template of a newer schema than the program's would give a database the
// program then refuses: it is left unused, with a message, and the live database
// stays as it was.
TEST_F(Instalacion, UnaPlantillaMasRecienteQueElProgramaNoSeAplica)
{
    conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Ana"}});
    conexion().cerrar();
    const QByteArray antes = huella(g_rutas.ruta_base_datos);
    poner_plantilla(version_programa().numero + 1);

    EXPECT_TRUE(ejecutar_actualizar());

    EXPECT_TRUE(modal.abiertas.empty());
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QString::fromUtf8("es de una versión más reciente del programa")))
        << mensajes.visto(0).texto.toStdString();
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QStringLiteral("no se ha aplicado")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Exclamacion);
    EXPECT_EQ(huella(g_rutas.ruta_base_datos), antes);
    EXPECT_EQ(version(g_rutas.ruta_base_datos), version_programa().numero);
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia"))));
    EXPECT_TRUE(hay_plantilla_nueva());
}

// The same on a first installation: the database is built from the program's
// own schema, so the program can open it.
TEST_F(InstalacionVacia, UnaPlantillaMasRecienteNoSeInstala)
{
    poner_plantilla(version_programa().numero + 1);

    EXPECT_TRUE(ejecutar_actualizar());

    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QStringLiteral("no se ha aplicado")));
    EXPECT_EQ(modal.clases(), QStringList{QStringLiteral("Actualizar")});
    // Compares the whole version value and not just its number; an unreadable database would give
    // an empty optional and fail.
    EXPECT_EQ(version_base_datos(g_rutas.ruta_base_datos), version_programa());
    EXPECT_TRUE(hay_plantilla_nueva());
    ConexionBD c;
    c.abrir(g_rutas.ruta_base_datos);
    // The query also shows that the table exists; the count of zero shows a new database without
    // rows.
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(), 0);
}

// An update writes every row again: the file is compacted straight after, not
// left about twice its size until a close compacts it (never, in network mode).
TEST_F(Instalacion, LaActualizacionDejaLaBaseCompactada)
{
    {
        // One transaction for all the inserts saves 2000 separate commits. The notes alone come to
        // 400,000 characters, enough for a rewrite to leave many free pages if the file were not
        // compacted.
        Transaccion t(conexion());
        for (int i = 0; i < 2000; ++i)
            conexion().insertar(QStringLiteral("clientes"),
                                {{"nombre", QStringLiteral("C%1").arg(i)}, {"notas", QString(200, u'n')}});
        t.confirmar();
    }
    conexion().cerrar();
    envejecer_base(1);
    poner_plantilla();

    EXPECT_TRUE(ejecutar_actualizar());

    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    ConexionBD c;
    c.abrir(g_rutas.ruta_base_datos);
    // freelist_count is SQLite's number of unused pages in the file; a compacted database has
    // none. The row count below makes sure the space was not gained by losing data.
    EXPECT_EQ(c.consulta(QStringLiteral("PRAGMA freelist_count")).valor(0, 0).toInt(), 0);
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(), 2000);
}

// The copy, the carrying of the rows and the compaction run on a worker: the windows
// turn meanwhile, under the Actualizar screen, and no loading window opens over it.
TEST_F(Instalacion, LaActualizacionTrabajaAlLadoDeLasVentanas)
{
    conexion().insertar(QStringLiteral("clientes"), {{"nombre", "Ana"}});
    conexion().cerrar();
    envejecer_base(1);
    poner_plantilla();
    int turnos_con_trabajo = 0;
    bool cargando = false;
    QTimer turnos;
    // The timer is registered before it starts, so that it goes on being served while the update
    // waits for its worker.
    vigilar_durante_esperas(&turnos);
    QObject::connect(&turnos, &QTimer::timeout, [&] {
        // Turns outside the work prove nothing and are skipped. If the update ran on this thread,
        // the timer could not fire during it and the count would stay at zero.
        if (!trabajo_aparte_en_curso()) return;
        ++turnos_con_trabajo;
        // Once true it stays true, so a loading window seen in a single turn is enough to fail the
        // test.
        cargando = cargando || cargando_visible();
    });
    turnos.start(0);

    EXPECT_TRUE(ejecutar_actualizar());

    turnos.stop();
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_GT(turnos_con_trabajo, 0) << "the update ran on the windows' thread";
    EXPECT_FALSE(cargando);
    EXPECT_EQ(version(g_rutas.ruta_base_datos), version_programa().numero);
}

// The start-up clean-up removes only the program's own leftovers: a user's file
// whose name looks alike stays.
TEST_F(Instalacion, LaLimpiezaDelArranqueSoloQuitaNombresDelPrograma)
{
    conexion().cerrar();
    const QStringList restos = {QStringLiteral("database/velmora.db.nuevo"),
                                QStringLiteral("database/DBT_0102.db"),
                                QStringLiteral("database/DBT_0102.db-journal"),
                                QStringLiteral("copia/velmora_copia.db.4242-1.tmp"),
                                QStringLiteral("copia/lun/velmora.db.4242-2.tmp-journal"),
                                QStringLiteral("copia/velmora07-03-2026.db.77-3.tmp")};
    // Near misses of the names above: small letters in dbt_x, letters where DBT_0102 has digits,
    // .tmp files without the database's name, and one in capitals, which shows that case counts.
    const QStringList ajenos = {QStringLiteral("database/dbt_x.db"),      QStringLiteral("database/DBT_mio.db"),
                                QStringLiteral("database/notas.db"),      QStringLiteral("copia/presupuesto.tmp"),
                                QStringLiteral("copia/lun/borrador.tmp"), QStringLiteral("copia/VELMORA.DB.1-1.TMP")};
    for (const QString& r : restos + ajenos) {
        escribir_fichero(r, "x");
        QFile f(ruta(r));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Setting the time needs an open file. An hour back, none of them looks freshly written,
        // so the names are what decides which ones go.
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }

    quitar_restos();

    for (const QString& r : restos) EXPECT_FALSE(QFileInfo::exists(ruta(r))) << r.toStdString();
    for (const QString& r : ajenos) EXPECT_TRUE(QFileInfo::exists(ruta(r))) << r.toStdString();
    EXPECT_TRUE(QFileInfo::exists(g_rutas.ruta_base_datos));
}

} // namespace
