#include "core/espera_otro_puesto.h"

#include "core/cargando.h"
#include "data/base_datos.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

namespace velmora {

namespace {

// One wait at a time: a statement run by an event handled meanwhile that meets the
// same lock waits inside the first wait, under its window.
int esperas = 0;
bool ventana_propia = false;   // the wait opened the loading window
bool ventana_prestada = false; // the wait showed its text in a loading window already open
QString titulo_previo, texto_previo;

void mostrar_espera(qint64 esperado_ms, qint64 limite_ms)
{
    if (!ventana_propia && !ventana_prestada) {
        if (cargando_visible()) {
            ventana_prestada = true;
            titulo_previo = ventana_cargando()->windowTitle();
            texto_previo = ventana_cargando()->Label_Cargando->text();
            ventana_cargando()->setWindowTitle(QString::fromUtf8(kTituloEsperaOtroPuesto));
        } else {
            ventana_propia = true;
            mostrar_cargando(QString::fromUtf8(kTituloEsperaOtroPuesto));
            ventana_cargando()->ProgressBar1->setRange(0, 1000);
        }
        ventana_cargando()->Label_Cargando->setText(QString::fromUtf8(kTextoEsperaOtroPuesto));
    }
    // The bar of a window of its own tells how much of the wait has gone.
    if (ventana_propia && ventana_cargando() && limite_ms > 0)
        ventana_cargando()->ProgressBar1->setValue(int(std::min<qint64>(1000, esperado_ms * 1000 / limite_ms)));
}

void empieza()
{
    if (esperas++ == 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void esperando(qint64 esperado_ms, qint64 limite_ms)
{
    // The window system keeps what the user presses (and a close box clicked) for the
    // end of the wait, which drops it; what reaches a control meanwhile goes to no one.
    const SinEntrada nadie;
    if (esperado_ms >= kEsperaSinVentanaMs) mostrar_espera(esperado_ms, limite_ms);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(10);
}

void termina()
{
    if (--esperas > 0) return;
    QGuiApplication::restoreOverrideCursor();
    if (ventana_propia) {
        ventana_propia = false;
        cerrar_cargando(); // and what the user pressed meanwhile goes to no one
        return;
    }
    if (ventana_prestada) {
        ventana_prestada = false;
        if (form_cargando* v = ventana_cargando()) {
            v->setWindowTitle(titulo_previo);
            v->Label_Cargando->setText(texto_previo);
        }
    }
    descartar_entrada_retenida();
}

} // namespace

void esperar_otro_puesto_en_pantalla()
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    poner_espera_otro_puesto({empieza, esperando, termina});
}

} // namespace velmora
