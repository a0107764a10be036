#include "core/lectura_aparte.h"

#include "core/trabajo_aparte.h"
#include "data/hilo_trabajo.h"
#include "data/lectura_en_partes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace velmora {

namespace {

// Rows of a block after the first one, and how long a block may wait for more rows before
// it goes (a slow disk: the rows read come a few at a time rather than all at the end).
constexpr qint64 kFilasBloque = 4096;
constexpr int kEntregaMs = 15;
constexpr int kMiraReloj = 64;

} // namespace

bool se_lee_aparte()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread() && !hay_conexion_del_hilo() && conexion().abierta()
           && !conexion().en_transaccion();
}

void leer_aparte_sin_valor(const std::function<void()>& lectura)
{
    if (!se_lee_aparte()) {
        lectura();
        return;
    }
    // Without a window of its own: the screen asking shows what comes.
    trabajo_aparte(
        QString(), [&](AvanceTrabajo&) { lectura(); }, [](const AvanceTrabajo&) {}, EntradaRetenida::despues);
}

struct LecturaAparte::Estado {
    std::mutex m;
    std::condition_variable cv;
    std::deque<std::unique_ptr<FilasLeidas>> listos;
    qint64 leidas = 0;
    bool fin = false;
    bool sin_espera = false; // the screens gave up waiting (their side failed)
    std::exception_ptr error;
    std::atomic<bool> parar{false};
    sqlite3* db = nullptr; // the reader's connection while open
    std::thread hilo;
};

LecturaAparte::LecturaAparte(std::function<Cursor()> abrir, qint64 primeras) : e_(std::make_shared<Estado>())
{
    const QString ruta = conexion().ruta();
    Estado* e = e_.get();
    e->hilo = std::thread([e, abrir = std::move(abrir), ruta, primeras] {
        avisar_esperas_de_este_hilo(true);
        try {
            ConexionDelHilo propia(ruta);
            // Known while the connection is open, so that a reader no longer wanted is
            // interrupted even inside a wait; forgotten before it closes.
            struct Conocida {
                Estado* e;
                explicit Conocida(Estado* e_) : e(e_)
                {
                    const std::lock_guard<std::mutex> l(e->m);
                    e->db = conexion().manejador();
                }
                ~Conocida()
                {
                    const std::lock_guard<std::mutex> l(e->m);
                    e->db = nullptr;
                }
            } conocida(e);
            if (!e->parar) {
                // By short parts: no statement of the read keeps a writer from its commit
                // for longer than one of them.
                LecturaEnPartes lectura(abrir, [e] { return e->parar.load(); });
                auto bloque = lectura.tomar_filas();
                qint64 en_bloque = bloque ? bloque->filas() : 0;
                qint64 objetivo = std::max<qint64>(primeras, 1);
                QElapsedTimer reloj;
                reloj.start();
                const auto entregar = [&] {
                    {
                        const std::lock_guard<std::mutex> l(e->m);
                        e->leidas += en_bloque;
                        e->listos.push_back(std::move(bloque));
                    }
                    e->cv.notify_all();
                    bloque = std::make_unique<FilasLeidas>();
                    en_bloque = 0;
                    objetivo = kFilasBloque;
                    reloj.restart();
                };
                if (bloque) {
                    // The whole read fitted in one part.
                    if (en_bloque > 0) entregar();
                } else {
                    Cursor& c = lectura.cursor();
                    bloque = std::make_unique<FilasLeidas>();
                    try {
                        while (!e->parar && c.siguiente()) {
                            bloque->anadir(c);
                            ++en_bloque;
                            if (en_bloque >= objetivo || (en_bloque % kMiraReloj == 0 && reloj.elapsed() >= kEntregaMs))
                                entregar();
                        }
                    } catch (...) {
                        // The rows read before a failure are given, the failure after them.
                        if (en_bloque > 0) entregar();
                        throw;
                    }
                    c.cerrar();
                    if (en_bloque > 0) entregar();
                }
            }
        } catch (...) {
            const std::lock_guard<std::mutex> l(e->m);
            e->error = std::current_exception();
        }
        avisar_esperas_de_este_hilo(false);
        {
            const std::lock_guard<std::mutex> l(e->m);
            e->fin = true;
        }
        e->cv.notify_all();
    });
}

LecturaAparte::~LecturaAparte()
{
    e_->parar = true;
    {
        const std::lock_guard<std::mutex> l(e_->m);
        if (e_->db) sqlite3_interrupt(e_->db);
        e_->sin_espera = true;
    }
    e_->cv.notify_all();
    e_->hilo.join();
}

void LecturaAparte::esperar(qint64 filas, const std::function<void()>& recibir)
{
    // Kept alive here: a block taken at a turn may end the read, and the list then lets its
    // reader go while this wait is still on the stack.
    const std::shared_ptr<Estado> e = e_;
    // Whole: every block taken. A part: that many rows read.
    const auto listo = [e, filas] {
        return (filas >= 0 && e->leidas >= filas) || (e->fin && e->listos.empty()) || e->sin_espera;
    };
    {
        const std::lock_guard<std::mutex> l(e->m);
        if (listo()) return;
    }
    if (!se_lee_aparte()) {
        // Here the screens cannot be held (a transaction open, another thread): the reader,
        // which never waits for this side, is waited for.
        std::unique_lock<std::mutex> l(e->m);
        e->cv.wait(l, [e, filas] { return e->fin || (filas >= 0 && e->leidas >= filas); });
        return;
    }
    std::exception_ptr fallo;
    trabajo_aparte(
        QString(),
        [&](AvanceTrabajo&) {
            std::unique_lock<std::mutex> l(e->m);
            e->cv.wait(l, listo);
        },
        [&](const AvanceTrabajo&) {
            if (fallo) return;
            try {
                recibir();
            } catch (...) {
                // The reader is not waited for any longer: the failure is told after the hold.
                fallo = std::current_exception();
                {
                    const std::lock_guard<std::mutex> l(e->m);
                    e->sin_espera = true;
                }
                e->cv.notify_all();
            }
        },
        EntradaRetenida::despues, true);
    {
        const std::lock_guard<std::mutex> l(e->m);
        if (!e->parar) e->sin_espera = false;
    }
    if (fallo) std::rethrow_exception(fallo);
}

void LecturaAparte::esperar_bloque(int ms)
{
    std::unique_lock<std::mutex> l(e_->m);
    e_->cv.wait_for(l, std::chrono::milliseconds(ms), [e = e_.get()] { return e->fin || !e->listos.empty(); });
}

std::unique_ptr<FilasLeidas> LecturaAparte::tomar()
{
    std::unique_ptr<FilasLeidas> b;
    std::exception_ptr error;
    {
        const std::lock_guard<std::mutex> l(e_->m);
        if (!e_->listos.empty()) {
            b = std::move(e_->listos.front());
            e_->listos.pop_front();
        } else if (e_->fin && e_->error) {
            error = std::exchange(e_->error, nullptr);
        }
    }
    e_->cv.notify_all();
    if (error) std::rethrow_exception(error);
    return b;
}

bool LecturaAparte::terminada() const
{
    const std::lock_guard<std::mutex> l(e_->m);
    return e_->fin && e_->listos.empty() && !e_->error;
}

} // namespace velmora
