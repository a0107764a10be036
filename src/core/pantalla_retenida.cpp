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

// The filter of every event of the application while a hold lives.
class Retenido : public QObject {
public:
    Retenido() { QCoreApplication::instance()->installEventFilter(this); }
    ~Retenido() override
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
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: clic_descartado(o, e); return true;
        case QEvent::MouseButtonRelease: return soltar_sin_accion(o, static_cast<QMouseEvent*>(e));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: return true;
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
            llamadas_.emplace_back(static_cast<LlamadaDiferida*>(e)->apartar());
            return true;
        }
    }

private:
    std::vector<std::unique_ptr<LlamadaDiferida>> llamadas_;
    std::vector<QPointer<QObject>> borrar_;
};

int retenciones = 0;
std::unique_ptr<Retenido> retenido;

} // namespace

PantallaRetenida::PantallaRetenida()
{
    if (retenciones++ == 0 && QCoreApplication::instance()) retenido = std::make_unique<Retenido>();
}

PantallaRetenida::~PantallaRetenida()
{
    if (--retenciones == 0) retenido.reset();
}

bool pantalla_retenida() { return retenciones > 0; }

void vigilar_durante_esperas(QObject* reloj) { reloj->setProperty(kVigia, true); }

} // namespace velmora
