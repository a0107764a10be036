// The history browsers on a large agency's 200,000 archived rentals: the screen's
// load (count and first rows, what the user waits for) and its whole fill (every
// row read into the model grid, with the stripes), each interleaved in the same run
// with the raw SQLite step-and-read of the same query's rows ("veces_crudo"). The
// peak of heap added (every allocation, Qt's and SQLite's too) is pico_MB, counted in
// a run of its own before the timed ones.
//
//   scripts/bench historicos     (or build/bin/bench_historicos --benchmark_repetitions=3)

#include "agencia.h"
#include "bookings/ficha_historico.h"
#include "bookings/reservas_datos.h"
#include "comun.h"
#include "core/lista.h"
#include "data/paleta.h"
#include "data/traspasos_listados.h"
#include "memoria.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

using namespace velmora;

namespace {

// What both cases share: the agency's database, the palette, the raw side's query,
// the two sides' times and the peak.
struct Caso {
    sqlite3* db;
    QByteArray sql;
    double pico = 0;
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
        state.counters["pico_MB"] = pico;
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
    {
        std::optional<Ficha_Historico_Alquilados> f;
        pico = memoria::pico_mb([&] {
            f.emplace();
            f->entrar();
        });
    }
    banco::CierreAB ab;
    for (auto _ : state) {
        std::optional<Ficha_Historico_Alquilados> f;
        state.SetIterationTime(ab.propio(propio).medir([&] {
            f.emplace();
            f->entrar();
        }));
        primeras = f->grid_historicoa->filas();
        f.reset();
        ab.crudo(crudo).medir([&] {
            benchmark::DoNotOptimize(contar_crudo(db));
            banco::leer_crudo(db, sql, primeras);
        });
        ab.cerrada();
    }
    k.informar(state);
    ab.informar(state);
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
    {
        std::optional<Ficha_Historico_Alquilados> f;
        pico = memoria::pico_mb([&] {
            f.emplace();
            f->entrar();
            f->grid_historicoa->modelo()->leer_resto();
        });
    }
    for (auto _ : state) {
        auto lado_propio = [&] {
            std::optional<Ficha_Historico_Alquilados> f;
            state.SetIterationTime(propio.medir([&] {
                f.emplace();
                f->entrar();
                f->grid_historicoa->modelo()->leer_resto();
            }));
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

// The resident size before, with and after the screen with all 200,000 rows read.
void BM_Historico_Residente(benchmark::State& state)
{
    Caso k;
    std::optional<Ficha_Historico_Alquilados> f;
    banco::residente_tras_lista_grande(
        state,
        [&] {
            f.emplace();
            f->entrar();
            f->grid_historicoa->modelo()->leer_resto();
        },
        [&] { f.reset(); });
}

// The whole fill as the first one of a fresh process (each side in a process of its
// own: nothing read, allocated or laid out before it).
void frio_preparar()
{
    agencia::base();
    establecer_paleta();
}
void frio_propio()
{
    // Left open: its end is not part of the fill.
    static std::optional<Ficha_Historico_Alquilados> f;
    f.emplace();
    f->entrar();
    f->grid_historicoa->modelo()->leer_resto();
}
void frio_crudo()
{
    const QByteArray sql = consulta_historico(TablaHistorico::Alquilados).sql.toUtf8();
    benchmark::DoNotOptimize(banco::leer_crudo(conexion().manejador(), sql));
}
[[maybe_unused]] const bool historico_frio = banco::registrar_frio(
    "BM_Historico_Todas_Frio",
    {.preparar = frio_preparar, .preparar_propio = nullptr, .propio = frio_propio, .crudo = frio_crudo});

} // namespace

COMPARACION(BM_Historico_Abrir, 2.0);
COMPARACION(BM_Historico_Todas, 3.0);
RESIDENTE(BM_Historico_Residente);
COMPARACION_FRIA(BM_Historico_Todas_Frio, 1.0);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
