#pragma once
// Documents attached to a property: plain files in documentos/casas/<id> under the
// data folder (the general file handling is data/documentos.h).

#include "data/documentos.h"

namespace velmora {

inline const QString SUBCARPETA_DOCUMENTOS_CASAS = QStringLiteral("documentos/casas");

// Full path of the property's documents folder, made when missing. Throws ErrorDocumento.
inline QString carpeta_documentos_casa(qint64 id_casa)
{
    return carpeta_documentos(SUBCARPETA_DOCUMENTOS_CASAS, id_casa);
}

} // namespace velmora
