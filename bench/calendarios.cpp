// The yearly occupancy grid and the monthly arrivals and departures on a large agency's
// data (5,000 properties, 20,000 current rentals, plus 5,000 reservations added here):
// the grid's one read of every current rental of an active property, the whole screen's
// build, and a busy month's two lists, each interleaved in the same run with a plain
// step-and-read of the same rows through the SQLite C API ("veces_crudo"). Peak added
// heap is pico_MB, counted in a run of its own before the timed ones. Each opening is
// also measured after a pause and, with --ab_memoria_listas, after a big list's release
// and after a print's end (banco::CierreAB).
//
//   scripts/bench calendarios     (or build/bin/bench_calendarios --benchmark_repetitions=3)

#include "agencia.h"
#include "comun.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "memoria.h"
#include "occupancy/calendario_mes_datos.h"
#include "occupancy/entradas_salidas_datos.h"
#include "occupancy/ficha_entradas_salidas.h"
#include "occupancy/ocupacion_anual_datos.h"
#include "occupancy/resumen_casas.h"

#include <QComboBox>
#include <QTableView>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

using namespace velmora;

namespace {

constexpr int RESERVAS = 5000;
constexpr int ANIO = 2026, MES = 9; // a month in the middle of the rentals' ends

void preparar()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    agencia::base();
    Transaccion t(conexion());
    for (int i = 0; i < RESERVAS; ++i) {
        const QDate desde = QDate(2026, 3, 1).addDays((i * 37) % 300);
        conexion().ejecutar(QStringLiteral("insert into reservas (id_casa, id_cliente, modo, fecha_desde, fecha_hasta) "
                                           "values (?, ?, 'Temporada', ?, ?)"),
                            {1 + (i * 7) % agencia::CASAS, 1 + (i * 13) % agencia::CLIENTES, fecha_bd(desde),
                             fecha_bd(desde.addDays(7))});
    }
    t.confirmar();
}

long long leer_crudo_anual(sqlite3* db)
{
    return banco::leer_crudo(db, "select b.id, b.id_casa, c.direccion_casa, b.fecha_desde, b.fecha_hasta "
                                 "from alquilados b left join casas c on c.id = b.id_casa "
                                 "where c.estado = 'Activa' order by b.id");
}

// A month's two lists as the raw limit reads them: the same joins, the same rows.
long long leer_crudo_mes_de(sqlite3* db, const QDate& primero)
{
    const QByteArray columnas = "select b.id, b.id_casa, b.id_cliente, b.fecha_desde, b.fecha_hasta, c.id, "
                                "c.referencia, c.direccion_casa, k.id, coalesce(k.nombre, '') || ' ' || "
                                "coalesce(k.apellidos, '') from ";
    const QByteArray unir = " b left join casas c on c.id = b.id_casa left join clientes k on k.id = b.id_cliente ";
    const QByteArray desde = "'" + fecha_bd(primero).toUtf8() + "'";
    const QByteArray hasta = "'" + fecha_bd(primero.addDays(primero.daysInMonth() - 1)).toUtf8() + "'";
    return banco::leer_crudo(db, columnas + "alquilados" + unir + "where b.fecha_hasta >= " + desde
                                     + " and b.fecha_hasta <= " + hasta + " order by b.id")
           + banco::leer_crudo(db, columnas + "reservas" + unir + "where b.fecha_desde >= " + desde
                                       + " and b.fecha_desde <= " + hasta + " order by b.id");
}

long long leer_crudo_mes(sqlite3* db) { return leer_crudo_mes_de(db, QDate(ANIO, MES, 1)); }

