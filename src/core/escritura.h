#pragma once
// The common ending of a screen's write: a row that is gone, a failure and success
// each get their message (the writes themselves are the data ground's).

#include "core/servicios.h"
#include "data/base_datos.h"

#include <QString>
#include <functional>

namespace velmora {

// Runs `escribir`: false from it shows `no_encontrado` (critical icon); a database
// failure shows "Ocurrió un Error: " and the reason with `icono_error`; success
// shows `hecho` (information icon). True only on success.
bool escribir_y_avisar(const std::function<bool()>& escribir, const QString& no_encontrado, const QString& hecho,
                       Icono icono_error = Icono::Critico);

} // namespace velmora
