// The client picker and the client combo on a large agency's 8,000 clients, each
// against the plain read of the same rows through the SQLite C API in the same run.
// The counter x_sqlite is the time of the program's work divided by that read's.

#include "comun.h"
#include "clients/clientes_datos.h"
#include "clients/clientes_servicios.h"
#include "clients/ficha_buscar_clientes.h"
#include "core/base_datos.h"
#include "core/globales.h"
#include "core/lista.h"
#include "support/entorno.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>

using namespace velmora;

namespace {

constexpr int CLIENTES = 8000;
const char* const NOMBRES[] = {"Juan", "Ana", "Álvaro", "María", "José", "Lucía", "Íñigo", "Zoe", "Pedro", "Eva"};
const char* const APELLIDOS[] = {"García", "Pérez", "López", "Núñez", "Ibáñez", "Ortiz", "Ruiz", "Sanz"};

struct Base {
    QTemporaryDir carpeta;
    Base()
    {
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        banco::abrir_base_vacia(ruta);
        establecer_paleta();
        Transaccion t(conexion());
        for (int i = 0; i < CLIENTES; ++i) {
            const int k = (i * 7919) % CLIENTES;
            conexion().ejecutar(
                QStringLiteral("insert into clientes (nombre, apellidos, dni, poblacion, telefono, desactivado) "
                               "values (?,?,?,?,?,?)"),
                {QString::fromUtf8(NOMBRES[k % 10]) + QString::number(k),
                 QString::fromUtf8(APELLIDOS[k % 8]) + QStringLiteral(" ") + QString::fromUtf8(APELLIDOS[(k / 8) % 8]),
                 QStringLiteral("%1X").arg(k, 8, 10, QLatin1Char('0')), QStringLiteral("Población %1").arg(k % 90),
                 QStringLiteral("6%1").arg(k, 8, 10, QLatin1Char('0')), k % 20 == 0 ? -1 : 0});
        }
        t.confirmar();
    }
};

Base& base()
{
    static Base b;
    return b;
}

// Every row of `sql` stepped and each column's text read where SQLite holds it: the
// limit for any reader of those rows.
size_t leer_directo(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conexion().manejador(), sql, -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, i));
            bytes += size_t(sqlite3_column_bytes(st, i));
        }
    }
    sqlite3_finalize(st);
    return bytes;
}

const char* SQL_SELECTOR = "select id, nombre, apellidos, dni, poblacion, telefono from clientes "
                           "where desactivado = 0 order by nombre, id";
const char* SQL_SELECTOR_NOMBRE = "select id, nombre, apellidos, dni, poblacion, telefono from clientes "
                                  "where desactivado = 0 and nombre like '%an%' order by nombre, id";
const char* SQL_COMBO = "select id, ifnull(nombre, '') || ' ' || ifnull(apellidos, '') from clientes "
                        "where desactivado = 0 order by nombre, id";

using Reloj = std::chrono::steady_clock;

// The direct read's best of five, in seconds.
double tiempo_directo(const char* sql)
{
    double mejor = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Reloj::now();
        benchmark::DoNotOptimize(leer_directo(sql));
        mejor = std::min(mejor, std::chrono::duration<double>(Reloj::now() - t0).count());
    }
    return mejor;
}

template <class Trabajo>
void medir(benchmark::State& state, const char* sql, Trabajo trabajo)
{
    base();
    const double directo = tiempo_directo(sql);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Reloj::now();
        trabajo();
        total += std::chrono::duration<double>(Reloj::now() - t0).count();
    }
    state.counters["x_sqlite"] = total / double(state.iterations()) / directo;
    state.counters["sqlite_ms"] = directo * 1000;
}

void BM_SQLiteDirecto_Selector(benchmark::State& state)
{
    medir(state, SQL_SELECTOR, [] { benchmark::DoNotOptimize(leer_directo(SQL_SELECTOR)); });
}

void BM_Selector_BuscarTodos(benchmark::State& state)
{
    base();
    Ficha_Buscar_Clientes picker;
    picker.entrar();
    medir(state, SQL_SELECTOR, [&] { picker.Command_Buscar_Click(); });
}

// The search and then every row read into the list, as scrolling to the end does.
void BM_Selector_BuscarTodosCompleto(benchmark::State& state)
{
    base();
    Ficha_Buscar_Clientes picker;
    picker.entrar();
    medir(state, SQL_SELECTOR, [&] {
        picker.Command_Buscar_Click();
        picker.grid_buscar->modelo()->leer_resto();
    });
}

void BM_Selector_BuscarNombre(benchmark::State& state)
{
    base();
    Ficha_Buscar_Clientes picker;
    picker.entrar();
    picker.Text_Cliente[0]->setText(QStringLiteral("an"));
    medir(state, SQL_SELECTOR_NOMBRE, [&] {
        picker.Command_Buscar_Click();
        picker.grid_buscar->modelo()->leer_resto();
    });
}

void BM_RellenarComboClientes(benchmark::State& state)
{
    base();
    QComboBox combo;
    combo.setEditable(true);
    medir(state, SQL_COMBO, [&] { rellenar_combo_clientes(&combo); });
}

} // namespace

BENCHMARK(BM_SQLiteDirecto_Selector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selector_BuscarTodos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selector_BuscarTodosCompleto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selector_BuscarNombre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RellenarComboClientes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
