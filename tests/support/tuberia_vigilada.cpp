#include "support/tuberia_vigilada.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::prueba {

TuberiaVigilada::TuberiaVigilada(const QString& ruta) : ruta_(QFile::encodeName(ruta).toStdString())
{
    valida_ = ::mkfifo(ruta_.c_str(), 0600) == 0;
    if (!valida_) return;
    hilo_ = std::thread([this] {
        while (!fin_) {
            // A writer's end opens without waiting only when a reader has the pipe open:
            // closed at once, it leaves that reader at an end of file.
            if (const int w = ::open(ruta_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); w >= 0) {
                abierta_ = true;
                ::close(w);
            }
            // A reader's end always opens without waiting: a writer that waited goes on, and
            // what it wrote, or a writer with nothing written yet, tells it was there.
            if (const int r = ::open(ruta_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); r >= 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                char bytes[4096];
                ssize_t n = 0;
                while ((n = ::read(r, bytes, sizeof bytes)) > 0) abierta_ = true;
                if (n < 0 && errno == EAGAIN) abierta_ = true;
                ::close(r);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
}

TuberiaVigilada::~TuberiaVigilada()
{
    fin_ = true;
    if (hilo_.joinable()) hilo_.join();
    struct stat datos {};
    if (valida_ && ::lstat(ruta_.c_str(), &datos) == 0 && S_ISFIFO(datos.st_mode)) ::unlink(ruta_.c_str());
}

} // namespace velmora::prueba
