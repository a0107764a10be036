// The streaming read and the model-based list grid: typed cells, ids, header sort,
// stripes and highlight, reading by parts, and the loading window.
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/grid.h"
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/pantalla.h"
#include "data/almacen_lista.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_comunes.h"
#include "support/entorno.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <sqlite3.h>
#include <string>

using namespace velmora;

namespace {

class Lista : public prueba::EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        establecer_paleta();
        ejecutar_sql(
            "create table t (id integer primary key, nombre text, fecha date, importe real, n integer, x real)");
    }

    void filas_de_prueba(int n)
    {
        Transaccion t(conexion());
        for (int i = 1; i <= n; ++i)
            ejecutar_sql("insert into t values (?, ?, ?, ?, ?, ?)",
                         {i, QStringLiteral("nombre %1").arg(i), fecha_bd(QDate(2026, 1, 1).addDays(i)), i * 1.5, i,
                          0.5});
        t.confirmar();
    }

    static QVector<ColumnaLista> columnas_t()
    {
        return {{"ID", 0, Dato::Entero},          {"Nombre", 2000},         {"Fecha", 1200, Dato::Fecha},
                {"Importe", 1200, Dato::Importe}, {"N", 600, Dato::Entero}, {"X", 600, Dato::Numero}};
    }

    static std::string columna(const GridLista& grid, int c)
    {
        QStringList r;
        for (int f = 0; f < grid.filas(); ++f) r << grid.texto(f, c);
        return r.join(u'|').toStdString();
    }

    // No statement of the connection is left reading (holding the read lock).
    static bool sin_lectura()
    {
        for (sqlite3_stmt* s = sqlite3_next_stmt(conexion().manejador(), nullptr); s;
             s = sqlite3_next_stmt(conexion().manejador(), s))
            if (sqlite3_stmt_busy(s)) return false;
        return true;
    }
};

TEST_F(Lista, ElCursorDaValoresTipadosYTerminaSuSentenciaEnLaUltimaFila)
{
    ejecutar_sql("insert into t values (1, 'Ñandú', '2026-03-05', 1234.5, null, 2.0)");
    ejecutar_sql("insert into t values (2, null, null, null, 7, null)");
    Cursor c = abrir_cursor("select id, nombre, fecha, importe, n, x from t where id >= ? order by id", {1});
    EXPECT_EQ(c.columnas(), 6);
    EXPECT_EQ(c.indice("IMPORTE"), 3);
    EXPECT_EQ(c.indice("falta"), -1);
    ASSERT_TRUE(c.siguiente());
    EXPECT_EQ(c.entero(0), 1);
    EXPECT_EQ(c.texto(1), QStringLiteral("Ñandú"));
    EXPECT_EQ(c.fecha(2), QDate(2026, 3, 5));
    EXPECT_DOUBLE_EQ(c.numero(3), 1234.5);
    EXPECT_TRUE(c.es_nulo(4));
    EXPECT_TRUE(c.es_real(5));
    EXPECT_EQ(c.valor(0).typeId(), QMetaType::LongLong);
    ASSERT_TRUE(c.siguiente());
    EXPECT_TRUE(c.es_nulo(1));
    EXPECT_EQ(c.texto(1), QString());
    EXPECT_FALSE(c.fecha(2).isValid());
    EXPECT_TRUE(c.valor(3).isNull());
    EXPECT_FALSE(c.siguiente());
    EXPECT_FALSE(c.abierto());
    EXPECT_FALSE(c.siguiente());
    EXPECT_EQ(c.leidas(), 2);
    EXPECT_TRUE(sin_lectura());
}

TEST_F(Lista, UnCursorDejadoAMitadRetieneLaTablaHastaCerrarse)
{
    filas_de_prueba(5);
    Cursor c = abrir_cursor("select id from t");
    ASSERT_TRUE(c.siguiente());
    Cursor movido = std::move(c);
    EXPECT_FALSE(c.abierto());
    EXPECT_TRUE(movido.abierto());
    EXPECT_FALSE(sin_lectura());
    movido.cerrar();
    EXPECT_TRUE(sin_lectura());
}

TEST_F(Lista, ElCursorRechazaSentenciasMalasYCuentasDeValoresErroneas)
{
    EXPECT_THROW(abrir_cursor("select nada from ninguna"), ErrorBD);
    EXPECT_THROW(abrir_cursor("select id from t where id = ?"), ErrorBD);
    EXPECT_THROW(abrir_cursor("select id from t", {1}), ErrorBD);
    EXPECT_TRUE(sin_lectura());
}

TEST_F(Lista, CuentaYPaginaDeUnaConsultaConSusValores)
{
    filas_de_prueba(30);
    const QString sql = "select id, nombre from t where n > ? order by id";
    EXPECT_EQ(contar_filas(sql, {10}), 20);
    const Consulta p = abrir_pagina(sql, {10}, 5, 3);
    ASSERT_EQ(p.total(), 3);
    EXPECT_EQ(p.valor(0, 0).toInt(), 16);
    EXPECT_EQ(p.valor(2, 0).toInt(), 18);
    EXPECT_EQ(abrir_pagina(sql, {10}, 19, 10).total(), 1);
    EXPECT_EQ(abrir_pagina(sql, {10}, 40, 10).total(), 0);
}

