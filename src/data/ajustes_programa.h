#pragma once
// Settings read at start-up: the HTML pages' colours, the receipt settings, the
// currency symbol and the tax label.

#include <QString>

namespace velmora {

struct AjustesPrograma {
    // HTML page colours (colour numbers).
    QString html_color_letras;
    QString html_color_letra_datos;
    QString html_color_titulo;
    QString html_color_tabla;
    long html_color_bordes = 0;

    // Receipts, currency and tax label.
    bool emitir_recibos = true;
    QString serie_factura;
    QString numero_factura_inicial;
    QString simbolo_moneda;
    QString texto_impuesto;
};

extern AjustesPrograma g_ajustes;

} // namespace velmora
