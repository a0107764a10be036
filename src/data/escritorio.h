#pragma once
// What the user reads when the desktop cannot open a document handed to it (a
// spreadsheet export, a contract, Visor's page): where the file is, for it stays.

#include <QString>

namespace velmora {

// "No hay en este equipo un programa que abra <ruta>. ..." for a file that exists;
// "No se ha podido abrir <dirección> en este equipo." for anything else.
QString texto_no_se_abre(const QString& ruta_o_direccion);

} // namespace velmora
