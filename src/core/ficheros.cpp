#include "core/ficheros.h"

#include <QDir>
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

} // namespace velmora
