#include "core/cargando.h"

#include "core/grid.h"
#include "core/pantalla.h"
#include "core/pantalla_retenida.h"
#include "data/paleta.h"
#include "data/traspasos_comunes.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace velmora {

namespace {

QPointer<form_cargando> ventana;

// An hourglass for the picture at the left.
QPixmap reloj_arena(int lado, const QColor& color)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const qreal m = lado * 0.2, a = lado - 2 * m;
    QPolygonF arena;
    arena << QPointF(m, m) << QPointF(m + a, m) << QPointF(m + a / 2, m + a / 2) << QPointF(m + a, m + a)
          << QPointF(m, m + a) << QPointF(m + a / 2, m + a / 2);
    pintor.setPen(QPen(color, 2));
    pintor.setBrush(QColor(0xE8, 0xD8, 0xA8));
    pintor.drawPolygon(arena);
    pintor.drawLine(QPointF(m - 3, m), QPointF(m + a + 3, m));
    pintor.drawLine(QPointF(m - 3, m + a), QPointF(m + a + 3, m + a));
    return p;
}

// The inner frame: palette background with a white outline just inside its edge.
class MarcoCargando : public QWidget {
public:
    using QWidget::QWidget;
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
};

// Keeps the loading window over the windows of the program while it shows. A click on
// the greyed screen, or on the title bar of the main window behind it, makes a window
// manager raise that window (and the screens it owns) over it: when that activates the
// window, at once; a click on the window already active restacks without telling the
// program as such, but the window raised is shown (exposed) where the loading window
// covered it, and the loading window goes back over it then. Where the window system
// says nothing of it (a compositing one draws every window apart), while the program is
// the one in use the window is raised again every moment. Over another program's
// windows it is left where the user put it; a box or a menu opened meanwhile stays
// over it.
class EncimaDeSuDuena : public QObject {
public:
    explicit EncimaDeSuDuena(form_cargando* cargando) : QObject(cargando), cargando_(cargando)
    {
        QCoreApplication::instance()->installEventFilter(this);
        auto* vigia = new QTimer(this);
        QObject::connect(vigia, &QTimer::timeout, this, [this] {
            if (QGuiApplication::applicationState() == Qt::ApplicationActive) alzar();
        });
        vigia->start(kCadaCuantoSeAlzaMs);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::WindowActivate && o != cargando_ && o->isWidgetType()
            && static_cast<QWidget*>(o)->isWindow())
            alzar();
        // A screen's window (not a pop-up's or a tip's) shown anew while it is on screen.
        if (e->type() == QEvent::Expose && o->isWindowType() && o != cargando_->windowHandle()) {
            const auto* ventana = static_cast<const QWindow*>(o);
            const Qt::WindowType tipo = ventana->type();
            if ((tipo == Qt::Window || tipo == Qt::Dialog) && ventana->isExposed()
                && QGuiApplication::applicationState() == Qt::ApplicationActive)
                alzar();
        }
        return false;
    }

private:
    // Often enough that the user does not wait for it; seldom enough to cost nothing.
    static constexpr int kCadaCuantoSeAlzaMs = 250;
    void alzar()
    {
        if (!cargando_->isVisible() || QApplication::activePopupWidget()) return;
        // A box or a dialog opened during the wait stays over it.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            bool suya = false;
            for (QWidget* w = cargando_->parentWidget(); w && !suya; w = w->parentWidget()) suya = w == modal;
            if (!suya) return;
        }
        cargando_->raise();
    }
    form_cargando* cargando_;
};

} // namespace

form_cargando::form_cargando(QWidget* padre)
    : QDialog(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("form_cargando"));
    setWindowTitle(QStringLiteral("Cargando Datos ..."));
    setModal(false);
    resize(px(5115), px(1545));
    QPalette gris = palette();
    gris.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(gris);
    setAutoFillBackground(true);

    auto* marco = new MarcoCargando(this);
    marco->setObjectName(QStringLiteral("Frame_Cargando"));
    marco->setGeometry(rect());
    QPalette fondo = marco->palette();
    fondo.setColor(QPalette::Window, color_de(g_paleta.color_fondo));
    marco->setPalette(fondo);
    marco->setAutoFillBackground(true);

    auto* imagen = new QLabel(marco);
    imagen->setGeometry(px(240), px(150), px(720), px(720));
    imagen->setPixmap(reloj_arena(px(720), color_de(g_paleta.color_cabecera)));

    Label_Cargando = new QLabel(QStringLiteral("Cargando Datos..."), marco);
    Label_Cargando->setObjectName(QStringLiteral("Label_Cargando"));
    QFont letra(QStringLiteral("Verdana"));
    letra.setPointSizeF(14.25);
    letra.setBold(true);
    Label_Cargando->setFont(letra);
    Label_Cargando->setAttribute(Qt::WA_TranslucentBackground);
    QPalette texto = Label_Cargando->palette();
    texto.setColor(QPalette::WindowText, color_de(g_paleta.color_cabecera));
    Label_Cargando->setPalette(texto);
    Label_Cargando->setGeometry(px(1080), px(240), px(3800), px(480));

    ProgressBar1 = new QProgressBar(marco);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(px(240), px(960), px(4515), px(390));
    ProgressBar1->setTextVisible(false);

    // Load steps.
    ProgressBar1->setVisible(true);
    ProgressBar1->setMinimum(0);
    ProgressBar1->setValue(0);
    bool ok = false;
    const int total = g_comun.total_registros.trimmed().toInt(&ok);
    if (!ok || total <= 0) g_comun.total_registros = QStringLiteral("1");
    ProgressBar1->setMaximum(g_comun.total_registros.trimmed().toInt());

    if (QScreen* pantalla_actual = QGuiApplication::primaryScreen())
        move(pantalla_actual->availableGeometry().center() - rect().center());
}

