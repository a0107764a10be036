/*
 * Builds a portrait sheet with company lines, a title band, one to four photos, eight feature
 * boxes, and a description that may grow before the price band and energy label. The bands and
 * controls are laid out first, then coloured, then filled from the property's row. Growth is
 * bounded by sitio_en_la_hoja, which needs the final band heights, so the notes are cut to size
 * only once the layout is complete. That keeps the result on one sheet.
 */
#include "shop_window/escaparate_iconos.h"

#include "data/formatos.h"
#include "settings/ajustes_servicios.h"
#include "shop_window/marco_hoja.h"

#include <algorithm>

namespace velmora {

namespace {

// Twips left at the foot of the one sheet once every band has its designed height:
// as much as the description box may grow by.
qreal sitio_en_la_hoja(const Informe& inf)
{
    // The designed bands add up to 2085 + 645 + 12330 + 0 = 15060, and the margins come on top. A
    // taller band here directly reduces the room left for long notes.
    qreal usado = inf.pagina.margen_arriba + inf.pagina.margen_abajo;
    // The report footer holds nothing: it gives way rather than open a second sheet.
    for (const TipoSeccion t :
         {TipoSeccion::CabeceraInforme, TipoSeccion::CabeceraPagina, TipoSeccion::Detalle, TipoSeccion::PiePagina})
        usado += inf.seccion(t).alto;
    // Never negative, so a design that already fills the paper leaves the notes box at its own
    // height instead of shrinking it.
    return std::max<qreal>(0, inf.pagina.papel().height() - usado);
}

} // namespace

Informe Escaparate_Iconos(const HojaEscaparate& hoja)
{
    Informe inf = informe_hoja(QStringLiteral("Escaparate_Iconos"), QStringLiteral("Escaparate - Modelo Opciones"),
                               QPageLayout::Portrait, {1000, 0, 750, 500});
    const QString verdana = QStringLiteral("Verdana");

    Seccion& cab = inf.cabecera_informe();
    cab.alto = 2085;
    cab.imagen(QStringLiteral("Logotipo"), 5880, 45, 3975, 1695).a_tamano_propio();
    const int tops[] = {75, 390, 720, 1050, 1365, 1665};
    anadir_bloque_empresa(cab, 300, tops);

    Seccion& pag = inf.cabecera_pagina();
    pag.alto = 645;
    pag.rectangulo(QStringLiteral("Cabecera"), 180, 75, 9675, 450).relleno(QColor(192, 192, 255)).borde(Qt::black);
    pag.etiqueta(QStringLiteral("Titulo_Cabecera"), QStringLiteral("SE VENDE CHALET ADOSADO"), 195, 105, 9630, 390)
        .centrado()
        .fuente = fuente_hoja(verdana, 14.25, true);

    Seccion& det = inf.detalle();
    det.alto = 12330;
    // The large box lies over the four small ones. This works because the templates for this
    // layout show either the large box or small ones and hide the rest.
    marco_foto(det, QStringLiteral("Imagen_Principal"), 225, 0, 9600, 6420);
    marco_foto(det, QStringLiteral("Mini_Imagen1"), 240, 0, 4785, 3150);
    marco_foto(det, QStringLiteral("Mini_Imagen2"), 5070, 0, 4785, 3150);
    marco_foto(det, QStringLiteral("Mini_Imagen3"), 240, 3195, 4785, 3150);
    marco_foto(det, QStringLiteral("Mini_Imagen4"), 5070, 3195, 4785, 3150);
    const QString miles = QStringLiteral("#.##0");
    // Each entry holds its number, three left and top pairs, the caption, the column it shows and
    // a number format, given only for the two areas. The eight entries match the 8 passed to
    // colorear_hoja below; keep both in step.
    const Rasgo rasgos[] = {
        {1, 255, 6540, 255, 6615, 255, 6990, QStringLiteral("Referencia"), QStringLiteral("referencia"), {}},
        {2, 2715, 6540, 2715, 6615, 2715, 6990, QStringLiteral("Poblacion"), QStringLiteral("poblacion_casa"), {}},
        {3, 5175, 6540, 5190, 6615, 5175, 6975, QStringLiteral("M²"), QStringLiteral("m2"), miles},
        {4, 7665, 6540, 7665, 6615, 7665, 7005, QStringLiteral("M² Parcela"), QStringLiteral("parcela"), miles},
        {5, 240, 7365, 240, 7455, 240, 7830, QStringLiteral("Habitaciones"), QStringLiteral("habitaciones"), {}},
        {6, 2700, 7365, 2700, 7455, 2700, 7830, QStringLiteral("Baños"), QStringLiteral("baños"), {}},
        {7, 5160, 7365, 5175, 7455, 5160, 7830, QStringLiteral("Terraza"), QStringLiteral("terraza"), {}},
        {8, 7650, 7365, 7650, 7455, 7650, 7830, QStringLiteral("Tipo Alquiler"), QStringLiteral("modo"), {}},
    };
    for (const Rasgo& r : rasgos)
        anadir_rasgo(det, r, 2145, 360, 210, 315, fuente_hoja(verdana, 9, true), fuente_hoja(verdana, 9));
    // Long notes grow the box, pushing the price band and the energy label down, as far
    // as the sheet has room (below); what still does not fit is cut with a visible mark.
    det.etiqueta(QStringLiteral("Etiqueta_Notas"), QStringLiteral("Descripción del inmueble..."), 240, 8280, 9675, 1740)
        .que_crece()
        .fuente = fuente_hoja(QStringLiteral("Segoe UI"), 12);
    det.rectangulo(QStringLiteral("Pie"), 210, 10065, 9675, 450).relleno(QColor(192, 192, 255)).borde(Qt::black);
    det.etiqueta(QStringLiteral("Precio"), QString(), 225, 10095, 9675, 405).centrado().fuente = fuente_hoja(verdana,
                                                                                                             18, true);
    // Its lower edge sets the band height: 10605 + 1725 = 12330.
    det.imagen(QStringLiteral("Image_Certificado"), 7620, 10605, 2265, 1725).a_tamano_propio();

    inf.pie_pagina().alto = 0;
    inf.pie_informe().alto = 360;

    poner_logotipo(inf, QStringLiteral("Logotipo"));
    const ColoresHoja col = colores_hoja();
    bloque_empresa(inf, empresa_hoja(false), col.titulo);
    colorear_hoja(inf, col, 8);

    inf.datos = fila_hoja(hoja.id_casa);
    // Runs before the notes are set, so the shortened text below is the one that stays in the box.
    poner_casa(inf, inf.datos.filas);
    if (!inf.datos.filas.vacia()) {
        // A copy used only for measuring: the real box keeps its designed height and its ability
        // to grow. The copy is a fixed box of the greatest height allowed, so with 800 twips free
        // the notes are cut to fit 1740 + 800 = 2540. The real box then has no text that would
        // push it past the sheet.
        Control mayor = *inf.control(QStringLiteral("Etiqueta_Notas"));
        mayor.crece = false;
        // The conversion drops fractions, so the measured height never exceeds the free room.
        mayor.alto += int(sitio_en_la_hoja(inf));
        // The empty argument is the ending to reserve room for: the price has its own band here.
        inf.poner_texto(QStringLiteral("Etiqueta_Notas"),
                        recortar_para_caber(mayor, texto_notas(inf.datos.filas.valor(QStringLiteral("notas"))),
                                            QString(), inf.fuente));
    }
    poner_fotos(inf, hoja);
    return inf;
}

} // namespace velmora
