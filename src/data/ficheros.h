#pragma once
// File helpers. Files the user supplies (logo, photos, templates) are found
// whatever the case of their names: "Logotipo.JPG" answers for "logotipo.jpg".

#include <QByteArray>
#include <QByteArrayView>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QFileDevice;

namespace velmora {

// A file written whole or not at all. Every byte is written, flushed and synced to the
// disk before the file takes its name; on any failure the old file (or none) stays as
// it was and causa() says why in Spanish ("No queda espacio en el disco"). Before it is
// told written, the file on the disk is seen to hold every byte written, no fewer and no
// more (a writer that writes it by name checks it itself). Reemplazar
// puts the new file in place of one of that name; Conservar never replaces a file, and
// terminar() then fails with existia() when one is already there. For writers that
// write in pieces: abrir(), escribir() as often as needed, terminar(). Destroyed
// before terminar(), nothing is published.
class EscrituraEntera {
public:
    enum SiExiste { Reemplazar, Conservar };
    explicit EscrituraEntera(const QString& ruta, SiExiste si_existe = Reemplazar);
    ~EscrituraEntera();
    EscrituraEntera(const EscrituraEntera&) = delete;
    EscrituraEntera& operator=(const EscrituraEntera&) = delete;

    // Writes straight into the file when its folder takes no new file but the file
    // itself may be written (an INI file a user may edit in a locked folder). The old
    // bytes are read first and put back on any failure; a file that cannot be read is
    // not written this way.
    void permitir_escritura_directa();
    // Starts each piece written on its way to disk (without waiting for it): a long
    // file's last flush in terminar() is then short.
    void volcar_al_escribir() { volcar_ = true; }
    bool abrir();
    bool escribir(QByteArrayView bytes);
    bool terminar();
    // Drops what was written; the old file stays.
    void cancelar();

    const QString& ruta() const { return ruta_; }
    // Conservar: the temporary file, for a writer that only takes a path (a library
    // writing a whole file by its name) and writes it between abrir() and terminar().
    QString ruta_temporal() const;
    // Why the file was not written, in Spanish; "" while nothing failed.
    const QString& causa() const { return causa_; }
    // The sentence for the user: "No se ha podido escribir el fichero <ruta>: <causa>."
    QString error() const;
    bool existia() const { return existia_; }

private:
    bool fallar(int numero_error);
    bool abrir_temporal();
    bool abrir_directa();
    // Written in place: the old bytes back where they were; true when done or not needed.
    bool devolver_anterior();

