/*
 * Each deferred call travels as a custom event to one shared receiver on the application's thread,
 * whose event() runs it there.
 */
#include "data/llamada_diferida.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <utility>

namespace velmora {

namespace {

// Receives the calls on the application's thread.
class Mensajero : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() != LlamadaDiferida::tipo()) return QObject::event(e);
        static_cast<LlamadaDiferida*>(e)->ejecutar();
        return true;
    }
};

Mensajero* mensajero()
{
    static Mensajero* m = [] {
        auto* nuevo = new Mensajero;
        // The first caller may be on another thread, and an object's events are delivered on the
        // thread it belongs to.
        nuevo->moveToThread(QCoreApplication::instance()->thread());
        return nuevo;
    }();
    return m;
}

} // namespace

LlamadaDiferida::LlamadaDiferida(QObject* contexto, std::function<void()> llamada)
    : QEvent(tipo()), contexto_(contexto), llamada_(std::move(llamada))
{}

QEvent::Type LlamadaDiferida::tipo()
{
    // Registered once: a second number would make event() miss these calls.
    static const auto t = QEvent::Type(QEvent::registerEventType());
    return t;
}

void LlamadaDiferida::ejecutar()
{
    // Emptied before it runs, so a repeated ejecutar(), even from within the call, does nothing.
    if (contexto_ && llamada_) std::exchange(llamada_, nullptr)();
}

LlamadaDiferida* LlamadaDiferida::apartar()
{
    // A context already gone passes on as null, and the new event runs nothing.
    return new LlamadaDiferida(contexto_.data(), std::exchange(llamada_, nullptr));
}

void LlamadaDiferida::poner(LlamadaDiferida* llamada) { QCoreApplication::postEvent(mensajero(), llamada); }

void diferir(QObject* contexto, std::function<void()> llamada)
{
    QCoreApplication::postEvent(mensajero(), new LlamadaDiferida(contexto, std::move(llamada)));
}

} // namespace velmora
