/*
 * Gives the sheet layouts their common building steps: an A4 report with named sections, helpers
 * that draw controls under agreed names, and helpers that later find those controls by the same
 * names to set text, colours and pictures. Drawing and filling share nothing but these names, so a
 * rename on one side must be made on the other too. Colours and the currency symbol are taken from
 * g_ajustes at the moment of the call. mostrar_hoja stands on top: it runs a layout's builder and
 * shows the report it returned, or a message with the reason.
 */
#include "shop_window/marco_hoja.h"

#include "core/entorno_informes.h"
#include "core/pantalla.h"
#include "core/servicios.h"
#include "data/ajustes_programa.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/rutas.h"
#include "settings/ajustes_servicios.h"

#include <QImageReader>

namespace velmora {

ColoresHoja colores_hoja()
{
    // The braces fill ColoresHoja by position, so this order must stay that of its fields: titulo,
    // letras, letra_datos, tabla, bordes. Swapping two would still compile and would colour the
    // wrong parts.
    return {color_de(g_ajustes.html_color_titulo), color_de(g_ajustes.html_color_letras),
            color_de(g_ajustes.html_color_letra_datos), color_de(g_ajustes.html_color_tabla),
            color_de(g_ajustes.html_color_bordes)};
}

Informe informe_hoja(const QString& nombre, const QString& titulo, QPageLayout::Orientation orientacion,
                     Margenes margenes)
{
    Informe inf(nombre, titulo);
    inf.pagina.tamano = QPageSize(QPageSize::A4);
    inf.pagina.orientacion = orientacion;
    inf.pagina.margen_izquierdo = margenes.izquierdo;
    inf.pagina.margen_derecho = margenes.derecho;
    inf.pagina.margen_arriba = margenes.arriba;
    inf.pagina.margen_abajo = margenes.abajo;
    // The numbers in the section names do not follow the order on the page: the detail is 1, the
    // page header 2, the page footer 3, the report header 4 and the report footer 5.
    inf.cabecera_informe().nombre = QStringLiteral("Sección4");
    inf.cabecera_pagina().nombre = QStringLiteral("Sección2");
    inf.detalle().nombre = QStringLiteral("Sección1");
    inf.pie_pagina().nombre = QStringLiteral("Sección3");
    inf.pie_informe().nombre = QStringLiteral("Sección5");
    return inf;
}

Consulta fila_hoja(qint64 id_casa) { return Command2(id_casa); }

// The capitals are made after joining, so a type "Piso" gives "SE ALQUILA PISO"; a Null type
// leaves just the opening words and their blank.
QString titulo_hoja(const QVariant& tipo) { return (QStringLiteral("Se Alquila ") + tipo.toString()).toUpper(); }

QString precio_hoja(const QVariant& precio)
{
    return traducir(QStringLiteral("PRECIO:")) + u' ' + formato_importe(precio) + u' ' + g_ajustes.simbolo_moneda;
}

std::optional<QString> ruta_certificado(const QString& rating)
{
    // The rating becomes part of a file name, so "A" gives certificado/A.jpg while "../A", "x/A"
    // and "C:A" give nothing.
    if (rating.isEmpty() || rating == QLatin1String(".") || rating.contains(QLatin1String(".."))
        || rating.contains(u'/') || rating.contains(u'\\') || rating.contains(u':'))
        return std::nullopt;
    // A line feed, tab or NUL inside the rating refuses it; an ordinary blank is of another
    // category and passes.
    for (const QChar c : rating)
        if (c.category() == QChar::Other_Control) return std::nullopt;
    return ruta_datos(QStringLiteral("certificado/") + rating + QStringLiteral(".jpg"));
}

void poner_certificado(Informe& informe, const QString& control, const QVariant& rating)
{
    const QString r = rating.toString();
    // This must come before ruta_certificado, which also answers nothing for an empty rating:
    // without it the control would be hidden instead of left as it is.
    if (r.isEmpty()) return;
    const auto ruta = ruta_certificado(r);
    // The order matters: the path is dereferenced only once it is known to be there, and loading
    // is tried only on a file that exists. Failing at any of the three steps hides the control.
    if (!ruta || !existe_fichero(*ruta) || !informe.cargar_imagen(control, *ruta))
        informe.poner_visible(control, false);
}

QString linea_telefono_fax(const EmpresaHoja& e)
{
    QString l = traducir(QStringLiteral("Telefono:")) + u' ' + e.telefono;
    if (!e.fax.isEmpty()) l += u' ' + traducir(QStringLiteral("Fax:")) + u' ' + e.fax;
    return l;
}

void bloque_empresa(Informe& informe, const std::optional<EmpresaHoja>& empresa, const QColor& color)
{
    if (!empresa) return;
    // The names on the left must be those anadir_bloque_empresa gives its labels, as the text and
    // the colour reach them by name.
    const std::pair<const char*, QString> lineas[] = {
        {"Nombre_Empresa", empresa->nombre},
        {"Direccion", empresa->direccion},
        {"Poblacion", empresa->poblacion + QStringLiteral(", ") + empresa->provincia},
        {"TelefonoFax", linea_telefono_fax(*empresa)},
        {"EMail", empresa->email},
        {"web", empresa->web},
    };
    for (const auto& [nombre, texto] : lineas) {
        informe.poner_texto(QLatin1String(nombre), texto);
        informe.poner_color_letra(QLatin1String(nombre), color);
    }
}

void anadir_bloque_empresa(Seccion& s, int izquierda, const int (&arriba)[6])
{
    const char* lineas[] = {"Nombre_Empresa", "Direccion", "Poblacion", "TelefonoFax", "EMail", "web"};
    // The index pairs each name with its top in `arriba`, whose type admits exactly six values.
    // Row 0 is the agency's name, bold at 9 points; the rest are 8.25. The labels start empty and
    // bloque_empresa fills them.
    for (int i = 0; i < 6; ++i)
        s.etiqueta(QLatin1String(lineas[i]), QString(), izquierda, arriba[i], 4635, 285).centrado().fuente =
            fuente_hoja(QStringLiteral("Verdana"), i == 0 ? 9 : 8.25, i == 0);
}

void colorear_hoja(Informe& informe, const ColoresHoja& colores, int rasgos)
{
    colorear_caja(informe.control(QStringLiteral("Cabecera")), colores);
    informe.poner_color_letra(QStringLiteral("Titulo_Cabecera"), colores.letras);
    // The cells are numbered from 1, so `rasgos` is both their count and the last number.
    for (int n = 1; n <= rasgos; ++n) colorear_rasgo(informe, n, colores);
    colorear_caja(informe.control(QStringLiteral("Pie")), colores);
    // Goes through the names of all CAJAS_HOJA boxes, as no sheet is at hand here to tell which
    // ones the layout has.
    for (int i = 0; i < CAJAS_HOJA; ++i) informe.poner_color_borde(nombre_caja_hoja(i), colores.bordes);
    informe.poner_color_letra(QStringLiteral("Precio"), colores.letras);
}

void poner_casa(Informe& informe, const Consulta& c)
{
    // With no property row the title, the price and the label picture stay as the layout drew
    // them.
    if (c.vacia()) return;
    informe.poner_texto(QStringLiteral("Titulo_Cabecera"), titulo_hoja(c.valor(QStringLiteral("tipo"))));
    informe.poner_texto(QStringLiteral("Precio"), precio_hoja(c.valor(QStringLiteral("precio"))));
    poner_certificado(informe, QStringLiteral("Image_Certificado"), c.valor(QStringLiteral("certificado_energetico")));
}

void colorear_caja(Control* caja, const ColoresHoja& colores)
{
    // Callers hand over what informe.control found without checking it, so a layout lacking that
    // box arrives here as null and is skipped.
    if (!caja) return;
    caja->relleno(colores.tabla);
    // Passing back the box's own thickness changes the border's colour and keeps its width.
    caja->borde(colores.bordes, caja->grosor);
}

void colorear_rasgo(Informe& informe, int n, const ColoresHoja& colores)
{
    colorear_caja(informe.control(QStringLiteral("Cuadro%1").arg(n)), colores);
    informe.poner_color_letra(QStringLiteral("Etiqueta%1").arg(n), colores.letras);
    informe.poner_color_letra(QStringLiteral("Texto%1").arg(n), colores.letra_datos);
}

void anadir_rasgo(Seccion& s, const Rasgo& r, int ancho, int alto_cuadro, int alto_etiqueta, int alto_texto,
                  const Fuente& letra_etiqueta, const Fuente& letra_texto)
{
    // These are the colours of the bare design; colorear_rasgo finds the three controls by the
    // number in their names and replaces them with the sheet's colours.
    s.rectangulo(QStringLiteral("Cuadro%1").arg(r.n), r.x_cuadro, r.y_cuadro, ancho, alto_cuadro)
        .relleno(QColor(192, 192, 255))
        .borde(Qt::black);
    Control& e = s.etiqueta(QStringLiteral("Etiqueta%1").arg(r.n), traducir(r.titulo), r.x_etiqueta, r.y_etiqueta,
                            ancho, alto_etiqueta)
                     .centrado();
    e.fuente = letra_etiqueta;
    Control& t = s.campo(QStringLiteral("Texto%1").arg(r.n), r.columna, r.x_texto, r.y_texto, ancho, alto_texto)
                     .centrado()
                     .con_formato(r.formato);
    t.fuente = letra_texto;
}

Control& marco_foto(Seccion& s, const QString& nombre, int x, int y, int ancho, int alto)
{
    return s.imagen(nombre, x, y, ancho, alto).borde(Qt::black);
}

void poner_fotos(Informe& informe, const HojaEscaparate& hoja)
{
    for (int i = 0; i < CAJAS_HOJA; ++i) {
        const CajaHoja& caja = hoja.cajas[size_t(i)];
        // A box the layout does not have is passed over before its name is used on the report.
        if (!caja.existe) continue;
        const QString nombre = nombre_caja_hoja(i);
        informe.poner_visible(nombre, caja.visible);
        // The picture must already be in the box, read beforehand by leer_fotos_hoja; no file is
        // opened here. A hidden box gets none.
        if (caja.visible) informe.poner_imagen(nombre, caja.imagen);
    }
}

QString texto_notas(const QVariant& notas) { return notas.isNull() ? QString() : notas.toString(); }

void mostrar_hoja(const ConstruirHoja& construir, const HojaEscaparate& hoja, QWidget* padre)
{
    // Held in an optional because the report is built inside the try but shown after it; past the
    // catch it always has a value.
    std::optional<Informe> informe;
    try {
        informe = construir(hoja);
    } catch (const ErrorBD& e) {
        mensaje(traducir(QStringLiteral("Ocurrio un Error:")) + u' ' + e.descripcion());
        return;
    }
    // mostrar reports failure by its result and gives no reason, so a set text takes the place of
    // the exception's description.
    if (!informe->mostrar(padre))
        mensaje(traducir(QStringLiteral("Ocurrio un Error:")) + u' ' + QStringLiteral("no se pudo pintar la ficha."));
}

Fuente fuente_hoja(const QString& familia, double puntos, bool negrita)
{
    Fuente f;
    f.familia = familia;
    f.puntos = puntos;
    f.negrita = negrita;
    return f;
}

} // namespace velmora
