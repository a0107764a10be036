/*
 * Builds a landscape sheet with one large photo between two columns of small ones, and under them
 * feature lines, notes, price and a contact band. The whole design sits in the detail band, and
 * its captions start as placeholder texts. When the property's row is found, they are replaced by
 * caption plus value, with valor_linea turning each stored value into text; the contact lines come
 * from the company record in the same branch. Without a row the placeholders stay and the photos
 * are still placed.
 */
#include "shop_window/escaparate_apaisado_a.h"

#include "data/ajustes_programa.h"
#include "data/formatos.h"
#include "settings/ajustes_servicios.h"
#include "shop_window/marco_hoja.h"

namespace velmora {

namespace {

// A value as the feature lines print it: numbers plainly ("85,6"), texts as stored, Null as nothing.
QString valor_linea(const QVariant& v)
{
    // The type is tested as well as the conversion, because a text such as "007" also converts to
    // a number: it must print as stored, while a numeric 85.6 goes through formato_numero and
    // prints "85,6".
    if (v.isNull()) return QString();
    bool numero = false;
    const double d = v.toDouble(&numero);
    if (numero && v.typeId() != QMetaType::QString) return formato_numero(d);
    return v.toString();
}

} // namespace

QString linea_terreno_o_terraza(const QVariant& parcela, const QVariant& terraza)
{
    // The plot wins when both exist: parcela 250 with terraza "Si" gives "Terreno: 250". With
    // parcela 0 or Null the terrace decides, and "si" or "SI" count as well as "Si".
    if (!parcela.isNull() && parcela.toDouble() > 0) return QStringLiteral("Terreno: ") + valor_linea(parcela);
    return terraza.toString().compare(QLatin1String("Si"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Terraza: Sí")
                                                                                     : QString();
}

Informe Escaparate_Apaisado_A(const HojaEscaparate& hoja)
{
    Informe inf = informe_hoja(QStringLiteral("Escaparate_Apaisado_A"), QStringLiteral("Ficha Apaisada 5 Fotos"),
                               QPageLayout::Landscape, {100, 0, 250, 100});
    const QString segoe = QStringLiteral("Segoe UI");
    // With the other four bands at height 0, positions in the detail band are in effect positions
    // on the sheet.
    for (Seccion* s : {&inf.cabecera_informe(), &inf.cabecera_pagina(), &inf.pie_pagina(), &inf.pie_informe()})
        s->alto = 0;

    Seccion& det = inf.detalle();
    det.alto = 11115;
    det.imagen(QStringLiteral("Logotipo"), 12450, 165, 3975, 1695).a_tamano_propio();
    det.etiqueta(QStringLiteral("Titulo_Cabecera"), QStringLiteral("SE VENDE APARTAMENTO"), 195, 1620, 16230, 360)
        .centrado()
        .fuente = fuente_hoja(segoe, 12, true);
    // The small photos take two rows, 1995 to 4845 and 4905 to 7755, and the large one spans both:
    // 1995 + 5760 = 7755. Resizing one means adjusting the others. Under the five-photo template
    // slot 1 goes to the large box, slots 2 and 3 to the upper left and right, and slots 4 and 5
    // to the lower left and right.
    marco_foto(det, QStringLiteral("Mini_Imagen1"), 195, 1995, 4155, 2850);
    marco_foto(det, QStringLiteral("Mini_Imagen3"), 195, 4905, 4155, 2850);
    marco_foto(det, QStringLiteral("Imagen_Principal"), 4395, 1995, 7815, 5760);
    marco_foto(det, QStringLiteral("Mini_Imagen2"), 12270, 1995, 4155, 2850);
    marco_foto(det, QStringLiteral("Mini_Imagen4"), 12270, 4905, 4155, 2850);

    det.etiqueta(QStringLiteral("Etiqueta_Referencia"), QStringLiteral("Referencia:"), 225, 7815, 4170, 270).fuente =
        fuente_hoja(segoe, 12);
    det.etiqueta(QStringLiteral("Etiqueta_Situacion"), QStringLiteral("Situación"), 14025, 7815, 2385, 270)
        .a_la_derecha()
        .fuente = fuente_hoja(segoe, 12);
    det.etiqueta(QStringLiteral("Etiqueta_Hab"), QStringLiteral("Dormitorios:"), 225, 8190, 2355, 270).fuente =
        fuente_hoja(segoe, 12, true);
    det.etiqueta(QStringLiteral("Etiqueta_Ba"), QStringLiteral("Baños"), 2610, 8190, 2355, 270).fuente =
        fuente_hoja(segoe, 12, true);
    det.etiqueta(QStringLiteral("Etiqueta_M2"), QStringLiteral("M²"), 5010, 8190, 2355, 270).fuente =
        fuente_hoja(segoe, 12, true);
    det.etiqueta(QStringLiteral("Etiqueta_M2t"), QStringLiteral("M² Terraza"), 7395, 8190, 2385, 270).fuente =
        fuente_hoja(segoe, 12, true);
    // A fixed box: long notes are cut at its edges.
    det.etiqueta(QStringLiteral("Notas"), QString(), 225, 8700, 13800, 1245).fuente = fuente_hoja(segoe, 12);
    det.imagen(QStringLiteral("Image_Certificado"), 14160, 8220, 2265, 1725).a_tamano_propio();
    det.etiqueta(QStringLiteral("Precio"), QString(), 225, 10020, 16245, 405).centrado().fuente =
        fuente_hoja(segoe, 15.75, true);
    det.rectangulo(QStringLiteral("Cuadro_Datos"), 165, 10575, 16350, 450)
        .relleno(QColor(192, 192, 255))
        .borde(Qt::black);
    det.etiqueta(QStringLiteral("Etiqueta_Email"), QStringLiteral("Email:"), 225, 10665, 4800, 300)
        .color(Qt::white)
        .fuente = fuente_hoja(segoe, 12, true);
    // This box spans the band and overlaps the email and web boxes on the same line. Only the
    // alignment (left, centre, right) keeps the three texts apart, so it must not be changed in
    // one of them alone.
    det.etiqueta(QStringLiteral("Etiqueta_Telefono"), QStringLiteral("Telf:  Movil:"), 210, 10665, 16305, 300)
        .centrado()
        .color(Qt::white)
        .fuente = fuente_hoja(segoe, 12, true);
    det.etiqueta(QStringLiteral("Etiqueta_Web"), QStringLiteral("Web:"), 11655, 10665, 4830, 300)
        .a_la_derecha()
        .color(Qt::white)
        .fuente = fuente_hoja(segoe, 12, true);

    poner_logotipo(inf, QStringLiteral("Logotipo"));
    const ColoresHoja col = colores_hoja();
    // Goes through the box names common to the layouts, Mini_Imagen5 and Mini_Imagen6 included,
    // though this sheet has no such boxes.
    for (int i = 0; i < CAJAS_HOJA; ++i) inf.poner_color_borde(nombre_caja_hoja(i), Qt::white);
    if (Control* c = inf.control(QStringLiteral("Cuadro_Datos"))) c->relleno(col.tabla);
    // Replaces the white given in the layout with the configured colours.
    inf.poner_color_letra(QStringLiteral("Etiqueta_Email"), col.letra_datos);
    inf.poner_color_letra(QStringLiteral("Etiqueta_Telefono"), col.letra_datos);
    inf.poner_color_letra(QStringLiteral("Etiqueta_Web"), col.letras);

    inf.datos = fila_hoja(hoja.id_casa);
    const Consulta& c = inf.datos.filas;
    if (!c.vacia()) {
        // The names are decoded as UTF-8 because one of them, "baños", is not plain ASCII.
        const auto v = [&c](const char* columna) { return valor_linea(c.valor(QString::fromUtf8(columna))); };
        inf.poner_texto(QStringLiteral("Etiqueta_Referencia"), QStringLiteral("Referencia: ") + v("referencia"));
        inf.poner_texto(QStringLiteral("Etiqueta_Hab"), QStringLiteral("Dormitorios: ") + v("habitaciones"));
        inf.poner_texto(QStringLiteral("Etiqueta_Situacion"), QStringLiteral("Alquiler: ") + v("modo"));
        inf.poner_texto(QStringLiteral("Etiqueta_Ba"), QStringLiteral("Baños: ") + v("baños"));
        inf.poner_texto(QStringLiteral("Etiqueta_M2"), QStringLiteral("M²: ") + v("m2"));
        // An empty result also wipes the placeholder "M² Terraza", so a property with neither plot
        // nor terrace shows nothing here.
        inf.poner_texto(QStringLiteral("Etiqueta_M2t"), linea_terreno_o_terraza(c.valor(QStringLiteral("parcela")),
                                                                                c.valor(QStringLiteral("terraza"))));
        inf.poner_texto(QStringLiteral("Notas"), texto_notas(c.valor(QStringLiteral("notas"))));
        poner_casa(inf, c);
        // Set after poner_casa, so this text is the one that stays in the box. Unlike the feature
        // lines, the amount is formatted with formato_importe.
        inf.poner_texto(QStringLiteral("Precio"), traducir(QStringLiteral("Precio:")) + u' '
                                                      + formato_importe(c.valor(QStringLiteral("precio"))) + u' '
                                                      + g_ajustes.simbolo_moneda);
        // With no company record the three contact texts are emptied, so that no bare "Email:" or
        // "Web:" caption prints.
        const auto e = empresa_hoja(false);
        inf.poner_texto(QStringLiteral("Etiqueta_Email"), e ? QStringLiteral("Email: ") + e->email : QString());
        inf.poner_texto(QStringLiteral("Etiqueta_Telefono"),
                        e ? QStringLiteral("Telf: ") + e->telefono + QStringLiteral(" Movil: ") + e->telefono1
                          : QString());
        inf.poner_texto(QStringLiteral("Etiqueta_Web"), e ? QStringLiteral("Web:") + e->web : QString());
    }
    poner_fotos(inf, hoja);
    return inf;
}

} // namespace velmora
