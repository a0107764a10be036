#include "data/almacen_lista.h"

#include "data/llamada_diferida.h"
#include "data/memoria_programa.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory_resource>
#include <mutex>
#include <new>
#include <sys/mman.h>

namespace velmora {

namespace {

constexpr size_t kBloque = Bloques::kBloque;
constexpr size_t kRegion = 2 * 1024 * 1024;

// Where the pool of big lists takes its memory: its chunks of blocks start on a 2 MB
// boundary, which the kernel may back with huge pages (a fill of 200,000 rows then
// takes a handful of page faults instead of thousands, each one costly above all on
// a virtual machine). Counts the regions of blocks it holds; the pool's own few bytes
// of bookkeeping, which it keeps after a release, are not the lists' memory.
class MemoriaRegiones final : public std::pmr::memory_resource {
public:
    size_t en_uso() const { return en_uso_.load(std::memory_order_relaxed); }

private:
    // The pool's first chunks are under 2 MB: each takes a whole region, so that it
    // too is one huge page. (Its later ones are 2 MB and the few bytes of their map.)
    static size_t tamano(size_t bytes) { return bytes >= kBloque && bytes < kRegion ? kRegion : bytes; }

    void* do_allocate(size_t bytes, size_t alineacion) override
    {
        const bool bloques = bytes >= kBloque; // not the pool's own small lists
        const size_t tam = tamano(bytes);
        void* p = nullptr;
        if (posix_memalign(&p, bloques ? kRegion : std::max(alineacion, alignof(std::max_align_t)), tam) != 0)
            throw std::bad_alloc();
        if (bloques) {
            madvise(p, tam & ~(kRegion - 1), MADV_HUGEPAGE);
            en_uso_.fetch_add(tam, std::memory_order_relaxed);
        }
        return p;
    }
    void do_deallocate(void* p, size_t bytes, size_t) override
    {
        std::free(p);
        if (bytes >= kBloque) en_uso_.fetch_sub(tamano(bytes), std::memory_order_relaxed);
    }
    bool do_is_equal(const std::pmr::memory_resource& otra) const noexcept override { return this == &otra; }

    std::atomic<size_t> en_uso_{0};
};

// The blocks of big lists: a block a list gives back (emptied or closed) serves the
// next big fill without new page faults; the whole pool goes back to the system once
// no list has used it for a while (kEsperaMemoriaListasMs after the last one closed) when it
// holds more than kMemoriaListasGuardada, and is kept for the next screens otherwise.
class ReservaListas {
public:
    static ReservaListas& comun()
    {
        // Never destroyed: a list may outlive the statics at exit.
        static auto* r = new ReservaListas;
        return *r;
    }
    char* tomar()
    {
        const std::lock_guard<std::mutex> cierre(mutex_);
        return static_cast<char*>(pool_.allocate(kBloque));
    }
    void dejar(char* bloque)
    {
        const std::lock_guard<std::mutex> cierre(mutex_);
        pool_.deallocate(bloque, kBloque);
    }
    void entrar()
    {
        const std::lock_guard<std::mutex> cierre(mutex_);
        ++listas_;
    }
    void salir()
    {
        const std::lock_guard<std::mutex> cierre(mutex_);
        if (--listas_ == 0) soltar_mas_tarde();
    }
    // Only with no list using it: a list's blocks are never released under it.
    void soltar()
    {
        const std::lock_guard<std::mutex> cierre(mutex_);
        if (listas_ == 0) soltar_bloques();
    }
    size_t en_uso() const { return regiones_.en_uso(); }
    // In the application's thread: the wait running ends now, as after a longer pause.
    void cumplir_espera()
    {
        if (!espera_ || !espera_->isActive()) return;
        espera_->stop();
        al_cumplirse();
    }

private:
    ReservaListas() = default;

    // The heap keeps what is freed at its top (ajustar_memoria_programa): the blocks
    // are handed back to the system here, not only to the heap.
    void soltar_bloques()
    {
        const bool habia = regiones_.en_uso() > 0;
        pool_.release();
        if (habia) devolver_memoria_libre();
    }

    // The blocks go back once the program has gone a while without a big list, or at
    // once without an application (no event loop to wait in).
    void soltar_mas_tarde()
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) {
            soltar_bloques();
            return;
        }
        auto en_su_hilo = [this] { esperar(); };
        if (QThread::currentThread() == app->thread()) esperar();
        else diferir(app, en_su_hilo);
    }
    // In the application's thread: the wait starts again from now.
    void esperar()
    {
        if (!espera_) {
            espera_ = new QTimer(QCoreApplication::instance());
            espera_->setSingleShot(true);
            espera_->setInterval(kEsperaMemoriaListasMs);
            QObject::connect(espera_, &QTimer::timeout, [this] { al_cumplirse(); });
        }
        espera_->start();
    }

    // The wait's end: only what is large goes back.
    void al_cumplirse()
    {
        const std::lock_guard<std::mutex> cierre(mutex_);
        if (listas_ == 0 && regiones_.en_uso() > kMemoriaListasGuardada) soltar_bloques();
    }

    std::mutex mutex_;
    int listas_ = 0;
    QPointer<QTimer> espera_; // the application's own
    MemoriaRegiones regiones_;
    // Chunks of up to 32 blocks: 2 MB each once the pool has grown.
    std::pmr::unsynchronized_pool_resource pool_{{32, kBloque}, &regiones_};
};

} // namespace

UsoReserva::UsoReserva() { ReservaListas::comun().entrar(); }
UsoReserva::~UsoReserva() { ReservaListas::comun().salir(); }

Bloques::Bloques() = default;

Bloques::~Bloques()
{
    for (char* b : reservados_)
        if (b) ReservaListas::comun().dejar(b);
}

char* Bloques::pedir()
{
    if (sueltos_.size() < kSueltos) {
        sueltos_.emplace_back(new char[kBloque]);
        return sueltos_.back().get();
    }
    if (!uso) uso = std::make_unique<UsoReserva>();
    // Its place first: a block taken is always given back.
    reservados_.push_back(nullptr);
    reservados_.back() = ReservaListas::comun().tomar();
    return reservados_.back();
}

void soltar_memoria_listas() { ReservaListas::comun().soltar(); }

void cumplir_espera_memoria_listas() { ReservaListas::comun().cumplir_espera(); }

size_t memoria_listas() { return ReservaListas::comun().en_uso(); }

} // namespace velmora
