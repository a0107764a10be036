#include "core/lectura_aparte.h"

#include "core/trabajo_aparte.h"
#include "data/almacen_lista.h"
#include "data/espera_bloqueo.h"
#include "data/hilo_trabajo.h"
#include "data/lectura_en_partes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace velmora {

namespace {

// Rows of a block after the first one, and how long a block may wait for more rows before
// it goes (a slow disk: the rows read come a few at a time rather than all at the end).
constexpr qint64 kFilasBloque = 4096;
constexpr int kEntregaMs = 15;
constexpr int kMiraReloj = 64;
// How long a reader keeps its connection's page cache once it has no read to do: the
// reads that follow one another (a screen's lists, a picker opened again) find their pages
// there, and the memory goes back within seconds, as the lists' own does.
constexpr int kGuardarCacheMs = kEsperaMemoriaListasMs;

} // namespace

bool se_lee_aparte()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app && QThread::currentThread() == app->thread() && !hay_conexion_del_hilo() && conexion().abierta()
           && !conexion().en_transaccion();
}

// A read given to the readers: run once on one of their threads, where conexion() is that
// reader's own connection, kept from read to read, on the shared connection's file.
struct EncargoLector {
    virtual ~EncargoLector() = default;
    virtual void hacer() = 0;

    QString ruta;
    std::mutex m;
    std::condition_variable cv;
    bool empezado = false;
    bool fin = false;
    std::exception_ptr error;
    std::atomic<bool> parar{false};
    sqlite3* db = nullptr; // the reader's connection while it runs this

    // The read stops at its next row, and at once in a statement or a wait for a lock; one
    // not begun yet never runs.
    void detener()
    {
        {
            const std::lock_guard<std::mutex> l(m);
            parar = true;
            if (db) sqlite3_interrupt(db);
            if (!empezado) fin = true;
        }
        cv.notify_all();
    }
    // Waits up to `ms` (for good: negative) for its end.
    bool esperar_fin(int ms = -1)
    {
        std::unique_lock<std::mutex> l(m);
        if (ms < 0) cv.wait(l, [this] { return fin; });
        else cv.wait_for(l, std::chrono::milliseconds(ms), [this] { return fin; });
        return fin;
    }
};

namespace {

// Readers that live: threads, each with a connection of its own opened once and kept
// until the shared connection closes, that take the reads in the order they come. A new
// one starts only when every reader is busy (a long list still being read), up to a few.
class Lectores {
public:
    static Lectores& todos()
    {
        static Lectores l;
        return l;
    }
    ~Lectores() { cerrar(); }

    void encargar(std::shared_ptr<EncargoLector> e)
    {
        {
            const std::lock_guard<std::mutex> l(m_);
            cola_.push_back(std::move(e));
            if (qsizetype(cola_.size()) > libres_ && hilos_.size() < kLectoresMax) {
                ++libres_;
                hilos_.emplace_back([this] { trabajar(); });
            }
        }
        cv_.notify_one();
    }

    // Every reader ends, its connection closed: the reads in course stop, those waiting fail.
    void cerrar()
    {
        std::vector<std::thread> hilos;
        std::deque<std::shared_ptr<EncargoLector>> sin_empezar;
        std::vector<std::shared_ptr<EncargoLector>> en_curso;
        {
            const std::lock_guard<std::mutex> l(m_);
            if (hilos_.empty()) return;
            cerrando_ = true;
            hilos = std::move(hilos_);
            hilos_.clear();
            sin_empezar = std::move(cola_);
            cola_.clear();
            en_curso = en_curso_;
        }
        cv_.notify_all();
        for (const auto& e : en_curso) e->detener();
        for (const auto& e : sin_empezar) {
            {
                const std::lock_guard<std::mutex> l(e->m);
                e->error = std::make_exception_ptr(ErrorBD(QStringLiteral("La lectura se ha interrumpido.")));
                e->fin = true;
            }
            e->cv.notify_all();
        }
        for (std::thread& h : hilos) h.join();
        const std::lock_guard<std::mutex> l(m_);
        cerrando_ = false;
        libres_ = 0;
    }

private:
    static constexpr size_t kLectoresMax = 4;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::shared_ptr<EncargoLector>> cola_;
    std::vector<std::shared_ptr<EncargoLector>> en_curso_;
    std::vector<std::thread> hilos_;
    qsizetype libres_ = 0; // readers waiting for a read
    bool cerrando_ = false;

    Lectores()
    {
        // Their connections close with the shared one (the file may then be replaced).
        al_cerrar_la_compartida([this] { cerrar(); });
    }

