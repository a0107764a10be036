#include "core/aplicacion.h"

#include "core/cajas.h"
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/grid.h"
#include "core/modelo_lista.h"
#include "core/pantalla_retenida.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/dinero.h"
#include "data/formatos.h"
#include "data/llamada_diferida.h"
#include "data/registro_fallos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QInputEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleHints>
#include <QStyleOption>
#include <QTextEdit>
#include <QTranslator>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

namespace {

// Each font the screens and reports name, and the free font drawn in its place:
// metric-compatible where one exists, else the closest in width and shape.
struct Sustitucion {
    const char* nombrada;
    const char* libre;
};
const Sustitucion sustituciones[] = {
    {"Arial", "Liberation Sans"},            // metric-compatible
    {"Times New Roman", "Liberation Serif"}, // metric-compatible
    {"Courier New", "Liberation Mono"},      // metric-compatible
    {"Courier", "Liberation Mono"},
    {"Verdana", "DejaVu Sans"},    // drawn to Verdana's widths
    {"Tahoma", "Liberation Sans"}, // narrower than Verdana, as Tahoma is
    {"Segoe UI", "Liberation Sans"},
    {"MS Sans Serif", "Liberation Sans"},
};

void cargar_traducciones()
{
    const QString carpeta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* modulo : {"qtbase_es", "qt_es"}) {
        auto* t = new QTranslator(qApp);
        if (t->load(QString::fromLatin1(modulo), carpeta)) QCoreApplication::installTranslator(t);
        else delete t; // the program goes on in English dialogs rather than not at all
    }
}

// A drop-down list draws its face and, in most styles, its entries as menu entries of
// its own, through the style: each shows a stored option on one line, as a list's cell
// does (DelegadoUnaLinea). Menus are left as they are: there a tab parts the shortcut.
class EstiloDelPrograma : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement elemento, const QStyleOption* opcion, QPainter* pintor,
                     const QWidget* control) const override
    {
        if (elemento == CE_MenuItem) {
            if (const auto entrada = entrada_una_linea(opcion, control))
                return QProxyStyle::drawControl(elemento, &*entrada, pintor, control);
        } else if (elemento == CE_ComboBoxLabel) {
            const auto* cara = qstyleoption_cast<const QStyleOptionComboBox*>(opcion);
            if (cara && separa(cara->currentText)) {
                QStyleOptionComboBox una_linea(*cara);
                una_linea.currentText = en_una_linea(cara->currentText);
                return QProxyStyle::drawControl(elemento, &una_linea, pintor, control);
            }
        }
        QProxyStyle::drawControl(elemento, opcion, pintor, control);
    }
    QSize sizeFromContents(ContentsType tipo, const QStyleOption* opcion, const QSize& medida,
                           const QWidget* control) const override
    {
        if (tipo == CT_MenuItem)
            if (const auto entrada = entrada_una_linea(opcion, control))
                return QProxyStyle::sizeFromContents(tipo, &*entrada, medida, control);
        return QProxyStyle::sizeFromContents(tipo, opcion, medida, control);
    }

private:
    static bool separa(const QString& texto) { return std::any_of(texto.cbegin(), texto.cend(), es_separador); }
    // A drop-down list's entry drawn as a menu entry, its text on one line; nothing when
    // it is a menu's entry or its text holds no separator.
    static std::optional<QStyleOptionMenuItem> entrada_una_linea(const QStyleOption* opcion, const QWidget* control)
    {
        const auto* entrada = qstyleoption_cast<const QStyleOptionMenuItem*>(opcion);
        if (!entrada || !qobject_cast<const QComboBox*>(control) || !separa(entrada->text)) return std::nullopt;
        QStyleOptionMenuItem una_linea(*entrada);
        una_linea.text = en_una_linea(entrada->text);
        return una_linea;
    }
};

bool es_entrada(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return true;
    default: return false;
    }
}

