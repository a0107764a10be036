#pragma once
// Bands the printed receipts share (a client's receipt and a payment to an owner, one
// or a month of them): the page, the month and year lines over the additional
// payments' concept, and the rows of amounts with their caption and currency symbol.

#include "core/informes.h"

#include <array>

namespace velmora {

// Amounts on a receipt: "1.234,56".
QString formato_importe_recibo();

// The receipt page: 1000 twips of margin left and right, 500 at the top, 1440 at the
// bottom, the report footer 360 high; with `nombres`, the sections are named as the
// layouts name them (Sección4, Sección2, Sección1, Sección3, Sección5).
void pagina_recibo(Informe& i, bool nombres = true);

// "Mes del Pago:" and the month, "Año:" and the year (both shaded), and below them
// "Pagos Adicionales:" (bold) over the concept, which grows; from (izquierda, arriba),
// lines `alto` high. `nombres`: the six controls' names in that order.
void lineas_mes_recibo(Seccion& s, const std::array<const char*, 6>& nombres, int izquierda, int arriba, int alto,
                       const Fuente& letra, const Fuente& negrita);

// A receipt block as tall as its sheet (a month of receipts, one a sheet): the concept
// `control`, which grows, grows only as far as the sheet leaves room under the block,
// so that no block runs onto a sheet of its own; past that its last line ends with "…".
void concepto_hasta_la_hoja(Informe& i, const QString& control);

// One row of amounts: the caption (right-aligned), the column's amount (right-aligned,
// "#.##0,00") and the currency symbol.
struct FilaImporteRecibo {
    const char* etiqueta;
    const char* texto;
    const char* campo;
    const char* columna;
    const char* simbolo;
    int arriba;
    int arriba_etiqueta; // 0: the caption's top is the row's
};
// Where a layout puts the three: left edge and width of each, the row's height and
// the caption's (which may differ).
struct ColumnasImporteRecibo {
    int etiqueta, ancho_etiqueta;
    int campo, ancho_campo;
    int simbolo, ancho_simbolo;
    int alto;
    int alto_etiqueta;
};
struct ControlesImporteRecibo {
    Control& etiqueta;
    Control& campo;
    Control& simbolo;
};
ControlesImporteRecibo fila_importe_recibo(Seccion& s, const FilaImporteRecibo& f, const ColumnasImporteRecibo& c,
                                           const QString& simbolo, const Fuente& letra);

} // namespace velmora
