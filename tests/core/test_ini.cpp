// INI files as the settings screens use them, and the colours of the HTML pages.

#include "data/base_datos.h"
#include "data/ini.h"
#include "proceso_hijo.h"
#include "support/entorno.h"
#include "support/fallos.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <optional>
#include <vector>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class Ini : public EntornoPrueba {
protected:
    QString fichero() const { return ruta(QStringLiteral("prueba.ini")); }
    QString leer(const char* seccion, const char* clave, const char* defecto = "DEF") const
    {
        return leer_ini(QString::fromUtf8(seccion), QString::fromUtf8(clave), fichero(), QString::fromUtf8(defecto));
    }
};

TEST(ColorHtml, ConvierteElNumeroEnRojoVerdeAzul)
{
    const std::vector<std::pair<long, const char*>> casos = {
        {0, "#000000"},        {255, "#FF0000"},      {65280, "#00FF00"},    {16711680, "#0000FF"},
        {12961735, "#C7C7C5"}, {16055035, "#FBFAF4"}, {16777215, "#FFFFFF"}, {65793, "#010101"},
        {3895760, "#D0713B"},  {11652342, "#F6CCB1"}, {1, "#010000"},        {256, "#000100"},
    };
    for (const auto& [n, esperado] : casos) EXPECT_EQ(color_html(n), QString::fromLatin1(esperado)) << n;
}

TEST_F(Ini, SinColoresIniLosLectoresDanSusValoresPorDefecto)
{
    EXPECT_EQ(leer_color_tabla(), "#FFFFFF");
    EXPECT_EQ(leer_color_bordes(), "#010101");
    EXPECT_EQ(leer_color_letras(), "#010101");
    EXPECT_EQ(leer_color_letra_datos(), "#010101");
}

TEST_F(Ini, LosLectoresDeColorLeenElFicheroCadaVez)
{
    escribir_fichero(QStringLiteral("colores.ini"),
                     "[Configuracion_Colores]\ncolor_tabla=\"12961735\"\ncolor_bordes=255\n");
    EXPECT_EQ(leer_color_tabla(), "#C7C7C5"); // the number inside the quotes
    EXPECT_EQ(leer_color_bordes(), "#FF0000");
    EXPECT_EQ(leer_color_letras(), "#010101"); // key missing

    escribir_ini(QStringLiteral("65280"), QStringLiteral("Configuracion_Colores"), QStringLiteral("color_letras"),
                 ruta(QStringLiteral("colores.ini")));
    EXPECT_EQ(leer_color_letras(), "#00FF00");
}

TEST_F(Ini, UnColorQueNoEsUnNumeroEsUnErrorParaQuienLoPide)
{
    escribir_fichero(QStringLiteral("colores.ini"), "[Configuracion_Colores]\ncolor_tabla=azul\ncolor_bordes=\n");
    EXPECT_THROW(leer_color_tabla(), ErrorBD);
    EXPECT_THROW(leer_color_bordes(), ErrorBD);
    EXPECT_EQ(leer_color_letras(), "#010101");
}

TEST_F(Ini, LecturaDeValores)
{
    escribir_fichero(QStringLiteral("prueba.ini"), "; comentario\n"
                                                   "[Configuracion_Recibos]\n"
                                                   "Recibos=True\n"
                                                   "Serie=\n"
                                                   "  N_Fac =  25  \n"
                                                   "Dobles=\"con comillas\"\n"
                                                   "Simples='otras'\n"
                                                   "Mezcladas=\"abre'\n"
                                                   "Dos=\"\"dentro\"\"\n"
                                                   "Igual=a=b\n"
                                                   "[Otra]\n"
                                                   "Serie=B\n");
    struct Caso {
        const char* seccion;
        const char* clave;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Configuracion_Recibos", "Recibos", "True"},
        {"configuracion_recibos", "RECIBOS", "True"}, // any case
        {"Configuracion_Recibos", "Serie", ""},       // empty, not the default
        {"Configuracion_Recibos", "N_Fac", "25"},
        {"Configuracion_Recibos", "Dobles", "con comillas"},
        {"Configuracion_Recibos", "Simples", "otras"},
        {"Configuracion_Recibos", "Mezcladas", "\"abre'"},
        {"Configuracion_Recibos", "Dos", "\"dentro\""}, // one pair only
        {"Configuracion_Recibos", "Igual", "a=b"},
        {"Configuracion_Recibos", "Falta", "DEF"},
        {"Otra", "Serie", "B"},
        {"Otra", "Recibos", "DEF"}, // in another section
        {"NoExiste", "Serie", "DEF"},
        {"Configuracion_Recibos", "; comentario", "DEF"},
    };
    for (const Caso& c : casos) EXPECT_EQ(leer(c.seccion, c.clave), QString::fromUtf8(c.esperado)) << c.clave;
    EXPECT_EQ(leer_ini("S", "k", ruta(QStringLiteral("no_existe.ini")), "defecto"), "defecto");
}