    void trabajar()
    {
        std::optional<ConexionDelHilo> propia;
        QString ruta;
        bool con_cache = false; // the connection's page cache holds the last reads' pages
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            const auto hay_algo = [this] { return cerrando_ || !cola_.empty(); };
            if (con_cache && !cv_.wait_for(l, std::chrono::milliseconds(kGuardarCacheMs), hay_algo)) {
                con_cache = false;
                if (propia) sqlite3_db_release_memory(conexion().manejador());
                continue;
            }
            cv_.wait(l, hay_algo);
            if (cerrando_) break;
            const std::shared_ptr<EncargoLector> e = std::move(cola_.front());
            cola_.pop_front();
            --libres_;
            en_curso_.push_back(e);
            l.unlock();
            correr(*e, propia, ruta);
            con_cache = propia.has_value();
            l.lock();
            std::erase(en_curso_, e);
            // Free again before the read's end is told: the next read, asked for right
            // after it, finds this reader.
            ++libres_;
            l.unlock();
            {
                const std::lock_guard<std::mutex> le(e->m);
                e->fin = true;
            }
            e->cv.notify_all();
            l.lock();
        }
        l.unlock();
    }

    static void correr(EncargoLector& e, std::optional<ConexionDelHilo>& propia, QString& ruta)
    {
        {
            const std::lock_guard<std::mutex> l(e.m);
            if (e.fin || e.parar) return;
            e.empezado = true;
        }
        avisar_esperas_de_este_hilo(true);
        parar_esperas_de_este_hilo(&e.parar);
        try {
            if (!propia || ruta != e.ruta) {
                propia.reset();
                ruta.clear();
                propia.emplace(e.ruta);
                ruta = e.ruta;
            }
            {
                const std::lock_guard<std::mutex> l(e.m);
                e.db = conexion().manejador();
            }
            if (!e.parar) e.hacer();
        } catch (...) {
            const std::lock_guard<std::mutex> l(e.m);
            e.error = std::current_exception();
        }
        {
            const std::lock_guard<std::mutex> l(e.m);
            e.db = nullptr;
        }
        parar_esperas_de_este_hilo(nullptr);
        avisar_esperas_de_este_hilo(false);
        if (propia) {
            // Nothing of one read stays for the next but the pages it read: no transaction.
            try {
                if (conexion().en_transaccion()) conexion().deshacer();
            } catch (const ErrorBD&) {
                propia.reset();
                ruta.clear();
            }
        }
    }
};

} // namespace

struct LecturaAdelantadaSinValor::Encargo : EncargoLector {
    std::function<void()> lectura;
    void hacer() override { lectura(); }
};

LecturaAdelantadaSinValor::LecturaAdelantadaSinValor(std::function<void()> lectura)
{
    if (!se_lee_aparte()) {
        try {
            lectura();
        } catch (...) {
            error_ = std::current_exception();
        }
        return;
    }
    e_ = std::make_shared<Encargo>();
    e_->lectura = std::move(lectura);
    e_->ruta = conexion().ruta();
    Lectores::todos().encargar(e_);
}

LecturaAdelantadaSinValor::~LecturaAdelantadaSinValor()
{
    if (!e_) return;
    e_->detener();
    e_->esperar_fin();
}

