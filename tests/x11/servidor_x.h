#pragma once
// An X server of the suite's own (Xvfb), on the first free display it finds: the suite's
// windows are real X windows, with the window system's lag between a client's request
// and the program seeing it. It ends with this object, or with the suite's process.

#include <QProcess>
#include <QString>

namespace velmora::prueba {

class ServidorX {
public:
    // Starts Xvfb and waits until it takes connections.
    ServidorX();
    ~ServidorX();
    ServidorX(const ServidorX&) = delete;
    ServidorX& operator=(const ServidorX&) = delete;

    bool en_marcha() const { return !pantalla_.isEmpty(); }
    // ":<n>", or empty when it could not start.
    const QString& pantalla() const { return pantalla_; }
    // Why it could not start.
    const QString& fallo() const { return fallo_; }

private:
    QProcess p_;
    QString pantalla_;
    QString fallo_;
};

// The suite's server's failure, empty when it runs (set by the suite's main).
extern QString fallo_servidor_x;

} // namespace velmora::prueba
