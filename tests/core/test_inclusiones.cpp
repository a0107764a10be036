// The layering of src/: a subsystem reaches another only through its
// `*_servicios.h`, only one that src/subsistemas.txt declares it uses (the graph the
// build links), and that graph has no cycle: a folder uses only folders declared above
// it. The data ground (src/data/) includes nothing of ours outside it, the screens'
// ground (src/core/) only the data ground, and neither includes a subsystem; a
// subsystem's data modules (*_datos, lecturas_*) use of the screens' ground only the
// page writer; the modules of the data ground include each other without a circle,
// and no file of it includes a header of Qt Widgets or Qt Print Support. Every include
// of ours is written "folder/name.h". Every include is read by scripts/inclusiones, as
// scripts/grafo-inclusiones reads it, whatever its form (<data/ini.h>, "./ini.h",
// "../data/ini.h"): none escapes a check.
// The program's entry point (src/app/) puts everything together: it may include any
// header of the folders it declares.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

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

// One include of src/: the file, the header of ours it reaches (its path under src/) or
// the include as written for one that is not ours, its form, and what is written.
struct Inclusion {
    QString fichero, cabecera, forma, escrita;
};

// The includes of the src/ of `raiz`, read by scripts/inclusiones; `error` says why none.
QVector<Inclusion> leer_inclusiones(const QString& raiz, QString& error)
{
    QProcess p;
    p.start(QStringLiteral("sh"), {QStringLiteral(VELMORA_SOURCE_DIR "/scripts/inclusiones"), raiz});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = QStringLiteral("scripts/inclusiones: ") + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    QVector<Inclusion> r;
    for (const QString& linea : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList c = linea.split(u'\t');
        if (c.size() != 4) {
            error = QStringLiteral("scripts/inclusiones, a line of ") + QString::number(c.size()) + " fields: " + linea;
            return {};
        }
        r.push_back({c[0], c[1], c[2], c[3]});
    }
    return r;
}

