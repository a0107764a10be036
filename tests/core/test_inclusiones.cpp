// The layering of src/: a subsystem reaches another only through its
// `*_servicios.h`, and the core includes no subsystem. The program's entry point
// (src/app/) puts everything together and is exempt.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Whether `fichero` (a path under src/, "properties/casas_datos.cpp") may include
// `cabecera` (as written in its #include "...").
bool inclusion_permitida(const QString& fichero, const QString& cabecera)
{
    const QString propio = fichero.section(u'/', 0, 0);
    if (propio == QLatin1String("app")) return true;
    if (!cabecera.contains(u'/')) return true;   // beside the file itself
    const QString ajeno = cabecera.section(u'/', 0, 0);
    if (ajeno == propio) return true;
    if (propio == QLatin1String("core")) return false;
    if (ajeno == QLatin1String("core")) return true;
    return cabecera.section(u'/', -1).endsWith(QLatin1String("_servicios.h"));
}

TEST(Inclusiones, LaReglaDistingueLosCasos)
{
    struct Caso { const char* fichero; const char* cabecera; bool permitida; };
    const Caso casos[] = {
        {"properties/casas_datos.cpp", "core/base_datos.h", true},
        {"properties/casas_datos.cpp", "properties/casas_datos.h", true},
        {"properties/ficha_propietario.cpp", "clients/clientes_servicios.h", true},
        {"properties/ficha_propietario.cpp", "clients/ficha_clientes.h", false},
        {"bookings/reservas_datos.h", "properties/casas_datos.h", false},
        {"main_window/principal.cpp", "settings/ajustes_servicios.h", true},
        {"main_window/principal.cpp", "settings/ficha_combos.h", false},
        {"core/lista.cpp", "core/grid.h", true},
        {"core/lista.cpp", "properties/casas_servicios.h", false},
        {"core/lista.cpp", "main_window/principal.h", false},
        {"app/main.cpp", "main_window/principal.h", true},
        {"clients/ficha_clientes.cpp", "ficha_clientes.h", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(inclusion_permitida(QString::fromUtf8(c.fichero), QString::fromUtf8(c.cabecera)), c.permitida)
            << c.fichero << " -> " << c.cabecera;
}

TEST(Inclusiones, CadaSubsistemaUsaSoloLosServiciosDeLosDemas)
{
    const QDir src(QStringLiteral(VELMORA_SOURCE_DIR "/src"));
    ASSERT_TRUE(src.exists()) << src.path().toStdString();
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    QStringList fuera;
    int leidos = 0;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString fichero = src.relativeFilePath(ruta);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        ++leidos;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = include.globalMatch(texto); m.hasNext();) {
            const QString cabecera = m.next().captured(1);
            if (!inclusion_permitida(fichero, cabecera)) fuera << fichero + QStringLiteral(" -> ") + cabecera;
        }
    }
    EXPECT_GT(leidos, 100);
    EXPECT_TRUE(fuera.isEmpty()) << "includes past a subsystem's services:\n"
                                 << fuera.join(u'\n').toStdString();
}

} // namespace
