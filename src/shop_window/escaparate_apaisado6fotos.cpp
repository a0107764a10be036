/*
 * Builds a landscape sheet with six photos in two rows and one text box that holds the notes
 * followed by the price. The controls are laid out first at fixed positions; colours, company
 * name, property texts and photos are then set on them by control name, so a name must match in
 * both halves. The property's row is stored in the report itself and read back from there.
 */
#include "shop_window/escaparate_apaisado6fotos.h"

#include "data/ajustes_programa.h"
#include "data/formatos.h"
#include "settings/ajustes_servicios.h"
#include "shop_window/marco_hoja.h"

namespace velmora {

QString linea_notas_precio(const QVariant& notas, const QVariant& precio)
{
    // The price is written plainly here: no grouping, no fixed decimals.
    const QString importe = precio.isNull() ? QString() : formato_numero(precio.toDouble());
    // A Null price leaves the amount empty but keeps the label and the symbol. With 1250.5 and the
    // symbol €, the ending reads " Precio:  1250,5 €".
    return texto_notas(notas) + QStringLiteral(" Precio:  ") + importe + u' ' + g_ajustes.simbolo_moneda;
}

Informe Escaparate_Apaisado6Fotos(const HojaEscaparate& hoja)
{
    Informe inf = informe_hoja(QStringLiteral("Escaparate_Apaisado6Fotos"), QStringLiteral("Apaisado"),
                               QPageLayout::Landscape, {100, 0, 250, 100});
    inf.cabecera_informe().alto = 0;

    Seccion& pag = inf.cabecera_pagina();
    pag.alto = 1695;
    pag.imagen(QStringLiteral("Logotipo"), 150, 0, 3975, 1695).a_tamano_propio();
    pag.etiqueta(QStringLiteral("Nombre_Empresa"), QString(), 4185, 75, 9615, 525).centrado().fuente =
        fuente_hoja(QStringLiteral("Verdana"), 14.25, true);
    pag.rectangulo(QStringLiteral("Cabecera"), 4170, 1215, 9870, 450).relleno(QColor(192, 192, 255)).borde(Qt::black);
    // Also the font of the notes box below, so a change here alters how much of the notes fits.
    Fuente titulo = fuente_hoja(QStringLiteral("Segoe UI"), 14.25, true);
    titulo.cursiva = true;
    pag.etiqueta(QStringLiteral("Titulo_Cabecera"), QString(), 4185, 1260, 9855, 360).centrado().fuente = titulo;
    pag.imagen(QStringLiteral("Image_Certificado"), 14205, 285, 2250, 1380).a_tamano_propio();

    Seccion& det = inf.detalle();
    // Ends where the notes box ends: 7530 + 1335 = 8865.
    det.alto = 8865;
    // Upper row 1, 2, 5; lower row 3, 4, 6.
    marco_foto(det, QStringLiteral("Mini_Imagen1"), 75, 150, 5430, 3615);
    marco_foto(det, QStringLiteral("Mini_Imagen2"), 5580, 150, 5430, 3615);
    marco_foto(det, QStringLiteral("Mini_Imagen5"), 11100, 150, 5430, 3615);
    marco_foto(det, QStringLiteral("Mini_Imagen3"), 75, 3825, 5430, 3615);
    marco_foto(det, QStringLiteral("Mini_Imagen4"), 5580, 3825, 5430, 3615);
    marco_foto(det, QStringLiteral("Mini_Imagen6"), 11100, 3825, 5430, 3615);
    // A fixed box: notes too long for it are cut so that the price still prints.
    det.etiqueta(QStringLiteral("Text_Notas"), QString(), 45, 7530, 15855, 1335).fuente = titulo;

    inf.pie_pagina().alto = 0;
    inf.pie_informe().alto = 360;

    poner_logotipo(inf, QStringLiteral("Logotipo"));
    const ColoresHoja col = colores_hoja();
    // 0 because this layout has no feature boxes; the sheet that lays out eight of them passes 8.
    colorear_hoja(inf, col, 0);
    if (const auto e = empresa_hoja(false)) {
        inf.poner_texto(QStringLiteral("Nombre_Empresa"), e->nombre);
        inf.poner_color_letra(QStringLiteral("Nombre_Empresa"), col.titulo);
    }

    inf.datos = fila_hoja(hoja.id_casa);
    const Consulta& c = inf.datos.filas;
    if (!c.vacia()) {
        const QString precio = linea_notas_precio(QVariant(), c.valor(QStringLiteral("precio")));
        // The price goes in as the ending that needs room, and what comes back is the shortened
        // notes alone, hence the join on the next line. The dereference relies on Text_Notas
        // having been added above.
        const QString notas = recortar_para_caber(*inf.control(QStringLiteral("Text_Notas")),
                                                  texto_notas(c.valor(QStringLiteral("notas"))), precio, inf.fuente);
        inf.poner_texto(QStringLiteral("Text_Notas"), notas + precio);
        poner_casa(inf, c);
    }
    // Outside the test for a row: the photos are placed even when the property was not found.
    poner_fotos(inf, hoja);
    return inf;
}

} // namespace velmora
