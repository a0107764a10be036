// The text indexes (receipts' month and year) stay in the program's order through
// the update's carry-over and a compaction, and the month/year filter uses them.
#include "data/base_datos.h"
#include "data/copias.h"
#include "support/entorno.h"

#include <QFile>
#include <sqlite3.h>

using namespace velmora;

namespace {

class Indices : public prueba::EntornoPrueba {
protected:
    // Texts whose order under SQLite's own NOCASE differs from the program's.
    const QStringList textos = {"_a",   "0a",   "Ña", "ña",    "Na",    "a-b", "ab",
                                "Éste", "este", "~",  "Enero", "enero", "2026"};

    void recibos(ConexionBD& c)
    {
        Transaccion t(c);
        for (const QString& mes : textos)
            for (const QString& anio : textos)
                c.insertar("recibos_clientes", {{"mes", mes}, {"año", anio}, {"importe", 10.0}});
        t.confirmar();
    }

    static QString integridad(const QString& ruta)
    {
        ConexionBD c;
        c.abrir(ruta);
        QStringList r;
        const Consulta k = c.consulta("PRAGMA integrity_check");
        for (int i = 0; i < k.total(); ++i) r << k.valor(i, 0).toString();
        return r.join(u'|');
    }

    QString copia_de_plantilla(const QString& nombre)
    {
        const QString r = ruta(nombre);
        QFile::remove(r);
        EXPECT_TRUE(QFile::copy(prueba::plantilla_bd(), r));
        QFile::setPermissions(r, QFile::ReadOwner | QFile::WriteOwner);
        return r;
    }
};

TEST_F(Indices, ElTraspasoYLaCompactacionDejanLimpiosLosIndicesDeTexto)
{
    EXPECT_EQ(integridad(prueba::plantilla_bd()), QStringLiteral("ok"));
    recibos(conexion());
    const QString base = conexion().ruta();
    conexion().cerrar();
    // The update rebuilds every table and index of the database in place.
    const QString plantilla = copia_de_plantilla("nueva.db");
    {
        ConexionBD p;
        p.abrir(plantilla);
        p.ejecutar("PRAGMA application_id=7"); // another schema text of the same number
    }
    actualizar_esquema(base, plantilla, ruta("copia.db"));
    EXPECT_EQ(integridad(base), QStringLiteral("ok"));
    EXPECT_EQ(integridad(ruta("copia.db")), QStringLiteral("ok"));
    EXPECT_TRUE(compactar_base_datos(base));
    EXPECT_EQ(integridad(base), QStringLiteral("ok"));

    // The filter finds each pair through the index, case blind.
    ConexionBD c;
    c.abrir(base);
    EXPECT_EQ(c.consulta("select count(*) from recibos_clientes where \"año\" = ? and mes = ?", {"ÑA", "ENERO"})
                  .valor(0, 0)
                  .toInt(),
              4);
    EXPECT_EQ(c.consulta("select count(*) from recibos_clientes where \"año\" = ? and mes = ?", {"_a", "~"})
                  .valor(0, 0)
                  .toInt(),
              1);
}

TEST_F(Indices, SeDetectanLasFilasEscritasSinLaColacionDelPrograma)
{
    // What the check above guards against: the same rows carried by a connection
    // that sorts them under SQLite's own NOCASE.
    recibos(conexion());
    const QString vieja = conexion().ruta();
    conexion().cerrar();
    const QString nueva = copia_de_plantilla("ajena.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(nueva).constData(), &db), SQLITE_OK);
    const QByteArray sql = "ATTACH DATABASE '" + QFile::encodeName(vieja)
                           + "' AS viejo; insert into main.recibos_clientes select * from viejo.recibos_clientes;";
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    EXPECT_NE(integridad(nueva), QStringLiteral("ok"));
}

TEST_F(Indices, LosFiltrosDeMesAnoYCobradoUsanSusIndices)
{
    auto plan = [](const QString& sql) {
        const Consulta p = abrir_consulta("EXPLAIN QUERY PLAN " + sql, {"2026", "Enero"});
        QStringList r;
        for (int i = 0; i < p.total(); ++i) r << p.valor(i, "detail").toString();
        return r.join(" / ");
    };
    EXPECT_TRUE(plan("select id from recibos_clientes where \"año\" = ? and mes = ?")
                    .contains("INDEX idx_recibos_clientes_periodo"));
    EXPECT_TRUE(plan("select id from recibos_clientes where cobrado = 0 and \"año\" = ? and mes = ?")
                    .contains("INDEX idx_recibos_clientes_"));
    EXPECT_TRUE(plan("select id from recibos_propietarios where \"año\" = ? and mes = ?")
                    .contains("INDEX idx_recibos_propietarios_"));
}

} // namespace
