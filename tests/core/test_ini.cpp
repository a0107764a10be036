// INI files as the settings screens use them, and the colours of the HTML pages.

#include "data/base_datos.h"
#include "data/ini.h"
#include "proceso_hijo.h"
#include "support/entorno.h"
#include "support/fallos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <functional>
#include <optional>
#include <vector>

using namespace velmora;
using namespace velmora::prueba;

namespace {

QString fallo_al_escribir(const QString& seccion, const ClavesIni& claves, const QString& fichero);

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

// An older file stays in Windows-1252 while it can hold what is written; a value it
// cannot hold takes the whole file to UTF-8, every character kept.
TEST_F(Ini, FicherosAntiguosEnWindows1252SeLeenYSeReescribenEnWindows1252)
{
    escribir_fichero(QStringLiteral("prueba.ini"), QByteArray("[Empresa]\r\nnombre=Pe\xF1"
                                                              "a \x80\r\nciudad=M\xE1laga\r\n"));
    EXPECT_EQ(leer("Empresa", "nombre"), QStringLiteral("Peña €"));
    escribir_ini(QStringLiteral("Cádiz"), "Empresa", "ciudad", fichero());
    EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), QByteArray("[Empresa]\r\nnombre=Pe\xF1"
                                                                     "a \x80\r\nciudad=C\xE1"
                                                                     "diz\r\n"));
    escribir_ini(QStringLiteral("Łódź"), "Empresa", "ciudad", fichero());
    EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), QByteArray("[Empresa]\r\nnombre=Peña €\r\nciudad=Łódź\r\n"));
    EXPECT_EQ(leer("Empresa", "ciudad"), QStringLiteral("Łódź"));
}

// A write leaves every line it does not change byte for byte, and the line of a key it
// gives the value the line already gives (quoted, spelled, cut by the reader, encoded
// as it was); a value the reader would not give back as it is goes between quotes.
TEST_F(Ini, UnaClaveQueNoCambiaConservaSuLineaByteAByte)
{
    const QByteArray largo(450, 'x');
    struct Caso {
        const char* nombre;
        QByteArray antes;
        ClavesIni claves;
        QByteArray despues;
    };
    const Caso casos[] = {
        {"entre comillas",
         "[R]\nSerie=\" A \"\nN_Fac=7\n",
         {{"Serie", " A "}, {"N_Fac", "7"}},
         "[R]\nSerie=\" A \"\nN_Fac=7\n"},
        {"comillas simples", "[R]\r\nSerie='B'\r\n", {{"Serie", "B"}}, "[R]\r\nSerie='B'\r\n"},
        {"escrita a su manera, en Windows-1252",
         "[R]\nRecibos=Verdadero\nSerie=Pe\xF1"
         "a\n",
         {{"Serie", "Año"}},
         "[R]\nRecibos=Verdadero\nSerie=A\xF1o\n"},
        {"de más de 399 caracteres",
         "[R]\nLargo=" + largo + "\nk=1\n",
         {{"Largo", QString(399, u'x')}, {"k", "2"}},
         "[R]\nLargo=" + largo + "\nk=2\n"},
        {"finales de línea de cada una y última sin final",
         "[R]\r\na=1\nb=2",
         {{"c", "3"}},
         "[R]\r\na=1\nb=2\r\nc=3\r\n"},
        {"un valor con blancos alrededor va entre comillas",
         "[R]\nSerie=A\n",
         {{"Serie", " A "}},
         "[R]\nSerie=\" A \"\n"},
        {"un valor entre comillas, entre otras", "[R]\n", {{"Serie", "\"A\""}}, "[R]\nSerie=\"\"A\"\"\n"},
        {"UTF-16 sigue en UTF-16",
         QByteArray("\xFF\xFE[\0R\0]\0\r\0\n\0k\0=\0\x31\0\r\0\n\0", 22),
         {{"k", "2"}},
         QByteArray("\xFF\xFE[\0R\0]\0\r\0\n\0k\0=\0\x32\0\r\0\n\0", 22)},
        {"un fichero vacío", "", {{"k", "1"}}, "[R]\nk=1\n"},
        {"un fichero de comentarios", "; nota\r\n", {{"k", "1"}}, "; nota\r\n[R]\r\nk=1\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribir_fichero(QStringLiteral("prueba.ini"), c.antes);
        EXPECT_EQ(fallo_al_escribir("R", c.claves, fichero()), QString());
        EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")).toHex(' ').toStdString(),
                  c.despues.toHex(' ').toStdString());
        for (const auto& [clave, valor] : c.claves)
            EXPECT_EQ(leer_ini("R", clave, fichero(), "DEF"), valor.left(399)) << clave.toStdString();
    }
}

