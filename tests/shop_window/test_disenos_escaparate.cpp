// The shop-window sheet layouts, laid out without painting and rendered to PDF for a
// property with six photos and long texts.

#include "core/pantalla.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/rutas.h"
#include "settings/ajustes_servicios.h"
#include "shop_window/escaparate_apaisado.h"
#include "shop_window/escaparate_apaisado6fotos.h"
#include "shop_window/escaparate_apaisado_a.h"
#include "shop_window/escaparate_datos.h"
#include "shop_window/escaparate_iconos.h"
#include "shop_window/escaparate_moderno.h"
#include "shop_window/escaparate_multiidioma.h"
#include "shop_window/hoja_escaparate.h"
#include "shop_window/marco_hoja.h"
#include "support/entorno.h"
#include "support/filas.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <gtest/gtest.h>
#include <vector>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Long enough to strain the titles and type boxes; the tests therefore compare titles by their
// first words.
const QString TIPO_LARGO = QStringLiteral("Chalet adosado con piscina comunitaria y vistas al mar");
// Eight repeats overflow the notes boxes, so that growing, cutting and marking can be tested.
// Tests of short notes replace this text in the database.
const QString NOTAS_LARGAS =
    QStringLiteral("Vivienda luminosa en la primera línea de playa, reformada por completo, con cocina equipada, "
                   "aire acondicionado en todas las estancias, dos terrazas, trastero y plaza de garaje. ")
        .repeated(8);

// Calls the layout directly, without going through the registered ones, so a test can examine the
// `Informe` before anything is shown. A new design needs its case here, or it ends in the empty
// report at the bottom.
Informe construir(DisenoEscaparate d, const HojaEscaparate& h)
{
    switch (d) {
    case DisenoEscaparate::Moderno: return Escaparate_Moderno(h);
    case DisenoEscaparate::Iconos: return Escaparate_Iconos(h);
    case DisenoEscaparate::MultiIdioma: return Escaparate_MultiIdioma(h);
    case DisenoEscaparate::Apaisado: return Escaparate_Apaisado(h);
    case DisenoEscaparate::Apaisado_A: return Escaparate_Apaisado_A(h);
    case DisenoEscaparate::Apaisado6Fotos: return Escaparate_Apaisado6Fotos(h);
    }
    return Informe();
}

// Fixture with one agency, one property and six single-colour photos. A test takes a template name
// through `hoja` to get the filled sheet, passes that to a layout to get an `Informe`, and then
// either examines its `maquetar()` result or calls `mostrar` and reads the PDF recorded in
// `impresion`. Settings, agency and property are read from shared state, so a test that changes a
// row must do it before building the sheet it wants to check.
class DisenosEscaparate : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // Colours are kept as decimal numbers with red in the lowest byte: 255 is red, 255 * 256 =
        // 65280 green and 255 * 65536 = 16711680 blue. Three different primaries let a test see
        // which role coloured a control.
        g_ajustes.html_color_titulo = QStringLiteral("255");           // red
        g_ajustes.html_color_letras = QStringLiteral("65280");         // green
        g_ajustes.html_color_letra_datos = QStringLiteral("16711680"); // blue
        g_ajustes.html_color_tabla = QStringLiteral("13408870");
        g_ajustes.html_color_bordes = 8421504;
        g_ajustes.simbolo_moneda = QStringLiteral("€");
        ejecutar_sql(QStringLiteral("delete from configuracion_general"));
        // With no row here the sheets fall back on `configuracion_general`; tests of the preferred
        // source insert their own row.
        ejecutar_sql(QStringLiteral("delete from datos_empresa"));
        conexion().insertar(QStringLiteral("configuracion_general"),
                            {{"nombre", "Inmobiliaria Costa Azul de Levante Sociedad Limitada"},
                             {"direccion", "Avenida del Mediterráneo 123, bajo, local 4"},
                             {"poblacion", "Benidorm"},
                             {"provincia", "Alicante"},
                             {"telefono", "965 111 222"},
                             {"telefono1", "600 111 222"},
                             {"fax", "965 111 223"},
                             {"e-mail", "info@costaazul.example"},
                             {"web", "www.costaazul.example"}});
        // The values are picked for their formatting: 1500 shows whether thousands are grouped,
        // 85.6 whether the plot is rounded. `aseos` and `aire_acondicionado` are left unset, and
        // "En tramites" is a rating with no picture on disk.
        casa = nueva_casa({{"referencia", "REF-2026-000123-BIS"},
                           {"direccion_casa", "Calle Mayor 1"},
                           {"poblacion_casa", "San Vicente del Raspeig de Alicante"},
                           {"tipo", TIPO_LARGO},
                           {"m2", 1500},
                           {"parcela", 85.6},
                           {"habitaciones", 4},
                           {"baños", 3},
                           {"terraza", "Si"},
                           {"garaje", "Opcion"},
                           {"modo", "Todo el Año"},
                           {"precio", 1250},
                           {"notas", NOTAS_LARGAS},
                           {"certificado_energetico", "En tramites"},
                           {"estado", "Activa"}});
        // One colour per photo, so that a single pixel tells which photo a box shows. Photo k
        // takes `colores[k - 1]`.
        const QColor colores[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
        for (int k = 1; k <= 6; ++k)
            fotos[size_t(k)] = foto(QStringLiteral("fotos/%1/%2.jpg").arg(casa).arg(k), colores[k - 1]);
    }
    // Writes a small plain JPEG under the data folder, creating the folders on its way, and
    // returns the full path. JPEG may shift the colour slightly, so comparisons must allow for
    // that.
    QString foto(const QString& nombre, QColor color)
    {
        const QString r = ruta_datos(nombre);
        QDir().mkpath(QFileInfo(r).absolutePath());
        QImage i(QSize(64, 48), QImage::Format_RGB32);
        i.fill(color);
        EXPECT_TRUE(i.save(r, "JPG"));
        return r;
    }
    // Builds the sheet in two steps: `preparar_hoja_escaparate` fills it for the property, then
    // `leer_fotos_hoja` loads the pictures into its boxes. The name must be that of an existing
    // template, because the pointer is dereferenced right after the non-fatal check.
    HojaEscaparate hoja(const QString& plantilla)
    {
        const PlantillaEscaparate* p = plantilla_por_nombre(plantilla);
        EXPECT_NE(p, nullptr) << plantilla.toStdString();
        HojaEscaparate h = preparar_hoja_escaparate(*p, casa, fotos);
        leer_fotos_hoja(h);
        return h;
    }
    // Reduces extracted PDF text to its non-blank lines, with runs of blanks made one. Expected
    // texts compared with the result must therefore have single blanks, even where the layout
    // prints two.
    static QStringList lineas(const QString& texto)
    {
        QStringList r;
        for (const QString& l : texto.split(u'\n'))
            if (!l.trimmed().isEmpty()) r << l.simplified();
        return r;
    }
    static QString texto_de(const Maquetacion& m, const QString& control)
    {
        const auto p = m.buscar(control);
        return p.isEmpty() ? QStringLiteral("<none>") : p[0]->texto();
    }
    qint64 casa = 0;
    // Indexed by photo number, 1 to 6; element 0 stays empty.
    std::array<QString, 7> fotos;
};

