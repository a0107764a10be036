#pragma once
// The start every bench shares: a writable copy of the empty database, and a main
// running the benches inside an offscreen Qt application.

#include "core/base_datos.h"
#include "support/entorno.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

namespace banco {

// Copies the empty database to `ruta`, writable by us.
inline void copiar_base_vacia(const QString& ruta)
{
    QFile::copy(velmora::prueba::plantilla_bd(), ruta);
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
}

// The same, opened as the program's shared connection.
inline void abrir_base_vacia(const QString& ruta)
{
    copiar_base_vacia(ruta);
    velmora::conexion().abrir(ruta);
}

// Runs the benches asked for on the command line; offscreen unless a platform is set.
inline int ejecutar_benches_qt(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace banco
