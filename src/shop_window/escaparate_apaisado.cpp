/*
 * Builds the landscape window sheet of one property and returns it with its data in place. The
 * layout comes first: a page header with logo, agency and title, then a detail section with photo
 * frames, eleven caption and value pairs, and the price. Later steps find those controls by name
 * to colour and fill them, so a control renamed in the layout must be renamed there too.
 */
#include "shop_window/escaparate_apaisado.h"

#include "data/formatos.h"
#include "settings/ajustes_servicios.h"
#include "shop_window/marco_hoja.h"

namespace velmora {

namespace {

// "Calle 1, Benidorm (Alicante) Telefono: 1 Fax: 2 E-Mail: a Web: b"; Null parts join as nothing.
QString linea_empresa(const EmpresaHoja& e)
{
    // The commas, brackets and captions are fixed text, so they stay even when a part is empty:
    // with no town or province the line still holds ",  ()".
    return e.direccion + QStringLiteral(", ") + e.poblacion + QStringLiteral(" (") + e.provincia + QStringLiteral(") ")
           + traducir(QStringLiteral("Telefono:")) + u' ' + e.telefono + u' ' + traducir(QStringLiteral("Fax:")) + u' '
           + e.fax + u' ' + traducir(QStringLiteral("E-Mail:")) + u' ' + e.email + u' '
           + traducir(QStringLiteral("Web:")) + u' ' + e.web;
}

} // namespace

Informe Escaparate_Apaisado(const HojaEscaparate& hoja)
{
    Informe inf = informe_hoja(QStringLiteral("Escaparate_Apaisado"), QStringLiteral("Apaisado"),
                               QPageLayout::Landscape, {100, 0, 250, 100});
    const QString verdana = QStringLiteral("Verdana");
    // Height zero keeps this section from taking room on the sheet; the page footer below is
    // treated alike.
    inf.cabecera_informe().alto = 0;

    Seccion& pag = inf.cabecera_pagina();
    pag.alto = 2010;
    pag.imagen(QStringLiteral("Logotipo"), 150, 165, 3975, 1695).a_tamano_propio();
    // Created without text; the agency's name is put in near the end, once it has been read.
    pag.etiqueta(QStringLiteral("Nombre_Empresa"), QString(), 4380, 360, 10830, 525).centrado().fuente =
        fuente_hoja(verdana, 14.25, true);
    pag.rectangulo(QStringLiteral("Cabecera"), 4335, 1425, 11295, 450).relleno(QColor(192, 192, 255)).borde(Qt::black);
    pag.etiqueta(QStringLiteral("Titulo_Cabecera"), QString(), 4365, 1470, 11235, 360).centrado().fuente =
        fuente_hoja(verdana, 14.25, true);

    Seccion& det = inf.detalle();
    // Ends exactly where the agency line does: Text_Empresa starts at 8580 and is 285 high, 8865
    // in all. Moving that label down means raising this height.
    det.alto = 8865;
    // The large frame and the four small ones lie over the same area: the small ones reach 5295 +
    // 5160 = 10455 across and 3825 + 3615 = 7440 down, the large one 10440 and 7320. Move one set
    // and the other has to follow.
    marco_foto(det, QStringLiteral("Imagen_Principal"), 90, 150, 10350, 7170);
    marco_foto(det, QStringLiteral("Mini_Imagen1"), 75, 150, 5160, 3615);
    marco_foto(det, QStringLiteral("Mini_Imagen2"), 5295, 150, 5160, 3615);
    marco_foto(det, QStringLiteral("Mini_Imagen3"), 75, 3825, 5160, 3615);
    marco_foto(det, QStringLiteral("Mini_Imagen4"), 5295, 3825, 5160, 3615);

    struct Celda {
        const char* cuadro;
        int x_cuadro, y_cuadro;
        // Names both controls of a pair, Etiqueta and Texto, so a value is found by its caption's
        // number. The table skips 8.
        int n, x_etiqueta, y_etiqueta, ancho_etiqueta;
        const char* titulo;
        int x_texto, y_texto, ancho_texto;
        const char* columna;
    };
    // Boxes and captions are not always numbered alike: the pairs are as the sheet lays them.
    static const Celda celdas[] = {
        {"Cuadro", 10590, 135, 1, 10590, 180, 2415, "Referencia", 10590, 585, 2355, "referencia"},
        {"Cuadro1", 10590, 990, 2, 10590, 1050, 2415, "Poblacion", 10590, 1440, 2355, "poblacion_casa"},
        {"Cuadro2", 10590, 1905, 3, 10620, 1965, 2355, "M²", 10605, 2355, 2355, "m2"},
        {"Cuadro3", 10590, 2775, 4, 10620, 2835, 2355, "M² Parcela", 10620, 3225, 2355, "parcela"},
        {"Cuadro4", 10590, 3660, 5, 10635, 3705, 2355, "Habitaciones", 10635, 4125, 2355, "habitaciones"},
        {"Cuadro5", 10590, 4545, 6, 10620, 4605, 2355, "Baños", 10620, 5010, 2355, "baños"},
        {"Cuadro6", 10605, 5445, 7, 10620, 5490, 2355, "Aseos", 10605, 5910, 2355, "aseos"},
        {"Cuadro7", 13230, 135, 9, 13230, 195, 2385, "Terraza", 13230, 585, 2370, "terraza"},
        {"Cuadro9", 13215, 1050, 10, 13215, 1110, 2385, "Garaje", 13215, 1500, 2370, "garaje"},
        {"Cuadro10", 13215, 1920, 11, 13230, 1980, 2385, "A/A", 13215, 2370, 2370, "aire_acondicionado"},
        {"Cuadro11", 13230, 2805, 12, 13230, 2850, 2385, "Tipo Alquiler", 13230, 3270, 2370, "modo"},
    };
    for (const Celda& c : celdas) {
        // Boxes share one size and differ only in position, so the table holds no width or height
        // for them.
        det.rectangulo(QLatin1String(c.cuadro), c.x_cuadro, c.y_cuadro, 2415, 360)
            .relleno(QColor(192, 192, 255))
            .borde(Qt::black);
        // Captions and columns are decoded as UTF-8 because some hold letters such as ñ or ²; the
        // box names are plain ASCII. Caption 7 is 300 high, the others 270.
        det.etiqueta(QStringLiteral("Etiqueta%1").arg(c.n), traducir(QString::fromUtf8(c.titulo)), c.x_etiqueta,
                     c.y_etiqueta, c.ancho_etiqueta, c.n == 7 ? 300 : 270)
            .centrado()
            .fuente = fuente_hoja(verdana, 11.25, true);
        // Only the two surface fields, 3 and 4, get the thousands pattern; the rest pass an empty
        // format.
        const bool miles = c.n == 3 || c.n == 4;
        det.campo(QStringLiteral("Texto%1").arg(c.n), QString::fromUtf8(c.columna), c.x_texto, c.y_texto, c.ancho_texto,
                  315)
            .centrado()
            .con_formato(miles ? QStringLiteral("#.##0") : QString())
            .fuente = fuente_hoja(verdana, 11.25);
    }
    det.imagen(QStringLiteral("Image_Certificado"), 13305, 4125, 2250, 1380).a_tamano_propio();
    det.rectangulo(QStringLiteral("Cuadro_Precio"), 10635, 6945, 4980, 450)
        .relleno(QColor(192, 192, 255))
        .borde(Qt::black);
    det.etiqueta(QStringLiteral("Precio"), QString(), 10680, 6975, 4905, 405).centrado().fuente = fuente_hoja(verdana,
                                                                                                              18, true);
    det.etiqueta(QStringLiteral("Text_Empresa"), QString(), 45, 8580, 15180, 285).centrado().fuente =
        fuente_hoja(verdana, 8.25);

    inf.pie_pagina().alto = 0;
    inf.pie_informe().alto = 360;

    // From here on controls are looked up by name, so this part has to follow the whole layout.
    poner_logotipo(inf, QStringLiteral("Logotipo"));
    const ColoresHoja col = colores_hoja();
    colorear_caja(inf.control(QStringLiteral("Cuadro")), col);
    colorear_caja(inf.control(QStringLiteral("Cuadro_Precio")), col);
    colorear_hoja(inf, col, 12);
    // Comes after colorear_hoja so that the general colouring cannot replace this colour.
    inf.poner_color_letra(QStringLiteral("Precio"), col.letra_datos); // this sheet paints the price as data
    // The agency of datos_empresa, else of the general settings, so the sheet always names it.
    if (const auto e = empresa_hoja(true)) {
        // When no agency is found, this label and Text_Empresa keep the empty text they were
        // created with.
        inf.poner_texto(QStringLiteral("Nombre_Empresa"), e->nombre);
        inf.poner_color_letra(QStringLiteral("Nombre_Empresa"), col.titulo);
        inf.poner_texto(QStringLiteral("Text_Empresa"), linea_empresa(*e));
        inf.poner_color_letra(QStringLiteral("Text_Empresa"), col.titulo);
    }

    // The row must be stored before poner_casa, which is handed inf.datos.filas on the next line.
    inf.datos = fila_hoja(hoja.id_casa);
    poner_casa(inf, inf.datos.filas);
    poner_fotos(inf, hoja);
    return inf;
}

} // namespace velmora
