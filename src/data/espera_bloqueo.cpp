#include "data/espera_bloqueo.h"

#include "data/hilo_trabajo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

namespace velmora {

namespace {

// While another workstation holds the database a statement waits for it, up to the
// connection's busy wait, with the hourglass shown (on the screens' thread only).
bool reloj_puesto = false;

// The screens' wait for another workstation (poner_espera_otro_puesto) and its thread.
EsperaOtroPuesto espera_puesto;
std::function<bool(int)> soltar_lecturas;
Qt::HANDLE hilo_espera = nullptr;
// Set when the busy wait handed a statement back on that thread, with the busy wait of
// its connection (ms).
thread_local bool rehusada = false;
thread_local qint64 limite_rehusada = 0;

// A worker's wait in course (avisar_esperas_de_este_hilo).
thread_local bool avisa_esperas = false;
std::atomic<qint64> espera_trabajo_desde{0};

// What stops this thread's waits (parar_esperas_de_este_hilo).
thread_local const std::atomic<bool>* parar_esperas = nullptr;

} // namespace

void parar_esperas_de_este_hilo(const std::atomic<bool>* parar) { parar_esperas = parar; }

qint64 reloj_esperas_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void avisar_esperas_de_este_hilo(bool avisar)
{
    avisa_esperas = avisar;
    if (!avisar) espera_trabajo_desde = 0;
}

qint64 espera_de_trabajo_desde() { return espera_trabajo_desde.load(); }

void marcar_espera_de_trabajo(bool esperando)
{
    if (!avisa_esperas) return;
    if (!esperando) espera_trabajo_desde = 0;
    else if (espera_trabajo_desde.load() == 0) espera_trabajo_desde = std::max<qint64>(reloj_esperas_ms(), 1);
}

bool espera_en_este_hilo() { return espera_puesto.esperando && QThread::currentThreadId() == hilo_espera; }

namespace {

int esperar_bloqueo(void* espera, int veces)
{
    if (espera_en_este_hilo()) {
        rehusada = true;
        limite_rehusada = reinterpret_cast<qintptr>(espera);
        return 0;
    }
    thread_local QElapsedTimer desde;
    if (veces == 0) {
        desde.start();
        marcar_espera_de_trabajo(true);
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (app && QThread::currentThread() == app->thread() && !reloj_puesto) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            reloj_puesto = true;
        }
    }
    const qint64 limite = reinterpret_cast<qintptr>(espera);
    const qint64 pasado = desde.elapsed();
    if (pasado >= limite || (parar_esperas && parar_esperas->load())) return 0;
    sqlite3_sleep(int(std::min<qint64>({veces < 10 ? 5 : 50, limite - pasado})));
    return 1;
}

bool otro_puesto_la_tiene(int rc) { return (rc & 0xff) == SQLITE_BUSY && rehusada; }

} // namespace

namespace {

// The wait in progress on the screens' thread: how many are nested, and when the first
// one runs out.
int esperas_en_curso = 0;
QElapsedTimer desde_primera;
qint64 limite_primera = 0;

// A limit not known yet (a wait that lets go of this workstation's own reads learns it at
// the busy wait's first refusal).
constexpr qint64 kSinLimite = std::numeric_limits<qint64>::max() / 4;

// The screens' wait; `intento` may set `limite` (ms from the wait's start) once known.
bool esperar(qint64& limite, const std::function<bool()>& intento)
{
    const EsperaOtroPuesto espera = espera_puesto;
    const bool primera = esperas_en_curso == 0;
    QElapsedTimer desde;
    desde.start();
    // A statement that meets the lock inside a wait ends with that wait: one wait never
    // outlasts the limit set.
    const auto queda = [&] {
        const qint64 propio = limite - desde.elapsed();
        return primera ? propio : std::min(propio, limite_primera - desde_primera.elapsed());
    };
    if (queda() <= 0) return false;
    if (primera) desde_primera = desde;
    ++esperas_en_curso;
    bool hecho = false;
    const auto fin = [&] {
        --esperas_en_curso;
        if (espera.termina) espera.termina();
    };
    if (espera.empieza) espera.empieza();
    try {
        while (!hecho) {
            if (primera) limite_primera = limite;
            if (queda() <= 0) break;
            espera.esperando(desde.elapsed(), limite);
            hecho = intento();
        }
    } catch (...) {
        fin();
        throw;
    }
    fin();
    return hecho;
}

} // namespace

bool esperando_otro_puesto() { return esperas_en_curso > 0; }

bool esperar_otro_puesto(qint64 limite_ms, const std::function<bool()>& intento)
{
    qint64 limite = limite_ms;
    return esperar(limite, intento);
}

int con_espera(const std::function<int()>& intento)
{
    rehusada = false;
    int rc = intento();
    if (avisa_esperas) {
        marcar_espera_de_trabajo(false);
        return rc;
    }
    // Refused without asking the busy wait: this workstation's own open read stands in the
    // way of a write (the engine sees a deadlock). The wait starts by letting go of them.
    bool soltando = (rc & 0xff) == SQLITE_BUSY && !rehusada && soltar_lecturas && espera_en_este_hilo();
    if (!soltando && !otro_puesto_la_tiene(rc)) return rc;
    bool otro_visto = !soltando;
    qint64 limite = otro_visto ? limite_rehusada : kSinLimite;
    esperar(limite, [&] {
        if (soltando) {
            if (!soltar_lecturas(kParteSoltarLecturasMs)) return false;
            soltando = false;
        }
        rehusada = false;
        rc = intento();
        if ((rc & 0xff) != SQLITE_BUSY) return true;
        if (rehusada && !otro_visto) {
            otro_visto = true;
            limite = limite_rehusada;
        }
        // Once the busy wait has refused, the engine may not ask it again in the same call
        // (a copy's step does not): any later "busy" is the same lock. Refused without it
        // before that, with no list of its own left open, a read it cannot let go of
        // stands in the way: waiting changes nothing.
        return !otro_visto;
    });
    return rc;
}

void quitar_reloj()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || !reloj_puesto) return;
    reloj_puesto = false;
    QGuiApplication::restoreOverrideCursor();
}

void poner_espera_otro_puesto(EsperaOtroPuesto espera)
{
    espera_puesto = std::move(espera);
    hilo_espera = QThread::currentThreadId();
}

void poner_soltar_lecturas(std::function<bool(int plazo_ms)> soltar) { soltar_lecturas = std::move(soltar); }

bool soltar_lecturas_propias(int plazo_ms) { return !soltar_lecturas || soltar_lecturas(plazo_ms); }

void esperar_bloqueo_como_el_programa(sqlite3* db, int espera_ms)
{
    sqlite3_busy_handler(db, esperar_bloqueo, reinterpret_cast<void*>(static_cast<qintptr>(std::max(espera_ms, 0))));
}

int con_espera_otro_puesto(const std::function<int()>& intento)
{
    const int rc = con_espera(intento);
    quitar_reloj();
    return rc;
}

} // namespace velmora
