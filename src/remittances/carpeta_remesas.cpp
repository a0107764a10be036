#include "remittances/carpeta_remesas.h"

#include "core/rutas.h"

#include <QSaveFile>

#include <stdexcept>

namespace velmora {

FicheroRemesa guardar_en_remesas(const QString& nombre, const QByteArray& bytes)
{
    FicheroRemesa r;
    try {
        crear_carpeta_datos(QStringLiteral("Remesas"));
    } catch (const std::exception& e) {
        r.error = QStringLiteral("No se ha podido crear la carpeta Remesas: ") + QString::fromUtf8(e.what());
        return r;
    }
    const QString ruta = ruta_datos(QStringLiteral("Remesas/") + nombre);
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) < 0 || !f.commit())
        r.error = QStringLiteral("No se ha podido escribir el fichero ") + ruta + QStringLiteral(": ")
                  + f.errorString();
    else r.ruta = ruta;
    return r;
}

} // namespace velmora
