// The list of rented properties with 2,000 rentals: reading the grouped data,
// laying out the pages, and the whole report rendered to a PDF file. The preview of a
// list of 5,000 rows: how long the windows stand still while its sheets are painted.

#include "core/informes.h"
#include "comun.h"
#include "core/entorno_informes.h"
#include "data/base_datos.h"
#include "data/rutas.h"
#include "properties/informes_casas.h"
#include "support/entorno.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewWidget>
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
        if (!i.pintar(impresora)) banco::fallar(state, "no se pudo pintar");
    }
    state.counters["paginas"] = DataReport_Listado_Casas().maquetar().paginas;
    state.counters["bytes"] = QFile(pdf).size();
    state.SetItemsProcessed(state.iterations() * ALQUILERES);
}

// A list of `filas` rows of two columns, a footer with the page on every sheet.
Informe lista_larga(int filas)
{
    Informe i(QStringLiteral("Larga"), QStringLiteral("Lista larga"));
    i.detalle().alto = 300;
    i.detalle().campo(QStringLiteral("Modo"), QStringLiteral("modo"), 0, 0, 3000, 255);
    i.detalle()
        .campo(QStringLiteral("Importe"), QStringLiteral("importe"), 3000, 0, 2000, 255)
        .con_formato(QStringLiteral("#.##0,00"))
        .a_la_derecha();
    i.pie_pagina().alto = 300;
    i.pie_pagina().etiqueta(QStringLiteral("Pagina"), QStringLiteral("Página %p de %P"), 0, 0, 3000, 255);
    i.datos = abrir_consulta(QStringLiteral("with recursive n(k) as (select 1 union all select k + 1 from n "
                                            "where k < %1) select 'Modo ' || k as modo, 1000.0 * k + 0.5 as importe "
                                            "from n")
                                 .arg(filas));
    return i;
}

// Qt's preview asks the sheets of a list of 5,000 rows (as the preview window does when it
// opens): the longest time the windows stood still meanwhile (congelado_ms), beside the
// whole time of the painting in that same run (pintura_ms).
void BM_VistaPreviaLarga(benchmark::State& state)
{
    base();
    const Informe i = lista_larga(banco::escala(5000));
    const Maquetacion m = i.maquetar();
    double congelado = 0, pintura = 0;
    for (auto _ : state) {
        QPrinter impresora(QPrinter::HighResolution);
        QPrintPreviewWidget vista(&impresora);
        bool bien = false;
        double esta = 0;
        QObject::connect(&vista, &QPrintPreviewWidget::paintRequested, [&](QPrinter* p) {
            QElapsedTimer reloj;
            reloj.start();
            bien = i.pintar(*p, m);
            esta = double(reloj.nsecsElapsed()) / 1e6;
        });
        const double parada = banco::mayor_pausa_ms([&] { vista.updatePreview(); });
        if (!bien || vista.pageCount() != m.paginas) banco::fallar(state, "la vista previa no tiene todas las hojas");
        if (parada >= congelado) {
            congelado = parada;
            pintura = esta;
        }
    }
    state.counters["paginas"] = m.paginas;
    state.counters["congelado_ms"] = congelado;
    state.counters["pintura_ms"] = pintura;
}

} // namespace

BENCHMARK(BM_DatosAgrupados)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Maquetar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InformeAPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VistaPreviaLarga)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
