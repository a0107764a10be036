// A case that fails on purpose in the second of its repetitions. Run among the tests as
// scripts/bench runs a bench (three repetitions, aggregates only), it is expected to
// fail: it guards that the harness names a failed repetition and ends with an error,
// where the library alone would hide it behind the aggregates of the other two.

#include "../comun.h"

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

} // namespace

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
