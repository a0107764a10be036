// The layering of src/: a subsystem reaches another only through its
// `*_servicios.h`, only one that src/subsistemas.txt declares it uses (the graph the
// build links), and that graph has no cycle: a folder uses only folders declared above
// it. The data ground (src/data/) includes nothing of ours outside it, the screens'
// ground (src/core/) only the data ground, and neither includes a subsystem; a
// subsystem's data modules (*_datos, lecturas_*) use of the screens' ground only the
// page writer; the modules of the data ground include each other without a circle,
// and no file of it includes a header of Qt Widgets or Qt Print Support. Every include
// of ours names its folder ("data/ini.h"), so that each of these checks sees it.
// The program's entry point (src/app/) puts everything together: it may include any
// header of the folders it declares.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <gtest/gtest.h>

namespace {

// The declared graph: each folder of src/ with the folders it uses, in declaration order.
struct Capas {
    QStringList orden;
    QHash<QString, QStringList> usa;
    QStringList errores; // lines that break the rules of the file
};

Capas leer_capas(const QString& texto)
{
    Capas c;
    for (QString linea : texto.split(u'\n')) {
        linea = linea.trimmed();
        if (linea.isEmpty() || linea.startsWith(u'#')) continue;
        const QString nombre = linea.section(u':', 0, 0).trimmed();
        const QStringList usa = linea.section(u':', 1).split(u' ', Qt::SkipEmptyParts);
        if (c.orden.contains(nombre)) c.errores << nombre + QStringLiteral(" declared twice");
        for (const QString& otro : usa)
            if (!c.orden.contains(otro))
                c.errores << nombre + QStringLiteral(" uses ") + otro + QStringLiteral(", not declared above it");
        c.orden << nombre;
        c.usa.insert(nombre, usa);
    }
    return c;
}

// Whether the graph (as the folders' uses) has a cycle; `capas` need not be in order.
bool hay_ciclo(const QHash<QString, QStringList>& usa)
{
    QHash<QString, int> estado; // 1 being visited, 2 done
    std::function<bool(const QString&)> visitar = [&](const QString& n) {
        if (estado.value(n) == 1) return true;
        if (estado.value(n) == 2) return false;
        estado[n] = 1;
        for (const QString& m : usa.value(n))
            if (visitar(m)) return true;
        estado[n] = 2;
        return false;
    };
    for (auto it = usa.begin(); it != usa.end(); ++it)
        if (visitar(it.key())) return true;
    return false;
}

// Whether `fichero` (a path under src/, "properties/casas_datos.cpp") may include
// `cabecera` (as written in its #include "...", or "<QWidget>" for a system or Qt header).
bool inclusion_permitida(const QString& fichero, const QString& cabecera)
{
    // The data ground takes no header that the build refuses it: solo_datos/ holds an
    // #error copy of each header of Qt Widgets and Qt Print Support, by its own name and
    // by its module's path.
    if (cabecera.startsWith(u'<'))
        return fichero.section(u'/', 0, 0) != QLatin1String("data")
               || !QFileInfo::exists(QStringLiteral(VELMORA_SOLO_DATOS "/") + cabecera.mid(1, cabecera.size() - 2));
    if (!cabecera.contains(u'/')) return false; // its folder unsaid, no check would see it
    const QString propio = fichero.section(u'/', 0, 0);
    if (propio == QLatin1String("app")) return true;
    const QString ajeno = cabecera.section(u'/', 0, 0);
    if (ajeno == propio) return true;
    if (propio == QLatin1String("data")) return false;
    if (ajeno == QLatin1String("data")) return true;
    if (propio == QLatin1String("core")) return false;
    if (ajeno == QLatin1String("core")) {
        // A subsystem's data modules read and write without a widget; the pages they
        // build are written with the page writer, the one part of the screens' ground
        // they use.
        const QString nombre = fichero.section(u'/', -1);
        const bool de_datos = nombre.contains(QLatin1String("_datos."))
                              || nombre.startsWith(QLatin1String("lecturas_"));
        return !de_datos || cabecera == QLatin1String("core/paginas_html.h");
    }
    return cabecera.section(u'/', -1).endsWith(QLatin1String("_servicios.h"));
}

TEST(Inclusiones, LaReglaDistingueLosCasos)
{
    struct Caso {
        const char* fichero;
        const char* cabecera;
        bool permitida;
    };
    const Caso casos[] = {
        {"properties/casas_datos.cpp", "data/base_datos.h", true},
        {"properties/casas_datos.cpp", "properties/casas_datos.h", true},
        {"agenda/avisos_datos.cpp", "core/escritura.h", false},
        {"properties/lecturas_casas.cpp", "core/controles.h", false},
        {"occupancy/entradas_salidas_datos.h", "core/paginas_html.h", true},
        {"agenda/ficha_avisos.cpp", "core/escritura.h", true},
        {"properties/ficha_propietario.cpp", "clients/clientes_servicios.h", true},
        {"properties/ficha_propietario.cpp", "clients/ficha_clientes.h", false},
        {"bookings/reservas_datos.h", "properties/casas_datos.h", false},
        {"main_window/principal.cpp", "settings/ajustes_servicios.h", true},
        {"main_window/principal.cpp", "settings/ficha_combos.h", false},
        {"core/lista.cpp", "core/grid.h", true},
        {"core/grid.cpp", "data/formatos.h", true},
        {"properties/casas_datos.cpp", "data/base_datos.h", true},
        {"data/ini.cpp", "data/rutas.h", true},
        {"data/ini.cpp", "core/controles.h", false},
        {"data/formatos.h", "core/servicios.h", false},
        {"data/rutas.cpp", "properties/casas_servicios.h", false},
        {"core/lista.cpp", "properties/casas_servicios.h", false},
        {"core/lista.cpp", "main_window/principal.h", false},
        {"app/main.cpp", "main_window/principal.h", true},
        {"clients/ficha_clientes.cpp", "ficha_clientes.h", false},
        {"data/rutas.cpp", "ini.h", false},
        {"app/main.cpp", "principal.h", false},
        {"data/consulta_lista.h", "<QMessageBox>", false},
        {"data/celdas_texto.h", "<QWidget>", false},
        {"data/celdas_texto.h", "<QtWidgets/QWidget>", false},
        {"data/celdas_texto.h", "<qwidget.h>", false},
        {"data/maqueta_tabla.cpp", "<QPrinter>", false},
        {"data/maqueta_tabla.cpp", "<QtPrintSupport/QPrinter>", false},
        {"data/maqueta_tabla.cpp", "<QTextLayout>", true},
        {"data/base_datos.cpp", "<sqlite3.h>", true},
        {"core/mensajes.cpp", "<QMessageBox>", true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(inclusion_permitida(QString::fromUtf8(c.fichero), QString::fromUtf8(c.cabecera)), c.permitida)
            << c.fichero << " -> " << c.cabecera;
}

// Every file of the suites sees how a text prints (tests/support/imprimir_qt.h, in the
// precompiled header they share): a failed comparison shows the texts, not their bytes.
TEST(Inclusiones, UnaComparacionFallidaMuestraLosTextos)
{
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Peña")), "\"Peña\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}), "{ \"a\", \"b\" }");
    EXPECT_EQ(::testing::PrintToString(QByteArray("a\"\n\xC3\xB1")), "\"a\\x22\\x0A\\xC3\\xB1\"");
}

TEST(Inclusiones, ElGrafoDeclaradoSeLeeYUnCicloSeRechaza)
{
    const Capas bien = leer_capas(QStringLiteral("# comment\ncore\nsettings: core\nproperties: core settings\n"));
    EXPECT_TRUE(bien.errores.isEmpty()) << bien.errores.join(u'\n').toStdString();
    EXPECT_EQ(bien.orden, (QStringList{"core", "settings", "properties"}));
    EXPECT_EQ(bien.usa.value("properties"), (QStringList{"core", "settings"}));
    EXPECT_FALSE(hay_ciclo(bien.usa));

    // A use pointing down the list (a cycle once both use each other) is refused.
    const Capas mal = leer_capas(QStringLiteral("core\nsettings: core properties\nproperties: core settings\n"));
    EXPECT_EQ(mal.errores, QStringList{"settings uses properties, not declared above it"});
    EXPECT_TRUE(hay_ciclo(mal.usa));
    EXPECT_FALSE(leer_capas(QStringLiteral("core\ncore\n")).errores.isEmpty());
}

TEST(Inclusiones, ElGrafoDeLosSubsistemasNoTieneCiclosYCubreCadaCarpeta)
{
    QFile f(QStringLiteral(VELMORA_SOURCE_DIR "/src/subsistemas.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Capas capas = leer_capas(QString::fromUtf8(f.readAll()));
    EXPECT_TRUE(capas.errores.isEmpty()) << capas.errores.join(u'\n').toStdString();
    EXPECT_FALSE(hay_ciclo(capas.usa));
    const QDir src(QStringLiteral(VELMORA_SOURCE_DIR "/src"));
    QStringList carpetas = src.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QStringList declaradas = capas.orden;
    carpetas.sort();
    declaradas.sort();
    EXPECT_EQ(carpetas, declaradas);
}

TEST(Inclusiones, CadaSubsistemaUsaSoloLosServiciosDeLosDemas)
{
    const QDir src(QStringLiteral(VELMORA_SOURCE_DIR "/src"));
    ASSERT_TRUE(src.exists()) << src.path().toStdString();
    QFile capas_txt(src.filePath(QStringLiteral("subsistemas.txt")));
    ASSERT_TRUE(capas_txt.open(QIODevice::ReadOnly));
    const Capas capas = leer_capas(QString::fromUtf8(capas_txt.readAll()));
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression angular(QStringLiteral(R"re(^\s*#\s*include\s*<([^>]+)>)re"),
                                            QRegularExpression::MultilineOption);
    QStringList fuera, sueltas, de_pantallas, sin_declarar;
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
            if (!cabecera.contains(u'/')) sueltas << fichero + QStringLiteral(" -> ") + cabecera;
            else if (!inclusion_permitida(fichero, cabecera)) fuera << fichero + QStringLiteral(" -> ") + cabecera;
            const QString propio = fichero.section(u'/', 0, 0);
            const QString ajeno = cabecera.section(u'/', 0, 0);
            if (cabecera.contains(u'/') && ajeno != propio && !capas.usa.value(propio).contains(ajeno))
                sin_declarar << fichero + QStringLiteral(" -> ") + cabecera;
        }
        for (auto m = angular.globalMatch(texto); m.hasNext();) {
            const QString cabecera = m.next().captured(1);
            if (!inclusion_permitida(fichero, u'<' + cabecera + u'>'))
                de_pantallas << fichero + QStringLiteral(" -> <") + cabecera + u'>';
        }
    }
    EXPECT_GT(leidos, 100);
    EXPECT_TRUE(sueltas.isEmpty()) << "includes without their folder (write \"folder/name.h\"):\n"
                                   << sueltas.join(u'\n').toStdString();
    EXPECT_TRUE(de_pantallas.isEmpty()) << "widget headers in the data ground (move the code to src/core):\n"
                                        << de_pantallas.join(u'\n').toStdString();
    EXPECT_TRUE(fuera.isEmpty()) << "includes past a subsystem's services:\n" << fuera.join(u'\n').toStdString();
    EXPECT_TRUE(sin_declarar.isEmpty()) << "includes of a subsystem not declared in src/subsistemas.txt:\n"
                                        << sin_declarar.join(u'\n').toStdString();
}

// The include graph between the modules (a .h and its .cpp) of one folder of src/:
// each module with the modules of the same folder it includes.
QHash<QString, QStringList> grafo_modulos(const QString& carpeta)
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"/]+)/([^"]+)\.h")re"),
                                            QRegularExpression::MultilineOption);
    QHash<QString, QStringList> usa;
    const QDir dir(QStringLiteral(VELMORA_SOURCE_DIR "/src/") + carpeta);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files)) {
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString modulo = info.completeBaseName();
        QStringList& destinos = usa[modulo];
        for (auto m = include.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
            const auto r = m.next();
            if (r.captured(1) == carpeta && r.captured(2) != modulo && !destinos.contains(r.captured(2)))
                destinos << r.captured(2);
        }
    }
    return usa;
}

QString escribir_grafo(const QHash<QString, QStringList>& usa)
{
    QStringList lineas;
    for (auto it = usa.begin(); it != usa.end(); ++it) {
        QStringList destinos = it.value();
        destinos.sort();
        lineas << it.key() + QStringLiteral(" -> ") + destinos.join(u' ');
    }
    lineas.sort();
    return lineas.join(u'\n');
}

TEST(Inclusiones, LosModulosDelSueloDeDatosSeIncluyenSinCirculo)
{
    const QHash<QString, QStringList> datos = grafo_modulos(QStringLiteral("data"));
    EXPECT_GT(datos.size(), 20);
    EXPECT_TRUE(datos.value(QStringLiteral("ini")).contains(QStringLiteral("rutas")));
    EXPECT_FALSE(hay_ciclo(datos)) << escribir_grafo(datos).toStdString();
    // The check sees a circle of the folder's modules.
    QHash<QString, QStringList> circulo = datos;
    circulo[QStringLiteral("rutas")] << QStringLiteral("ini");
    EXPECT_TRUE(hay_ciclo(circulo));
}

} // namespace
