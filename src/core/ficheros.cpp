#include "core/ficheros.h"

#include "core/servicios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace velmora {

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
        const QDir carpeta(base);
        const QStringList nombres = carpeta.entryList(
            (ultimo ? QDir::Files : QDir::Dirs) | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        QString hallado;
        for (const QString& n : nombres)
            if (n.compare(resto[i], Qt::CaseInsensitive) == 0) { hallado = n; break; }
        if (hallado.isEmpty()) return {};
        base = carpeta.filePath(hallado);
    }
    return QFileInfo(base).isFile() ? base : QString();
}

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
    if (es_solo_lectura(ruta)) error = QStringLiteral("Permiso denegado");   // a read-only file is not forced
    else if (!f.remove()) error = f.errorString();
    if (!error.isEmpty())
        mensaje(QStringLiteral("Ocurrió un Error:") + error, Botones::Aceptar, Icono::Ninguno);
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

    constexpr int maximo = 200;   // bytes in UTF-8
    if (r.toUtf8().size() <= maximo) return r;
    const int punto = r.lastIndexOf(u'.');
    const QString extension = punto > 0 && r.size() - punto <= 10 ? r.mid(punto) : QString();
    QString raiz = r.left(r.size() - extension.size());
    const int cabe = maximo - int(extension.toUtf8().size());
    while (!raiz.isEmpty() && raiz.toUtf8().size() > cabe) {
        raiz.chop(1);
        if (!raiz.isEmpty() && raiz.back().isHighSurrogate()) raiz.chop(1);   // never half a character
    }
    while (!raiz.isEmpty() && (raiz.back().isSpace() || raiz.back() == u'.')) raiz.chop(1);
    return raiz + extension;
}

} // namespace velmora
