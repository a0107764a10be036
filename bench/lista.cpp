// Lists over a large agency's data, each case beside the real limit in the same
// run: the raw sqlite3 step-and-read of the same rows, std::sort of the same
// precomputed keys, the same query under SQLite's own NOCASE. Peak added heap
// (every allocation, Qt's and SQLite's too) is reported per case as pico_MB.
//
//   build/bin/bench_lista --benchmark_counters_tabular=true

#include "agencia.h"
#include "memoria.h"

#include "core/base_datos.h"
#include "core/colacion.h"
#include "core/formatos.h"
#include "core/lista.h"
#include "core/paleta.h"
#include "core/pantalla.h"

#include <QApplication>
#include <QCollator>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <optional>

using namespace velmora;

namespace {

// The receipts list: 8 columns of every kind.
const QString SQL_RECIBOS = QStringLiteral(
    "select id, fecha, apellidos || ', ' || nombre, concepto, mes, \"año\", total, cobrado from recibos_clientes");
const QString SQL_200K = SQL_RECIBOS + QStringLiteral(" where id <= 200000");

QVector<ColumnaLista> columnas_recibos()
{
    return {{"Nº", 700, Dato::Entero},   {"Fecha", 1200, Dato::Fecha}, {"Cliente", 2600},
            {"Concepto", 2600},          {"Mes", 1000},                {"Año", 700},
            {"Total", 1200, Dato::Importe}, {"Cobrado", 0, Dato::Entero}};
}

// Reads every column of every row of a statement as the grid does, keeping nothing.
long long leer_crudo(sqlite3* db, const QByteArray& sql, long long maximo = -1)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), sql.size(), &st, nullptr);
    long long suma = 0, n = 0;
    const int columnas = sqlite3_column_count(st);
    while ((maximo < 0 || n < maximo) && sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        for (int c = 0; c < columnas; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: suma += sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: suma += (long long)sqlite3_column_double(st, c); break;
            case SQLITE_TEXT:
                suma += sqlite3_column_text(st, c)[0];
                suma += sqlite3_column_bytes(st, c);
                break;
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(suma);
    return n;
}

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

struct Pico {
    long long base = memoria::empezar();
    long long maximo = 0;
    void fin() { maximo = std::max(maximo, memoria::pico_anadido(base)); }
    void siguiente()
    {
        fin();
        base = memoria::empezar();
    }
    void desde_aqui() { base = memoria::empezar(); }
    void informar(benchmark::State& s) { s.counters["pico_MB"] = memoria::mb(maximo); }
};

// --- a list of 500,000 receipts shown: its count and its first screen -------------------

qint64 primera_pantalla = 0;   // rows the grid reads before it is shown

void BM_Recibos_ContarYPrimeraPantalla(benchmark::State& state)
{
    agencia::base();
    GridLista& grid = grid_visible();
    Pico pico;
    qint64 total = 0;
    for (auto _ : state) {
        total = contar_filas(SQL_RECIBOS);
        primera_pantalla = grid.llenar_por_partes(abrir_cursor(SQL_RECIBOS));
        state.PauseTiming();
        grid.vaciar();
        pico.siguiente();
        state.ResumeTiming();
    }
    pico.fin();
    pico.informar(state);
    state.counters["filas"] = double(total);
    state.counters["primeras"] = double(primera_pantalla);
}

void BM_Recibos_ContarYPrimeraPantalla_Crudo(benchmark::State& state)
{
    agencia::base();
    if (primera_pantalla == 0) primera_pantalla = grid_visible().llenar_por_partes(abrir_cursor(SQL_RECIBOS));
    grid_visible().vaciar();
    sqlite3* db = conexion().manejador();
    const QByteArray sql = SQL_RECIBOS.toUtf8();
    Pico pico;
    for (auto _ : state) {
        benchmark::DoNotOptimize(contar_crudo(db, sql));
        leer_crudo(db, sql, primera_pantalla);
    }
    pico.fin();
    pico.informar(state);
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

void BM_Llenar200k_GridLista(benchmark::State& state)
{
    agencia::base();
    Pico pico;
    std::optional<GridLista> grid;
    for (auto _ : state) {
        state.PauseTiming();
        nueva_grid(grid);
        pico.desde_aqui();
        state.ResumeTiming();
        benchmark::DoNotOptimize(grid->llenar(abrir_cursor(SQL_200K)));
        state.PauseTiming();
        pico.fin();
        state.ResumeTiming();
    }
    pico.informar(state);
}

void BM_Llenar200k_Crudo(benchmark::State& state)
{
    agencia::base();
    sqlite3* db = conexion().manejador();
    const QByteArray sql = SQL_200K.toUtf8();
    Pico pico;
    for (auto _ : state) benchmark::DoNotOptimize(leer_crudo(db, sql));
    pico.fin();
    pico.informar(state);
}

// What a list did before: abrir_consulta into a QTableWidget, one item per cell.
void BM_Llenar200k_QTableWidgetAntes(benchmark::State& state)
{
    agencia::base();
    Pico pico;
    for (auto _ : state) {
        QTableWidget grid;
        const Consulta c = abrir_consulta(SQL_200K);
        grid.setColumnCount(8);
        grid.setRowCount(c.total());
        for (int r = 0; r < c.total(); ++r) {
            grid.setItem(r, 0, new QTableWidgetItem(c.valor(r, 0).toString()));
            grid.setItem(r, 1, new QTableWidgetItem(formato_fecha(QDate::fromString(c.valor(r, 1).toString().left(10), Qt::ISODate))));
            for (int k = 2; k < 6; ++k) grid.setItem(r, k, new QTableWidgetItem(c.valor(r, k).toString()));
            grid.setItem(r, 6, new QTableWidgetItem(formato_importe(c.valor(r, 6).toDouble())));
            grid.setItem(r, 7, new QTableWidgetItem(c.valor(r, 7).toString()));
        }
        state.PauseTiming();
        pico.fin();
        state.ResumeTiming();
    }
    pico.informar(state);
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

// Each header click (direction alternating); the keys are made at the first one.
void ordenar(benchmark::State& state, int columna)
{
    agencia::base();
    GridLista& grid = grid_200k();
    Pico pico;
    for (auto _ : state) grid.ordenar_por(columna);
    pico.fin();
    pico.informar(state);
}
void BM_Ordenar200k_Texto(benchmark::State& s) { ordenar(s, 2); }
void BM_Ordenar200k_Importe(benchmark::State& s) { ordenar(s, 6); }
void BM_Ordenar200k_Fecha(benchmark::State& s) { ordenar(s, 1); }

// The first click on a freshly filled list: its keys are made too.
void ordenar_primera(benchmark::State& state, int columna)
{
    agencia::base();
    Pico pico;
    std::optional<GridLista> grid;
    for (auto _ : state) {
        state.PauseTiming();
        nueva_grid(grid).llenar(abrir_cursor(SQL_200K));
        pico.desde_aqui();
        state.ResumeTiming();
        grid->ordenar_por(columna);
        state.PauseTiming();
        pico.fin();
        state.ResumeTiming();
    }
    pico.informar(state);
}
void BM_Ordenar200k_TextoPrimeraVez(benchmark::State& s) { ordenar_primera(s, 2); }
void BM_Ordenar200k_ImportePrimeraVez(benchmark::State& s) { ordenar_primera(s, 6); }
void BM_Ordenar200k_FechaPrimeraVez(benchmark::State& s) { ordenar_primera(s, 1); }

// std::sort of the same keys, precomputed in a vector (copied back before each sort).
template <typename Clave, typename Menor>
void std_sort(benchmark::State& state, std::vector<Clave> claves, Menor menor)
{
    std::vector<Clave> trabajo;
    bool al_reves = false;
    for (auto _ : state) {
        state.PauseTiming();
        trabajo = claves;
        state.ResumeTiming();
        if (al_reves) std::sort(trabajo.begin(), trabajo.end(), [&](const Clave& a, const Clave& b) { return menor(b, a); });
        else std::sort(trabajo.begin(), trabajo.end(), menor);
        al_reves = !al_reves;
        benchmark::DoNotOptimize(trabajo.data());
    }
}

void BM_StdSort200k_Texto(benchmark::State& state)
{
    agencia::base();
    std::vector<QCollatorSortKey> claves;
    Cursor c = abrir_cursor(SQL_200K);
    while (c.siguiente()) claves.push_back(colador_es().sortKey(c.texto(2)));
    std_sort(state, std::move(claves), [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; });
}

void enteros(benchmark::State& state, int columna, bool centimos)
{
    agencia::base();
    std::vector<qint64> claves;
    Cursor c = abrir_cursor(SQL_200K);
    while (c.siguiente())
        claves.push_back(centimos ? qint64(std::llround(c.numero(columna) * 100)) : c.fecha(columna).toJulianDay());
    std_sort(state, std::move(claves), std::less<qint64>());
}
void BM_StdSort200k_Importe(benchmark::State& s) { enteros(s, 6, true); }
void BM_StdSort200k_Fecha(benchmark::State& s) { enteros(s, 1, false); }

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
        state.SkipWithError("the two collations found different rows");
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

BENCHMARK(BM_Recibos_ContarYPrimeraPantalla)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recibos_ContarYPrimeraPantalla_Crudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Llenar200k_GridLista)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Llenar200k_Crudo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Llenar200k_QTableWidgetAntes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Ordenar200k_Texto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordenar200k_TextoPrimeraVez)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort200k_Texto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordenar200k_Importe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordenar200k_ImportePrimeraVez)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort200k_Importe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordenar200k_Fecha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ordenar200k_FechaPrimeraVez)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSort200k_Fecha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltroMesAnio_FilaAFila_Programa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltroMesAnio_FilaAFila_NOCASE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltroMesAnio_Indice_Programa)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiltroMesAnio_Indice_NOCASE)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FiltroMesAnio_FilaAFila_ProgramaCruda)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltroMesAnio_Indice_ProgramaCruda)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrdenarApellidos150k_Programa)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdenarApellidos150k_NOCASE)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    establecer_paleta();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The shared connection closes while Qt's database registry still exists.
    conexion().cerrar();
    visible.reset();
    de_200k.reset();
    return 0;
}
