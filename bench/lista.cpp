// Lists over a large agency's data, each case beside the real limit in the same
// run: the raw sqlite3 step-and-read of the same rows and std::stable_sort of the
// same precomputed keys (both interleaved with the program's side, iteration by
// iteration), the same query under SQLite's own NOCASE. Peak added heap
// (every allocation, Qt's and SQLite's too) is reported per case as pico_MB, counted
// in a run of its own before the timed ones.
//
//   scripts/bench lista     (or build/bin/bench_lista --benchmark_repetitions=3)

#include "agencia.h"
#include "memoria.h"

#include "core/lista.h"
#include "core/pantalla.h"
#include "data/base_datos.h"
#include "data/colacion.h"
#include "data/formatos.h"
#include "data/paleta.h"

#include <QApplication>
#include <QCollator>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <numeric>
#include <optional>

using namespace velmora;

namespace {

// The receipts list: 8 columns of every kind.
const QString SQL_RECIBOS = QStringLiteral(
    "select id, fecha, apellidos || ', ' || nombre, concepto, mes, \"año\", total, cobrado from recibos_clientes");
const QString SQL_200K = SQL_RECIBOS + QStringLiteral(" where id <= 200000");

QVector<ColumnaLista> columnas_recibos()
{
    return {{"Nº", 700, Dato::Entero},
            {"Fecha", 1200, Dato::Fecha},
            {"Cliente", 2600},
            {"Concepto", 2600},
            {"Mes", 1000},
            {"Año", 700},
            {"Total", 1200, Dato::Importe},
            {"Cobrado", 0, Dato::Entero}};
}

using banco::leer_crudo;

long long contar_crudo(sqlite3* db, const QByteArray& sql)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray t = "select count(*) from (" + sql + ")";
    sqlite3_prepare_v2(db, t.constData(), t.size(), &st, nullptr);
    sqlite3_step(st);
    const long long n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// Grids kept across cases, dropped before the application ends.
std::optional<GridLista> visible, de_200k;

GridLista& grid_visible()
{
    if (!visible) {
        visible.emplace();
        visible->poner_columnas(columnas_recibos());
        visible->resize(1000, 600);
        visible->show();
    }
    return *visible;
}

// --- a list of 500,000 receipts shown: its count and its first screen -------------------

// The count and the first rows the grid reads before it is shown, interleaved with
// the raw count and step-and-read of as many rows.
void BM_Recibos_ContarYPrimeraPantalla(benchmark::State& state)
{
    agencia::base();
    GridLista& grid = grid_visible();
    sqlite3* db = conexion().manejador();
    const QByteArray sql = SQL_RECIBOS.toUtf8();
    banco::Lado propio, crudo;
    qint64 total = 0, primeras = 0;
    auto abrir = [&] {
        total = contar_filas(SQL_RECIBOS);
        primeras = grid.llenar_por_partes(abrir_cursor(SQL_RECIBOS));
    };
    const double pico = memoria::pico_mb(abrir);
    grid.vaciar();
    for (auto _ : state) {
        state.SetIterationTime(propio.medir(abrir));
        grid.vaciar();
        crudo.medir([&] {
            benchmark::DoNotOptimize(contar_crudo(db, sql));
            leer_crudo(db, sql, primeras);
        });
    }
    state.counters["pico_MB"] = pico;
    banco::informar(state, propio, crudo);
    state.counters["filas"] = double(total);
    state.counters["primeras"] = double(primeras);
}

// --- a full fill of 200,000 rows x 8 columns ----------------------------------------------

// A new receipts grid in place of the last one.
GridLista& nueva_grid(std::optional<GridLista>& grid)
{
    grid.reset();
    grid.emplace();
    grid->poner_columnas(columnas_recibos());
    return *grid;
}

// The resident size before, with and after the whole list of 500,000 receipts.
void residente_recibos(benchmark::State& state)
{
    std::optional<GridLista> grid;
    banco::residente_tras_lista_grande(
        state,
        [&] {
            nueva_grid(grid).llenar(abrir_cursor(SQL_RECIBOS));
            benchmark::DoNotOptimize(grid->filas());
        },
        [&] { grid.reset(); });
}

void BM_Recibos_Residente(benchmark::State& state)
{
    agencia::base();
    residente_recibos(state);
}

// The same with lists left open beside it all along: a grid of one empty row of nine
// columns, as the main window's day grid, and a screen's list of 30,000 receipts.
void BM_Recibos_Residente_ConOtrasAbiertas(benchmark::State& state)
{
    agencia::base();
    GridLista dia;
    QVector<ColumnaLista> nueve;
    for (int c = 0; c < 9; ++c) nueve.push_back({QStringLiteral("C%1").arg(c), 1000});
    dia.poner_columnas(nueve);
    dia.modelo()->poner_filas(1);
    GridLista otra;
    otra.poner_columnas(columnas_recibos());
    otra.llenar(abrir_cursor(SQL_RECIBOS + QStringLiteral(" limit %1").arg(banco::escala(30000))));
    residente_recibos(state);
    state.counters["otra_filas"] = otra.filas();
}

// A new grid filled each iteration, interleaved with the raw step-and-read of the
// same rows; which side goes first alternates, so neither always finds the pages
// just read.
void BM_Llenar200k(benchmark::State& state)
{
    agencia::base();
    sqlite3* db = conexion().manejador();
    const QByteArray sql = SQL_200K.toUtf8();
    std::optional<GridLista> grid;
    auto llenar = [&] { benchmark::DoNotOptimize(grid->llenar(abrir_cursor(SQL_200K))); };
    nueva_grid(grid);
    const double pico = memoria::pico_mb(llenar);
    banco::Lado propio, crudo;
    bool crudo_antes = true;
    for (auto _ : state) {
        nueva_grid(grid);
        if (crudo_antes) crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo(db, sql)); });
        state.SetIterationTime(propio.medir(llenar));
        if (!crudo_antes) crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo(db, sql)); });
        crudo_antes = !crudo_antes;
    }
    grid.reset();
    state.counters["pico_MB"] = pico;
    banco::informar(state, propio, crudo);
}

