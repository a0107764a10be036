// The two printed property reports: the blank property sheet and the list of
// rented properties, rendered to PDF from a small fixture.

#include "data/rutas.h"
#include "properties/informes_casas.h"
#include "support/entorno.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Builds the two property reports from a few rows and checks them in two ways. `maquetar()` gives
// the layout in memory, with its pieces, boxes and pages, while the `ver_...` calls leave a PDF in
// `impresion`, read back as text, word positions and a count of images. The helpers insert
// properties and rentals, write logo files of a known width, and turn a PDF into comparable lines
// or words. Rows and logo files have to be in place before a report is built, and positions are
// compared in twips, 1440 to the inch.
class InformesCasas : public EntornoPrueba {
protected:
    // Gives back the new row's id, which `alquiler` takes as its `id_casa`. The fixed type, rooms
    // and baths are the "Piso 3 2" of the expected lines in the list tests.
    qint64 casa(const QString& direccion, const QString& poblacion, const QString& modo,
                const QString& estado = QStringLiteral("Activa"))
    {
        return conexion()
            .insertar(QStringLiteral("casas"), {{"direccion_casa", direccion},
                                                {"poblacion_casa", poblacion},
                                                {"tipo", "Piso"},
                                                {"habitaciones", 3},
                                                {"baños", 2},
                                                {"modo", modo},
                                                {"estado", estado}})
            .id;
    }
    // `modo` here goes to the rental's own column. A test can give it a value other than the
    // property's, to show which of the two is printed.
    void alquiler(qint64 id_casa, const QString& modo, QDate desde, QDate hasta)
    {
        conexion().insertar(QStringLiteral("alquilados"),
                            {{"id_casa", id_casa}, {"modo", modo}, {"fecha_desde", desde}, {"fecha_hasta", hasta}});
    }
    // The width marks the file: a test reads it back from the laid-out picture to tell which logo
    // was loaded. The folder is made first because `QImage::save` creates none. A failed
    // `ASSERT_TRUE` leaves only this helper; the test is marked as failed but runs on.
    void logotipo(const QString& nombre, int ancho)
    {
        QImage im(ancho, 50, QImage::Format_RGB32);
        im.fill(Qt::blue);
        const QString r = ruta(nombre);
        QDir().mkpath(QFileInfo(r).absolutePath());
        ASSERT_TRUE(im.save(r, "JPG"));
    }
    // `pdfimages -list` writes two heading lines and then one line per image, so three lines mean
    // 3 - 2 = 1 image. Empty output still splits into one empty piece and gives -1, which equals
    // no expected count.
    static int imagenes_pdf(const QString& ruta)
    {
        QProcess p;
        p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), ruta});
        p.waitForFinished(30000);
        return int(QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n').size()) - 2;
    }
    // Words of page 1 of a PDF with their boxes, in twips from the paper's top-left corner.
    static QVector<QPair<QString, QRectF>> palabras_pdf(const QString& ruta)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), ruta, QStringLiteral("-")});
        p.waitForFinished(30000);
        // Matches the `<word>` elements that `pdftotext -bbox` writes; the groups are the left,
        // top, right and bottom edges and then the text. One element is one word, so a caption of
        // several words comes back as several entries.
        static const QRegularExpression palabra(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
        QVector<QPair<QString, QRectF>> r;
        for (auto m = palabra.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); m.hasNext();) {
            const auto x = m.next();
            // The tool measures in points from the top-left corner and a point is 20 twips, so an
            // xMin of 72 becomes 1440, one inch.
            const QPointF a(x.captured(1).toDouble() * 20, x.captured(2).toDouble() * 20);
            const QPointF b(x.captured(3).toDouble() * 20, x.captured(4).toDouble() * 20);
            r.push_back({x.captured(5), QRectF(a, b)});
        }
        return r;
    }
    // Lines of the PDF that are not empty, trimmed and with runs of blanks made one.
    static QStringList lineas(const QString& texto)
    {
        QStringList r;
        for (const QString& l : texto.split(u'\n'))
            if (!l.trimmed().isEmpty()) r << l.simplified();
        return r;
    }
};

