#include "core/pantalla_retenida.h"

#include "data/llamada_diferida.h"

#include <QAbstractEventDispatcher>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QInputEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

namespace {

constexpr const char* kVigia = "velmora_vigia_esperas";
constexpr const char* kVive = "velmora_vive_en_esperas";

void (*aviso_descartada)(const QEvent*) = nullptr;

bool es_pulsacion(const QEvent* e)
{
    return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
}

void pulsacion_descartada(const QEvent* e)
{
    if (aviso_descartada && es_pulsacion(e)) aviso_descartada(e);
}

// The window system's clock, read from the events: an event made at `t` on its clock
// arrives at the program's time `t` plus the clocks' gap plus its way here, so the least
// difference seen bounds the gap from above, and the window system's time now from below.
QElapsedTimer reloj_programa;
std::optional<qint64> desfase; // the least (program's time - event's stamp) seen

qint64 ahora_programa()
{
    if (!reloj_programa.isValid()) reloj_programa.start();
    return reloj_programa.elapsed();
}

// When the outermost action of the user began, on the window system's clock (unknown
// before any stamped event came).
int acciones = 0;
std::optional<qint64> inicio_accion;

// Made by the user before the action in course began.
bool hecha_antes_de_la_accion(const QEvent* e)
{
    if (acciones == 0 || !inicio_accion || !e->isInputEvent()) return false;
    const qint64 t = sello_de_entrada(e);
    return t != 0 && t < *inicio_accion;
}

// The widget of a window (a top-level widget's own), or the widget itself.
QWidget* widget_de(QObject* o)
{
    if (o->isWidgetType()) return static_cast<QWidget*>(o);
    if (auto* ventana = qobject_cast<QWindow*>(o))
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->windowHandle() == ventana) return t;
    return nullptr;
}

// The window a control lies in is blocked by a modal window that is neither it nor one
// of the windows it was opened over.
bool bloqueada(QObject* o)
{
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* w = widget_de(o);
    if (!modal || !w) return false;
    for (QWidget* v = w->window(); v; v = v->parentWidget() ? v->parentWidget()->window() : nullptr)
        if (v == modal) return false;
    return true;
}

// The widget a window-system event to `o` (a window or a widget) falls on.
QWidget* control_bajo(QObject* o, const QMouseEvent* e)
{
    QWidget* w = widget_de(o);
    if (!w) return nullptr;
    QWidget* hijo = w->childAt(e->position().toPoint());
    return hijo ? hijo : w;
}

// The rows of a list that a press kept for after falls on: whether they were replaced
// (the list emptied, refilled, sorted, its rows on screen changed) since it was kept.
class FilasBajoPulsacion final : public QObject {
public:
    FilasBajoPulsacion(QAbstractItemView* vista, QPoint en_vista) : vista_(vista), modelo_(vista->model())
    {
        if (!modelo_) return;
        const int alto = vista->viewport()->height();
        const auto fila_en = [vista, en_vista](int y) {
            if (auto* tabla = qobject_cast<QTableView*>(vista)) return tabla->rowAt(y);
            return vista->indexAt(QPoint(en_vista.x(), y)).row();
        };
        primera_ = std::max(0, fila_en(0));
        // Rows that come into space left empty under the last one would be pressed unseen.
        const int ultima = fila_en(alto - 1);
        ultima_ = ultima < 0 ? INT_MAX : ultima;
        QAbstractItemModel* m = modelo_.data();
        const auto cambia = [this] { cambiadas_ = true; };
        const auto desde = [this](const QModelIndex&, int primera) {
            if (primera <= ultima_) cambiadas_ = true;
        };
        connect(m, &QAbstractItemModel::modelReset, this, cambia);
        connect(m, &QAbstractItemModel::layoutChanged, this, cambia);
        connect(m, &QAbstractItemModel::rowsMoved, this, cambia);
        connect(m, &QAbstractItemModel::columnsInserted, this, cambia);
        connect(m, &QAbstractItemModel::columnsRemoved, this, cambia);
        connect(m, &QAbstractItemModel::columnsMoved, this, cambia);
        connect(m, &QAbstractItemModel::rowsInserted, this, desde);
        connect(m, &QAbstractItemModel::rowsRemoved, this, desde);
        connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& a, const QModelIndex& b) {
            if (a.row() <= ultima_ && b.row() >= primera_) cambiadas_ = true;
        });
    }
    bool cambiadas() const { return cambiadas_ || !vista_ || !modelo_ || vista_->model() != modelo_.data(); }

    // The rows under a press, when it falls on a list's rows.
    static std::unique_ptr<FilasBajoPulsacion> de(QObject* o, const QEvent* e)
    {
        if (!es_pulsacion(e)) return nullptr;
        const auto* raton = static_cast<const QMouseEvent*>(e);
        for (QWidget* w = control_bajo(o, raton); w && !w->isWindow(); w = w->parentWidget()) {
            auto* vista = qobject_cast<QAbstractItemView*>(w->parentWidget());
            if (vista && vista->viewport() == w)
                return std::make_unique<FilasBajoPulsacion>(vista, w->mapFromGlobal(raton->globalPosition().toPoint()));
        }
        return nullptr;
    }

