#include "data/ficheros.h"

#include "data/acceso_disco.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringList>
#include <QSysInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace velmora {

int (*g_sincronizar_fichero)(int fd) = ::fsync;

QString buscar_fichero(const QString& ruta)
{
    if (ruta.isEmpty()) return {};
    acceso_disco("comprobación", ruta);
    if (QFileInfo(ruta).isFile()) return ruta;

    // Climb to the deepest folder that exists as written, then walk back down
    // matching each remaining name case blind.
    QString limpia = QDir::cleanPath(QString(ruta).replace(u'\\', u'/'));
    QStringList resto;
    QString base = limpia;
    while (!QFileInfo(base).isDir()) {
        const int barra = base.lastIndexOf(u'/');
        if (barra < 0) {
            resto.prepend(base);
            base = QStringLiteral(".");
            break;
        }
        resto.prepend(base.mid(barra + 1));
        base = barra == 0 ? QStringLiteral("/") : base.left(barra);
    }
    if (!QFileInfo(base).isDir()) return {};
    for (int i = 0; i < resto.size(); ++i) {
        const bool ultimo = i == resto.size() - 1;
        acceso_disco("lectura de carpeta", base);
        const QDir carpeta(base);
        const QStringList nombres =
            carpeta.entryList((ultimo ? QDir::Files : QDir::Dirs) | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        QString hallado;
        for (const QString& n : nombres)
            if (n.compare(resto[i], Qt::CaseInsensitive) == 0) {
                hallado = n;
                break;
            }
        if (hallado.isEmpty()) return {};
        base = carpeta.filePath(hallado);
    }
    return QFileInfo(base).isFile() ? base : QString();
}

QString buscar_carpeta(const QString& ruta)
{
    if (ruta.isEmpty()) return {};
    acceso_disco("comprobación", ruta);
    if (QFileInfo(ruta).isDir()) return ruta;
    const QFileInfo info(QDir::cleanPath(QString(ruta).replace(u'\\', u'/')));
    const QDir padre = info.dir();
    if (!padre.exists()) return {};
    acceso_disco("lectura de carpeta", padre.path());
    for (const QString& n : padre.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (n.compare(info.fileName(), Qt::CaseInsensitive) == 0) return padre.filePath(n);
    return {};
}

namespace {

// One errno's sentence, capitalised; `lectura` for a read, where some say it otherwise.
// "" for an errno this table lacks.
QString texto_error_fichero(int numero_error, bool lectura)
{
    switch (numero_error) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return QStringLiteral("No queda espacio en el disco");
    case EACCES:
    case EPERM:
        return lectura ? QStringLiteral("No tiene permiso para leerlo")
                       : QStringLiteral("No tiene permiso para escribir en esa carpeta o en ese fichero");
    case EROFS: return QStringLiteral("El disco es de solo lectura");
    case ENOENT: return lectura ? QStringLiteral("No existe") : QStringLiteral("La carpeta no existe");
    case ENOTDIR: return QStringLiteral("Una parte de la ruta no es una carpeta");
    case EISDIR:
        return lectura ? QStringLiteral("Es una carpeta, no un fichero")
                       : QStringLiteral("Ya existe una carpeta con ese nombre");
    case EEXIST: return QStringLiteral("Ya existe un fichero con ese nombre");
    case EIO:
        return lectura ? QStringLiteral("El disco ha dado un error de lectura")
                       : QStringLiteral("El disco ha dado un error de escritura");
    case ELOOP: return QStringLiteral("Un enlace simbólico de la ruta forma un bucle (lleva a sí mismo)");
    case ENAMETOOLONG: return QStringLiteral("El nombre o la ruta del fichero son demasiado largos");
    case EMFILE:
    case ENFILE: return QStringLiteral("Hay demasiados ficheros abiertos");
    case ENOMEM: return QStringLiteral("No queda memoria libre");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("El fichero está en uso");
    case EAGAIN: return QStringLiteral("El fichero está ocupado por ahora");
    case EINTR: return QStringLiteral("La operación se ha interrumpido");
    case EINVAL: return QStringLiteral("El fichero no admite esta operación");
    case ENXIO:
    case ENODEV: return QStringLiteral("El dispositivo no está disponible");
    case ENOMEDIUM: return QStringLiteral("No hay ningún disco en la unidad");
    case EOVERFLOW: return QStringLiteral("El fichero es demasiado grande");
    case EXDEV: return QStringLiteral("El destino está en otro disco");
    case ENOTEMPTY: return QStringLiteral("La carpeta no está vacía");
    case EMLINK: return QStringLiteral("Hay demasiados enlaces a ese fichero o carpeta");
    case ENOLCK: return QStringLiteral("No se puede bloquear el fichero");
    case ENOTSUP:
    case ENOSYS: return QStringLiteral("El sistema de ficheros no admite esta operación");
    case ESTALE: return QStringLiteral("El fichero compartido ya no está disponible");
    case ETIMEDOUT: return QStringLiteral("La red no ha respondido a tiempo");
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case ENOTCONN:
    case ENOLINK:
    case ECOMM: return QStringLiteral("Se ha perdido la conexión con la red");
    case EPIPE: return QStringLiteral("El otro extremo de la tubería se ha cerrado");
    case ESPIPE: return QStringLiteral("El fichero no se puede recorrer");
    case EBADF: return QStringLiteral("El fichero no está abierto");
    case EUCLEAN:
    case EBADMSG: return QStringLiteral("El sistema de ficheros está dañado");
    default: return {};
    }
}

// An errno the table lacks, by its number and symbol: never the system's English text.
QString error_del_sistema(int numero_error)
{
    const char* simbolo = ::strerrorname_np(numero_error);
    return simbolo ? QStringLiteral("Error del sistema %1 (%2)").arg(numero_error).arg(QLatin1String(simbolo))
                   : QStringLiteral("Error del sistema %1").arg(numero_error);
}

} // namespace

namespace {

// What Qt tells of a failure whose errno it does not keep.
QString texto_fallo_qt(QFileDevice::FileError fallo)
{
    switch (fallo) {
    case QFileDevice::ReadError: return QStringLiteral("No se ha podido leer el fichero");
    case QFileDevice::WriteError: return QStringLiteral("No se ha podido escribir en el fichero");
    case QFileDevice::FatalError: return QStringLiteral("Ha ocurrido un error grave con el fichero");
    case QFileDevice::ResourceError:
        return QStringLiteral("No quedan recursos del sistema (espacio, memoria o ficheros abiertos)");
    case QFileDevice::OpenError: return QStringLiteral("No se ha podido abrir el fichero");
    case QFileDevice::AbortError: return QStringLiteral("Se ha interrumpido la operación con el fichero");
    case QFileDevice::TimeOutError: return QStringLiteral("El fichero no ha respondido a tiempo");
    case QFileDevice::RemoveError: return QStringLiteral("No se ha podido borrar el fichero");
    case QFileDevice::RenameError: return QStringLiteral("No se ha podido cambiar el nombre del fichero");
    case QFileDevice::PositionError: return QStringLiteral("No se ha podido recorrer el fichero");
    case QFileDevice::ResizeError: return QStringLiteral("No se ha podido cambiar el tamaño del fichero");
    case QFileDevice::PermissionsError: return QStringLiteral("No se han podido cambiar los permisos del fichero");
    case QFileDevice::CopyError: return QStringLiteral("No se ha podido copiar el fichero");
    case QFileDevice::NoError:
    case QFileDevice::UnspecifiedError: break;
    }
    return QStringLiteral("Error desconocido al escribir");
}

} // namespace

QString causa_error_fichero(int numero_error, QFileDevice::FileError fallo)
{
    if (const QString t = texto_error_fichero(numero_error, false); !t.isEmpty()) return t;
    if (numero_error) return error_del_sistema(numero_error);
    return texto_fallo_qt(fallo);
}

QString causa_lectura_fichero(int numero_error)
{
    QString t = texto_error_fichero(numero_error, true);
    if (t.isEmpty()) t = numero_error ? error_del_sistema(numero_error) : QStringLiteral("Error desconocido al leer");
    // Said after the file's name: "No se ha podido leer "…": no tiene permiso para leerlo."
    if (t.startsWith(QStringLiteral("Error"))) return t;
    t[0] = t[0].toLower();
    return t;
}

QString crear_carpeta(const QString& ruta)
{
    acceso_disco("creación de carpeta", ruta);
    if (::mkdir(QFile::encodeName(ruta).constData(), 0777) == 0) return {};
    return causa_error_fichero(errno);
}

QString crear_carpetas(const QString& ruta)
{
    acceso_disco("creación de carpeta", ruta);
    errno = 0;
    if (QDir().mkpath(ruta)) return {};
    return causa_error_fichero(errno ? errno : ENOENT);
}

QFileInfoList listar_carpeta(const QString& ruta, const QStringList& nombres, QDir::Filters filtros,
                             QDir::SortFlags orden)
{
    acceso_disco("lectura de carpeta", ruta);
    const QDir carpeta(ruta);
    if (!carpeta.exists()) return {};
    return carpeta.entryInfoList(nombres, filtros, orden);
}

bool eliminar_fichero(const QString& ruta)
{
    acceso_disco("borrado", ruta);
    return QFile::remove(ruta);
}

bool borrar_carpeta(const QString& ruta)
{
    acceso_disco("borrado", ruta);
    return QDir(ruta).removeRecursively();
}

bool quitar_carpeta_vacia(const QString& ruta)
{
    acceso_disco("borrado", ruta);
    return QDir().rmdir(ruta);
}

bool anadir_permisos(const QString& ruta, QFileDevice::Permissions permisos)
{
    acceso_disco("cambio de permisos", ruta);
    return QFile::setPermissions(ruta, QFile::permissions(ruta) | permisos);
}

std::optional<QByteArray> leer_fichero_entero(const QString& ruta, int* numero_error)
{
    acceso_disco("lectura", ruta);
    QFile f(ruta);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly)) {
        if (numero_error) *numero_error = errno ? errno : EACCES;
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (numero_error) *numero_error = errno ? errno : EIO;
        return std::nullopt;
    }
    return bytes;
}