// Every template: one page, every printed piece inside the printable area, the photos
// the template asks for, and a PDF in the sheet's orientation with its title.
TEST_F(DisenosEscaparate, CadaPlantillaCabeEnSuPaginaConSusFotos)
{
    for (const PlantillaEscaparate& p : plantillas_escaparate()) {
        SCOPED_TRACE(p.nombre.toStdString());
        const HojaEscaparate h = hoja(p.nombre);
        const Informe inf = construir(p.diseno, h);
        EXPECT_EQ(inf.nombre, nombre_diseno(p.diseno));
        // Lays the report out in memory; nothing is painted until `mostrar` below.
        const Maquetacion m = inf.maquetar();
        EXPECT_EQ(m.paginas, 1);
        // The paper less its four margins, in the same units as the pieces' boxes.
        const QRectF util(inf.pagina.margen_izquierdo, inf.pagina.margen_arriba,
                          m.papel.width() - inf.pagina.margen_izquierdo - inf.pagina.margen_derecho,
                          m.papel.height() - inf.pagina.margen_arriba - inf.pagina.margen_abajo);
        const bool apaisado = p.diseno == DisenoEscaparate::Apaisado || p.diseno == DisenoEscaparate::Apaisado_A
                              || p.diseno == DisenoEscaparate::Apaisado6Fotos;
        // Checks both directions: the three landscape designs must be wider than tall and the
        // others must not be.
        EXPECT_EQ(m.papel.width() > m.papel.height(), apaisado);
        for (const Pieza& pz : m.piezas) {
            // Half a unit of slack on each side absorbs rounding in the placed boxes.
            EXPECT_TRUE(util.adjusted(-0.5, -0.5, 0.5, 0.5).contains(pz.caja))
                << pz.control.nombre.toStdString() << " " << pz.caja.x() << "," << pz.caja.y() << " " << pz.caja.width()
                << "x" << pz.caja.height();
            for (const LineaColocada& l : pz.lineas)
                EXPECT_LE(l.origen.y(), pz.caja.bottom() + 0.5) << pz.control.nombre.toStdString();
        }
        // Each box the template uses prints its own photo; hidden boxes print nothing.
        for (int i = 0; i < CAJAS_HOJA; ++i) {
            const CajaHoja& c = h.cajas[size_t(i)];
            const auto piezas = m.buscar(nombre_caja_hoja(i));
            // Boxes that the template lacks and boxes that it hides are treated alike: neither may
            // leave a piece in the layout.
            if (!c.existe || !c.visible) {
                EXPECT_TRUE(piezas.isEmpty()) << i;
                continue;
            }
            // Has to be fatal, as `piezas[0]` is read next.
            ASSERT_EQ(piezas.size(), 1) << i;
            // The mask drops the alpha byte and the low four bits of each channel, so small JPEG
            // differences do not count: 0xfe0000 and 0xff0000 both become 0xf00000.
            EXPECT_EQ(piezas[0]->control.imagen.pixelColor(10, 10).rgb() & 0xf0f0f0,
                      c.imagen.pixelColor(10, 10).rgb() & 0xf0f0f0)
                << i;
            EXPECT_TRUE(piezas[0]->control.con_borde);
        }
        EXPECT_TRUE(inf.mostrar(nullptr));
        // Stops here if nothing was recorded, since the checks below take the last PDF.
        ASSERT_FALSE(impresion.pdfs.isEmpty());
        EXPECT_EQ(impresion.titulos.last(), inf.titulo);
        EXPECT_EQ(paginas_pdf(impresion.pdfs.last()), 1);
        EXPECT_TRUE(texto_pdf(impresion.pdfs.last()).contains(QStringLiteral("SE ALQUILA")));
    }
}

// The pictures of a PDF as pdfimages lists them: pixels, and dots per inch on the page.
struct ImagenPdf {
    // Width and height are in pixels; the `ppp` pair is the resolution at which the picture lands
    // on the page, so the same picture in a smaller box has higher values.
    int ancho = 0, alto = 0, ppp_x = 0, ppp_y = 0;
};
// Runs the external `pdfimages` tool and reads its table. If the tool cannot be started or takes
// over a minute, the result is empty, and the caller then fails on its count of photos.
std::vector<ImagenPdf> imagenes_pdf(const QString& ruta)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta});
    if (!p.waitForFinished(60000)) return {};
    std::vector<ImagenPdf> r;
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    for (const QString& linea : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n').mid(2)) {
        // The columns are padded with blanks; collapsing them first makes each column one element
        // of the split.
        const QStringList c = linea.simplified().split(u' ');
        // Counting from 0, column 2 is the type, 3 and 4 the pixel size, 12 and 13 the
        // resolutions. Rows of another type, such as masks, and short lines are skipped.
        if (c.size() >= 14 && c[2] == QLatin1String("image"))
            r.push_back({c[3].toInt(), c[4].toInt(), c[12].toInt(), c[13].toInt()});
    }
    return r;
}

// Six camera photos (2400 x 1800, noisy as photos are) on "Ficha Apaisada 6 Fotos": each
// goes into the PDF at no more than 300 dots per inch over its box, so the file weighs a
// fraction of what the photos put in whole do (about 1.7 MB each, 10 MB in all).
TEST_F(DisenosEscaparate, LasFotosEntranEnLaHojaANoMasDe300PuntosPorPulgada)
{
    QImage grande(2400, 1800, QImage::Format_RGB32);
    // A fixed seed gives the same pixels on each run, so the file size checked at the end does not
    // vary by chance.
    QRandomGenerator azar(7);
    for (int y = 0; y < grande.height(); ++y) {
        // Format_RGB32 holds four bytes per pixel, which is what makes it valid to write the row
        // as `QRgb` values.
        auto* fila = reinterpret_cast<QRgb*>(grande.scanLine(y));
        for (int x = 0; x < grande.width(); ++x) {
            const int d = int(azar.bounded(24));
            // A gradient plus noise of 0 to 23. The channels stay within a byte: red peaks at 100
            // + 99 + 23 = 222, green at 143, and blue runs from 200 - 149 = 51 to 223. The noise
            // keeps the JPEG from compressing to almost nothing, which would make the size check
            // meaningless.
            fila[x] = qRgb(100 + x / 24 + d, 120 + d, 200 - y / 12 + d);
        }
    }
    // Overwrites the fixture's small photos under the same paths, so `fotos` can be passed on
    // unchanged.
    for (int k = 1; k <= 6; ++k) ASSERT_TRUE(grande.save(fotos[size_t(k)], "JPG", 90));
    ASSERT_TRUE(generar_hoja_escaparate(casa, QStringLiteral("Ficha Apaisada 6 Fotos"), fotos, nullptr));
    const QString pdf = impresion.pdfs.last();
    const std::vector<ImagenPdf> imagenes = imagenes_pdf(pdf);
    // Counts the pictures with exactly the expected pixel size. There are 1440 twips to an inch,
    // so 5430 / 1440 * 300 = 1131.25 and 3615 / 1440 * 300 = 753.1, both taken down to whole
    // pixels.
    int fotos_grandes = 0;
    for (const ImagenPdf& i : imagenes) {
        EXPECT_LE(i.ppp_x, 300) << i.ancho << "x" << i.alto;
        EXPECT_LE(i.ppp_y, 300) << i.ancho << "x" << i.alto;
        // Cut down, not blown up: a box of 5430 x 3615 twips holds 1131 x 753 at 300.
        if (i.ancho == 1131 && i.alto == 753) ++fotos_grandes;
    }
    // The upper limit alone would also pass with photos shrunk far too much; the exact size, found
    // six times, rules that out.
    EXPECT_EQ(fotos_grandes, 6);
    EXPECT_LT(QFileInfo(pdf).size(), 4 * 1024 * 1024);
}