// What a list did before: abrir_consulta into a QTableWidget, one item per cell.
void BM_Llenar200k_QTableWidgetAntes(benchmark::State& state)
{
    agencia::base();
    auto llenar = [] {
        QTableWidget grid;
        const Consulta c = abrir_consulta(SQL_200K);
        grid.setColumnCount(8);
        grid.setRowCount(c.total());
        for (int r = 0; r < c.total(); ++r) {
            grid.setItem(r, 0, new QTableWidgetItem(c.valor(r, 0).toString()));
            grid.setItem(r, 1,
                         new QTableWidgetItem(
                             formato_fecha(QDate::fromString(c.valor(r, 1).toString().left(10), Qt::ISODate))));
            for (int k = 2; k < 6; ++k) grid.setItem(r, k, new QTableWidgetItem(c.valor(r, k).toString()));
            grid.setItem(r, 6, new QTableWidgetItem(formato_importe(c.valor(r, 6).toDouble())));
            grid.setItem(r, 7, new QTableWidgetItem(c.valor(r, 7).toString()));
        }
    };
    state.counters["pico_MB"] = memoria::pico_mb(llenar);
    for (auto _ : state) llenar();
}

// --- sorts of 200,000 rows ------------------------------------------------------------------

GridLista& grid_200k()
{
    if (!de_200k) {
        de_200k.emplace();
        de_200k->poner_columnas(columnas_recibos());
        de_200k->llenar(abrir_cursor(SQL_200K));
    }
    return *de_200k;
}

// A later header click on a list already sorted by that column (the direction
// alternates, so each click reverses the previous order; the keys were made at the
// first click), interleaved with std::stable_sort of the same row numbers on the
// same precomputed keys, from the same already sorted order.
template <typename Clave, typename Menor>
void ordenar(benchmark::State& state, int columna, std::vector<Clave> claves, Menor menor)
{
    GridLista& grid = grid_200k();
    std::vector<int> orden(claves.size());
    std::iota(orden.begin(), orden.end(), 0);
    auto ordenar_crudo = [&](bool ascendente) {
        const auto por_clave = [&](int a, int b) { return menor(claves[size_t(a)], claves[size_t(b)]); };
        if (ascendente) std::stable_sort(orden.begin(), orden.end(), por_clave);
        else std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) { return por_clave(b, a); });
        benchmark::DoNotOptimize(orden.data());
    };
    // The first click of each side: the keys and the first order.
    grid.ordenar_por(columna);
    ordenar_crudo(true);
    // One more click on each side, the program's counted, keeps the two in step.
    state.counters["pico_MB"] = memoria::pico_mb([&] { grid.ordenar_por(columna); });
    ordenar_crudo(false);
    bool ascendente = false;
    banco::Lado propio, crudo;
    for (auto _ : state) {
        ascendente = !ascendente;
        state.SetIterationTime(propio.medir([&] { grid.ordenar_por(columna); }));
        crudo.medir([&] { ordenar_crudo(ascendente); });
    }
    banco::informar(state, propio, crudo);
}

