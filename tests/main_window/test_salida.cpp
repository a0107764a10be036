// The real program ends with code 1, not a crash, when a fatal message closes it.
#include "core/instalacion.h"
#include "support/entorno.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct CasoSalida {
    const char* nombre;
    bool con_base;       // database/velmora.db exists (holding one unrelated table)
    const char* mensaje; // part of the fatal message shown
};

void PrintTo(const CasoSalida& c, std::ostream* os) { *os << c.nombre; }

class SalidaPrograma : public ::testing::TestWithParam<CasoSalida> {};

TEST_P(SalidaPrograma, UnMensajeFatalTerminaConCodigoUno)
{
    const CasoSalida caso = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QDir dir(carpeta.path());
    // The program finds its database beside itself.
    const QString exe = dir.filePath(QStringLiteral("velmora"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VELMORA_EXE), exe));
    if (caso.con_base) {
        ASSERT_TRUE(dir.mkdir(QStringLiteral("database")));
        sqlite3* db = nullptr;
        const QByteArray ruta = dir.filePath(QStringLiteral("database/velmora.db")).toUtf8();
        ASSERT_EQ(sqlite3_open(ruta.constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "create table otra (a)", nullptr, nullptr, nullptr);
        // Of the program's own version, so the start-up opens it as it stands.
        const QByteArray version = "PRAGMA user_version=" + QByteArray::number(velmora::version_programa().numero)
                                   + "; PRAGMA application_id=1;";
        sqlite3_exec(db, version.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMORA_RESPUESTA_AUTOMATICA"), QStringLiteral("aceptar"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(carpeta.path());
    p.start(exe, {});
    ASSERT_TRUE(p.waitForFinished(60000)) << "the program did not end";
    const QString salida = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << salida.toStdString();
    EXPECT_EQ(p.exitCode(), 1) << salida.toStdString();
    EXPECT_TRUE(salida.contains(QString::fromUtf8(caso.mensaje))) << salida.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Caminos, SalidaPrograma,
                         ::testing::Values(CasoSalida{"SinTablas", true, "no such table"},
                                           CasoSalida{"SinBaseDatos", false, "No se ha podido abrir la base de datos"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

} // namespace
