#pragma once
// The disk's accesses of one thread, watched: the windows' thread never touches the disk,
// and the program can say where it does. Every access the program makes (a page of a
// database read or written, a journal opened or deleted, a lock taken, a file written,
// synced, renamed or deleted, a settings file or a picture read) calls acceso_disco; while
// a thread is watched (vigilar_accesos_disco), each access made on it is handed to the
// watcher, with the statement that stepped, if any. The engine's own file layer is wrapped
// for it (instalar_vfs_vigilado, the default of every connection opened after it).

#include <QString>
#include <functional>

struct sqlite3_stmt;

namespace velmora {

struct AccesoDisco {
    const char* que = "";  // "lectura", "escritura", "sincronía", "apertura", ...
    QString ruta;          // the file, or "" for one of the engine's temporary files
    QString sentencia;     // the statement that stepped, "" when none did
    const char* permiso{}; // the exception that let it through (DiscoPermitido), or nullptr
};

// Watches the calling thread: from now on each access made on it calls `aviso` (on that
// thread). An empty `aviso` ends the watch.
void vigilar_accesos_disco(std::function<void(const AccesoDisco&)> aviso);

// An access of the disk, told to the watcher when the calling thread is watched.
void acceso_disco(const char* que, const QString& ruta);
void acceso_disco(const char* que, const char* ruta_utf8);

// The statement stepping on this thread while it lives (named with its accesses); its
// step is an access of its own.
class SentenciaEnCurso {
public:
    explicit SentenciaEnCurso(sqlite3_stmt* st);
    ~SentenciaEnCurso();
    SentenciaEnCurso(const SentenciaEnCurso&) = delete;
    SentenciaEnCurso& operator=(const SentenciaEnCurso&) = delete;

private:
    sqlite3_stmt* anterior_;
};

// A known exception to the rule while it lives: the accesses of this thread are told with
// `por_que` (a literal naming it), so that the watcher can let them pass.
class DiscoPermitido {
public:
    explicit DiscoPermitido(const char* por_que);
    ~DiscoPermitido();
    DiscoPermitido(const DiscoPermitido&) = delete;
    DiscoPermitido& operator=(const DiscoPermitido&) = delete;

private:
    const char* anterior_;
};

// Makes the watched file layer the engine's default (once; every connection opened
// after it goes through it). Its cost without a watch is one comparison per access.
void instalar_vfs_vigilado();

} // namespace velmora