// The user's input events being delivered now, one inside the other (a window's, then
// its widget's; a handler's message box), and the controls that acted in each (a button
// clicked, a menu entry chosen).
int entradas_en_curso = 0;
std::vector<std::pair<QPointer<QObject>, int>> pulsados;
// The run of each mouse event being delivered now, the innermost last (0: none).
std::vector<quint64> rachas_en_curso;
// The controls whose click is being let go now: their action runs.
std::vector<QObject*> soltandose;

// Each click on a box ticked, or on a button that repeats while held, is meant.
bool cada_clic_cuenta(const QObject* control)
{
    const auto* boton = qobject_cast<const QAbstractButton*>(control);
    return boton && (boton->isCheckable() || boton->autoRepeat());
}

// A control where a double or triple click edits rather than acts (a box's word, its
// line), or that moves on each click (a scroll bar, a slider): its double click ends no run.
bool doble_clic_edita(const QObject* control)
{
    if (cada_clic_cuenta(control) || qobject_cast<const QLineEdit*>(control)
        || qobject_cast<const QAbstractSpinBox*>(control) || qobject_cast<const QAbstractSlider*>(control))
        return true;
    const QObject* padre = control->parent();
    return padre && (qobject_cast<const QTextEdit*>(padre) || qobject_cast<const QPlainTextEdit*>(padre));
}

// A quick run of clicks at one place: each press comes within the window system's
// double-click time and distance of the run's latest press or release. The run belongs
// to the control that took its first press.
struct Racha {
    quint64 numero = 0;        // 0: no run yet
    QPointer<QObject> control; // null once it is gone, or when no one took the first press
    qint64 primero = 0;        // its first press, on the window system's clock
    qint64 ultimo = 0;         // the latest press or release
    QPointF lugar;             // where it was, on the screen
    bool actuo = false;        // a control acted on a press of it
};
// The latest runs, the newest last: a press kept while an action ran comes after presses
// made later (during the action, dropped at once), and still belongs to its own run.
std::vector<Racha> recientes;
constexpr std::size_t kRachasRecientes = 8;
quint64 rachas = 0;
// Whether the release coming belongs to a press that was dropped.
bool soltando_de_mas = false;

// Within the window system's double-click time and distance of the run's latest press or
// release, the distance measured as it measures it (on each axis): what it takes for one
// double click is one run, and a control next to the one pressed, past that distance,
// takes its own click.
bool en_la_racha(const Racha& r, const QMouseEvent* raton)
{
    const qint64 t = sello_de_entrada(raton);
    const qreal distancia = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const QPointF movido = raton->globalPosition() - r.lugar;
    return t >= r.primero && t - r.ultimo < QApplication::doubleClickInterval() && qAbs(movido.x()) <= distancia
           && qAbs(movido.y()) <= distancia;
}

// The run a mouse event belongs to, by its time and place (none for one the window system
// did not stamp).
Racha* racha_de(const QMouseEvent* raton)
{
    if (raton->timestamp() == 0) return nullptr;
    for (auto r = recientes.rbegin(); r != recientes.rend(); ++r)
        if (en_la_racha(*r, raton)) return &*r;
    return nullptr;
}

Racha* racha_numero(quint64 numero)
{
    for (Racha& r : recientes)
        if (r.numero == numero) return &r;
    return nullptr;
}

void seguir_racha(Racha& r, const QMouseEvent* raton)
{
    r.ultimo = std::max(r.ultimo, sello_de_entrada(raton));
    r.lugar = raton->globalPosition();
}

void seguir_su_racha(const QMouseEvent* raton)
{
    if (Racha* r = racha_de(raton)) seguir_racha(*r, raton);
}

