#pragma once
// The failure the database, the files and the settings report: a Spanish description
// that the screen shows as it stands.

#include <QString>
#include <stdexcept>

namespace velmora {

class ErrorBD : public std::runtime_error {
public:
    explicit ErrorBD(const QString& descripcion) : std::runtime_error(descripcion.toStdString()), texto(descripcion) {}
    QString descripcion() const { return texto; }
private:
    QString texto;
};

} // namespace velmora
