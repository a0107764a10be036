#include "core/pantalla_retenida.h"

#include "core/aplicacion.h"
#include "core/cargando.h"
#include "data/llamada_diferida.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <memory>
#include <vector>

namespace velmora {

namespace {

constexpr const char* kVigia = "velmora_vigia_esperas";

// The release the hold sends itself to let a control go.
bool dejando_ir = false;

// A release goes to no one; the control its press went to before (a button held down
// when the hold began) is let go as when the user lets go of the mouse away from it: it
// neither stays down nor repeats, and nothing acts. At a window, the window hands the
// release to that control, if any, and forgets its press; with a pop-up open the window
// takes none.
bool soltar_sin_accion(QObject* receptor, const QMouseEvent* e)
{
    if (dejando_ir) return false;
    clic_descartado(receptor, e);
    if (!receptor->isWidgetType()) return QApplication::activePopupWidget() != nullptr;
    auto* control = static_cast<QWidget*>(receptor);
    const QPointF fuera(-1, -1);
    QMouseEvent suelta(QEvent::MouseButtonRelease, fuera, control->mapTo(control->window(), fuera),
                       control->mapToGlobal(fuera), e->button(), e->buttons(), e->modifiers());
    dejando_ir = true;
    QCoreApplication::sendEvent(control, &suelta);
    dejando_ir = false;
    return true;
}

// A close the user asked for (a close box, alt+F4) is refused and taken; the program's
// own goes on. Both reach the window as the window system's; the window tells its widget
// which it is: spontaneous only when it did not come from the program's close().
bool cierre_del_usuario(QObject* o, QEvent* e)
{
    if (!o->isWidgetType() || !e->spontaneous()) return false;
    e->ignore(); // a close taken and not refused would close the widget all the same
    return true;
}

// The loading window and what it holds keep their own timers and deletes.
bool de_la_ventana_cargando(QObject* o)
{
    const form_cargando* v = ventana_cargando();
    if (!v || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    return w == v || v->isAncestorOf(w);
}

// Holds that send input to no one (the others keep it for after).
int descartan = 0;

// The filter of every event of the application while a hold lives.
class Retenido : public QObject {
public:
    Retenido() { QCoreApplication::instance()->installEventFilter(this); }
    ~Retenido() override
    {
        QCoreApplication::instance()->removeEventFilter(this);
        // In the order they came: the user's input and the deferred calls.
        for (Apartado& a : apartados_) {
            if (a.llamada) LlamadaDiferida::poner(a.llamada.release());
            else if (a.receptor) QCoreApplication::postEvent(a.receptor, a.evento.release());
        }
        for (const QPointer<QObject>& o : borrar_)
            if (o) o->deleteLater();
    }

    // What the user did and was kept goes to no one.
    void descartar_entrada()
    {
        std::erase_if(apartados_, [](const Apartado& a) { return !a.llamada; });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (descartan == 0) return guardar(o, e);
            clic_descartado(o, e);
            return true;
        case QEvent::MouseButtonRelease:
            if (descartan == 0) return guardar(o, e);
            return soltar_sin_accion(o, static_cast<QMouseEvent*>(e));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            if (descartan == 0) return guardar(o, e);
            return true;
        // Taken as the focus's own, so that no shortcut is looked for (the key then goes
        // to no one), and any shortcut fired all the same fires nothing.
        case QEvent::ShortcutOverride: e->accept(); return true;
        case QEvent::Shortcut: return true;
        case QEvent::Close: return cierre_del_usuario(o, e);
        case QEvent::Timer:
            return !de_la_ventana_cargando(o) && !qobject_cast<QWindow*>(o) && !o->property(kVigia).toBool();
        case QEvent::DeferredDelete:
            if (de_la_ventana_cargando(o)) return false;
            borrar_.emplace_back(o);
            return true;
        default:
            if (e->type() != LlamadaDiferida::tipo()) return false;
            apartados_.push_back(
                {{}, {}, std::unique_ptr<LlamadaDiferida>(static_cast<LlamadaDiferida*>(e)->apartar())});
            return true;
        }
    }

private:
    struct Apartado {
        QPointer<QObject> receptor;
        std::unique_ptr<QEvent> evento;
        std::unique_ptr<LlamadaDiferida> llamada;
    };

    // The window system keeps its own input while the screens' turns exclude it; what
    // reaches a control all the same (posted to it) is kept here.
    bool guardar(QObject* o, const QEvent* e)
    {
        apartados_.push_back({o, std::unique_ptr<QEvent>(e->clone()), {}});
        return true;
    }

    std::vector<Apartado> apartados_;
    std::vector<QPointer<QObject>> borrar_;
};

int retenciones = 0;
std::unique_ptr<Retenido> retenido;

} // namespace

PantallaRetenida::PantallaRetenida(EntradaRetenida entrada) : descarta_(false)
{
    if (retenciones++ == 0 && QCoreApplication::instance()) retenido = std::make_unique<Retenido>();
    if (entrada == EntradaRetenida::a_nadie) descartar_entrada();
}

PantallaRetenida::~PantallaRetenida()
{
    if (descarta_) --descartan;
    if (--retenciones == 0) retenido.reset();
}

void PantallaRetenida::descartar_entrada()
{
    if (descarta_) return;
    descarta_ = true;
    if (descartan++ == 0 && retenido) retenido->descartar_entrada();
}

bool pantalla_retenida() { return retenciones > 0; }

void vigilar_durante_esperas(QObject* reloj) { reloj->setProperty(kVigia, true); }

} // namespace velmora