namespace {

// The process's umask, read without changing it (umask() would, for every thread).
mode_t mascara_creacion()
{
    QFile estado(QStringLiteral("/proc/self/status"));
    if (estado.open(QIODevice::ReadOnly))
        for (QByteArray l = estado.readLine(); !l.isEmpty(); l = estado.readLine())
            if (l.startsWith("Umask:")) return mode_t(l.mid(6).trimmed().toUInt(nullptr, 8));
    return 022;
}

// The temporary files of Conservar name their writer, so that one left by a killed
// program is known for abandoned and no one else's file is taken for it.
const QString kPrefijoTemporal = QStringLiteral(".velmora~");

// This machine's name as a temporary file carries it, for whoever looks at the folder:
// its first label, letters, digits and hyphens only. Two machines may share it.
QString equipo_temporal()
{
    static const QString nombre = [] {
        QString r;
        for (const QChar c : QSysInfo::machineHostName().section(u'.', 0, 0))
            if (c.isLetterOrNumber() && c.unicode() < 128) r += c.toLower();
            else if (c == u'-') r += c;
        return r.isEmpty() ? QStringLiteral("equipo") : r.left(32);
    }();
    return nombre;
}

// Where a writer's number means a process: this boot of this machine, in this process
// namespace. The kernel draws the boot id at random on each boot, so that no two
// machines share it, not even two copies of one disk, which have the same host name and
// the same /etc/machine-id as well; the namespace tells apart containers of one kernel.
// A file of an earlier boot is then another machine's, which it is as far as its number
// goes. Sixteen hex digits of a hash, so that the share shows neither id.
QString identidad_temporal()
{
    static const QString id = [] {
        QByteArray base;
        QFile arranque(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        if (arranque.open(QIODevice::ReadOnly)) base = arranque.readAll().trimmed();
        char espacio[64] = {};
        const ssize_t n = ::readlink("/proc/self/ns/pid", espacio, sizeof espacio - 1);
        if (base.isEmpty() || n <= 0) {
            // Without them no other process of this machine can be told for its own: each
            // run is a machine of its own, whose temporaries wait for a day.
            const quint64 azar = QRandomGenerator::system()->generate64();
            base.append(reinterpret_cast<const char*>(&azar), sizeof azar);
        }
        base += '~' + QByteArray(espacio, n > 0 ? int(n) : 0);
        return QString::fromLatin1(QCryptographicHash::hash(base, QCryptographicHash::Sha256).toHex().left(16));
    }();
    return id;
}

// When process `pid` of this machine started, from /proc; none when unknown.
std::optional<QDateTime> inicio_proceso(qint64 pid)
{
    QFile estado(QStringLiteral("/proc/%1/stat").arg(pid));
    QFile sistema(QStringLiteral("/proc/stat"));
    if (!estado.open(QIODevice::ReadOnly) || !sistema.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray linea = estado.readAll();
    // The fields after the command's ")": the start, in ticks since boot, is the 20th.
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    bool ok = false;
    const qint64 ticks = campos.size() > 19 ? campos[19].toLongLong(&ok) : 0;
    if (!ok) return std::nullopt;
    for (QByteArray l = sistema.readLine(); !l.isEmpty(); l = sistema.readLine())
        if (l.startsWith("btime ")) {
            const qint64 arranque = l.mid(6).trimmed().toLongLong(&ok);
            if (!ok) return std::nullopt;
            return QDateTime::fromSecsSinceEpoch(arranque + ticks / std::max(1L, ::sysconf(_SC_CLK_TCK)));
        }
    return std::nullopt;
}

// Whether the writer of a temporary file may still be writing it. `identidad` is where
// its number means a process; "" in the names of earlier versions, which said only the
// host's name, and so may be of any machine of that name.
bool escritor_vivo(const QString& identidad, qint64 pid, const QDateTime& modificado)
{
    // A process starts before it writes: one started a day after the file was last
    // written holds a number used again (the day's margin covers a share's clock).
    constexpr qint64 kDia = 24 * 60 * 60;
    if (identidad != identidad_temporal()) return modificado.secsTo(QDateTime::currentDateTime()) < kDia;
    if (pid == QCoreApplication::applicationPid()) return true;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) return false;
    const auto inicio = inicio_proceso(pid);
    return !inicio || modificado.secsTo(*inicio) < kDia;
}

} // namespace

void borrar_temporales_abandonados(const QString& carpeta)
{
    // ".velmora~<host>~<identity>~<pid>~XXXXXX"; earlier versions wrote no identity.
    static const QRegularExpression patron(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.velmora~[a-z0-9-]+~(?:([0-9a-f]{16})~)?([0-9]{1,9})~[A-Za-z0-9]{6}")));
    const QDir dir(carpeta);
    const QStringList nombres = dir.entryList({kPrefijoTemporal + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nombre : nombres) {
        const auto m = patron.match(nombre);
        const qint64 pid = m.hasMatch() ? m.captured(2).toLongLong() : 0;
        if (pid <= 0) continue;
        const QFileInfo info(dir.filePath(nombre));
        if (info.isSymLink()) continue;
        // A writer holds its temporary file locked until it is done, whatever machine it
        // runs on: one that cannot be locked stays. A share that does not carry locks
        // between machines leaves the rest to the writer's identity.
        const int fd = ::open(QFile::encodeName(info.filePath()).constData(),
                              O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0 && !escritor_vivo(m.captured(1), pid, info.lastModified()))
            QFile::remove(info.filePath());
        ::close(fd);
    }
}

namespace {

// Once per folder and run: a writer that is gone does not come back.
void borrar_temporales_una_vez(const QString& carpeta)
{
    static QMutex candado;
    static QSet<QString> vistas;
    const QString clave = QDir(carpeta).absolutePath();
    {
        const QMutexLocker bloqueo(&candado);
        if (vistas.contains(clave)) return;
        vistas.insert(clave);
    }
    borrar_temporales_abandonados(carpeta);
}

} // namespace

EscrituraEntera::EscrituraEntera(const QString& ruta, SiExiste si_existe) : ruta_(ruta), si_existe_(si_existe) {}

EscrituraEntera::~EscrituraEntera() { cancelar(); }

void EscrituraEntera::permitir_escritura_directa() { directa_ = true; }

QString EscrituraEntera::ruta_temporal() const
{
    if (si_existe_ != Conservar || !fichero_) return {};
    por_nombre_ = true; // its writer checks what it wrote
    return fichero_->fileName();
}

namespace {
QString frase_escritura(const QString& ruta, const QString& causa)
{
    return QStringLiteral("No se ha podido escribir el fichero %1: %2.").arg(ruta, causa);
}

// The file open as `fd` holds `bytes` bytes; errno says why not when it cannot be
// asked, and is 0 when it holds another length.
bool tiene_tamano(int fd, qint64 bytes)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0) return false;
    errno = 0;
    return qint64(st.st_size) == bytes;
}
} // namespace

QString EscrituraEntera::error() const { return frase_escritura(ruta_, causa_); }

bool EscrituraEntera::fallar(int numero_error)
{
    causa_ = causa_error_fichero(numero_error, fichero_ ? fichero_->error() : QFileDevice::UnspecifiedError);
    cancelar();
    return false;
}

void EscrituraEntera::cancelar()
{
    if (auto* f = qobject_cast<QSaveFile*>(fichero_.get()); f && f->isOpen()) f->cancelWriting();
    if (!devolver_anterior() && !causa_.isEmpty())
        causa_ += QStringLiteral(", y no se ha podido devolver el fichero a su estado anterior");
    anterior_.reset();
    fichero_.reset(); // a temporary file of Conservar goes with it
}

bool EscrituraEntera::abrir()
{
    acceso_disco("escritura", ruta_);
    cancelar();
    causa_.clear();
    existia_ = false;
    escritos_ = 0;
    por_nombre_ = false;
    errno = 0;
    if (si_existe_ == Reemplazar) {
        // Qt refuses a folder in English and without an errno.
        if (QFileInfo(ruta_).isDir()) return fallar(EISDIR);
        // Qt's own direct write would cut the old file with nothing to put back.
        fichero_ = std::make_unique<QSaveFile>(ruta_);
    } else {
        if (QFileInfo::exists(ruta_)) {
            existia_ = true;
            causa_ = causa_error_fichero(EEXIST);
            return false;
        }
        const QFileInfo info(ruta_);
        borrar_temporales_una_vez(info.path());
        return abrir_temporal();
    }
    if (!fichero_->open(QIODevice::WriteOnly)) {
        const int error = errno;
        if (directa_ && (error == EACCES || error == EPERM) && QFileInfo(ruta_).isFile()) return abrir_directa();
        return fallar(error);
    }
    return true;
}

bool EscrituraEntera::abrir_temporal()
{
    const QString plantilla = QFileInfo(ruta_).dir().filePath(
        kPrefijoTemporal + equipo_temporal() + u'~' + identidad_temporal() + u'~'
        + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("~XXXXXX"));
    // The file is locked as soon as it is made, so that no clean-up takes it for
    // abandoned; one removed in the instant before the lock is made again.
    for (int intento = 0;; ++intento) {
        fichero_ = std::make_unique<QTemporaryFile>(plantilla);
        errno = 0;
        if (!fichero_->open(QIODevice::WriteOnly)) return fallar(errno);
        const int fd = fichero_->handle();
        struct stat abierto {
        }, nombrado{};
        if (::flock(fd, LOCK_EX) != 0 && errno != ENOLCK && errno != EOPNOTSUPP) return fallar(errno);
        if (::fstat(fd, &abierto) == 0 && ::stat(QFile::encodeName(fichero_->fileName()).constData(), &nombrado) == 0
            && abierto.st_dev == nombrado.st_dev && abierto.st_ino == nombrado.st_ino)
            break;
        if (intento == 3) return fallar(ENOENT);
    }
    // A temporary file is private; the published one is made as any new file is.
    ::fchmod(fichero_->handle(), 0666 & ~mascara_creacion());
    return true;
}

bool EscrituraEntera::abrir_directa()
{
    // Written in place, the file is cut from the first byte: its old bytes are kept in
    // hand to be put back on any failure, and without them it is not touched.
    const int fd = ::open(QFile::encodeName(ruta_).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return fallar(errno);
    auto f = std::make_unique<QFile>(ruta_);
    if (!f->open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fallar(EIO);
    }
    QByteArray antes;
    char trozo[1 << 16];
    for (;;) {
        const ssize_t n = ::read(f->handle(), trozo, sizeof trozo);
        if (n > 0) antes.append(trozo, n);
        else if (n == 0) break;
        else if (errno != EINTR) return fallar(errno);
    }
    anterior_ = std::move(antes);
    fichero_ = std::move(f);
    if (!fichero_->seek(0)) return fallar(EIO);
    return true;
}

bool EscrituraEntera::devolver_anterior()
{
    if (!anterior_ || !fichero_) return true;
    const int fd = fichero_->handle();
    const QByteArray& a = *anterior_;
    for (qsizetype hecho = 0; hecho < a.size();) {
        const ssize_t n = ::pwrite(fd, a.constData() + hecho, size_t(a.size() - hecho), off_t(hecho));
        if (n > 0) hecho += n;
        else if (n == 0 || errno != EINTR) return false;
    }
    return ::ftruncate(fd, off_t(a.size())) == 0 && g_sincronizar_fichero(fd) == 0;
}

bool EscrituraEntera::escribir(QByteArrayView bytes)
{
    if (!fichero_ || !causa_.isEmpty()) return false;
    // A full disk gives a short count first; the next write then fails with its cause.
    for (qsizetype hecho = 0; hecho < bytes.size();) {
        errno = 0;
        const qint64 n = fichero_->write(bytes.data() + hecho, bytes.size() - hecho);
        if (n <= 0) return fallar(errno);
        hecho += n;
    }
    escritos_ += bytes.size();
    // Whatever it says, the flush in terminar() is what tells whether the file is whole.
    if (volcar_ && fichero_->flush()) ::sync_file_range(fichero_->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    return true;
}

bool EscrituraEntera::terminar()
{
    if (!fichero_ || !causa_.isEmpty()) return false;
    acceso_disco("sincronía y renombrado", ruta_);
    // QSaveFile::commit() publishes the file even when its own last flush fails, so
    // the buffer is flushed and synced here, where a failure can still stop it.
    errno = 0;
    if (!fichero_->flush() || fichero_->error() != QFileDevice::NoError) return fallar(errno);
    // Written in place: what is left of the old file past the new end goes.
    if (anterior_ && ::ftruncate(fichero_->handle(), off_t(fichero_->pos())) != 0) return fallar(errno);
    if (g_sincronizar_fichero(fichero_->handle()) != 0 && errno != EINVAL && errno != ENOTSUP) return fallar(errno);
    // What the disk holds is what was written, to the byte, before the file is told
    // written.
    if (!por_nombre_ && !tiene_tamano(fichero_->handle(), escritos_)) return fallar(errno != 0 ? errno : EIO);
    if (anterior_) {
        anterior_.reset();
        fichero_.reset();
        return true;
    }
    errno = 0;
    if (auto* f = qobject_cast<QSaveFile*>(fichero_.get())) {
        const bool hecho = f->commit();
        if (!hecho) causa_ = causa_error_fichero(errno, f->error());
        fichero_.reset();
        return hecho;
    }
    // Conservar: the finished file takes its name only where none is, atomically; a
    // file system without hard links gets a rename that refuses to replace.
    const QByteArray temporal = QFile::encodeName(fichero_->fileName());
    const QByteArray destino = QFile::encodeName(ruta_);
    int resultado = ::link(temporal.constData(), destino.constData());
    if (resultado != 0 && errno != EEXIST)
        resultado = ::renameat2(AT_FDCWD, temporal.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE);
    if (resultado != 0) {
        existia_ = errno == EEXIST;
        causa_ = causa_error_fichero(errno);
    }
    fichero_.reset();
    return resultado == 0;
}

QString escribir_entero(const QString& ruta, QByteArrayView bytes)
{
    EscrituraEntera f(ruta);
    if (f.abrir() && f.escribir(bytes) && f.terminar()) return {};
    return f.causa();
}

QString reescribir_en_su_sitio(const QString& ruta, QByteArrayView bytes)
{
    acceso_disco("escritura", ruta);
    const QByteArray nombre = QFile::encodeName(ruta);
    bool nuevo = false;
    int fd = ::open(nombre.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        nuevo = fd >= 0;
    }
    int error = fd < 0 ? errno : 0;
    struct stat st {};
    if (!error && ::fstat(fd, &st) != 0) error = errno;
    const qsizetype antes = error ? 0 : qsizetype(st.st_size);
    // The room for the new size is reserved first. A file system that cannot reserve it
    // (a network share) still takes the write: glibc's stand-in for it, which needs the
    // file open for reading, is not used.
    if (!error && ::fallocate(fd, 0, 0, off_t(bytes.size())) != 0 && errno != EOPNOTSUPP && errno != ENOSYS
        && errno != EINVAL)
        error = errno;
    const auto escribir_trozo = [&](qsizetype desde, qsizetype hasta) {
        for (qsizetype hecho = desde; !error && hecho < hasta;) {
            const ssize_t n = ::pwrite(fd, bytes.data() + hecho, size_t(hasta - hecho), off_t(hecho));
            if (n > 0) hecho += n;
            else if (n == 0 || errno != EINTR) error = n == 0 ? ENOSPC : errno;
        }
    };
    // What lies past the old end is written first: where nothing was reserved, a full
    // disk then stops the write before any old byte changes, and the old size comes back.
    if (bytes.size() > antes) {
        escribir_trozo(antes, bytes.size());
        if (error && !nuevo) ::ftruncate(fd, off_t(antes));
    }
    escribir_trozo(0, std::min(antes, bytes.size()));
    if (!error && ::ftruncate(fd, off_t(bytes.size())) != 0) error = errno;
    if (fd >= 0 && ::close(fd) != 0 && !error) error = errno;
    if (!error) return {};
    if (nuevo) ::unlink(nombre.constData());
    return frase_escritura(ruta, causa_error_fichero(error));
}

QString copiar_entero(const QString& origen, const QString& destino, EscrituraEntera::SiExiste si_existe)
{
    acceso_disco("lectura", origen);
    QFile entrada(origen);
    const auto ilegible = [&] {
        return QStringLiteral("No se ha podido leer el fichero %1: %2.").arg(origen, causa_lectura_fichero(errno));
    };
    errno = 0;
    if (!entrada.open(QIODevice::ReadOnly)) return ilegible();
    EscrituraEntera salida(destino, si_existe);
    if (!salida.abrir()) return salida.error();
    while (!entrada.atEnd()) {
        errno = 0;
        const QByteArray trozo = entrada.read(1 << 16);
        if (entrada.error() != QFileDevice::NoError) return ilegible();
        if (!salida.escribir(trozo)) return salida.error();
    }
    return salida.terminar() ? QString() : salida.error();
}

bool existe_fichero(const QString& ruta)
{
    if (ruta.isEmpty()) return false;
    acceso_disco("comprobación", ruta);
    return QFileInfo(ruta).isFile();
}

bool existe_carpeta(const QString& ruta)
{
    if (ruta.isEmpty()) return false;
    acceso_disco("comprobación", ruta);
    return QFileInfo(ruta).isDir();
}

bool existe_ruta(const QString& ruta)
{
    if (ruta.isEmpty()) return false;
    acceso_disco("comprobación", ruta);
    return QFileInfo::exists(ruta);
}

bool mismo_fichero(const QString& a, const QString& b)
{
    acceso_disco("comprobación", a);
    acceso_disco("comprobación", b);
    return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

bool es_solo_lectura(const QString& ruta)
{
    acceso_disco("comprobación", ruta);
    const QFileInfo info(ruta);
    constexpr auto escritura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.exists() && (!info.isWritable() || !(info.permissions() & escritura));
}

QString que_no_es_fichero(const QString& ruta)
{
    if (ruta.isEmpty()) return {};
    acceso_disco("comprobación", ruta);
    struct stat datos {};
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0 || S_ISREG(datos.st_mode)) return {};
    if (S_ISDIR(datos.st_mode)) return QStringLiteral("es una carpeta, no un fichero");
    if (S_ISFIFO(datos.st_mode)) return QStringLiteral("es una tubería con nombre, no un fichero");
    if (S_ISSOCK(datos.st_mode)) return QStringLiteral("es un socket, no un fichero");
    if (S_ISCHR(datos.st_mode) || S_ISBLK(datos.st_mode)) return QStringLiteral("es un dispositivo, no un fichero");
    return QStringLiteral("no es un fichero");
}

QString borrar_fichero(const QString& ruta)
{
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.isFile()) return {};
    acceso_disco("borrado", ruta);
    QString error;
    QFile f(ruta);
    errno = 0;
    if (es_solo_lectura(ruta)) error = QStringLiteral("Permiso denegado"); // a read-only file is not forced
    else if (!f.remove()) error = causa_error_fichero(errno, f.error());
    return error.isEmpty() ? QString() : QStringLiteral("Ocurrió un Error:") + error;
}

QString limpiar_nombre_fichero(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) continue;
        r += QStringView(u"\\/:?\"<>|").contains(c) ? QChar(u'-') : c;
    }
    // Nor a way up the folders, nor a hidden file.
    while (r.contains(QStringLiteral(".."))) r.replace(QStringLiteral(".."), QStringLiteral("."));
    while (!r.isEmpty() && (r.front() == u'.' || r.front().isSpace())) r.remove(0, 1);
    while (!r.isEmpty() && r.back().isSpace()) r.chop(1);

