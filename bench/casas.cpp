// The property picker's search and the list of active addresses on a large
// agency's 5,000 properties, each against the raw SQLite step-and-read of the
// same rows in the same run. The counter "veces_sqlite" is the ratio.

#include "core/base_datos.h"
#include "core/globales.h"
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

constexpr int CASAS = 5000;
const char* const NOMBRES[] = {"Mariana", "Álvaro", "Juan", "Zoe", "Ángela", "Íñigo", "Lucía", "Pedro"};

struct Base {
    QTemporaryDir carpeta;
    Base()
    {
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        QFile::copy(prueba::plantilla_bd(), ruta);
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        conexion().abrir(ruta);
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
                 QStringLiteral("Calle %1, %2").arg(i % 400).arg(i), QStringLiteral("Piso"),
                 QStringLiteral("Jávea"), QStringLiteral("Alicante"), 1 + i % 5, 1 + i % 3, 400.0 + i % 900, 10.0,
                 i % 20 == 0 ? QStringLiteral("Borrado") : QStringLiteral("Activa")});
        t.confirmar();
    }
};

Base& base()
{
    static Base b;
    return b;
}

// Milliseconds of one call, the mean of a few after one to warm up.
double medir(const std::function<void()>& f)
{
    constexpr int VECES = 10;
    f();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < VECES; ++i) f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / VECES;
}

// Every column of every row read into text, as a list needs it.
int leer_directo(const char* sql, const char* parametro = nullptr)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conexion().manejador(), sql, -1, &st, nullptr);
    if (parametro) sqlite3_bind_text(st, 1, parametro, -1, SQLITE_TRANSIENT);
    const int n = sqlite3_column_count(st);
    std::vector<std::vector<QString>> filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QString> fila(n);
        for (int i = 0; i < n; ++i)
            fila[i] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                        sqlite3_column_bytes(st, i));
        filas.push_back(std::move(fila));
    }
    sqlite3_finalize(st);
    return int(filas.size());
}

const char* SQL_BUSCAR =
    "select id, referencia, direccion_casa, tipo, poblacion_casa, provincia_casa, habitaciones, baños, precio, "
    "comision from casas where estado = 'Activa' order by id";
const char* SQL_BUSCAR_NOMBRE =
    "select id, referencia, direccion_casa, tipo, poblacion_casa, provincia_casa, habitaciones, baños, precio, "
    "comision from casas where estado = 'Activa' and nombre like ? escape '\\' order by id";
const char* SQL_ACTIVAS = "select id, direccion_casa from casas where estado = 'Activa' order by id";

void comparar(benchmark::State& state, const std::function<void()>& capa, const std::function<void()>& directo)
{
    base();
    establecer_paleta();
    const double limite = medir(directo);
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        capa();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["veces_sqlite"] = total / double(state.iterations()) / limite;
    state.counters["sqlite_ms"] = limite;
}

// The picker's "Buscar" with every box empty: every active property into its list.
void BM_FichaBuscarTodas(benchmark::State& state)
{
    base();
    Ficha_Buscar ficha;
    comparar(state, [&] { ficha.Command_Buscar_Propietario_Click(); }, [] { leer_directo(SQL_BUSCAR); });
    state.SetItemsProcessed(state.iterations() * ficha.modelo->filas().size());
}

// The same with a name typed: the case- and accent-blind LIKE on every row.
void BM_FichaBuscarNombre(benchmark::State& state)
{
    base();
    Ficha_Buscar ficha;
    ficha.Text_Vivienda[0]->setText(QStringLiteral("án"));
    comparar(state, [&] { ficha.Command_Buscar_Propietario_Click(); },
             [] { leer_directo(SQL_BUSCAR_NOMBRE, "%án%"); });
    state.SetItemsProcessed(state.iterations() * ficha.modelo->filas().size());
}

void BM_RellenarComboCasas(benchmark::State& state)
{
    base();
    QComboBox combo;
    comparar(state, [&] { rellenar_combo_casas(&combo); }, [] { leer_directo(SQL_ACTIVAS); });
    state.SetItemsProcessed(state.iterations() * combo.count());
}

} // namespace

BENCHMARK(BM_FichaBuscarTodas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FichaBuscarNombre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RellenarComboCasas)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
