// The shop-window screen opened on a property with 27 camera photos (4000 x 3000):
// time to the first thumbnail, to all 27, and the longest time the screen's thread
// is busy (events wait that long), beside, in the same iterations:
//   - crudo: the same 27 pictures read at the cell's size one after another on the
//     screen's thread (QImageReader with a scaled size: the simplest load, which keeps
//     the screen blocked from start to end);
//   - paralelo: the same reads on a bare QThreadPool of the screen's thread count,
//     no screen (the best Qt does for all 27).
// Peak added heap per side as pico_MB, each counted in a run of its own before the
// timed ones.
// And "Ficha Apaisada 6 Fotos" of six of those photos printed to PDF: the file's size
// (pdf_MB), beside the same sheet with each whole photo (as read, 2400 x 1800) left for
// Qt to scale as it draws (qt_pdf_MB, what the PDF holds when the photos go in whole).
//
//   scripts/bench escaparate     (or build/bin/bench_escaparate --benchmark_repetitions=3)

#include "comun.h"
#include "memoria.h"

#include "core/entorno_informes.h"
#include "core/informes.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "properties/casas_servicios.h"
#include "shop_window/cargador_imagenes.h"
#include "shop_window/escaparate_apaisado6fotos.h"
#include "shop_window/escaparate_datos.h"
#include "shop_window/ficha_escaparate.h"
#include "shop_window/hoja_escaparate.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <optional>

using namespace velmora;

namespace {

struct Escenario {
    QTemporaryDir carpeta;
    qint64 casa = 0;
    QStringList fotos;
    QSize celda;
};
std::optional<Escenario> escenario;

// A photo-like picture (gradients and noise, so it compresses like a photo), saved once
// and copied: 27 files of 4000 x 3000.
Escenario& preparar()
{
    if (escenario) return *escenario;
    escenario.emplace();
    Escenario& e = *escenario;
    g_rutas.carpeta_programa = e.carpeta.path();
    QDir(e.carpeta.path()).mkdir(QStringLiteral("database"));
    g_rutas.ruta_base_datos = e.carpeta.filePath(QStringLiteral("database/velmora.db"));
    banco::abrir_base_vacia(g_rutas.ruta_base_datos);
    e.casa = conexion()
                 .insertar(QStringLiteral("casas"),
                           {{"referencia", "E1"}, {"direccion_casa", "Calle Mayor 1"}, {"estado", "Activa"}})
                 .id;
    const QString dir = carpeta_fotos_casa(e.casa);
    QDir().mkpath(dir);
    QImage img(4000, 3000, QImage::Format_RGB32);
    {
        QPainter p(&img);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, QColor(40, 90, 160));
        g.setColorAt(0.5, QColor(220, 200, 150));
        g.setColorAt(1, QColor(60, 120, 40));
        p.fillRect(img.rect(), g);
    }
    QRandomGenerator r(7);
    for (int y = 0; y < img.height(); ++y) {
        auto* fila = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int d = int(r.bounded(24)) - 12;
            const QRgb c = fila[x];
            fila[x] = qRgb(std::clamp(qRed(c) + d, 0, 255), std::clamp(qGreen(c) + d, 0, 255),
                           std::clamp(qBlue(c) + d, 0, 255));
        }
    }
    const QString primera = dir + QStringLiteral("foto01.jpg");
    img.save(primera, "JPG", 90);
    e.fotos << primera;
    for (int k = 2; k <= 27; ++k) {
        e.fotos << dir + QStringLiteral("foto%1.jpg").arg(k, 2, 10, QLatin1Char('0'));
        QFile::copy(primera, e.fotos.last());
    }
    return e;
}

struct Medida {
    double primera_ms = 0, todas_ms = 0, bloqueo_ms = 0, pico_mb = 0;
};

// The screen opened with the property handed over, as the picker or a card hands it.
// Each side counts the heap only when asked (`contar`), in a run of its own.
Medida abrir_pantalla_escaparate(Escenario& e, bool contar = false)
{
    Medida m;
    const long long base = contar ? memoria::empezar() : 0;
    preseleccionar_casa(e.casa, QStringLiteral("Calle Mayor 1"));
    auto* f = new Ficha_Escaparate;
    QElapsedTimer reloj;
    reloj.start();
    f->show(); // loads, takes the hand-over and starts the thumbnails
    m.bloqueo_ms = double(reloj.nsecsElapsed()) / 1e6;
    if (e.celda.isEmpty()) e.celda = f->Imagen[1]->contentsRect().size();
    bool primera = false;
    while (true) {
        QElapsedTimer paso;
        paso.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m.bloqueo_ms = std::max(m.bloqueo_ms, double(paso.nsecsElapsed()) / 1e6);
        if (!primera && !f->Imagen[1]->pixmap().isNull()) {
            primera = true;
            m.primera_ms = double(reloj.nsecsElapsed()) / 1e6;
        }
        if (!f->cargando_miniaturas()) break;
        QThread::usleep(100);
    }
    m.todas_ms = double(reloj.nsecsElapsed()) / 1e6;
    if (f->Imagen[27]->pixmap().isNull()) m.todas_ms = -1; // would show a broken run
    if (contar) m.pico_mb = memoria::mb(memoria::pico_anadido(base));
    delete f;
    return m;
}

Medida leer_una_tras_otra(const Escenario& e, bool contar = false)
{
    Medida m;
    const long long base = contar ? memoria::empezar() : 0;
    QElapsedTimer reloj;
    reloj.start();
    std::vector<QImage> celdas;
    for (const QString& r : e.fotos) {
        celdas.push_back(leer_imagen(r, e.celda));
        if (celdas.size() == 1) m.primera_ms = double(reloj.nsecsElapsed()) / 1e6;
    }
    m.todas_ms = m.bloqueo_ms = double(reloj.nsecsElapsed()) / 1e6;
    if (contar) m.pico_mb = memoria::mb(memoria::pico_anadido(base));
    benchmark::DoNotOptimize(celdas.data());
    return m;
}