// One press, one action, by what the user did: the presses of a quick run reach only the
// control that took its first press, and not even that one once a button, a menu entry
// or a picture acted on the run. When the first press opened, closed, hid or moved a
// window or a control (a card opened from a row, a colour dialog from a picture, a box
// from a calendar's day, a menu or a drop-down list closing), what lies under the pointer
// now is something else, and the rest of the run goes to no one: while the action runs
// (inside the box it shows) or after it ended. A control whose own double click is its
// action (a list's row, a box's word) still gets it; so do boxes ticked and buttons that
// repeat while held. A press past the double-click interval starts a new run. The clicks,
// keys and wheel turns held while an action ran go to no one. One lives for each input
// event delivered (the delivery's frame).
class UnaPulsacion {
public:
    UnaPulsacion(QObject* receptor, QEvent* evento);
    ~UnaPulsacion();
    UnaPulsacion(const UnaPulsacion&) = delete;
    UnaPulsacion& operator=(const UnaPulsacion&) = delete;
    // A control that acted on the input being delivered.
    static void pulsado(QObject* control);
    // Whether the event is a press, or its release, that goes to no one; judged at the
    // control it comes to. `receptor` null: the press went to no one on its way (held
    // while the screen was held), and the rest of its run goes to no one either.
    static bool de_mas(QObject* receptor, const QEvent* evento);

private:
    bool entrada_;
    bool raton_ = false; // a mouse event, with its run on rachas_en_curso
    // What the user made before this delivery began is not made during its action.
    std::optional<AccionDelUsuario> accion_;
};

// The run of the mouse event being delivered has acted: nothing more of it goes
// anywhere, from now on (a press of it held while the action runs included).
void la_racha_actuo()
{
    if (rachas_en_curso.empty() || rachas_en_curso.back() == 0) return;
    if (Racha* r = racha_numero(rachas_en_curso.back())) r->actuo = true;
}

void UnaPulsacion::pulsado(QObject* control)
{
    if (entradas_en_curso == 0 || cada_clic_cuenta(control)) return;
    pulsados.emplace_back(control, entradas_en_curso);
    la_racha_actuo();
}

bool UnaPulsacion::de_mas(QObject* receptor, const QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick && tipo != QEvent::MouseButtonRelease)
        return false;
    const auto* raton = static_cast<const QMouseEvent*>(evento);
    if (tipo == QEvent::MouseButtonRelease) {
        if (!std::exchange(soltando_de_mas, false)) return false;
        seguir_su_racha(raton);
        return true;
    }
    // A control is never pressed again inside the action of its own click, whenever the
    // press comes.
    if (receptor && std::find(soltandose.cbegin(), soltandose.cend(), receptor) != soltandose.cend()) {
        seguir_su_racha(raton);
        return soltando_de_mas = true;
    }
    soltando_de_mas = false;
    // A press the window system did not stamp (one the program made) is no one's run.
    if (raton->timestamp() == 0) return false;
    if (Racha* r = racha_de(raton)) {
        seguir_racha(*r, raton);
        soltando_de_mas = r->actuo || !receptor || receptor != r->control.data();
        return soltando_de_mas;
    }
    if (recientes.size() == kRachasRecientes) recientes.erase(recientes.begin());
    const qint64 t = sello_de_entrada(raton);
    recientes.push_back({++rachas, receptor, t, t, raton->globalPosition(), false});
    return soltando_de_mas = !receptor;
}

UnaPulsacion::UnaPulsacion(QObject* receptor, QEvent* evento) : entrada_(es_entrada(evento->type()))
{
    if (!entrada_) return;
    accion_.emplace();
    ++entradas_en_curso;
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick && tipo != QEvent::MouseButtonRelease)
        return;
    const auto* raton = static_cast<const QMouseEvent*>(evento);
    raton_ = true;
    soltandose.push_back(tipo == QEvent::MouseButtonRelease && receptor->isWidgetType() ? receptor : nullptr);
    Racha* r = racha_de(raton);
    if (!r && raton->timestamp() != 0 && !recientes.empty() && receptor == recientes.back().control.data())
        r = &recientes.back();
    rachas_en_curso.push_back(r ? r->numero : 0);
    if (!r || tipo != QEvent::MouseButtonRelease) return;
    // The run goes on from the click's end.
    seguir_racha(*r, raton);
    // A button let go while held down runs its action in this delivery.
    auto* boton = qobject_cast<QAbstractButton*>(receptor);
    if (boton && boton->isDown() && !cada_clic_cuenta(boton)) la_racha_actuo();
}

