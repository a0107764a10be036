#pragma once
// A call that runs later on the application's thread, from its event loop, as a queued
// call would, unless its context object is gone by then. Every call the program defers
// goes this way (none through a queued connection, QMetaObject::invokeMethod or a
// zero-time QTimer::singleShot): while a statement waits for another workstation the
// wait holds these calls, and they run after it, once and in the order posted.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>

namespace velmora {

// From any thread; needs the application object.
void diferir(QObject* contexto, std::function<void()> llamada);

// The event that carries one deferred call.
class LlamadaDiferida : public QEvent {
public:
    LlamadaDiferida(QObject* contexto, std::function<void()> llamada);
    static QEvent::Type tipo();
    // Runs it when its context still exists.
    void ejecutar();
    // Takes the call out of this event into a new one (this one then runs nothing), to
    // be posted later with poner().
    LlamadaDiferida* apartar();
    // Posts an event made by apartar(), at the end of the application thread's queue.
    static void poner(LlamadaDiferida* llamada);

private:
    QPointer<QObject> contexto_;
    std::function<void()> llamada_;
};

} // namespace velmora
