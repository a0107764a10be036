#pragma once
// Reads that may last longer than a frame (a list's rows, a picker's entries, a panel's
// counts, a reload after long work) run beside the windows, on a reader: a thread that
// lives, with a connection of its own opened once and kept for every read until the shared
// connection closes (a second one starts only while the first is busy); the screens'
// thread, held as during long work (trabajo_aparte.h), receives what was read and shows it. Where a reader cannot run
// (no QApplication, another thread, a transaction of the shared connection open, which a reader could neither see nor
// wait for), the read runs where it is asked for, on the shared connection.
//
//   const QVector<CasaActiva> casas = leer_aparte([] { return casas_activas(); });
//   // A list's rows: ModeloLista::llenar_aparte, behind GridLista::llenar_lista.

#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/filas_leidas.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace velmora {

// A read asked for now can go to a reader.
bool se_lee_aparte();

// Runs `lectura` on a reader with a connection of its own (conexion() there), the screens
// held meanwhile as during long work (the windows answering, a wait for another
// workstation told with the same window and limit), but for what the user does: it acts
// once the read ends, as it would after a read on the screens' own thread
// (EntradaRetenida::despues); its exception is thrown here.
void leer_aparte_sin_valor(const std::function<void()>& lectura);

// The same, giving what `lectura` gives (a value, never a cursor: the reader's connection
// goes on to other reads).
template <class F>
auto leer_aparte(F&& lectura) -> std::invoke_result_t<F&>
{
    return dar_valor(&leer_aparte_sin_valor, lectura);
}

// A read begun now on a reader and waited for later (esperar, which holds the screens as
// leer_aparte does): meanwhile the screens' thread goes on with what needs none of it,
// such as showing the loading window. Where no reader can run, it is read here, at once.
// Gone before it was waited for, the read stops and is waited for (what it refers to
// outlives it).
class LecturaAdelantadaSinValor {
public:
    explicit LecturaAdelantadaSinValor(std::function<void()> lectura);
    ~LecturaAdelantadaSinValor();
    LecturaAdelantadaSinValor(const LecturaAdelantadaSinValor&) = delete;
    LecturaAdelantadaSinValor& operator=(const LecturaAdelantadaSinValor&) = delete;
    // Until its end, `mostrar` called at each turn of the screens' thread (a bar of the
    // screen's own) and what the user does meanwhile dealt with as `entrada` says; its
    // exception is thrown here.
    void esperar(const std::function<void()>& mostrar = {}, EntradaRetenida entrada = EntradaRetenida::despues);

private:
    struct Encargo;
    std::shared_ptr<Encargo> e_; // none: read at once, here
    std::exception_ptr error_;
};

// The same, giving what `lectura` gives (a value, never a cursor):
//   LecturaAdelantada cuenta([&] { return contar_filas(q.sql, q.params); });
//   mostrar_cargando();
//   poner_total_cargando(cuenta.tomar());
template <class T>
class LecturaAdelantada {
public:
    template <class F>
    explicit LecturaAdelantada(F&& lectura)
        : valor_(std::make_shared<std::optional<T>>()),
          lectura_([v = valor_, f = std::forward<F>(lectura)]() mutable { v->emplace(f()); })
    {}
    T tomar(const std::function<void()>& mostrar = {}, EntradaRetenida entrada = EntradaRetenida::despues)
    {
        lectura_.esperar(mostrar, entrada);
        return std::move(**valor_);
    }

private:
    std::shared_ptr<std::optional<T>> valor_; // before the read that fills it
    LecturaAdelantadaSinValor lectura_;
};

template <class F>
LecturaAdelantada(F&&) -> LecturaAdelantada<std::invoke_result_t<F&>>;

// The rows of the cursor `abrir` opens on a reader, read by short parts
// (data/lectura_en_partes.h): no statement of the read holds the database's lock for
// longer than one part, so this workstation's lists keep a writer from its commit for one
// part at most, however long. The screens' thread takes the rows in blocks, in order: the
// rows of the first part as they are read (its first ones at once: a first screen), shown
// while the reader goes on; then, read again on the copies, the rest
// after them when the list's first rows are still those, byte for byte, or else the whole
// list anew (its first block marked FilasLeidas::nueva_lista: the rows shown go).
class LecturaAparte {
public:
    // Starts the reader; its first block holds `primeras` rows (or fewer, at the end).
    LecturaAparte(std::function<Cursor()> abrir, qint64 primeras);
    // The reader stops at its next row (a statement it waits in is interrupted).
    ~LecturaAparte();
    LecturaAparte(const LecturaAparte&) = delete;
    LecturaAparte& operator=(const LecturaAparte&) = delete;

    // Holds the screens, as leer_aparte, until `filas` rows or the first part's (all:
    // negative, and every block read was taken) were read, or the read ended; `recibir` is called at each turn of
    // the screens' thread with the blocks read meanwhile (tomar).
    void esperar(qint64 filas, const std::function<void()>& recibir);
    // Waits up to `ms`, without letting anything run, for a block not taken yet or the end.
    void esperar_bloque(int ms);
    // The next block read (nullptr when none is ready), without waiting. Once the last
    // block was taken, a failure of the reader is thrown here (ErrorBD as it came).
    std::unique_ptr<FilasLeidas> tomar();
    // Every row was read and taken.
    bool terminada() const;

private:
    struct Estado;
    std::shared_ptr<Estado> e_;
};

} // namespace velmora