form_cargando* ventana_cargando() { return ventana.data(); }

void mostrar_cargando(const QString& titulo)
{
    if (!ventana) {
        // It belongs to the window the user is in, so that a window manager keeps it above
        // that one: a window of no one's may open under the screen that waits on it.
        QWidget* duena = QApplication::activeModalWidget();
        if (!duena) duena = QApplication::activeWindow();
        ventana = new form_cargando(duena ? duena->window() : nullptr);
        // Its bar and its own timers go on while the screen is held.
        vivir_durante_esperas(ventana);
        new EncimaDeSuDuena(ventana);
    }
    if (!titulo.isEmpty()) ventana->setWindowTitle(titulo);
    ventana->show();
    // The caller fills without the event loop: the window must be on screen first.
    esperar_en_pantalla(ventana);
    // Raised once on screen: a window manager that saw a click on the screen while the
    // window was being mapped (a double click) may have put it under that screen.
    ventana->raise();
    ventana->activateWindow();
}

void esperar_en_pantalla(QWidget* ventana, int maximo_ms)
{
    QElapsedTimer espera;
    espera.start();
    while (!(ventana->windowHandle() && ventana->windowHandle()->isExposed()) && espera.elapsed() < maximo_ms)
        atender_sin_entrada(20);
    ventana->repaint();
}

void atender_ventanas()
{
    static QElapsedTimer desde;
    if (desde.isValid() && desde.elapsed() < 40) return;
    atender_sin_entrada();
    desde.start();
}

void descartar_entrada_retenida()
{
    const PantallaRetenida nadie;
    // A round trip to the window server first: a click or a close box still on its way
    // is here once it returns, and goes to no one with the rest (a close box handled in a
    // later turn would close the screen). Then once more: what that hands over may post more.
    QGuiApplication::sync();
    // What the window system set aside while the wait's turns excluded input (a click, a
    // close box) is handed over only in a turn that follows a wake-up of the event loop;
    // a round trip brings none, and otherwise it reaches the screen at the next event from
    // the window server, after the wait.
    if (QAbstractEventDispatcher* despachador = QAbstractEventDispatcher::instance()) despachador->wakeUp();
    QCoreApplication::processEvents();
}

void poner_total_cargando(qint64 total)
{
    // As the window does with a total of none: a bar of one step.
    total = std::clamp<qint64>(total, 1, std::numeric_limits<int>::max());
    g_comun.total_registros = QString::number(total);
    if (ventana) ventana->ProgressBar1->setMaximum(int(total));
}

void avanzar_cargando()
{
    if (!ventana) return;
    QProgressBar* barra = ventana->ProgressBar1;
    if (barra->maximum() >= barra->value() + 1) barra->setValue(barra->value() + 1);
}

void avanzar_cargando(int pasos)
{
    if (!ventana || pasos <= 0) return;
    QProgressBar* barra = ventana->ProgressBar1;
    barra->setValue(int(std::min<qint64>(barra->maximum(), qint64(barra->value()) + pasos)));
}

void cerrar_cargando()
{
    if (!ventana) return;
    descartar_entrada_retenida();
    if (!ventana) return;
    const bool activa = ventana->isActiveWindow();
    QWidget* duena = ventana->parentWidget();
    ventana->hide();
    delete ventana.data();
    // The window it was shown over gets back the keys it took.
    if (activa && duena && duena->isVisible()) duena->activateWindow();
}

bool cargando_visible() { return ventana && ventana->isVisible(); }
int valor_cargando() { return ventana ? ventana->ProgressBar1->value() : 0; }
int maximo_cargando() { return ventana ? ventana->ProgressBar1->maximum() : 0; }

CursorEspera::CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

CursorEspera::~CursorEspera() { terminar(); }

void CursorEspera::terminar()
{
    if (!activo_) return;
    activo_ = false;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace velmora