// Through the sheet screen's generation: every template reaches its registered layout,
// which shows its sheet in the preview.
TEST_F(DisenosEscaparate, CadaPlantillaSeGeneraConSuDisenoRegistrado)
{
    // `generar_hoja_escaparate` finds its layout through the registry, unlike `construir`, so the
    // layouts are registered first.
    registrar_pantallas_escaparate();
    for (const PlantillaEscaparate& p : plantillas_escaparate()) {
        SCOPED_TRACE(p.nombre.toStdString());
        const qsizetype antes = impresion.pdfs.size();
        EXPECT_TRUE(generar_hoja_escaparate(casa, p.nombre, fotos, nullptr));
        // Exactly one more PDF for each template: none would mean that no layout was reached, two
        // that the sheet was shown twice.
        ASSERT_EQ(impresion.pdfs.size(), antes + 1);
        EXPECT_TRUE(texto_pdf(impresion.pdfs.last()).contains(QStringLiteral("SE ALQUILA CHALET")));
    }
    // A generation that had to tell the user something would have left a message here.
    EXPECT_TRUE(mensajes.vistos.empty());
    // Registering an empty function takes a layout away, so none of the six stays registered after
    // this test.
    for (DisenoEscaparate d :
         {DisenoEscaparate::Moderno, DisenoEscaparate::Iconos, DisenoEscaparate::MultiIdioma,
          DisenoEscaparate::Apaisado, DisenoEscaparate::Apaisado_A, DisenoEscaparate::Apaisado6Fotos})
        registrar_diseno_escaparate(d, {});
}

// Where each photo prints: for the two-by-two, five- and six-photo templates, the
// frame that shows photo k stands at its place (twips inside the detail section) with
// its size; two frames swapped put a photo in the wrong place.
TEST_F(DisenosEscaparate, CadaFotoEnSuMarcoYCadaMarcoEnSuSitio)
{
    // An expected frame: the control's name, the number of the photo it must show, then position
    // and size in twips, measured from the corner of the detail section.
    struct Marco {
        const char* nombre;
        int foto, x, y, ancho, alto;
    };
    struct Caso {
        const char* plantilla;
        std::vector<Marco> marcos;
    };
    // The numbers are the designed positions, irregularities included: in the first template frame
    // 4 stands 15 twips lower than frame 3. Frame and photo numbers need not agree either: with
    // five photos `Imagen_Principal` takes photo 1, and `Mini_Imagen1` to `Mini_Imagen4` take
    // photos 2 to 5.
    const Caso casos[] = {
        {"Ficha Escaparate 4 Fotos",
         {{"Mini_Imagen1", 1, 210, 0, 4785, 3150},
          {"Mini_Imagen2", 2, 5040, 0, 4785, 3150},
          {"Mini_Imagen3", 3, 210, 3195, 4785, 3150},
          {"Mini_Imagen4", 4, 5040, 3210, 4785, 3150}}},
        {"Ficha + Opciones 4 Fotos",
         {{"Mini_Imagen1", 1, 240, 0, 4785, 3150},
          {"Mini_Imagen2", 2, 5070, 0, 4785, 3150},
          {"Mini_Imagen3", 3, 240, 3195, 4785, 3150},
          {"Mini_Imagen4", 4, 5070, 3195, 4785, 3150}}},
        {"Multiidioma 4 Fotos",
         {{"Mini_Imagen1", 1, 405, 0, 4500, 3105},
          {"Mini_Imagen2", 2, 5025, 0, 4500, 3105},
          {"Mini_Imagen3", 3, 405, 3195, 4500, 3105},
          {"Mini_Imagen4", 4, 5025, 3195, 4500, 3105}}},
        {"Ficha Apaisada 4 Fotos",
         {{"Mini_Imagen1", 1, 75, 150, 5160, 3615},
          {"Mini_Imagen2", 2, 5295, 150, 5160, 3615},
          {"Mini_Imagen3", 3, 75, 3825, 5160, 3615},
          {"Mini_Imagen4", 4, 5295, 3825, 5160, 3615}}},
        {"Ficha Apaisada 5 Fotos",
         {{"Imagen_Principal", 1, 4395, 1995, 7815, 5760},
          {"Mini_Imagen1", 2, 195, 1995, 4155, 2850},
          {"Mini_Imagen2", 3, 12270, 1995, 4155, 2850},
          {"Mini_Imagen3", 4, 195, 4905, 4155, 2850},
          {"Mini_Imagen4", 5, 12270, 4905, 4155, 2850}}},
        {"Ficha Apaisada 6 Fotos",
         {{"Mini_Imagen1", 1, 75, 150, 5430, 3615},
          {"Mini_Imagen2", 2, 5580, 150, 5430, 3615},
          {"Mini_Imagen5", 5, 11100, 150, 5430, 3615},
          {"Mini_Imagen3", 3, 75, 3825, 5430, 3615},
          {"Mini_Imagen4", 4, 5580, 3825, 5430, 3615},
          {"Mini_Imagen6", 6, 11100, 3825, 5430, 3615}}},
    };
    // Same comparison as in the page test: one pixel, without alpha and without the low bits that
    // JPEG may alter.
    const auto rgb = [](const QImage& i) { return i.pixelColor(10, 10).rgb() & 0xf0f0f0; };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.plantilla);
        const PlantillaEscaparate* p = plantilla_por_nombre(QString::fromUtf8(c.plantilla));
        ASSERT_NE(p, nullptr);
        const Informe inf = construir(p->diseno, hoja(p->nombre));
        const Maquetacion m = inf.maquetar();
        // The detail section starts below the report and page headers.
        const qreal x0 = inf.pagina.margen_izquierdo;
        // Heights of the two sections above the detail are added to the top margin; without them
        // the expected frames would sit too high on a sheet that has a header.
        const qreal y0 = inf.pagina.margen_arriba + inf.seccion(TipoSeccion::CabeceraInforme).alto
                         + inf.seccion(TipoSeccion::CabeceraPagina).alto;
        for (const Marco& k : c.marcos) {
            SCOPED_TRACE(k.nombre);
            const auto piezas = m.buscar(QString::fromUtf8(k.nombre));
            ASSERT_EQ(piezas.size(), 1);
            // Position and size are checked together, after moving the frame from detail
            // coordinates to paper coordinates.
            EXPECT_EQ(piezas[0]->caja, QRectF(x0 + k.x, y0 + k.y, k.ancho, k.alto));
            // The photo is read again from its file rather than taken from the sheet's boxes.
            // Comparing with the boxes, as the page test does, would not notice two photos swapped
            // while the sheet was being prepared.
            QImage foto;
            ASSERT_TRUE(foto.load(fotos[size_t(k.foto)]));
            EXPECT_EQ(rgb(piezas[0]->control.imagen), rgb(foto)) << "photo " << k.foto;
        }
    }
}

