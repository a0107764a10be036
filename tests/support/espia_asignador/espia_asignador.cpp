// Preloaded into a program (LD_PRELOAD), writes each setting the program asks of the
// C library's allocator, "<parameter> <value>" a line, to the file named in
// VELMORA_ESPIA_ASIGNADOR, then hands the call on to the library.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

extern "C" int mallopt(int parametro, int valor)
{
    using Mallopt = int (*)(int, int);
    static const auto real = reinterpret_cast<Mallopt>(dlsym(RTLD_NEXT, "mallopt"));
    if (const char* ruta = std::getenv("VELMORA_ESPIA_ASIGNADOR")) {
        if (FILE* f = std::fopen(ruta, "a")) {
            std::fprintf(f, "%d %d\n", parametro, valor);
            std::fclose(f);
        }
    }
    return real ? real(parametro, valor) : 0;
}
