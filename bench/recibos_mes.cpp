// The client receipts list over a large agency's 500,000 receipts, each case beside the
// raw sqlite3 step-and-read of the same rows in the same run (interleaved, iteration by
// iteration): one month's receipts, every pending one, a header click by a text column
// right after the whole list opens (against the raw read of every row plus std::sort of
// the same precomputed keys), and the export of 20,000 rows to .xlsx. Peak added heap
// (every allocation, Qt's and SQLite's too) is reported per case as pico_MB, counted in
// a run of its own before the timed ones.
//
//   scripts/bench recibos_mes     (or build/bin/bench_recibos_mes --benchmark_repetitions=3)

#include "agencia.h"
#include "memoria.h"

#include "client_receipts/ficha_listado_pagos.h"
#include "client_receipts/listado_pagos_datos.h"
#include "core/colacion.h"
#include "core/hoja_calculo.h"
#include "core/lista.h"
#include "core/paleta.h"

#include <QApplication>
#include <QCollator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <numeric>

using namespace velmora;

namespace {

using banco::leer_crudo;

// The query as the raw side runs it: the list's own SQL with its values written in.
QByteArray sql_crudo(const ConsultaLista& c)
{
    QString sql = c.sql;
    for (const QVariant& v : c.params) {
        const int i = sql.indexOf(u'?');
        const QString valor = v.typeId() == QMetaType::QString ? u'\'' + v.toString() + u'\'' : v.toString();
        sql.replace(i, 1, valor);
    }
    return sql.toUtf8();
}

std::unique_ptr<GridLista> grid;

GridLista& nueva_grid()
{
    grid.reset();
    grid = std::make_unique<GridLista>();
    grid->poner_columnas(columnas_listado_pagos());
    grid->resize(1400, 700);
    grid->show();
    return *grid;
}

// A whole fill of the list's filter, interleaved with the raw read of the same rows.
void llenar(benchmark::State& state, const FiltroPagos& f)
{
    agencia::base();
    sqlite3* db = conexion().manejador();
    const ConsultaLista c = consulta_listado_pagos(f);
    const QByteArray sql = sql_crudo(c);
    qint64 filas = 0;
    {
        GridLista& g = nueva_grid();
        state.counters["pico_MB"] = memoria::pico_mb([&] { g.llenar(abrir_cursor(c.sql, c.params)); });
    }
    banco::Lado propio, crudo;
    bool crudo_antes = true;
    for (auto _ : state) {
        GridLista& g = nueva_grid();
        if (crudo_antes) crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo(db, sql)); });
        state.SetIterationTime(propio.medir([&] { filas = g.llenar(abrir_cursor(c.sql, c.params)); }));
        if (!crudo_antes) crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo(db, sql)); });
        crudo_antes = !crudo_antes;
    }
    grid.reset();
    banco::informar(state, propio, crudo);
    state.counters["filas"] = double(filas);
}

void BM_ListadoPagos_UnMes(benchmark::State& s) { llenar(s, {.mes = "Marzo", .anio = "2022"}); }
void BM_ListadoPagos_Pendientes(benchmark::State& s) { llenar(s, {.estado = FiltroPagos::Estado::Pendientes}); }

// The raw side of a header click: the read of every row plus std::sort of the same
// keys, made beforehand (the client's name in Spanish order).
struct OrdenCrudo {
    std::vector<QCollatorSortKey> claves;
    std::vector<int> orden;
};
OrdenCrudo claves_cliente(sqlite3* db, const QByteArray& sql)
{
    OrdenCrudo o;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        o.claves.push_back(
            colador_es().sortKey(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, PagoCliente)),
                                                   sqlite3_column_bytes(st, PagoCliente))));
    sqlite3_finalize(st);
    o.orden.resize(o.claves.size());
    return o;
}

// The whole list (500,000 receipts) opens by parts, and the user clicks the "Cliente"
// header at once: the click reads the rest and sorts. Memory is counted from the list
// open on its first rows.
void BM_ListadoPagos_CabeceraTrasAbrir(benchmark::State& state)
{
    agencia::base();
    sqlite3* db = conexion().manejador();
    const ConsultaLista c = consulta_listado_pagos({});
    const QByteArray sql = sql_crudo(c);
    OrdenCrudo o = claves_cliente(db, sql);
    {
        GridLista& g = nueva_grid();
        g.llenar_lista(c, {.por_partes = true, .rayas = PagoColumnas - 1});
        state.counters["pico_MB"] = memoria::pico_mb([&] { g.ordenar_por(PagoCliente); });
    }
    banco::Lado propio, crudo;
    bool crudo_antes = true;
    for (auto _ : state) {
        GridLista& g = nueva_grid();
        auto lado_crudo = [&] {
            crudo.medir([&] {
                benchmark::DoNotOptimize(leer_crudo(db, sql));
                std::iota(o.orden.begin(), o.orden.end(), 0);
                std::sort(o.orden.begin(), o.orden.end(),
                          [&](int a, int b) { return o.claves[size_t(a)].compare(o.claves[size_t(b)]) < 0; });
                benchmark::DoNotOptimize(o.orden.data());
            });
        };
        if (crudo_antes) lado_crudo();
        g.llenar_lista(c, {.por_partes = true, .rayas = PagoColumnas - 1});
        state.SetIterationTime(propio.medir([&] { g.ordenar_por(PagoCliente); }));
        if (!crudo_antes) lado_crudo();
        crudo_antes = !crudo_antes;
        if (g.filas() != int(o.orden.size())) state.SkipWithError("the list did not read every row");
    }
    grid.reset();
    banco::informar(state, propio, crudo);
    state.counters["filas"] = double(o.orden.size());
}

// 20,000 rows of the list written to .xlsx, beside the raw read of the same rows.
void BM_ListadoPagos_Exportar20k(benchmark::State& state)
{
    agencia::base();
    sqlite3* db = conexion().manejador();
    ConsultaLista c = consulta_listado_pagos({});
    c.sql += QStringLiteral(" and r.id <= 20000");
    const QByteArray sql = sql_crudo(c);
    GridLista& g = nueva_grid();
    g.llenar(abrir_cursor(c.sql, c.params));
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("recibos.xlsx"));
    auto exportar = [&] { escribir_xlsx(ruta, filas_de_grid(&g, PagoFactura, PagoEstado)); };
    state.counters["pico_MB"] = memoria::pico_mb(exportar);
    banco::Lado propio, crudo;
    for (auto _ : state) {
        state.SetIterationTime(propio.medir(exportar));
        crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo(db, sql)); });
    }
    grid.reset();
    banco::informar(state, propio, crudo);
}

} // namespace

COMPARACION(BM_ListadoPagos_UnMes, 2.0);
COMPARACION(BM_ListadoPagos_Pendientes, 5.0);
COMPARACION(BM_ListadoPagos_CabeceraTrasAbrir, 8.0);
COMPARACION(BM_ListadoPagos_Exportar20k, 3.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    establecer_paleta();
    banco::correr_benches(argc, argv);
    grid.reset();
    conexion().cerrar();
    return 0;
}
