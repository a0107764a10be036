/*
 * Chooses the sentence by whether the text names an existing path; a web address does not, so it
 * is quoted as given, without converting its slashes.
 */
#include "data/escritorio.h"

#include "data/ficheros.h"

#include <QDir>

namespace velmora {

QString texto_no_se_abre(const QString& ruta_o_direccion)
{
    if (!existe_ruta(ruta_o_direccion))
        return QStringLiteral("No se ha podido abrir %1 en este equipo.").arg(ruta_o_direccion);
    return QStringLiteral("No hay en este equipo un programa que abra %1. El fichero se conserva ahí: ábralo desde "
                          "esa carpeta con el programa que corresponda.")
        .arg(QDir::toNativeSeparators(ruta_o_direccion));
}

} // namespace velmora