// The include graph between the modules (a .h and its .cpp) of one folder of src/:
// each module with the modules of the same folder it includes.
QHash<QString, QStringList> grafo_modulos(const QVector<Inclusion>& inclusiones, const QString& carpeta)
{
    QHash<QString, QStringList> usa;
    for (const Inclusion& i : inclusiones) {
        if (i.fichero.section(u'/', 0, -2) != carpeta) continue;
        const QString modulo = QFileInfo(i.fichero).completeBaseName();
        QStringList& destinos = usa[modulo];
        if (i.forma == QLatin1String("ajena") || i.cabecera.section(u'/', 0, -2) != carpeta) continue;
        const QString destino = QFileInfo(i.cabecera).completeBaseName();
        if (destino != modulo && !destinos.contains(destino)) destinos << destino;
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

// What the rules find in the src/ of `raiz` (each a list of "file -> include").
struct Hallazgos {
    QString error;             // the includes could not be read
    int leidos = 0;            // files read
    QStringList sueltas;       // ours not written "folder/name.h"
    QStringList de_pantallas;  // widget headers in the data ground
    QStringList fuera;         // past a subsystem's services, or up from a ground
    QStringList sin_declarar;  // of a subsystem src/subsistemas.txt does not declare used
    QStringList circulo_datos; // the data ground's modules in a circle: its graph
};

Hallazgos revisar(const QString& raiz)
{
    Hallazgos h;
    const QVector<Inclusion> inclusiones = leer_inclusiones(raiz, h.error);
    if (!h.error.isEmpty()) return h;
    QFile capas_txt(raiz + QStringLiteral("/src/subsistemas.txt"));
    if (!capas_txt.open(QIODevice::ReadOnly)) {
        h.error = QStringLiteral("no src/subsistemas.txt");
        return h;
    }
    const Capas capas = leer_capas(QString::fromUtf8(capas_txt.readAll()));
    QStringList ficheros;
    for (const Inclusion& i : inclusiones) {
        if (!ficheros.contains(i.fichero)) ficheros << i.fichero;
        const QString donde = i.fichero + QStringLiteral(" -> ") + i.escrita;
        if (i.forma == QLatin1String("suelta")) h.sueltas << donde;
        if (i.forma == QLatin1String("ajena")) {
            if (i.escrita.startsWith(u'<') && !inclusion_permitida(i.fichero, i.escrita)) h.de_pantallas << donde;
            continue;
        }
        if (!inclusion_permitida(i.fichero, i.cabecera)) h.fuera << donde;
        const QString propio = i.fichero.section(u'/', 0, 0);
        const QString ajeno = i.cabecera.section(u'/', 0, 0);
        if (i.cabecera.contains(u'/') && ajeno != propio && !capas.usa.value(propio).contains(ajeno))
            h.sin_declarar << donde;
    }
    h.leidos = int(ficheros.size());
    const QHash<QString, QStringList> datos = grafo_modulos(inclusiones, QStringLiteral("data"));
    if (hay_ciclo(datos)) h.circulo_datos << escribir_grafo(datos);
    return h;
}

TEST(Inclusiones, CadaSubsistemaUsaSoloLosServiciosDeLosDemas)
{
    const Hallazgos h = revisar(QStringLiteral(VELMORA_SOURCE_DIR));
    ASSERT_TRUE(h.error.isEmpty()) << h.error.toStdString();
    EXPECT_GT(h.leidos, 100);
    EXPECT_TRUE(h.sueltas.isEmpty()) << "includes of ours not written \"folder/name.h\":\n"
                                     << h.sueltas.join(u'\n').toStdString();
    EXPECT_TRUE(h.de_pantallas.isEmpty()) << "widget headers in the data ground (move the code to src/core):\n"
                                          << h.de_pantallas.join(u'\n').toStdString();
    EXPECT_TRUE(h.fuera.isEmpty()) << "includes past a subsystem's services:\n" << h.fuera.join(u'\n').toStdString();
    EXPECT_TRUE(h.sin_declarar.isEmpty()) << "includes of a subsystem not declared in src/subsistemas.txt:\n"
                                          << h.sin_declarar.join(u'\n').toStdString();
}

TEST(Inclusiones, LosModulosDelSueloDeDatosSeIncluyenSinCirculo)
{
    QString error;
    const QHash<QString, QStringList> datos = grafo_modulos(leer_inclusiones(QStringLiteral(VELMORA_SOURCE_DIR), error),
                                                            QStringLiteral("data"));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_GT(datos.size(), 20);
    EXPECT_TRUE(datos.value(QStringLiteral("ini")).contains(QStringLiteral("rutas")));
    EXPECT_FALSE(hay_ciclo(datos)) << escribir_grafo(datos).toStdString();
    // The check sees a circle of the folder's modules.
    QHash<QString, QStringList> circulo = datos;
    circulo[QStringLiteral("rutas")] << QStringLiteral("ini");
    EXPECT_TRUE(hay_ciclo(circulo));
}

// An include planted in a copy of src/ is caught whatever its form, by the test's rules
// and by scripts/grafo-inclusiones alike: angle brackets, "./" and "../" are read as the
// compiler reads them, as their quoted twins are.
TEST(Inclusiones, NingunaFormaDeIncluirEscapaALasReglas)
{
    enum Regla { Circulo, Fuera, Suelta };
    struct Caso {
        const char* nombre;
        std::vector<std::pair<const char*, const char*>> plantadas; // file under src/, line added
        std::vector<Regla> reglas;                                  // the rules that must catch it
        bool script;                                                // grafo-inclusiones fails too
    };
    const Caso casos[] = {
        {"a circle through angle brackets", {{"data/rutas.cpp", "#include <data/ini.h>"}}, {Circulo, Suelta}, true},
        {"its quoted twin", {{"data/rutas.cpp", "#include \"data/ini.h\""}}, {Circulo}, true},
        {"a circle through ./", {{"data/rutas.cpp", "#include \"./ini.h\""}}, {Circulo, Suelta}, true},
        {"a circle through ../", {{"data/rutas.cpp", "#include \"../data/ini.h\""}}, {Circulo, Suelta}, true},
        {"a circle without the folder", {{"data/rutas.cpp", "#include \"ini.h\""}}, {Circulo, Suelta}, true},
        {"a pair including each other",
         {{"data/zz_a.h", "#pragma once\n#include <data/zz_b.h>"},
          {"data/zz_b.h", "#pragma once\n#include <data/zz_a.h>"}},
         {Circulo, Suelta},
         true},
        {"a subsystem in the data ground",
         {{"data/formatos.cpp", "#include <settings/ajustes_datos.h>"}},
         {Fuera, Suelta},
         true},
        // The subsystem includes the data ground: a circle of modules too.
        {"its quoted twin", {{"data/formatos.cpp", "#include \"settings/ajustes_datos.h\""}}, {Fuera}, true},
        {"a subsystem in the screens' ground",
         {{"core/lista.cpp", "#include <properties/casas_servicios.h>"}},
         {Fuera, Suelta},
         true},
        {"the screens' ground from the data ground by ../",
         {{"data/formatos.cpp", "#include \"../core/grid.h\""}},
         {Fuera, Suelta},
         true},
        // A circle of modules anywhere in src/ fails the script: in the screens' ground, and
        // in a subsystem, by two new headers or by one include between its modules.
        {"a circle in the screens' ground", {{"core/avisos.cpp", "#include \"core/controles.h\""}}, {}, true},
        {"a pair including each other in a subsystem",
         {{"occupancy/zz_a.h", "#pragma once\n#include \"occupancy/zz_b.h\""},
          {"occupancy/zz_b.h", "#pragma once\n#include \"occupancy/zz_a.h\""}},
         {},
         true},
        {"one include closing a circle in a subsystem",
         {{"properties/casas_acciones.h", "#include \"properties/ficha_propietario.h\""}},
         {},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QTemporaryDir copia;
        ASSERT_TRUE(copia.isValid());
        QProcess cp;
        cp.start(QStringLiteral("cp"), {QStringLiteral("-R"), QStringLiteral(VELMORA_SOURCE_DIR "/src"), copia.path()});
        ASSERT_TRUE(cp.waitForFinished(120000) && cp.exitCode() == 0);
        for (const auto& [fichero, linea] : c.plantadas) {
            QFile f(copia.filePath(QStringLiteral("src/") + QString::fromUtf8(fichero)));
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write(QByteArray("\n") + linea + "\n");
        }
        const Hallazgos h = revisar(copia.path());
        ASSERT_TRUE(h.error.isEmpty()) << h.error.toStdString();
        const QString plantada = QString::fromUtf8(c.plantadas.front().first);
        const auto nombra = [&](const QStringList& l) {
            return std::any_of(l.begin(), l.end(), [&](const QString& x) { return x.startsWith(plantada + " -> "); });
        };
        for (const Regla r : c.reglas) {
            switch (r) {
            case Circulo: EXPECT_FALSE(h.circulo_datos.isEmpty()); break;
            case Fuera: EXPECT_TRUE(nombra(h.fuera)) << h.fuera.join(u'\n').toStdString(); break;
            case Suelta: EXPECT_TRUE(nombra(h.sueltas)) << h.sueltas.join(u'\n').toStdString(); break;
            }
        }
        if (std::find(c.reglas.begin(), c.reglas.end(), Circulo) == c.reglas.end()) {
            EXPECT_TRUE(h.circulo_datos.isEmpty()) << h.circulo_datos.join(u'\n').toStdString();
        }
        if (std::find(c.reglas.begin(), c.reglas.end(), Suelta) == c.reglas.end()) {
            EXPECT_TRUE(h.sueltas.isEmpty()) << h.sueltas.join(u'\n').toStdString();
        }
        QProcess grafo;
        grafo.start(QStringLiteral("sh"),
                    {QStringLiteral(VELMORA_SOURCE_DIR "/scripts/grafo-inclusiones"), copia.path()});
        ASSERT_TRUE(grafo.waitForFinished(120000));
        EXPECT_EQ(grafo.exitCode(), c.script ? 1 : 0) << grafo.readAllStandardError().toStdString();
    }
}

} // namespace