TEST_F(Ini, ValoresLargosSeCortanA399Caracteres)
{
    const QString largo(500, u'x');
    escribir_ini(largo, "S", "k", fichero());
    EXPECT_EQ(leer("S", "k"), QString(399, u'x'));
    EXPECT_EQ(leer_ini("S", "otra", fichero(), largo).size(), 399);
}

TEST_F(Ini, EscribirCreaElFicheroLaSeccionYLaClave)
{
    escribir_ini(QStringLiteral("Peña €"), "Empresa", "nombre", fichero());
    EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), QByteArray("[Empresa]\nnombre=Peña €\n"));

    escribir_ini("1", "Empresa", "numero", fichero());
    escribir_ini("x", "Segunda", "clave", fichero());
    escribir_ini("2", "EMPRESA", "NUMERO", fichero()); // replaces, keeps the file's spelling
    EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")),
              QByteArray("[Empresa]\nnombre=Peña €\nnumero=2\n[Segunda]\nclave=x\n"));
    EXPECT_EQ(leer("empresa", "Nombre"), QStringLiteral("Peña €"));
}

TEST_F(Ini, EscribirDejaElRestoDelFicheroComoEstaba)
{
    escribir_fichero(QStringLiteral("prueba.ini"),
                     "; ajustes\r\n[A]\r\nuno=1\r\n; nota\r\ndos = 2\r\n\r\n[B]\r\ntres=3\r\n");
    escribir_ini("22", "a", "DOS", fichero());
    escribir_ini("4", "A", "cuatro", fichero());
    escribir_ini("5", "C", "cinco", fichero());
    EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")),
              QByteArray("; ajustes\r\n[A]\r\nuno=1\r\n; nota\r\ndos=22\r\ncuatro=4\r\n\r\n[B]\r\ntres=3\r\n"
                         "[C]\r\ncinco=5\r\n"));
}

TEST_F(Ini, FicherosAntiguosEnWindows1252SeLeenYSeReescribenEnUtf8)
{
    escribir_fichero(QStringLiteral("prueba.ini"), QByteArray("[Empresa]\r\nnombre=Pe\xF1"
                                                              "a \x80\r\nciudad=M\xE1laga\r\n"));
    EXPECT_EQ(leer("Empresa", "nombre"), QStringLiteral("Peña €"));
    escribir_ini(QStringLiteral("Cádiz"), "Empresa", "ciudad", fichero());
    EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), QByteArray("[Empresa]\r\nnombre=Peña €\r\nciudad=Cádiz\r\n"));
}

TEST_F(Ini, UnSaltoDeLineaEnElValorNoCreaOtraClave)
{
    escribir_ini(QStringLiteral("linea\n[Otra]\nclave=mala"), "S", "k", fichero());
    EXPECT_EQ(leer_ini("Otra", "clave", fichero(), "nada"), "nada");
    EXPECT_EQ(leer("S", "k"), QStringLiteral("linea [Otra] clave=mala"));
}

TEST_F(Ini, UnFicheroDeSoloLecturaOUnaCarpetaInexistenteNoSeTocan)
{
    escribir_fichero(QStringLiteral("prueba.ini"), "[S]\nk=1\n");
    QFile::setPermissions(fichero(), QFile::ReadOwner);
    escribir_ini("2", "S", "k", fichero());
    QFile::setPermissions(fichero(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(leer("S", "k"), "1");

    const QString sin_carpeta = ruta(QStringLiteral("no/hay/carpeta.ini"));
    escribir_ini("2", "S", "k", sin_carpeta);
    EXPECT_FALSE(QFile::exists(sin_carpeta));
}

TEST_F(Ini, UnDiscoLlenoDejaElFicheroComoEstaba)
{
    const QByteArray antes = "[S]\nk=1\n" + QByteArray(500, ';') + "\n";
    escribir_fichero(QStringLiteral("prueba.ini"), antes);
    {
        DiscoLleno lleno(200); // the database is idle meanwhile
        escribir_ini("2", "S", "k", fichero());
    }
    EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), antes);
}

} // namespace