// What a screen writes back of the keys it read: those whose value it changed, so that
// another program's change to another key, made meanwhile, stands.
TEST_F(Ini, SoloSeEscribenLasClavesCambiadas)
{
    const QByteArray antes = "[R]\r\nRecibos=Falso\r\nSerie=\"A\"\r\nN_Fac=1\r\n";
    escribir_fichero(QStringLiteral("prueba.ini"), antes);
    ClavesIni leidas;
    for (const char* k : {"Recibos", "Serie", "N_Fac"}) leidas.push_back({k, leer("R", k)});
    EXPECT_EQ(claves_cambiadas("R", leidas, leidas, fichero()), ClavesIni());
    escribir_ini_cambiadas("R", leidas, leidas, fichero());
    EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), antes);

    // Another program changes the series; this one changes only the number.
    escribir_fichero(QStringLiteral("prueba.ini"), "[R]\r\nRecibos=Falso\r\nSerie=B\r\nN_Fac=1\r\n");
    ClavesIni ahora = leidas;
    ahora[2].second = QStringLiteral("5");
    EXPECT_EQ(claves_cambiadas("R", leidas, ahora, fichero()), (ClavesIni{{"N_Fac", "5"}}));
    escribir_ini_cambiadas("r", leidas, ahora, fichero());
    EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), "[R]\r\nRecibos=Falso\r\nSerie=B\r\nN_Fac=5\r\n");
    // Key names match whatever their case; a key not shown, or one the file lacks (the
    // screen showed its default), is written.
    EXPECT_EQ(claves_cambiadas("R", {{"recibos", "Falso"}, {"Falta", "1"}},
                               {{"RECIBOS", "Falso"}, {"Otra", "x"}, {"Falta", "1"}}, fichero()),
              (ClavesIni{{"Otra", "x"}, {"Falta", "1"}}));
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

// A file that can be neither read nor written is refused for what stopped the write
// first, its read: one no one may read (chmod 000), and one marked read-only that is no
// settings text (which stops root too).
TEST_F(Ini, UnFicheroQueNiSeLeeNiSeEscribeSeRechazaPorSuLectura)
{
    const QString f = fichero();
    const auto causa = [&](const char* por) {
        return QStringLiteral("No se ha podido escribir \"%1\": No se ha podido leer el fichero (%2) y se perderían "
                              "sus demás claves.")
            .arg(f, QString::fromUtf8(por));
    };
    {
        SCOPED_TRACE("sin ningún permiso");
        const QByteArray antes = "[S]\nk=1\n";
        escribir_fichero(QStringLiteral("prueba.ini"), antes);
        {
            const SinLectura sin_leer(f);
            if (!sin_leer.valido()) GTEST_SKIP() << "el fichero se sigue pudiendo leer";
            EXPECT_EQ(fallo_al_escribir("S", {{"k", "2"}}, f), causa("no tiene permiso para leerlo"));
        }
        EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), antes);
    }
    {
        SCOPED_TRACE("de solo lectura y con caracteres de control");
        const QByteArray antes = "[S]\nk=1\x1B\n";
        escribir_fichero(QStringLiteral("prueba.ini"), antes);
        ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        EXPECT_EQ(fallo_al_escribir("S", {{"k", "2"}}, f),
                  causa("contiene caracteres de control, no es un fichero de texto"));
        ASSERT_TRUE(QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner));
        EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")), antes);
    }
}

// A config.ini that is no settings text, or a link that leads nowhere, is told in
// Spanish for what it is, and never written: its bytes would not come back as they were.
TEST_F(Ini, UnFicheroQueNoEsTextoDeAjustesSeDiceYNoSeReescribe)
{
    QByteArray azar(2 << 20, '\0');
    for (char& c : azar) c = char(QRandomGenerator::global()->generate());
    const QByteArray claves = "[S]\r\nk=1\r\n";
    const QByteArray imprimibles = imprimibles_al_azar(300000);
    struct Caso {
        const char* nombre;
        QByteArray bytes; // empty: a link to itself
        const char* causa;
    };
    const Caso casos[] = {
        {"un enlace a sí mismo", {}, "un enlace simbólico de la ruta forma un bucle (lleva a sí mismo)"},
        {"2 MB al azar", azar, "mide más de 1 MB, no es un fichero de configuración"},
        {"texto de más de 1 MB", claves + QByteArray((1 << 20) - claves.size() - 1, ';') + "\n+",
         "mide más de 1 MB, no es un fichero de configuración"},
        {"con bytes nulos", claves + "Serie=A" + QByteArray(1, '\0') + "B\r\n",
         "contiene bytes nulos, no es un fichero de texto"},
        {"ni UTF-8 ni Windows-1252", claves + "Serie=A\x81\x8D\xF1\r\n",
         "no está en UTF-8 ni en Windows-1252, no es un fichero de texto"},
        // Read as Windows-1252, bytes at random are characters all the same, controls among them.
        {"300 KB al azar sin nulos y en Windows-1252", binario_en_cp1252(300000),
         "contiene caracteres de control, no es un fichero de texto"},
        {"un carácter de control en UTF-8", claves + "Serie=A\x1B[0mB\r\n",
         "contiene caracteres de control, no es un fichero de texto"},
        {"un carácter de control en Windows-1252", claves + "Serie=A\xF1o\x7F\r\n",
         "contiene caracteres de control, no es un fichero de texto"},
        {"un carácter de control en UTF-16", QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0\x07\0\n\0", 18),
         "contiene caracteres de control, no es un fichero de texto"},
        {"300 KB imprimibles al azar, sin sección", imprimibles,
         "no tiene ninguna sección, no es un fichero de configuración"},
        {"claves sin sección", "; ajustes\r\nSerie=A\r\n",
         "no tiene ninguna sección, no es un fichero de configuración"},
    };
    const QString f = fichero();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(f);
        if (c.bytes.isEmpty()) ASSERT_TRUE(QFile::link(f, f));
        else escribir_fichero(QStringLiteral("prueba.ini"), c.bytes);
        const QString causa = QString::fromUtf8(c.causa);
        EXPECT_EQ(causa_ini_ilegible(f), QStringLiteral("No se ha podido leer \"%1\": %2.").arg(f, causa));
        EXPECT_EQ(fallo_al_escribir("S", {{"k", "2"}}, f),
                  QStringLiteral("No se ha podido escribir \"%1\": No se ha podido leer el fichero (%2) y se "
                                 "perderían sus demás claves.")
                      .arg(f, causa));
        escribir_ini("3", "S", "k", f);
        EXPECT_EQ(leer("S", "k"), "DEF");
        if (c.bytes.isEmpty()) EXPECT_EQ(QFileInfo(f).symLinkTarget(), QFileInfo(f).absoluteFilePath());
        else EXPECT_TRUE(leer_fichero(QStringLiteral("prueba.ini")) == c.bytes);
    }
    QFile::remove(f);
}

