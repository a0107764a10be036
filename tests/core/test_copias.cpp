// File-level database work: checked copies, compaction and schema updates in
// place, with other connections writing meanwhile.

#include "core/instalacion.h"
#include "data/copias.h"
#include "data/rutas.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/filas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class Copias : public EntornoPrueba {
protected:
    QString bd() const { return g_rutas.ruta_base_datos; }

    // A copy of the template (nueva.db) changed by the statements given.
    QString plantilla_con(const QStringList& sentencias) const
    {
        const QString nueva = ruta(QStringLiteral("nueva.db"));
        QFile::copy(plantilla_bd(), nueva);
        QFile::setPermissions(nueva, QFile::ReadOwner | QFile::WriteOwner);
        ConexionBD c;
        c.abrir(nueva);
        for (const QString& s : sentencias) c.ejecutar(s);
        return nueva;
    }

    // Leaves `ruta` as a crash in the middle of a write leaves it: pages of an
    // unfinished transaction in the file and the journal that undoes them beside it.
    void dejar_a_medio_escribir(const QString& ruta)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(bd()).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA cache_size=1", nullptr, nullptr, nullptr);
        ASSERT_EQ(sqlite3_exec(db, "BEGIN; update clientes set notas = upper(notas) || 'roto'", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        ASSERT_TRUE(QFileInfo::exists(bd() + QStringLiteral("-journal")));
        QFile::remove(ruta);
        QFile::remove(ruta + QStringLiteral("-journal"));
        ASSERT_TRUE(QFile::copy(bd(), ruta));
        ASSERT_TRUE(QFile::copy(bd() + QStringLiteral("-journal"), ruta + QStringLiteral("-journal")));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Rows of `tabla` in another database file.
    static int filas(const QString& ruta, const QString& tabla, const QString& donde = QStringLiteral("1"))
    {
        ConexionBD c;
        c.abrir(ruta);
        return c.consulta(QStringLiteral("select count(*) from %1 where %2").arg(tabla, donde)).valor(0, 0).toInt();
    }

    // Temporary files a copy left beside its destination.
    QStringList temporales() const
    {
        return QDir(carpeta.path()).entryList({QStringLiteral("*.tmp"), QStringLiteral("*.tmp-journal")}, QDir::Files);
    }
};

TEST_F(Copias, LaCopiaTieneLoConfirmadoAunqueOtraConexionEsteEscribiendo)
{
    anadir_clientes(3);
    conexion().comenzar();
    conexion().insertar(QStringLiteral("clientes"), {{"nombre", "sin confirmar"}});

    const QString copia = ruta(QStringLiteral("velmora_copia.db"));
    copiar_base_datos(bd(), copia);
    conexion().deshacer();

    EXPECT_EQ(filas(copia, QStringLiteral("clientes")), 3);
    EXPECT_TRUE(temporales().isEmpty());
}

TEST_F(Copias, UnaCopiaFallidaDejaLaAnteriorComoEstaba)
{
    const QString copia = ruta(QStringLiteral("copia.db"));
    copiar_base_datos(bd(), copia);
    const QByteArray antes = leer_fichero(QStringLiteral("copia.db"));

    escribir_fichero(QStringLiteral("no_es_base.db"), QByteArray(4096, 'z'));
    EXPECT_THROW(copiar_base_datos(ruta(QStringLiteral("no_es_base.db")), copia), ErrorBD);
    EXPECT_THROW(copiar_base_datos(ruta(QStringLiteral("falta.db")), copia), ErrorBD);

    EXPECT_EQ(leer_fichero(QStringLiteral("copia.db")), antes);
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("falta.db")))); // never created by the attempt
    EXPECT_TRUE(temporales().isEmpty());
}

