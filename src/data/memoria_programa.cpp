#include "data/memoria_programa.h"

#include <malloc.h>

namespace velmora {

void ajustar_memoria_programa()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

void devolver_memoria_libre() { malloc_trim(0); }

} // namespace velmora