template <class F>
void comparar(benchmark::State& state, long long (*crudo_f)(sqlite3*), F&& propio_f)
{
    preparar();
    sqlite3* db = conexion().manejador();
    const double pico = memoria::pico_mb(propio_f);
    banco::Lado propio, crudo;
    banco::CierreAB ab;
    long long filas = 0;
    for (auto _ : state) {
        ab.crudo(crudo).medir([&] { filas = crudo_f(db); });
        state.SetIterationTime(ab.propio(propio).medir([&] { propio_f(); }));
        ab.cerrada();
    }
    banco::informar(state, propio, crudo);
    ab.informar(state);
    state.counters["pico_MB"] = pico;
    state.counters["filas"] = double(filas);
    state.SetItemsProcessed(state.iterations() * filas);
}

// The yearly grid's data: one read, every rental's marks.
void BM_OcupacionAnual(benchmark::State& state)
{
    comparar(state, leer_crudo_anual, [] { benchmark::DoNotOptimize(leer_ocupacion_anual().size()); });
}

// The whole yearly grid screen, as the menu opens it.
void BM_PantallaOcupacionAnual(benchmark::State& state)
{
    establecer_paleta();
    comparar(state, leer_crudo_anual, [] {
        std::optional<Resumen_Casas> f;
        f.emplace();
        f->entrar();
        benchmark::DoNotOptimize(f->grid_grafico->model()->rowCount());
    });
}

// A busy month's departures and arrivals, as the monthly lists read them.
void BM_EntradasSalidasMes(benchmark::State& state)
{
    comparar(state, leer_crudo_mes, [] {
        const EntradasSalidasMes m = leer_entradas_salidas(ANIO, MES);
        benchmark::DoNotOptimize(m.salidas.size() + m.entradas.size());
    });
}

// The same month as the arrivals and departures calendar reads it, day by day.
void BM_CalendarioEntradasSalidas(benchmark::State& state)
{
    comparar(state, leer_crudo_mes, [] { benchmark::DoNotOptimize(entradas_salidas_por_dia(ANIO, MES)[15].size()); });
}

// The monthly lists screen showing the busy month (both grids filled). The screen opens
// on the current month, so it reads that month's lists first: veces_crudo compares it
// with the raw read of the same rows, the current month's and the busy month's,
// whatever the day the bench runs (filas: both months' rows; filas_al_abrir: the
// current month's; the data's months from March 2026 to January 2027 are busy).
void BM_PantallaEntradasSalidas(benchmark::State& state)
{
    establecer_paleta();
    preparar();
    sqlite3* db = conexion().manejador();
    // Closed after each measure, outside it, as the other screens' benches do.
    std::optional<Ficha_Entradas_Salidas> f;
    auto abrir = [&f] {
        f.emplace();
        f->entrar();
        f->Combo_Meses->setEditText(QStringLiteral("Septiembre"));
        f->Combo_Año->setEditText(QString::number(ANIO));
        f->cargar_mes();
        benchmark::DoNotOptimize(f->grid_salidas->model()->rowCount());
    };
    const double pico = memoria::pico_mb(abrir);
    f.reset();
    const QDate hoy = QDate::currentDate();
    const QDate este_mes(hoy.year(), hoy.month(), 1);
    banco::Lado propio, crudo;
    banco::CierreAB ab;
    long long filas = 0, al_abrir = 0;
    for (auto _ : state) {
        ab.crudo(crudo).medir([&] {
            al_abrir = leer_crudo_mes_de(db, este_mes);
            filas = al_abrir + leer_crudo_mes(db);
        });
        state.SetIterationTime(ab.propio(propio).medir(abrir));
        f.reset();
        ab.cerrada();
    }
    banco::informar(state, propio, crudo);
    ab.informar(state);
    state.counters["pico_MB"] = pico;
    state.counters["filas"] = double(filas);
    state.counters["filas_al_abrir"] = double(al_abrir);
}

} // namespace

COMPARACION(BM_OcupacionAnual, 2.0);
COMPARACION(BM_PantallaOcupacionAnual, 2.0);
COMPARACION(BM_EntradasSalidasMes, 2.0);
COMPARACION(BM_PantallaEntradasSalidas, 2.0);
COMPARACION(BM_CalendarioEntradasSalidas, 2.0);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
