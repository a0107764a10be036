#pragma once
// While another workstation holds the database, a statement of the screens' thread
// waits for it with the window system running: the hourglass at once, then the loading
// window saying what it waits for, with the wait's time on its bar. What the user
// clicks or types meanwhile goes to no one.

class QObject;

namespace velmora {

// Sets that wait for the program's connections (data/base_datos.h); once, at start-up,
// on the screens' thread. Running it again changes nothing.
void esperar_otro_puesto_en_pantalla();

// A watch of the windows (a test's, a bench's timer measuring how long they stand still)
// whose timer events keep coming while a statement waits for another workstation, when
// every timer of the program's own is held. Never for the program's own objects.
void vigilar_durante_esperas(QObject* reloj);

// The loading window's caption while it waits for another workstation (short: it fits
// the window's title bar).
inline constexpr const char* kTituloEsperaOtroPuesto = "Base de datos ocupada";
inline constexpr const char* kTextoEsperaOtroPuesto = "Esperando...";
// How long a wait shows only the hourglass.
inline constexpr int kEsperaSinVentanaMs = 150;

} // namespace velmora
