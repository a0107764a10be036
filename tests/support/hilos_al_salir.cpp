#include "support/hilos_al_salir.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace velmora::prueba {

namespace {

// The process's threads, from the kernel's own count (0 when it cannot be read).
int hilos_del_proceso()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char linea[256];
    int hilos = 0;
    while (std::fgets(linea, sizeof linea, f))
        if (std::strncmp(linea, "Threads:", 8) == 0) {
            hilos = std::atoi(linea + 8);
            break;
        }
    std::fclose(f);
    return hilos;
}

// Registered before the threads' pools exist, it runs after they are destroyed (exit
// runs its handlers last registered first) and before the leak check (registered at
// start-up, before main).
void al_salir()
{
    for (int i = 0; i < 5000 && hilos_del_proceso() > 1; ++i) usleep(1000);
}

} // namespace

void esperar_hilos_al_salir() { std::atexit(al_salir); }

} // namespace velmora::prueba