// Texts longer than their boxes (the agency's name, web and e-mail, a long reference
// and town) keep their beginning on every sheet: each printed line lies inside its box
// and starts where its text starts.
TEST_F(DisenosEscaparate, UnTextoMasLargoQueSuCajaConservaSuPrincipio)
{
    // The column name `e-mail` needs its double quotes, since SQL would read the bare hyphen as a
    // minus.
    ejecutar_sql(QStringLiteral(
        "update configuracion_general set nombre = 'Inmobiliaria CG Costa Brava de Levante Sociedad Limitada', "
        "web = 'www.inmobiliaria-costa-brava-de-levante-sociedad-limitada.example', "
        "\"e-mail\" = 'reservas.y.alquileres@inmobiliaria-costa-brava-de-levante.example'"));
    ejecutar_sql(QStringLiteral("update casas set referencia = 'REFERENCIA-2026-000123-BIS-COSTA' where id = ?"),
                 {casa});
    for (const PlantillaEscaparate& p : plantillas_escaparate()) {
        SCOPED_TRACE(p.nombre.toStdString());
        // The sheet is built again for each template, after the updates above, so it carries the
        // long texts.
        const Maquetacion m = construir(p.diseno, hoja(p.nombre)).maquetar();
        int cortados = 0;
        for (const Pieza& pz : m.piezas) {
            // Pictures, frames and bands have no text lines to check.
            if (pz.lineas.isEmpty()) continue;
            SCOPED_TRACE(pz.control.nombre.toStdString());
            const QString entero = pz.control.texto.simplified();
            // The first printed line must be a prefix of the full text. A centred or right-aligned
            // text that lost its beginning would start somewhere in the middle and fail. Blanks
            // are simplified on both sides so that line breaks do not matter.
            EXPECT_TRUE(entero.startsWith(pz.lineas[0].texto.simplified())) << pz.lineas[0].texto.toStdString();
            for (const LineaColocada& l : pz.lineas) {
                // Both ends of the line are checked, because a text may start in the right place
                // and still run out of its box.
                EXPECT_GE(l.origen.x(), pz.caja.left() - 0.5) << l.texto.toStdString();
                EXPECT_LE(l.origen.x() + l.ancho, pz.caja.right() + 0.5) << l.texto.toStdString();
            }
            // Less text printed than the control holds means that it was cut.
            if (pz.texto().simplified().size() < entero.size()) ++cortados;
        }
        // Keeps the test honest: if no text on a sheet were too long, the checks above would pass
        // without having tried a cut.
        EXPECT_GT(cortados, 0);
        const auto nombre = m.buscar(QStringLiteral("Nombre_Empresa"));
        // A sheet may lack this control, so its absence is not a failure here.
        if (!nombre.isEmpty()) {
            EXPECT_TRUE(nombre[0]->texto().startsWith(QStringLiteral("Inmobiliaria CG")));
        }
    }
}

// --- Escaparate_Moderno ------------------------------------------------------------------------------

TEST_F(DisenosEscaparate, ModernoImprimeAgenciaTituloRasgosYPrecio)
{
    const Informe inf = Escaparate_Moderno(hoja(QStringLiteral("Ficha Escaparate 4 Fotos")));
    EXPECT_EQ(inf.titulo, "Escaparate - Modelo Opciones");
    EXPECT_EQ(inf.pagina.orientacion, QPageLayout::Portrait);
    const Maquetacion m = inf.maquetar();
    EXPECT_TRUE(texto_de(m, "Titulo_Cabecera").startsWith("SE ALQUILA CHALET ADOSADO"));
    // Spanish number format: a point between thousands, a comma and two decimals, so 1250 prints
    // as "1.250,00".
    EXPECT_EQ(texto_de(m, "Precio"), QStringLiteral("PRECIO: 1.250,00 €"));
    // Uses `telefono` and `fax`; the second number, `telefono1`, does not appear on this line.
    EXPECT_EQ(texto_de(m, "TelefonoFax"), "Telefono: 965 111 222 Fax: 965 111 223");
    EXPECT_EQ(texto_de(m, "Poblacion"), "Benidorm, Alicante");
    EXPECT_EQ(texto_de(m, "EMail"), "info@costaazul.example");
    EXPECT_EQ(texto_de(m, "web"), "www.costaazul.example");
    // Captions and values as printed: the area 1500 is grouped to "1.500", and the plot of 85.6 is
    // rounded to "86".
    const std::pair<const char*, QString> rasgos[] = {
        {"Etiqueta1", "Referencia"},
        {"Texto1", "REF-2026-000123-BIS"},
        {"Etiqueta3", "M²"},
        {"Texto3", "1.500"},
        {"Etiqueta4", "M² Parcela"},
        {"Texto4", "86"},
        {"Texto5", "4"},
        {"Texto6", "3"},
        {"Texto7", "Si"},
        {"Texto8", QStringLiteral("Todo el Año")},
        {"Etiqueta8", "Tipo Alquiler"},
    };
    for (const auto& [control, texto] : rasgos) EXPECT_EQ(texto_de(m, control), texto) << control;
    // The long town is cut at its box's edges, never spilling out of it.
    ASSERT_EQ(m.buscar("Texto2").size(), 1);
    // The box keeps its width instead of widening to fit the town.
    EXPECT_EQ(m.buscar("Texto2")[0]->caja.width(), 2175);
    // Colours by role.
    const auto color = [&](const char* c) { return m.buscar(c)[0]->control; };
    // The agency's name takes the title colour, captions, heading and price the letter colour, and
    // property values the data colour. The fixture's three primaries make a mix-up visible.
    EXPECT_EQ(color("Nombre_Empresa").color_letra, QColor(255, 0, 0));
    EXPECT_EQ(color("Titulo_Cabecera").color_letra, QColor(0, 255, 0));
    EXPECT_EQ(color("Etiqueta2").color_letra, QColor(0, 255, 0));
    EXPECT_EQ(color("Precio").color_letra, QColor(0, 255, 0));
    EXPECT_EQ(color("Texto2").color_letra, QColor(0, 0, 255));
    // Band and borders take the table and border settings; `color_de` turns the stored number into
    // a colour the same way for the expected value.
    EXPECT_EQ(color("Cuadro5").color_fondo, color_de(13408870L));
    EXPECT_EQ(color("Cabecera").color_borde, color_de(8421504L));
    EXPECT_EQ(color("Mini_Imagen3").color_borde, color_de(8421504L));
    // "En tramites" has no picture here: the label is hidden.
    EXPECT_TRUE(m.buscar("Image_Certificado").isEmpty());

    ASSERT_TRUE(inf.mostrar(nullptr));
    // Checks the painted result as well as the layout, since a text can be laid out correctly and
    // still be missing from the PDF.
    const QStringList pdf = lineas(texto_pdf(impresion.pdfs.last()));
    const QString todo = pdf.join(u'\n');
    for (const char* t : {"Inmobiliaria Costa Azul", "Benidorm, Alicante", "Telefono: 965 111 222 Fax: 965 111 223",
                          "SE ALQUILA CHALET ADOSADO", "REF-2026-000123-BIS", "1.500", "86", "Todo el Año"})
        EXPECT_TRUE(todo.contains(QString::fromUtf8(t))) << t << "\n" << todo.toStdString();
    EXPECT_TRUE(todo.contains(QStringLiteral("PRECIO: 1.250,00 €")));
}

