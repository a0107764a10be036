/*
 * A second thread waits for the destructor to raise a flag, and aborts the whole process if the
 * time runs out first.
 */
#include "support/vigia.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace velmora::prueba {

Vigia::Vigia(const char* que, int segundos)
    : hilo_([this, que, segundos] {
          std::unique_lock<std::mutex> l(m_);
          // The flag is checked before sleeping, so a notify sent too early is not lost.
          if (!fin_.wait_for(l, std::chrono::seconds(segundos), [this] { return hecho_; })) {
              std::fprintf(stderr, "%s: no termina en %d s\n", que, segundos);
              std::abort();
          }
      })
{}

Vigia::~Vigia()
{
    {
        std::lock_guard<std::mutex> l(m_);
        hecho_ = true;
    }
    fin_.notify_one();
    hilo_.join();
}

} // namespace velmora::prueba
