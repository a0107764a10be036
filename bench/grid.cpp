// A list grid of 20,000 rows: filled as the list screens fill it, then sorted by a
// header click on a text, a number and a date column (keys, reorder and stripes).

#include "core/grid.h"
#include "comun.h"
#include "data/formatos.h"
#include "data/paleta.h"

#include <QApplication>
#include <QDate>
#include <QTableWidget>
#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Times two operations on an on-screen table of synthetic rows: the fill, and the sort by one
// column. The fill benchmark repeats the fill inside its timed loop, while the three sort
// benchmarks fill once beforehand and time only the sorting. Both report rows per second.
const int FILAS = banco::escala(20000);
constexpr int COLUMNAS = 8;
const char* const NOMBRES[] = {"García", "Álvarez", "peña", "Zamora", "ortiz", "Ibáñez", "López", "Núñez"};

void llenar(QTableWidget& grid)
{
    // Deletes the items of the previous fill, so from the second iteration on that cost is timed
    // too.
    grid.clear();
    grid.setColumnCount(COLUMNAS);
    grid.setColumnWidth(COLUMNAS - 1, 0); // hidden id
    grid.setRowCount(FILAS);
    for (int r = 0; r < FILAS; ++r) {
        // Scatters the keys without randomness, so every run sorts the same data: with 20,000
        // rows, r = 1, 2, 3 give k = 7919, 15838, 3757, with no repeats.
        const int k = (r * 7919) % FILAS;
        grid.setItem(r, 0, new QTableWidgetItem(QStringLiteral("REF-%1").arg(k)));
        // The modulus must match the eight entries of NOMBRES; k = 7919 gives "Núñez7919".
        grid.setItem(r, 1, new QTableWidgetItem(QString::fromUtf8(NOMBRES[k % 8]) + QString::number(k)));
        grid.setItem(r, 2, new QTableWidgetItem(QStringLiteral("Calle %1").arg(k % 300)));
        // Dates repeat every 2,000 keys, so the date sort meets ties.
        grid.setItem(r, 3, new QTableWidgetItem(formato_fecha(QDate(2020, 1, 1).addDays(k % 2000))));
        grid.setItem(r, 4, new QTableWidgetItem(formato_importe(k * 3 + (k % 100) / 100.0)));
        grid.setItem(r, 5, new QTableWidgetItem(QString::number(k % 40)));
        grid.setItem(r, 6, new QTableWidgetItem(k % 2 ? QStringLiteral("Si") : QStringLiteral("No")));
        auto* id = new QTableWidgetItem(QString::number(k + 1));
        id->setData(Qt::UserRole, k + 1);
        grid.setItem(r, 7, id);
    }
}

void preparar() { establecer_paleta(); }

void BM_Llenar(benchmark::State& state)
{
    preparar();
    QTableWidget grid;
    colorear_grid(&grid);
    grid.resize(1000, 600);
    grid.show();
    for (auto _ : state) llenar(grid);
    state.SetItemsProcessed(state.iterations() * FILAS);
}

void ordenar(benchmark::State& state, int columna)
{
    preparar();
    QTableWidget grid;
    colorear_grid(&grid);
    grid.resize(1000, 600);
    grid.show();
    llenar(grid);
    // Each pass starts from the row order the previous one left.
    for (auto _ : state) ordenar_grid(&grid, 6, columna);
    state.SetItemsProcessed(state.iterations() * FILAS);
}

// The column numbers here and below must follow the layout written by llenar.
void BM_OrdenarTexto(benchmark::State& state) { ordenar(state, 1); }
void BM_OrdenarImporte(benchmark::State& state) { ordenar(state, 4); }
void BM_OrdenarFecha(benchmark::State& state) { ordenar(state, 3); }

} // namespace

BENCHMARK(BM_Llenar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdenarTexto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdenarImporte)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrdenarFecha)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
