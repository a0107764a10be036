#include "core/espera_otro_puesto.h"

#include "core/cargando.h"
#include "data/base_datos.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <optional>
#include <utility>

namespace velmora {

namespace {

// One wait at a time: a statement run meanwhile that meets the same lock waits inside
// the first wait, under its window.
int esperas = 0;
bool abrio_ventana = false;    // the wait opened the loading window
bool ventana_prestada = false; // the wait showed its text in a loading window already open
QString titulo_previo, texto_previo;

// While a statement waits, nothing of the program's own runs inside it: only the wait's
// window and the repaint of the windows (exposes, update requests, layouts).
std::optional<PantallaRetenida> retenida;

void mostrar_espera(qint64 esperado_ms, qint64 limite_ms)
{
    if (!abrio_ventana && !ventana_prestada) {
        if (cargando_visible()) {
            ventana_prestada = true;
            titulo_previo = ventana_cargando()->windowTitle();
            texto_previo = ventana_cargando()->Label_Cargando->text();
            ventana_cargando()->setWindowTitle(QString::fromUtf8(kTituloEsperaOtroPuesto));
        } else {
            abrio_ventana = true;
            mostrar_cargando(QString::fromUtf8(kTituloEsperaOtroPuesto));
            ventana_cargando()->ProgressBar1->setRange(0, 1000);
        }
        ventana_cargando()->Label_Cargando->setText(QString::fromUtf8(kTextoEsperaOtroPuesto));
    }
    // The bar of a window of its own tells how much of the wait has gone.
    if (abrio_ventana && ventana_cargando() && limite_ms > 0)
        ventana_cargando()->ProgressBar1->setValue(int(std::min<qint64>(1000, esperado_ms * 1000 / limite_ms)));
}

void empieza()
{
    if (esperas++ > 0) return;
    retenida.emplace();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void esperando(qint64 esperado_ms, qint64 limite_ms)
{
    // The window system keeps what the user presses (and a close box clicked) for the
    // end of the wait, which drops it; what reaches a control meanwhile goes to no one.
    if (esperado_ms >= kEsperaSinVentanaMs) mostrar_espera(esperado_ms, limite_ms);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(10);
}

// The borrowed loading window gets back its own caption.
void devolver_ventana()
{
    if (!ventana_prestada) return;
    ventana_prestada = false;
    if (form_cargando* v = ventana_cargando()) {
        v->setWindowTitle(titulo_previo);
        v->Label_Cargando->setText(texto_previo);
    }
}

void termina()
{
    if (--esperas > 0) return;
    QGuiApplication::restoreOverrideCursor();
    if (abrio_ventana) {
        abrio_ventana = false;
        cerrar_cargando(); // and what the user pressed meanwhile goes to no one
    } else {
        devolver_ventana();
        descartar_entrada_retenida();
    }
    // What was held runs from the event loop, once the statement is done. The hand-over
    // above runs under the hold: without it, a list's idle reader would run there, inside
    // the statement, and read the rows of the very cursor whose step waited a second time.
    retenida.reset();
}

} // namespace

void espera_de_trabajo(qint64 esperado_ms, qint64 limite_ms)
{
    if (esperado_ms >= kEsperaSinVentanaMs) mostrar_espera(esperado_ms, limite_ms);
}

void sin_espera_de_trabajo()
{
    if (abrio_ventana) {
        abrio_ventana = false;
        cerrar_cargando();
    }
    devolver_ventana();
}

void esperar_otro_puesto_en_pantalla(std::function<bool(int plazo_ms)> soltar_lecturas)
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    poner_espera_otro_puesto({empieza, esperando, termina});
    poner_soltar_lecturas(std::move(soltar_lecturas));
}

} // namespace velmora
