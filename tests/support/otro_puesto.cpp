/*
 * Drives a second program through its standard input and output, one line for each order and each
 * reply.
 */
#include "support/otro_puesto.h"

#include <QElapsedTimer>

namespace velmora::prueba {

OtroPuesto::OtroPuesto(const QString& ruta)
{
    p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p_.start(QStringLiteral(VELMORA_OTRO_PUESTO), {ruta});
    p_.waitForStarted(10000);
}

OtroPuesto::~OtroPuesto()
{
    // Ends the child's input; it is killed only if still running 10 s later.
    p_.closeWriteChannel();
    if (!p_.waitForFinished(10000)) {
        p_.kill();
        p_.waitForFinished(1000);
    }
}

void OtroPuesto::enviar(const QString& orden)
{
    p_.write(orden.toUtf8() + '\n');
    p_.waitForBytesWritten(10000);
}

bool OtroPuesto::respondio()
{
    if (!p_.canReadLine()) p_.waitForReadyRead(0);
    return p_.canReadLine();
}

QString OtroPuesto::respuesta(int ms)
{
    QElapsedTimer t;
    t.start();
    while (!p_.canReadLine()) {
        // Data may arrive without a full line, so the wait repeats with the time left, keeping ms
        // the limit overall.
        const qint64 queda = ms - t.elapsed();
        if (queda <= 0 || p_.state() != QProcess::Running) return QStringLiteral("sin respuesta");
        p_.waitForReadyRead(int(queda));
    }
    return QString::fromUtf8(p_.readLine()).trimmed();
}

} // namespace velmora::prueba