TEST_F(InformesCasas, LaFichaParaRellenarEsUnaPaginaConSusEpigrafes)
{
    // The sheet is a blank form, so it must come out the same with no properties and with 40 of
    // them: one page, and none of their addresses on it.
    for (int n : {0, 40}) {
        for (int k = 0; k < n; ++k) casa(QStringLiteral("Calle %1").arg(k), QStringLiteral("Madrid"), "Temporada");
        // Only the PDFs are emptied between rounds, so that the count below is 1 in both. The
        // titles and orientations are not cleared here, which is why their last entry is the one
        // compared.
        impresion.pdfs.clear();
        ver_DataReport_Casa();
        ASSERT_EQ(impresion.pdfs.size(), 1);
        EXPECT_EQ(impresion.titulos.last(), QStringLiteral("Ficha Casa"));
        EXPECT_EQ(impresion.orientaciones.back(), QPageLayout::Portrait);
        EXPECT_EQ(paginas_pdf(impresion.pdfs[0]), 1) << n << " casas";
        const QString texto = texto_pdf(impresion.pdfs[0]);
        // The captions stand in the order the text is read from the page, where those of the left
        // and right columns alternate. The underscores after a colon check that the line to write
        // on is there too.
        const QStringList orden = {"DATOS DEL PROPIETARIO",
                                   "NOMBRE:__",
                                   "DIRECCIÓN:__",
                                   "APELLIDOS:__",
                                   "POBLACIÓN:__",
                                   "DNI:__",
                                   "PROVINCIA:__",
                                   "TELÉFONO:__",
                                   "CÓDIGO POSTAL:__",
                                   "Estado Civil: [Casado] [Soltero] [Viudo] [Divorciado]",
                                   "BANCO:__",
                                   "Nº CUENTA:__",
                                   "DATOS DE LA VIVIENDA",
                                   "DIRECCIÓN:__",
                                   "TERRAZA: Si No Opcion",
                                   "POBLACIÓN:__",
                                   "M2:__",
                                   "PROVINCIA:__",
                                   "HABITACIONES:__",
                                   "TIPO:__",
                                   "BAÑOS:__",
                                   "C.P:__",
                                   "PRECIO ALQUILER:__",
                                   "MODO: [Todo el Año] [Temporada]",
                                   "FIANZA INICIAL:__",
                                   "A/A: Si No Opcion",
                                   "PRECIO RESERVA:__",
                                   "Garage: Si No Opcion",
                                   "% COMISION MENSUAL:__",
                                   "OBSERVACIONES:",
                                   "_____"};
        const QString plano = lineas(texto).join(u'\n');
        // Each search starts where the last match ended, so the list checks order as well as
        // presence. "POBLACIÓN:__" is listed twice, and its second match has to come after "DATOS
        // DE LA VIVIENDA".
        qsizetype desde = 0;
        for (const QString& t : orden) {
            const qsizetype i = plano.indexOf(t, desde);
            ASSERT_GE(i, 0) << t.toStdString() << "\n" << plano.toStdString();
            desde = i + t.size();
        }
        EXPECT_FALSE(texto.contains(QStringLiteral("Calle 1")));
    }
}

