// The query routine and the streaming cursor against a plain step-and-read
// through the SQLite C API: 100,000 rentals read back each way, so the layer's
// overhead shows as a ratio (pico_MB: the heap's peak growth, every allocation).

#include "comun.h"
#include "memoria.h"

#include "data/base_datos.h"
#include "support/entorno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmora;

namespace {

const int FILAS = banco::escala(100000);

struct Base {
    QTemporaryDir carpeta;
    QString ruta;
    Base()
    {
        ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        banco::abrir_base_vacia(ruta);
        Transaccion t(conexion());
        for (int i = 0; i < FILAS; ++i)
            conexion().ejecutar(QStringLiteral("insert into alquilados (id_casa, id_cliente, modo, importe, "
                                               "importe_propietario, fecha_desde, fecha_hasta) values (?,?,?,?,?,?,?)"),
                                {i % 5000, i % 7000, QStringLiteral("Todo el Año"), 550.25 + i, 500.0,
                                 QDate(2026, 1, 1).addDays(i % 365), QDate(2026, 6, 1).addDays(i % 365)});
        t.confirmar();
    }
};

Base& base()
{
    static Base b;
    return b;
}

const char* SQL = "select * from alquilados";

void BM_Consulta(benchmark::State& state)
{
    base();
    auto leer = [] {
        Consulta c = abrir_consulta(QString::fromLatin1(SQL));
        double suma = 0;
        for (c.primero(); !c.eof(); c.siguiente()) suma += c.numero(QStringLiteral("importe"));
        benchmark::DoNotOptimize(suma);
    };
    state.counters["pico_MB"] = memoria::pico_mb(leer);
    for (auto _ : state) leer();
    state.SetItemsProcessed(state.iterations() * FILAS);
}

// The real limit: a plain step-and-read through the C API of the same rows and
// columns, keeping nothing (the value of each column read, then a sum).
void BM_SQLiteDirecto(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    auto leer = [db] {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, SQL, -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        double suma = 0;
        long long largo = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: largo += sqlite3_column_int64(st, i); break;
                case SQLITE_FLOAT: suma += sqlite3_column_double(st, i); break;
                case SQLITE_TEXT: largo += sqlite3_column_bytes(st, i) + sqlite3_column_text(st, i)[0]; break;
                default: break;
                }
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(suma);
        benchmark::DoNotOptimize(largo);
    };
    state.counters["pico_MB"] = memoria::pico_mb(leer);
    for (auto _ : state) leer();
    state.SetItemsProcessed(state.iterations() * FILAS);
}

// The streaming read of the same rows: every column read, nothing kept.
void BM_Cursor(benchmark::State& state)
{
    base();
    auto leer = [] {
        Cursor c = abrir_cursor(QString::fromLatin1(SQL));
        double suma = 0;
        long long largo = 0;
        while (c.siguiente()) {
            largo += c.entero(0) + c.entero(1) + c.entero(2) + c.utf8(3).size();
            suma += c.numero(4) + c.numero(5);
            largo += c.utf8(6).size() + c.utf8(7).size();
        }
        benchmark::DoNotOptimize(suma);
        benchmark::DoNotOptimize(largo);
    };
    state.counters["pico_MB"] = memoria::pico_mb(leer);
    for (auto _ : state) leer();
    state.SetItemsProcessed(state.iterations() * FILAS);
}

// A filtered, ordered read with a case-blind comparison, as the list screens do.
void BM_ConsultaFiltradaOrdenada(benchmark::State& state)
{
    base();
    for (auto _ : state) {
        Consulta c = abrir_consulta(QStringLiteral("select * from alquilados where modo=? order by fecha_hasta"),
                                    {QStringLiteral("TODO EL AÑO")});
        benchmark::DoNotOptimize(c.total());
    }
}

} // namespace

BENCHMARK(BM_Consulta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SQLiteDirecto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsultaFiltradaOrdenada)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The shared connection closes while Qt's database registry still exists.
    return banco::ejecutar_benches_qt(argc, argv, {.terminar = [] { conexion().cerrar(); }});
}
