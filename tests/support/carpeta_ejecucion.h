#pragma once
// The runtime folder of a suite or a bench run without one.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

#include <ftw.h>
#include <unistd.h>

namespace velmora::prueba {

// Gives the process a runtime folder of its own (XDG_RUNTIME_DIR) when it was given
// none: Qt would make one in the temporary folder (runtime-<user>) and leave it there.
// The folder goes as the process that made it exits; the processes it starts inherit
// it and leave it be. Call at the top of main, before anything asks Qt for it.
inline void carpeta_ejecucion_propia()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    static QByteArray carpeta = QFile::encodeName(QDir::temp().filePath(QStringLiteral("velmora-ejecucion-XXXXXX")));
    if (!::mkdtemp(carpeta.data())) return;
    qputenv("XDG_RUNTIME_DIR", carpeta);
    static const pid_t duena = ::getpid();
    // After main and Qt's own globals: the system's calls alone.
    std::atexit([] {
        if (::getpid() != duena) return; // a forked child ending
        ::nftw(
            carpeta.constData(), [](const char* ruta, const struct stat*, int, FTW*) { return std::remove(ruta); }, 16,
            FTW_DEPTH | FTW_PHYS);
    });
}

} // namespace velmora::prueba
