#include "core/registro_paradas.h"

#include "core/cargando.h"
#include "data/acceso_disco.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace velmora {

namespace {

using Reloj = std::chrono::steady_clock;
constexpr auto kLatido = std::chrono::milliseconds(20);

const QEvent::Type kTipoLatido = static_cast<QEvent::Type>(QEvent::registerEventType());

std::atomic<bool> en_parada{false};
std::atomic<long long> atendidos{0};

// The control's caption, as the user reads it ("&Buscar" is "Buscar").
QString rotulo(QString texto) { return texto.remove(u'&').trimmed(); }

// Lives on the screens' thread: notes what the user pressed last and the long work the
// loading window shows; the watchers read it from any thread.
class Anotador : public QObject {
public:
    Anotador() : ventana_vista_(alguna_ventana_en_pantalla())
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    QString que_corre() const
    {
        const std::lock_guard<std::mutex> l(m_);
        QString s = accion_.isEmpty() ? QStringLiteral("(ninguna acción)") : accion_;
        if (!trabajo_.isEmpty()) s += QStringLiteral(", trabajo «%1»").arg(trabajo_);
        // The program's start, before its first window is drawn: the user has nothing on
        // screen yet that could stand still (the platform's first reads of fonts, cursors
        // and plugins fall there).
        if (!ventana_vista_) s += QStringLiteral(", antes de mostrarse ninguna ventana");
        return s;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonRelease: anotar_pulsado(o, static_cast<QMouseEvent*>(e)->position().toPoint()); break;
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Space) anotar_pulsado(o, {});
            break;
        }
        case QEvent::Shortcut:
            if (auto* a = qobject_cast<QAction*>(o)) anotar_accion(rotulo(a->text()), nullptr);
            break;
        case QEvent::Show:
        case QEvent::WindowTitleChange:
            if (o == ventana_cargando()) anotar_trabajo(ventana_cargando()->windowTitle());
            break;
        case QEvent::Hide:
            if (o == ventana_cargando()) anotar_trabajo({});
            break;
        case QEvent::Expose:
            if (!ventana_vista_ && o->isWindowType() && static_cast<QWindow*>(o)->isExposed()) {
                const std::lock_guard<std::mutex> l(m_);
                ventana_vista_ = true;
            }
            break;
        default: break;
        }
        return false;
    }

private:
    void anotar_pulsado(QObject* o, QPoint donde)
    {
        QString nombre;
        if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            nombre = rotulo(b->text());
            if (nombre.isEmpty()) nombre = b->objectName();
        } else if (auto* m = qobject_cast<QMenu*>(o)) {
            const QAction* a = donde.isNull() ? m->activeAction() : m->actionAt(donde);
            if (a) nombre = rotulo(a->text());
        }
        anotar_accion(nombre, static_cast<QWidget*>(o));
    }
    // What ran, and the screen it was pressed in (none for a shortcut).
    void anotar_accion(const QString& nombre, const QWidget* w)
    {
        if (nombre.isEmpty()) return;
        // The window of the screen: a menu's own (a pop-up) is no screen's.
        while (qobject_cast<const QMenu*>(w) && w->parentWidget()) w = w->parentWidget();
        const QString ventana = w ? w->window()->windowTitle() : QString();
        const std::lock_guard<std::mutex> l(m_);
        accion_ = ventana.isEmpty() ? u'«' + nombre + u'»' : u'«' + nombre + QStringLiteral("» en ") + ventana;
    }
    void anotar_trabajo(const QString& titulo)
    {
        const std::lock_guard<std::mutex> l(m_);
        trabajo_ = titulo;
    }
    static bool alguna_ventana_en_pantalla()
    {
        const QWindowList ventanas = QGuiApplication::topLevelWindows();
        return std::any_of(ventanas.begin(), ventanas.end(), [](const QWindow* w) { return w->isExposed(); });
    }

    mutable std::mutex m_;
    QString accion_, trabajo_;
    bool ventana_vista_;
};

Anotador* anotador_actual = nullptr;
int usos_anotador = 0;

// The notes of what runs, while a watcher (a child of the application object) needs them;
// on the screens' thread. The last watcher to go deletes them, after its own thread ended.
Anotador* tomar_anotador()
{
    if (!anotador_actual) anotador_actual = new Anotador;
    ++usos_anotador;
    return anotador_actual;
}
void soltar_anotador()
{
    if (--usos_anotador > 0) return;
    delete anotador_actual;
    anotador_actual = nullptr;
}

// Lives on the screens' thread: answers the beats; the watcher's thread times them.
class Vigia : public QObject {
public:
    Vigia(int umbral_ms, std::function<void(const QString&)> salida)
        : umbral_(umbral_ms), salida_(std::move(salida)), anotador_(tomar_anotador())
    {
        hilo_ = std::thread([this] { vigilar(); });
    }
    ~Vigia() override
    {
        {
            const std::lock_guard<std::mutex> l(m_);
            fin_ = true;
        }
        cv_.notify_all();
        hilo_.join();
        en_parada = false;
        soltar_anotador();
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != kTipoLatido) return QObject::event(e);
        {
            const std::lock_guard<std::mutex> l(m_);
            ++atendido_num_;
            atendido_en_ = Reloj::now();
        }
        ++atendidos;
        cv_.notify_all();
        return true;
    }

