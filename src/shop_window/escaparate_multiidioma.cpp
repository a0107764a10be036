/*
 * Draws the four flags in memory and lays out a sheet that prints the same nine property columns
 * four times, once per language. Positions and captions come from a table with one entry per box,
 * and the control numbers are calculated from the box and the row. Once the controls exist, the
 * agency, the colours, the property's row and the photos are put in. The flag drawing depends on
 * nothing in the report, so bandera_hoja can be called by itself.
 */
#include "shop_window/escaparate_multiidioma.h"

#include "settings/ajustes_servicios.h"
#include "shop_window/marco_hoja.h"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

// The star positions and the line widths below are plain pixel counts chosen for this size; they
// do not scale if it changes.
constexpr int ANCHO_BANDERA = 54, ALTO_BANDERA = 36;

// Divides the flag among the colours in proportion to pesos, which needs a weight for each colour
// and a total above zero. Spain's {1, 2, 1} over 36 pixels gives bands at 0-9, 9-27 and 27-36.
void franjas(QPainter& p, const QVector<QColor>& colores, bool verticales, const QVector<int>& pesos)
{
    int total = 0;
    for (int w : pesos) total += w;
    int hecho = 0;
    for (int i = 0; i < colores.size(); ++i) {
        const int largo = verticales ? ANCHO_BANDERA : ALTO_BANDERA;
        // Both edges come from the running sum, not from a rounded width, so each stripe starts
        // exactly where the last one ended and the final one reaches the edge.
        const int desde = hecho * largo / total;
        const int hasta = (hecho + pesos[i]) * largo / total;
        if (verticales) p.fillRect(desde, 0, hasta - desde, ALTO_BANDERA, colores[i]);
        else p.fillRect(0, desde, ANCHO_BANDERA, hasta - desde, colores[i]);
        hecho += pesos[i];
    }
}

// Left half: thirteen stripes and the blue canton with rows of stars.
void media_estados_unidos(QPainter& p, int ancho)
{
    const QColor rojo(178, 34, 52), azul(60, 59, 110);
    // Each stripe is 36 / 13, about 2.77 pixels high. The extra 0.5 runs under the next stripe, so
    // that no pale seam shows between antialiased edges. Even stripes are red, which makes the
    // first and the last red.
    for (int i = 0; i < 13; ++i)
        p.fillRect(QRectF(0, i * ALTO_BANDERA / 13.0, ancho, ALTO_BANDERA / 13.0 + 0.5), i % 2 ? Qt::white : rojo);
    // The canton is seven stripes high, about 19.4 pixels, and 16.2 wide when ancho is 27. The
    // last column of stars ends at 14.7 and the last row at 16.2, so they stay inside it.
    const qreal alto_canton = ALTO_BANDERA * 7 / 13.0;
    p.fillRect(QRectF(0, 0, ancho * 0.6, alto_canton), azul);
    for (int fila = 0; fila < 4; ++fila)
        for (int col = 0; col < 4; ++col) p.fillRect(QRectF(1.5 + col * 4.0, 1.5 + fila * 4.5, 1.2, 1.2), Qt::white);
}

// Right half: the Union Flag, diagonals and crosses over blue.
void media_reino_unido(QPainter& p, int x, int ancho)
{
    const QColor azul(1, 33, 105), rojo(200, 16, 46);
    // The thick diagonals stick out past the corners; the clip keeps them off the other half of
    // the flag, and restore() lifts it again.
    p.save();
    p.setClipRect(x, 0, ancho, ALTO_BANDERA);
    p.fillRect(x, 0, ancho, ALTO_BANDERA, azul);
    // Order makes the picture: wide white lines, then narrow red ones on them, then the upright
    // cross over both. White 10 wide under red 6 wide leaves a 2-pixel border on each side.
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(x, 0, x + ancho, ALTO_BANDERA);
    p.drawLine(x, ALTO_BANDERA, x + ancho, 0);
    p.setPen(QPen(rojo, 2));
    p.drawLine(x, 0, x + ancho, ALTO_BANDERA);
    p.drawLine(x, ALTO_BANDERA, x + ancho, 0);
    p.fillRect(QRectF(x + ancho / 2.0 - 5, 0, 10, ALTO_BANDERA), Qt::white);
    p.fillRect(QRectF(x, ALTO_BANDERA / 2.0 - 5, ancho, 10), Qt::white);
    p.fillRect(QRectF(x + ancho / 2.0 - 3, 0, 6, ALTO_BANDERA), rojo);
    p.fillRect(QRectF(x, ALTO_BANDERA / 2.0 - 3, ancho, 6), rojo);
    p.restore();
}

} // namespace

