/*
 * Keeps no index of documents: the folder on disk is read again for each listing. A copy turns the
 * typed title into a file name through titulo_valido and nombre_documento, and a listing turns
 * that name back with titulo_documento, so the title shown later is the cleaned one, not the one
 * typed. Failures to create a folder or copy a file leave as ErrorDocumento.
 */
#include "data/documentos.h"

#include "data/base_datos.h"
#include "data/colacion.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/rutas.h"

#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace velmora {

QString carpeta_documentos(const QString& subcarpeta, qint64 id)
{
    const QString ruta = ruta_datos(subcarpeta + QLatin1Char('/') + QString::number(id));
    if (!crear_carpetas(ruta).isEmpty())
        throw ErrorDocumento(QStringLiteral("No se ha podido crear la carpeta ") + QDir::toNativeSeparators(ruta));
    return QDir::cleanPath(ruta);
}

QString titulo_valido(const QString& titulo)
{
    QString r = titulo;
    for (const QChar c : {u'\\', u'/', u':', u'*', u'?', u'"', u'<', u'>', u'|'}) r.replace(c, u'-');
    return r;
}

QString nombre_documento(const QString& titulo, const QString& origen)
{
    const QString nombre = QFileInfo(origen).fileName();
    // The last dot counts: "scan.v2.pdf" has it at 7 and gives ".pdf". A dot at 0, as in ".pdf",
    // starts a name without extension.
    const int punto = nombre.lastIndexOf(u'.');
    const QString extension = punto > 0 ? nombre.mid(punto) : QString();
    return limpiar_nombre_fichero(titulo_valido(titulo) + extension);
}

QString rechazo_titulo(const QString& titulo)
{
    if (!limpiar_nombre_fichero(titulo_valido(titulo)).isEmpty()) return {};
    return QStringLiteral("El título no sirve como nombre de fichero: escriba al menos una letra o un número.");
}

QString titulo_documento(const QString& nombre_fichero)
{
    const int punto = nombre_fichero.lastIndexOf(u'.');
    return punto > 0 ? nombre_fichero.left(punto) : nombre_fichero;
}

QString sacar_fecha_creado(const QString& ruta)
{
    if (!existe_ruta(ruta)) return QStringLiteral("No Encontrado");
    const QFileInfo f(ruta);
    QDateTime t = f.birthTime();
    if (!t.isValid()) t = f.lastModified();
    return t.isValid() ? formato_fecha(t.date()) : QStringLiteral("No Encontrado");
}

QVector<Documento> listar_documentos(const QString& carpeta)
{
    QVector<Documento> r;
    QFileInfoList ficheros = listar_carpeta(carpeta, {}, QDir::Files);
    const QCollator& orden = colador_es();
    // Compares whole names, extension included; the strict "< 0" gives std::sort the ordering it
    // requires.
    std::sort(ficheros.begin(), ficheros.end(),
              [&](const QFileInfo& a, const QFileInfo& b) { return orden.compare(a.fileName(), b.fileName()) < 0; });
    r.reserve(ficheros.size());
    for (const QFileInfo& f : ficheros)
        r.push_back({f.absoluteFilePath(), sacar_fecha_creado(f.absoluteFilePath()), titulo_documento(f.fileName())});
    return r;
}

QString copiar_documento(const QString& origen, const QString& carpeta, const QString& titulo)
{
    // The title and the source are checked before crear_carpetas, so a refusal for either leaves
    // no new folder behind.
    if (const QString rechazo = rechazo_titulo(titulo); !rechazo.isEmpty()) throw ErrorDocumento(rechazo);
    const QString nombre = nombre_documento(titulo, origen);
    if (!existe_fichero(origen))
        throw ErrorDocumento(QStringLiteral("No se encuentra el fichero ") + QDir::toNativeSeparators(origen));
    if (!crear_carpetas(carpeta).isEmpty())
        throw ErrorDocumento(QStringLiteral("No se ha podido crear la carpeta ") + QDir::toNativeSeparators(carpeta));
    const QString destino = QDir(carpeta).filePath(nombre);
    // copiar_entero reports failure as a non-empty text, which becomes the message of the
    // exception unchanged.
    if (const QString error = copiar_entero(origen, destino); !error.isEmpty()) throw ErrorDocumento(error);
    return destino;
}

} // namespace velmora