// A damaged database still opens and copies page by page: only the check of the
// copy keeps it from replacing the good one.
TEST_F(Copias, UnaBaseDanadaNoSustituyeUnaCopiaBuena)
{
    anadir_clientes(300);
    conexion().cerrar();
    const QString copia = ruta(QStringLiteral("copia.db"));
    copiar_base_datos(bd(), copia);
    const QByteArray buena = leer_fichero(QStringLiteral("copia.db"));

    danar_tabla(bd(), QStringLiteral("clientes"));
    try {
        copiar_base_datos(bd(), copia);
        ADD_FAILURE() << "a damaged database was copied";
    } catch (const ErrorFichero& e) {
        EXPECT_TRUE(e.danada()) << e.descripcion().toStdString();
        EXPECT_FALSE(e.ocupada());
    }
    EXPECT_EQ(leer_fichero(QStringLiteral("copia.db")), buena);
    EXPECT_TRUE(temporales().isEmpty());
}

TEST_F(Copias, CompactarEncogeElFicheroYConservaDatosYVersion)
{
    anadir_clientes(2000);
    ejecutar_sql(QStringLiteral("delete from clientes where id > 5"));
    conexion().cerrar();
    const auto version = version_base_datos(bd());
    const qint64 antes = QFileInfo(bd()).size();

    EXPECT_TRUE(compactar_base_datos(bd()));

    EXPECT_LT(QFileInfo(bd()).size(), antes);
    EXPECT_EQ(QDir(ruta(QStringLiteral("database"))).entryList(QDir::Files), QStringList{QStringLiteral("velmora.db")});
    EXPECT_EQ(version_base_datos(bd()), version);
    EXPECT_EQ(filas(bd(), QStringLiteral("clientes")), 5);
}

TEST_F(Copias, UnaCompactacionFallidaNoTocaElFichero)
{
    conexion().cerrar();
    escribir_fichero(QStringLiteral("database/velmora.db"), QByteArray(8192, 'q'));
    EXPECT_THROW(compactar_base_datos(bd()), ErrorFichero);
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), QByteArray(8192, 'q'));
    EXPECT_THROW(compactar_base_datos(ruta(QStringLiteral("falta.db"))), ErrorFichero);
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("falta.db"))));
}

// Another program commits rows while the database is compacted: every one of
// them stays, and its next write goes on (a file renamed over the database would
// lose them and refuse that write as "readonly").
TEST_F(Copias, CompactarConOtraConexionEscribiendoNoPierdeNada)
{
    anadir_clientes(3000);
    ejecutar_sql(QStringLiteral("delete from clientes where id > 100"));
    conexion().cerrar();
    EscritorConcurrente otro(bd());
    ASSERT_TRUE(otro.esperar_filas(20));

    EXPECT_TRUE(compactar_base_datos(bd()));
    ASSERT_TRUE(otro.esperar_filas(otro.confirmadas() + 20)); // it keeps writing after the compaction

    EXPECT_TRUE(otro.parar());
    EXPECT_EQ(otro.fallidas(), 0);
    EXPECT_EQ(filas(bd(), QStringLiteral("clientes"), QStringLiteral("nombre like 'otro %'")), otro.confirmadas() + 1);
    EXPECT_EQ(filas(bd(), QStringLiteral("clientes"), QStringLiteral("nombre like 'Cliente %'")), 100);
}

// While another connection holds the database (a read under way), the exclusive
// lock is refused after the busy wait: nothing is compacted, nothing changes.
TEST_F(Copias, CompactarConLaBaseEnUsoNoHaceNada)
{
    anadir_clientes(500);
    ejecutar_sql(QStringLiteral("delete from clientes where id > 10"));
    conexion().cerrar();
    const QByteArray antes = leer_fichero(QStringLiteral("database/velmora.db"));
    LectorEnCurso otro(bd());

    EXPECT_FALSE(compactar_base_datos(bd()));
    EXPECT_FALSE(compactar_base_datos(bd(), 0)); // the wait an update's compaction gives itself

    otro.soltar();
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), antes);
}