QImage bandera_hoja(IdiomaHoja idioma)
{
    QImage im(ANCHO_BANDERA, ALTO_BANDERA, QImage::Format_RGB32);
    im.setDotsPerMeterX(3780); // 96 dpi: the flag prints 810 × 540 twips
    im.setDotsPerMeterY(3780);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    im.fill(Qt::white);
    QPainter p(&im);
    p.setRenderHint(QPainter::Antialiasing);
    switch (idioma) {
    case IdiomaHoja::Espanol:
        franjas(p, {QColor(170, 21, 27), QColor(241, 191, 0), QColor(170, 21, 27)}, false, {1, 2, 1});
        break;
    case IdiomaHoja::Ingles:
        media_estados_unidos(p, ANCHO_BANDERA / 2);
        // The right half takes what the left one leaves, so an odd width would lose no pixel
        // column.
        media_reino_unido(p, ANCHO_BANDERA / 2, ANCHO_BANDERA - ANCHO_BANDERA / 2);
        break;
    case IdiomaHoja::Frances: franjas(p, {QColor(0, 35, 149), Qt::white, QColor(237, 41, 57)}, true, {1, 1, 1}); break;
    case IdiomaHoja::Aleman: franjas(p, {Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)}, false, {1, 1, 1}); break;
    }
    // The painter must let go of im here, because the return value is made before local objects
    // are destroyed.
    p.end();
    return im;
}

