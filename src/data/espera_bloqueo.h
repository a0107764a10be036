#pragma once
// How a statement waits for another workstation's lock: inside the engine's busy wait
// on any thread, or, on the screens' thread, outside the engine with the window system
// running (poner_espera_otro_puesto).

#include <atomic>
#include <functional>

struct sqlite3;

namespace velmora {

// How the screens' thread waits for another workstation's lock. Without it a statement
// sleeps inside the engine until the lock comes, and the windows stand still meanwhile.
// Once set, on the thread that set it the engine hands the statement back at once and it
// is tried again after each call of `esperando` (the milliseconds waited so far and the
// busy wait), until the lock comes or the wait runs out: `esperando` lets the window
// system run. `empieza` comes before the first call and `termina` after the last try,
// even when the wait runs out. Nothing of these runs inside the engine, which forbids
// using a connection from its own busy wait. A statement that has already given rows is
// never tried again (it would give them twice); a write outside a transaction runs in a
// transaction of its own (BEGIN IMMEDIATE), so that its commit can wait the same way.
struct EsperaOtroPuesto {
    std::function<void()> empieza;
    std::function<void(long long esperado_ms, long long limite_ms)> esperando;
    std::function<void()> termina;
};
void poner_espera_otro_puesto(EsperaOtroPuesto espera);
// How the screens' thread lets go of its own reads still open (the lists read by parts):
// a statement that must write while one of them holds its read, behind another
// workstation's write, is refused by the engine at once (neither could go on), so it
// lets go of them first and then waits as any other. Letting go is part of the wait, a
// part of about `plazo_ms` at each of its turns, and its time counts in the wait's limit:
// `soltar` gives true once no read of its own is left.
void poner_soltar_lecturas(std::function<bool(int plazo_ms)> soltar);
// Lets go, for about `plazo_ms`, of the reads set by poner_soltar_lecturas: true once none
// is left (or none was set).
bool soltar_lecturas_propias(int plazo_ms);
// How long each turn of the screens' thread reads of the lists it lets go of, in a wait
// and while a worker waits for them (core/trabajo_aparte.h).
inline constexpr int kParteSoltarLecturasMs = 40;
// A connection of its own (a copy's, a compaction's) waits for another workstation as
// the shared one does, `espera_ms` at most: each call of the engine on it that may meet
// a lock (a prepare, a first step, a copy's step) goes through con_espera_otro_puesto.
void esperar_bloqueo_como_el_programa(sqlite3* db, int espera_ms);
int con_espera_otro_puesto(const std::function<int()>& intento);

// A wait for a lock inside the engine on this thread gives up (as when it runs out) once
// `parar` is set: a reader whose read is no longer wanted stops waiting at once. nullptr:
// none. Set on the thread for as long as `parar` lives.
void parar_esperas_de_este_hilo(const std::atomic<bool>* parar);

// A statement of the screens' thread is waiting for another workstation (the screen is
// held meanwhile: core/pantalla_retenida.h).
bool esperando_otro_puesto();

// For the connections of the database engine (data/base_datos.cpp).
// The screens' wait is set and this is its thread.
bool espera_en_este_hilo();
// One call of the engine (a prepare, a step), tried again while it meets another
// workstation's lock, with the screens' wait in between; the hourglass stays.
int con_espera(const std::function<int()>& intento);
// The screens' wait itself (espera_en_este_hilo()): runs `intento` after each turn of
// the window system until it gives true or `limite_ms` runs out (less inside another
// wait: that one's end), with the wait's window and hourglass; false when it ran out.
bool esperar_otro_puesto(long long limite_ms, const std::function<bool()>& intento);
// Takes the hourglass away once the statement has its lock (or gave up).
void quitar_reloj();

} // namespace velmora
