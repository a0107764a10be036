#pragma once
// The hold of a wait for another workstation (core/espera_otro_puesto.h), for the screens'
// thread while it waits on a worker (core/trabajo_aparte.h).

#include "data/hilo_trabajo.h"

#include <optional>

namespace velmora {

// While it lives: the hourglass, no user input, the program's timers and deferred calls
// held until it ends, as in a wait (esperando_otro_puesto() is true meanwhile).
class RetencionPantalla {
public:
    RetencionPantalla();
    ~RetencionPantalla();
    RetencionPantalla(const RetencionPantalla&) = delete;
    RetencionPantalla& operator=(const RetencionPantalla&) = delete;
    // The worker waits for another workstation: the loading window says so as a wait of
    // the screens' thread does, once `esperado_ms` passes the hourglass-only time.
    void esperando(long long esperado_ms, long long limite_ms);
    // The worker waits no more: the loading window's own caption is back.
    void sin_esperar();

private:
    std::optional<RetencionPorTrabajo> por_trabajo_;
};

} // namespace velmora
