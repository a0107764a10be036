#pragma once
// The common ending of a screen's write: a row that is gone, a failure and success
// each get their message.

#include "core/servicios.h"
#include "data/base_datos.h"

#include <QString>
#include <functional>

namespace velmora {

// One user's change of the row `id` of `tabla`, in one write transaction: false when
// the row is gone (another workstation deleted it); a refused column throws ErrorBD.
bool actualizar_si_existe(const QString& tabla, qint64 id, const Campos& campos);
// Deletes the row `id` of `tabla` in one write transaction; false when it was gone.
bool borrar_si_existe(const QString& tabla, qint64 id);

// Runs `escribir`: false from it shows `no_encontrado` (critical icon); a database
// failure shows "Ocurrió un Error: " and the reason with `icono_error`; success
// shows `hecho` (information icon). True only on success.
bool escribir_y_avisar(const std::function<bool()>& escribir, const QString& no_encontrado, const QString& hecho,
                       Icono icono_error = Icono::Critico);

} // namespace velmora
