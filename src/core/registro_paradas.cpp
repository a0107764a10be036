#include "core/registro_paradas.h"

#include "core/cargando.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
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

// Lives on the screens' thread: answers the beats and notes what the user pressed and
// the long work the loading window shows. The watcher's thread reads what it noted.
class Vigia : public QObject {
public:
    Vigia(int umbral_ms, std::function<void(const QString&)> salida) : umbral_(umbral_ms), salida_(std::move(salida))
    {
        QCoreApplication::instance()->installEventFilter(this);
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
    QString que_corre() const
    {
        QString s = accion_.isEmpty() ? QStringLiteral("(ninguna acción)") : accion_;
        if (!trabajo_.isEmpty()) s += QStringLiteral(", trabajo «%1»").arg(trabajo_);
        return s;
    }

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
    std::mutex m_;
    std::condition_variable cv_;
    bool fin_ = false;
    long long atendido_num_ = 0;
    Reloj::time_point atendido_en_;
    QString accion_, trabajo_;
    std::thread hilo_;
};

QPointer<Vigia> vigia;

} // namespace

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