    constexpr int maximo = 200; // bytes in UTF-8
    if (r.toUtf8().size() <= maximo) return r;
    const int punto = r.lastIndexOf(u'.');
    const QString extension = punto > 0 && r.size() - punto <= 10 ? r.mid(punto) : QString();
    QString raiz = r.left(r.size() - extension.size());
    const int cabe = maximo - int(extension.toUtf8().size());
    while (!raiz.isEmpty() && raiz.toUtf8().size() > cabe) {
        raiz.chop(1);
        if (!raiz.isEmpty() && raiz.back().isHighSurrogate()) raiz.chop(1); // never half a character
    }
    while (!raiz.isEmpty() && (raiz.back().isSpace() || raiz.back() == u'.')) raiz.chop(1);
    return raiz + extension;
}

namespace {

// The fields of a LibreOffice lock line ("name,user,host,time,url;"), where `\`
// escapes `,`, `;` and itself.
QStringList campos_bloqueo(const QString& linea)
{
    QStringList campos{QString()};
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea[i];
        if (c == u'\\' && i + 1 < linea.size()) {
            campos.last() += linea[++i];
        } else if (c == u',') {
            campos << QString();
        } else if (c == u';') {
            break;
        } else {
            campos.last() += c;
        }
    }
    return campos;
}