TEST_F(DisenosEscaparate, SinFaxSinAgenciaYSinCasaQuedaLoDisenado)
{
    // With a null fax the whole "Fax:" part disappears from the line, rather than leaving a
    // caption with nothing after it.
    ejecutar_sql(QStringLiteral("update configuracion_general set fax = null"));
    Maquetacion m = Escaparate_Moderno(hoja(QStringLiteral("Ficha Escaparate 1 Foto"))).maquetar();
    EXPECT_EQ(texto_de(m, "TelefonoFax"), "Telefono: 965 111 222");

    ejecutar_sql(QStringLiteral("delete from configuracion_general"));
    HojaEscaparate h = hoja(QStringLiteral("Ficha Escaparate 1 Foto"));
    // The id is changed after the sheet was prepared, so the layout itself meets the missing
    // property; the agency row is already gone by then.
    h.id_casa = casa + 100; // gone
    m = Escaparate_Moderno(h).maquetar();
    for (const QString& t : m.textos()) EXPECT_FALSE(t.contains("Inmobiliaria")) << t.toStdString();
    // This is the designed text of the control. It says "SE VENDE", whereas a filled title here
    // says "SE ALQUILA", so it proves that nothing was written over it.
    EXPECT_EQ(texto_de(m, "Titulo_Cabecera"), "SE VENDE CHALET ADOSADO");
    EXPECT_TRUE(m.buscar("Precio").isEmpty()); // no row: no detail
}

// --- Escaparate_Iconos -------------------------------------------------------------------------------

TEST_F(DisenosEscaparate, IconosImprimeLaDescripcionEnElSitioDeLaHoja)
{
    Informe inf = Escaparate_Iconos(hoja(QStringLiteral("Ficha + Opciones 2 Fotos")));
    Maquetacion m = inf.maquetar();
    EXPECT_EQ(texto_de(m, "Precio"), QStringLiteral("PRECIO: 1.250,00 €"));
    EXPECT_EQ(texto_de(m, "Texto4"), "86");
    EXPECT_EQ(texto_de(m, "Texto7"), "Si");
    // `control.texto` holds the full name even when the printed piece, checked next, shows only
    // its beginning.
    EXPECT_EQ(m.buscar("Nombre_Empresa")[0]->control.texto, "Inmobiliaria Costa Azul de Levante Sociedad Limitada");
    EXPECT_TRUE(texto_de(m, "Nombre_Empresa").startsWith("Inmobiliaria Costa Azul")); // cut at its end
    // Long notes: the box grows over the room the sheet has (more than the six lines of
    // its designed height), pushes the price band and the energy label down with it, ends
    // with a visible mark where the text goes on, and the sheet stays one page.
    const auto notas = m.buscar("Etiqueta_Notas");
    // The pieces that follow are measured against this one, so the test stops if the notes did not
    // print exactly once.
    ASSERT_EQ(notas.size(), 1);
    // 1740 is the designed height of the notes box, the point from which growth is counted below.
    EXPECT_GT(notas[0]->caja.height(), 1740);
    ASSERT_GT(notas[0]->lineas.size(), 6);
    // Only the first twenty characters are compared, so where the first line wraps does not
    // matter.
    EXPECT_TRUE(NOTAS_LARGAS.startsWith(notas[0]->lineas[0].texto.trimmed().left(20)));
    EXPECT_LT(notas[0]->texto().size(), NOTAS_LARGAS.size());
    EXPECT_TRUE(notas[0]->lineas.last().texto.endsWith(QStringLiteral("..."))) << notas[0]->texto().toStdString();
    EXPECT_EQ(notas[0]->control.color_letra, QColor(Qt::black));
    // How far the box grew; what stands below it must have moved down by the same amount.
    const qreal crecido = notas[0]->caja.height() - 1740;
    // Distances are taken from the top of the notes, which cancels margins and headers. The band
    // is designed 10065 - 8280 = 1785 below it, so it must now stand at 1785 plus the growth.
    EXPECT_DOUBLE_EQ(m.buscar("Pie")[0]->caja.top() - notas[0]->caja.top(), 10065 - 8280 + crecido);
    ASSERT_EQ(m.buscar("Precio").size(), 1);
    // The price starts 30 twips lower than its band in the design, hence 10095, and must keep that
    // offset when both are pushed down.
    EXPECT_DOUBLE_EQ(m.buscar("Precio")[0]->caja.top() - notas[0]->caja.top(), 10095 - 8280 + crecido);
    EXPECT_EQ(m.paginas, 1);
    // The detail, energy label included, still ends on the sheet.
    EXPECT_LE(notas[0]->caja.top() + (12330 - 8280) + crecido, m.papel.height() - 500);
    // The cut notes and the displaced price must also reach the painted page.
    ASSERT_TRUE(inf.mostrar(nullptr));
    const QString pdf = texto_pdf(impresion.pdfs.last());
    EXPECT_TRUE(pdf.contains(QStringLiteral("Vivienda luminosa en la primera")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("PRECIO: 1.250,00 €")));

    // Notes that fit keep the designed box, whole and unmarked.
    ejecutar_sql("update casas set notas = 'Junto al mar.' where id = ?", {casa});
    // The sheet is built anew because the notes changed in the database; the earlier layout still
    // holds the long text.
    m = Escaparate_Iconos(hoja(QStringLiteral("Ficha + Opciones 1 Foto"))).maquetar();
    EXPECT_EQ(texto_de(m, "Etiqueta_Notas"), QStringLiteral("Junto al mar."));
    EXPECT_EQ(m.buscar("Etiqueta_Notas")[0]->caja.height(), 1740);
    // With no growth the distance is the designed 1785, so nothing was pushed down.
    EXPECT_EQ(m.buscar("Pie")[0]->caja.top() - m.buscar("Etiqueta_Notas")[0]->caja.top(), 10065 - 8280);

    // Null notes print nothing (never the designed placeholder); empty notes empty the box.
    for (const QVariant& v : {QVariant(), QVariant(QString())}) {
        ejecutar_sql("update casas set notas = ? where id = ?", {v, casa});
        m = Escaparate_Iconos(hoja(QStringLiteral("Ficha + Opciones 1 Foto"))).maquetar();
        // Searches the printed texts of the whole sheet, so the placeholder would be found in
        // whichever control it turned up.
        for (const QString& t : m.textos()) EXPECT_FALSE(t.contains(QStringLiteral("Descripción del inmueble")));
    }
}