// A database left half-written by a crash is copied and compacted as it stood
// before the unfinished write, not refused: otherwise no update and no backup
// could ever be made of it.
TEST_F(Copias, UnaBaseAMedioEscribirSeCopiaYSeCompactaSinLoAMedias)
{
    anadir_clientes(300);
    conexion().cerrar();
    const QString rota = ruta(QStringLiteral("rota.db"));

    dejar_a_medio_escribir(rota);
    const QString copia = ruta(QStringLiteral("copia_rota.db"));
    EXPECT_NO_THROW(copiar_base_datos(rota, copia));
    ConexionBD c;
    c.abrir(copia);
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from clientes where notas like '%roto'")).valor(0, 0).toInt(),
              0);
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(), 300);
    c.cerrar();

    dejar_a_medio_escribir(rota);
    EXPECT_NO_THROW(compactar_base_datos(rota));
    EXPECT_FALSE(QFileInfo::exists(rota + QStringLiteral("-journal")));
    c.abrir(rota);
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from clientes where notas like '%roto'")).valor(0, 0).toInt(),
              0);
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(), 300);
}

TEST_F(Copias, LaActualizacionLlevaCadaFilaConSuIdYElContador)
{
    anadir_clientes(4);
    ejecutar_sql(QStringLiteral("delete from clientes where id = 4")); // the counter stays at 4
    conexion().insertar(QStringLiteral("menu_combos"), {{"nombre_combo", "Combo_Tipo"}, {"texto_combo", "Ático"}});
    ejecutar_sql(QStringLiteral("delete from provincias where id > 3"));
    ejecutar_sql(QStringLiteral("create table apuntes (id INTEGER PRIMARY KEY, texto TEXT)"));
    ejecutar_sql(QStringLiteral("create table vacia (id INTEGER PRIMARY KEY)"));
    ejecutar_sql(QStringLiteral("insert into apuntes (texto) values ('mío')"));
    conexion().cerrar();
    const auto antes = version_base_datos(bd());

    // A newer schema: one more column, one column fewer, one more table with its row.
    const QString nueva = plantilla_con({
        QStringLiteral("alter table menu_combos add column orden INTEGER DEFAULT 7"),
        QStringLiteral("alter table clientes drop column notas"),
        QStringLiteral("alter table clientes add column movil TEXT"),
        QStringLiteral("create table novedades (id INTEGER PRIMARY KEY AUTOINCREMENT, texto TEXT)"),
        QStringLiteral("create index idx_novedades_texto on novedades (texto)"),
        QStringLiteral("insert into novedades (texto) values ('de serie')"),
        QStringLiteral("PRAGMA user_version=99"),
    });
    const QString copia = ruta(QStringLiteral("copia.db"));

    const QStringList perdidos = actualizar_esquema(bd(), nueva, copia);

    // What held data and the new schema leaves out: a table and a column.
    EXPECT_EQ(perdidos, (QStringList{QStringLiteral("clientes.notas"), QStringLiteral("apuntes")}));
    // The copy is the database as it was.
    EXPECT_EQ(version_base_datos(copia), antes);
    EXPECT_EQ(filas(copia, QStringLiteral("apuntes")), 1);
    EXPECT_EQ(filas(copia, QStringLiteral("clientes"), QStringLiteral("notas <> ''")), 3);
    EXPECT_EQ(version_base_datos(bd())->numero, 99);
    EXPECT_EQ(version_base_datos(bd())->huella, version_base_datos(nueva)->huella);

    ConexionBD c;
    c.abrir(bd());
    const Consulta clientes = c.consulta(QStringLiteral("select id, nombre from clientes order by id"));
    ASSERT_EQ(clientes.total(), 3);
    EXPECT_EQ(clientes.valor(2, "id").toInt(), 3);
    EXPECT_EQ(clientes.valor(2, "nombre").toString(), QStringLiteral("Cliente 2"));
    EXPECT_EQ(c.insertar(QStringLiteral("clientes"), {{"nombre", "nuevo"}, {"movil", "600"}}).id, 5);
    EXPECT_EQ(c.tipo_columna(QStringLiteral("clientes"), QStringLiteral("notas")), QString());

    const Consulta combos = c.consulta(QStringLiteral("select texto_combo, orden from menu_combos"));
    ASSERT_EQ(combos.total(), 1);
    EXPECT_EQ(combos.valor(0, "texto_combo").toString(), QString::fromUtf8("Ático"));
    EXPECT_EQ(combos.valor(0, "orden").toInt(), 7);
    // The template's own starting rows give way to the live ones...
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from provincias")).valor(0, 0).toInt(), 3);
    // ...a table the live database lacks keeps its rows, with its index...
    EXPECT_EQ(c.consulta(QStringLiteral("select texto from novedades")).valor(0, 0).toString(),
              QStringLiteral("de serie"));
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from sqlite_master where name='idx_novedades_texto'"))
                  .valor(0, 0)
                  .toInt(),
              1);
    // ...and nothing of the old tables stays.
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from sqlite_master where name like 'velmora_anterior%' "
                                        "or name in ('apuntes', 'vacia')"))
                  .valor(0, 0)
                  .toInt(),
              0);
    EXPECT_EQ(c.consulta(QStringLiteral("PRAGMA integrity_check")).valor(0, 0).toString(), QStringLiteral("ok"));
}