private:
    QString que_corre() const { return anotador_->que_corre(); }

    // One beat at a time: posted, then timed until the screens' thread answers it.
    void vigilar()
    {
        const auto umbral = std::chrono::milliseconds(umbral_);
        std::unique_lock<std::mutex> l(m_);
        long long numero = atendido_num_;
        while (!fin_) {
            const Reloj::time_point puesto = Reloj::now();
            ++numero;
            QCoreApplication::postEvent(this, new QEvent(kTipoLatido));
            const auto respondido = [&] { return fin_ || atendido_num_ >= numero; };
            QString que;
            if (!cv_.wait_until(l, puesto + umbral, respondido)) {
                // Standing still now: what runs is what was pressed last.
                en_parada = true;
                que = que_corre();
                cv_.wait(l, respondido);
                en_parada = false;
            }
            if (fin_) break;
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(atendido_en_ - puesto).count();
            if (!que.isEmpty()) {
                const QString linea =
                    QStringLiteral("Velmora: ventanas paradas %1 ms (umbral %2 ms): %3").arg(ms).arg(umbral_).arg(que);
                l.unlock();
                if (salida_) salida_(linea);
                else std::fprintf(stderr, "%s\n", linea.toUtf8().constData());
                l.lock();
            }
            cv_.wait_until(l, puesto + kLatido, [&] { return fin_; });
        }
    }

    const int umbral_;
    const std::function<void(const QString&)> salida_;
    Anotador* const anotador_;
    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
    long long atendido_num_ = 0;
    Reloj::time_point atendido_en_;
    std::thread hilo_;
};

QPointer<Vigia> vigia;

std::atomic<long long> accesos_vistos{0};

// Tells each access of the disk made on the screens' thread, with what ran: one line for
// the accesses in a row of one statement (or one file) and one action.
class VigiaDisco : public QObject {
public:
    explicit VigiaDisco(std::function<void(const QString&)> salida)
        : salida_(std::move(salida)), anotador_(tomar_anotador())
    {
        vigilar_accesos_disco([this](const AccesoDisco& a) { anotar(a); });
    }
    ~VigiaDisco() override
    {
        vigilar_accesos_disco({});
        soltar_anotador();
    }

private:
    void anotar(const AccesoDisco& a)
    {
        if (a.permiso) return;
        ++accesos_vistos;
        const QString que = anotador_->que_corre();
        const QString clave = (a.sentencia.isEmpty() ? QString::fromUtf8(a.que) + u'\n' + a.ruta : a.sentencia) + u'\n'
                              + que;
        if (clave == ultima_) return;
        ultima_ = clave;
        QString linea = QStringLiteral("Velmora: disco en el hilo de las ventanas: %1 de «%2»")
                            .arg(QString::fromUtf8(a.que),
                                 a.ruta.isEmpty() ? QStringLiteral("(fichero temporal del motor)") : a.ruta);
        if (!a.sentencia.isEmpty()) linea += QStringLiteral(" en «%1»").arg(a.sentencia.simplified().left(160));
        linea += QStringLiteral(": ") + que;
        if (salida_) salida_(linea);
        else std::fprintf(stderr, "%s\n", linea.toUtf8().constData());
    }

    const std::function<void(const QString&)> salida_;
    Anotador* const anotador_;
    QString ultima_;
};

QPointer<VigiaDisco> vigia_disco;

} // namespace

void vigilar_disco(std::function<void(const QString&)> salida)
{
    dejar_de_vigilar_disco();
    vigia_disco = new VigiaDisco(std::move(salida));
    vigia_disco->setParent(QCoreApplication::instance());
}

void dejar_de_vigilar_disco() { delete vigia_disco.data(); }

void vigilar_disco_segun_entorno()
{
    if (qEnvironmentVariableIntValue("VELMORA_VIGILAR_DISCO") > 0) vigilar_disco();
}

long long accesos_disco_vistos() { return accesos_vistos; }

void registrar_paradas(int umbral_ms, std::function<void(const QString&)> salida)
{
    dejar_de_registrar_paradas();
    vigia = new Vigia(umbral_ms, std::move(salida));
    vigia->setParent(QCoreApplication::instance());
}

void dejar_de_registrar_paradas() { delete vigia.data(); }

void registrar_paradas_segun_entorno()
{
    bool ok = false;
    const int umbral = qEnvironmentVariableIntValue("VELMORA_REGISTRO_PARADAS", &ok);
    if (ok && umbral > 0) registrar_paradas(umbral);
}

bool parada_en_curso() { return en_parada; }
long long latidos_atendidos() { return atendidos; }

} // namespace velmora
