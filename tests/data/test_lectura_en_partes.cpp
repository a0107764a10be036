// A list's read by parts (data/lectura_en_partes.h): past its first part, the statement
// read again on copies of what it reads gives the same rows as read at once, and a copy
// holds only the rows of its first table that the statement's own conditions keep.

#include "data/base_datos.h"
#include "data/filas_leidas.h"
#include "data/lectura_en_partes.h"

#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace velmora;

namespace {

TEST(LecturaEnPartes, LasCondicionesDeLaPrimeraTablaSeLeenSoloSiSonSuyas)
{
    const QString lista = QStringLiteral("select r.id, c.nombre from recibos r left join casas c on c.id = r.id_casa ");
    struct Caso {
        QString sql, tabla, filtro, alias;
    };
    const Caso casos[] = {
        {lista + "where r.id > 0 and r.mes = 'sep' and r.\"año\" = '2024' order by r.id", "recibos",
         "(r.id > 0) and (r.mes = 'sep') and (r.\"año\" = '2024')", "r"},
        {lista + "where r.id > 0 and c.nombre = 'x' and ifnull(r.total, 0) between 1 and 5", "recibos",
         "(r.id > 0) and (ifnull(r.total, 0) between 1 and 5)", "r"},
        {lista + "where case when r.a and r.b then 1 end = 1 and r.c = 2", "recibos",
         "(case when r.a and r.b then 1 end = 1) and (r.c = 2)", "r"},
        // Not its own: another table's, an OR, a query inside, a clock, a bare name beside
        // a join, the table read twice, a compound select, a right join.
        {lista + "where r.id > 0", "casas", "", "c"},
        {lista + "where r.a < 10 and r.b > 5 or c.z = 1", "recibos", "", "r"},
        {lista + "where r.a in (select a from otra) and r.b = 2", "recibos", "(r.b = 2)", "r"},
        {lista + "where r.fecha < date('now') and r.b = 2", "recibos", "(r.b = 2)", "r"},
        {lista + "where mes = 'sep'", "recibos", "", "r"},
        {lista + "where r.id in (select id from recibos where mes = 'sep')", "recibos", "", "r"},
        {"select id from recibos where mes = 'sep' union select id from recibos", "recibos", "", ""},
        {lista + "right join otra o on o.id = r.id where r.b = 2", "recibos", "", ""},
        // Alone in its FROM, its bare names are its own.
        {"select id, direccion from casas where estado = 'Activa' and id > 3 order by id", "casas",
         "(estado = 'Activa') and (id > 3)", "casas"},
        {"select id from \"Casas\" as k where k.estado = 'Activa'", "casas", "(k.estado = 'Activa')", "k"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql.toStdString());
        QString alias;
        EXPECT_EQ(filtro_de_la_primera_tabla(c.sql, c.tabla, alias).toStdString(), c.filtro.toStdString());
        if (!c.filtro.isEmpty()) {
            EXPECT_EQ(alias.toStdString(), c.alias.toStdString());
        }
    }
}

// A new, empty database file, opened as the program's.
bool abrir_base_nueva(const QString& ruta)
{
    sqlite3* db = nullptr;
    const bool creada = sqlite3_open(ruta.toUtf8().constData(), &db) == SQLITE_OK;
    sqlite3_close(db);
    if (creada) conexion().abrir(ruta);
    return creada;
}

// Runs `insercion` over the numbers 1..n (a select from n(i)).
void en_serie(int n, const QString& insercion)
{
    ejecutar_sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) ")
                     + insercion,
                 {n});
}

// Every row of the statement read at once, as FilasLeidas keeps them.
FilasLeidas de_una_vez(const QString& sql)
{
    FilasLeidas f;
    Cursor c = abrir_cursor(sql);
    while (c.siguiente()) f.anadir(c);
    return f;
}