UnaPulsacion::~UnaPulsacion()
{
    if (!entrada_) return;
    if (raton_) {
        rachas_en_curso.pop_back();
        soltandose.pop_back();
    }
    const int este = entradas_en_curso--;
    bool actuo = false;
    std::erase_if(pulsados, [&](const auto& p) {
        if (p.second < este) return false;
        if (p.second == este && p.first) actuo = true;
        return true;
    });
    // The action has run: what the user pressed meanwhile, held by the window system,
    // goes to no one.
    if (actuo) descartar_entrada_retenida();
}

// Labels show stored values (addresses, names): as typed, never as markup. Qt's
// own dialogs ("qt_..." labels) and labels given a format on purpose are left.
// One-line boxes that check nothing of their own, an editable drop-down list's
// included, keep control characters out; those of spin boxes belong to their owner.
// Every list, grid and drop-down list draws its stored texts on one line
// (DelegadoUnaLinea, EstiloDelPrograma). Every button and menu tells when the user's
// press made it act (UnaPulsacion).
class ControlesDelPrograma : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        if (e->type() == QEvent::Polish) {
            if (auto* b = qobject_cast<QAbstractButton*>(objeto)) {
                QObject::connect(b, &QAbstractButton::clicked, b, [b] { UnaPulsacion::pulsado(b); });
            } else if (auto* m = qobject_cast<QMenu*>(objeto)) {
                QObject::connect(m, &QMenu::triggered, m, [m] { UnaPulsacion::pulsado(m); });
            } else if (auto* barra = qobject_cast<QMenuBar*>(objeto)) {
                QObject::connect(barra, &QMenuBar::triggered, barra, [barra] { UnaPulsacion::pulsado(barra); });
            } else if (auto* calendario = qobject_cast<QCalendarWidget*>(objeto)) {
                // A day chosen by a click (or a double click) is the run's action.
                for (const auto senal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
                    QObject::connect(calendario, senal, calendario, [] { la_racha_actuo(); });
            } else if (auto* l = qobject_cast<QLabel*>(objeto)) {
                if (l->textFormat() == Qt::AutoText && !l->objectName().startsWith(QLatin1String("qt_")))
                    l->setTextFormat(Qt::PlainText);
            } else if (auto* c = qobject_cast<QLineEdit*>(objeto)) {
                if (!c->validator() && !qobject_cast<const QAbstractSpinBox*>(c->parent())) caja_de_una_linea(c);
            } else if (auto* v = qobject_cast<QAbstractItemView*>(objeto)) {
                if (!qobject_cast<const QHeaderView*>(v)) celdas_en_una_linea(v);
            } else if (auto* lista = qobject_cast<QComboBox*>(objeto)) {
                // A list whose entries the style draws as menu entries goes through the
                // program's style; the others' (an editable list's) are drawn by Qt's own
                // item delegate of drop-down lists, which the one-line delegate replaces (a
                // list's delegate of its own is kept). Asked of the style first, so that a
                // list does not make its popup before it is opened.
                QStyleOptionComboBox opcion;
                opcion.initFrom(lista);
                opcion.editable = lista->isEditable();
                if (!lista->style()->styleHint(QStyle::SH_ComboBox_Popup, &opcion, lista)
                    && lista->itemDelegate()->inherits("QComboBoxDelegate"))
                    lista->setItemDelegate(new DelegadoUnaLinea(lista));
            }
        }
        return false;
    }
};

// The log and the message of an exception that reached the event loop.
void avisar_excepcion(const QString& descripcion, const QObject* receptor, const QString& detalle = {})
{
    const QString donde =
        receptor ? QString::fromLatin1(receptor->metaObject()->className()) + u' ' + receptor->objectName() : QString();
    // The detail (the engine's own words) is logged, never shown.
    registrar_fallo(QStringLiteral("excepción no capturada (%1): %2").arg(donde.trimmed(), descripcion)
                    + (detalle.isEmpty() ? QString() : QStringLiteral(" [") + detalle + u']'));
    const auto decir = [descripcion] {
        // A wait the handler started and never ended must not cover the message.
        const bool espera = QApplication::overrideCursor() != nullptr;
        if (espera) QApplication::setOverrideCursor(Qt::ArrowCursor);
        mensaje(QStringLiteral("Ocurrió un Error: ") + descripcion, Botones::Aceptar, Icono::Critico);
        if (espera) QApplication::restoreOverrideCursor();
    };
    // Thrown while the screen is held (by a call of Qt's own that ran in a wait for another
    // workstation or beside a worker): told after the hold, which goes on meanwhile.
    if (pantalla_retenida()) diferir(qApp, decir);
    else decir();
}

} // namespace

