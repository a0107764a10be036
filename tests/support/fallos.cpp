/*
 * Brings about real trouble for code that uses files and SQLite: rival connections, a damaged
 * table, refused commits, slow or failing syncs, an unreadable row, files without permissions and
 * a size limit on writes. Apart from danar_tabla, each is an object that starts its trouble when
 * made and ends it when destroyed, so its lifetime is the span of the fault. Those that hook into
 * the shared connection need it to stay open, and the same one, until they end. The commit and
 * sync watchers are each reached through one global pointer, so only one of each kind may live at
 * a time.
 */
#include "support/fallos.h"

#include "core/lectura_aparte.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace velmora::prueba {

namespace {

// Outside a transaction the step also commits, so true means the row is in the database; a lock
// that outlasts the timeout gives false.
bool insertar(sqlite3* db, const QByteArray& nombre)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "insert into clientes (nombre) values (?)", -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(st, 1, nombre.constData(), nombre.size(), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

} // namespace

EscritorConcurrente::EscritorConcurrente(const QString& ruta) : ruta_(ruta)
{
    hilo_ = std::thread([this] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(ruta_).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // A row counts as failed only after waiting up to 20 s for the lock.
        sqlite3_busy_timeout(db, 20000);
        for (int i = 0; !parar_; ++i) {
            if (insertar(db, QByteArray("otro ") + QByteArray::number(i))) ++confirmadas_;
            else ++fallidas_;
            QThread::msleep(1);
        }
        final_ok_ = insertar(db, "otro final");
        sqlite3_close(db);
    });
}

EscritorConcurrente::~EscritorConcurrente()
{
    parar_ = true;
    if (hilo_.joinable()) hilo_.join();
}

// Gives up after 60 s; the count is compared once more at the end, so the result tells which way
// the loop ended.
bool EscritorConcurrente::esperar_filas(int n) const
{
    QElapsedTimer t;
    t.start();
    while (confirmadas_ < n && t.elapsed() < 60000) QThread::msleep(2);
    return confirmadas_ >= n;
}

bool EscritorConcurrente::parar()
{
    parar_ = true;
    // The thread writes final_ok_ on its way out, so it must be joined before that is read. A
    // second call finds it joined and returns the same value.
    if (hilo_.joinable()) hilo_.join();
    return final_ok_;
}

LectorEnCurso::LectorEnCurso(const QString& ruta)
{
    c_.abrir(ruta);
    c_.comenzar(false);
    c_.consulta(QStringLiteral("select count(*) from sqlite_master")); // takes and holds the read lock
    ConexionBD::espera_bloqueo(50);
}

LectorEnCurso::~LectorEnCurso() { soltar(); }

void LectorEnCurso::soltar()
{
    // Lets the destructor run after a test has already let go by hand.
    if (!c_.abierta()) return;
    ConexionBD::espera_bloqueo(30000);
    c_.cerrar();
}

// Asks SQLite where the table's root page is, closes the connection and overwrites that page in
// the file. Pages count from 1, so page 5 of 4096 bytes starts at byte 16384. The table's other
// pages and the schema stay as they were.
void danar_tabla(const QString& ruta, const QString& tabla)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    int pagina = 0, tamano = 4096;
    sqlite3_prepare_v2(db, "select rootpage from sqlite_master where name=?", -1, &st, nullptr);
    const QByteArray t = tabla.toUtf8();
    sqlite3_bind_text(st, 1, t.constData(), t.size(), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) pagina = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) tamano = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    QFile f(ruta);
    // A page of 0 means no such table was found, and page 1 holds the file header and the schema;
    // neither is overwritten.
    if (pagina < 2 || !f.open(QIODevice::ReadWrite)) return;
    f.seek(qint64(pagina - 1) * tamano);
    f.write(QByteArray(tamano, char(0x5a)));
}

namespace {

// The one that lives, for every connection's commit hook.
std::atomic<const std::function<bool()>*> al_confirmar_vigilado{nullptr};

// A non-zero return makes SQLite roll back instead of committing, so a function that gives false
// refuses the commit. With no watcher living, commits pass.
int confirmar_vigilado(void*)
{
    const std::function<bool()>* f = al_confirmar_vigilado.load();
    return f && !(*f)() ? 1 : 0;
}

// Run by the engine for each connection opened while one lives (a save's worker opens its own).
int vigilar_conexion_nueva(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_commit_hook(db, confirmar_vigilado, nullptr);
    return SQLITE_OK;
}

} // namespace

