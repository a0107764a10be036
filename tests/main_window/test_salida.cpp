// The real program: its start sets the allocator, and it ends with code 1, not a crash,
// when a fatal message closes it.
#include "core/instalacion.h"
#include "support/entorno.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <malloc.h>
#include <map>
#include <sqlite3.h>

namespace {

struct CasoSalida {
    const char* nombre;
    bool con_base;       // database/velmora.db exists (holding one unrelated table)
    const char* mensaje; // part of the fatal message shown
};

void PrintTo(const CasoSalida& c, std::ostream* os) { *os << c.nombre; }

struct Fin {
    bool terminado = false;
    QProcess::ExitStatus estado = QProcess::CrashExit;
    int codigo = -1;
    QString salida; // standard error
};

// The program copied into `carpeta` and run from there, with `ademas` added to its
// environment, the messages answered at once.
Fin ejecutar_programa(const QTemporaryDir& carpeta, const QProcessEnvironment& ademas = {})
{
    const QString exe = QDir(carpeta.path()).filePath(QStringLiteral("velmora"));
    if (!QFile::exists(exe) && !QFile::copy(QStringLiteral(VELMORA_EXE), exe)) return {};
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMORA_RESPUESTA_AUTOMATICA"), QStringLiteral("aceptar"));
    for (const QString& clave : ademas.keys()) env.insert(clave, ademas.value(clave));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(carpeta.path());
    p.start(exe, {});
    Fin fin;
    fin.terminado = p.waitForFinished(60000);
    if (!fin.terminado) p.kill();
    fin.estado = p.exitStatus();
    fin.codigo = p.exitCode();
    fin.salida = QString::fromUtf8(p.readAllStandardError());
    return fin;
}

class SalidaPrograma : public ::testing::TestWithParam<CasoSalida> {};

TEST_P(SalidaPrograma, UnMensajeFatalTerminaConCodigoUno)
{
    const CasoSalida caso = GetParam();
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QDir dir(carpeta.path());
    // The program finds its database beside itself.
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

    const Fin fin = ejecutar_programa(carpeta);
    ASSERT_TRUE(fin.terminado) << "the program did not end";
    const std::string salida = fin.salida.toStdString();
    EXPECT_EQ(fin.estado, QProcess::NormalExit) << salida;
    EXPECT_EQ(fin.codigo, 1) << salida;
    EXPECT_TRUE(fin.salida.contains(QString::fromUtf8(caso.mensaje))) << salida;
}

INSTANTIATE_TEST_SUITE_P(Caminos, SalidaPrograma,
                         ::testing::Values(CasoSalida{"SinTablas", true, "no such table"},
                                           CasoSalida{"SinBaseDatos", false, "No se ha podido abrir la base de datos"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The program's start sets the allocator as the print needs it (data/memoria_programa.h):
// blocks of the PDF writer's sheet buffers (16 MB) from the heap, and the heap's top
// kept. Seen from outside, the program as built: a preloaded spy writes down each
// setting asked of the C library.
TEST(ArranquePrograma, AjustaElAsignadorDeMemoria)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString registro = QDir(carpeta.path()).filePath(QStringLiteral("asignador.txt"));
    QProcessEnvironment espia;
    espia.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(VELMORA_ESPIA_ASIGNADOR));
    espia.insert(QStringLiteral("VELMORA_ESPIA_ASIGNADOR"), registro);
    // A program built with the address sanitizer takes a library preloaded before its runtime.
    const QString asan = qEnvironmentVariable("ASAN_OPTIONS");
    espia.insert(QStringLiteral("ASAN_OPTIONS"),
                 (asan.isEmpty() ? QString() : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
    // Without a database the start ends at once, after the allocator was set.
    const Fin fin = ejecutar_programa(carpeta, espia);
    ASSERT_TRUE(fin.terminado) << "the program did not end";
    EXPECT_EQ(fin.estado, QProcess::NormalExit) << fin.salida.toStdString();
    QFile f(registro);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no setting asked of the allocator";
    std::map<int, long long> puestos;
    for (const QByteArray& linea : f.readAll().split('\n')) {
        const QList<QByteArray> campos = linea.split(' ');
        if (campos.size() == 2) puestos[campos[0].toInt()] = campos[1].toLongLong();
    }
    ASSERT_TRUE(puestos.count(M_MMAP_THRESHOLD)) << "the mmap threshold was not set";
    EXPECT_GT(puestos[M_MMAP_THRESHOLD], 16LL << 20);
    ASSERT_TRUE(puestos.count(M_TRIM_THRESHOLD)) << "the trim threshold was not set";
    EXPECT_GE(puestos[M_TRIM_THRESHOLD], puestos[M_MMAP_THRESHOLD]);
}

} // namespace