private:
    QPointer<QAbstractItemView> vista_;
    QPointer<QAbstractItemModel> modelo_;
    int primera_ = 0, ultima_ = INT_MAX;
    bool cambiadas_ = false;
};

// What the user did and a hold kept: handed over once the hold ends.
struct Apartado {
    QPointer<QObject> receptor;
    std::unique_ptr<QEvent> evento;
    std::unique_ptr<LlamadaDiferida> llamada;
    std::unique_ptr<FilasBajoPulsacion> filas; // a press over a list's rows
};

// The event that hands over one input event kept, from the event loop, in the order kept.
class Reentrega final : public QEvent {
public:
    explicit Reentrega(Apartado a) : QEvent(tipo()), apartado(std::move(a)) {}
    static QEvent::Type tipo()
    {
        static const auto t = QEvent::Type(QEvent::registerEventType());
        return t;
    }
    Apartado apartado;
};

// Turns of the program's own that take no input (SinEntradaRetenida), and what came to
// be handed over during them, in the order it came.
int sin_entrada = 0;
std::vector<Apartado> aplazados;

// Receives them on the application's thread.
class Reentregador final : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != Reentrega::tipo()) return QObject::event(e);
        Apartado& a = static_cast<Reentrega*>(e)->apartado;
        if (!a.receptor) return true;
        if (sin_entrada > 0) {
            aplazados.push_back(std::move(a));
            return true;
        }
        // What lies there now is not what the user pressed: a list whose rows were
        // replaced, a window a box opened meanwhile blocks.
        if (bloqueada(a.receptor) || (a.filas && a.filas->cambiadas())) {
            pulsacion_descartada(a.evento.get());
            return true;
        }
        QCoreApplication::sendEvent(a.receptor, a.evento.get());
        return true;
    }
};

Reentregador* reentregador()
{
    static Reentregador* r = new Reentregador;
    return r;
}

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
    // At a control, the click rule has judged it on its way there.
    if (!receptor->isWidgetType()) pulsacion_descartada(e);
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
bool de_una_ventana_viva(QObject* o)
{
    return o->isWidgetType() && static_cast<QWidget*>(o)->window()->property(kVive).toBool();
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
            else if (a.receptor) QCoreApplication::postEvent(reentregador(), new Reentrega(std::move(a)));
        }
        for (const QPointer<QObject>& o : borrar_)
            if (o) o->deleteLater();
        for (const QPointer<QWidget>& w : sin_pintar_)
            if (w) QCoreApplication::postEvent(w, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    }

    // The hold's last turn: it takes in what the window system still holds, so that it is
    // judged as kept, and leaves the painting of the windows for after the hold (one paint,
    // of the screen as the action leaves it: a read that ended within a frame never shows
    // the screen held).
    void ultimo_turno()
    {
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
        pintar_despues_ = true;
        QCoreApplication::processEvents();
        pintar_despues_ = false;
    }

    // What the user did and was kept goes to no one, but what was made before the action
    // in course began.
    void descartar_entrada()
    {
        std::erase_if(apartados_, [](const Apartado& a) {
            if (a.llamada || hecha_antes_de_la_accion(a.evento.get())) return false;
            pulsacion_descartada(a.evento.get());
            return true;
        });
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (se_guarda(e)) return guardar(o, e);
            // At a control, the click rule has judged it on its way there.
            if (!o->isWidgetType()) pulsacion_descartada(e);
            return true;
        case QEvent::MouseButtonRelease:
            // The release of a press kept is kept with it.
            if (se_guarda(e) || std::exchange(suelta_guardada_, false)) return guardar(o, e);
            return soltar_sin_accion(o, static_cast<QMouseEvent*>(e));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            if (se_guarda(e)) return guardar(o, e);
            return true;
        // Taken as the focus's own, so that no shortcut is looked for (the key then goes
        // to no one), and any shortcut fired all the same fires nothing.
        case QEvent::ShortcutOverride: e->accept(); return true;
        case QEvent::Shortcut: return true;
        case QEvent::Close: return cierre_del_usuario(o, e);
        case QEvent::Timer:
            return !de_una_ventana_viva(o) && !qobject_cast<QWindow*>(o) && !o->property(kVigia).toBool();
        case QEvent::UpdateRequest:
            if (!pintar_despues_ || !o->isWidgetType()) return false;
            if (std::find(sin_pintar_.begin(), sin_pintar_.end(), o) == sin_pintar_.end())
                sin_pintar_.emplace_back(static_cast<QWidget*>(o));
            return true;
        case QEvent::DeferredDelete:
            if (de_una_ventana_viva(o)) return false;
            borrar_.emplace_back(o);
            return true;
        default:
            if (e->type() == LlamadaDiferida::tipo()) {
                apartados_.push_back(
                    {{}, {}, std::unique_ptr<LlamadaDiferida>(static_cast<LlamadaDiferida*>(e)->apartar()), {}});
                return true;
            }
            // Input kept by an earlier hold, on its way: kept again, or dropped, as it
            // would be if it came now.
            if (e->type() == Reentrega::tipo()) {
                Apartado& a = static_cast<Reentrega*>(e)->apartado;
                if (!a.receptor) return true;
                if (se_guarda(a.evento.get())) apartados_.push_back(std::move(a));
                else pulsacion_descartada(a.evento.get());
                return true;
            }
            return false;
        }
    }

