/*
 * Finds files and folders whose written path may differ in case or use backslashes, deletes files,
 * cleans file names, and tells whether a document is open in LibreOffice. The functions keep no
 * state and ask the disk afresh at each call. es_solo_lectura() decides whether borrar_fichero()
 * may go on. abierto_en_procesador() reads the lock file beside the document, compares its host
 * with this machine, then searches /proc for a holder, and deletes the lock when none is found.
 */
#include "core/ficheros.h"

#include "core/servicios.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace velmora {

// Returns the path as it really is on disk, or empty. If only "/srv" exists as written,
// "/srv/docs/foto.jpg" climbs to "/srv" with "docs" and "foto.jpg" pending, then matches "Docs"
// and "Foto.JPG" and gives "/srv/Docs/Foto.JPG".
QString buscar_fichero(const QString& ruta)
{
    if (ruta.isEmpty()) return {};
    if (QFileInfo(ruta).isFile()) return ruta;

    // Climb to the deepest folder that exists as written, then walk back down
    // matching each remaining name case blind.
    QString limpia = QDir::cleanPath(QString(ruta).replace(u'\\', u'/'));
    QStringList resto;
    QString base = limpia;
    while (!QFileInfo(base).isDir()) {
        const int barra = base.lastIndexOf(u'/');
        // A relative path has run out of slashes, so the walk down starts at the working folder.
        if (barra < 0) {
            resto.prepend(base);
            base = QStringLiteral(".");
            break;
        }
        resto.prepend(base.mid(barra + 1));
        // For a slash at position 0, left(0) would give an empty base, so the root is named
        // outright.
        base = barra == 0 ? QStringLiteral("/") : base.left(barra);
    }
    if (!QFileInfo(base).isDir()) return {};
    for (int i = 0; i < resto.size(); ++i) {
        const bool ultimo = i == resto.size() - 1;
        const QDir carpeta(base);
        // Only the last name may be a file and the ones before it must be folders, so an entry of
        // the wrong kind does not match.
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
    // A path that names an existing folder leaves nothing pending and arrives here unchanged; it
    // gives an empty result.
    return QFileInfo(base).isFile() ? base : QString();
}

// Only the last name is matched case blind; the parent must exist as written once backslashes are
// turned.
QString buscar_carpeta(const QString& ruta)
{
    if (ruta.isEmpty()) return {};
    if (QFileInfo(ruta).isDir()) return ruta;
    const QFileInfo info(QDir::cleanPath(QString(ruta).replace(u'\\', u'/')));
    const QDir padre = info.dir();
    if (!padre.exists()) return {};
    for (const QString& n : padre.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (n.compare(info.fileName(), Qt::CaseInsensitive) == 0) return padre.filePath(n);
    return {};
}

bool existe_fichero(const QString& ruta) { return !ruta.isEmpty() && QFileInfo(ruta).isFile(); }

// A missing file is not read-only. The permission bits are tested as well because isWritable() is
// true for root even when nobody has write permission.
bool es_solo_lectura(const QString& ruta)
{
    const QFileInfo info(ruta);
    constexpr auto escritura = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return info.exists() && (!info.isWritable() || !(info.permissions() & escritura));
}

void borrar_fichero(const QString& ruta)
{
    const QFileInfo info(ruta);
    if (ruta.isEmpty() || !info.isFile()) return;
    QString error;
    QFile f(ruta);
    // On Linux deleting depends on the folder's permissions, so remove() could succeed on a
    // read-only file; the test has to come first.
    if (es_solo_lectura(ruta)) error = QStringLiteral("Permiso denegado"); // a read-only file is not forced
    else if (!f.remove()) error = f.errorString();
    if (!error.isEmpty()) mensaje(QStringLiteral("Ocurrió un Error:") + error, Botones::Aceptar, Icono::Ninguno);
}

// Makes one name out of free text: "../a:b?.pdf" becomes "..-a-b-.pdf", then ".-a-b-.pdf", then
// "-a-b-.pdf". The result can be empty, as it is for "..".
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
    // Length is measured in bytes because file systems limit names that way. 150 "ñ" and ".pdf"
    // take 304 bytes; the extension keeps 4, 196 remain, and 98 "ñ" fit.
    if (r.toUtf8().size() <= maximo) return r;
    const int punto = r.lastIndexOf(u'.');
    // A last dot with more than nine characters after it is taken as part of the name, and the cut
    // may then remove it.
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
    // Starts with one empty field so that last() is valid from the first character; "a\,b,c;"
    // gives "a,b" and "c".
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
        // The links under /proc show resolved paths, so symbolic links are resolved here before
        // comparing. A file that does not exist gives an empty path and is skipped.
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
        // Entries that do not start with a digit are not processes, and this program's own open
        // files do not count.
        if (pid == propio || pid.isEmpty() || !pid[0].isDigit()) continue;
        const QString proceso = QStringLiteral("/proc/") + pid;
        const QDir fds(proceso + QStringLiteral("/fd"));
        if (dueno != ::geteuid()) {
            // entryList() gives an empty list both for no open files and for a refused folder, so
            // opendir() is used to tell them apart. Only a refusal by a process of dueno counts as
            // a possible holder; one that has just ended is passed over.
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

// For "Carta.odt" the lock is ".~lock.Carta.odt#" in the same folder. A lock from another host
// counts as open without further search, since that machine's processes cannot be seen from here.
bool abierto_en_procesador(const QString& ruta)
{
    const QFileInfo f(ruta);
    const QString bloqueo = f.dir().filePath(QStringLiteral(".~lock.") + f.fileName() + QLatin1Char('#'));
    if (!QFileInfo::exists(bloqueo)) return false;
    QFile fb(bloqueo);
    // A lock we may not read belongs to someone else.
    if (!fb.open(QIODevice::ReadOnly)) return true;
    const QStringList campos = campos_bloqueo(QString::fromUtf8(fb.readLine()).trimmed());
    struct stat sb {};
    // If the owner cannot be read, the lock is treated as this user's own, and refused processes
    // are not counted as holders.
    const uid_t dueno = ::fstat(fb.handle(), &sb) == 0 ? sb.st_uid : ::geteuid();
    fb.close();
    // The host is the third field; a lock without one is judged by the local processes alone.
    const QString equipo = campos.size() > 2 ? campos[2].trimmed() : QString();
    if (!equipo.isEmpty() && !mismo_equipo(equipo, QSysInfo::machineHostName())) return true;
    if (abierto_por_otro_proceso({ruta, bloqueo}, dueno)) return true;
    // No holder was found, so the lock is a leftover; once it is gone, the next call ends at the
    // first test.
    QFile::remove(bloqueo);
    return false;
}

} // namespace velmora