void clic_en_control(QObject* control) { UnaPulsacion::pulsado(control); }

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv)
{
    // A click the hold sends to no one: the rest of its run goes to no one too.
    al_descartar_pulsacion([](const QEvent* pulsacion) { UnaPulsacion::de_mas(nullptr, pulsacion); });
    // What the real services may wait on the system for runs beside the windows.
    correr_aparte_en_servicios(&aparte_sin_base);
}

bool Aplicacion::notify(QObject* receptor, QEvent* evento)
{
    entrada_recibida(evento);
    // A click comes to its window, then to the control there: it is judged once, at the
    // control.
    if (receptor->isWidgetType() && UnaPulsacion::de_mas(receptor, evento)) return true;
    const UnaPulsacion entrada(receptor, evento);
    const bool hecho = entregar(receptor, evento);
    // A double click a control took (a row opened, a picture's own double click, a
    // handler's filter) is the run's action, but where it edits a box's text.
    if (evento->type() == QEvent::MouseButtonDblClick && receptor->isWidgetType() && evento->isAccepted()
        && !doble_clic_edita(receptor))
        la_racha_actuo();
    return hecho;
}

bool Aplicacion::entregar(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const ImporteGrande& e) {
        avisar_excepcion(e.texto(), receptor);
    } catch (const ErrorBD& e) {
        avisar_excepcion(e.descripcion(), receptor, e.detalle());
    } catch (const std::exception& e) {
        avisar_excepcion(QString::fromUtf8(e.what()), receptor);
    } catch (...) {
        avisar_excepcion(QStringLiteral("error desconocido"), receptor);
    }
    return false;
}

QString fuente_libre(const QString& familia)
{
    for (const Sustitucion& s : sustituciones)
        if (familia.compare(QLatin1String(s.nombrada), Qt::CaseInsensitive) == 0) return QString::fromLatin1(s.libre);
    return familia;
}

void preparar_aplicacion()
{
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    cargar_traducciones();
    for (const Sustitucion& s : sustituciones)
        QFont::insertSubstitution(QString::fromLatin1(s.nombrada), QString::fromLatin1(s.libre));
    QApplication::setWindowIcon(icono_programa());
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name()))
        QApplication::setStyle(new EstiloDelPrograma(base));
    qApp->installEventFilter(new ControlesDelPrograma(qApp));
    // A statement that waits for another workstation leaves the windows running.
    esperar_otro_puesto_en_pantalla(&ModeloLista::leer_pendientes);
}

QPixmap imagen_icono_programa(int lado)
{
    QPixmap pm(lado, lado);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 64.0, lado / 64.0);
    // A house with a key-shaped door on the program's dark blue tile.
    const QColor tinta(52, 63, 82), acento(208, 113, 59), claro(250, 247, 242);
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setBrush(claro);
    p.drawRect(QRectF(16, 30, 32, 24));
    QPainterPath tejado;
    tejado.moveTo(9, 33);
    tejado.lineTo(32, 12);
    tejado.lineTo(55, 33);
    p.setPen(QPen(acento, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tejado);
    p.setPen(Qt::NoPen);
    p.setBrush(tinta);
    p.drawEllipse(QPointF(32, 40), 4.5, 4.5);
    QPainterPath pie;
    pie.moveTo(30, 42);
    pie.lineTo(28, 54);
    pie.lineTo(36, 54);
    pie.lineTo(34, 42);
    pie.closeSubpath();
    p.drawPath(pie);
    return pm;
}

QIcon icono_programa()
{
    QIcon icono;
    for (int lado : {16, 24, 32, 48, 64, 128, 256}) icono.addPixmap(imagen_icono_programa(lado));
    return icono;
}

} // namespace velmora
