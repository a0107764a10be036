// A case that fails on purpose in the second of its repetitions. Run among the tests as
// scripts/bench runs a bench (three repetitions, aggregates only), it is expected to
// fail: it guards that the harness names a failed repetition and ends with an error,
// where the library alone would hide it behind the aggregates of the other two.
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
            state.SkipWithError("fallo adrede");
            break;
        }
}
BENCHMARK(FalloAdrede)->Iterations(1);

void CajaSinRespuesta(benchmark::State& state)
{
    for (auto _ : state) velmora::mostrar_error(velmora::ErrorBD(QStringLiteral("caja adrede")));
}
BENCHMARK(CajaSinRespuesta)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
