#include "data/memoria_programa.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

namespace velmora {

namespace {

constexpr int kUmbralMmap = 32 << 20;
constexpr int kUmbralRecorte = 256 << 20;
// Free heap left under memory in use, after the top's trim, above which its pages go too:
// a screen's few megabytes stay for the next one, a big list's vectors freed under what
// a preview left in the heap (some 20 MB) do not.
constexpr size_t kLibreEnMedio = size_t(8) << 20;
// The library's own pad at the heap's top, and the most of the top kept for the next screen.
constexpr size_t kRellenoCima = size_t(128) << 10;
constexpr size_t kCimaGuardada = size_t(8) << 20;

// The heap's free top goes, but for `guardar_en_cima`; with `medio`, also its free pages
// under memory in use, when they are many.
void devolver(size_t guardar_en_cima, bool medio = true)
{
    // The library trims the heap's top (but for its pad) when a freed block of 64 KB or
    // more leaves the top over the trim threshold: lowered for one such free, the top
    // goes and the rest of the heap is left alone.
    mallopt(M_TOP_PAD, int(std::max(guardar_en_cima, kRellenoCima)));
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
    void* volatile disparo = std::malloc(size_t(128) << 10);
    std::free(disparo);
    mallopt(M_TRIM_THRESHOLD, kUmbralRecorte);
    mallopt(M_TOP_PAD, int(kRellenoCima));
    // A big job's freed blocks left under memory still in use (another thread's): the
    // whole heap's free pages go, as they are many.
    if (!medio) return;
    const struct mallinfo2 m = mallinfo2();
    if (m.fordblks > m.keepcost + kLibreEnMedio) malloc_trim(guardar_en_cima);
}

} // namespace

void ajustar_memoria_programa()
{
    mallopt(M_MMAP_THRESHOLD, kUmbralMmap);
    mallopt(M_TRIM_THRESHOLD, kUmbralRecorte);
    mallopt(M_TOP_PAD, int(kRellenoCima));
}

void devolver_memoria_libre() { devolver(kCimaGuardada); }

// The free that trims is made here, in this thread's heap, and up to 8 MB of its top stay
// for the next job, as a screen's do: the library's trim settings are the process's, and
// a free of the windows' thread meanwhile trims their heap's top to the same.
MemoriaDeUnTrabajo::~MemoriaDeUnTrabajo() { devolver(kCimaGuardada, false); }

} // namespace velmora
