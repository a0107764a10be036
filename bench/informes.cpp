// The list of rented properties with 2,000 rentals: reading the grouped data,
// laying out the pages, and the whole report rendered to a PDF file.

#include "core/informes.h"
#include "comun.h"
#include "core/entorno_informes.h"
#include "data/base_datos.h"
#include "data/rutas.h"
#include "properties/informes_casas.h"
#include "support/entorno.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

const int ALQUILERES = banco::escala(2000);

struct Base {
    QTemporaryDir carpeta;
    Base()
    {
        g_rutas.carpeta_programa = carpeta.path();
        QDir(carpeta.path()).mkdir(QStringLiteral("database"));
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("database/velmora.db"));
        banco::abrir_base_vacia(ruta);
        Transaccion t(conexion());
        for (int i = 0; i < ALQUILERES; ++i) {
            // One property in twenty is withdrawn: its rental prints only the blank band.
            const qint64 casa = conexion()
                                    .insertar(QStringLiteral("casas"),
                                              {{"direccion_casa", QStringLiteral("Calle del Olmo %1").arg(i)},
                                               {"poblacion_casa", QStringLiteral("Alcalá de Henares")},
                                               {"tipo", "Piso"},
                                               {"habitaciones", 1 + i % 5},
                                               {"baños", 1 + i % 2},
                                               {"modo", i % 3 ? "Todo el Año" : "Temporada"},
                                               {"estado", i % 20 ? "Activa" : "Borrado"}})
                                    .id;
            conexion().insertar(QStringLiteral("alquilados"), {{"id_casa", casa},
                                                               {"fecha_desde", QDate(2026, 1, 1).addDays(i % 300)},
                                                               {"fecha_hasta", QDate(2026, 12, 31).addDays(i % 300)}});
        }
        t.confirmar();
    }
};

Base& base()
{
    static Base b;
    return b;
}

void BM_DatosAgrupados(benchmark::State& state)
{
    base();
    for (auto _ : state) benchmark::DoNotOptimize(Command10().hijos_de.size());
    state.SetItemsProcessed(state.iterations() * ALQUILERES);
}

void BM_Maquetar(benchmark::State& state)
{
    base();
    const Informe i = DataReport_Listado_Casas();
    for (auto _ : state) benchmark::DoNotOptimize(i.maquetar().paginas);
    state.SetItemsProcessed(state.iterations() * ALQUILERES);
}

void BM_InformeAPdf(benchmark::State& state)
{
    const QString pdf = QDir(base().carpeta.path()).filePath(QStringLiteral("listado.pdf"));
    for (auto _ : state) {
        const Informe i = DataReport_Listado_Casas();
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(pdf);
        if (!i.pintar(impresora)) state.SkipWithError("no se pudo pintar");
    }
    state.counters["paginas"] = DataReport_Listado_Casas().maquetar().paginas;
    state.counters["bytes"] = QFile(pdf).size();
    state.SetItemsProcessed(state.iterations() * ALQUILERES);
}

} // namespace

BENCHMARK(BM_DatosAgrupados)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Maquetar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InformeAPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
