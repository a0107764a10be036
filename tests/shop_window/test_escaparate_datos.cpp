// Shop-window data: templates and their boxes, escaparate.ini, a property's photos, the
// older screen's files and asking for a sheet.
#include "data/ajustes_programa.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "properties/casas_servicios.h"
#include "shop_window/cargador_imagenes.h"
#include "shop_window/disenos_prueba.h"
#include "shop_window/escaparate_datos.h"
#include "shop_window/hoja_escaparate.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/filas.h"

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace velmora::prueba {
namespace {

// Checks the shop window's data functions from stored text to finished sheet, using files and a
// database prepared by the test environment. The first tests need no fixture: they look up
// templates by name and fill a sheet's boxes with photo paths. The fixture tests then write files
// by hand or through the save functions and read them back, so that format, defaults and failures
// are pinned down. The last group asks for whole sheets, with a substitute design that collects
// what it is given, and compares the collected sheets and the messages shown.
class EscaparateDatos : public EntornoPrueba {
protected:
    // A real picture file (JPEG or GIF by the name's extension is not needed: JPEG bytes).
    QString foto(const QString& nombre, QSize tamano = {40, 30}, QColor color = Qt::red)
    {
        const QString r = ruta(nombre);
        // Saving an image does not create missing folders, so a name such as "otra/2.jpg" needs
        // its folder made first.
        QDir().mkpath(QFileInfo(r).absolutePath());
        QImage i(tamano, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels until it is filled.
        i.fill(color);
        // The explicit "JPG" decides the format, whatever the name's extension. This is EXPECT and
        // not ASSERT because a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(i.save(r, "JPG")) << r.toStdString();
        return r;
    }
};

// --- templates -------------------------------------------------------------------------------------

TEST(PlantillasEscaparate, CadaPlantillaSuDisenoYSusCajas)
{
    // Boxes: Imagen_Principal, Mini_Imagen1..6; k = slot k, 0 hidden, - no such box.
    struct Caso {
        const char* nombre;
        const char* diseno;
        int fotos;
        // One character per box, large box first. "01234--" reads: large box hidden, small boxes 1
        // to 4 take slots 1 to 4, small boxes 5 and 6 do not exist.
        const char* cajas;
    };
    const Caso casos[] = {
        {"Ficha Escaparate 1 Foto", "Escaparate_Moderno", 1, "10000--"},
        {"Ficha Escaparate 2 Fotos", "Escaparate_Moderno", 2, "01200--"},
        {"Ficha Escaparate 4 Fotos", "Escaparate_Moderno", 4, "01234--"},
        {"Ficha + Opciones 1 Foto", "Escaparate_Iconos", 1, "10000--"},
        {"Ficha + Opciones 2 Fotos", "Escaparate_Iconos", 2, "01200--"},
        {"Ficha + Opciones 4 Fotos", "Escaparate_Iconos", 4, "01234--"},
        {"Multiidioma 1 Foto", "Escaparate_MultiIdioma", 1, "10000--"},
        {"Multiidioma 2 Fotos", "Escaparate_MultiIdioma", 2, "01200--"},
        {"Multiidioma 4 Fotos", "Escaparate_MultiIdioma", 4, "01234--"},
        {"Ficha Apaisada 1 Foto", "Escaparate_Apaisado", 1, "10000--"},
        {"Ficha Apaisada 2 Fotos", "Escaparate_Apaisado", 2, "01200--"},
        {"Ficha Apaisada 4 Fotos", "Escaparate_Apaisado", 4, "01234--"},
        {"Ficha Apaisada 5 Fotos", "Escaparate_Apaisado_A", 5, "12345--"},
        {"Ficha Apaisada 6 Fotos", "Escaparate_Apaisado6Fotos", 6, "-123456"},
    };
    // Fatal on purpose: the loop indexes the template list in step with this table, and a shorter
    // list would be read past its end.
    ASSERT_EQ(plantillas_escaparate().size(), std::size(casos));
    int i = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const PlantillaEscaparate& p = plantillas_escaparate()[i++];
        EXPECT_EQ(p.nombre, QString::fromUtf8(c.nombre)); // listed in this order
        // Compares addresses, not contents: the lookup has to return a pointer to the very element
        // of the list, so the list must outlive the call and not be rebuilt each time.
        ASSERT_EQ(plantilla_por_nombre(QString::fromUtf8(c.nombre)), &p);
        EXPECT_EQ(nombre_diseno(p.diseno), QLatin1String(c.diseno));
        EXPECT_EQ(p.fotos, c.fotos);
        QString cajas;
        // Turns a slot number into its digit, which works because slots run from 0 to 6. A missing
        // box has its own marker, to keep it distinct from a hidden one.
        for (int k : p.cajas) cajas += k == SIN_CAJA ? QChar(u'-') : QChar(u'0' + k);
        EXPECT_EQ(cajas, QLatin1String(c.cajas));
    }
    // Lookup is exact: the empty name, a different case, a trailing space and a mere prefix all
    // give a null pointer.
    for (const char* otro :
         {"", "ficha escaparate 1 foto", "Ficha Escaparate 1 Foto ", "Plantilla...", "Ficha Escaparate"})
        EXPECT_EQ(plantilla_por_nombre(QString::fromUtf8(otro)), nullptr) << otro;
    EXPECT_EQ(nombre_caja_hoja(0), QLatin1String("Imagen_Principal"));
    EXPECT_EQ(nombre_caja_hoja(6), QLatin1String("Mini_Imagen6"));
}

TEST(PlantillasEscaparate, LasCajasTomanLasFotosDeSusHuecos)
{
    // Photos are indexed by slot, 1 to 6. Element 0 stays empty because slot 0 in a template means
    // a hidden box.
    const std::array<QString, 7> seis = {"", "/f/1.jpg", "/f/2.jpg", "/f/3.jpg", "/f/4.jpg", "/f/5.jpg", "/f/6.jpg"};
    // Four-photo template with two photos: boxes 3 and 4 stay visible and empty.
    const std::array<QString, 7> dos = {"", "/f/1.jpg", "/f/2.jpg", "", "", "", ""};
    HojaEscaparate h = preparar_hoja_escaparate(*plantilla_por_nombre("Ficha Escaparate 4 Fotos"), 7, dos);
    EXPECT_EQ(h.id_casa, 7);
    EXPECT_TRUE(h.cajas[0].existe);
    // Existing and visible are separate: this template has the large box but hides it, while box 5
    // below is absent altogether.
    EXPECT_FALSE(h.cajas[0].visible);
    EXPECT_EQ(h.cajas[1].ruta, "/f/1.jpg");
    EXPECT_EQ(h.cajas[2].ruta, "/f/2.jpg");
    EXPECT_TRUE(h.cajas[3].visible && h.cajas[4].visible);
    EXPECT_TRUE(h.cajas[3].ruta.isEmpty() && h.cajas[4].ruta.isEmpty());
    EXPECT_FALSE(h.cajas[5].existe);
    // One-photo template with six chosen: only the first, large.
    h = preparar_hoja_escaparate(*plantilla_por_nombre("Multiidioma 1 Foto"), 7, seis);
    EXPECT_EQ(h.cajas[0].ruta, "/f/1.jpg");
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(h.cajas[i].visible) << i;
    // Five photos: the first large, the next four small.
    h = preparar_hoja_escaparate(*plantilla_por_nombre("Ficha Apaisada 5 Fotos"), 7, seis);
    EXPECT_EQ(h.cajas[0].ruta, "/f/1.jpg");
    // Box and slot numbers differ by one here: with "12345--" the large box takes slot 1, so small
    // box 4 takes slot 5.
    EXPECT_EQ(h.cajas[4].ruta, "/f/5.jpg");
    // Six small ones, no large box.
    h = preparar_hoja_escaparate(*plantilla_por_nombre("Ficha Apaisada 6 Fotos"), 7, seis);
    EXPECT_FALSE(h.cajas[0].existe);
    // With "-123456" the numbers coincide again, so small box 6 takes slot 6.
    EXPECT_EQ(h.cajas[6].ruta, "/f/6.jpg");
    EXPECT_EQ(h.diseno, DisenoEscaparate::Apaisado6Fotos);
}

// --- escaparate.ini ---------------------------------------------------------------------------------

TEST_F(EscaparateDatos, SinFicheroLosColoresPropiosYLetrasVacias)
{
    // colores.ini holds other colours under the same keys: the shop window keeps its own.
    escribir_fichero("colores.ini", "[Configuracion_Colores]\ncolor_bordes=255\ncolor_tabla=1\n");
    const ColoresEscaparate c = leer_colores_escaparate();
    // Colours are single numbers, red + 256 * green + 65536 * blue. This one is pure blue 160,
    // that is 10485760.
    EXPECT_EQ(c.titulo, 0 + 256 * 0 + 65536 * 160);
    EXPECT_EQ(c.letras, 0);
    EXPECT_EQ(c.tabla, 225 + 256 * 234 + 65536 * 249);
    EXPECT_EQ(c.letra_datos, 26 + 256 * 74 + 65536 * 154);
    EXPECT_EQ(c.bordes, 102 + 256 * 154 + 65536 * 204);
    const LetrasEscaparate l = leer_letras_escaparate();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.letra[i].isEmpty() && l.tamano[i].isEmpty());
    EXPECT_FALSE(QFile::exists(ruta("escaparate.ini"))); // reading creates nothing
}

TEST_F(EscaparateDatos, ColoresYLetrasVanYVuelvenPorEscaparateIni)
{
    ColoresEscaparate c;
    // The five values all differ, so two keys swapped between saving and reading would show up.
    c.titulo = 1;
    c.letra_datos = 2;
    c.letras = 16777215;
    c.bordes = 255;
    c.tabla = 65280;
    guardar_colores_escaparate(c);
    const ColoresEscaparate l = leer_colores_escaparate();
    EXPECT_EQ(l.titulo, 1);
    EXPECT_EQ(l.letra_datos, 2);
    EXPECT_EQ(l.letras, 16777215);
    EXPECT_EQ(l.bordes, 255);
    EXPECT_EQ(l.tabla, 65280);
    // The same key as colores.ini, in the shop window's own file.
    EXPECT_EQ(leer_ini("Configuracion_Colores", "color_bordes", ruta("escaparate.ini"), ""), "255");
    EXPECT_FALSE(QFile::exists(ruta("colores.ini")));

    // Fonts and sizes are kept exactly as typed, empty ones included.
    LetrasEscaparate f;
    // Position matters in both arrays: element 1 is stored under the Vivienda key and element 2
    // under Otros, as the text checks below show.
    f.letra = {"Arial", "Fuente Inventada", ""};
    f.tamano = {"12", "muy grande", ""};
    guardar_letras_escaparate(f);
    const LetrasEscaparate g = leer_letras_escaparate();
    EXPECT_EQ(g.letra, f.letra);
    EXPECT_EQ(g.tamano, f.tamano);
    const QString texto = QString::fromUtf8(leer_fichero("escaparate.ini"));
    // An empty font still gets its key, with nothing after the equals sign. The second form allows
    // for it being the last line without a line break.
    EXPECT_TRUE(texto.contains("Letra_Otros=\n") || texto.endsWith("Letra_Otros=")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Tamaño_Vivienda=muy grande"))) << texto.toStdString();
    EXPECT_EQ(leer_colores_escaparate().bordes, 255); // the colours are still there
}

// A file that cannot be written keeps every old key, and the refusal says why.
TEST_F(EscaparateDatos, UnDiscoLlenoNoGuardaNingunaClaveYDiceLaCausa)
{
    // Both sections already hold a value, so a partial write by either save would be noticed. The
    // long run of semicolons adds bulk without adding a key.
    const QByteArray antes =
        "[Configuracion_Colores]\r\ncolor_tabla=1\r\n[Configuracion_Letra]\r\nLetra_Otros=Arial\r\n"
        + QByteArray(30'000, ';') + "\r\n";
    LetrasEscaparate l;
    l.letra = {"Verdana", "Verdana", "Verdana"};
    l.tamano = {"10", "12", "14"};
    const std::pair<const char*, std::function<void()>> guardados[] = {
        {"colores", [] { guardar_colores_escaparate(ColoresEscaparate{}); }},
        {"letras", [&l] { guardar_letras_escaparate(l); }},
    };
    for (const auto& [nombre, guardar] : guardados) {
        SCOPED_TRACE(nombre);
        // Rewritten on each pass, so the second save starts from the same bytes as the first.
        escribir_fichero("escaparate.ini", antes);
        QString dicho;
        {
            // The inner block ends this object's life before the file is read back and before the
            // next pass writes it again.
            DiscoLleno lleno(antes.size()); // the database is idle meanwhile
            try {
                guardar();
            } catch (const ErrorBD& e) {
                // If the save does not throw, the text stays empty and the comparison below fails,
                // so a silent failure is caught too.
                dicho = e.descripcion();
            }
        }
        EXPECT_EQ(dicho, QStringLiteral("No se ha podido escribir \"%1\": No queda espacio en el disco.")
                             .arg(ruta("escaparate.ini")));
        // Byte for byte, including line endings and filler: the failed save may not leave a
        // shortened or half-updated file.
        EXPECT_EQ(leer_fichero("escaparate.ini"), antes);
    }
}

TEST_F(EscaparateDatos, UnColorIlegibleTomaSuValorPorDefecto)
{
    // Four kinds of unusable value: a word, nothing, a negative number, and 16777216, one above
    // the largest colour 16777215. Spaces around a valid number are accepted, so " 42 " gives 42.
    escribir_fichero(
        "escaparate.ini",
        "[Configuracion_Colores]\ncolor_titulo=azul\ncolor_letras=\ncolor_tabla=-5\ncolor_bordes=16777216\n"
        "color_letra_datos= 42 \n");
    const ColoresEscaparate c = leer_colores_escaparate();
    // A default-constructed object supplies the expected values, so this test follows the defaults
    // if they change. The test without a file pins the actual numbers.
    const ColoresEscaparate d;
    EXPECT_EQ(c.titulo, d.titulo);
    EXPECT_EQ(c.letras, d.letras);
    EXPECT_EQ(c.tabla, d.tabla);
    EXPECT_EQ(c.bordes, d.bordes);
    EXPECT_EQ(c.letra_datos, 42);
}

TEST_F(EscaparateDatos, GuardarSoloLetrasDejaLosColoresPorDefecto)
{
    // Saves three empty fonts and sizes. The colour section must not appear as a side effect, and
    // reading the colours must still work without it.
    guardar_letras_escaparate({});
    const QString texto = QString::fromUtf8(leer_fichero("escaparate.ini"));
    EXPECT_TRUE(texto.contains("[Configuracion_Letra]"));
    EXPECT_FALSE(texto.contains("[Configuracion_Colores]"));
    EXPECT_EQ(leer_colores_escaparate().tabla, ColoresEscaparate{}.tabla);
}

TEST_F(EscaparateDatos, LosColoresDeLaHojaSonLosValoresDelPrograma)
{
    ColoresEscaparate c;
    c.bordes = 123;
    c.titulo = 7;
    poner_colores_hoja(c);
    // The program's settings hold the border colour as a number but the title and table colours as
    // text, hence the different comparisons.
    EXPECT_EQ(g_ajustes.html_color_bordes, 123);
    EXPECT_EQ(g_ajustes.html_color_titulo, "7");
    // The table colour was not set above, so its default must be passed on as well: 16378593 in
    // decimal text.
    EXPECT_EQ(g_ajustes.html_color_tabla, QString::number(ColoresEscaparate{}.tabla));
}

TEST_F(EscaparateDatos, UnaFotoGiradaSeLeeAlTamanoPedido)
{
    QImage i(300, 200, QImage::Format_RGB32);
    i.fill(Qt::green);
    QImageWriter w(ruta("girada.jpg"), "jpg");
    // For JPEG the turn is recorded as orientation metadata, so the reader has to apply it: 300 x
    // 200 stored becomes 200 x 300 seen.
    w.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(w.write(i));
    // The requested size is that of the turned picture. Scaling to 80 x 60 before the quarter turn
    // would give 60 x 80 instead.
    EXPECT_EQ(leer_imagen(ruta("girada.jpg"), QSize(80, 60)).size(), QSize(80, 60));
    EXPECT_EQ(leer_imagen(ruta("girada.jpg"), QSize()).size(), QSize(200, 300)); // whole, turned
    QString error;
    EXPECT_TRUE(leer_imagen(ruta("no_esta.jpg"), QSize(80, 60), &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}

// --- a property's photos ----------------------------------------------------------------------------

TEST_F(EscaparateDatos, LasFotosDeUnaCasaSonSusJpgEnCualquierCaja)
{
    const qint64 casa = nueva_casa("R1", "Calle Mayor 1");
    EXPECT_TRUE(fotos_casa(casa).isEmpty()); // no folder yet
    const QString d = QStringLiteral("fotos/%1/").arg(casa);
    // The content is not an image, so the listing has to go by name alone. Other extensions, a
    // double extension ending in .txt and hidden files are left out.
    for (const char* n : {"b.JPG", "a.jpg", "C.Jpg", "d.jpeg", "e.png", "f.gif", "g.jpg.txt", ".oculta.jpg"})
        escribir_fichero(d + n, "x");
    // A folder whose name ends in .jpg must not be taken for a photo.
    QDir().mkpath(ruta(d + "carpeta.jpg"));
    escribir_fichero(QStringLiteral("fotos/%1/x.jpg").arg(casa + 1), "x"); // another property's
    const QString c = carpeta_fotos_casa(casa);
    EXPECT_EQ(c, ruta(d));
    // The order ignores case: a, b, C. A case-sensitive sort would put "C.Jpg" first.
    EXPECT_EQ(fotos_casa(casa), (QStringList{c + "a.jpg", c + "b.JPG", c + "C.Jpg"}));
    EXPECT_EQ(fotos_casa(casa, 2), (QStringList{c + "a.jpg", c + "b.JPG"}));
    // A limit of 0 means no photos, not "no limit".
    EXPECT_EQ(fotos_casa(casa, 0), QStringList{});
}

TEST_F(EscaparateDatos, LaCasaSeBuscaPorSuDireccionExacta)
{
    const qint64 a = nueva_casa("R1", "Calle d'Amunt 3");
    // A second property with the same address: the search must still answer with the first one.
    nueva_casa("R2", "Calle d'Amunt 3");
    EXPECT_EQ(id_casa_por_direccion("Calle d'Amunt 3"), a); // the quote is part of the address
    // The start of an address is not a match. An id of 0 means not found, and the empty address
    // gives it too.
    EXPECT_EQ(id_casa_por_direccion("Calle d'Amunt"), 0);
    EXPECT_EQ(id_casa_por_direccion(""), 0);
}

// --- the older screen's files -------------------------------------------------------------------------

TEST_F(EscaparateDatos, ListaDeFotosDelEscaparateAntiguo)
{
    QDir().mkpath(ruta("fotos"));
    guardar_lista_fotos(37, {"37-0.jpg", "", "37-2.gif", ""});
    // Empty slots are written as a pair of quotes on their own line, because the line's position
    // is what ties a name to its slot.
    EXPECT_EQ(leer_fichero("fotos/37.txt"), "\"37-0.jpg\"\r\n\"\"\r\n\"37-2.gif\"\r\n\"\"\r\n");
    EXPECT_EQ(leer_lista_fotos(37), (std::array<QString, 4>{"37-0.jpg", "", "37-2.gif", ""}));
    escribir_fichero("fotos/38.txt", "\"38-0.jpg\"\r\n\"38-1.jpg\"\r\n"); // two lines
    EXPECT_EQ(leer_lista_fotos(38), (std::array<QString, 4>{"38-0.jpg", "38-1.jpg", "", ""}));
    EXPECT_EQ(leer_lista_fotos(39), (std::array<QString, 4>{})); // no list
    EXPECT_EQ(nombre_foto_escaparate(37, 0, ".jpg"), "37-0.jpg");
    // The extension comes back in lower case and with its dot. Anything but .jpg and .gif gives no
    // value, and so does a name like "jpg" without a dot.
    EXPECT_EQ(extension_foto_escaparate("/x/Casa.JPG"), QString(".jpg"));
    EXPECT_EQ(extension_foto_escaparate("/x/a.gif"), QString(".gif"));
    for (const char* n : {"/x/a.jpeg", "/x/a.png", "/x/a.bmp", "/x/jpg"})
        EXPECT_FALSE(extension_foto_escaparate(n)) << n;
}

TEST_F(EscaparateDatos, EscaparateConfGuardaNumerosYTextosDeLaPaleta)
{
    // The second list says which numbers are written in quotes. A slot without a value becomes an
    // empty line, which keeps it distinct from the 0 in the last slot.
    guardar_escaparate_conf({16777215L, 13158600L, std::nullopt, 0L}, {true, false, false, false});
    EXPECT_EQ(leer_fichero("escaparate.conf"), "\"16777215\"\r\n13158600\r\n\r\n0\r\n");
    const ColoresConf antes = {1L, 2L, 3L, std::nullopt};
    // The empty line keeps what the slot held; both forms give the number.
    EXPECT_EQ(leer_escaparate_conf(antes), (ColoresConf{16777215L, 13158600L, 3L, 0L}));
    escribir_fichero("escaparate.conf", "255\r\n"); // short file
    // Slots beyond the end of the file keep their earlier value, just like an empty line, and one
    // that held nothing still holds nothing.
    EXPECT_EQ(leer_escaparate_conf(antes), (ColoresConf{255L, 2L, 3L, std::nullopt}));
}

// --- asking for a sheet --------------------------------------------------------------------------------

class GenerarHoja : public EscaparateDatos {
protected:
    void SetUp() override
    {
        // The base goes first, so that the environment is ready when the property and the photos
        // are created.
        EscaparateDatos::SetUp();
        casa = nueva_casa("R1", "Calle Mayor 1");
        uno = foto("fotos/1.jpg", {3000, 2000});
        dos = foto("otra/2.jpg", {50, 40}, Qt::blue);
    }
    void TearDown() override
    {
        // Removed before the environment is taken down. Left to the destructor, the substitute
        // would outlive both the base TearDown and the sheet list, which its callback writes to.
        moderno.reset();
        EscaparateDatos::TearDown();
    }
    void instalar_diseno()
    {
        // Replaces just the Moderno design, so tests that expect a sheet use "Ficha Escaparate"
        // templates. The sheet is copied into the list because the reference is good only during
        // the call.
        moderno.emplace(DisenoEscaparate::Moderno, [this](const HojaEscaparate& h, QWidget*) { hojas.push_back(h); });
    }
    std::optional<DisenoSustituto> moderno;
    qint64 casa = 0;
    QString uno, dos;
    std::vector<HojaEscaparate> hojas;
};

TEST_F(GenerarHoja, SinFotoSinPlantillaOSinCasaSeDiceYNoSeMuestra)
{
    instalar_diseno();
    struct Caso {
        QString foto1, plantilla;
        qint64 casa;
        QString mensaje;
    };
    // The rows fix the order of the checks: with neither photo nor template, the photo is the one
    // reported. "x" is no real file, so these refusals come before any photo is read.
    const Caso casos[] = {
        // The template is not looked at without a photo.
        {"", "Ficha Escaparate 1 Foto", 1, "Como minimo debe indicar una imagen para generar la ficha."},
        {"", "", 1, "Como minimo debe indicar una imagen para generar la ficha."},
        {"x", "", 1, "Selecciona una plantilla"},
        {"x", "Ficha Escaparate 1 Foto", 0, "Debe indicar una vivienda."},
        // A name that is none of the templates does nothing at all (no message either).
        {"x", "ficha escaparate 1 foto", 1, ""},
        {"x", "Plantilla...", 1, ""},
        {"x", " Ficha Escaparate 1 Foto", 1, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.plantilla.toStdString());
        // Messages pile up during the test, so they are cleared for the exact count below to refer
        // to this case alone.
        mensajes.vistos.clear();
        std::array<QString, 7> f;
        f[1] = c.foto1;
        EXPECT_FALSE(generar_hoja_escaparate(c.casa, c.plantilla, f, nullptr));
        if (c.mensaje.isEmpty()) {
            EXPECT_TRUE(mensajes.vistos.empty());
            continue;
        }
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_EQ(mensajes.visto(0).texto, c.mensaje);
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    }
    // Checked once after the loop, it covers all the cases: none of the refusals reached the
    // design.
    EXPECT_TRUE(hojas.empty());
}

TEST_F(GenerarHoja, ElDisenoRecibeLaCasaYLasFotosLeidas)
{
    instalar_diseno();
    std::array<QString, 7> f = {"", uno, dos, "", "", "", ""};
    EXPECT_TRUE(generar_hoja_escaparate(casa, "Ficha Escaparate 4 Fotos", f, nullptr));
    EXPECT_TRUE(mensajes.vistos.empty());
    ASSERT_EQ(hojas.size(), 1u);
    // Refers to an element inside the vector, which the second sheet may move when it is added.
    // Use it only before that call.
    const HojaEscaparate& h = hojas[0];
    EXPECT_EQ(h.id_casa, casa);
    EXPECT_EQ(h.plantilla, "Ficha Escaparate 4 Fotos");
    EXPECT_FALSE(h.cajas[0].visible);
    // A large photo is read smaller, keeping its shape; a small one whole.
    EXPECT_EQ(h.cajas[1].imagen.size(), QSize(2400, 1600));
    EXPECT_EQ(h.cajas[2].imagen.size(), QSize(50, 40));
    // An empty slot is not an error: its box is shown with a null image and the sheet still goes
    // ahead.
    EXPECT_TRUE(h.cajas[3].visible && h.cajas[3].imagen.isNull());

    // The next sheet starts from the template's own boxes: nothing carries over.
    EXPECT_TRUE(generar_hoja_escaparate(casa, "Ficha Escaparate 1 Foto", f, nullptr));
    ASSERT_EQ(hojas.size(), 2u);
    EXPECT_TRUE(hojas[1].cajas[0].visible);
    // Slot 2 still holds a photo, but this template hides small box 1 and shows slot 1 in the
    // large box instead.
    EXPECT_FALSE(hojas[1].cajas[1].visible);
}

TEST_F(GenerarHoja, UnaFotoBorradaOQueNoEsImagenTerminaConElError)
{
    instalar_diseno();
    escribir_fichero("fotos/texto.jpg", "no soy una foto");
    // A missing file and one that is not an image must end the same way. Slot 1 holds a good
    // photo, so one bad photo is enough to stop the whole sheet.
    for (const QString& mala : {ruta("fotos/borrada.jpg"), ruta("fotos/texto.jpg")}) {
        mensajes.vistos.clear();
        std::array<QString, 7> f = {"", uno, mala, "", "", "", ""};
        EXPECT_FALSE(generar_hoja_escaparate(casa, "Ficha Escaparate 2 Fotos", f, nullptr));
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_TRUE(mensajes.visto(0).texto.startsWith("Ocurrio un Error: ")) << mensajes.visto(0).texto.toStdString();
        // The message names the failing file, so the user can tell which of the two photos is at
        // fault.
        EXPECT_TRUE(mensajes.visto(0).texto.contains(mala));
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    }
    // Has to come before the last request, which succeeds and adds a sheet.
    EXPECT_TRUE(hojas.empty());
    // A photo the template does not read is not looked at.
    std::array<QString, 7> f = {"", uno, ruta("fotos/borrada.jpg"), "", "", "", ""};
    EXPECT_TRUE(generar_hoja_escaparate(casa, "Ficha Escaparate 1 Foto", f, nullptr));
}

} // namespace
} // namespace velmora::prueba