TEST_F(Copias, UnaActualizacionFallidaDejaLaBaseComoEstaba)
{
    anadir_clientes(2);
    conexion().cerrar();
    const QString nueva = plantilla_con({
        QStringLiteral("drop table clientes"),
        QStringLiteral("create table clientes (id INTEGER PRIMARY KEY AUTOINCREMENT, nombre TEXT, alta TEXT NOT NULL)"),
        QStringLiteral("PRAGMA user_version=60"),
    });
    const QByteArray antes = leer_fichero(QStringLiteral("database/velmora.db"));
    const QString copia = ruta(QStringLiteral("copia.db"));

    EXPECT_THROW(actualizar_esquema(bd(), nueva, copia), ErrorTraspaso);

    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), antes);
    EXPECT_FALSE(QFileInfo::exists(copia));
    EXPECT_FALSE(QFileInfo::exists(bd() + QStringLiteral("-journal")));
    EXPECT_TRUE(temporales().isEmpty());

    // An existing copy is never overwritten: nothing starts.
    escribir_fichero(QStringLiteral("copia.db"), "la de esta mañana");
    EXPECT_THROW(actualizar_esquema(bd(), nueva, copia), ErrorFichero);
    EXPECT_EQ(leer_fichero(QStringLiteral("copia.db")), QByteArray("la de esta mañana"));
}

// The template is read from a private copy; when that copy cannot be made, the
// refusal says why and the database is not touched.
TEST_F(Copias, UnaPlantillaQueNoSePuedeCopiarDiceLaCausa)
{
    const QString nueva = plantilla_con({QStringLiteral("PRAGMA user_version=98")});
    const QByteArray antes = leer_fichero(QStringLiteral("database/velmora.db"));
    QString dicho;
    {
        DiscoLleno lleno(antes.size() / 2); // the live database is only read meanwhile
        try {
            actualizar_esquema(bd(), nueva, QString());
        } catch (const ErrorFichero& e) {
            dicho = e.descripcion();
        }
    }
    EXPECT_TRUE(dicho.startsWith(QStringLiteral("No se ha podido escribir el fichero "))
                && dicho.endsWith(QStringLiteral("plantilla.db: No queda espacio en el disco.")))
        << dicho.toStdString();
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), antes);
}

