#pragma once
// Files the user supplies (logo, photos, templates) are found whatever the case
// of their names: "Logotipo.JPG" answers for "logotipo.jpg".

#include <QString>

namespace velmora {

// The existing file at `ruta`, each name of the path after the deepest folder
// that exists as written matched without regard to case. "" when there is none.
QString buscar_fichero(const QString& ruta);

} // namespace velmora
