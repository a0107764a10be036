// The query routine against a plain read through the SQLite C API: 100,000
// rentals read back both ways, so the layer's overhead shows as a ratio.

#include "core/base_datos.h"
#include "support/entorno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmora;

namespace {

constexpr int FILAS = 100000;

struct Base {
    QTemporaryDir carpeta;
    QString ruta;
    Base()
    {
        ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        QFile::copy(prueba::plantilla_bd(), ruta);
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        conexion().abrir(ruta);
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
    for (auto _ : state) {
        Consulta c = abrir_consulta(QString::fromLatin1(SQL));
        double suma = 0;
        for (c.primero(); !c.eof(); c.siguiente()) suma += c.numero(QStringLiteral("importe"));
        benchmark::DoNotOptimize(suma);
    }
    state.SetItemsProcessed(state.iterations() * FILAS);
}

// The same work through the C API: every column of every row into a value, then a sum.
void BM_SQLiteDirecto(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, SQL, -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        std::vector<std::vector<QVariant>> filas;
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<QVariant> fila(n);
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: fila[i] = qlonglong(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: fila[i] = sqlite3_column_double(st, i); break;
                case SQLITE_TEXT:
                    fila[i] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                sqlite3_column_bytes(st, i));
                    break;
                default: break;
                }
            }
            filas.push_back(std::move(fila));
        }
        sqlite3_finalize(st);
        double suma = 0;
        for (const auto& f : filas) suma += f[4].toDouble();
        benchmark::DoNotOptimize(suma);
    }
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
BENCHMARK(BM_ConsultaFiltradaOrdenada)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
