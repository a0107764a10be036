// The history browsers on a large agency's 200,000 archived rentals: the screen's
// load (count and first rows, what the user waits for) and its whole fill (every
// row read into the model grid, with the stripes), each interleaved in the same run
// with the raw SQLite step-and-read of the same query's rows ("veces_crudo"). The
// peak of heap added (every allocation, Qt's and SQLite's too) is pico_MB.

#include "agencia.h"
#include "bookings/ficha_historico.h"
#include "bookings/reservas_datos.h"
#include "comun.h"
#include "core/lista.h"
#include "core/paleta.h"
#include "core/traspasos_listados.h"
#include "memoria.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

using namespace velmora;

namespace {

struct Pico {
    long long base = memoria::empezar();
    long long maximo = 0;
    void desde_aqui() { base = memoria::empezar(); }
    void fin() { maximo = std::max(maximo, memoria::pico_anadido(base)); }
    void informar(benchmark::State& s) { s.counters["pico_MB"] = memoria::mb(maximo); }
};

// What both cases share: the agency's database, the palette, the raw side's query,
// the two sides' times and the peak.
struct Caso {
    sqlite3* db;
    QByteArray sql;
    Pico pico;
    banco::Lado propio, crudo;
    Caso()
    {
        agencia::base();
        establecer_paleta();
        db = conexion().manejador();
        sql = consulta_historico(TablaHistorico::Alquilados).sql.toUtf8();
    }
    void informar(benchmark::State& state)
    {
        pico.informar(state);
        banco::informar(state, propio, crudo);
    }
};

long long contar_crudo(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select count(*) from historico_alquilados", -1, &st, nullptr);
    long long n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return n;
}

// Opening the screen from the menu: the count, the loading window and the first rows.
void BM_Historico_Abrir(benchmark::State& state)
{
    Caso k;
    auto& [db, sql, pico, propio, crudo] = k;
    qint64 primeras = 0;
    for (auto _ : state) {
        std::optional<Ficha_Historico_Alquilados> f;
        pico.desde_aqui();
        state.SetIterationTime(propio.medir([&] {
            f.emplace();
            f->entrar();
        }));
        pico.fin();
        primeras = f->grid_historicoa->filas();
        f.reset();
        crudo.medir([&] {
            benchmark::DoNotOptimize(contar_crudo(db));
            banco::leer_crudo(db, sql, primeras);
        });
    }
    k.informar(state);
    state.counters["primeras"] = double(primeras);
}

// Every row: the screen opened, then the rest read into the grid (as scrolling to the
// end or the idle reads do), stripes included.
void BM_Historico_Todas(benchmark::State& state)
{
    Caso k;
    auto& [db, sql, pico, propio, crudo] = k;
    qint64 filas = 0;
    int i = 0;
    for (auto _ : state) {
        auto lado_propio = [&] {
            std::optional<Ficha_Historico_Alquilados> f;
            pico.desde_aqui();
            state.SetIterationTime(propio.medir([&] {
                f.emplace();
                f->entrar();
                f->grid_historicoa->modelo()->leer_resto();
            }));
            pico.fin();
            filas = f->grid_historicoa->filas();
        };
        auto lado_crudo = [&] { crudo.medir([&] { benchmark::DoNotOptimize(banco::leer_crudo(db, sql)); }); };
        // Which side goes first alternates, so that neither always finds the pages just read.
        if (i++ % 2) {
            lado_propio();
            lado_crudo();
        } else {
            lado_crudo();
            lado_propio();
        }
    }
    k.informar(state);
    state.counters["filas"] = double(filas);
    state.SetItemsProcessed(state.iterations() * filas);
}

} // namespace

BENCHMARK(BM_Historico_Abrir)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_Historico_Todas)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
