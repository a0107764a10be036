// The property picker's search and the list of active addresses on a large
// agency's 5,000 properties, each against the raw SQLite step-and-read of the
// same rows in the same run. The counter "veces_sqlite" is the ratio.

#include "comun.h"
#include "core/cajas.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "properties/casas_datos.h"
#include "properties/casas_servicios.h"
#include "properties/ficha_buscar.h"
#include "support/entorno.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <sqlite3.h>

using namespace velmora;

namespace {

// Not passed through banco::escala, so a trial run also fills all 5,000 rows. One row in twenty is
// stored as "Borrado", which leaves 4,750 active ones.
constexpr int CASAS = 5000;
// Row i takes name i % 8. The mix of accents and capitals is what the name search works on: with
// accents and case ignored, "án" is found in Mariana, Juan and Ángela, which is 1,875 rows, or
// 1,625 once the 250 deleted ones are left out.
const char* const NOMBRES[] = {"Mariana", "Álvaro", "Juan", "Zoe", "Ángela", "Íñigo", "Lucía", "Pedro"};

struct Base {
    QTemporaryDir carpeta;
    Base()
    {
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        banco::abrir_base_vacia(ruta);
        // One transaction around the whole fill; without it SQLite would commit each of the 5,000
        // inserts separately.
        Transaccion t(conexion());
        for (int i = 0; i < CASAS; ++i)
            conexion().ejecutar(
                QStringLiteral("insert into casas (referencia, nombre, apellidos, telefono, dni, direccion, poblacion, "
                               "provincia, direccion_casa, tipo, poblacion_casa, provincia_casa, habitaciones, baños, "
                               "precio, comision, estado) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {QStringLiteral("REF-%1").arg(i), QString::fromUtf8(NOMBRES[i % 8]),
                 QStringLiteral("García %1").arg(i % 700), QStringLiteral("6%1").arg(10000000 + i),
                 QStringLiteral("%1X").arg(i), QStringLiteral("Av. Mar %1").arg(i % 300),
                 QStringLiteral("Pueblo %1").arg(i % 90), QStringLiteral("Provincia %1").arg(i % 50),
                 QStringLiteral("Calle %1, %2").arg(i % 400).arg(i), QStringLiteral("Piso"), QStringLiteral("Jávea"),
                 QStringLiteral("Alicante"), 1 + i % 5, 1 + i % 3, 400.0 + i % 900, 10.0,
                 i % 20 == 0 ? QStringLiteral("Borrado") : QStringLiteral("Activa")});
        t.confirmar();
    }
};

Base& base()
{
    // Built on the first call and kept until the process exits, so the cases run in one process
    // share the same rows and the fill happens once.
    static Base b;
    return b;
}

// The engine's own floor: step every row and read every column's bytes.
qint64 leer_directo(const char* sql, const char* parametro = nullptr)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conexion().manejador(), sql, -1, &st, nullptr);
    // Parameter numbers start at 1 in SQLite. A null `parametro` leaves the statement as prepared,
    // for the queries without a "?".
    if (parametro) sqlite3_bind_text(st, 1, parametro, -1, SQLITE_TRANSIENT);
    const int n = sqlite3_column_count(st);
    qint64 bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int i = 0; i < n; ++i) {
            // Asked for before the byte count: this call turns numbers into text, and the count is
            // then that text's length. The literal null column gives a null pointer and adds 0.
            const unsigned char* t = sqlite3_column_text(st, i);
            bytes += t ? sqlite3_column_bytes(st, i) + t[0] : 0;
        }
    sqlite3_finalize(st);
    // Keeps the compiler from dropping the sum, and the reads with it, since the callers ignore
    // the result.
    benchmark::DoNotOptimize(bytes);
    return bytes;
}

const char* SQL_BUSCAR =
    "select id, referencia, direccion_casa, tipo, poblacion_casa, provincia_casa, habitaciones, baños, null, "
    "precio, comision from casas where estado = 'Activa' order by id";
// The C++ '\\' reaches SQL as a single backslash, the escape character; the % signs in the bound
// value stay wildcards.
const char* SQL_BUSCAR_NOMBRE =
    "select id, referencia, direccion_casa, tipo, poblacion_casa, provincia_casa, habitaciones, baños, null, "
    "precio, comision from casas where estado = 'Activa' and nombre like ? escape '\\' order by id";
const char* SQL_ACTIVAS = "select id, direccion_casa from casas where estado = 'Activa' order by id";

// Times the layer and, between its rounds (outside the benchmark's clock), the raw
// read, so that both see the same load on a shared machine.
void comparar(benchmark::State& state, const std::function<void()>& capa, const std::function<void()>& directo)
{
    base();
    establecer_paleta();
    using reloj = std::chrono::steady_clock;
    double total_capa = 0, total_directo = 0;
    // An untimed pass, so that the first measured round finds the pages already read.
    directo();
    for (auto _ : state) {
        const auto t0 = reloj::now();
        capa();
        total_capa += std::chrono::duration<double, std::milli>(reloj::now() - t0).count();
        // Stops only the library's clock. The two totals come from `reloj`, so the ratio does not
        // depend on the pause.
        state.PauseTiming();
        const auto t1 = reloj::now();
        directo();
        total_directo += std::chrono::duration<double, std::milli>(reloj::now() - t1).count();
        state.ResumeTiming();
    }
    // A ratio of sums: 60 ms against 20 ms gives 3.
    state.counters["veces_sqlite"] = total_capa / total_directo;
    state.counters["sqlite_ms"] = total_directo / double(state.iterations());
}

// The picker's "Buscar" with every box empty: every active property into its list.
void BM_FichaBuscarTodas(benchmark::State& state)
{
    // Opens the database before the picker is built; the call inside `comparar` would come after
    // it.
    base();
    Ficha_Buscar ficha;
    comparar(
        state, [&] { ficha.Command_Buscar_Propietario_Click(); }, [] { leer_directo(SQL_BUSCAR); });
    state.SetItemsProcessed(state.iterations() * ficha.grid_buscar->filas());
}

// The same with a name typed: the case- and accent-blind LIKE on every row.
void BM_FichaBuscarNombre(benchmark::State& state)
{
    base();
    Ficha_Buscar ficha;
    // Set once outside the loop, so typing is not timed.
    ficha.Text_Vivienda[0]->setText(QStringLiteral("án"));
    comparar(
        state, [&] { ficha.Command_Buscar_Propietario_Click(); }, [] { leer_directo(SQL_BUSCAR_NOMBRE, "%án%"); });
    state.SetItemsProcessed(state.iterations() * ficha.grid_buscar->filas());
}

void BM_RellenarComboCasas(benchmark::State& state)
{
    base();
    Desplegable combo;
    comparar(
        state, [&] { rellenar_combo_casas(&combo); }, [] { leer_directo(SQL_ACTIVAS); });
    // The count is read after the last fill and taken as the size of each one.
    state.SetItemsProcessed(state.iterations() * combo.count());
}

} // namespace

BENCHMARK(BM_FichaBuscarTodas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FichaBuscarNombre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RellenarComboCasas)->Unit(benchmark::kMillisecond);

// The cases build widgets, so they need the QApplication that this start creates before running
// them.
int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