// --- Escaparate_MultiIdioma --------------------------------------------------------------------------

TEST_F(DisenosEscaparate, MultiIdiomaRepiteLosRasgosEnCuatroIdiomasConSusBanderas)
{
    const Informe inf = Escaparate_MultiIdioma(hoja(QStringLiteral("Multiidioma 2 Fotos")));
    EXPECT_EQ(inf.titulo, "Escaparate - Modelo MultiIdioma");
    const Maquetacion m = inf.maquetar();
    // Captions and values of each box: row 3 (m2) and 4 (parcela) grouped and rounded, garage as stored.
    struct Caso {
        // The number shared by a caption and its value: 4 stands for `Etiqueta4` and `Texto4`. An
        // empty `valor` means that no value is printed.
        int etiqueta;
        QString caption, valor;
    };
    // The rows checked repeat every eight boxes from one language to the next: the reference is
    // box 1, 9 and 17, the plot 4, 12 and 28, the garage 8 and 32. The toilets stand outside that
    // pattern, at 33 and 34. A caption paired with the wrong number would show a value under
    // another row's name.
    const Caso casos[] = {
        {1, "Referencia:", "REF-2026-000123-BIS"},
        {3, "M²:", "1.500"},
        {4, "M² Parcela:", "86"},
        {8, "Garaje:", "Opcion"},
        {33, "Aseos:", ""},
        {9, "Reference:", "REF-2026-000123-BIS"},
        {12, "M² Land:", "86"},
        {34, "Toilets:", ""},
        {17, QStringLiteral("Référence:"), "REF-2026-000123-BIS"},
        {22, "Bain:", "3"},
        {28, "Parzelle in M²:", "86"},
        {32, "Garage:", "Opcion"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(texto_de(m, QStringLiteral("Etiqueta%1").arg(c.etiqueta)), c.caption) << c.etiqueta;
        EXPECT_EQ(texto_de(m, QStringLiteral("Texto%1").arg(c.etiqueta)), c.valor.isEmpty() ? "<none>" : c.valor)
            << c.etiqueta;
    }
    // Four different flags of 54 x 36 pixels.
    QSet<QRgb> esquinas;
    for (int i = 1; i <= 4; ++i) {
        const auto b = m.buscar(QStringLiteral("Image%1").arg(i));
        ASSERT_EQ(b.size(), 1) << i;
        EXPECT_EQ(b[0]->control.imagen.size(), QSize(54, 36));
        // The flag is printed at its own size; stretching would deform it to the shape of the box.
        EXPECT_FALSE(b[0]->control.estirar);
        // One pixel near the corner is enough to tell these flags apart: four different colours
        // there mean that none was repeated.
        esquinas.insert(b[0]->control.imagen.pixel(2, 2));
    }
    EXPECT_EQ(esquinas.size(), 4);
    // Samples at half the width: near the top the German flag has its black band, and at the
    // centre the French one has its white stripe.
    EXPECT_EQ(bandera_hoja(IdiomaHoja::Aleman).pixelColor(27, 2), QColor(Qt::black));
    EXPECT_EQ(bandera_hoja(IdiomaHoja::Frances).pixelColor(27, 18), QColor(Qt::white));
    EXPECT_EQ(m.buscar("Texto20")[0]->control.color_letra, QColor(0, 0, 255));
    EXPECT_EQ(m.buscar("Cuadro2")[0]->control.color_fondo, color_de(13408870L));
    // No datos_empresa row: the agency of the general settings.
    EXPECT_EQ(m.buscar("Nombre_Empresa")[0]->control.texto, "Inmobiliaria Costa Azul de Levante Sociedad Limitada");
    EXPECT_TRUE(texto_de(m, "Nombre_Empresa").startsWith("Inmobiliaria Costa Azul")); // cut at its end

    ASSERT_TRUE(inf.mostrar(nullptr));
    const QString pdf = texto_pdf(impresion.pdfs.last());
    for (const char* t :
         {"Referencia:", "Reference:", "Référence:", "Referenz:", "Schlafzimmer:", "PRECIO: 1.250,00 €"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
}

TEST_F(DisenosEscaparate, MultiIdiomaPrefiereDatosEmpresaYQuitaLosDosPuntosDelCertificado)
{
    // The address columns differ between the tables: `email` here, `e-mail` in the general
    // settings. No fax is given, so the phone line ends after the number.
    conexion().insertar("datos_empresa", {{"nombre", "Agencia Propia"}, {"telefono", "1"}, {"email", "a@b.example"}});
    QImage g(QSize(30, 20), QImage::Format_RGB32);
    g.fill(Qt::darkGreen);
    QDir().mkpath(ruta_datos("certificado"));
    ASSERT_TRUE(g.save(ruta_datos("certificado/B.jpg"), "JPG"));
    // The rating is stored with a colon while the picture is `B.jpg`. The layout has to remove the
    // colon before looking for the file, because `ruta_certificado` refuses a name that contains
    // one.
    ejecutar_sql("update casas set certificado_energetico = 'B:' where id = ?", {casa});
    const Maquetacion m = Escaparate_MultiIdioma(hoja(QStringLiteral("Multiidioma 1 Foto"))).maquetar();
    EXPECT_EQ(texto_de(m, "Nombre_Empresa"), "Agencia Propia");
    EXPECT_EQ(texto_de(m, "EMail"), "a@b.example");
    EXPECT_EQ(texto_de(m, "TelefonoFax"), "Telefono: 1");
    // Printed at all means that the picture was found: a rating without a picture hides its box.
    ASSERT_EQ(m.buscar("Image_Certificado").size(), 1);
    EXPECT_FALSE(m.buscar("Image_Certificado")[0]->control.imagen.isNull());
}

// --- Escaparate_Apaisado ------------------------------------------------------------------------------

TEST_F(DisenosEscaparate, ApaisadoImprimeOnceRasgosYLaLineaDeLaAgencia)
{
    // Fills the two features that the fixture leaves unset, so that their boxes have something to
    // print.
    ejecutar_sql("update casas set aire_acondicionado = 'Si', aseos = 2 where id = ?", {casa});
    const Informe inf = Escaparate_Apaisado(hoja(QStringLiteral("Ficha Apaisada 4 Fotos")));
    EXPECT_EQ(inf.titulo, "Apaisado");
    EXPECT_EQ(inf.pagina.orientacion, QPageLayout::Landscape);
    const Maquetacion m = inf.maquetar();
    // On this sheet the agency's address, phones, e-mail and web share a single control,
    // `Text_Empresa`; the remaining entries are feature boxes and the price.
    const std::pair<const char*, QString> textos[] = {
        {"Etiqueta7", "Aseos"},
        {"Texto7", "2"},
        {"Etiqueta9", "Terraza"},
        {"Texto9", "Si"},
        {"Texto10", "Opcion"},
        {"Etiqueta11", "A/A"},
        {"Texto11", "Si"},
        {"Texto12", QStringLiteral("Todo el Año")},
        {"Texto3", "1.500"},
        {"Texto4", "86"},
        {"Precio", QStringLiteral("PRECIO: 1.250,00 €")},
        {"Text_Empresa", QStringLiteral("Avenida del Mediterráneo 123, bajo, local 4, Benidorm (Alicante) Telefono: "
                                        "965 111 222 Fax: 965 111 223 E-Mail: info@costaazul.example Web: "
                                        "www.costaazul.example")},
    };
    for (const auto& [control, texto] : textos) EXPECT_EQ(texto_de(m, control), texto) << control;
    // The numbering of the boxes jumps from 7 to 9; there is no eighth caption to print.
    EXPECT_TRUE(m.buscar("Etiqueta8").isEmpty());
    // Unlike the portrait sheet `Escaparate_Moderno`, whose price takes the letter colour.
    EXPECT_EQ(m.buscar("Precio")[0]->control.color_letra, QColor(0, 0, 255)); // the data colour
    EXPECT_EQ(m.buscar("Cuadro9")[0]->control.color_fondo, color_de(13408870L));
    EXPECT_EQ(m.buscar("Cuadro")[0]->control.color_fondo, color_de(13408870L));

    // datos_empresa first; its missing fax leaves "Fax:" followed by two blanks.
    conexion().insertar("datos_empresa",
                        {{"nombre", "Agencia Propia"}, {"direccion", "C/ Sol 2"}, {"email", "x@y.example"}});
    // Built again after the insert, because the first sheet was filled before the row existed.
    const Maquetacion m2 = Escaparate_Apaisado(hoja(QStringLiteral("Ficha Apaisada 1 Foto"))).maquetar();
    EXPECT_EQ(texto_de(m2, "Nombre_Empresa"), "Agencia Propia");
    // Here the captions stay when their value is missing. Without town or province the address
    // ends in ",  ()", and the phone, fax and web captions stand alone.
    EXPECT_EQ(texto_de(m2, "Text_Empresa"), "C/ Sol 2,  () Telefono:  Fax:  E-Mail: x@y.example Web:");
}

// --- Escaparate_Apaisado_A ----------------------------------------------------------------------------

TEST_F(DisenosEscaparate, ApaisadoCincoFotosEscribeSusLineasYLaBandaDeContacto)
{
    const Informe inf = Escaparate_Apaisado_A(hoja(QStringLiteral("Ficha Apaisada 5 Fotos")));
    EXPECT_EQ(inf.titulo, "Ficha Apaisada 5 Fotos");
    const Maquetacion m = inf.maquetar();
    // Caption and value share one control on this sheet, and numbers follow another format: the
    // area is "1500" without grouping and the plot keeps its decimal, "85,6", where other sheets
    // print "1.500" and "86". The price is still grouped, with two decimals.
    const std::pair<const char*, QString> textos[] = {
        {"Etiqueta_Referencia", "Referencia: REF-2026-000123-BIS"},
        {"Etiqueta_Hab", "Dormitorios: 4"},
        {"Etiqueta_Situacion", QStringLiteral("Alquiler: Todo el Año")},
        {"Etiqueta_Ba", QStringLiteral("Baños: 3")},
        {"Etiqueta_M2", QStringLiteral("M²: 1500")},
        {"Etiqueta_M2t", "Terreno: 85,6"},
        {"Precio", QStringLiteral("Precio: 1.250,00 €")},
        {"Etiqueta_Email", "Email: info@costaazul.example"},
        {"Etiqueta_Telefono", "Telf: 965 111 222 Movil: 600 111 222"},
        {"Etiqueta_Web", "Web:www.costaazul.example"},
    };
    for (const auto& [control, texto] : textos) EXPECT_EQ(texto_de(m, control), texto) << control;
    // The five photo frames are white here whatever `html_color_bordes` says.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(m.buscar(nombre_caja_hoja(i))[0]->control.color_borde, QColor(Qt::white));
    EXPECT_EQ(m.buscar("Titulo_Cabecera")[0]->control.color_letra, QColor(Qt::black));
    EXPECT_EQ(m.buscar("Etiqueta_Web")[0]->control.color_letra, QColor(0, 255, 0));
    EXPECT_EQ(m.buscar("Etiqueta_Email")[0]->control.color_letra, QColor(0, 0, 255));
    // The notes box keeps this height even with the long notes, unlike the one of
    // `Escaparate_Iconos`, which grows.
    EXPECT_EQ(m.buscar("Notas")[0]->caja.height(), 1245);
    ASSERT_TRUE(inf.mostrar(nullptr));
    const QString pdf = texto_pdf(impresion.pdfs.last());
    EXPECT_TRUE(pdf.contains(QStringLiteral("Terreno: 85,6")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("Precio: 1.250,00 €")));
}

// Needs no database or fixture, as the line depends on its two arguments alone. A plot above zero
// wins. With a zero, negative or null plot the terrace is looked at, and only "Si" yields a line,
// printed with its accent; "No", "Opcion" and null give an empty text.
TEST(LineaTerrenoOTerraza, ElTerrenoYSiNoLaTerraza)
{
    struct Caso {
        QVariant parcela, terraza;
        QString linea;
    };
    const Caso casos[] = {
        {500, "No", "Terreno: 500"},
        {0, "Si", QStringLiteral("Terraza: Sí")},
        {-1, "Si", QStringLiteral("Terraza: Sí")},
        {QVariant(), "Si", QStringLiteral("Terraza: Sí")},
        {0, "No", ""},
        {0, QVariant(), ""},
        {0, "Opcion", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(linea_terreno_o_terraza(c.parcela, c.terraza), c.linea) << c.linea.toStdString();
}

// --- Escaparate_Apaisado6Fotos ------------------------------------------------------------------------

TEST_F(DisenosEscaparate, SeisFotosEnSuOrdenYLasNotasConElPrecioTalCual)
{
    const Informe inf = Escaparate_Apaisado6Fotos(hoja(QStringLiteral("Ficha Apaisada 6 Fotos")));
    const Maquetacion m = inf.maquetar();
    // Upper row 1, 2, 5; lower row 3, 4, 6.
    const auto x_y = [&](int k) { return m.buscar(QStringLiteral("Mini_Imagen%1").arg(k))[0]->caja.topLeft(); };
    // Frame 5 belongs at the right end of the upper row, after 2, and frame 6 in the lower one;
    // numbering the frames straight across would fail here.
    EXPECT_LT(x_y(2).x(), x_y(5).x());
    EXPECT_EQ(x_y(5).y(), x_y(1).y());
    EXPECT_EQ(x_y(6).y(), x_y(3).y());
    EXPECT_GT(x_y(3).y(), x_y(1).y());
    EXPECT_EQ(texto_de(m, "Nombre_Empresa"), "Inmobiliaria Costa Azul de Levante Sociedad Limitada");
    // The box has a fixed height, so long notes must be shortened to leave room for the price.
    EXPECT_EQ(m.buscar("Text_Notas")[0]->caja.height(), 1335);
    EXPECT_TRUE(NOTAS_LARGAS.startsWith(m.buscar("Text_Notas")[0]->lineas[0].texto.left(30)));
    // Notes too long for the box are cut, marked, and the price still prints after them.
    const QString impreso = texto_de(m, "Text_Notas");
    // The ellipsis comes before the price: the notes are cut, not the joined text, otherwise the
    // price at the end would be the first thing lost. The amount has neither grouping nor added
    // decimals, and two blanks follow "Precio:".
    EXPECT_TRUE(impreso.endsWith(QStringLiteral("... Precio:  1250 €"))) << impreso.toStdString();
    EXPECT_LT(impreso.size(), NOTAS_LARGAS.size());
    ASSERT_TRUE(inf.mostrar(nullptr));
    EXPECT_TRUE(texto_pdf(impresion.pdfs.last()).contains(QStringLiteral("1250 €")));

    EXPECT_EQ(linea_notas_precio(QString("Junto al mar"), 900), QStringLiteral("Junto al mar Precio:  900 €"));
    // Null notes count as empty, but the blank that separates them from the price remains at the
    // start. The decimals present are printed with a comma and not padded to two.
    EXPECT_EQ(linea_notas_precio(QVariant(), 1250.5), QStringLiteral(" Precio:  1250,5 €"));
    ejecutar_sql("update casas set notas = 'Junto al mar', precio = 1250 where id = ?", {casa});
    // A new report for the short notes, which must come out whole and without the ellipsis.
    const Informe corto = Escaparate_Apaisado6Fotos(hoja(QStringLiteral("Ficha Apaisada 6 Fotos")));
    EXPECT_EQ(texto_de(corto.maquetar(), "Text_Notas"), QStringLiteral("Junto al mar Precio:  1250 €"));
    ASSERT_TRUE(corto.mostrar(nullptr));
    // `lineas` collapses blanks, so the two after "Precio:" are one here, while the layout check
    // above still expects both.
    EXPECT_TRUE(lineas(texto_pdf(impresion.pdfs.last())).contains(QStringLiteral("Junto al mar Precio: 1250 €")))
        << texto_pdf(impresion.pdfs.last()).toStdString();
}

// --- the common frame ---------------------------------------------------------------------------------

TEST_F(DisenosEscaparate, LaEtiquetaEnergeticaSeBuscaSoloDentroDeSuCarpeta)
{
    struct Caso {
        QString rating;
        bool ruta;
    };
    // A rating becomes part of a file name, so empty text, "..", both kinds of slash and the colon
    // are refused. "En tramites" is accepted although it has no picture: the function only forms
    // the path and leaves the file's existence to the caller.
    const Caso casos[] = {{"A", true},    {"En tramites", true}, {"", false},   {"..", false}, {"../logotipo", false},
                          {"a/b", false}, {"a\\b", false},       {"C:x", false}};
    for (const Caso& c : casos) {
        const auto r = ruta_certificado(c.rating);
        EXPECT_EQ(r.has_value(), c.ruta) << c.rating.toStdString();
        if (r) {
            // An accepted rating is used as it stands, blanks included, as the file's base name.
            EXPECT_EQ(*r, ruta_datos("certificado/" + c.rating + ".jpg"));
        }
    }
    // A picture present is printed; a rating without one hides the box; an empty one leaves it empty.
    QImage g(QSize(30, 20), QImage::Format_RGB32);
    g.fill(Qt::darkGreen);
    QDir().mkpath(ruta_datos("certificado"));
    ASSERT_TRUE(g.save(ruta_datos("certificado/G.jpg"), "JPG"));
    for (const auto& [rating, visible, imagen] :
         {std::tuple{"G", true, true}, std::tuple{"B", false, false}, std::tuple{"", true, false}}) {
        // A bare report with one picture box is enough, since `poner_certificado` finds the
        // control by its name.
        Informe inf;
        inf.detalle().imagen("Image_Certificado", 0, 0, 100, 100);
        poner_certificado(inf, "Image_Certificado", QString::fromLatin1(rating));
        // Visibility and picture are checked apart, because an empty rating leaves the box visible
        // with nothing in it, while "B", which has no file, hides it.
        EXPECT_EQ(inf.control("Image_Certificado")->visible, visible) << rating;
        EXPECT_EQ(!inf.control("Image_Certificado")->imagen.isNull(), imagen) << rating;
    }
}

TEST_F(DisenosEscaparate, TituloPrecioYNotas)
{
    EXPECT_EQ(titulo_hoja(QString("Piso")), "SE ALQUILA PISO");
    // A null type leaves the opening words and their trailing blank rather than an error text.
    EXPECT_EQ(titulo_hoja(QVariant()), "SE ALQUILA ");
    // The price is filled up to two decimals: 85.6 gives "85,60".
    EXPECT_EQ(precio_hoja(85.6), QStringLiteral("PRECIO: 85,60 €"));
    EXPECT_EQ(texto_notas(QVariant()), "");
    EXPECT_EQ(texto_notas(QString("x")), "x");
}

TEST_F(DisenosEscaparate, LaAgenciaDeDatosEmpresaYSiNoDeLaConfiguracion)
{
    // The argument chooses whether `datos_empresa` is consulted first. Its table is empty at this
    // point, so even with true the agency comes from the general settings.
    auto e = empresa_hoja(true);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->nombre, "Inmobiliaria Costa Azul de Levante Sociedad Limitada");
    EXPECT_EQ(e->email, "info@costaazul.example");
    conexion().insertar("datos_empresa", {{"nombre", "Agencia Propia"}, {"email", "a@b.example"}});
    e = empresa_hoja(true);
    EXPECT_EQ(e->nombre, "Agencia Propia");
    EXPECT_EQ(e->email, "a@b.example");
    // With false the general settings are used although a `datos_empresa` row now exists.
    EXPECT_EQ(empresa_hoja(false)->nombre, "Inmobiliaria Costa Azul de Levante Sociedad Limitada");
    ejecutar_sql("delete from datos_empresa");
    ejecutar_sql("delete from configuracion_general");
    // With both tables empty there is no agency, and the result is empty rather than an agency
    // with blank fields.
    EXPECT_FALSE(empresa_hoja(true));
}

} // namespace
