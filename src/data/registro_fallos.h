#pragma once
// The log of failures the program passes over (a read that a screen can do without,
// a rollback that fails after another error): one logging category, "velmora", on
// standard error, so that a failure that is not shown still leaves a trace.

#include "data/error_bd.h"

#include <QLoggingCategory>
#include <QString>
#include <source_location>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(registro_velmora)

// Logs `e` with the place of the caller.
void registrar_fallo(const ErrorBD& e, std::source_location donde = std::source_location::current());
void registrar_fallo(const QString& descripcion, std::source_location donde = std::source_location::current());

} // namespace velmora
