#include "data/espera_bloqueo.h"

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>

namespace velmora {

namespace {

// While another workstation holds the database a statement waits for it, up to the
// connection's busy wait, with the hourglass shown (on the screens' thread only).
bool reloj_puesto = false;

// The screens' wait for another workstation (poner_espera_otro_puesto) and its thread.
EsperaOtroPuesto espera_puesto;
std::function<void()> soltar_lecturas;
Qt::HANDLE hilo_espera = nullptr;
// Set when the busy wait handed a statement back on that thread, with the busy wait of
// its connection (ms).
thread_local bool rehusada = false;
thread_local qint64 limite_rehusada = 0;

} // namespace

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
        auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        if (app && !reloj_puesto && QThread::currentThread() == app->thread()) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            reloj_puesto = true;
        }
    }
    const qint64 limite = reinterpret_cast<qintptr>(espera);
    const qint64 pasado = desde.elapsed();
    if (pasado >= limite) return 0;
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

} // namespace

bool esperando_otro_puesto() { return esperas_en_curso > 0; }

bool esperar_otro_puesto(qint64 limite_ms, const std::function<bool()>& intento)
{
    const EsperaOtroPuesto espera = espera_puesto;
    // A statement that meets the lock inside a wait ends with that wait: one wait never
    // outlasts the limit set.
    qint64 limite = limite_ms;
    if (esperas_en_curso > 0) limite = std::min(limite, limite_primera - desde_primera.elapsed());
    if (limite <= 0) return false;
    QElapsedTimer desde;
    desde.start();
    if (esperas_en_curso++ == 0) {
        desde_primera.start();
        limite_primera = limite;
    }
    bool hecho = false;
    const auto fin = [&] {
        --esperas_en_curso;
        if (espera.termina) espera.termina();
    };
    if (espera.empieza) espera.empieza();
    try {
        while (!hecho && desde.elapsed() < limite) {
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

int con_espera(const std::function<int()>& intento)
{
    rehusada = false;
    int rc = intento();
    // Refused without asking the busy wait: this workstation's own open read stands in the
    // way of a write (the engine sees a deadlock). The reads are let go, and it tries again.
    if ((rc & 0xff) == SQLITE_BUSY && !rehusada && soltar_lecturas && espera_en_este_hilo()) {
        soltar_lecturas();
        rc = intento();
    }
    if (!otro_puesto_la_tiene(rc)) return rc;
    // Once the busy wait has refused, the engine may not ask it again in the same call (a
    // copy's step does not): any later "busy" is the same lock.
    esperar_otro_puesto(limite_rehusada, [&] {
        rc = intento();
        return (rc & 0xff) != SQLITE_BUSY;
    });
    return rc;
}

void quitar_reloj()
{
    if (!reloj_puesto || QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    reloj_puesto = false;
    QGuiApplication::restoreOverrideCursor();
}

void poner_espera_otro_puesto(EsperaOtroPuesto espera)
{
    espera_puesto = std::move(espera);
    hilo_espera = QThread::currentThreadId();
}

void poner_soltar_lecturas(std::function<void()> soltar) { soltar_lecturas = std::move(soltar); }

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