TEST(LecturaEnPartes, LeidaSobreLasCopiasLaListaEsLaMismaQueDeUnaVez)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(abrir_base_nueva(carpeta.filePath(QStringLiteral("partes.db"))));
    ejecutar_sql(QStringLiteral("create table casas (id integer primary key, nombre text, z integer)"));
    ejecutar_sql(QStringLiteral("create table recibos (id integer primary key, id_casa integer, mes text, a integer, "
                                "b integer, total real)"));
    en_serie(300, QStringLiteral("insert into casas select i, 'Casa ' || i, i % 3 from n"));
    en_serie(60000,
             QStringLiteral("insert into recibos select i * 3, i % 400, case i % 12 when 0 then 'sep' else 'oct' "
                            "end, i % 20, i % 7, i * 1.5 from n"));
    const int parte = LecturaEnPartes::parte_ms();
    LecturaEnPartes::poner_parte_ms(1);
    const QString lista = QStringLiteral("select r.id, r.mes, r.total, c.nombre, c.z from recibos r "
                                         "left join casas c on c.id = r.id_casa ");
    const QString consultas[] = {
        lista + "where r.mes = 'sep' and r.a between 3 and 9 order by c.nombre, r.id",
        lista + "where r.a < 10 and r.b > 5 or c.z = 1 order by r.id",
        lista + "where r.mes = 'sep' and c.id is null order by r.id",
        lista + "order by r.total desc",
        QStringLiteral("select mes, count(*), sum(total) from recibos where a > 4 group by mes order by mes"),
    };
    // Then with an index that finds the kept rows of the first table: they are copied
    // through it, part by part.
    for (const bool con_indice : {false, true})
        for (const QString& sql : consultas) {
            SCOPED_TRACE(sql.toStdString() + (con_indice ? " (by its index)" : ""));
            if (con_indice) ejecutar_sql(QStringLiteral("create index if not exists idx_mes on recibos (mes)"));
            const FilasLeidas esperadas = de_una_vez(sql);
            LecturaEnPartes l([&] { return abrir_cursor(sql); });
            std::unique_ptr<FilasLeidas> primeras = l.tomar_filas();
            ASSERT_TRUE(primeras);
            if (l.completa()) {
                ADD_FAILURE() << "read within one part: nothing copied";
                continue;
            }
            l.copiar();
            EXPECT_FALSE(l.copiadas().isEmpty());
            FilasLeidas leidas;
            while (l.cursor().siguiente()) leidas.anadir(l.cursor());
            ASSERT_EQ(leidas.filas(), esperadas.filas());
            qint64 iguales = 0;
            for (qint64 i = 0; i < leidas.filas(); ++i) iguales += leidas.misma_fila(i, esperadas, i) ? 1 : 0;
            EXPECT_EQ(iguales, esperadas.filas());
            // The first part's rows are the list's first.
            for (qint64 i = 0; i < primeras->filas(); ++i) EXPECT_TRUE(primeras->misma_fila(i, esperadas, i)) << i;
        }
    LecturaEnPartes::poner_parte_ms(parte);
    conexion().cerrar();
}

// A copy keeps the indexes of its table on the columns it holds, in the temp database:
// a statement that looks rows up in it (a correlated subquery) does not scan it per row.
// An index on a column not copied, on an expression or partial, or that the statement
// does not read by, is not made.
TEST(LecturaEnPartes, LasCopiasTienenLosIndicesDeSusColumnas)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(abrir_base_nueva(carpeta.filePath(QStringLiteral("indices.db"))));
    ejecutar_sql(QStringLiteral("create table casas (id integer primary key, nombre text)"));
    ejecutar_sql(QStringLiteral("create table alquilados (id integer primary key, id_casa integer, desde text, "
                                "hasta text, nota text)"));
    ejecutar_sql(QStringLiteral("create index idx_casa on alquilados (id_casa, hasta desc)"));
    ejecutar_sql(QStringLiteral("create index idx_nota on alquilados (nota)"));
    ejecutar_sql(QStringLiteral("create index idx_mayusculas on alquilados (upper(desde))"));
    ejecutar_sql(QStringLiteral("create index idx_parcial on alquilados (desde) where id_casa > 10"));
    // On a column copied, but of no use to the statement: not made either.
    ejecutar_sql(QStringLiteral("create index idx_nombre on casas (nombre)"));
    en_serie(20000, QStringLiteral("insert into casas select i, 'Casa ' || i from n"));
    en_serie(60000,
             QStringLiteral("insert into alquilados select i, i % 20000 + 1, date('2026-01-01', '+' || (i % 300) "
                            "|| ' days'), date('2026-01-10', '+' || (i % 300) || ' days'), 'n' from n"));
    const int parte = LecturaEnPartes::parte_ms();
    LecturaEnPartes::poner_parte_ms(1);
    const QString sql = QStringLiteral(
        "select c.id, c.nombre from casas c where not exists (select 1 from alquilados a where a.id_casa = c.id "
        "and a.desde <= '2026-06-10' and a.hasta >= '2026-06-01') order by c.id");
    const FilasLeidas esperadas = de_una_vez(sql);
    {
        LecturaEnPartes l([&] { return abrir_cursor(sql); });
        l.tomar_filas();
        ASSERT_FALSE(l.completa()) << "read within one part: nothing copied";
        l.copiar();
        ASSERT_TRUE(l.copiadas().contains(QStringLiteral("alquilados")));
        const Consulta indices =
            abrir_consulta(QStringLiteral("select name from temp.sqlite_master where type = 'index' order by name"));
        QStringList nombres;
        for (int i = 0; i < indices.total(); ++i) nombres << indices.valor(i, 0).toString();
        EXPECT_EQ(nombres, QStringList{QStringLiteral("idx_casa")});
        QString plan;
        const Consulta pasos = abrir_consulta(QStringLiteral("explain query plan ") + sql);
        for (int i = 0; i < pasos.total(); ++i) plan += pasos.valor(i, 3).toString() + u'\n';
        EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX idx_casa"))) << plan.toStdString();
        FilasLeidas leidas;
        while (l.cursor().siguiente()) leidas.anadir(l.cursor());
        ASSERT_EQ(leidas.filas(), esperadas.filas());
        for (qint64 i = 0; i < leidas.filas(); ++i) ASSERT_TRUE(leidas.misma_fila(i, esperadas, i)) << i;
    }
    LecturaEnPartes::poner_parte_ms(parte);
    conexion().cerrar();
}

