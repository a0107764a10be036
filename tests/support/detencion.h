#pragma once
// A worker stopped half way through its work until the screens' side has looked at what
// it shows (a bar, a caption): the worker calls detener() where it is to stop; a timer
// of the screens' side (core/pantalla_retenida.h vigilar_durante_esperas) sees
// detenido(), looks, and calls soltar(). Never longer than 20 s: a worker that runs on the
// screens' thread itself, or a side that never looks, lets the work go on.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace velmora::prueba {

class Detencion {
public:
    // Where the worker stops.
    void detener()
    {
        std::unique_lock<std::mutex> l(m_);
        detenido_ = true;
        cv_.wait_for(l, std::chrono::seconds(20), [&] { return seguir_; });
    }
    // The worker waits at detener() for soltar().
    bool detenido()
    {
        const std::lock_guard<std::mutex> l(m_);
        return detenido_ && !seguir_;
    }
    void soltar()
    {
        {
            const std::lock_guard<std::mutex> l(m_);
            seguir_ = true;
        }
        cv_.notify_all();
    }
    // Ready for another work.
    void reiniciar()
    {
        const std::lock_guard<std::mutex> l(m_);
        detenido_ = seguir_ = false;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool detenido_ = false, seguir_ = false;
};

} // namespace velmora::prueba