TEST_F(Lista, ElLlenadoMuestraCadaTipoComoLasListasYConservaIdsYValores)
{
    ejecutar_sql("insert into t values (7, 'Casa Sol', '2026-12-14 10:00:00', 1234.565, 42, 577.5)");
    ejecutar_sql("insert into t values (9, 500.0, 'no es fecha', -5, null, 500.0)");
    ejecutar_sql("insert into t values (11, 12.25, null, null, null, null)");
    GridLista grid;
    grid.poner_columnas(columnas_t());
    EXPECT_EQ(grid.llenar(abrir_cursor("select id, nombre, fecha, importe, n, x from t order by id")), 3);
    ASSERT_EQ(grid.filas(), 3);
    EXPECT_EQ(grid.id(0), 7);
    EXPECT_EQ(grid.id(2), 11);
    EXPECT_EQ(grid.id(3), 0);
    EXPECT_EQ(grid.texto(0, 2), QStringLiteral("14/12/2026"));
    EXPECT_EQ(grid.texto(0, 3), QStringLiteral("1.234,57"));
    EXPECT_EQ(grid.texto(0, 5), QStringLiteral("577,5"));
    EXPECT_EQ(grid.valor(0, 2).toDate(), QDate(2026, 12, 14));
    EXPECT_DOUBLE_EQ(grid.valor(0, 3).toDouble(), 1234.57);
    EXPECT_EQ(grid.valor(0, 4).toLongLong(), 42);
    EXPECT_EQ(grid.texto(1, 1), QStringLiteral("500.0")); // kept as text by its column
    EXPECT_EQ(grid.texto(1, 2), QString());
    EXPECT_TRUE(grid.valor(1, 2).isNull());
    EXPECT_EQ(grid.texto(1, 3), QStringLiteral("-5,00"));
    EXPECT_EQ(grid.texto(1, 4), QString());
    EXPECT_TRUE(grid.valor(2, 5).isNull());
    // What the view paints.
    const QAbstractItemModel* m = grid.model();
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nombre"));
    EXPECT_EQ(m->data(m->index(0, 3)).toString(), QStringLiteral("1.234,57"));
    EXPECT_TRUE(m->data(m->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(m->data(m->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft);
    EXPECT_EQ(grid.columnWidth(0), 0);
    EXPECT_EQ(grid.columnWidth(1), px(2000));

    // A real in a text column reads as Consulta::texto gives it.
    GridLista textos;
    textos.poner_columnas({{"ID", 0, Dato::Entero}, {"X", 600}});
    textos.llenar(abrir_cursor("select id, x from t order by id"));
    EXPECT_EQ(textos.texto(0, 1), QStringLiteral("577.5"));
    EXPECT_EQ(textos.texto(1, 1), QStringLiteral("500"));
    EXPECT_EQ(textos.texto(2, 1), QString());

    // A refill replaces the rows.
    grid.llenar(abrir_cursor("select id, nombre from t where id = ?", {9}));
    EXPECT_EQ(grid.filas(), 1);
    EXPECT_EQ(grid.texto(0, 3), QString());
}

TEST_F(Lista, OrdenarTextosPorCabeceraSigueAlGridClasicoYAlterna)
{
    const QStringList valores = {"zoe",   "1.234,56", "15/03/2022", "100",      "",       "Álvaro", "5",  "01/01/2021",
                                 "barco", "12,5",     "2.000",      "9/2/2021", "1234.5", "alvaro", "Ñu", "nube"};
    GridLista grid;
    grid.poner_columnas({{"ID", 0, Dato::Entero}, {"Valor", 1000}});
    QTableWidget antigua;
    antigua.setColumnCount(2);
    antigua.setRowCount(int(valores.size()));
    for (int r = 0; r < valores.size(); ++r) {
        grid.modelo()->anadir_fila(r + 100, {r + 100, valores[r]});
        antigua.setItem(r, 0, new QTableWidgetItem(QString::number(r + 100)));
        antigua.setItem(r, 1, new QTableWidgetItem(valores[r]));
    }
    int ordenadas = 0;
    QObject::connect(&grid, &GridLista::ordenada, [&] { ++ordenadas; });
    for (int vez = 0; vez < 2; ++vez) {
        emit grid.horizontalHeader()->sectionClicked(1);
        const int sentido = g_comun.sentido_orden;
        g_comun.sentido_orden = sentido == 1 ? 2 : 1;
        ordenar_grid(&antigua, 1, 1); // the same direction
        ASSERT_EQ(g_comun.sentido_orden, sentido);
        QStringList esperado;
        for (int f = 0; f < antigua.rowCount(); ++f) {
            esperado << antigua.item(f, 1)->text();
            EXPECT_EQ(grid.id(f), antigua.item(f, 0)->text().toLongLong()) << f;
        }
        EXPECT_EQ(columna(grid, 1), esperado.join(u'|').toStdString());
    }
    EXPECT_EQ(ordenadas, 2);
    EXPECT_EQ(grid.fila_actual(), grid.filas() - 1);
    EXPECT_EQ(grid.currentIndex().column(), 1);
}

TEST_F(Lista, RepeatedTextsReadBackWholeAndSortLikeTheClassicGridWithTiesInOrder)
{
    // Repeated texts are kept once; a column whose texts hardly repeat stops looking.
    ejecutar_sql(QStringLiteral("create table r (id integer, texto text)"));
    const QStringList valores = {"zoe", "100", "", "Álvaro", "15/03/2022", "alvaro", "barco", "5"};
    {
        Transaccion tr(conexion());
        for (int i = 0; i < 6000; ++i)
            ejecutar_sql(QStringLiteral("insert into r values (?, ?)"),
                         {i + 1, i < 5000 ? valores[i % valores.size()] : QStringLiteral("único %1").arg(i)});
        tr.confirmar();
    }
    GridLista grid;
    grid.poner_columnas({{"ID", 0, Dato::Entero}, {"Valor", 1000}});
    grid.llenar(abrir_cursor(QStringLiteral("select id, texto from r order by id")));
    for (int f : {0, 3, 4999, 5000, 5999}) {
        const QString esperado = f < 5000 ? valores[f % valores.size()] : QStringLiteral("único %1").arg(f);
        EXPECT_EQ(grid.texto(f, 1), esperado) << f;
    }
    QTableWidget antigua(int(valores.size()), 1);
    for (int r = 0; r < valores.size(); ++r) antigua.setItem(r, 0, new QTableWidgetItem(valores[r]));
    g_comun.sentido_orden = 2;
    ordenar_grid(&antigua, 0, 0); // ascending, as the grid's next click
    QStringList orden_clasico;
    for (int f = 0; f < antigua.rowCount(); ++f) orden_clasico << antigua.item(f, 0)->text();
    for (const bool ascendente : {true, false}) {
        g_comun.sentido_orden = ascendente ? 2 : 1;
        grid.ordenar_por(1);
        QString anterior = QStringLiteral("-");
        qint64 id_anterior = 0;
        int grupo = ascendente ? -1 : int(orden_clasico.size());
        for (int f = 0; f < grid.filas(); ++f) {
            const QString t = grid.texto(f, 1);
            if (t != anterior) {
                if (t.startsWith(QStringLiteral("único"))) continue;
                grupo += ascendente ? 1 : -1;
                ASSERT_EQ(t, orden_clasico.value(grupo)) << f;
                anterior = t;
                id_anterior = 0;
            }
            // Equal texts keep the order they had (by id here), both ways.
            EXPECT_GT(grid.id(f), id_anterior) << f;
            id_anterior = grid.id(f);
        }
    }
}

TEST_F(Lista, LasFechasLeidasSonLasDelCalendarioYLasImposiblesQuedanVacias)
{
    const struct {
        const char* texto;
        QDate fecha; // invalid: the cell is empty
    } casos[] = {{"2024-02-29", QDate(2024, 2, 29)},
                 {"2000-02-29", QDate(2000, 2, 29)},
                 {"1900-02-29", {}},
                 {"2023-02-29", {}},
                 {"2026-04-31", {}},
                 {"2026-12-31 23:59", QDate(2026, 12, 31)},
                 {"0001-01-01", QDate(1, 1, 1)},
                 {"9999-12-31", QDate(9999, 12, 31)},
                 {"1600-03-01", QDate(1600, 3, 1)},
                 {"0000-06-15", {}},
                 {"2026-00-10", {}},
                 {"2026-13-01", {}},
                 {"2026-01-00", {}},
                 {"2026-1-01", {}}};
    Transaccion t(conexion());
    for (int i = 0; i < int(std::size(casos)); ++i)
        ejecutar_sql("insert into t (id, fecha) values (?, ?)", {i + 1, QString::fromLatin1(casos[i].texto)});
    t.confirmar();
    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.llenar(abrir_cursor("select * from t order by id"));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const QDate d = casos[i].fecha;
        EXPECT_EQ(grid.valor(i, 2).toDate(), d) << casos[i].texto;
        EXPECT_EQ(grid.texto(i, 2), d.isValid() ? formato_fecha(d) : QString()) << casos[i].texto;
    }
    // Sorted by day, the empty cells first.
    g_comun.sentido_orden = 2;
    grid.ordenar_por(2);
    EXPECT_EQ(columna(grid, 0), "3|4|5|10|11|12|13|14|7|9|2|1|6|8");
}

TEST_F(Lista, OrdenaImportesFechasYNumerosPorValorConVaciasPrimeroYEmpatesEnOrden)
{
    ejecutar_sql("insert into t values (1, 'a', '2026-02-01', 10, 3, 1.5)");
    ejecutar_sql("insert into t values (2, 'b', null, 9.99, 1, null)");
    ejecutar_sql("insert into t values (3, 'c', '2025-12-31', null, 2, -2)");
    ejecutar_sql("insert into t values (4, 'd', '2026-01-15', 100, 1, 10)");
    ejecutar_sql("insert into t values (5, 'e', '2026-01-15', 10, 1, 1.5)");
    GridLista grid;
    grid.poner_columnas(columnas_t());
    // Ties keep the order shown before the sort, in both directions.
    const struct {
        int columna;
        const char* ascendente;
        const char* descendente;
    } casos[] = {{3, "3|2|1|5|4", "4|1|5|2|3"},
                 {2, "2|3|4|5|1", "1|4|5|3|2"},
                 {5, "2|3|1|5|4", "4|1|5|3|2"},
                 {4, "2|4|5|3|1", "1|3|2|4|5"}};
    for (const auto& caso : casos) {
        for (const int sentido : {1, 2}) {
            grid.llenar(abrir_cursor("select * from t order by id"));
            g_comun.sentido_orden = sentido == 1 ? 2 : 1;
            grid.ordenar_por(caso.columna);
            EXPECT_EQ(columna(grid, 0), sentido == 1 ? caso.ascendente : caso.descendente) << caso.columna;
        }
    }
}

TEST_F(Lista, RayasTrasOrdenarYElResaltadoDevuelveSuColorALaFila)
{
    filas_de_prueba(4);
    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.poner_ultima_columna(3);
    grid.llenar(abrir_cursor("select * from t"));
    ModeloLista* m = grid.modelo();
    m->poner_color(2, 1, Qt::red);
    m->poner_color(2, 5, Qt::magenta);
    EXPECT_EQ(m->color(2, 1), QColor(Qt::red));
    EXPECT_FALSE(m->color(0, 1).isValid());

    g_comun.sentido_orden = 2;
    grid.ordenar_por(4);
    const QColor impar = color_de(g_paleta.color_fila_impar), par = color_de(g_paleta.color_resalte);
    const QColor seleccion = color_de(g_paleta.color_seleccion);
    for (int f = 0; f < 4; ++f) {
        for (int c = 0; c <= 3; ++c) EXPECT_EQ(m->color(f, c), f % 2 == 0 ? impar : par) << f << "," << c;
        EXPECT_EQ(m->color(f, 5).isValid(), f == 2); // beyond the painted columns colours stay
        EXPECT_FALSE(m->color(f, 4).isValid());
    }

    grid.marcar_fila(1);
    EXPECT_EQ(m->fila_marcada(), 1);
    EXPECT_EQ(m->color(1, 0), par);
    EXPECT_EQ(m->color(1, 1), seleccion);
    EXPECT_EQ(m->color(1, 3), seleccion);
    EXPECT_FALSE(m->color(1, 4).isValid());
    EXPECT_EQ(grid.fila_actual(), 1);
    EXPECT_EQ(grid.currentIndex().column(), 3);
    EXPECT_EQ(grid.id_actual(), grid.id(1));

    grid.marcar_fila(1);
    EXPECT_EQ(m->color(1, 1), seleccion);
    m->poner_color(2, 3, Qt::yellow);
    grid.marcar_fila(2);
    EXPECT_EQ(m->color(1, 1), par);
    EXPECT_EQ(m->color(1, 3), par);
    EXPECT_EQ(m->color(2, 2), seleccion);
    grid.marcar_fila(0);
    // Columns 1..3 take the colour the marked row had in its last column.
    EXPECT_EQ(m->color(2, 1), QColor(Qt::yellow));
    EXPECT_EQ(m->color(2, 3), QColor(Qt::yellow));
    grid.marcar_fila(9); // no such row: nothing moves
    EXPECT_EQ(m->fila_marcada(), 0);

    // A sort paints the stripes afresh: the highlight goes.
    grid.ordenar_por(1);
    EXPECT_EQ(m->fila_marcada(), -1);
    for (int f = 0; f < 4; ++f) EXPECT_NE(m->color(f, 1), seleccion);
}

TEST_F(Lista, ImagenesDeCeldaColoresDeTextoYMarcasDeFila)
{
    filas_de_prueba(3);
    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.llenar(abrir_cursor("select * from t"));
    QPixmap a(8, 8), b(8, 8);
    a.fill(Qt::red);
    b.fill(Qt::blue);
    ModeloLista* m = grid.modelo();
    m->poner_imagen(0, 1, QIcon(a));
    m->poner_imagen(2, 1, QIcon(b));
    m->poner_color_letra(1, -1, Qt::darkGreen);
    m->poner_etiqueta(2, 5);
    const QAbstractItemModel* v = grid.model();
    EXPECT_EQ(v->data(v->index(0, 1), Qt::DecorationRole).value<QIcon>().pixmap(8, 8).toImage().pixelColor(1, 1),
              QColor(Qt::red));
    EXPECT_EQ(v->data(v->index(2, 1), Qt::DecorationRole).value<QIcon>().pixmap(8, 8).toImage().pixelColor(1, 1),
              QColor(Qt::blue));
    EXPECT_FALSE(v->data(v->index(1, 1), Qt::DecorationRole).isValid());
    EXPECT_EQ(v->data(v->index(1, 4), Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
    EXPECT_EQ(m->etiqueta(2), 5);
    EXPECT_EQ(m->etiqueta(0), 0);
    // Marks, pictures and colours follow their row through a sort.
    g_comun.sentido_orden = 1;
    grid.ordenar_por(0);
    EXPECT_EQ(grid.id(0), 3);
    EXPECT_EQ(m->etiqueta(0), 5);
    EXPECT_EQ(v->data(v->index(0, 1), Qt::DecorationRole).value<QIcon>().pixmap(8, 8).toImage().pixelColor(1, 1),
              QColor(Qt::blue));
    EXPECT_EQ(m->fila_de_id(1), 2);
    EXPECT_EQ(m->fila_de_id(99), -1);
}

TEST_F(Lista, UnaListaLargaMuestraSusPrimerasFilasLeeMasAlPedirloYTerminaEnReposo)
{
    filas_de_prueba(5000);
    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.resize(400, 300);
    const qint64 primeras = grid.llenar_por_partes(abrir_cursor("select * from t order by id"));
    EXPECT_GE(primeras, 64);
    EXPECT_LT(primeras, 5000);
    ModeloLista* m = grid.modelo();
    EXPECT_EQ(grid.filas(), primeras);
    EXPECT_TRUE(m->canFetchMore({}));
    m->fetchMore({});
    EXPECT_GT(grid.filas(), primeras);
    EXPECT_EQ(grid.id(grid.filas() - 1), grid.filas());
    // The rest comes in idle time; the statement then ends.
    for (int i = 0; i < 50 && m->pendiente(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(m->pendiente());
    EXPECT_EQ(grid.filas(), 5000);
    EXPECT_EQ(grid.texto(4999, 1), QStringLiteral("nombre 5000"));
    EXPECT_TRUE(sin_lectura());
}

// A long fill that must read every row is read beside the windows and shown as it
// comes: the window system runs while rows are still to come (a beat that the screen's
// hold lets run sees the list filled in part), and the fill ends with every row, no
// statement left open on the shared connection.
TEST_F(Lista, UnLlenadoEnteroDejaCorrerAlSistemaDeVentanasMientrasLleganLasFilas)
{
    const int total = 200000;
    ejecutar_sql("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                 "insert into t select i, 'nombre ' || i, null, null, null, null from n",
                 {total});
    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.resize(400, 300);
    grid.show();
    std::vector<int> al_latir;
    QTimer latido;
    vigilar_durante_esperas(&latido);
    QObject::connect(&latido, &QTimer::timeout, [&] { al_latir.push_back(grid.filas()); });
    latido.start(1);
    EXPECT_EQ(grid.llenar_entera([] { return abrir_cursor("select id, nombre from t order by id"); }), total);
    latido.stop();
    EXPECT_TRUE(std::any_of(al_latir.begin(), al_latir.end(), [&](int n) { return n > 0 && n < total; }))
        << "the windows did not run while rows came: " << ::testing::PrintToString(al_latir);
    EXPECT_FALSE(grid.modelo()->pendiente());
    EXPECT_EQ(grid.id(total - 1), total);
    EXPECT_EQ(grid.texto(total - 1, 1), QStringLiteral("nombre %1").arg(total));
    EXPECT_TRUE(sin_lectura());
}

// A row that takes a while on every thousandth (a function of the test that sleeps).
void dormir_fila(sqlite3_context* contexto, int, sqlite3_value** valores)
{
    if (sqlite3_value_int64(valores[0]) % 1000 == 0) QThread::msleep(60);
    sqlite3_result_int64(contexto, sqlite3_value_int64(valores[0]));
}

// A step of reading with a time limit ends soon after it: a step of the idle reading
// of a list whose rows come slowly (a machine under load) leaves the window system
// free again long before its 20,000 rows are read.
TEST_F(Lista, UnPasoDeLecturaConPlazoTerminaAlPasarYLaLecturaEnReposoLoRespeta)
{
    filas_de_prueba(6000);
    ASSERT_EQ(sqlite3_create_function(conexion().manejador(), "dormir_fila", 1, SQLITE_UTF8, nullptr, dormir_fila,
                                      nullptr, nullptr),
              SQLITE_OK);
    const char* sql = "select dormir_fila(id), nombre from t order by id";
    ModeloLista m;
    m.poner_columnas(columnas_t());
    const qint64 primeras = m.llenar_por_partes(abrir_cursor(sql), 0, 10);
    const qint64 leidas = m.leer_mas(5000, 20);
    EXPECT_GT(leidas, 0);
    EXPECT_LT(leidas, 2000); // the row of id 1000 sleeps past the limit
    EXPECT_EQ(m.filas(), primeras + leidas);
    EXPECT_EQ(m.leer_mas(-1), 6000 - primeras - leidas);
    EXPECT_EQ(m.texto(5999, 1), QStringLiteral("nombre 6000"));

    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.resize(400, 300);
    const qint64 vistas = grid.llenar_por_partes(abrir_cursor(sql));
    QCoreApplication::processEvents();
    EXPECT_GT(grid.filas(), vistas);
    EXPECT_LT(grid.filas(), 3000);
    for (int i = 0; i < 200 && grid.modelo()->pendiente(); ++i) QCoreApplication::processEvents();
    EXPECT_EQ(grid.filas(), 6000);
    EXPECT_TRUE(sin_lectura());
}

// The texts a page takes from a list, appended to what is there, are the texts shown:
// a text of accents as read, the suffixes, a Null's suffix alone on a row with an id,
// none on the empty row.
TEST_F(Lista, LosTextosAnadidosSonLosMostradosConAcentosSufijosYNulos)
{
    ModeloLista m;
    m.poner_columnas({{"Nombre", 2000},
                      {"N", 600, Dato::Entero, {}, QStringLiteral(" uds")},
                      {"Importe", 1200, Dato::Importe, {}, QStringLiteral(" €"), true},
                      {"X", 600, Dato::Numero, {}, QStringLiteral(" m²")},
                      {"Fecha", 1200, Dato::Fecha}});
    m.anadir_fila(7, {QStringLiteral("Peña Ibáñez"), 3, 1234.5, 2.5, QDate(2026, 12, 31)});
    m.anadir_fila(8, {QStringLiteral("Ruiz"), QVariant(), QVariant(), QVariant(), QVariant()});
    m.anadir_fila(0, {});
    const QStringList esperadas[] = {
        {"Peña Ibáñez", "3 uds", formato_importe(1234.5) + " €", formato_numero(2.5) + " m²", "31/12/2026"},
        {"Ruiz", "", " €", "", ""},
        {"", "", "", "", ""},
    };
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 5; ++c) {
            QString t = QStringLiteral("<");
            m.anadir_texto(f, c, t);
            EXPECT_EQ(t, u'<' + esperadas[f][c]) << f << " " << c;
            EXPECT_EQ(m.data(m.index(f, c), Qt::DisplayRole).toString(), esperadas[f][c]) << f << " " << c;
        }
}

// A text cell read and set as its bytes is the text shown, sorted by and told to the
// view as one set from its text; the other kinds have no bytes to read or set.
TEST_F(Lista, UnaCeldaDeTextoSeLeeYSePoneComoSusBytes)
{
    ModeloLista m;
    m.poner_columnas({{"Nombre", 2000}, {"N", 600, Dato::Entero}});
    m.anadir_fila(1, {QStringLiteral("Peña"), 3});
    m.anadir_fila(2, {QStringLiteral("Zoe"), 4});
    m.anadir_fila(3, {QVariant(), 5});
    EXPECT_EQ(m.utf8(0, 0), QByteArrayView("Peña"));
    EXPECT_TRUE(m.utf8(2, 0).isEmpty());
    EXPECT_TRUE(m.utf8(0, 1).isEmpty());
    EXPECT_TRUE(m.utf8(5, 0).isEmpty());
    m.ordenar(0, true);
    EXPECT_EQ(m.id(1), 1); // "", Peña, Zoe
    int avisos = 0;
    QObject::connect(&m, &ModeloLista::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
        EXPECT_EQ(a, m.index(1, 0));
        EXPECT_EQ(b, m.index(1, 0));
        ++avisos;
    });
    m.poner_utf8(1, 0, "Álvaro Núñez");
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(m.texto(1, 0), QStringLiteral("Álvaro Núñez"));
    EXPECT_EQ(m.valor(1, 0), QVariant(QStringLiteral("Álvaro Núñez")));
    m.poner_utf8(1, 1, "9");
    m.poner_utf8(7, 0, "x");
    EXPECT_EQ(m.texto(1, 1), QStringLiteral("3"));
    EXPECT_EQ(avisos, 1);
    // Sorted again by the text set: descending, Zoe, Álvaro Núñez, "".
    m.ordenar(0, false);
    EXPECT_EQ(m.id(0), 2);
    EXPECT_EQ(m.texto(1, 0), QStringLiteral("Álvaro Núñez"));
    m.poner_utf8(1, 0, "Zz");
    m.ordenar(0, false);
    EXPECT_EQ(m.texto(0, 0), QStringLiteral("Zz"));
    EXPECT_EQ(m.id(0), 1);
}

// Lists past the few megabytes whose blocks come from the shared pool: a whole number,
// an amount and a text of its own per row, each list's values its own (`k`).
class ListaGrande : public Lista {
protected:
    static constexpr int kFilas = 150000;

    static std::unique_ptr<ModeloLista> llenar_grande(int k, int filas = kFilas)
    {
        auto m = std::make_unique<ModeloLista>();
        m->poner_columnas(
            {{"ID", 0, Dato::Entero}, {"N", 600, Dato::Entero}, {"Importe", 1200, Dato::Importe}, {"Texto", 3000}});
        m->llenar(
            abrir_cursor("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                         "select i, i * ?, i * ? / 100.0, 'fila ' || i || ' de la lista ' || ? || ' con su texto' "
                         "from n",
                         {filas, k, k, k}));
        return m;
    }

    // The rows that do not read back as stored (every row is looked at, the first,
    // middle and last named): none when the list is whole.
    static std::string mal_leidas(const ModeloLista& m, int k)
    {
        if (m.filas() != kFilas) return "rows: " + std::to_string(m.filas());
        std::string mal;
        int cuantas = 0;
        for (int f = 0; f < kFilas; ++f) {
            const qint64 i = f + 1;
            const bool bien = m.id(f) == i && m.valor(f, 1).toLongLong() == i * k
                              && std::llround(m.valor(f, 2).toDouble() * 100) == i * k
                              && m.texto(f, 3) == QStringLiteral("fila %1 de la lista %2 con su texto").arg(i).arg(k);
            if (!bien && cuantas++ < 3) mal += " " + std::to_string(f);
            if ((f == 0 || f == kFilas / 2 || f == kFilas - 1) && !bien) mal += " (row " + std::to_string(f) + ")";
        }
        return cuantas ? std::to_string(cuantas) + " rows, from" + mal : std::string();
    }
};

TEST_F(ListaGrande, CadaListaGrandeLeeSusFilasComoSeGuardaronAunqueOtraSeCierreAntesOAlLado)
{
    auto primera = llenar_grande(7);
    EXPECT_EQ(mal_leidas(*primera, 7), "");
    primera.reset();
    // The blocks the first one gave back serve the second.
    auto segunda = llenar_grande(11);
    EXPECT_EQ(mal_leidas(*segunda, 11), "");
    // One filled and closed beside it leaves it whole, and so does its own refill.
    llenar_grande(13).reset();
    EXPECT_EQ(mal_leidas(*segunda, 11), "");
    auto tercera = llenar_grande(17);
    segunda->llenar(abrir_cursor("select 1, 2, 3.0, 'x'"));
    EXPECT_EQ(mal_leidas(*tercera, 17), "");
}

TEST_F(ListaGrande, LaMemoriaDeLasListasGrandesSeGuardaMientrasUnaSigueAbiertaYTrasUnaPausaSoloVuelveSiEsMucha)
{
    ASSERT_EQ(memoria_listas(), 0u);
    {
        GridLista pequena;
        pequena.poner_columnas(columnas_t());
        filas_de_prueba(1000);
        pequena.llenar(abrir_cursor("select * from t"));
        EXPECT_EQ(memoria_listas(), 0u); // a small list's blocks are its own
    }
    auto a = llenar_grande(13);
    const size_t llena = memoria_listas();
    EXPECT_GT(llena, size_t(4) << 20);
    a->vaciar();
    EXPECT_EQ(memoria_listas(), llena); // kept for its next fill
    auto b = llenar_grande(11);
    EXPECT_EQ(memoria_listas(), llena); // which another list's fill of as many bytes takes
    a.reset();
    EXPECT_GT(memoria_listas(), 0u);
    soltar_memoria_listas(); // not under an open list
    EXPECT_EQ(mal_leidas(*b, 11), "");
    b.reset();
    // The last one closed: the next screen's list, opened right after, still finds it.
    EXPECT_GT(memoria_listas(), 0u);
    auto c = llenar_grande(11);
    EXPECT_EQ(memoria_listas(), llena);
    c.reset();
    // With no list opened for a few seconds, what a list of many rows left goes back to
    // the system...
    llenar_grande(3, 3 * kFilas).reset();
    ASSERT_GT(memoria_listas(), kMemoriaListasGuardada);
    QElapsedTimer reloj;
    reloj.start();
    while (memoria_listas() > 0 && reloj.elapsed() < 60000) QTest::qWait(50);
    EXPECT_EQ(memoria_listas(), 0u);
    // ...and a screen's few are kept for the next screen.
    llenar_grande(5, kFilas / 3).reset();
    const size_t poca = memoria_listas();
    ASSERT_GT(poca, 0u);
    ASSERT_LT(poca, kMemoriaListasGuardada);
    cumplir_espera_memoria_listas();
    EXPECT_EQ(memoria_listas(), poca);
}

// Lists that stay open beside a big one, taking blocks of the pool: a grid of one
// empty row of nine columns (as the main window's day grid from start to exit) and a
// screen's list of some thousand rows.
class ListaGrandeJuntoAOtra : public ListaGrande, public ::testing::WithParamInterface<int> {};

TEST_P(ListaGrandeJuntoAOtra, LaMemoriaDeUnaListaGrandeVuelveTrasLaEsperaAunqueOtraSigaAbierta)
{
    const int filas_otra = GetParam();
    auto otra = std::make_unique<ModeloLista>();
    QVector<ColumnaLista> nueve;
    for (int c = 0; c < 9; ++c) nueve.push_back({QStringLiteral("C%1").arg(c), 1000});
    otra->poner_columnas(nueve);
    if (filas_otra == 1) otra->poner_filas(1);
    else
        otra->llenar(abrir_cursor("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                                  "select i, 'a' || i, 'b' || i, 'c' || i, 'd' || i, 'e' || i, 'f' || i, 'g', 'h' "
                                  "from n",
                                  {filas_otra}));
    cumplir_espera_memoria_listas();
    const size_t antes = memoria_listas();
    ASSERT_GT(antes, 0u) << "the other list takes no block of the pool";
    llenar_grande(3, 3 * kFilas).reset();
    ASSERT_GT(memoria_listas() - antes, kMemoriaListasGuardada);
    // Right after the close the next screen still finds it...
    EXPECT_GT(memoria_listas(), antes + kMemoriaListasGuardada);
    // ...and after the wait it has gone, the other list's blocks kept.
    cumplir_espera_memoria_listas();
    EXPECT_LE(memoria_listas(), antes);
    EXPECT_EQ(otra->filas(), filas_otra);
}

INSTANTIATE_TEST_SUITE_P(Otras, ListaGrandeJuntoAOtra, ::testing::Values(1, 30000));

TEST_F(Lista, OrdenarUnaListaAunLeyendoseLaLeeEnteraAntes)
{
    filas_de_prueba(3000);
    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.llenar_por_partes(abrir_cursor("select * from t order by id"));
    ASSERT_TRUE(grid.modelo()->pendiente());
    g_comun.sentido_orden = 1;
    grid.ordenar_por(4); // descending
    EXPECT_EQ(grid.filas(), 3000);
    EXPECT_EQ(grid.id(0), 3000);
    EXPECT_FALSE(grid.modelo()->pendiente());
}

TEST_F(Lista, UnaLecturaFallidaConservaLasFilasMostradasYDiceElMotivo)
{
    // A function that fails on one row makes the engine stop the read there.
    filas_de_prueba(3000);
    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.llenar_por_partes(abrir_cursor(
        "select id, case when id = 2500 then abs(-9223372036854775807 - 1) else nombre end from t order by id"));
    for (int i = 0; i < 50 && grid.modelo()->pendiente(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(grid.modelo()->pendiente());
    EXPECT_EQ(grid.filas(), 2499);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error: ")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
}

TEST_F(Lista, ElLlenadoMueveLaVentanaDeCarga)
{
    filas_de_prueba(3000);
    g_comun.total_registros = QStringLiteral("2500");
    mostrar_cargando();
    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.llenar(abrir_cursor("select * from t"));
    EXPECT_EQ(valor_cargando(), 2500);
    cerrar_cargando();
}

} // namespace

namespace {

TEST_F(Lista, LosDatosDePaginaLeenLaListaEnteraComoSeVeSinColumnasOcultas)
{
    filas_de_prueba(1500);
    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.llenar_por_partes(abrir_cursor("select * from t order by id desc"));
    ASSERT_TRUE(grid.modelo()->pendiente());
    const DatosGrid d = datos_de_grid(&grid);
    EXPECT_EQ(d.cabeceras, (QStringList{"Nombre", "Fecha", "Importe", "N", "X"}));
    ASSERT_EQ(d.filas.size(), 1500);
    EXPECT_EQ(d.filas[0],
              (QStringList{"nombre 1500", formato_fecha(QDate(2026, 1, 1).addDays(1500)), "2.250,00", "1500", "0,5"}));
    EXPECT_EQ(d.filas[1499][0], QStringLiteral("nombre 1"));
    EXPECT_TRUE(sin_lectura());
}

} // namespace

namespace {

// A list screen as the screens to come build one: the grid declared, filled from
// one query under the loading window, the highlight on click and after a sort,
// the chosen row's id, and the printout of what is shown.
class Listado_Modelo : public Pantalla {
public:
    GridLista* Lista = nullptr;
    qint64 elegido = 0;
    const QString sql = QStringLiteral("select id, nombre, fecha, importe from t where n <= ? order by id");

    Listado_Modelo()
    {
        Lista = new GridLista(this);
        Lista->setObjectName(QStringLiteral("Lista"));
        Lista->poner_columnas({{"ID", 0, Dato::Entero},
                               {"Nombre", 2000},
                               {"Fecha", 1225, Dato::Fecha},
                               {"Importe", 1200, Dato::Importe}});
    }
    void llenar(int hasta)
    {
        g_comun.total_registros = QString::number(contar_filas(sql, {hasta}));
        mostrar_cargando();
        Lista->llenar(abrir_cursor(sql, {hasta}));
        cerrar_cargando();
    }
    QString imprimir()
    {
        const DatosGrid d = datos_de_grid(Lista);
        PaginaEstiloA p;
        p.titulo = QStringLiteral("Listado");
        p.cabeceras = d.cabeceras;
        p.filas = d.filas;
        return pagina_estilo_a(p);
    }

protected:
    void cargar() override
    {
        colorear_grid(Lista);
        connect(Lista, &GridLista::ordenada, this, [this] { Lista->marcar_fila(Lista->fila_actual()); });
        connect(Lista, &GridLista::pulsada, this, [this](int fila, int) {
            Lista->marcar_fila(fila);
            elegido = Lista->id_actual();
        });
    }
};

TEST_F(Lista, UnaPantallaDeListaLlenaOrdenaResaltaEntregaElIdEImprime)
{
    filas_de_prueba(6);
    ejecutar_sql("update t set nombre = '<b>Sol</b>' where id = 2");
    Listado_Modelo pantalla;
    pantalla.entrar();
    pantalla.llenar(5);
    EXPECT_FALSE(cargando_visible());
    ASSERT_EQ(pantalla.Lista->filas(), 5);

    g_comun.sentido_orden = 1;
    emit pantalla.Lista->horizontalHeader()->sectionClicked(3); // amounts, descending
    EXPECT_EQ(pantalla.Lista->id(0), 5);
    EXPECT_EQ(pantalla.Lista->modelo()->fila_marcada(), 4);
    EXPECT_EQ(pantalla.Lista->modelo()->color(4, 1), color_de(g_paleta.color_seleccion));

    emit pantalla.Lista->pulsada(1, 2);
    EXPECT_EQ(pantalla.elegido, 4);
    EXPECT_EQ(pantalla.Lista->modelo()->color(1, 2), color_de(g_paleta.color_seleccion));
    EXPECT_EQ(pantalla.Lista->modelo()->color(4, 1), color_de(g_paleta.color_fila_impar)); // its stripe again

    const QString pagina = pantalla.imprimir();
    EXPECT_TRUE(pagina.contains(QStringLiteral("&lt;b&gt;Sol&lt;/b&gt;")));
    EXPECT_FALSE(pagina.contains(QStringLiteral("<b>Sol")));
    EXPECT_LT(pagina.indexOf(QStringLiteral("nombre 5")), pagina.indexOf(QStringLiteral("nombre 4")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("7,50")));
}

} // namespace

namespace {

TEST_F(Lista, LaBusquedaInformaDelFalloConLaListaVaciaYDejaUnaFilaVaciaSinResultados)
{
    GridLista grid;
    grid.poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero}, {QStringLiteral("Nombre"), 1500}});
    const OpcionesLlenado sin_fila_vacia{.fila_vacia = false};
    EXPECT_TRUE(grid.llenar_lista([] { return abrir_cursor(QStringLiteral("select 7, 'Ana'")); }, sin_fila_vacia));
    EXPECT_EQ(grid.filas(), 1);
    EXPECT_FALSE(
        grid.llenar_lista([] { return abrir_cursor(QStringLiteral("select * from no_existe")); }, sin_fila_vacia));
    EXPECT_EQ(grid.filas(), 0); // the previous search's rows are not shown as this one's
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error: ")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    grid.fila_vacia_si_no_hay();
    EXPECT_EQ(grid.filas(), 1);
    EXPECT_EQ(grid.id(0), 0);
}

} // namespace

namespace {

// A screen's fill, whatever it asks: a failure empties the list and is reported
// (or not) with its icon, never under the loading window; the empty row and the stripes
// are there after a failure as after a fill.
TEST_F(Lista, ListFillEndsAFailureAsAskedWithTheEmptyRowAndTheStripes)
{
    filas_de_prueba(3);
    struct Caso {
        const char* nombre;
        OpcionesLlenado opciones;
        int mensajes;
        Icono icono;
    };
    const Caso casos[] = {
        {"by default", {}, 1, Icono::Ninguno},
        {"critical", {.icono_error = Icono::Critico, .rayas = 4}, 1, Icono::Critico},
        {"by parts", {.por_partes = true, .icono_error = Icono::Exclamacion}, 1, Icono::Exclamacion},
        {"quiet", {.callar = true, .rayas = 4}, 0, Icono::Ninguno},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        mensajes.vistos.clear();
        GridLista grid;
        grid.poner_columnas(columnas_t());
        EXPECT_TRUE(grid.llenar_lista(ConsultaLista{QStringLiteral("select * from t where id >= ?"), {2}}, c.opciones));
        EXPECT_EQ(columna(grid, 1), "nombre 2|nombre 3");
        mostrar_cargando();
        EXPECT_FALSE(
            grid.llenar_lista([] { return abrir_cursor(QStringLiteral("select * from no_existe")); }, c.opciones));
        EXPECT_EQ(cargando_visible(), c.mensajes == 0); // closed only for a message
        cerrar_cargando();
        ASSERT_EQ(int(mensajes.vistos.size()), c.mensajes);
        if (c.mensajes) {
            EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error: ")));
            EXPECT_EQ(mensajes.visto(0).icono, c.icono);
        }
        // Not the previous fill's rows: one empty row, striped when asked.
        ASSERT_EQ(grid.filas(), 1);
        EXPECT_EQ(grid.id(0), 0);
        const QVariant fondo = grid.modelo()->index(0, 1).data(Qt::BackgroundRole);
        if (c.opciones.rayas >= 0) EXPECT_EQ(fondo.value<QColor>(), color_de(g_paleta.color_fila_impar));
        else EXPECT_FALSE(fondo.isValid());
    }
    // An empty result gives the empty row too, unless told.
    GridLista grid;
    grid.poner_columnas(columnas_t());
    EXPECT_TRUE(grid.llenar_lista(ConsultaLista{QStringLiteral("select * from t where id > 9"), {}}));
    EXPECT_EQ(grid.filas(), 1);
    EXPECT_TRUE(
        grid.llenar_lista(ConsultaLista{QStringLiteral("select * from t where id > 9"), {}}, {.fila_vacia = false}));
    EXPECT_EQ(grid.filas(), 0);
}

// The work on each row and the picture column reach the rows read as the user
// scrolls; a later read that fails is reported once, with the fill's icon.
TEST_F(Lista, ListFillByPartsWorksOnEveryRowReadAndReportsALaterFailureAsAsked)
{
    filas_de_prueba(3000);
    GridLista grid;
    grid.poner_columnas(columnas_t());
    grid.resize(400, 300);
    QPixmap punto(4, 4);
    punto.fill(Qt::red);
    const QIcon icono(punto);
    QVector<int> vistas(3000, 0);
    OpcionesLlenado o;
    o.por_partes = true;
    o.columna_imagen = 1;
    o.imagen = [&](int fila) { return grid.id(fila) % 2 ? icono : QIcon(); };
    o.al_leer = [&](int desde, int hasta) {
        for (int f = desde; f <= hasta; ++f) {
            ++vistas[int(grid.id(f)) - 1];
            grid.modelo()->poner_color_letra(f, 1, Qt::blue);
        }
    };
    ASSERT_TRUE(grid.llenar_lista(
        [] {
            return abrir_cursor(QStringLiteral("select id, case when id = 2500 then abs(-9223372036854775807 - 1) "
                                               "else nombre end from t order by id"));
        },
        o));
    EXPECT_LT(grid.filas(), 2499);
    // The rest comes from a reader beside the windows, as it gives it.
    QElapsedTimer reloj;
    reloj.start();
    while (grid.modelo()->pendiente() && reloj.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(grid.filas(), 2499);
    EXPECT_EQ(vistas.count(1), 2499); // each row once
    for (int f : {0, 1, 2497, 2498}) {
        const QModelIndex i = grid.modelo()->index(f, 1);
        EXPECT_EQ(i.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue)) << f;
        EXPECT_EQ(i.data(Qt::DecorationRole).isValid(), grid.id(f) % 2 == 1) << f;
    }
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);

    // The next fill does not carry this one's work.
    vistas.fill(0);
    grid.llenar_lista(ConsultaLista{QStringLiteral("select * from t where id <= 3"), {}});
    EXPECT_EQ(vistas.count(0), 3000);
    EXPECT_FALSE(grid.modelo()->index(0, 1).data(Qt::DecorationRole).isValid());
}

} // namespace