TEST_F(InformesCasas, LaFichaGuardaLosBlancosDeSusOpciones)
{
    const Informe i = DataReport_Casa();
    // The texts come from the layout and not from the PDF, because `lineas` makes each run of
    // blanks one and the spacing checked here would be lost.
    const QStringList t = i.maquetar().textos();
    EXPECT_TRUE(t.contains(QStringLiteral("Estado Civil:  [Casado] [Soltero] [Viudo] [Divorciado]")));
    EXPECT_TRUE(t.contains(QStringLiteral("MODO:   [Todo el Año]    [Temporada]")));
    EXPECT_TRUE(t.contains(QStringLiteral("A/A:         Si     No     Opcion")));
    EXPECT_TRUE(t.contains(QStringLiteral("Garage:     Si     No     Opcion")));
    EXPECT_TRUE(t.contains(QStringLiteral("TERRAZA:      Si        No      Opcion")));
    // The notes lines wrap inside their frame.
    const Maquetacion m = i.maquetar();
    const auto notas = m.buscar(QStringLiteral("Observaciones"));
    ASSERT_EQ(notas.size(), 1);
    EXPECT_GT(notas[0]->lineas.size(), 2);
    // Counts 200 twips a line against a frame of 2190, with one line of tolerance: 11 lines (2200)
    // pass the limit of 2390 and 12 lines (2400) do not.
    EXPECT_LE(notas[0]->lineas.size() * 200, 2190 + 200);
}

TEST_F(InformesCasas, ElListadoDaUnBloquePorAlquilerConLaCasaActiva)
{
    const qint64 a = casa(QStringLiteral("Calle Mayor 1"), QStringLiteral("Madrid"), QStringLiteral("Temporada"));
    // The withdrawn property has a rental too. Its line must not be printed, but its block still
    // takes up room, as the distance checked at the end shows.
    const qint64 b = casa(QStringLiteral("Calle Baja 2"), QStringLiteral("Toledo"), QStringLiteral("Todo el Año"),
                          QStringLiteral("Borrado"));
    const qint64 c = casa(QStringLiteral("Plaza Alta 3"), QStringLiteral("Ávila"), QStringLiteral("Todo el Año"));
    // The rentals are entered in the order c, b, a, and the lines are expected in that order, not
    // in that of the properties' ids or addresses.
    alquiler(c, QStringLiteral("Temporada"), QDate(2026, 2, 1), QDate(2026, 7, 31));
    alquiler(b, QStringLiteral("Todo el Año"), QDate(2026, 3, 1), QDate(2027, 2, 28));
    alquiler(a, QStringLiteral("Verano"), QDate(2026, 6, 15), QDate(2026, 9, 15));

    ver_DataReport_Listado_Casas();
    ASSERT_EQ(impresion.pdfs.size(), 1);
    EXPECT_EQ(impresion.titulos, QStringList{QStringLiteral("Listado de Casas Alquiladas")});
    EXPECT_EQ(paginas_pdf(impresion.pdfs[0]), 1);
    const QStringList l = lineas(texto_pdf(impresion.pdfs[0]));
    ASSERT_GE(l.size(), 4) << l.join(u'\n').toStdString();
    EXPECT_EQ(l.first(), formatear_valor(QDate::currentDate(), QStringLiteral("fecha larga")));
    // The text of the PDF may give the captions as one line or split them over two, so either of
    // the two lines after the date will do.
    for (const char* titulo :
         {"Dirección", "Población", "Tipo", "Habitaciones", "Baños", "Modo", "Empieza:", "Finaliza el:"})
        EXPECT_TRUE(l[1].contains(QString::fromUtf8(titulo)) || l[2].contains(QString::fromUtf8(titulo))) << titulo;
    // The property's own letting mode, not the rental's; the rental's dates.
    EXPECT_EQ(l[l.size() - 2], QStringLiteral("Plaza Alta 3 Ávila Piso 3 2 Todo el Año 01/02/2026 31/07/2026"));
    EXPECT_EQ(l[l.size() - 1], QStringLiteral("Calle Mayor 1 Madrid Piso 3 2 Temporada 15/06/2026 15/09/2026"));

    // One block per rental: its line (if any) and a blank band of 360 twips.
    const Maquetacion m = DataReport_Listado_Casas().maquetar();
    EXPECT_EQ(m.textos(1).mid(1, 8), (QStringList{"Dirección", "Población", "Tipo", "Habitaciones", "Baños", "Modo",
                                                  "Empieza:", "Finaliza el:"}));
    const auto direcciones = m.buscar(QStringLiteral("direccion_casa"));
    ASSERT_EQ(direcciones.size(), 2);
    // From the first address to the second there are 255 twips of printed line, the 360 of its
    // blank band and the 360 of the withdrawn property's block, which has no line: 975 in all.
    EXPECT_EQ(direcciones[1]->caja.top() - direcciones[0]->caja.top(), 255 + 360 + 360);
}

