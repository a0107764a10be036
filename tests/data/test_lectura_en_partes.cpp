// A list's read by parts (data/lectura_en_partes.h): past its first part, the statement
// read again on copies of what it reads gives the same rows as read at once, and a copy
// holds only the rows of its first table that the statement's own conditions keep.

#include "data/base_datos.h"
#include "data/filas_leidas.h"
#include "data/lectura_en_partes.h"

#include <QTemporaryDir>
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
    const QString ruta = carpeta.filePath(QStringLiteral("partes.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ruta.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_close(db);
    conexion().abrir(ruta);
    ejecutar_sql(QStringLiteral("create table casas (id integer primary key, nombre text, z integer)"));
    ejecutar_sql(QStringLiteral("create table recibos (id integer primary key, id_casa integer, mes text, a integer, "
                                "b integer, total real)"));
    ejecutar_sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                                "insert into casas select i, 'Casa ' || i, i % 3 from n"));
    ejecutar_sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 60000) "
                                "insert into recibos select i * 3, i % 400, case i % 12 when 0 then 'sep' else 'oct' "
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
    for (const QString& sql : consultas) {
        SCOPED_TRACE(sql.toStdString());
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

} // namespace
