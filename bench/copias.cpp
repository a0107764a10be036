// The checked backup copy (backup API, then PRAGMA quick_check of the copy)
// against the bare backup API copy of the same 100 MB database: the check's cost
// shows as the ratio "respecto_a_copia".

#include "data/copias.h"
#include "comun.h"
#include "support/entorno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace velmora;

namespace {

struct Base {
    QTemporaryDir carpeta;
    QString ruta;
    Base()
    {
        ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        QFile::copy(prueba::plantilla_bd(), ruta);
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        ConexionBD c;
        c.abrir(ruta);
        Transaccion t(c);
        // About 100 MB (1 MB in a trial run): clients with their notes.
        const QString notas(200, u'n');
        for (int i = 0; i < banco::escala(330000); ++i)
            c.ejecutar(QStringLiteral("insert into clientes (nombre, apellidos, dni, notas) values (?,?,?,?)"),
                       {QStringLiteral("Cliente %1").arg(i), QStringLiteral("Apellido %1").arg(i % 977),
                        QStringLiteral("%1X").arg(i, 8, 10, QLatin1Char('0')), notas});
        t.confirmar();
    }
    QString destino() const { return QDir(carpeta.path()).filePath(QStringLiteral("copia.db")); }
};

Base& base()
{
    static Base b;
    return b;
}

double segundos_copia_directa()
{
    static const double s = [] {
        banco::copiar_crudo(base().ruta, base().destino()); // warm the page cache as the runs below do
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 3; ++i) banco::copiar_crudo(base().ruta, base().destino());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 3;
    }();
    return s;
}

void BM_CopiaComprobada(benchmark::State& state)
{
    const double limite = segundos_copia_directa();
    double total = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        copiar_base_datos(base().ruta, base().destino());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["MB"] = double(QFileInfo(base().ruta).size()) / 1e6;
    state.counters["respecto_a_copia"] = total / double(state.iterations()) / limite;
}

void BM_CopiaDirecta(benchmark::State& state)
{
    base();
    for (auto _ : state) banco::copiar_crudo(base().ruta, base().destino());
}

} // namespace

BENCHMARK(BM_CopiaComprobada)->Unit(benchmark::kMillisecond)->Iterations(banco::prueba_corta() ? 1 : 3);
BENCHMARK(BM_CopiaDirecta)->Unit(benchmark::kMillisecond)->Iterations(banco::prueba_corta() ? 1 : 3);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