// The clocks a part is measured by, moved by the statement alone: its first row of each
// thousand waits `esperado` ms for its turn (the clock moves, the processor's time does
// not) and steps `pisado` ms (both move).
std::atomic<qint64> reloj_ns{0}, hilo_ns{0};
qint64 reloj_prueba() { return reloj_ns; }
qint64 hilo_prueba() { return hilo_ns; }

void pasar_cada_mil(sqlite3_context* ctx, int, sqlite3_value** v)
{
    if (sqlite3_value_int64(v[0]) % 1000 == 0) {
        const qint64 esperado = sqlite3_value_int64(v[1]) * 1000000, pisado = sqlite3_value_int64(v[2]) * 1000000;
        reloj_ns += esperado + pisado;
        hilo_ns += pisado;
    }
    sqlite3_result_int(ctx, 0);
}

// A part is counted in the statement's stepping, not in the clock's time it waited for
// its turns: a short list read on a busy machine ends within its first part and copies
// nothing; but past ten parts by the clock it is stopped all the same, however little it
// stepped, and read on the copies; and a part's stepping stops it whatever the clock.
TEST(LecturaEnPartes, UnaParteCuentaLosPasosYNoLosTurnosEsperados)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(abrir_base_nueva(carpeta.filePath(QStringLiteral("turnos.db"))));
    ejecutar_sql(QStringLiteral("create table t (id integer primary key, nombre text)"));
    en_serie(3000, QStringLiteral("insert into t select i, 'nombre ' || i from n"));
    ASSERT_EQ(sqlite3_create_function(conexion().manejador(), "pasar_cada_mil", 3, SQLITE_UTF8, nullptr, pasar_cada_mil,
                                      nullptr, nullptr),
              SQLITE_OK);
    const int parte = LecturaEnPartes::parte_ms();
    LecturaEnPartes::poner_relojes(reloj_prueba, hilo_prueba);
    struct Caso {
        int parte_ms, esperado_ms, pisado_ms;
        bool completa; // ...within its first part
    };
    const Caso casos[] = {
        {20, 10, 0, true},  // three waits: one part and a half by the clock
        {10, 60, 0, false}, // past ten parts by the clock at the second wait
        {20, 0, 15, false}, // past a part's stepping at the second thousand
        {20, 50, 5, true},  // seven parts and a half by the clock, three quarters of a part's stepping
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message()
                     << c.parte_ms << " ms, " << c.esperado_ms << " waited, " << c.pisado_ms << " stepped");
        LecturaEnPartes::poner_parte_ms(c.parte_ms);
        const QString sql = QStringLiteral("select id, nombre, pasar_cada_mil(id, %1, %2) from t order by id")
                                .arg(c.esperado_ms)
                                .arg(c.pisado_ms);
        LecturaEnPartes l([&] { return abrir_cursor(sql); });
        std::unique_ptr<FilasLeidas> primeras = l.tomar_filas();
        ASSERT_TRUE(primeras);
        EXPECT_EQ(l.completa(), c.completa);
        qint64 filas = primeras->filas();
        if (!l.completa()) {
            l.copiar();
            EXPECT_EQ(l.copiadas(), QStringList{QStringLiteral("t")});
            filas = 0;
            while (l.cursor().siguiente()) ++filas;
        }
        EXPECT_EQ(filas, 3000);
    }
    LecturaEnPartes::poner_relojes(nullptr, nullptr);
    LecturaEnPartes::poner_parte_ms(parte);
    conexion().cerrar();
}

} // namespace