namespace {

// The sentence escribir_claves_ini throws, or "" when it wrote.
QString fallo_al_escribir(const QString& seccion, const ClavesIni& claves, const QString& fichero)
{
    try {
        escribir_claves_ini(seccion, claves, fichero);
    } catch (const ErrorBD& e) {
        return e.descripcion();
    }
    return {};
}

// A file there that cannot be read is not written from nothing, which would lose its
// other keys: the write is refused with the cause (and the silent writer leaves it too).
TEST_F(Ini, UnFicheroQueNoSePuedeLeerNoSeReescribeDesdeCero)
{
    const QByteArray antes = "[S]\nk=1\n[Otra]\nx=y\n";
    struct Caso {
        const char* nombre;
        LlamadaRechazada regla;
        const char* causa;
    };
    const Caso casos[] = {
        {"sin permiso para leerlo", {SYS_openat, EACCES, 2, O_ACCMODE, O_RDONLY}, "no tiene permiso para leerlo"},
        {"el disco falla al leer", {SYS_read, EIO}, "el disco ha dado un error de lectura"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribir_fichero(QStringLiteral("prueba.ini"), antes);
        const QString f = fichero();
        ProcesoHijo hijo([&](ProcesoHijo& h) {
            if (!rechazar_llamadas({c.regla})) return h.avisar(QStringLiteral("(sin filtro)"));
            const QString dicho = fallo_al_escribir("S", {{"k", "2"}}, f);
            escribir_ini("3", "S", "k", f);
            h.avisar(dicho);
            // A reader that must not take the defaults for the file's values is told why.
            h.avisar(causa_ini_ilegible(f));
        });
        ASSERT_TRUE(hijo.valido());
        const QString dicho = hijo.esperar();
        if (dicho == QStringLiteral("(sin filtro)")) GTEST_SKIP() << "no se puede rechazar la lectura";
        EXPECT_EQ(dicho, QStringLiteral("No se ha podido escribir \"%1\": No se ha podido leer el fichero (%2) y se "
                                        "perderían sus demás claves.")
                             .arg(f, QString::fromUtf8(c.causa)));
        EXPECT_EQ(hijo.esperar(),
                  QStringLiteral("No se ha podido leer \"%1\": %2.").arg(f, QString::fromUtf8(c.causa)));
        EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), antes);
    }
    // One that can be read, or is not there, has nothing to tell.
    EXPECT_EQ(causa_ini_ilegible(fichero()), QString());
    EXPECT_EQ(causa_ini_ilegible(ruta(QStringLiteral("no_esta.ini"))), QString());
    EXPECT_EQ(causa_ini_ilegible(ruta(QStringLiteral("no_esta/prueba.ini"))), QString());
}

TEST_F(Ini, VariasClavesSeEscribenTodasONingunaYElFalloDiceSuCausa)
{
    const QByteArray antes = "[S]\r\nk=1\r\n[Otra]\r\nx=y\r\n" + QByteArray(500, ';') + "\r\n";
    const ClavesIni claves = {{"k", "2"}, {"nueva", "Serie B"}, {"k3", QString(399, u'9')}};
    struct Caso {
        const char* nombre;
        std::function<void()> preparar;
        qint64 limite; // a full disk past this size; 0: none
        QString causa;
    };
    const QString carpeta = ruta(QStringLiteral("una_carpeta.ini"));
    const std::vector<Caso> casos = {
        {"disco lleno", [] {}, 600, "No queda espacio en el disco"},
        {"fichero de solo lectura", [this] { QFile::setPermissions(fichero(), QFile::ReadOwner); }, 0,
         "No tiene permiso para escribir en esa carpeta o en ese fichero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribir_fichero(QStringLiteral("prueba.ini"), antes);
        c.preparar();
        QString dicho;
        {
            std::optional<DiscoLleno> lleno;
            if (c.limite) lleno.emplace(c.limite); // the database is idle meanwhile
            dicho = fallo_al_escribir("S", claves, fichero());
        }
        QFile::setPermissions(fichero(), QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(dicho, QStringLiteral("No se ha podido escribir \"%1\": %2.").arg(fichero(), c.causa));
        EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), antes);
    }
    ASSERT_TRUE(QDir().mkdir(carpeta));
    EXPECT_EQ(fallo_al_escribir("S", claves, carpeta),
              QStringLiteral("No se ha podido escribir \"%1\": Ya existe una carpeta con ese nombre.").arg(carpeta));

    // A value the reader would cut is refused before anything is written.
    EXPECT_EQ(fallo_al_escribir("S", {{"k", "2"}, {"N_Fac", QString(400, u'1')}}, fichero()),
              QStringLiteral("No se ha podido escribir \"%1\": El valor de N_Fac tiene más de 399 caracteres.")
                  .arg(fichero()));
    EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), antes);

    EXPECT_EQ(fallo_al_escribir("S", claves, fichero()), QString());
    EXPECT_EQ(leer("S", "k"), "2");
    EXPECT_EQ(leer("S", "nueva"), "Serie B");
    EXPECT_EQ(leer("S", "k3"), QString(399, u'9'));
    EXPECT_EQ(leer("Otra", "x"), "y");
}

} // namespace
