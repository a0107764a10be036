#pragma once
// The failure the database, the files and the settings report: a Spanish description
// that the screen shows as it stands, and the technical detail behind it (the engine's
// own words), for the log only.

#include <QString>
#include <stdexcept>

namespace velmora {

class ErrorBD : public std::runtime_error {
public:
    explicit ErrorBD(const QString& descripcion, const QString& detalle = {})
        : std::runtime_error(descripcion.toStdString()), texto(descripcion), detalle_(detalle)
    {}
    QString descripcion() const { return texto; }
    QString detalle() const { return detalle_; }
private:
    QString texto;
    QString detalle_;
};

} // namespace velmora
