#pragma once
// The common ending of a screen's write: a row that is gone, a failure and success
// each get their message (the writes themselves are the data ground's).

#include "core/servicios.h"
#include "data/base_datos.h"

#include <QString>
#include <functional>

namespace velmora {

// Runs `escribir` beside the windows, as a save (guardar_aparte, core/trabajo_aparte.h):
// it calls data functions only, with values the screen took from its controls before
// (copied into it, never a control or a member the screen may change). Then, once the
// hold is over: false from it shows `no_encontrado` (critical icon); a database failure
// shows "Ocurrió un Error: " and the reason with `icono_error`; success shows `hecho`
// (information icon). True only on success.
bool escribir_y_avisar(const std::function<bool()>& escribir, const QString& no_encontrado, const QString& hecho,
                       Icono icono_error = Icono::Critico);

} // namespace velmora