// What the program reads is read and written as before: UTF-8 with or without its mark,
// Windows-1252, UTF-16 with its mark, up to 1 MB; a write that changes no value leaves
// the file's bytes as they were.
TEST_F(Ini, UnFicheroDeAjustesSeLeeYSeEscribeComoSiempre)
{
    const QByteArray relleno = "[S]\nk=1\n[Otra]\nx=\xC3\xB1\n";
    struct Caso {
        const char* nombre;
        QByteArray bytes;
        const char* x;
        QByteArray despues; // the file after k=2 is written
    };
    const Caso casos[] = {
        {"UTF-8", "[S]\r\nk=1\r\n[Otra]\r\nx=a\xC3\xB1o\r\n", "año", "[S]\r\nk=2\r\n[Otra]\r\nx=a\xC3\xB1o\r\n"},
        {"UTF-8 con su marca", "\xEF\xBB\xBF[S]\nk=1\n[Otra]\nx=\xC3\xA9\tb\n", "\xC3\xA9\tb",
         "\xEF\xBB\xBF[S]\nk=2\n[Otra]\nx=\xC3\xA9\tb\n"},
        {"Windows-1252", "[S]\nk=1\n[Otra]\nx=a\xF1o \x80\n", "año €", "[S]\nk=2\n[Otra]\nx=a\xF1o \x80\n"},
        {"UTF-16 con su marca",
         QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0\x31\0\n\0[\0O\0t\0r\0a\0]\0\n\0x\0=\0\xF1\0\n\0", 40), "ñ",
         QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0\x32\0\n\0[\0O\0t\0r\0a\0]\0\n\0x\0=\0\xF1\0\n\0", 40)},
        {"1 MB justo", relleno + QByteArray((1 << 20) - relleno.size() - 1, ';') + "\n", "ñ",
         "[S]\nk=2\n[Otra]\nx=\xC3\xB1\n" + QByteArray((1 << 20) - relleno.size() - 1, ';') + "\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribir_fichero(QStringLiteral("prueba.ini"), c.bytes);
        EXPECT_EQ(causa_ini_ilegible(fichero()), QString());
        EXPECT_EQ(leer("S", "k"), "1");
        EXPECT_EQ(leer("Otra", "x"), QString::fromUtf8(c.x));
        // The value it already holds, written again, leaves it as it was, encoding and all.
        EXPECT_EQ(fallo_al_escribir("S", {{"k", "1"}}, fichero()), QString());
        EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")).toStdString(), c.bytes.toStdString());
        EXPECT_EQ(fallo_al_escribir("S", {{"k", "2"}}, fichero()), QString());
        EXPECT_EQ(leer_fichero(QStringLiteral("prueba.ini")).toStdString(), c.despues.toStdString());
    }
}

// A file far larger than settings is never read: a disk that fails every read still
// gives its size as the cause, so 50 MB costs no more than a small file.
TEST_F(Ini, UnFicheroDemasiadoGrandeNoSeLee)
{
    escribir_fichero(QStringLiteral("prueba.ini"), "[S]\nk=1\n" + QByteArray(50 << 20, ';'));
    const QString f = fichero();
    ProcesoHijo hijo([&](ProcesoHijo& h) {
        if (!rechazar_llamadas({{SYS_read, EIO}})) return h.avisar(QStringLiteral("(sin filtro)"));
        h.avisar(causa_ini_ilegible(f));
    });
    ASSERT_TRUE(hijo.valido());
    const QString dicho = hijo.esperar();
    if (dicho == QStringLiteral("(sin filtro)")) GTEST_SKIP() << "no se puede rechazar la lectura";
    EXPECT_EQ(
        dicho,
        QStringLiteral("No se ha podido leer \"%1\": mide más de 1 MB, no es un fichero de configuración.").arg(f));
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
