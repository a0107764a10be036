#pragma once
// While another workstation holds the database, a statement of the screens' thread
// waits for it with the window system running: the hourglass at once, then the loading
// window saying what it waits for, with the wait's time on its bar. What the user
// clicks or types meanwhile goes to no one.

#include "core/pantalla_retenida.h"

#include <functional>

namespace velmora {

// Sets that wait for the program's connections (data/base_datos.h); once, at start-up,
// on the screens' thread. Running it again changes nothing. `soltar_lecturas` is how the
// screens' thread lets go of its own reads still open meanwhile (the lists read by parts:
// ModeloLista::leer_pendientes, which stands above this wait; poner_soltar_lecturas of
// data/espera_bloqueo.h).
void esperar_otro_puesto_en_pantalla(std::function<bool(int plazo_ms)> soltar_lecturas);

// A worker's wait for another workstation, for the screens' thread that holds the screen
// for it (core/trabajo_aparte.h): the loading window says so as a wait of the screens'
// thread does, once `esperado_ms` passes the hourglass-only time (a window of its own
// when none shows, its bar the wait's time); sin_espera_de_trabajo() when the worker
// waits no more gives the loading window back its own caption.
void espera_de_trabajo(long long esperado_ms, long long limite_ms);
void sin_espera_de_trabajo();

// The loading window's caption while it waits for another workstation (short: it fits
// the window's title bar).
inline constexpr const char* kTituloEsperaOtroPuesto = "Base de datos ocupada";
inline constexpr const char* kTextoEsperaOtroPuesto = "Esperando...";
// How long a wait shows only the hourglass.
inline constexpr int kEsperaSinVentanaMs = 150;

} // namespace velmora
