#include "support/proceso_propio.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace velmora::prueba {

namespace {
// The test a new process was started for, in that process's environment.
constexpr char kVariable[] = "VELMORA_PRUEBA_PROPIA";
} // namespace

bool en_proceso_propio()
{
    const ::testing::TestInfo* prueba = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString nombre = QString::fromUtf8(prueba->test_suite_name()) + u'.' + QString::fromUtf8(prueba->name());
    if (qEnvironmentVariable(kVariable) == nombre) return true;

    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QString::fromLatin1(kVariable), nombre);
    entorno.remove(QStringLiteral("GTEST_OUTPUT")); // the suite's report is this process's
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + nombre});
    const bool terminado = p.waitForFinished(300000);
    if (!terminado) p.kill();
    const std::string salida = QString::fromUtf8(p.readAll()).toStdString();
    EXPECT_TRUE(terminado) << "the test's own process did not end:\n" << salida;
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << salida;
    EXPECT_EQ(p.exitCode(), 0) << salida;
    EXPECT_NE(salida.find("[  PASSED  ] 1 test."), std::string::npos) << salida;
    return false;
}

} // namespace velmora::prueba
