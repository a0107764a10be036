/*
 * Builds one portrait sheet in two passes. The first lays out the bands and their named controls
 * at fixed positions in twips; the second puts in the logo, the agency, the colours, the
 * property's row and the photos. The layout has to come first, because the second pass works on
 * controls that must already be in the report. The finished report is returned to the caller and
 * is not shown from here.
 */
#include "shop_window/escaparate_moderno.h"

#include "core/entorno_informes.h"
#include "data/formatos.h"
#include "settings/ajustes_servicios.h"
#include "shop_window/marco_hoja.h"

namespace velmora {

Informe Escaparate_Moderno(const HojaEscaparate& hoja)
{
    Informe inf = informe_hoja(QStringLiteral("Escaparate_Moderno"), QStringLiteral("Escaparate - Modelo Opciones"),
                               QPageLayout::Portrait, {1000, 0, 750, 500});
    const QString verdana = QStringLiteral("Verdana");

    Seccion& cab = inf.cabecera_informe();
    cab.alto = 2745;
    cab.imagen(QStringLiteral("Logotipo"), 5835, 330, 3975, 1695).a_tamano_propio();
    const int tops[] = {360, 675, 1005, 1335, 1650, 1950};
    anadir_bloque_empresa(cab, 300, tops);

    Seccion& pag = inf.cabecera_pagina();
    pag.alto = 870;
    pag.rectangulo(QStringLiteral("Cabecera"), 180, 75, 9780, 450).relleno(QColor(192, 192, 255)).borde(Qt::black);
    pag.etiqueta(QStringLiteral("Titulo_Cabecera"), QStringLiteral("SE VENDE CHALET ADOSADO"), 195, 105, 9750, 390)
        .centrado()
        .fuente = fuente_hoja(verdana, 14.25, true);

    // The detail ends at the energy label's bottom edge so that the sheet keeps to one page.
    Seccion& det = inf.detalle();
    det.alto = 11940;
    // The main photo and the four small ones share the same area at the top of the detail, so they
    // cannot all be seen whole; the visibility set in hoja's boxes decides which appear.
    marco_foto(det, QStringLiteral("Imagen_Principal"), 255, 0, 9540, 6660);
    marco_foto(det, QStringLiteral("Mini_Imagen1"), 210, 0, 4785, 3150);
    marco_foto(det, QStringLiteral("Mini_Imagen2"), 5040, 0, 4785, 3150);
    marco_foto(det, QStringLiteral("Mini_Imagen3"), 210, 3195, 4785, 3150);
    marco_foto(det, QStringLiteral("Mini_Imagen4"), 5040, 3210, 4785, 3150);
    const QString miles = QStringLiteral("#.##0");
    // Two rows of four features, the second 960 twips below the first (7305 and 8265). Only the
    // two areas take the thousands format.
    const Rasgo rasgos[] = {
        {1, 375, 7305, 375, 7365, 375, 7710, QStringLiteral("Referencia"), QStringLiteral("referencia"), {}},
        {2, 2625, 7305, 2625, 7365, 2625, 7710, QStringLiteral("Poblacion"), QStringLiteral("poblacion_casa"), {}},
        {3, 4890, 7305, 4905, 7365, 4890, 7710, QStringLiteral("M²"), QStringLiteral("m2"), miles},
        {4, 7155, 7305, 7155, 7365, 7155, 7710, QStringLiteral("M² Parcela"), QStringLiteral("parcela"), miles},
        {5, 360, 8265, 360, 8340, 360, 8685, QStringLiteral("Habitaciones"), QStringLiteral("habitaciones"), {}},
        {6, 2610, 8265, 2610, 8340, 2610, 8685, QStringLiteral("Baños"), QStringLiteral("baños"), {}},
        {7, 4875, 8265, 4890, 8340, 4875, 8685, QStringLiteral("Terraza"), QStringLiteral("terraza"), {}},
        {8, 7140, 8265, 7140, 8340, 7140, 8685, QStringLiteral("Tipo Alquiler"), QStringLiteral("modo"), {}},
    };
    for (const Rasgo& r : rasgos)
        anadir_rasgo(det, r, 2175, 375, 375, 375, fuente_hoja(verdana, 9, true), fuente_hoja(verdana, 9));
    det.rectangulo(QStringLiteral("Pie"), 195, 9675, 9405, 450).relleno(QColor(192, 192, 255)).borde(Qt::black);
    det.etiqueta(QStringLiteral("Precio"), QString(), 225, 9690, 9360, 405).centrado().fuente = fuente_hoja(verdana, 18,
                                                                                                            true);
    // Top 10215 plus height 1725 gives 11940, the height of the detail; change them together.
    det.imagen(QStringLiteral("Image_Certificado"), 7335, 10215, 2265, 1725).a_tamano_propio();

    inf.pie_pagina().alto = 0;
    inf.pie_informe().alto = 0;

    // Initialise: logo, agency, colours, then the property's own lines.
    poner_logotipo(inf, QStringLiteral("Logotipo"));
    const ColoresHoja col = colores_hoja();
    bloque_empresa(inf, empresa_hoja(false), col.titulo);
    // 8 is the highest number in rasgos, so it has to follow when a feature is added.
    colorear_hoja(inf, col, 8);

    inf.datos = fila_hoja(hoja.id_casa);
    // This works on the row just stored in inf, so fila_hoja must come before it.
    poner_casa(inf, inf.datos.filas);
    poner_fotos(inf, hoja);
    return inf;
}

} // namespace velmora
