/*
 * Runs Xvfb as a child process that picks its own display number and reports it on standard
 * output. The constructor blocks until that number arrives or a step fails; a failure leaves
 * pantalla_ empty and the reason in fallo_.
 */
#include "x11/servidor_x.h"

#include <QElapsedTimer>
#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>

namespace velmora::prueba {

QString fallo_servidor_x;

ServidorX::ServidorX()
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (programa.isEmpty()) {
        fallo_ = QStringLiteral("Xvfb is not installed (Debian package xvfb, scripts/install-deps)");
        return;
    }
    // A suite killed (a crash, the time limit) takes its server with it.
    p_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // Errors are kept out of standard output, where the display number is read.
    p_.setProcessChannelMode(QProcess::SeparateChannels);
    p_.setStandardErrorFile(QProcess::nullDevice());
    // It writes the display it took on its standard output once it takes connections.
    p_.start(programa,
             {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
              QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24")});
    if (!p_.waitForStarted(30000)) {
        fallo_ = QStringLiteral("Xvfb did not start: ") + p_.errorString();
        return;
    }
    // The wait below ends at a full line, at the server's exit or after 60 s.
    QElapsedTimer reloj;
    reloj.start();
    while (!p_.canReadLine() && p_.state() == QProcess::Running && reloj.elapsed() < 60000) p_.waitForReadyRead(1000);
    bool numero = false;
    // "99\n" is trimmed to 99 and gives ":99"; an empty read fails the conversion.
    const int n = QString::fromLatin1(p_.readLine()).trimmed().toInt(&numero);
    if (!numero) {
        fallo_ = QStringLiteral("Xvfb did not say its display");
        return;
    }
    pantalla_ = QStringLiteral(":%1").arg(n);
}

ServidorX::~ServidorX()
{
    if (p_.state() == QProcess::NotRunning) return;
    // Asks it to end first, and kills it only after 10 s.
    p_.terminate();
    if (!p_.waitForFinished(10000)) {
        p_.kill();
        p_.waitForFinished(10000);
    }
}

} // namespace velmora::prueba
