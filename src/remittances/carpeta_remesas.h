#pragma once
// The Remesas folder of the data folder, where the bank files are written.

#include <QByteArray>
#include <QString>

namespace velmora {

struct FicheroRemesa {
    QString error; // empty when written
    QString ruta;
};

// Writes `bytes` as Remesas/<nombre> in the data folder (creating the folder),
// whole or not at all; a file of that name is replaced.
FicheroRemesa guardar_en_remesas(const QString& nombre, const QByteArray& bytes);

} // namespace velmora