// A host named with or without its domain ("puesto3", "PUESTO3.oficina.local") is one
// machine: the word processor writes whichever name the system gave it.
bool mismo_equipo(const QString& a, const QString& b)
{
    const auto corto = [](const QString& n) { return n.section(u'.', 0, 0); };
    return a.compare(b, Qt::CaseInsensitive) == 0 || corto(a).compare(corto(b), Qt::CaseInsensitive) == 0;
}

// Some other process of this machine has one of `rutas` open, or holds a lock on it,
// or may: a process of `dueno` (the user who wrote the lock, when that is another
// user) whose open files we may not look at could be the holder, so it counts as one.
bool abierto_por_otro_proceso(const QStringList& rutas, uid_t dueno)
{
    QStringList buscadas;
    QVector<std::pair<QByteArray, QByteArray>> nodos; // "maj:min" and inode, as /proc/locks writes them
    for (const QString& r : rutas) {
        const QString c = QFileInfo(r).canonicalFilePath();
        if (c.isEmpty()) continue;
        buscadas << c;
        struct stat st {};
        if (::stat(QFile::encodeName(c).constData(), &st) == 0)
            nodos.push_back({QByteArray::number(major(st.st_dev), 16).rightJustified(2, '0') + ':'
                                 + QByteArray::number(minor(st.st_dev), 16).rightJustified(2, '0'),
                             QByteArray::number(static_cast<qulonglong>(st.st_ino))});
    }
    if (buscadas.isEmpty()) return false;

    QFile locks(QStringLiteral("/proc/locks"));
    if (locks.open(QIODevice::ReadOnly)) {
        for (const QByteArray& l : locks.readAll().split('\n')) {
            const QList<QByteArray> p = l.simplified().split(' ');
            for (const QByteArray& campo : p) {
                const QList<QByteArray> partes = campo.split(':');
                if (partes.size() != 3) continue;
                for (const auto& [disp, inodo] : nodos)
                    if (partes[2] == inodo && (partes[0] + ':' + partes[1]) == disp) return true;
            }
        }
    }

    const QString propio = QString::number(QCoreApplication::applicationPid());
    const QStringList procesos = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : procesos) {
        if (pid == propio || pid.isEmpty() || !pid[0].isDigit()) continue;
        const QString proceso = QStringLiteral("/proc/") + pid;
        const QDir fds(proceso + QStringLiteral("/fd"));
        if (dueno != ::geteuid()) {
            DIR* d = ::opendir(QFile::encodeName(fds.path()).constData());
            if (!d) {
                const int error = errno;
                struct stat sp {};
                if ((error == EACCES || error == EPERM) && ::stat(QFile::encodeName(proceso).constData(), &sp) == 0
                    && sp.st_uid == dueno)
                    return true;
                continue;
            }
            ::closedir(d);
        }
        for (const QString& fd : fds.entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot)) {
            const QString destino = QFile::symLinkTarget(fds.filePath(fd));
            if (!destino.isEmpty() && buscadas.contains(destino)) return true;
        }
    }
    return false;
}

} // namespace

bool abierto_en_procesador(const QString& ruta)
{
    const QFileInfo f(ruta);
    const QString bloqueo = f.dir().filePath(QStringLiteral(".~lock.") + f.fileName() + QLatin1Char('#'));
    if (!existe_ruta(bloqueo)) return false;
    QFile fb(bloqueo);
    // A lock we may not read belongs to someone else.
    if (!fb.open(QIODevice::ReadOnly)) return true;
    const QStringList campos = campos_bloqueo(QString::fromUtf8(fb.readLine()).trimmed());
    struct stat sb {};
    const uid_t dueno = ::fstat(fb.handle(), &sb) == 0 ? sb.st_uid : ::geteuid();
    fb.close();
    const QString equipo = campos.size() > 2 ? campos[2].trimmed() : QString();
    if (!equipo.isEmpty() && !mismo_equipo(equipo, QSysInfo::machineHostName())) return true;
    if (abierto_por_otro_proceso({ruta, bloqueo}, dueno)) return true;
    QFile::remove(bloqueo);
    return false;
}

} // namespace velmora
