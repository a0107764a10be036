#pragma once
// A worker stopped half way through its work until the screens' side has looked at what
// it shows (a bar, a caption): the worker calls detener() where it is to stop; a timer
// of the screens' side (core/pantalla_retenida.h vigilar_durante_esperas), at each turn
// of the windows, asks mostrado(), looks once it is true, and calls soltar(). Never
// longer than 20 s: a worker that runs on the screens' thread itself, or a side that
// never looks, lets the work go on.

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
    // The worker waits at detener() for soltar(), and did at the last two calls of this
    // one too: the screens have had whole turns since it stopped, to show what it told
    // before (a worker stopped at once is still unseen at the first turn).
    bool mostrado()
    {
        const std::lock_guard<std::mutex> l(m_);
        vistas_ = detenido_ && !seguir_ ? vistas_ + 1 : 0;
        return vistas_ >= 3;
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
        vistas_ = 0;
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool detenido_ = false, seguir_ = false;
    int vistas_ = 0;
};

} // namespace velmora::prueba