TEST_F(InformesCasas, LosTitulosSeVenEnSuSitioYCentrados)
{
    const qint64 c = casa(QStringLiteral("Calle Mayor 1"), QStringLiteral("Madrid"), QStringLiteral("Temporada"));
    alquiler(c, QStringLiteral("Temporada"), QDate(2026, 2, 1), QDate(2026, 7, 31));
    ver_DataReport_Listado_Casas();
    ver_DataReport_Casa();
    ASSERT_EQ(impresion.pdfs.size(), 2);

    // Column captions: inside their column of the page header (paper left 430, top 1440 + 1905),
    // centred in it.
    const auto listado = palabras_pdf(impresion.pdfs[0]);
    // Left edge and width of a caption's frame, in twips, the edge counted from the left of the
    // page header.
    struct Columna {
        const char* titulo;
        int izquierda, ancho;
    };
    // These captions are single words, as `palabras_pdf` needs; "Finaliza el:" would come back as
    // two entries and never match.
    for (const Columna& col :
         {Columna{"Tipo", 4410, 1140}, Columna{"Habitaciones", 5565, 975}, Columna{"Baños", 6555, 585},
          Columna{"Modo", 7140, 1530}, Columna{"Empieza:", 8640, 1170}}) {
        const QString t = QString::fromUtf8(col.titulo);
        const auto w = std::find_if(listado.cbegin(), listado.cend(), [&](const auto& p) { return p.first == t; });
        ASSERT_NE(w, listado.cend()) << col.titulo;
        // For "Tipo" the frame runs from 430 + 4410 = 4840 to 5980, so its centre is at 5410. The
        // checks allow one point (20 twips) at the edges and two at the centre.
        const QRectF marco(430 + col.izquierda, 1440 + 1905, col.ancho, 255);
        EXPECT_GE(w->second.left(), marco.left() - 20) << col.titulo;
        EXPECT_LE(w->second.right(), marco.right() + 20) << col.titulo;
        EXPECT_NEAR(w->second.center().x(), marco.center().x(), 40) << col.titulo;
        EXPECT_GE(w->second.top(), marco.top() - 20) << col.titulo;
        EXPECT_LE(w->second.bottom(), marco.bottom() + 20) << col.titulo;
    }

    // The sheet's headings are centred on their 9390-twip band.
    const auto ficha = palabras_pdf(impresion.pdfs[1]);
    // The heading is found by its first and last words, and its middle is halfway between the left
    // of one and the right of the other. `find_if` takes the first "DATOS", before the one that
    // opens the property's heading.
    const auto datos = std::find_if(ficha.cbegin(), ficha.cend(), [](const auto& p) { return p.first == "DATOS"; });
    const auto propietario = std::find_if(ficha.cbegin(), ficha.cend(),
                                          [](const auto& p) { return p.first == "PROPIETARIO"; });
    ASSERT_NE(datos, ficha.cend());
    ASSERT_NE(propietario, ficha.cend());
    // The expected middle is the margin of 1440, the band's offset of 210 and half its width,
    // 4695: 6345 twips from the paper's edge.
    EXPECT_NEAR((datos->second.left() + propietario->second.right()) / 2, 1440 + 210 + 9390 / 2.0, 40);
    EXPECT_GE(datos->second.top(), 1440 + 2340 - 20);
}

