/*
 * Fills a caller's Informe with the page and bands that receipts share, by adding controls to a
 * Seccion or changing those already there. All positions are in twips. Page margins and band
 * heights must be final before the concept's growth limit is worked out, since that reads them
 * once.
 */
#include "core/informe_recibo.h"

#include <algorithm>

namespace velmora {

// The point turns grouping on and the two places after the comma set the decimals, so
// formatear_valor prints 1234.5 as "1.234,50".
QString formato_importe_recibo() { return QStringLiteral("#.##0,00"); }

void pagina_recibo(Informe& i, bool nombres)
{
    i.pagina.margen_izquierdo = 1000;
    i.pagina.margen_derecho = 1000;
    i.pagina.margen_arriba = 500;
    i.pagina.margen_abajo = 1440;
    i.pie_informe().alto = 360;
    // Margins and footer height apply either way; only the names, by which seccion() finds a band,
    // are optional.
    if (!nombres) return;
    i.cabecera_informe().nombre = QStringLiteral("Sección4");
    i.cabecera_pagina().nombre = QStringLiteral("Sección2");
    i.detalle().nombre = QStringLiteral("Sección1");
    i.pie_pagina().nombre = QStringLiteral("Sección3");
    i.pie_informe().nombre = QStringLiteral("Sección5");
}

void lineas_mes_recibo(Seccion& s, const std::array<const char*, 6>& n, int izquierda, int arriba, int alto,
                       const Fuente& letra, const Fuente& negrita)
{
    const QColor gris(224, 224, 224);
    s.etiqueta(QLatin1String(n[0]), QStringLiteral("Mes del Pago:"), izquierda, arriba, 1455, alto).fuente = letra;
    s.campo(QLatin1String(n[1]), QStringLiteral("mes"), izquierda + 1470, arriba, 1380, alto)
        .centrado()
        .relleno(gris)
        .fuente = letra;
    s.etiqueta(QLatin1String(n[2]), QStringLiteral("Año:"), izquierda + 2985, arriba, 600, alto).fuente = letra;
    s.campo(QLatin1String(n[3]), QStringLiteral("año"), izquierda + 3645, arriba, 705, alto)
        .centrado()
        .relleno(gris)
        .fuente = letra;
    // This offset is fixed, so an `alto` above 300 would run the first line into this caption.
    s.etiqueta(QLatin1String(n[4]), QStringLiteral("Pagos Adicionales:"), izquierda - 15, arriba + 300, 2340, 225)
        .fuente = negrita;
    s.campo(QLatin1String(n[5]), QStringLiteral("concepto"), izquierda - 15, arriba + 525, 8715, 270)
        .que_crece()
        .fuente = letra;
}

void concepto_hasta_la_hoja(Informe& i, const QString& control)
{
    Control* c = i.control(control);
    if (!c) return;
    // On A4 upright this is 16837 - 500 - 1440 = 14897; with bands adding up to 9000, a concept
    // 270 high may reach 270 + 5897 = 6167.
    const int hoja = int(i.pagina.papel().height()) - i.pagina.margen_arriba - i.pagina.margen_abajo;
    const int ocupado = i.cabecera_informe().alto + i.cabecera_pagina().alto + i.pie_pagina().alto + i.detalle().alto;
    // Bands that already fill the sheet leave the concept its laid-out height, never less.
    c->crece_hasta(c->alto + std::max(0, hoja - ocupado));
}

ControlesImporteRecibo fila_importe_recibo(Seccion& s, const FilaImporteRecibo& f, const ColumnasImporteRecibo& c,
                                           const QString& simbolo, const Fuente& letra)
{
    Control& e = s.etiqueta(QLatin1String(f.etiqueta), QString::fromUtf8(f.texto), c.etiqueta,
                            f.arriba_etiqueta ? f.arriba_etiqueta : f.arriba, c.ancho_etiqueta, c.alto_etiqueta)
                     .a_la_derecha();
    e.fuente = letra;
    Control& v = s.campo(QLatin1String(f.campo), QLatin1String(f.columna), c.campo, f.arriba, c.ancho_campo, c.alto)
                     .a_la_derecha()
                     .con_formato(formato_importe_recibo());
    v.fuente = letra;
    Control& m = s.etiqueta(QLatin1String(f.simbolo), simbolo, c.simbolo, f.arriba, c.ancho_simbolo, c.alto);
    m.fuente = letra;
    // These references outlive later additions, so the section's storage must not move its
    // controls.
    return {e, v, m};
}

} // namespace velmora
