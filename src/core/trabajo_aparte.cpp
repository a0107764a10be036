#include "core/trabajo_aparte.h"

#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/pantalla_retenida.h"
#include "data/base_datos.h"
#include "data/espera_bloqueo.h"
#include "data/hilo_trabajo.h"
#include "data/traspasos_comunes.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

namespace velmora {

namespace {

std::atomic<int> en_curso{0};

// How long a turn of the screens' thread waits for the worker before it looks at the
// window system again.
constexpr int kTurnoMs = 10;

// The bar of the loading window, from what the worker told.
void mostrar_avance(const AvanceTrabajo& avance)
{
    form_cargando* v = ventana_cargando();
    if (!v) return;
    const qint64 total = avance.total();
    if (total <= 0) return;
    // The bar counts in ints: a larger job is shown by thousandths.
    const bool escala = total > 1'000'000'000;
    const int maximo = escala ? 1000 : int(total);
    const int valor = escala ? int(std::min<qint64>(avance.hechos(), total) * 1000 / total)
                             : int(std::min<qint64>(avance.hechos(), total));
    if (v->ProgressBar1->maximum() != maximo || v->ProgressBar1->minimum() != 0) v->ProgressBar1->setRange(0, maximo);
    if (v->ProgressBar1->value() != valor) v->ProgressBar1->setValue(valor);
}

} // namespace

bool trabajo_aparte_en_curso() { return en_curso.load() > 0; }

void trabajo_aparte(const QString& titulo, const std::function<void(AvanceTrabajo&)>& trabajo,
                    const std::function<void(const AvanceTrabajo&)>& mostrar, EntradaRetenida entrada,
                    bool sin_conexion)
{
    AvanceTrabajo avance;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread() || hay_conexion_del_hilo() || conexion().en_transaccion()) {
        trabajo(avance);
        return;
    }
    const QString ruta = conexion().abierta() && !sin_conexion ? conexion().ruta() : QString();

    std::mutex m;
    std::condition_variable cv;
    bool terminado = false;
    std::exception_ptr error;

    // Declared in this order, so that on every way out (an exception on either side too)
    // the wait's caption goes, the loading window closes, what the user pressed meanwhile
    // goes to no one (or, for a read, is kept), and then the hold ends.
    PantallaRetenida retenida(entrada);
    CursorEspera reloj;
    struct Ventana {
        const PantallaRetenida& retenida;
        bool abierta = false;         // the loading window opened for this work
        bool espera_mostrada = false; // the worker's wait for another workstation shows
        ~Ventana()
        {
            if (espera_mostrada) sin_espera_de_trabajo();
            if (!abierta) {
                if (retenida.descarta_entrada()) descartar_entrada_retenida();
                // What the window system kept is handed over at the next turn, not at
                // its next event.
                else if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
                return;
            }
            g_comun.total_registros = QStringLiteral("0");
            cerrar_cargando(); // and what was pressed goes to no one
        }
    } ventana{retenida};
    if (!mostrar && !cargando_visible()) {
        g_comun.total_registros = QStringLiteral("1");
        mostrar_cargando(titulo);
        ventana.abierta = true;
    }
    ++en_curso;
    std::thread hilo([&] {
        avisar_esperas_de_este_hilo(true);
        try {
            std::optional<ConexionDelHilo> propia;
            if (!ruta.isEmpty()) propia.emplace(ruta);
            trabajo(avance);
        } catch (...) {
            error = std::current_exception();
        }
        avisar_esperas_de_este_hilo(false);
        {
            const std::lock_guard<std::mutex> l(m);
            terminado = true;
        }
        cv.notify_all();
    });

    // The worker is joined whatever happens here (an unjoined thread ends the program).
    const auto esperar_hilo = [&] {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return terminado; });
    };
    try {
        for (;;) {
            // What reaches a control meanwhile goes to no one (the hold); the window
            // system keeps the rest for the end of the hold, which drops it.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (mostrar) mostrar(avance);
            else mostrar_avance(avance);
            if (const qint64 desde = espera_de_trabajo_desde()) {
                // The worker waits for a lock: may be one of this workstation's own reads,
                // which go to their end by parts; another workstation's, told as a wait.
                soltar_lecturas_propias(kParteSoltarLecturasMs);
                espera_de_trabajo(reloj_esperas_ms() - desde, ConexionBD::espera_bloqueo());
                ventana.espera_mostrada = true;
                // What is pressed during a wait acts on nothing after it.
                retenida.descartar_entrada();
            } else if (ventana.espera_mostrada) {
                sin_espera_de_trabajo();
                ventana.espera_mostrada = false;
            }
            std::unique_lock<std::mutex> l(m);
            if (cv.wait_for(l, std::chrono::milliseconds(kTurnoMs), [&] { return terminado; })) break;
        }
    } catch (...) {
        esperar_hilo();
        hilo.join();
        --en_curso;
        throw;
    }
    hilo.join();
    --en_curso;
    // The loading window closes and the hold ends as this unwinds: the caller tells the
    // error once the hold is over.
    if (error) std::rethrow_exception(error);
}

} // namespace velmora