    QString ruta_;
    SiExiste si_existe_;
    bool directa_ = false;
    bool volcar_ = false;
    std::unique_ptr<QFileDevice> fichero_;
    std::optional<QByteArray> anterior_; // the old file's bytes, while it is written in place
    qint64 escritos_ = 0;                // bytes written through escribir()
    mutable bool por_nombre_ = false;    // written by name (ruta_temporal()), not through escribir()
    QString causa_;
    bool existia_ = false;
};

// What puts a written file's bytes on the disk before the file takes its name (fsync).
// A test puts its own here to see each sync made, or to fail one.
extern int (*g_sincronizar_fichero)(int fd);

// Removes from `carpeta` the temporary files of Conservar writers that are gone: a
// program killed while writing leaves one behind (".velmora~<host>~<identity>~<pid>~XXXXXX",
// the identity standing for this boot of this machine, distinct between two machines of
// one host name). A writer holds its file locked while it writes, so one that cannot be
// locked stays. Of the rest, one of this identity goes when its process has ended; one of
// another, whose process cannot be asked (nor can a lock be seen on a share that does not
// carry locks between machines), when it has not changed for a day, as does one named
// by an earlier version, without an identity. Nothing else in the folder is touched. A
// Conservar write does this once per folder and run.
void borrar_temporales_abandonados(const QString& carpeta);

// The whole of `bytes` as the file `ruta`, in place of the old one, or the old one left
// as it was: "" when written, else the cause in Spanish (EscrituraEntera::causa).
QString escribir_entero(const QString& ruta, QByteArrayView bytes);

// The file `ruta` rewritten in place with `bytes` (made when missing), for a page the
// program writes anew at need, where replacing the file each time costs the disk far
// more than the write: the room for the new size is reserved first (where the file
// system cannot, the part past the old end is written first), so that a full disk
// fails before any old byte changes (and a file made here goes again). Not proof
// against a crash or a failing disk half-way, as EscrituraEntera is. "" when written,
// else the sentence for the user naming the file and the cause.
QString reescribir_en_su_sitio(const QString& ruta, QByteArrayView bytes);

// Copies `origen` to `destino` the same way, whole or not at all: "" when copied, else
// the sentence for the user naming the file that could not be read or written.
QString copiar_entero(const QString& origen, const QString& destino,
                      EscrituraEntera::SiExiste si_existe = EscrituraEntera::Reemplazar);

// The cause of a failed file operation, in Spanish, from its errno: a full disk or
// quota "No queda espacio en el disco", a refused permission, a read-only disk, a
// missing folder, a folder or file already there, a loop of symbolic links, ... One
// table for every file the program reads or writes: an errno it lacks is named by its
// number and symbol ("Error del sistema 130 (EOWNERDEAD)"), never in the system's
// English. When no errno is known, what Qt says failed (`fallo`), in Spanish too.
QString causa_error_fichero(int numero_error, QFileDevice::FileError fallo = QFileDevice::UnspecifiedError);
// The same for a failed read, as the end of a sentence naming the file: "no tiene
// permiso para leerlo", "el disco ha dado un error de lectura", "es una carpeta, no un
// fichero".
QString causa_lectura_fichero(int numero_error);

// Creates the folder `ruta` in its existing parent: "" when made, else the cause in
// Spanish (causa_error_fichero); an existing folder is an error too.
QString crear_carpeta(const QString& ruta);

// Makes the folder `ruta` and the folders above it that are missing: "" when it is there
// after it (made now or before), else the cause in Spanish (causa_error_fichero).
QString crear_carpetas(const QString& ruta);

// The entries of the folder `ruta` that QDir lists with `nombres` (patterns, none for
// all), `filtros` and `orden`; none when there is no such folder.
QFileInfoList listar_carpeta(const QString& ruta, const QStringList& nombres, QDir::Filters filtros,
                             QDir::SortFlags orden = QDir::NoSort);

// Removes the file `ruta` as QFile::remove does: true when removed, else errno says why.
bool eliminar_fichero(const QString& ruta);

// Removes the folder `ruta` with all it holds; true when it is gone.
bool borrar_carpeta(const QString& ruta);

// Removes the folder `ruta` when it is empty (rmdir); true when removed.
bool quitar_carpeta_vacia(const QString& ruta);

// Adds `permisos` to those the file `ruta` has; true when set.
bool anadir_permisos(const QString& ruta, QFileDevice::Permissions permisos);

// The bytes of the file `ruta`, or nullopt with `*numero_error` (when given) set to the
// errno of the failure.
std::optional<QByteArray> leer_fichero_entero(const QString& ruta, int* numero_error = nullptr);

// The existing file at `ruta`, each name of the path after the deepest folder
// that exists as written matched without regard to case. "" when there is none.
QString buscar_fichero(const QString& ruta);

// The existing folder at `ruta`, its last name matched without regard to case.
// "" when there is none.
QString buscar_carpeta(const QString& ruta);

// What stands at a path, asked of the disk: each check is an access (data/acceso_disco.h),
// told to the watch of the windows' thread as a "comprobación".
bool existe_fichero(const QString& ruta); // a file, not a folder
bool existe_carpeta(const QString& ruta); // a folder, not a file
bool existe_ruta(const QString& ruta);    // anything: a file, a folder, a device
// Whether `a` and `b` name one file, links followed (QFileInfo::canonicalFilePath): two
// paths where nothing stands are one too.
bool mismo_fichero(const QString& a, const QString& b);
// A read-only file: no write permission for anyone, or none for us.
bool es_solo_lectura(const QString& ruta);
// What stands at `ruta` when it is there but is no regular file (its link followed), as
// the end of a sentence: "es una carpeta, no un fichero", "es una tubería con nombre, no
// un fichero", "es un socket, no un fichero", "es un dispositivo, no un fichero", "no es
// un fichero"; "" for a regular file or nothing there. A file the program keeps its
// settings in is never opened when it is one of them: a pipe would hold the program
// until another one wrote to it or read from it.
QString que_no_es_fichero(const QString& ruta);
// Deletes the file when it exists; a failure gives "Ocurrió un Error:" and the reason
// (the screen shows it), success "".
QString borrar_fichero(const QString& ruta);
// A file name made from a user's text: \ / : ? " < > | become "-", control
// characters go, ".." and leading dots and blanks go (no way up, no hidden
// file), and the result is cut to 200 bytes in UTF-8 (keeping a short
// extension), so a caller's numbering still fits every file system's 255. An
// empty result stays empty: the callers refuse an empty title.
QString limpiar_nombre_fichero(const QString& texto);

// True when a word processor really holds the document at `ruta` open. LibreOffice
// marks an open document with ".~lock.<name>#" beside it, naming the host that
// opened it. A lock is live when it names another host (that workstation cannot be
// asked; a host with or without its domain is this one) or when a process of this
// machine holds the document or its lock open, or may: a lock written by another
// user of this machine is live while that user has a process whose files we may not
// look at. A lock left by a crash is stale: it is removed and the answer is false, so
// the caller's write goes ahead.
bool abierto_en_procesador(const QString& ruta);

} // namespace velmora