// A text column's keys, made at its first click, are each row's rank in Spanish order:
// the raw side sorts the same ranks. (Sorting on the collation keys themselves took
// a hundred times the program's side, and the case ran for many minutes to give that
// side its minimum time.)
void BM_Ordenar200k_Texto(benchmark::State& state)
{
    agencia::base();
    std::vector<QCollatorSortKey> textos;
    Cursor c = abrir_cursor(SQL_200K);
    while (c.siguiente()) textos.push_back(colador_es().sortKey(c.texto(2)));
    std::vector<int> por_texto(textos.size());
    std::iota(por_texto.begin(), por_texto.end(), 0);
    std::stable_sort(por_texto.begin(), por_texto.end(),
                     [&](int a, int b) { return textos[size_t(a)].compare(textos[size_t(b)]) < 0; });
    std::vector<quint32> rangos(textos.size());
    quint32 rango = 0;
    for (size_t i = 0; i < por_texto.size(); ++i) {
        if (i > 0 && textos[size_t(por_texto[i - 1])].compare(textos[size_t(por_texto[i])]) < 0) ++rango;
        rangos[size_t(por_texto[i])] = rango;
    }
    ordenar(state, 2, std::move(rangos), std::less<quint32>());
}

void ordenar_enteros(benchmark::State& state, int columna, bool centimos)
{
    agencia::base();
    std::vector<qint64> claves;
    Cursor c = abrir_cursor(SQL_200K);
    while (c.siguiente())
        claves.push_back(centimos ? qint64(std::llround(c.numero(columna) * 100)) : c.fecha(columna).toJulianDay());
    ordenar(state, columna, std::move(claves), std::less<qint64>());
}
void BM_Ordenar200k_Importe(benchmark::State& s) { ordenar_enteros(s, 6, true); }
void BM_Ordenar200k_Fecha(benchmark::State& s) { ordenar_enteros(s, 1, false); }

// The first click on a freshly filled list: its keys are made too.
void ordenar_primera(benchmark::State& state, int columna)
{
    agencia::base();
    std::optional<GridLista> grid;
    nueva_grid(grid).llenar(abrir_cursor(SQL_200K));
    state.counters["pico_MB"] = memoria::pico_mb([&] { grid->ordenar_por(columna); });
    for (auto _ : state) {
        state.PauseTiming();
        nueva_grid(grid).llenar(abrir_cursor(SQL_200K));
        state.ResumeTiming();
        grid->ordenar_por(columna);
    }
}
void BM_Ordenar200k_TextoPrimeraVez(benchmark::State& s) { ordenar_primera(s, 2); }
void BM_Ordenar200k_ImportePrimeraVez(benchmark::State& s) { ordenar_primera(s, 6); }
void BM_Ordenar200k_FechaPrimeraVez(benchmark::State& s) { ordenar_primera(s, 1); }

// --- the month/year filter of receipts, the program's collation against SQLite's NOCASE ---

sqlite3* conexion_nocase()
{
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open_v2(QFile::encodeName(agencia::base().ruta).constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        return d;
    }();
    return db;
}

long long contar_en(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, "marzo", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 2, "2022", -1, SQLITE_STATIC);
    sqlite3_step(st);
    const long long n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// "+": the same filter read row by row, so every row is compared.
const char* SQL_MES_FILA = "select count(*) from recibos_clientes where +mes = ? and +\"año\" = ?";
const char* SQL_MES_INDICE = "select count(*) from recibos_clientes where mes = ? and \"año\" = ?";

void filtro(benchmark::State& state, bool programa, const char* sql)
{
    agencia::base();
    sqlite3* db = programa ? conexion().manejador() : conexion_nocase();
    long long n = 0;
    for (auto _ : state) n = contar_en(db, sql);
    state.counters["filas"] = double(n);
    if (n != contar_en(programa ? conexion_nocase() : conexion().manejador(), sql))
        banco::fallar(state, "the two collations found different rows");
}
// The program's collation on a plain connection like the NOCASE one: the same
// query, only the comparison differs.
sqlite3* conexion_cruda_programa()
{
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open_v2(QFile::encodeName(agencia::base().ruta).constData(), &d, SQLITE_OPEN_READONLY, nullptr);
        registrar_colacion(d);
        return d;
    }();
    return db;
}

