#include "data/almacen_lista.h"

#include "data/llamada_diferida.h"
#include "data/memoria_programa.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <utility>
#include <vector>

namespace velmora {

namespace {

constexpr size_t kBloque = Bloques::kBloque;
constexpr size_t kRegion = 2 * 1024 * 1024;
constexpr size_t kPorRegion = kRegion / kBloque; // 32 blocks
static_assert(kPorRegion == 32);

// The blocks of big lists, in regions of 2 MB mapped on their own: a region starts on a
// 2 MB boundary, which the kernel may back with a huge page (a fill of 200,000 rows
// then takes a handful of page faults instead of thousands, each one costly above all
// on a virtual machine), and goes back to the system alone, whatever the heap holds,
// once none of its blocks is in use. A block a list gives back (emptied or closed)
// serves the next big fill without new page faults; a while after a list gave its
// blocks back (kEsperaMemoriaListasMs), when the blocks no list uses come to more than
// kMemoriaListasGuardada, every region no list uses goes back to the system, whatever
// lists stay open (a screen's small grid holds a few blocks of one region). A screen's
// few megabytes are kept for the next screens.
class ReservaListas {
public:
    static ReservaListas& comun()
    {
        // Never destroyed: a list may outlive the statics at exit.
        static auto* r = new ReservaListas;
        return *r;
    }
    // The lowest region with a free block first: the lists that stay open gather in
    // few regions, and the others can go.
    char* tomar()
    {
        const std::lock_guard<std::mutex> cierre(mutex_);
        auto r = std::find_if(regiones_.begin(), regiones_.end(), [](const Region& x) { return x.ocupados != kLlena; });
        if (r == regiones_.end()) r = nueva_region();
        const int i = std::countr_one(r->ocupados);
        r->ocupados |= 1u << i;
        ++en_uso_;
        return r->base + size_t(i) * kBloque;
    }
    void dejar(char* bloque)
    {
        const std::lock_guard<std::mutex> cierre(mutex_);
        auto r = std::upper_bound(regiones_.begin(), regiones_.end(), bloque,
                                  [](const char* b, const Region& x) { return b < x.base; });
        --r; // the region holding it: they are sorted by address
        r->ocupados &= ~(1u << ((bloque - r->base) / kBloque));
        --en_uso_;
    }
    // A list gave its blocks back: the wait starts again from now.
    void dejados() { soltar_mas_tarde(); }
    // A big job freed `bytes` into the heap: the wait starts again from now.
    void dejados_en_el_monton(size_t bytes)
    {
        {
            const std::lock_guard<std::mutex> cierre(mutex_);
            en_el_monton_ += bytes;
        }
        soltar_mas_tarde();
    }
    // The regions no list uses, at once, as at the wait's end (and the heap's free
    // memory, if a big job left it).
    void soltar()
    {
        bool solto = false;
        {
            const std::lock_guard<std::mutex> cierre(mutex_);
            solto = soltar_libres();
            solto = std::exchange(en_el_monton_, 0) > 0 || solto;
        }
        if (solto) devolver_memoria_libre();
    }
    size_t tenida() const { return tenida_.load(std::memory_order_relaxed); }
    size_t libre() const
    {
        const std::lock_guard<std::mutex> cierre(mutex_);
        return regiones_.size() * kRegion - en_uso_ * kBloque;
    }
    // In the application's thread: the wait running ends now, as after a longer pause.
    void cumplir_espera()
    {
        if (!espera_ || !espera_->isActive()) return;
        espera_->stop();
        al_cumplirse();
    }

private:
    static constexpr quint32 kLlena = ~0u;
    struct Region {
        char* base;
        quint32 ocupados; // bit i: the region's block i is in a list
    };

    ReservaListas() = default;

    std::vector<Region>::iterator nueva_region()
    {
        // Twice the size mapped, then trimmed to the 2 MB boundary inside it.
        void* m = mmap(nullptr, 2 * kRegion, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED) throw std::bad_alloc();
        char* inicio = static_cast<char*>(m);
        char* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(inicio) + kRegion - 1) & ~(kRegion - 1));
        if (base > inicio) munmap(inicio, size_t(base - inicio));
        if (base + kRegion < inicio + 2 * kRegion)
            munmap(base + kRegion, size_t(inicio + 2 * kRegion - (base + kRegion)));
        madvise(base, kRegion, MADV_HUGEPAGE);
        tenida_.fetch_add(kRegion, std::memory_order_relaxed);
        auto donde = std::upper_bound(regiones_.begin(), regiones_.end(), base,
                                      [](const char* b, const Region& x) { return b < x.base; });
        return regiones_.insert(donde, Region{base, 0});
    }

    // Whether any region went.
    bool soltar_libres()
    {
        return std::erase_if(regiones_,
                             [this](const Region& r) {
                                 if (r.ocupados != 0) return false;
                                 munmap(r.base, kRegion);
                                 tenida_.fetch_sub(kRegion, std::memory_order_relaxed);
                                 return true;
                             })
               > 0;
    }

    // The wait (re)starts in the application's thread, or the regions go at once without
    // an application (no event loop to wait in).
    void soltar_mas_tarde()
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) {
            soltar();
            return;
        }
        auto en_su_hilo = [this] { esperar(); };
        if (QThread::currentThread() == app->thread()) esperar();
        else diferir(app, en_su_hilo);
    }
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

    // The wait's end: the free regions go back when the free blocks are many. The heap's
    // free top goes with them: a big list's own vectors (its order, its texts'
    // indexes) were freed into the heap. So it goes when big jobs freed much there.
    void al_cumplirse()
    {
        {
            const std::lock_guard<std::mutex> cierre(mutex_);
            const bool monton = std::exchange(en_el_monton_, 0) > kMemoriaListasGuardada;
            const bool listas = regiones_.size() * kRegion - en_uso_ * kBloque > kMemoriaListasGuardada
                                && soltar_libres();
            if (!monton && !listas) return;
        }
        devolver_memoria_libre();
    }

    mutable std::mutex mutex_;
    std::vector<Region> regiones_; // sorted by address
    size_t en_uso_ = 0;            // blocks in lists
    size_t en_el_monton_ = 0;      // bytes big jobs freed into the heap since the last release
    std::atomic<size_t> tenida_{0};
    QPointer<QTimer> espera_; // the application's own
};

} // namespace

Bloques::Bloques() = default;

Bloques::~Bloques()
{
    ReservaListas& reserva = ReservaListas::comun();
    for (char* b : reservados_)
        if (b) reserva.dejar(b);
    if (!reservados_.empty()) reserva.dejados();
}

char* Bloques::pedir()
{
    if (sueltos_.size() < kSueltos) {
        sueltos_.emplace_back(new char[kBloque]);
        return sueltos_.back().get();
    }
    // Its place first: a block taken is always given back.
    reservados_.push_back(nullptr);
    reservados_.back() = ReservaListas::comun().tomar();
    return reservados_.back();
}

void soltar_memoria_listas() { ReservaListas::comun().soltar(); }

void memoria_dejada_en_el_monton(size_t bytes) { ReservaListas::comun().dejados_en_el_monton(bytes); }

void cumplir_espera_memoria_listas() { ReservaListas::comun().cumplir_espera(); }

size_t memoria_listas() { return ReservaListas::comun().tenida(); }

size_t memoria_listas_libre() { return ReservaListas::comun().libre(); }

} // namespace velmora
