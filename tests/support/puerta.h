#pragma once
// A gate a worker or a reader waits at until the screens' thread opens it (never longer
// than 20 s: work that runs on the screens' thread itself would wait for it forever).

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace velmora::prueba {

struct Puerta {
    std::mutex m;
    std::condition_variable cv;
    bool abierta = false;
    void abrir()
    {
        {
            const std::lock_guard<std::mutex> l(m);
            abierta = true;
        }
        cv.notify_all();
    }
    // False when it was not opened within 20 s.
    bool esperar()
    {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, std::chrono::seconds(20), [&] { return abierta; });
    }
};

} // namespace velmora::prueba
