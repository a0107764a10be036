#pragma once
// A loaded machine beside a case: busy processes (16, two on the trial data) and a
// process writing files straight to a disk (as another program copying files does),
// each in a process group of its own, ended with the object. The windows' longest
// stand-still measured meanwhile is the figure a loaded machine gives the user.

#include "comun.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <signal.h>
#include <unistd.h>
#include <vector>

namespace banco {

class Carga {
public:
    // The disk writer writes in `carpeta` (the database's own folder: the same disk);
    // with `por_la_cache`, two writers write files through the page cache there, each
    // flushed at its end (dd conv=fsync), as other programs saving big files do.
    explicit Carga(const QString& carpeta, bool por_la_cache = false)
    {
        const int ocupados = prueba_corta() ? 2 : 16;
        for (int i = 0; i < ocupados; ++i) lanzar(QStringLiteral("while :; do :; done"));
        const int mb = prueba_corta() ? 20 : 2000;
        if (por_la_cache) {
            for (int i = 0; i < 2; ++i) {
                archivos_ << carpeta + QStringLiteral("/carga_disco_%1").arg(i);
                lanzar(QStringLiteral("while :; do dd if=/dev/zero of='%1' bs=1M count=%2 conv=fsync "
                                      "2>/dev/null; done")
                           .arg(archivos_.back())
                           .arg(mb / 4));
            }
        } else {
            archivos_ << carpeta + QStringLiteral("/carga_disco");
            lanzar(QStringLiteral("while :; do dd if=/dev/zero of='%1' bs=1M count=%2 oflag=direct "
                                  "2>/dev/null; done")
                       .arg(archivos_.back())
                       .arg(mb));
        }
    }
    ~Carga()
    {
        for (auto& p : procesos_) {
            ::kill(-pid_t(p->processId()), SIGKILL);
            p->waitForFinished();
        }
        for (const QString& a : archivos_) QFile::remove(a);
    }
    Carga(const Carga&) = delete;
    Carga& operator=(const Carga&) = delete;

private:
    void lanzar(const QString& orden)
    {
        auto p = std::make_unique<QProcess>();
        p->setChildProcessModifier([] { ::setpgid(0, 0); });
        p->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), orden});
        p->waitForStarted();
        procesos_.push_back(std::move(p));
    }
    std::vector<std::unique_ptr<QProcess>> procesos_;
    QStringList archivos_;
};

// The machine's load average over the last minute (/proc/loadavg); -1 when unread.
inline double carga_media()
{
    double carga = -1;
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &carga) != 1) carga = -1;
        std::fclose(f);
    }
    return carga;
}

} // namespace banco
