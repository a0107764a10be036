#include "core/procesos.h"

#include "core/cargando.h"
#include "core/paginas_html.h"
#include "core/pantalla_retenida.h"

#include <QEventLoop>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <csignal>
#include <unistd.h>

namespace velmora {

FinPrograma ejecutar_esperando(const QString& programa, const QStringList& argumentos, int limite_ms, QWidget* pantalla,
                               const QString& titulo)
{
    FinPrograma r;
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // A group of its own: a launcher that starts the real program (LibreOffice's does)
    // is stopped with it, and no converter is left holding its profile.
    p.setChildProcessModifier([] { ::setsid(); });
    p.start(programa, argumentos);
    if (!p.waitForStarted()) return r;

    const EsperaPagina espera(pantalla);
    const bool cargando_propio = !cargando_visible();
    if (cargando_propio) {
        mostrar_cargando(titulo);
        ventana_cargando()->ProgressBar1->setRange(0, 0); // no telling how long: a busy bar
    }
    QEventLoop bucle;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&p, &QProcess::finished, &bucle, &QEventLoop::quit);
    QObject::connect(&limite, &QTimer::timeout, &bucle, &QEventLoop::quit);
    limite.start(limite_ms);
    if (p.state() != QProcess::NotRunning) {
        const SinEntradaRetenida sin_entrada;
        bucle.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The window system held the clicks and keys of the wait: they go now, to no one.
    if (cargando_propio) cerrar_cargando();
    else descartar_entrada_retenida();

    if (p.state() != QProcess::NotRunning) {
        ::kill(-static_cast<pid_t>(p.processId()), SIGKILL);
        p.waitForFinished();
        r.estado = FinPrograma::FueraDeTiempo;
        return r;
    }
    r.estado = FinPrograma::Terminado;
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

} // namespace velmora