Informe Escaparate_MultiIdioma(const HojaEscaparate& hoja)
{
    Informe inf = informe_hoja(QStringLiteral("Escaparate_MultiIdioma"),
                               QStringLiteral("Escaparate - Modelo MultiIdioma"), QPageLayout::Portrait,
                               {1000, 0, 490, 0});
    const QString verdana = QStringLiteral("Verdana");

    Seccion& cab = inf.cabecera_informe();
    cab.alto = 1965;
    cab.imagen(QStringLiteral("Logotipo"), 5715, 135, 3975, 1695).a_tamano_propio();
    const int tops[] = {30, 345, 675, 1005, 1320, 1620};
    anadir_bloque_empresa(cab, 300, tops);

    Seccion& pag = inf.cabecera_pagina();
    pag.alto = 525;
    pag.rectangulo(QStringLiteral("Cabecera"), 105, 0, 9810, 450).relleno(QColor(192, 192, 255)).borde(Qt::black);
    pag.etiqueta(QStringLiteral("Titulo_Cabecera"), QStringLiteral("SE VENDE CHALET ADOSADO"), 135, 45, 9780, 390)
        .centrado()
        .fuente = fuente_hoja(verdana, 14.25, true);

    Seccion& det = inf.detalle();
    det.alto = 12750;
    marco_foto(det, QStringLiteral("Imagen_Principal"), 420, 60, 9090, 6255);
    marco_foto(det, QStringLiteral("Mini_Imagen1"), 405, 0, 4500, 3105);
    marco_foto(det, QStringLiteral("Mini_Imagen2"), 5025, 0, 4500, 3105);
    marco_foto(det, QStringLiteral("Mini_Imagen3"), 405, 3195, 4500, 3105);
    marco_foto(det, QStringLiteral("Mini_Imagen4"), 5025, 3195, 4500, 3105);
    // The energy label lies in the lower right corner of the photo area: it ends at 9510 across
    // and 6300 down, within both Imagen_Principal and Mini_Imagen4.
    det.imagen(QStringLiteral("Image_Certificado"), 7260, 4920, 2250, 1380).a_tamano_propio();

    struct Caja {
        IdiomaHoja idioma;
        const char* cuadro;
        int x, y, alto, x_bandera, y_bandera, x_etiqueta, x_texto;
        int filas[9];
        const char* titulos[9];
    };
    // A box's place in this table fixes its control numbers and its ImageN name, so a new order
    // would rename them. Within a box, filas and titulos run parallel to columnas below.
    static const Caja cajas[] = {
        {IdiomaHoja::Espanol,
         "Cuadro",
         285,
         6825,
         2370,
         375,
         6390,
         345,
         1830,
         {6990, 7245, 7485, 7695, 7935, 8175, 8415, 8655, 8925},
         {"Referencia:", "Poblacion:", "M²:", "M² Parcela:", "Habitaciones:", "Baños:", "Aseos:", "Terraza:",
          "Garaje:"}},
        {IdiomaHoja::Ingles,
         "Cuadro1",
         5040,
         6825,
         2385,
         5160,
         6390,
         5100,
         6585,
         {6990, 7245, 7485, 7695, 7935, 8175, 8430, 8655, 8925},
         {"Reference:", "City:", "M²:", "M² Land:", "Bedrooms:", "Bathrooms:", "Toilets:", "Terraces:", "Garage:"}},
        {IdiomaHoja::Frances,
         "Cuadro2",
         240,
         9750,
         2370,
         390,
         9285,
         360,
         1845,
         {9900, 10155, 10395, 10605, 10845, 11085, 11325, 11580, 11850},
         {"Référence:", "Ville:", "M²:", "M² Parcelle:", "Chambres:", "Bain:", "WC:", "Terrasses:", "Garage:"}},
        {IdiomaHoja::Aleman,
         "Cuadro3",
         5055,
         9735,
         2385,
         5175,
         9285,
         5115,
         6600,
         {9900, 10155, 10395, 10605, 10845, 11085, 11325, 11595, 11865},
         {"Referenz:", "Stadt/Ort:", "M²:", "Parzelle in M²:", "Schlafzimmer:", "Badezimmer:", "Toiletten:",
          "Terrassen:", "Garage:"}},
    };
    static const char* columnas[9] = {"referencia", "poblacion_casa", "m2",      "parcela", "habitaciones",
                                      "baños",      "aseos",          "terraza", "garaje"};
    for (int b = 0; b < 4; ++b) {
        const Caja& c = cajas[b];
        det.rectangulo(QLatin1String(c.cuadro), c.x, c.y, 4485, c.alto).relleno(QColor(192, 192, 255)).borde(Qt::black);
        det.imagen(QStringLiteral("Image%1").arg(b + 1), c.x_bandera, c.y_bandera, 885, 660).a_tamano_propio().imagen =
            bandera_hoja(c.idioma);
        // With b = 2 (French), rows 0-5 give 17-22, row 6 gives 35, and rows 7 and 8 give 23 and
        // 24. Over the four boxes each number from 1 to 36 is used once, hence the 36 passed to
        // colorear_hoja.
        for (int fila = 0; fila < 9; ++fila) {
            // Rows 1-6, 8 and 9 are numbered per box; row 7 (toilets) is 33-36.
            const int n = fila == 6 ? 33 + b : b * 8 + (fila < 6 ? fila + 1 : fila);
            // These two long German captions start 60 twips further left and are 60 wider, so they
            // still end at 6555 like the others (5055 + 1500 = 5115 + 1440).
            const bool ancha = c.idioma == IdiomaHoja::Aleman && (fila == 3 || fila == 4);
            det.etiqueta(QStringLiteral("Etiqueta%1").arg(n), QString::fromUtf8(c.titulos[fila]),
                         ancha ? 5055 : c.x_etiqueta, c.filas[fila], ancha ? 1500 : 1440,
                         b == 0 && fila != 6 ? 255 : 240)
                .a_la_derecha()
                .fuente = fuente_hoja(verdana, 9, true);
            det.campo(QStringLiteral("Texto%1").arg(n), QString::fromUtf8(columnas[fila]), c.x_texto, c.filas[fila],
                      2745, fila < 2 ? 300 : 240)
                .con_formato(fila == 2 || fila == 3 ? QStringLiteral("#.##0") : QString())
                .fuente = fuente_hoja(verdana, 9);
        }
    }
    // Top 12300 plus height 450 gives 12750, the height of the detail.
    det.rectangulo(QStringLiteral("Pie"), 120, 12300, 9510, 450).relleno(QColor(192, 192, 255)).borde(Qt::black);
    det.etiqueta(QStringLiteral("Precio"), QString(), 180, 12315, 9405, 420).centrado().fuente = fuente_hoja(verdana,
                                                                                                             18, true);

    inf.pie_pagina().alto = 0;
    inf.pie_informe().alto = 360;

    poner_logotipo(inf, QStringLiteral("Logotipo"));
    const ColoresHoja col = colores_hoja();
    // The agency of datos_empresa, else of the general settings, so the sheet always names it.
    bloque_empresa(inf, empresa_hoja(true), col.titulo);
    colorear_caja(inf.control(QStringLiteral("Cuadro")), col);
    colorear_hoja(inf, col, 36);

    inf.datos = fila_hoja(hoja.id_casa);
    // Without a row the property's values and the label are left alone, but the photos below are
    // still placed.
    if (!inf.datos.filas.vacia()) {
        // A rating written with a colon ("B:") uses the picture of the rating without it.
        Consulta& c = inf.datos.filas;
        poner_casa(inf, c);
        const QString rating = c.valor(QStringLiteral("certificado_energetico")).toString().remove(u':');
        inf.poner_visible(QStringLiteral("Image_Certificado"), true);
        poner_certificado(inf, QStringLiteral("Image_Certificado"), rating);
    }
    poner_fotos(inf, hoja);
    return inf;
}

} // namespace velmora
