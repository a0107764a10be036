#pragma once
// Heap bytes in use and their peak, counted by wrapping the C allocator, so that
// Qt's, SQLite's and our own allocations all count. Include in one file of a bench.
// Counting runs only while a measure is open, and costs time (up to half as much again
// on a list of many small allocations): a bench counts in a run of its own, untimed.
//   const double mb = memoria::pico_mb([&] { ...work... });
// or, around untimed work:
//   const auto base = memoria::empezar();  ...work...  memoria::pico_anadido(base)

#include "core/lista.h"
#include "data/almacen_lista.h"

#include <atomic>
#include <cstddef>
#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_realloc(void*, size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_memalign(size_t, size_t);
}

namespace memoria {

inline std::atomic<long long> en_uso{0};
inline std::atomic<long long> pico{0};
inline std::atomic<bool> contando{false};

inline void sumar(void* p)
{
    if (!p || !contando.load(std::memory_order_relaxed)) return;
    const long long n = static_cast<long long>(malloc_usable_size(p));
    const long long ahora = en_uso.fetch_add(n, std::memory_order_relaxed) + n;
    long long k = pico.load(std::memory_order_relaxed);
    while (ahora > k && !pico.compare_exchange_weak(k, ahora, std::memory_order_relaxed)) {}
}

// A block allocated before the measure counts too: the measure is of the heap in
// use, which its freeing lowers.
inline void restar(void* p)
{
    if (p && contando.load(std::memory_order_relaxed))
        en_uso.fetch_sub(static_cast<long long>(malloc_usable_size(p)), std::memory_order_relaxed);
}

// Starts a measure (counting on): the peak goes back to what is in use now, which is
// returned. The memory big lists keep for the next fill is given back first (when
// none is open), so that a measured fill counts all it takes.
inline long long empezar()
{
    velmora::soltar_memoria_listas();
    const long long base = en_uso.load();
    pico.store(base);
    contando.store(true);
    return base;
}
// Ends the measure (counting off): the bytes the heap grew to above `base` at its
// highest since empezar().
inline long long pico_anadido(long long base)
{
    contando.store(false);
    return pico.load() - base;
}
inline double mb(long long bytes) { return double(bytes) / (1024.0 * 1024.0); }

// The peak heap added by one run of `f` (MB), a run of its own outside the timed ones.
template <class F>
double pico_mb(F&& f)
{
    const long long base = empezar();
    f();
    return mb(pico_anadido(base));
}

} // namespace memoria

// Under the sanitizers the allocator is theirs: nothing is wrapped and peaks read 0.
#ifndef VELMORA_SANITIZADO
extern "C" {
void* malloc(size_t n)
{
    void* p = __libc_malloc(n);
    memoria::sumar(p);
    return p;
}
void free(void* p)
{
    memoria::restar(p);
    __libc_free(p);
}
void* calloc(size_t a, size_t b)
{
    void* p = __libc_calloc(a, b);
    memoria::sumar(p);
    return p;
}
void* realloc(void* p, size_t n)
{
    memoria::restar(p);
    void* q = __libc_realloc(p, n);
    if (q) memoria::sumar(q);
    else if (n != 0) memoria::sumar(p); // failed: the old block stays
    return q;
}
void* memalign(size_t a, size_t n)
{
    void* p = __libc_memalign(a, n);
    memoria::sumar(p);
    return p;
}
void* aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
int posix_memalign(void** r, size_t a, size_t n)
{
    void* p = memalign(a, n);
    if (!p) return 12; // ENOMEM
    *r = p;
    return 0;
}
}
#endif
