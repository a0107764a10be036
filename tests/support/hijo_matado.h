#pragma once
// A forked child that kills itself (kill -9) at a point of its work: the test waits for
// its end and sees that it was killed, not ended on its own.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velmora::prueba {

enum class FinHijo {
    Matado,  // killed by a signal, as the work meant
    Termino, // ended on its own: the point was never reached
    Colgado, // still running after `decimas` tenths of a second: killed here
};

inline FinHijo esperar_hijo_matado(pid_t hijo, int decimas = 600)
{
    int estado = 0;
    for (int i = 0; i < decimas && ::waitpid(hijo, &estado, WNOHANG) == 0; ++i) ::usleep(100'000);
    if (::waitpid(hijo, &estado, WNOHANG) == 0) {
        ::kill(hijo, SIGKILL);
        ::waitpid(hijo, &estado, 0);
        return FinHijo::Colgado;
    }
    return WIFSIGNALED(estado) ? FinHijo::Matado : FinHijo::Termino;
}

} // namespace velmora::prueba
