#pragma once
// What a worker of core/trabajo_aparte.h needs of the data ground: a connection of its
// own behind conexion(), and its waits for a lock told to the screens' thread.

#include <QString>
#include <functional>
#include <memory>

namespace velmora {

class ConexionBD;

// While it lives, conexion() on the thread that made it is a connection of that thread's
// own on the database file `ruta`, opened as the shared one (the same functions,
// collation, busy wait and journal), so that the data functions run there unchanged.
// Made, used and dropped on one worker thread. Throws ErrorBD.
class ConexionDelHilo {
public:
    explicit ConexionDelHilo(const QString& ruta);
    ~ConexionDelHilo();
    ConexionDelHilo(const ConexionDelHilo&) = delete;
    ConexionDelHilo& operator=(const ConexionDelHilo&) = delete;

private:
    std::unique_ptr<ConexionBD> c_;
};
// A ConexionDelHilo is in use on this thread.
bool hay_conexion_del_hilo();

// Called as the shared connection closes (or opens another file), before it does: the
// connections kept on its file by threads that live (the readers) close too.
void al_cerrar_la_compartida(std::function<void()> cerrar);

// A worker's waits for a lock (inside the engine's busy wait, or a flush waiting for a
// read) are told to the screens' thread, which shows them as its own and lets go of its
// own reads meanwhile: set on the worker's thread for its whole work.
void avisar_esperas_de_este_hilo(bool avisar);
// When the worker's wait in course began (reloj_esperas_ms()), 0 while it waits for nothing.
long long espera_de_trabajo_desde();
long long reloj_esperas_ms();
// A wait of such a thread outside the engine begins (true) or ends (false).
void marcar_espera_de_trabajo(bool esperando);

} // namespace velmora
