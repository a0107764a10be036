// File-level database work: consistent copies, compaction in place and the
// carry-over of rows into another database.

#include "core/copias.h"
#include "core/globales.h"
#include "support/entorno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class Copias : public EntornoPrueba {
protected:
    QString bd() const { return g.ruta_base_datos; }

    void anadir_clientes(int n, const QString& prefijo = QStringLiteral("Cliente"))
    {
        Transaccion t(conexion());
        for (int i = 0; i < n; ++i)
            conexion().insertar(QStringLiteral("clientes"),
                                {{"nombre", QStringLiteral("%1 %2").arg(prefijo).arg(i)}, {"notas", QString(200, u'x')}});
        t.confirmar();
    }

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
        ASSERT_EQ(sqlite3_exec(db, "BEGIN; update clientes set notas = upper(notas) || 'roto'", nullptr, nullptr, nullptr),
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
    static int filas(const QString& ruta, const QString& tabla)
    {
        ConexionBD c;
        c.abrir(ruta);
        return c.consulta(QStringLiteral("select count(*) from %1").arg(tabla)).valor(0, 0).toInt();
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
    EXPECT_FALSE(QFileInfo::exists(copia + QStringLiteral(".tmp")));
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
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("falta.db"))));   // never created by the attempt
    EXPECT_FALSE(QFileInfo::exists(copia + QStringLiteral(".tmp")));
}

TEST_F(Copias, CompactarEncogeElFicheroYConservaDatosYVersion)
{
    anadir_clientes(2000);
    ejecutar_sql(QStringLiteral("delete from clientes where id > 5"));
    conexion().cerrar();
    const auto version = version_base_datos(bd());
    const qint64 antes = QFileInfo(bd()).size();
    const QString temporal = ruta(QStringLiteral("database/DBT_0102.db"));
    escribir_fichero(QStringLiteral("database/DBT_0102.db"), "restos de otra vez");

    compactar_base_datos(bd(), temporal);

    EXPECT_LT(QFileInfo(bd()).size(), antes);
    EXPECT_FALSE(QFileInfo::exists(temporal));
    EXPECT_EQ(version_base_datos(bd()), version);
    EXPECT_EQ(filas(bd(), QStringLiteral("clientes")), 5);
}

TEST_F(Copias, UnaCompactacionFallidaNoTocaElFichero)
{
    conexion().cerrar();
    escribir_fichero(QStringLiteral("database/velmora.db"), QByteArray(8192, 'q'));
    const QString temporal = ruta(QStringLiteral("database/DBT_0000.db"));
    EXPECT_THROW(compactar_base_datos(bd(), temporal), ErrorFichero);
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), QByteArray(8192, 'q'));
    EXPECT_FALSE(QFileInfo::exists(temporal));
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
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from clientes where notas like '%roto'")).valor(0, 0).toInt(), 0);
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(), 300);
    c.cerrar();

    dejar_a_medio_escribir(rota);
    EXPECT_NO_THROW(compactar_base_datos(rota, ruta(QStringLiteral("DBT_0000.db"))));
    EXPECT_FALSE(QFileInfo::exists(rota + QStringLiteral("-journal")));
    c.abrir(rota);
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from clientes where notas like '%roto'")).valor(0, 0).toInt(), 0);
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from clientes")).valor(0, 0).toInt(), 300);
}

TEST_F(Copias, ElTraspasoLlevaCadaFilaConSuIdYElContador)
{
    anadir_clientes(4);
    ejecutar_sql(QStringLiteral("delete from clientes where id = 4"));   // the counter stays at 4
    conexion().insertar(QStringLiteral("menu_combos"), {{"nombre_combo", "Combo_Tipo"}, {"texto_combo", "Ático"}});
    ejecutar_sql(QStringLiteral("delete from provincias where id > 3"));
    conexion().cerrar();

    // A newer schema: one more column, one column fewer, one more table with its row.
    const QString nueva = plantilla_con({
        QStringLiteral("alter table menu_combos add column orden INTEGER DEFAULT 7"),
        QStringLiteral("alter table clientes drop column notas"),
        QStringLiteral("create table novedades (id INTEGER PRIMARY KEY AUTOINCREMENT, texto TEXT)"),
        QStringLiteral("insert into novedades (texto) values ('de serie')"),
    });

    traspasar_datos(bd(), nueva);

    ConexionBD c;
    c.abrir(nueva);
    const Consulta clientes = c.consulta(QStringLiteral("select id, nombre from clientes order by id"));
    ASSERT_EQ(clientes.total(), 3);
    EXPECT_EQ(clientes.valor(2, "id").toInt(), 3);
    EXPECT_EQ(clientes.valor(2, "nombre").toString(), QStringLiteral("Cliente 2"));
    EXPECT_EQ(c.insertar(QStringLiteral("clientes"), {{"nombre", "nuevo"}}).id, 5);

    const Consulta combos = c.consulta(QStringLiteral("select texto_combo, orden from menu_combos"));
    ASSERT_EQ(combos.total(), 1);
    EXPECT_EQ(combos.valor(0, "texto_combo").toString(), QString::fromUtf8("Ático"));
    EXPECT_EQ(combos.valor(0, "orden").toInt(), 7);
    // The template's own starting rows give way to the live ones...
    EXPECT_EQ(c.consulta(QStringLiteral("select count(*) from provincias")).valor(0, 0).toInt(), 3);
    // ...and a table the live database lacks keeps its rows.
    EXPECT_EQ(c.consulta(QStringLiteral("select texto from novedades")).valor(0, 0).toString(), QStringLiteral("de serie"));
}

TEST_F(Copias, UnTraspasoFallidoDejaElDestinoComoEstaba)
{
    anadir_clientes(2);
    conexion().cerrar();
    const QString nueva = plantilla_con({
        QStringLiteral("drop table clientes"),
        QStringLiteral("create table clientes (id INTEGER PRIMARY KEY AUTOINCREMENT, nombre TEXT, alta TEXT NOT NULL)"),
    });
    const QByteArray antes = leer_fichero(QStringLiteral("nueva.db"));

    EXPECT_THROW(traspasar_datos(bd(), nueva), ErrorBD);

    EXPECT_EQ(leer_fichero(QStringLiteral("nueva.db")), antes);
    EXPECT_EQ(filas(nueva, QStringLiteral("provincias")), filas(bd(), QStringLiteral("provincias")));
}

TEST_F(Copias, VersionDeUnFicheroQueNoEsBase)
{
    EXPECT_TRUE(version_base_datos(plantilla_bd()).has_value());
    EXPECT_NE(*version_base_datos(plantilla_bd()), 0);
    EXPECT_FALSE(version_base_datos(ruta(QStringLiteral("nada.db"))).has_value());
    escribir_fichero(QStringLiteral("texto.db"), QByteArray(2048, 't'));
    EXPECT_FALSE(version_base_datos(ruta(QStringLiteral("texto.db"))).has_value());
}

} // namespace
