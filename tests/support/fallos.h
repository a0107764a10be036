#pragma once
// Faults a test can put a database file through: another connection writing at
// the same time, a damaged page, a file or folder that cannot be written.

#include "data/base_datos.h"

#include <QFileDevice>
#include <QString>
#include <atomic>
#include <csignal>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <thread>

namespace velmora::prueba {

// A second connection (in a thread of its own, as another program would be) that
// commits one row of clientes at a time, named "otro <n>", until told to stop,
// then writes one last row ("otro final"). Counts what it committed.
class EscritorConcurrente {
public:
    explicit EscritorConcurrente(const QString& ruta);
    ~EscritorConcurrente();
    // Waits until at least `n` rows are committed (false after 10 s).
    bool esperar_filas(int n) const;
    // Stops the loop, writes the last row and gives whether it succeeded.
    bool parar();
    int confirmadas() const { return confirmadas_; }
    int fallidas() const { return fallidas_; }

private:
    QString ruta_;
    std::atomic<bool> parar_{false};
    std::atomic<int> confirmadas_{0};
    std::atomic<int> fallidas_{0};
    std::atomic<bool> final_ok_{false};
    std::thread hilo_;
};

// Another program reading the database (a read transaction under way, so the
// exclusive lock is refused) while it lives; the busy wait is 50 ms meanwhile.
class LectorEnCurso {
public:
    explicit LectorEnCurso(const QString& ruta);
    ~LectorEnCurso();
    // Ends the read (and the short wait) before the test looks at the file.
    void soltar();
private:
    ConexionBD c_;
};

// Overwrites the root page of `tabla` in the database file with garbage, as a
// failing disk would: the file still opens, reading the table fails.
void danar_tabla(const QString& ruta, const QString& tabla);

// Runs `al_confirmar` at each commit of a write on the shared connection while it
// lives, and on every connection opened meanwhile (a save's worker); a false answer
// turns that commit into a failure (rolled back), as a disk refusing the write would.
class ConfirmacionVigilada {
public:
    explicit ConfirmacionVigilada(std::function<bool()> al_confirmar);
    ~ConfirmacionVigilada();
private:
    std::function<bool()> al_confirmar_;
};

// While it lives, `tabla` is a view of itself whose row `id` fails when its `columna` is
// read (an integer overflow in the engine), after the rows before it in id order: a read
// that fails half-way, on whichever connection reads it.
class FilaQueFalla {
public:
    FilaQueFalla(const QString& tabla, const QString& columna, qint64 id);
    ~FilaQueFalla();
    FilaQueFalla(const FilaQueFalla&) = delete;
    FilaQueFalla& operator=(const FilaQueFalla&) = delete;

private:
    QString tabla_;
};

// Makes a file or folder unwritable while it lives, also for root (which file
// permissions do not stop): the immutable attribute as root, else the mode.
// `valido()` is false when neither can be set; the test is then skipped.
class SinEscritura {
public:
    explicit SinEscritura(const QString& ruta);
    ~SinEscritura();
    bool valido() const { return valido_; }
private:
    QString ruta_;
    bool valido_ = false;
    bool inmutable_ = false;
};

// Makes a file unreadable while it lives, as a file the user that runs the program may
// not read (chmod 000): its mode, and for root, whom no mode stops, this thread's and the
// reader's file-system identity that of another user (files of the test's folders are then out
// of its reach too, as they are for a user not allowed into them). `valido()` is false
// when the file can still be read; the test is then skipped.
class SinLectura {
public:
    explicit SinLectura(const QString& ruta);
    ~SinLectura();
    SinLectura(const SinLectura&) = delete;
    SinLectura& operator=(const SinLectura&) = delete;
    bool valido() const { return valido_; }
private:
    QString ruta_;
    QFileDevice::Permissions antes_;
    bool otro_usuario_ = false;
    bool valido_ = false;
};

// A disk that is full past `bytes` while it lives: no file of this process grows
// beyond that size (its RLIMIT_FSIZE, with SIGXFSZ ignored, so a write past it fails
// with EFBIG as one on a full disk fails with ENOSPC). Everything the process writes
// is limited, the test database too: keep `bytes` above its size, or the database
// idle meanwhile. The old limit and signal action come back at the end.
class DiscoLleno {
public:
    explicit DiscoLleno(qint64 bytes);
    ~DiscoLleno();
    DiscoLleno(const DiscoLleno&) = delete;
    DiscoLleno& operator=(const DiscoLleno&) = delete;
private:
    rlimit antes_{};
    struct sigaction senal_antes_ {};
};

// The disk under the shared connection's database file while it lives: each sync of
// the file (the engine's own, or the one the connection runs aside) takes `demora_ms`;
// the next `fallan` of them then fail with `fallo` as their errno. `hechas()` counts
// the syncs ended.
class SincroniaVigilada {
public:
    SincroniaVigilada();
    ~SincroniaVigilada();
    SincroniaVigilada(const SincroniaVigilada&) = delete;
    SincroniaVigilada& operator=(const SincroniaVigilada&) = delete;
    std::atomic<int> fallo{0};
    std::atomic<int> fallan{0};
    std::atomic<int> demora_ms{0};
    int hechas() const { return hechas_; }
    // Wait until `n` syncs have started, or ended (false after 10 s).
    bool esperar_empezadas(int n) const;
    bool esperar_hechas(int n) const;

private:
    static int sincronizar(sqlite3_file* f, int flags);
    static int controlar(sqlite3_file* f, int op, void* arg);
    sqlite3_file* fichero_ = nullptr;
    const sqlite3_io_methods* originales_ = nullptr;
    sqlite3_io_methods vigilados_{};
    std::atomic<int> empezadas_{0};
    std::atomic<int> hechas_{0};
    std::atomic<int> ultimo_errno_{0};
};

} // namespace velmora::prueba