ConfirmacionVigilada::ConfirmacionVigilada(std::function<bool()> al_confirmar) : al_confirmar_(std::move(al_confirmar))
{
    al_confirmar_vigilado = &al_confirmar_;
    // An auto extension runs only for connections opened later; the shared one is already open and
    // is hooked by hand.
    sqlite3_commit_hook(conexion().manejador(), confirmar_vigilado, nullptr);
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(vigilar_conexion_nueva));
}

ConfirmacionVigilada::~ConfirmacionVigilada()
{
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(vigilar_conexion_nueva));
    sqlite3_commit_hook(conexion().manejador(), nullptr, nullptr);
    // A connection opened meanwhile that still lives (a reader's) commits freely from now on.
    al_confirmar_vigilado = nullptr;
}

// Puts a view in the table's place in which `columna` cannot be read for one row. For id 7, id - 7
// - 9223372036854775807 - 1 is the smallest 64-bit integer, and SQLite's abs() fails on it with an
// integer overflow; other rows read as usual. SQLite does not write through a plain view, so this
// suits reads only.
FilaQueFalla::FilaQueFalla(const QString& tabla, const QString& columna, qint64 id) : tabla_(tabla)
{
    const Consulta columnas = conexion().consulta(QStringLiteral("select name from pragma_table_info(?)"), {tabla});
    QStringList lista;
    for (int i = 0; i < columnas.total(); ++i) {
        const QString nombre = columnas.valor(i, 0).toString(), c = u'"' + nombre + u'"';
        lista << (nombre == columna ? QStringLiteral("case when id = %1 then abs(id - %1 - 9223372036854775807 - 1) "
                                                     "else %2 end as %2")
                                          .arg(id)
                                          .arg(c)
                                    : c);
    }
    // The names were read above, while the table still had its own; renaming it frees that name
    // for the view.
    conexion().ejecutar(QStringLiteral("alter table %1 rename to %1_guardada").arg(tabla_));
    conexion().ejecutar(QStringLiteral("create view %1 as select %2 from %1_guardada").arg(tabla_, lista.join(u',')));
}

FilaQueFalla::~FilaQueFalla()
{
    // The view goes first, as it holds the name the table gets back.
    conexion().ejecutar(QStringLiteral("drop view %1").arg(tabla_));
    conexion().ejecutar(QStringLiteral("alter table %1_guardada rename to %1").arg(tabla_));
}

SinEscritura::SinEscritura(const QString& ruta) : ruta_(ruta)
{
    // Root may write whatever the permission bits say, so the immutable flag is used instead.
    // Where the file system refuses it, valido_ is not set by this branch.
    if (::geteuid() == 0) {
        const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return;
        int flags = 0;
        // The present flags are read first, so that only this one changes.
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            inmutable_ = valido_ = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return;
    }
    QFile::Permissions p = QFile::permissions(ruta);
    p &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    valido_ = QFile::setPermissions(ruta, p);
}

SinEscritura::~SinEscritura()
{
    if (!valido_) return;
    if (inmutable_) {
        // Read-only is enough to change flags, and an immutable file cannot be opened for writing.
        const int fd = ::open(QFile::encodeName(ruta_).constData(), O_RDONLY | O_NONBLOCK);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0) ::close(fd);
        return;
    }
    QFile::setPermissions(ruta_, QFile::permissions(ruta_) | QFile::WriteOwner);
}

SinLectura::SinLectura(const QString& ruta) : ruta_(ruta), antes_(QFile::permissions(ruta))
{
    if (!QFile::setPermissions(ruta, {})) return;
    if (::geteuid() == 0) {
        // Root would read the file despite its empty permissions, so file access passes to an
        // ordinary user's identity.
        constexpr uid_t nadie = 65534;
        // The identity is a thread's own: the reader's, which reads beside the windows (its
        // connection opened before), is changed as well.
        leer_aparte_sin_valor([] { ::setfsuid(nadie); });
        ::setfsuid(nadie);
        // setfsuid reports no error, only the previous identity. Passing -1 changes nothing and so
        // tells whether the call before it took effect.
        otro_usuario_ = ::setfsuid(uid_t(-1)) == int(nadie);
    }
    QFile f(ruta);
    // Tested by trying: the object is valid only if the file really cannot be opened.
    valido_ = !f.open(QIODevice::ReadOnly);
}

