/*
 * Both overloads end in one warning: the file name without its folders, the line, the function,
 * then the text.
 */
#include "data/registro_fallos.h"

#include <QFileInfo>

namespace velmora {

Q_LOGGING_CATEGORY(registro_velmora, "velmora")

void registrar_fallo(const QString& descripcion, std::source_location donde)
{
    qCWarning(registro_velmora).noquote().nospace()
        << QFileInfo(QString::fromUtf8(donde.file_name())).fileName() << ':' << donde.line() << ' '
        << donde.function_name() << ": " << descripcion;
}

void registrar_fallo(const ErrorBD& e, std::source_location donde)
{
    // `donde` is passed on explicitly; its default would log this call's place.
    registrar_fallo(
        e.detalle().isEmpty() ? e.descripcion() : e.descripcion() + QStringLiteral(" [") + e.detalle() + u']', donde);
}

} // namespace velmora