void LecturaAdelantadaSinValor::esperar(const std::function<void()>& mostrar, EntradaRetenida entrada)
{
    if (const std::shared_ptr<Encargo> e = std::move(e_)) {
        try {
            // Without a window of its own: the screen asking shows what comes.
            retener_hasta([&](int ms) { return e->esperar_fin(ms); }, mostrar ? mostrar : [] {}, entrada);
        } catch (...) {
            e->detener();
            e->esperar_fin();
            throw;
        }
        error_ = e->error;
    }
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void leer_aparte_sin_valor(const std::function<void()>& lectura)
{
    if (!se_lee_aparte()) {
        lectura();
        return;
    }
    LecturaAdelantadaSinValor l(lectura);
    l.esperar();
}

struct LecturaAparte::Estado : EncargoLector {
    std::function<Cursor()> abrir;
    qint64 primeras = 0;
    std::deque<std::unique_ptr<FilasLeidas>> listos;
    qint64 leidas = 0;
    bool sin_espera = false;    // the screens gave up waiting (their side failed)
    bool primera_parte = false; // the rows of the first part were given: a first screen

    void dar(std::unique_ptr<FilasLeidas> b, bool de_la_primera_parte = false)
    {
        {
            const std::lock_guard<std::mutex> l(m);
            primera_parte = primera_parte || de_la_primera_parte;
            leidas = b->nueva_lista() ? b->filas() : leidas + b->filas();
            listos.push_back(std::move(b));
        }
        cv.notify_all();
    }

    void hacer() override
    {
        // By short parts: no statement of the read keeps a writer from its commit for
        // longer than one of them.
        // The rows of the first part are shown at once, its first ones as soon as they
        // were read. Read again on the copies, the list goes on after them when its first
        // rows are those, byte for byte; otherwise (rows changed meanwhile) it is shown anew
        // from its first row.
        FilasLeidas vistas;
        const auto dar_vistas = [&](std::unique_ptr<FilasLeidas> b) {
            vistas.anadir_filas(*b);
            dar(std::move(b), true);
        };
        LecturaEnPartes lectura(
            abrir, [this] { return parar.load(); }, std::max<qint64>(primeras, 1), dar_vistas);
        std::unique_ptr<FilasLeidas> primera = lectura.tomar_filas();
        if (lectura.completa()) {
            if (primera && primera->filas() > 0) dar(std::move(primera));
            lectura.lanzar_fallo();
            return;
        }
        if (primera && primera->filas() > 0) dar_vistas(std::move(primera));
        lectura.copiar();
        Cursor& c = lectura.cursor();
        auto bloque = std::make_unique<FilasLeidas>();
        qint64 en_bloque = 0, iguales = 0;
        bool comparando = vistas.filas() > 0;
        qint64 objetivo = comparando ? kFilasBloque : std::max<qint64>(primeras, 1);
        bloque->reservar(objetivo);
        QElapsedTimer reloj;
        reloj.start();
        const auto entregar = [&] {
            dar(std::move(bloque));
            bloque = std::make_unique<FilasLeidas>();
            en_bloque = 0;
            objetivo = kFilasBloque;
            bloque->reservar(objetivo);
            reloj.restart();
        };
        try {
            while (!parar && c.siguiente()) {
                bloque->anadir(c);
                ++en_bloque;
                if (comparando) {
                    if (bloque->misma_fila(en_bloque - 1, vistas, iguales)) {
                        if (++iguales == vistas.filas()) {
                            // The rows shown are the list's first: the rest follows them.
                            bloque = std::make_unique<FilasLeidas>();
                            bloque->reservar(objetivo);
                            en_bloque = 0;
                            comparando = false;
                            reloj.restart();
                        }
                        continue;
                    }
                    bloque->marcar_nueva_lista();
                    comparando = false;
                }
                if (en_bloque >= objetivo || (en_bloque % kMiraReloj == 0 && reloj.elapsed() >= kEntregaMs)) entregar();
            }
        } catch (...) {
            // The rows read before a failure are given, the failure after them.
            if (en_bloque > 0 && !comparando) entregar();
            throw;
        }
        if (parar) return;
        // Fewer rows than were shown: the list is these.
        if (comparando) bloque->marcar_nueva_lista();
        if (en_bloque > 0 || bloque->nueva_lista()) entregar();
    }
};

LecturaAparte::LecturaAparte(std::function<Cursor()> abrir, qint64 primeras) : e_(std::make_shared<Estado>())
{
    e_->abrir = std::move(abrir);
    e_->primeras = primeras;
    e_->ruta = conexion().ruta();
    Lectores::todos().encargar(e_);
}

LecturaAparte::~LecturaAparte()
{
    {
        const std::lock_guard<std::mutex> l(e_->m);
        e_->sin_espera = true;
    }
    e_->detener();
    e_->esperar_fin();
}

void LecturaAparte::esperar(qint64 filas, const std::function<void()>& recibir)
{
    // Kept alive here: a block taken at a turn may end the read, and the list then lets its
    // reader go while this wait is still on the stack.
    const std::shared_ptr<Estado> e = e_;
    // Whole: every block taken. A part: that many rows read.
    const auto listo = [e, filas] {
        // A first screen: the rows of the read's first part, fewer or not.
        return (filas >= 0 && (e->leidas >= filas || e->primera_parte)) || (e->fin && e->listos.empty())
               || e->sin_espera;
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
    retener_hasta(
        [&](int ms) {
            // A block read wakes the turn that shows it, while the reader goes on.
            std::unique_lock<std::mutex> l(e->m);
            e->cv.wait_for(l, std::chrono::milliseconds(ms), [&] { return listo() || !e->listos.empty(); });
            return listo();
        },
        [&] {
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
        EntradaRetenida::despues);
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
