// "Guardar Configuración" killed at any moment: at the next start the configuracion_general
// row and config.ini hold the values of one save, the old one or the new one.
#include "data/base_datos.h"
#include "data/rutas.h"
#include "settings/ajustes_datos.h"
#include "settings/ajustes_servicios.h"
#include "support/entorno.h"
#include "support/fallos.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <thread>
#include <unistd.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

const QString kCarpetaAyudante = QStringLiteral("VELMORA_AYUDANTE_GUARDADO");
const QString kPrefijoNota = QStringLiteral(".guardando-configuracion~");

// Save number k: every value tells which save it came from.
ConfiguracionGeneral valores(int k)
{
    ConfiguracionGeneral c;
    c.simbolo = QStringLiteral("S%1").arg(k);
    c.impuesto = QStringLiteral("I%1").arg(k);
    c.decimales = k % 2 ? QStringLiteral("+,0") : QStringLiteral("+,00");
    c.recibos.recibos = k % 2 == 0;
    c.recibos.serie = QStringLiteral("F%1").arg(k);
    c.recibos.n_fac = QString::number(k + 1); // a first invoice number is one from 1
    return c;
}

// The save whose values both the row and config.ini hold; -1 when they differ.
int guardado_visto()
{
    const Consulta c = abrir_consulta(QStringLiteral("select simbolo, impuesto, decimales from configuracion_general"));
    bool ok = false;
    const int k = c.total() == 1 ? c.texto(QStringLiteral("simbolo")).mid(1).toInt(&ok) : 0;
    if (!ok) return -1;
    const ConfiguracionGeneral v = valores(k);
    const ConfigRecibos r = leer_config_recibos_ajustes();
    const bool iguales = c.texto(QStringLiteral("impuesto")) == v.impuesto
                         && c.entero(QStringLiteral("decimales")) == k % 2 && r.recibos == v.recibos.recibos
                         && r.serie == v.recibos.serie && r.n_fac == v.recibos.n_fac;
    return iguales ? k : -1;
}

// The other side: a program saving the settings again and again in the program folder
// it is given, from save VELMORA_AYUDANTE_DESDE on, until it is killed (at its first
// commit with VELMORA_AYUDANTE_MODO=al_confirmar). Run only by the test below.
TEST(GuardadoAyudante, GuardaHastaQueLoMaten)
{
    const QString carpeta = qEnvironmentVariable(kCarpetaAyudante.toUtf8().constData());
    if (carpeta.isEmpty()) GTEST_SKIP() << "solo como proceso ayudante de ConfiguracionMatada";
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    g_rutas.carpeta_programa = carpeta;
    g_rutas.ruta_base_datos = QDir(carpeta).filePath(QStringLiteral("database/velmora.db"));
    conexion().abrir(g_rutas.ruta_base_datos);
    std::optional<ConfirmacionVigilada> matar;
    if (qEnvironmentVariable("VELMORA_AYUDANTE_MODO") == QLatin1String("al_confirmar"))
        matar.emplace([] {
            ::raise(SIGKILL);
            return true;
        });
    const int desde = qEnvironmentVariableIntValue("VELMORA_AYUDANTE_DESDE");
    for (int k = desde; k < desde + 100'000; ++k) guardar_configuracion_general(valores(k));
}

class ConfiguracionMatada : public EntornoPrueba {};

// Each run of the other program is killed at one point: at its commit, as its note or
// config.ini takes its name, as its note goes, or at a moment chosen at random.
TEST_F(ConfiguracionMatada, TrasMatarUnGuardadoLaFilaYConfigIniSonDeUnMismoGuardado)
{
    ASSERT_EQ(guardar_configuracion_general(valores(0)), ResultadoConfiguracion::Guardada);
    ASSERT_EQ(guardado_visto(), 0);
    struct Punto {
        QString nombre;
        QString modo;
        uint32_t evento = 0; // inotify events of the file that gives the moment
        QString fichero;     // its name, or the start of it
        int retraso_ms = 0;
    };
    std::vector<Punto> puntos = {
        {QStringLiteral("al confirmar"), QStringLiteral("al_confirmar")},
        {QStringLiteral("al escribir la nota"), QStringLiteral("bucle"), IN_MOVED_TO, kPrefijoNota},
        {QStringLiteral("al publicar config.ini"), QStringLiteral("bucle"), IN_MOVED_TO, QStringLiteral("config.ini")},
        {QStringLiteral("al borrar la nota"), QStringLiteral("bucle"), IN_DELETE, kPrefijoNota},
    };
    for (int i = 0; i < 8; ++i)
        puntos.push_back({QStringLiteral("al azar"),
                          QStringLiteral("bucle"),
                          0,
                          {},
                          int(QRandomGenerator::global()->bounded(5, 60))});

    int desde = 1;
    int anterior = 0;
    for (const Punto& p : puntos) {
        SCOPED_TRACE(p.nombre.toStdString() + " " + std::to_string(p.retraso_ms) + " ms");
        const int vigia = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ASSERT_GE(vigia, 0);
        ASSERT_GE(::inotify_add_watch(vigia, QFile::encodeName(carpeta.path()).constData(), IN_MOVED_TO | IN_DELETE),
                  0);
        QProcess otro;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(kCarpetaAyudante, carpeta.path());
        entorno.insert(QStringLiteral("VELMORA_AYUDANTE_MODO"), p.modo);
        entorno.insert(QStringLiteral("VELMORA_AYUDANTE_DESDE"), QString::number(desde));
        otro.setProcessEnvironment(entorno);
        otro.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        otro.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=GuardadoAyudante.GuardaHastaQueLoMaten")});
        ASSERT_TRUE(otro.waitForStarted());
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        if (p.evento) {
            // The third time: its first saves are behind it.
            for (int vistos = 0; vistos < 3 && std::chrono::steady_clock::now() < limite;) {
                pollfd espera{vigia, POLLIN, 0};
                if (::poll(&espera, 1, 100) <= 0) continue;
                alignas(inotify_event) char bytes[4096];
                const ssize_t n = ::read(vigia, bytes, sizeof bytes);
                for (ssize_t pos = 0; pos < n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(bytes + pos);
                    if ((e->mask & p.evento) && e->len && QString::fromUtf8(e->name).startsWith(p.fichero)) ++vistos;
                    pos += ssize_t(sizeof(inotify_event) + e->len);
                }
            }
            ::kill(pid_t(otro.processId()), SIGKILL);
        } else if (p.retraso_ms) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200 + p.retraso_ms)); // its start, then saves
            ::kill(pid_t(otro.processId()), SIGKILL);
        }
        ASSERT_TRUE(otro.waitForFinished(30'000));
        ::close(vigia);
        EXPECT_EQ(otro.exitStatus(), QProcess::CrashExit) << "the other program was not killed";
        // The commit was never made, config.ini was published: the two differ until...
        if (p.modo == QLatin1String("al_confirmar")) {
            EXPECT_EQ(guardado_visto(), -1);
        }

        // ... the next start.
        completar_guardado_configuracion();
        const int k = guardado_visto();
        EXPECT_NE(k, -1) << "the row and config.ini hold values of different saves";
        EXPECT_GE(k, anterior);
        anterior = k;
        EXPECT_TRUE(QDir(carpeta.path()).entryList({kPrefijoNota + u'*'}, QDir::Files | QDir::Hidden).isEmpty());
        desde += 100'000;
    }
}

} // namespace