TEST_F(InformesCasas, ElListadoSigueEnOtraPaginaConLaCabeceraDeColumnas)
{
    // A block with its line takes 255 + 360 = 615 twips, so 40 of them need 24600, some 17 inches,
    // and the list has to go on to another page.
    for (int k = 1; k <= 40; ++k)
        alquiler(casa(QStringLiteral("Calle %1").arg(k), QStringLiteral("Madrid"), QStringLiteral("Temporada")),
                 QStringLiteral("Temporada"), QDate(2026, 1, 1), QDate(2026, 12, 31));
    const Maquetacion m = DataReport_Listado_Casas().maquetar();
    ASSERT_GE(m.paginas, 2);
    ver_DataReport_Listado_Casas();
    EXPECT_EQ(paginas_pdf(impresion.pdfs[0]), m.paginas);
    const QStringList l = lineas(texto_pdf(impresion.pdfs[0]));
    // `filter` keeps the lines that contain the caption, so this counts the column headings in the
    // whole PDF: one for each page.
    EXPECT_EQ(l.filter(QStringLiteral("Finaliza el:")).size(), m.paginas);
    for (int p = 1; p <= m.paginas; ++p) EXPECT_EQ(m.textos(p).count(QStringLiteral("Finaliza el:")), 1) << p;
    // `count` compares whole lines, so "Calle 1" is not mixed up with "Calle 11". Exactly one of
    // each means that no rental is lost or repeated at a page break.
    for (int k = 1; k <= 40; ++k)
        EXPECT_EQ(l.count(QStringLiteral("Calle %1 Madrid Piso 3 2 Temporada 01/01/2026 31/12/2026").arg(k)), 1) << k;
}

TEST_F(InformesCasas, ElLogotipoSeBuscaEnLosDatosYLuegoEnElPrograma)
{
    // None: a picture asking for it prints in its place, filling its frame.
    const QImage pide = imagen_pide_logotipo(QSize(3975, 1695));
    // With no logo file yet, both reports must carry the very image that `imagen_pide_logotipo`
    // draws for a frame of this size.
    for (const Informe& i : {DataReport_Casa(), DataReport_Listado_Casas()}) {
        const Maquetacion mi = i.maquetar();
        const auto p = mi.buscar(QStringLiteral("Image1"));
        ASSERT_EQ(p.size(), 1) << i.nombre.toStdString();
        EXPECT_EQ(p[0]->control.imagen, pide) << i.nombre.toStdString();
    }
    // Pixels divided by dots per inch (dots per metre times 0.0254) give inches, and times 1440
    // give twips. The picture's natural size must therefore be the frame's, within 8 twips for
    // rounding.
    EXPECT_NEAR(pide.width() * 1440.0 / (pide.dotsPerMeterX() * 0.0254), 3975, 8);
    EXPECT_NEAR(pide.height() * 1440.0 / (pide.dotsPerMeterY() * 0.0254), 1695, 8);
    ver_DataReport_Listado_Casas();
    EXPECT_EQ(imagenes_pdf(impresion.pdfs.last()), 1);

    // The program folder's, its name in capitals.
    logotipo(QStringLiteral("LOGOTIPO.JPG"), 120);
    const Maquetacion m = DataReport_Listado_Casas().maquetar();
    const auto en_programa = m.buscar(QStringLiteral("image1"));
    ASSERT_EQ(en_programa.size(), 1);
    EXPECT_EQ(en_programa[0]->control.imagen.width(), 120);
    // The picture is 120 by 50 pixels, yet its box is still the whole frame: the size of the file
    // does not alter the layout.
    EXPECT_EQ(en_programa[0]->caja, QRectF(430 + 6870, 1440, 3975, 1695));
    ver_DataReport_Casa();
    EXPECT_EQ(imagenes_pdf(impresion.pdfs.last()), 1);

    // Network mode: the data folder's first.
    g_rutas.carpeta_datos = ruta(QStringLiteral("compartida"));
    logotipo(QStringLiteral("compartida/Logotipo.jpg"), 80);
    for (const Informe& i : {DataReport_Casa(), DataReport_Listado_Casas()}) {
        const Maquetacion mi = i.maquetar();
        const auto p = mi.buscar(QStringLiteral("Image1"));
        ASSERT_EQ(p.size(), 1) << i.nombre.toStdString();
        EXPECT_EQ(p[0]->control.imagen.width(), 80);
    }
}

} // namespace