void filtro_crudo(benchmark::State& state, const char* sql)
{
    agencia::base();
    long long n = 0;
    for (auto _ : state) n = contar_en(conexion_cruda_programa(), sql);
    state.counters["filas"] = double(n);
}
void BM_FiltroMesAnio_FilaAFila_ProgramaCruda(benchmark::State& s) { filtro_crudo(s, SQL_MES_FILA); }
void BM_FiltroMesAnio_Indice_ProgramaCruda(benchmark::State& s) { filtro_crudo(s, SQL_MES_INDICE); }
void BM_FiltroMesAnio_FilaAFila_Programa(benchmark::State& s) { filtro(s, true, SQL_MES_FILA); }
void BM_FiltroMesAnio_FilaAFila_NOCASE(benchmark::State& s) { filtro(s, false, SQL_MES_FILA); }
void BM_FiltroMesAnio_Indice_Programa(benchmark::State& s) { filtro(s, true, SQL_MES_INDICE); }
void BM_FiltroMesAnio_Indice_NOCASE(benchmark::State& s) { filtro(s, false, SQL_MES_INDICE); }

// 150,000 receipts by client surname in SQL (names with and without accents).
void orden_sql(benchmark::State& state, bool programa)
{
    agencia::base();
    sqlite3* db = programa ? conexion().manejador() : conexion_nocase();
    const QByteArray sql = "select apellidos from recibos_clientes where id <= 150000 order by apellidos";
    for (auto _ : state) benchmark::DoNotOptimize(leer_crudo(db, sql));
}
void BM_OrdenarApellidos150k_Programa(benchmark::State& s) { orden_sql(s, true); }
void BM_OrdenarApellidos150k_NOCASE(benchmark::State& s) { orden_sql(s, false); }

} // namespace

// Every case runs for a minimum time; the comparisons report the program's side as
// their time, the raw side in crudo_ms and the ratio in veces_crudo.
#define CASO(f, unidad, segundos)                                                                                      \
    BENCHMARK(f)                                                                                                       \
        ->Unit(benchmark::unidad)                                                                                      \
        ->MinTime(banco::tiempo_minimo(segundos))                                                                      \
        ->ComputeStatistics("min", banco::minimo)                                                                      \
        ->ComputeStatistics("max", banco::maximo)

COMPARACION(BM_Recibos_ContarYPrimeraPantalla, 2.0);
RESIDENTE(BM_Recibos_Residente);
RESIDENTE(BM_Recibos_Residente_ConOtrasAbiertas);
COMPARACION(BM_Llenar200k, 5.0);
CASO(BM_Llenar200k_QTableWidgetAntes, kMillisecond, 1.0);
COMPARACION(BM_Ordenar200k_Texto, 3.0);
CASO(BM_Ordenar200k_TextoPrimeraVez, kMillisecond, 3.0);
COMPARACION(BM_Ordenar200k_Importe, 2.0);
CASO(BM_Ordenar200k_ImportePrimeraVez, kMillisecond, 2.0);
COMPARACION(BM_Ordenar200k_Fecha, 2.0);
CASO(BM_Ordenar200k_FechaPrimeraVez, kMillisecond, 2.0);
CASO(BM_FiltroMesAnio_FilaAFila_Programa, kMillisecond, 1.0);
CASO(BM_FiltroMesAnio_FilaAFila_NOCASE, kMillisecond, 1.0);
CASO(BM_FiltroMesAnio_Indice_Programa, kMicrosecond, 1.0);
CASO(BM_FiltroMesAnio_Indice_NOCASE, kMicrosecond, 1.0);
CASO(BM_FiltroMesAnio_FilaAFila_ProgramaCruda, kMillisecond, 1.0);
CASO(BM_FiltroMesAnio_Indice_ProgramaCruda, kMicrosecond, 1.0);
CASO(BM_OrdenarApellidos150k_Programa, kMillisecond, 1.0);
CASO(BM_OrdenarApellidos150k_NOCASE, kMillisecond, 1.0);

int main(int argc, char** argv)
{
    // The shared connection closes while Qt's database registry still exists.
    return banco::ejecutar_benches_qt(argc, argv, {.preparar = establecer_paleta, .terminar = [] {
                                                       conexion().cerrar();
                                                       visible.reset();
                                                       de_200k.reset();
                                                   }});
}