private:
    static bool se_guarda(const QEvent* e) { return descartan == 0 || hecha_antes_de_la_accion(e); }

    // The window system keeps its own input while the screens' turns exclude it; what
    // reaches a control all the same (posted to it) is kept here.
    bool guardar(QObject* o, const QEvent* e)
    {
        if (e->type() == QEvent::MouseButtonPress) suelta_guardada_ = true;
        else if (e->type() == QEvent::MouseButtonRelease) suelta_guardada_ = false;
        apartados_.push_back({o, std::unique_ptr<QEvent>(e->clone()), {}, FilasBajoPulsacion::de(o, e)});
        return true;
    }

    std::vector<Apartado> apartados_;
    std::vector<QPointer<QObject>> borrar_;
    std::vector<QPointer<QWidget>> sin_pintar_; // windows whose paint waits for the hold's end
    bool suelta_guardada_ = false;
    bool pintar_despues_ = false;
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
    // A read's hold takes in what the window system still holds before it ends, so that
    // all the user did during the read is judged as kept: acting only where the user saw.
    if (retenciones == 1 && !descarta_ && retenido) retenido->ultimo_turno();
    if (--retenciones == 0) retenido.reset();
}

void PantallaRetenida::descartar_entrada()
{
    if (descarta_) return;
    descarta_ = true;
    if (descartan++ == 0 && retenido) retenido->descartar_entrada();
}

bool pantalla_retenida() { return retenciones > 0; }

SinEntradaRetenida::SinEntradaRetenida() { ++sin_entrada; }

SinEntradaRetenida::~SinEntradaRetenida()
{
    if (--sin_entrada > 0) return;
    for (Apartado& a : std::exchange(aplazados, {}))
        QCoreApplication::postEvent(reentregador(), new Reentrega(std::move(a)));
}

void atender_sin_entrada(int maximo_ms)
{
    const SinEntradaRetenida sin;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, maximo_ms);
}

void vigilar_durante_esperas(QObject* reloj) { reloj->setProperty(kVigia, true); }

void vivir_durante_esperas(QWidget* ventana) { ventana->setProperty(kVive, true); }

void al_descartar_pulsacion(void (*aviso)(const QEvent*)) { aviso_descartada = aviso; }

void entrada_recibida(const QEvent* evento)
{
    if (!evento->isInputEvent()) return;
    const qint64 t = sello_de_entrada(evento);
    if (t == 0) return;
    const qint64 d = ahora_programa() - t;
    if (!desfase || d < *desfase) desfase = d;
}

qint64 sello_de_entrada(const QEvent* evento)
{
    if (!evento->isInputEvent()) return 0;
    const quint64 sello = static_cast<const QInputEvent*>(evento)->timestamp();
    // A clock wider than 32 bits does not wrap here; before any stamp, the clock is unknown.
    if (sello == 0 || sello > 0xffffffffu || !desfase) return qint64(sello);
    constexpr qint64 vuelta = qint64(1) << 32;
    const qint64 ahora = ahora_programa() - *desfase;
    const qint64 hasta = ahora - qint64(sello) + vuelta / 2;
    const qint64 vueltas = hasta >= 0 ? hasta / vuelta : -((-hasta + vuelta - 1) / vuelta);
    return qint64(sello) + vueltas * vuelta;
}

AccionDelUsuario::AccionDelUsuario()
{
    if (acciones++ > 0) return;
    inicio_accion.reset();
    // Input that comes while the screen is held is no action of the user's: it is held.
    if (desfase && retenciones == 0) inicio_accion = ahora_programa() - *desfase;
}

AccionDelUsuario::~AccionDelUsuario() { --acciones; }

} // namespace velmora
