/*
 * Reports the disk accesses made on one watched thread to a callback, including those SQLite makes
 * by itself. SQLite's default file layer is wrapped: a file opened through the wrapper carries the
 * real file behind it, and its methods forward to the real ones, several of them telling the
 * callback first. Accesses made outside the engine arrive through acceso_disco and end in the same
 * notice. Two thread-local pointers, set and restored by scope guards, add the running statement
 * and the current permission to a notice. The wrapper must be installed before a connection opens
 * for that connection's files to be seen.
 */
#include "data/acceso_disco.h"

#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace velmora {

namespace {

// Null means that no thread is watched. It is atomic because every thread reads it, while the
// callback below is reached only after the comparison succeeds.
std::atomic<Qt::HANDLE> hilo_vigilado{nullptr};
// Read and written on the watched thread only.
std::function<void(const AccesoDisco&)>* aviso_disco = nullptr;

thread_local sqlite3_stmt* sentencia_en_curso = nullptr;
thread_local const char* permiso_en_curso = nullptr;
// An access told while the watcher runs (its own log line) is not told again.
thread_local bool avisando = false;

// Relaxed order is enough: the watched thread sees its own store, and another thread's handle
// differs from the stored one anyway.
bool en_hilo_vigilado()
{
    const Qt::HANDLE h = hilo_vigilado.load(std::memory_order_relaxed);
    return h && h == QThread::currentThreadId();
}

// Callers check en_hilo_vigilado first, since the callback and the flag are used here without a
// lock.
void avisar(const char* que, const QString& ruta)
{
    if (avisando || !aviso_disco) return;
    avisando = true;
    AccesoDisco a;
    a.que = que;
    a.ruta = ruta;
    if (sentencia_en_curso) a.sentencia = QString::fromUtf8(sqlite3_sql(sentencia_en_curso));
    a.permiso = permiso_en_curso;
    try {
        (*aviso_disco)(a);
    } catch (...) {
        // Without this reset, a callback that throws once would silence every later access of the
        // thread.
        avisando = false;
        throw;
    }
    avisando = false;
}

// ---------------------------------------------------------------------------
// The engine's file layer, wrapped: each file of the default layer inside one of ours.

sqlite3_vfs* vfs_real = nullptr;
// Static storage, because the engine keeps the pointer it is given at registration.
sqlite3_vfs vfs_vigilado{};

// The engine allocates szOsFile bytes and handles them as a sqlite3_file, so `base` must stay the
// first member for the cast in vigilado() to hold. With 8-byte pointers this header takes 16 bytes
// and the real file starts at byte 16.
struct FicheroVigilado {
    sqlite3_file base;
    const char* nombre; // the engine keeps it until the file is closed
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
// The wrapped file follows, aligned as the engine aligns its own.
static_assert(sizeof(FicheroVigilado) % 8 == 0);

FicheroVigilado* vigilado(sqlite3_file* f) { return reinterpret_cast<FicheroVigilado*>(f); }
sqlite3_file* real(sqlite3_file* f) { return vigilado(f)->real(); }

void acceso(sqlite3_file* f, const char* que)
{
    if (en_hilo_vigilado()) avisar(que, QString::fromUtf8(vigilado(f)->nombre ? vigilado(f)->nombre : ""));
}

// The real file may have no methods if its opening failed, and then there is nothing to close.
// Clearing our own methods marks the wrapper as closed, whatever the real close returned.
int cerrar(sqlite3_file* f)
{
    sqlite3_file* r = real(f);
    const int rc = r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
    f->pMethods = nullptr;
    return rc;
}
int leer(sqlite3_file* f, void* b, int n, sqlite3_int64 o)
{
    // Told before the call is forwarded, so a read that then fails is reported too.
    acceso(f, "lectura");
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
int escribir(sqlite3_file* f, const void* b, int n, sqlite3_int64 o)
{
    acceso(f, "escritura");
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int truncar(sqlite3_file* f, sqlite3_int64 n)
{
    acceso(f, "escritura");
    return real(f)->pMethods->xTruncate(real(f), n);
}
int sincronizar(sqlite3_file* f, int flags)
{
    acceso(f, "sincronía");
    return real(f)->pMethods->xSync(real(f), flags);
}
int tamano(sqlite3_file* f, sqlite3_int64* n) { return real(f)->pMethods->xFileSize(real(f), n); }
int bloquear(sqlite3_file* f, int nivel)
{
    acceso(f, "bloqueo");
    return real(f)->pMethods->xLock(real(f), nivel);
}
// Releasing a lock is forwarded untold; taking one is what gets reported.
int desbloquear(sqlite3_file* f, int nivel) { return real(f)->pMethods->xUnlock(real(f), nivel); }
int reservado(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int controlar(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int sector(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int caracteristicas(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int shm_map(sqlite3_file* f, int i, int n, int e, void volatile** p)
{
    acceso(f, "memoria compartida");
    return real(f)->pMethods->xShmMap(real(f), i, n, e, p);
}
int shm_lock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void shm_barrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int shm_unmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
// A memory-mapped page is used without passing through xRead, so it is told here as a read.
int fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p)
{
    acceso(f, "lectura");
    return real(f)->pMethods->xFetch(real(f), o, n, p);
}
int unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// One table per version of the wrapped file's methods: the engine asks only for what it has.
const sqlite3_io_methods* metodos(int version)
{
    // Methods above the version stay null, which is why iVersion must match what the table holds.
    // The tables are static because open files keep pointing at them.
    static const auto hacer = [](int v) {
        sqlite3_io_methods m{};
        m.iVersion = v;
        m.xClose = cerrar;
        m.xRead = leer;
        m.xWrite = escribir;
        m.xTruncate = truncar;
        m.xSync = sincronizar;
        m.xFileSize = tamano;
        m.xLock = bloquear;
        m.xUnlock = desbloquear;
        m.xCheckReservedLock = reservado;
        m.xFileControl = controlar;
        m.xSectorSize = sector;
        m.xDeviceCharacteristics = caracteristicas;
        if (v >= 2) {
            m.xShmMap = shm_map;
            m.xShmLock = shm_lock;
            m.xShmBarrier = shm_barrier;
            m.xShmUnmap = shm_unmap;
        }
        if (v >= 3) {
            m.xFetch = fetch;
            m.xUnfetch = unfetch;
        }
        return m;
    };
    static const sqlite3_io_methods tablas[3] = {hacer(1), hacer(2), hacer(3)};
    // Version 1 takes tablas[0]; a version 4 would be held to 3 and take tablas[2].
    return &tablas[std::clamp(version, 1, 3) - 1];
}

int abrir(sqlite3_vfs*, sqlite3_filename nombre, sqlite3_file* f, int flags, int* flags_salida)
{
    FicheroVigilado* v = vigilado(f);
    v->base.pMethods = nullptr;
    v->nombre = nombre;
    if (en_hilo_vigilado()) avisar("apertura", QString::fromUtf8(nombre ? nombre : ""));
    sqlite3_file* r = v->real();
    const int rc = vfs_real->xOpen(vfs_real, nombre, r, flags, flags_salida);
    // Decided by the real file's methods and not by rc: the engine closes a file whose methods are
    // set even after a failed open, and that close must reach the real file.
    if (r->pMethods) v->base.pMethods = metodos(r->pMethods->iVersion);
    return rc;
}
int borrar(sqlite3_vfs*, const char* nombre, int sincronizar_carpeta)
{
    if (en_hilo_vigilado()) avisar("borrado", QString::fromUtf8(nombre));
    return vfs_real->xDelete(vfs_real, nombre, sincronizar_carpeta);
}
int acceder(sqlite3_vfs*, const char* nombre, int flags, int* r)
{
    if (en_hilo_vigilado()) avisar("consulta", QString::fromUtf8(nombre));
    return vfs_real->xAccess(vfs_real, nombre, flags, r);
}
// The forwards from here on report nothing. They pass vfs_real instead of the pointer received,
// because the real layer may read its own fields through it.
int ruta_completa(sqlite3_vfs*, const char* n, int t, char* s) { return vfs_real->xFullPathname(vfs_real, n, t, s); }
void* dl_abrir(sqlite3_vfs*, const char* n) { return vfs_real->xDlOpen(vfs_real, n); }
void dl_error(sqlite3_vfs*, int n, char* s) { vfs_real->xDlError(vfs_real, n, s); }
void (*dl_simbolo(sqlite3_vfs*, void* p, const char* s))(void) { return vfs_real->xDlSym(vfs_real, p, s); }
void dl_cerrar(sqlite3_vfs*, void* p) { vfs_real->xDlClose(vfs_real, p); }
int azar(sqlite3_vfs*, int n, char* s) { return vfs_real->xRandomness(vfs_real, n, s); }
int dormir(sqlite3_vfs*, int us) { return vfs_real->xSleep(vfs_real, us); }
int hora(sqlite3_vfs*, double* t) { return vfs_real->xCurrentTime(vfs_real, t); }
int ultimo_error(sqlite3_vfs*, int n, char* s) { return vfs_real->xGetLastError(vfs_real, n, s); }
int hora64(sqlite3_vfs*, sqlite3_int64* t) { return vfs_real->xCurrentTimeInt64(vfs_real, t); }
int poner_llamada(sqlite3_vfs*, const char* n, sqlite3_syscall_ptr p)
{
    return vfs_real->xSetSystemCall(vfs_real, n, p);
}
sqlite3_syscall_ptr llamada(sqlite3_vfs*, const char* n) { return vfs_real->xGetSystemCall(vfs_real, n); }
const char* siguiente_llamada(sqlite3_vfs*, const char* n) { return vfs_real->xNextSystemCall(vfs_real, n); }

} // namespace

// Calling it again replaces the callback and moves the watch to the calling thread.
void vigilar_accesos_disco(std::function<void(const AccesoDisco&)> aviso)
{
    if (!aviso) {
        hilo_vigilado = nullptr;
        delete aviso_disco;
        aviso_disco = nullptr;
        return;
    }
    instalar_vfs_vigilado();
    hilo_vigilado = nullptr;
    delete aviso_disco;
    aviso_disco = new std::function<void(const AccesoDisco&)>(std::move(aviso));
    // Stored last, so that the check in en_hilo_vigilado cannot succeed before the callback
    // exists.
    hilo_vigilado = QThread::currentThreadId();
}

void acceso_disco(const char* que, const QString& ruta)
{
    if (en_hilo_vigilado()) avisar(que, ruta);
}

// The text is converted only after the check, so an unwatched thread doesn't pay for it.
void acceso_disco(const char* que, const char* ruta_utf8)
{
    if (en_hilo_vigilado()) avisar(que, QString::fromUtf8(ruta_utf8));
}

// The statement is set before the notice, so the step's own notice already carries its SQL. A null
// `st` hides the outer statement for the scope and tells nothing.
SentenciaEnCurso::SentenciaEnCurso(sqlite3_stmt* st) : anterior_(sentencia_en_curso)
{
    sentencia_en_curso = st;
    // A step is an access even when the engine's cache answers it (a read transaction
    // held open keeps its pages): the file layer alone would not see it.
    if (st && en_hilo_vigilado())
        avisar("sentencia", QString::fromUtf8(sqlite3_db_filename(sqlite3_db_handle(st), "main")));
}
// Guards must end in reverse order: with B opened inside A, accesses are named B until B ends,
// then A again.
SentenciaEnCurso::~SentenciaEnCurso() { sentencia_en_curso = anterior_; }

// Only the pointer is kept, so the text must outlive the guard. A nested permission replaces the
// outer one until it ends.
DiscoPermitido::DiscoPermitido(const char* por_que) : anterior_(permiso_en_curso) { permiso_en_curso = por_que; }
DiscoPermitido::~DiscoPermitido() { permiso_en_curso = anterior_; }

void instalar_vfs_vigilado()
{
    static std::once_flag una_vez;
    std::call_once(una_vez, [] {
        // Looked up before ours is registered as the default; afterwards this call would return
        // the wrapper, which would forward to itself.
        vfs_real = sqlite3_vfs_find(nullptr);
        if (!vfs_real) return;
        sqlite3_vfs& v = vfs_vigilado;
        // Capped at 3, the last version whose fields are filled in below.
        v.iVersion = std::min(vfs_real->iVersion, 3);
        // Room for our header and the real file in one allocation: a 16-byte header and a real
        // size of 100 would ask for 116 bytes.
        v.szOsFile = int(sizeof(FicheroVigilado)) + vfs_real->szOsFile;
        v.mxPathname = vfs_real->mxPathname;
        v.zName = "velmora_vigilado";
        v.xOpen = abrir;
        v.xDelete = borrar;
        v.xAccess = acceder;
        v.xFullPathname = ruta_completa;
        v.xDlOpen = dl_abrir;
        v.xDlError = dl_error;
        v.xDlSym = dl_simbolo;
        v.xDlClose = dl_cerrar;
        v.xRandomness = azar;
        v.xSleep = dormir;
        v.xCurrentTime = hora;
        v.xGetLastError = ultimo_error;
        if (v.iVersion >= 2) v.xCurrentTimeInt64 = hora64;
        if (v.iVersion >= 3) {
            v.xSetSystemCall = poner_llamada;
            v.xGetSystemCall = llamada;
            v.xNextSystemCall = siguiente_llamada;
        }
        // The 1 makes it the default layer. It comes after the fields are filled, as connections
        // may use it from here on.
        sqlite3_vfs_register(&vfs_vigilado, 1);
    });
}

} // namespace velmora
