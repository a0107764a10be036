#include "data/memoria_programa.h"

#include <malloc.h>

#include <cstdlib>

namespace velmora {

namespace {

constexpr int kUmbralMmap = 32 << 20;
constexpr int kUmbralRecorte = 256 << 20;
// Free heap left under memory in use, after the top's trim, above which its pages go too.
constexpr size_t kLibreEnMedio = size_t(24) << 20;

} // namespace

void ajustar_memoria_programa()
{
    mallopt(M_MMAP_THRESHOLD, kUmbralMmap);
    mallopt(M_TRIM_THRESHOLD, kUmbralRecorte);
}

void devolver_memoria_libre()
{
    // The library trims the heap's top (but for its small pad) when a freed block of
    // 64 KB or more leaves the top over the trim threshold: lowered for one such free,
    // the top goes and the rest of the heap is left alone.
    mallopt(M_TRIM_THRESHOLD, 1 << 20);
    void* volatile disparo = std::malloc(size_t(128) << 10);
    std::free(disparo);
    mallopt(M_TRIM_THRESHOLD, kUmbralRecorte);
    // A big job's freed blocks left under memory still in use (another thread's): the
    // whole heap's free pages go, as they are many.
    const struct mallinfo2 m = mallinfo2();
    if (m.fordblks > m.keepcost + kLibreEnMedio) malloc_trim(0);
}

} // namespace velmora
