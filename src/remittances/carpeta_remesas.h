#pragma once
// The Remesas folder of the data folder, where the bank files are written.

#include <QByteArray>
#include <QString>

#include <functional>

namespace velmora {

struct FicheroRemesa {
    QString error; // empty when written
    QString ruta;
};

// Writes a bank file into Remesas in the data folder (creating the folder), whole or
// not at all, never in place of another: a file not yet taken to the bank is kept.
// The file is <dia><extension>, or <dia>_2<extension>, _3... when that name is taken;
// `generar` gives the bytes of file number n (1 for the first of the day).
FicheroRemesa guardar_en_remesas(const QString& dia, const QString& extension,
                                 const std::function<QByteArray(int n)>& generar);

} // namespace velmora
