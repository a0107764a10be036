#pragma once
// A watchdog for a test that may hang: a hang fails at once, naming what hung, instead
// of holding the suite until the test runner's own limit.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace velmora::prueba {

// Ends the process, naming `que`, when it is still alive `segundos` after it was made.
class Vigia {
public:
    Vigia(const char* que, int segundos);
    ~Vigia();
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;

private:
    std::mutex m_;
    std::condition_variable fin_;
    bool hecho_ = false;
    std::thread hilo_;
};

} // namespace velmora::prueba
