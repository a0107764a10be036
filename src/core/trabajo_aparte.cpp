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
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <algorithm>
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
// A read that ends within a frame stands the windows still no longer than the same read on
// their own thread would: its first frame's turns leave the window system alone, so the
// held screen is painted only for a read that outlasts it.
constexpr int kFotogramaMs = 16;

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

namespace {

// The hold around work that runs on another thread, until `terminado(ms)` tells its end:
// the loading window titled `titulo` opens unless `turno` shows the work itself. On a
// failure here, `al_fallar` ends the work while the screen is still held. `empezar` starts
// the work once the screen is held and its window shows.
void retener(const QString& titulo, bool con_ventana, const std::function<void()>& turno, EntradaRetenida entrada,
             const std::function<bool(int ms)>& terminado, const std::function<void()>& al_fallar,
             const std::function<void()>& empezar = {})
{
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
    if (con_ventana && !cargando_visible()) {
        g_comun.total_registros = QStringLiteral("1");
        mostrar_cargando(titulo);
        ventana.abierta = true;
    }
    ++en_curso;
    struct Cuenta {
        ~Cuenta() { --en_curso; }
    } cuenta;
    if (empezar) empezar();
    QElapsedTimer desde_inicio;
    desde_inicio.start();
    const bool lectura = entrada == EntradaRetenida::despues && !ventana.abierta;
    // Of the read's first frame, what is left (0 once it went, or for other work).
    const auto en_el_fotograma = [&] {
        return lectura ? std::max<qint64>(0, kFotogramaMs - desde_inicio.elapsed()) : qint64(0);
    };
    try {
        for (;;) {
            // What reaches a control meanwhile goes to no one (the hold); the window
            // system keeps the rest for the end of the hold, which drops it.
            if (en_el_fotograma() == 0) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            turno();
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
            const qint64 queda = en_el_fotograma();
            if (terminado(queda > 0 ? int(std::min<qint64>(queda, kTurnoMs)) : kTurnoMs)) break;
        }
    } catch (...) {
        if (al_fallar) al_fallar();
        throw;
    }
}

bool se_retiene_aqui()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread() && !hay_conexion_del_hilo() && !conexion().en_transaccion();
}

} // namespace

namespace {

// trabajo_aparte; `con_base`: the worker has a connection of its own on the database.
void correr_aparte(bool con_base, const QString& titulo, const std::function<void(AvanceTrabajo&)>& trabajo,
                   const std::function<void(const AvanceTrabajo&)>& mostrar, EntradaRetenida entrada)
{
    AvanceTrabajo avance;
    if (!se_retiene_aqui()) {
        trabajo(avance);
        return;
    }
    const QString ruta = con_base && conexion().abierta() ? conexion().ruta() : QString();

    std::mutex m;
    std::condition_variable cv;
    bool terminado = false;
    std::exception_ptr error;
    std::thread hilo;
    const auto empezar = [&] {
        hilo = std::thread([&] {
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
    };
    // The worker is joined whatever happens here (an unjoined thread ends the program).
    const auto esperar = [&](int ms) {
        std::unique_lock<std::mutex> l(m);
        if (ms < 0) cv.wait(l, [&] { return terminado; });
        else cv.wait_for(l, std::chrono::milliseconds(ms), [&] { return terminado; });
        return terminado;
    };
    try {
        retener(
            titulo, !mostrar,
            [&] {
                if (mostrar) mostrar(avance);
                else mostrar_avance(avance);
            },
            entrada, esperar,
            [&] {
                if (hilo.joinable()) esperar(-1);
            },
            empezar);
    } catch (...) {
        if (hilo.joinable()) hilo.join();
        throw;
    }
    hilo.join();
    // The loading window closed and the hold ended as retener returned: the caller tells
    // the error once the hold is over.
    if (error) std::rethrow_exception(error);
}

} // namespace

void trabajo_aparte(const QString& titulo, const std::function<void(AvanceTrabajo&)>& trabajo,
                    const std::function<void(const AvanceTrabajo&)>& mostrar, EntradaRetenida entrada)
{
    correr_aparte(true, titulo, trabajo, mostrar, entrada);
}

void aparte_sin_base(const std::function<void()>& trabajo)
{
    correr_aparte(
        false, QString(), [&](AvanceTrabajo&) { trabajo(); }, [](const AvanceTrabajo&) {}, EntradaRetenida::a_nadie);
}

void guardar_aparte_sin_valor(const std::function<void()>& guardar)
{
    trabajo_aparte(
        QString(), [&](AvanceTrabajo&) { guardar(); }, [](const AvanceTrabajo&) {});
}

void retener_hasta(const std::function<bool(int ms)>& terminado, const std::function<void()>& mostrar,
                   EntradaRetenida entrada)
{
    retener(QString(), false, mostrar, entrada, terminado, {});
}

} // namespace velmora
