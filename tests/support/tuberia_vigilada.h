#pragma once
// A named pipe standing where the program keeps a file, for a test that the program
// never opens it: an open for reading waits for a writer and one for writing for a
// reader, so a program that opened it would hang. The pipe's other end is offered now
// and then, so that such an open goes on (to an end of file, or with what it wrote
// drained) and is told, and the test fails instead of hanging.

#include <QString>

#include <atomic>
#include <string>
#include <thread>

namespace velmora::prueba {

class TuberiaVigilada {
public:
    // Makes the pipe at `ruta` (nothing there before); valida() says whether it could.
    explicit TuberiaVigilada(const QString& ruta);
    // Stops watching and removes the pipe.
    ~TuberiaVigilada();
    TuberiaVigilada(const TuberiaVigilada&) = delete;
    TuberiaVigilada& operator=(const TuberiaVigilada&) = delete;

    bool valida() const { return valida_; }
    // Whether anyone opened the pipe, for reading or for writing, since it was made.
    bool abierta() const { return abierta_; }

private:
    std::string ruta_;
    bool valida_ = false;
    std::atomic<bool> fin_{false};
    std::atomic<bool> abierta_{false};
    std::thread hilo_;
};

} // namespace velmora::prueba
