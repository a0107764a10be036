#pragma once
// The start every bench shares: a writable copy of the empty database, and a main
// running the benches inside an offscreen Qt application.

#include "core/base_datos.h"
#include "support/entorno.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <vector>

namespace banco {

// Copies the empty database to `ruta`, writable by us.
inline void copiar_base_vacia(const QString& ruta)
{
    QFile::copy(velmora::prueba::plantilla_bd(), ruta);
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
}

// The same, opened as the program's shared connection.
inline void abrir_base_vacia(const QString& ruta)
{
    copiar_base_vacia(ruta);
    velmora::conexion().abrir(ruta);
}

// The raw limit of a list: a plain step-and-read of `sql` through the C API, every
// column read as the engine holds it (no Qt value), nothing kept. Gives the rows
// read (at most `maximo` when not negative).
inline long long leer_crudo(sqlite3* db, const QByteArray& sql, long long maximo = -1)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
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

// One side of a comparison run interleaved with the other in each iteration: its
// time summed over the iterations.
struct Lado {
    double segundos = 0;
    template <class F>
    double medir(F&& f)
    {
        QElapsedTimer reloj;
        reloj.start();
        f();
        const double s = double(reloj.nsecsElapsed()) / 1e9;
        segundos += s;
        return s;
    }
};

// A comparison's counters: the raw side's mean time and the ratio. The case's own
// time is the program's side (register it with UseManualTime and give each
// iteration state.SetIterationTime of that side).
inline void informar(benchmark::State& state, const Lado& propio, const Lado& crudo)
{
    state.counters["crudo_ms"] = benchmark::Counter(crudo.segundos * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["veces_crudo"] = crudo.segundos > 0 ? propio.segundos / crudo.segundos : 0;
}

// Aggregates of repeated runs (--benchmark_repetitions=3, as scripts/bench runs them),
// beside the mean and the median: the best time and ratio, and the highest peak.
inline double minimo(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
inline double maximo(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// Runs the benches asked for on the command line; offscreen unless a platform is set.
inline int ejecutar_benches_qt(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace banco

// Registers a comparison with the raw side: the program's side timed by hand, in
// milliseconds, for at least `segundos`, with the minimum and maximum of repetitions.
#define COMPARACION(f, segundos)                                                                                       \
    BENCHMARK(f)                                                                                                       \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseManualTime()                                                                                              \
        ->MinTime(segundos)                                                                                            \
        ->ComputeStatistics("min", banco::minimo)                                                                      \
        ->ComputeStatistics("max", banco::maximo)
