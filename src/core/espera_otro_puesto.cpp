#include "core/espera_otro_puesto.h"
#include "core/retencion_pantalla.h"

#include "core/cargando.h"
#include "core/modelo_lista.h"
#include "data/base_datos.h"
#include "data/llamada_diferida.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QWindow>
#include <memory>
#include <vector>

namespace velmora {

namespace {

constexpr const char* kVigia = "velmora_vigia_esperas";

// One wait at a time: a statement run meanwhile that meets the same lock waits inside
// the first wait, under its window.
int esperas = 0;
bool ventana_propia = false;   // the wait opened the loading window
bool ventana_prestada = false; // the wait showed its text in a loading window already open
QString titulo_previo, texto_previo;

// While a statement waits, nothing of the program's own runs inside it: only the wait's
// window and the repaint of the windows (exposes, update requests, layouts). A timer's
// event is swallowed (the timer fires again at its next interval, after the wait), a
// deferred call or delete is held and posted again after the wait in the order it came,
// the user's input and a close box go to no one. A window the program itself closes
// meanwhile (a dialog accepted) closes.
class Retencion : public QObject {
public:
    Retencion() { QCoreApplication::instance()->installEventFilter(this); }
    ~Retencion() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        for (auto& l : llamadas_) LlamadaDiferida::poner(l.release());
        for (const QPointer<QObject>& o : borrar_)
            if (o) o->deleteLater();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Timer: return !de_la_espera(o) && !qobject_cast<QWindow*>(o) && !o->property(kVigia).toBool();
        case QEvent::DeferredDelete:
            if (de_la_espera(o)) return false;
            borrar_.emplace_back(o);
            return true;
        case QEvent::Close: return retener_cierre_del_usuario(o, e);
        default:
            if (e->type() != LlamadaDiferida::tipo()) return false;
            llamadas_.emplace_back(static_cast<LlamadaDiferida*>(e)->apartar());
            return true;
        }
    }

private:
    static bool de_la_espera(QObject* o)
    {
        const form_cargando* v = ventana_cargando();
        if (!v || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        return w == v || v->isAncestorOf(w);
    }
    std::vector<std::unique_ptr<LlamadaDiferida>> llamadas_;
    std::vector<QPointer<QObject>> borrar_;
};
std::unique_ptr<Retencion> retencion;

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
    if (esperas++ > 0) return;
    retencion = std::make_unique<Retencion>();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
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
    if (ventana_propia) {
        ventana_propia = false;
        cerrar_cargando(); // and what the user pressed meanwhile goes to no one
    } else {
        devolver_ventana();
        descartar_entrada_retenida();
    }
    // What was held runs from the event loop, once the statement is done. The hand-over
    // above runs under the hold: without it, a list's idle reader would run there, inside
    // the statement, and read the rows of the very cursor whose step waited a second time.
    retencion.reset();
}

} // namespace

RetencionPantalla::RetencionPantalla()
{
    por_trabajo_.emplace();
    empieza();
}

RetencionPantalla::~RetencionPantalla()
{
    // As a wait: what its end hands over runs as after it.
    por_trabajo_.reset();
    termina();
}

void RetencionPantalla::esperando(qint64 esperado_ms, qint64 limite_ms)
{
    if (esperado_ms >= kEsperaSinVentanaMs) mostrar_espera(esperado_ms, limite_ms);
}

void RetencionPantalla::sin_esperar()
{
    if (ventana_propia) {
        ventana_propia = false;
        cerrar_cargando();
    }
    devolver_ventana();
}

void vigilar_durante_esperas(QObject* reloj) { reloj->setProperty(kVigia, true); }

void esperar_otro_puesto_en_pantalla()
{
    if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) return;
    poner_espera_otro_puesto({empieza, esperando, termina});
    poner_soltar_lecturas(&ModeloLista::leer_pendientes);
}

} // namespace velmora