// Another program commits rows while the database is updated: every one of them
// is in the updated database and its next write goes on.
TEST_F(Copias, ActualizarConOtraConexionEscribiendoNoPierdeNada)
{
    anadir_clientes(2000);
    conexion().cerrar();
    const QString nueva = plantilla_con(
        {QStringLiteral("alter table clientes add column movil TEXT"), QStringLiteral("PRAGMA user_version=50")});
    EscritorConcurrente otro(bd());
    ASSERT_TRUE(otro.esperar_filas(20));

    EXPECT_TRUE(actualizar_esquema(bd(), nueva, ruta(QStringLiteral("copia.db"))).isEmpty());
    ASSERT_TRUE(otro.esperar_filas(otro.confirmadas() + 20));

    EXPECT_TRUE(otro.parar());
    EXPECT_EQ(otro.fallidas(), 0);
    EXPECT_EQ(version_base_datos(bd())->numero, 50);
    EXPECT_EQ(filas(bd(), QStringLiteral("clientes"), QStringLiteral("nombre like 'otro %'")), otro.confirmadas() + 1);
    EXPECT_EQ(filas(bd(), QStringLiteral("clientes"), QStringLiteral("nombre like 'Cliente %'")), 2000);
}

// Two workstations of a new version start together: the second finds the
// database already updated once it gets the lock, and leaves it alone.
TEST_F(Copias, UnaBaseYaActualizadaNoSeVuelveAActualizarNiSeRetrasa)
{
    anadir_clientes(3);
    conexion().cerrar();
    const QByteArray antes = leer_fichero(QStringLiteral("database/velmora.db"));
    EXPECT_TRUE(actualizar_esquema(bd(), plantilla_bd(), ruta(QStringLiteral("copia.db"))).isEmpty());
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), antes);
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia.db"))));

    const QString vieja = plantilla_con({QStringLiteral("PRAGMA user_version=0")});
    EXPECT_THROW(actualizar_esquema(bd(), vieja, ruta(QStringLiteral("copia.db"))), ErrorFichero);
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), antes);
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia.db"))));
}

TEST_F(Copias, ActualizarConLaBaseEnUsoNoEmpieza)
{
    conexion().cerrar();
    const QByteArray antes = leer_fichero(QStringLiteral("database/velmora.db"));
    const QString nueva = plantilla_con({QStringLiteral("PRAGMA user_version=50")});
    LectorEnCurso otro(bd());
    const QString copia = ruta(QStringLiteral("copia.db"));

    try {
        actualizar_esquema(bd(), nueva, copia);
        ADD_FAILURE() << "updated while in use";
    } catch (const ErrorFichero& e) {
        EXPECT_TRUE(e.ocupada()) << e.descripcion().toStdString();
    }
    otro.soltar();
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), antes);
    EXPECT_FALSE(QFileInfo::exists(copia));
}

TEST_F(Copias, VersionDeUnFichero)
{
    const auto plantilla = version_base_datos(plantilla_bd());
    ASSERT_TRUE(plantilla.has_value());
    EXPECT_GT(plantilla->numero, 0);
    EXPECT_NE(plantilla->huella, 0);
    EXPECT_FALSE(version_base_datos(ruta(QStringLiteral("nada.db"))).has_value());
    escribir_fichero(QStringLiteral("texto.db"), QByteArray(2048, 't'));
    EXPECT_FALSE(version_base_datos(ruta(QStringLiteral("texto.db"))).has_value());
    // Built before the ordered number: the hash in user_version, no application_id.
    conexion().ejecutar(QStringLiteral("PRAGMA application_id=0"));
    conexion().ejecutar(QStringLiteral("PRAGMA user_version=1234567"));
    EXPECT_EQ(version_base_datos(bd()), (VersionEsquema{0, 0}));
}

// The schema the program carries builds what the build tool built.
TEST_F(Copias, ElEsquemaDelProgramaDaLaPlantilla)
{
    const QString destino = ruta(QStringLiteral("desde_esquema.db"));
    crear_base_desde_esquema(esquema_programa(), destino);
    EXPECT_EQ(version_base_datos(destino), version_base_datos(plantilla_bd()));
    EXPECT_EQ(version_programa(), *version_base_datos(plantilla_bd()));
    EXPECT_THROW(crear_base_desde_esquema("create table x (", ruta(QStringLiteral("mal.db"))), ErrorFichero);
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("mal.db"))));
}

} // namespace