SinLectura::~SinLectura()
{
    // The identity comes back first, since nadie could not change the permissions of a file it
    // does not own.
    if (otro_usuario_) {
        ::setfsuid(0);
        leer_aparte_sin_valor([] { ::setfsuid(0); });
    }
    QFile::setPermissions(ruta_, antes_);
}

// Caps the size of files this process writes: with 8192, a write starting at that offset fails.
// The error is EFBIG, not the ENOSPC of a full disc. SIGXFSZ would end the process by default, so
// it is ignored before the limit is set.
DiscoLleno::DiscoLleno(qint64 bytes)
{
    struct sigaction ignorar {};
    ignorar.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignorar, &senal_antes_);
    getrlimit(RLIMIT_FSIZE, &antes_);
    rlimit lleno = antes_;
    // Only the soft limit is lowered; the hard one stays, so the destructor can raise it again
    // without privileges.
    lleno.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &lleno);
}

DiscoLleno::~DiscoLleno()
{
    // The limit goes before the signal's old handling returns, so no write can meet both.
    setrlimit(RLIMIT_FSIZE, &antes_);
    sigaction(SIGXFSZ, &senal_antes_, nullptr);
}

namespace {
// The callbacks receive only SQLite's file object, so they find their watcher here.
SincroniaVigilada* sincronia_vigilada = nullptr;
}

// Swaps the method table of the main database file for a copy with two entries replaced. The
// original is shared by other files and stays untouched. Journal and WAL files have file objects
// of their own, so their syncs are not counted.
SincroniaVigilada::SincroniaVigilada()
{
    sqlite3_file_control(conexion().manejador(), "main", SQLITE_FCNTL_FILE_POINTER, &fichero_);
    originales_ = fichero_->pMethods;
    vigilados_ = *originales_;
    vigilados_.xSync = sincronizar;
    vigilados_.xFileControl = controlar;
    // Set before the table is swapped, because the callbacks use it without checking.
    sincronia_vigilada = this;
    fichero_->pMethods = &vigilados_;
}

SincroniaVigilada::~SincroniaVigilada()
{
    fichero_->pMethods = originales_;
    sincronia_vigilada = nullptr;
}

namespace {
bool esperar_cuenta(const std::atomic<int>& cuenta, int n)
{
    QElapsedTimer t;
    t.start();
    while (cuenta < n && t.elapsed() < 60000) QThread::msleep(1);
    return cuenta >= n;
}
} // namespace

bool SincroniaVigilada::esperar_empezadas(int n) const { return esperar_cuenta(empezadas_, n); }
bool SincroniaVigilada::esperar_hechas(int n) const { return esperar_cuenta(hechas_, n); }

int SincroniaVigilada::sincronizar(sqlite3_file* f, int flags)
{
    SincroniaVigilada& v = *sincronia_vigilada;
    // fetch_sub gives the value before the subtraction: with `fallan` at 2, two syncs fail and the
    // third passes. Below zero it still means no failure.
    const int e = v.fallan.fetch_sub(1) > 0 ? int(v.fallo) : 0;
    // Counted before the delay, while hechas_ rises after the result is known, so a test can act
    // while a sync is under way.
    ++v.empezadas_;
    if (v.demora_ms) QThread::msleep(v.demora_ms);
    const int rc = e ? SQLITE_IOERR_FSYNC : v.originales_->xSync(f, flags);
    v.ultimo_errno_ = e;
    ++v.hechas_;
    return rc;
}

int SincroniaVigilada::controlar(sqlite3_file* f, int op, void* arg)
{
    SincroniaVigilada& v = *sincronia_vigilada;
    // SQLite asks for the system error after a failure; the simulated one is given here. The next
    // real sync resets it to 0, and the question then goes to the original method.
    if (op == SQLITE_FCNTL_LAST_ERRNO && v.ultimo_errno_) {
        *static_cast<int*>(arg) = v.ultimo_errno_;
        return SQLITE_OK;
    }
    return v.originales_->xFileControl(f, op, arg);
}

} // namespace velmora::prueba
