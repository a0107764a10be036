#pragma once
// Work that lasts longer than a frame (a write of many rows and its commit, an export, a
// purge, a copy) runs on a worker thread, beside the windows, never on them: the screens'
// thread holds the screen meanwhile and keeps answering the window system.
//   trabajo_aparte(QStringLiteral("Emitiendo recibos ..."), [&](AvanceTrabajo& a) {
//       a.poner_total(n);
//       for (...) { ...; a.avanzar(); }
//   });

#include "core/pantalla_retenida.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <functional>
#include <optional>
#include <type_traits>

namespace velmora {

// What a long job tells the screens' thread while it runs (any thread may call it).
class AvanceTrabajo {
public:
    void poner_total(qint64 total) { total_ = total; }     // the bar's length
    void avanzar(qint64 hechos = 1) { hechos_ += hechos; } // adds to the bar
    void poner_hechos(qint64 hechos) { hechos_ = hechos; }
    qint64 total() const { return total_; }
    qint64 hechos() const { return hechos_; }

private:
    std::atomic<qint64> total_{0}, hechos_{0};
};

// Runs `trabajo` on a worker thread while the screens' thread holds the screen
// (core/pantalla_retenida.h, as the wait for another workstation does) with the hourglass,
// the loading window titled `titulo` (or the one already shown) shows the bar
// of `avance`, and the windows keep answering. Given `mostrar`, no loading window opens:
// it is called at each turn of the screens' thread to show `avance` in the caller's own
// window. On the worker, conexion() (data/base_datos.h) is a connection of the worker's own
// on the same file, opened as the shared one is, so data functions run there unchanged; it
// is closed at the end (with the shared connection closed, the worker has none: work on
// files of its own, a copy). When the worker meets another
// workstation's lock, the loading window says so with the same wait caption and limit as a
// statement of the screens' thread; meanwhile the screens' thread lets go of this
// workstation's own half-read lists (ModeloLista::leer_pendientes) in parts with its turns,
// so that they never keep the worker from its commit. An exception of the worker, or of
// `mostrar`, is thrown here once the worker has ended, the loading window closed and the
// hold is over (the caller tells it once); a worker that waits on `mostrar` must not wait
// on it past its failure. Without a QApplication, on a worker
// already, or within a transaction of the shared connection (the worker could never get its
// lock), it just runs `trabajo` here.
// With EntradaRetenida::despues (a read, core/lectura_aparte.h), what the user does
// meanwhile acts after it, unless a wait for another workstation showed.
void trabajo_aparte(const QString& titulo, const std::function<void(AvanceTrabajo&)>& trabajo,
                    const std::function<void(const AvanceTrabajo&)>& mostrar = {},
                    EntradaRetenida entrada = EntradaRetenida::a_nadie);

// The same hold, without a loading window, around work that already runs on a thread that
// lives on after it (a reader, core/lectura_aparte.h): no thread is started and no
// connection opened. `terminado(ms)` waits up to `ms` for the work's end and gives true
// once it ended; `mostrar` is called at each turn. An exception of `mostrar` is thrown here
// at once: the caller stops its work.
void retener_hasta(const std::function<bool(int ms)>& terminado, const std::function<void()>& mostrar,
                   EntradaRetenida entrada);

// A save (a card's write and its commit: a sync of the disk) is long work too, short as it
// mostly is: `guardar` runs through trabajo_aparte, without a loading window (the
// hourglass shows; a wait for another workstation opens the wait's window, with its
// caption and limit). What the user does meanwhile goes to no one. The card gathers the
// values from its controls first; `guardar` only calls data functions with them (never a
// control, nor a member of the screen) and keeps a save of several statements in one
// transaction of the worker's connection, so that a failure leaves nothing half done. Its
// exception is thrown here once the hold is over: the card tells it, once, and tells a
// success only after the save.
//   const Alta alta = guardar_aparte([&] { return anadir_cliente(k, hoy); });
void guardar_aparte_sin_valor(const std::function<void()>& guardar);

// What `f` gives, run by `correr`, a runner of work that gives nothing (guardar_aparte_sin_valor,
// leer_aparte_sin_valor): a value, never a cursor (the worker's connection is gone after it).
template <class F>
auto dar_valor(void (*correr)(const std::function<void()>&), F&& f) -> std::invoke_result_t<F&>
{
    using R = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<R>) {
        correr(f);
    } else {
        std::optional<R> r;
        correr([&] { r.emplace(f()); });
        return std::move(*r);
    }
}

template <class F>
auto guardar_aparte(F&& guardar) -> std::invoke_result_t<F&>
{
    return dar_valor(&guardar_aparte_sin_valor, guardar);
}

// Work that touches no database but may wait on the system (a printer set up: the print
// system's plugin loaded, the print server asked; a program looked for and started): beside the windows as a save is,
// without a loading window, what the user does meanwhile going to no one; no connection is opened for it. Its exception
// is thrown here once the hold is over.
void aparte_sin_base(const std::function<void()>& trabajo);
// A worker of trabajo_aparte is running (on any thread).
bool trabajo_aparte_en_curso();

} // namespace velmora