Medida leer_en_paralelo(const Escenario& e, bool contar = false)
{
    Medida m;
    const long long base = contar ? memoria::empezar() : 0;
    QElapsedTimer reloj;
    reloj.start();
    QThreadPool hilos;
    hilos.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 4));
    std::vector<QImage> celdas(e.fotos.size());
    for (int i = 0; i < e.fotos.size(); ++i) hilos.start([&, i] { celdas[i] = leer_imagen(e.fotos[i], e.celda); });
    hilos.waitForDone();
    m.todas_ms = double(reloj.nsecsElapsed()) / 1e6;
    if (contar) m.pico_mb = memoria::mb(memoria::pico_anadido(base));
    benchmark::DoNotOptimize(celdas.data());
    return m;
}

void BM_Escaparate_27FotosDe12MP(benchmark::State& state)
{
    Escenario& e = preparar();
    abrir_pantalla_escaparate(e); // warms the disk cache and learns the cell's size
    const double pico = abrir_pantalla_escaparate(e, true).pico_mb;
    const double pico_crudo = leer_una_tras_otra(e, true).pico_mb;
    const double pico_paralelo = leer_en_paralelo(e, true).pico_mb;
    Medida suma, crudo, paralelo;
    int n = 0;
    for (auto _ : state) {
        // Interleaved: the three sides see the same machine load.
        const Medida p = abrir_pantalla_escaparate(e);
        const Medida c = leer_una_tras_otra(e);
        const Medida q = leer_en_paralelo(e);
        state.SetIterationTime(p.todas_ms / 1e3);
        suma.primera_ms += p.primera_ms;
        suma.todas_ms += p.todas_ms;
        suma.bloqueo_ms = std::max(suma.bloqueo_ms, p.bloqueo_ms);
        crudo.primera_ms += c.primera_ms;
        crudo.todas_ms += c.todas_ms;
        paralelo.todas_ms += q.todas_ms;
        ++n;
    }
    state.counters["primera_ms"] = suma.primera_ms / n;
    state.counters["todas_ms"] = suma.todas_ms / n;
    state.counters["bloqueo_max_ms"] = suma.bloqueo_ms;
    state.counters["crudo_primera_ms"] = crudo.primera_ms / n;
    state.counters["crudo_todas_ms"] = crudo.todas_ms / n; // also its blocked time
    state.counters["paralelo_todas_ms"] = paralelo.todas_ms / n;
    state.counters["veces_crudo"] = suma.todas_ms / crudo.todas_ms;
    state.counters["veces_paralelo"] = suma.todas_ms / paralelo.todas_ms;
    state.counters["pico_MB"] = pico;
    state.counters["crudo_pico_MB"] = pico_crudo;
    state.counters["paralelo_pico_MB"] = pico_paralelo;
}
COMPARACION(BM_Escaparate_27FotosDe12MP, 3.0);

// The sheet printed to `ruta`; its size in MB. `enteras`: each photo's box holds the photo
// as read, not as the report keeps it.
double hoja_a_pdf(const HojaEscaparate& hoja, const QString& ruta, bool enteras)
{
    Informe inf = Escaparate_Apaisado6Fotos(hoja);
    if (enteras)
        for (int i = 0; i < CAJAS_HOJA; ++i)
            if (Control* c = inf.control(nombre_caja_hoja(i)); c && hoja.cajas[size_t(i)].visible)
                c->imagen = hoja.cajas[size_t(i)].imagen;
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(ruta);
    if (!inf.pintar(impresora)) return -1;
    return double(QFileInfo(ruta).size()) / (1024.0 * 1024.0);
}

void BM_Escaparate_Hoja6FotosAPdf(benchmark::State& state)
{
    Escenario& e = preparar();
    std::array<QString, 7> fotos;
    for (int k = 1; k <= 6; ++k) fotos[size_t(k)] = e.fotos[k - 1];
    HojaEscaparate hoja = preparar_hoja_escaparate(*plantilla_por_nombre(QStringLiteral("Ficha Apaisada 6 Fotos")),
                                                   e.casa, fotos);
    preparar_entorno_informes();
    leer_fotos_hoja(hoja);
    const QString ruta = QDir(e.carpeta.path()).filePath(QStringLiteral("hoja.pdf"));
    const QString ruta_qt = QDir(e.carpeta.path()).filePath(QStringLiteral("hoja_qt.pdf"));
    double mb = 0, mb_qt = 0;
    for (auto _ : state) {
        QElapsedTimer reloj;
        reloj.start();
        mb = hoja_a_pdf(hoja, ruta, false);
        state.SetIterationTime(double(reloj.nsecsElapsed()) / 1e9);
        mb_qt = hoja_a_pdf(hoja, ruta_qt, true);
        if (mb < 0 || mb_qt < 0) banco::fallar(state, "no se pudo pintar la hoja");
    }
    state.counters["pdf_MB"] = mb;
    state.counters["qt_pdf_MB"] = mb_qt;
    state.counters["veces_qt"] = mb / mb_qt;
}
BENCHMARK(BM_Escaparate_Hoja6FotosAPdf)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    return banco::ejecutar_benches_qt(argc, argv, {.preparar = establecer_paleta, .terminar = [] {
                                                       conexion().cerrar();
                                                       escenario.reset();
                                                   }});
}
