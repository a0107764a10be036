// A case that cannot go on in the second of its repetitions, and one whose check fails in
// the first of them only (a ratio over its target once). Run among the tests as
// scripts/bench runs a bench (three repetitions, aggregates only), it is expected to
// fail: it guards that the harness names each failed repetition and ends with an error,
// where the library alone would hide the first behind the aggregates of the other two
// and crash on the second.
// And a case that shows the program's error box with no double to answer it: the
// harness closes it and fails the run with its text, where it would wait for ever.

#include "../comun.h"
#include "core/controles.h"
#include "data/base_datos.h"

#include <benchmark/benchmark.h>

namespace {

void FalloAdrede(benchmark::State& state)
{
    static int repeticion = 0;
    const bool falla = ++repeticion == 2;
    for (auto _ : state)
        if (falla) {
            banco::detener(state, "fallo adrede");
            break;
        }
}
BENCHMARK(FalloAdrede)->Iterations(1);

void FalloEnLaPrimera(benchmark::State& state)
{
    static int repeticion = 0;
    const bool falla = ++repeticion == 1;
    for (auto _ : state) benchmark::DoNotOptimize(repeticion);
    state.counters["veces"] = falla ? 9 : 1;
    if (falla) banco::fallar(state, "veces = 9, over its target of 2");
}
BENCHMARK(FalloEnLaPrimera)->Iterations(1);

void CajaSinRespuesta(benchmark::State& state)
{
    for (auto _ : state) velmora::mostrar_error(velmora::ErrorBD(QStringLiteral("caja adrede")));
}
BENCHMARK(CajaSinRespuesta)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
