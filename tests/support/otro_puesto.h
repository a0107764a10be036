#pragma once
// Another workstation on the same database: a program of its own (so that its locks are
// its own, as a second computer's would be; a second connection inside this process
// cannot see a lock this process lost), driven one statement at a time.

#include <QProcess>
#include <QString>

namespace velmora::prueba {

class OtroPuesto {
public:
    // Opens `ruta` in the other program; it waits for no lock until told ("espera <ms>").
    explicit OtroPuesto(const QString& ruta);
    ~OtroPuesto();
    OtroPuesto(const OtroPuesto&) = delete;
    OtroPuesto& operator=(const OtroPuesto&) = delete;

    // Sends a statement without waiting for its answer; "espera <ms>" sets how long the
    // statements after it wait for a lock, "dormir <ms>" has it idle that long.
    void enviar(const QString& orden);
    // The answer to the oldest statement sent and not yet answered: "ok" followed by the
    // first value of its first row, if any; "ocupada" when the database was held by
    // another; "error ..." otherwise; "sin respuesta" after `ms`.
    QString respuesta(int ms = 30000);
    // Whether that answer has come, without waiting for it.
    bool respondio();
    QString pedir(const QString& orden)
    {
        enviar(orden);
        return respuesta();
    }

private:
    QProcess p_;
};

} // namespace velmora::prueba
