#pragma once
// While another workstation holds the database, a statement of the screens' thread
// waits for it with the window system running: the hourglass at once, then the loading
// window saying what it waits for, with the wait's time on its bar. What the user
// clicks or types meanwhile goes to no one.

#include "data/espera_bloqueo.h"

#include <optional>

class QObject;

namespace velmora {

// Sets that wait for the program's connections (data/base_datos.h); once, at start-up,
// on the screens' thread. Running it again changes nothing.
void esperar_otro_puesto_en_pantalla();

// A watch of the windows (a test's, a bench's timer measuring how long they stand still)
// whose timer events keep coming while a statement waits for another workstation, when
// every timer of the program's own is held. Never for the program's own objects.
void vigilar_durante_esperas(QObject* reloj);

// The same hold as a wait's, for the screens' thread while it waits on a worker
// (core/trabajo_aparte.h): the hourglass, no user input, the program's timers and deferred
// calls held until it ends (esperando_otro_puesto() is true meanwhile).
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

// The loading window's caption while it waits for another workstation (short: it fits
// the window's title bar).
inline constexpr const char* kTituloEsperaOtroPuesto = "Base de datos ocupada";
inline constexpr const char* kTextoEsperaOtroPuesto = "Esperando...";
// How long a wait shows only the hourglass.
inline constexpr int kEsperaSinVentanaMs = 150;

} // namespace velmora
