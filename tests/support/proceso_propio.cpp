/*
 * Runs the current test again in a process of its own and brings the result back. An environment
 * variable holding the test's full name tells the two processes apart: where it matches, the test
 * body goes on; elsewhere correr_aparte starts the suite filtered to that test, waits, and turns
 * its exit and output into expectations. For small disks the same suite command is wrapped in
 * unshare and a shell script that mounts them, after a trial run has shown that the mounts work.
 */
#include "support/proceso_propio.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace velmora::prueba {

namespace {
// The test a new process was started for, in that process's environment.
constexpr char kVariable[] = "VELMORA_PRUEBA_PROPIA";
// Its small disks' folders, separated by ':'.
constexpr char kDiscos[] = "VELMORA_DISCOS_PEQUENOS";

QString prueba_actual()
{
    const ::testing::TestInfo* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString::fromUtf8(prueba->test_suite_name()) + u'.' + QString::fromUtf8(prueba->name());
}

// Runs the suite for the current test alone, itself or as `programa` `argumentos` starts
// it (the suite's path and its filter follow them), with `ademas` in its environment, and
// reports its result here.
void correr_aparte(const QString& programa, const QStringList& argumentos, const QProcessEnvironment& ademas)
{
    const QString nombre = prueba_actual();
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kVariable), nombre);
    entorno.insert(ademas);
    entorno.remove(QStringLiteral("GTEST_OUTPUT")); // the suite's report is this process's
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The filter is the exact suite.name of the running test, the same text the new process
    // compares with its variable.
    const QStringList suite{QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=") + nombre};
    if (programa.isEmpty()) p.start(suite[0], suite.mid(1));
    else p.start(programa, argumentos + suite);
    const bool terminado = p.waitForFinished(300000);
    if (!terminado) p.kill();
    const std::string salida = QString::fromUtf8(p.readAll()).toStdString();
    EXPECT_TRUE(terminado) << "the test's own process did not end:\n" << salida;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << salida;
    EXPECT_EQ(p.exitCode(), 0) << salida;
    // An exit code of 0 is not enough: a skipped test or a filter that matches nothing also gives
    // it. The summary must count one test passed.
    EXPECT_NE(salida.find("[  PASSED  ] 1 test."), std::string::npos) << salida;
}

// GTEST_SKIP returns from the function it stands in without a value, so it needs a void function;
// its callers return a list.
void saltar(const std::string& motivo) { GTEST_SKIP() << motivo; }

} // namespace

bool en_proceso_propio()
{
    // The match also stops the new process from starting another one.
    if (qEnvironmentVariable(kVariable) == prueba_actual()) return true;
    correr_aparte({}, {}, {});
    return false;
}

QStringList en_discos_pequenos(const QList<qint64>& bytes)
{
    if (qEnvironmentVariable(kVariable) == prueba_actual())
        return qEnvironmentVariable(kDiscos).split(u':', Qt::SkipEmptyParts);
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty()) {
        saltar("unshare (util-linux) is needed to make a small disk");
        return {};
    }
    QTemporaryDir base;
    QStringList carpetas;
    QStringList montajes;
    // The script takes size and folder in pairs up to "--". For {4096, 8192} the arguments are
    // 4096 base/0 8192 base/1, and the loop mounts twice.
    for (int i = 0; i < bytes.size(); ++i) {
        carpetas << base.filePath(QString::number(i));
        QDir().mkpath(carpetas.last());
        montajes << QString::number(bytes[i]) << carpetas.last();
    }
    // Each tmpfs mounted, then the suite in its place: "$0" and what follows.
    const QString montar = QStringLiteral("while [ \"$1\" != -- ]; do "
                                          "mount -t tmpfs -o size=\"$1\" tmpfs \"$2\" || exit 97; shift 2; done; "
                                          "shift; exec \"$@\"");
    // Rehearses the same mounts with `true` in the suite's place, so that a refusal skips the test
    // instead of failing it. These mounts vanish with the namespace when the command ends.
    QProcess prueba;
    prueba.setProcessChannelMode(QProcess::MergedChannels);
    prueba.start(
        unshare,
        QStringList{QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), montar, QStringLiteral("sh")}
            << montajes << QStringLiteral("--") << QStringLiteral("true"));
    prueba.waitForFinished(30000);
    if (prueba.exitStatus() != QProcess::NormalExit || prueba.exitCode() != 0) {
        saltar("the kernel refuses a tmpfs in a user and mount namespace here: "
               + QString::fromUtf8(prueba.readAll()).trimmed().toStdString());
        return {};
    }
    QProcessEnvironment discos;
    discos.insert(QString::fromLatin1(kDiscos), carpetas.join(u':'));
    correr_aparte(
        unshare,
        QStringList{QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), montar, QStringLiteral("sh")}
            << montajes << QStringLiteral("--"),
        discos);
    return {};
}

} // namespace velmora::prueba
