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

// The currency symbol written after amounts: the configured one, or "€" while none is set.
inline QString simbolo_moneda()
{
    return g_ajustes.simbolo_moneda.isEmpty() ? QStringLiteral("€") : g_ajustes.simbolo_moneda;
}

} // namespace velmora
