/*
 * Computes where the main window's controls go, using rectangles alone and touching no widget.
 * medidas_diseno gives the design layout, and recolocar takes a copy of such a layout and returns
 * it fitted to a window size, in the same units.
 */
#include "main_window/disposicion.h"

#include <algorithm>

namespace velmora {

MedidasPrincipal medidas_diseno()
{
    MedidasPrincipal m;
    m.Frame_Cabecera = QRect(60, 30, 11880, 495);
    m.Picture_Principal = QRect(75, 60, 11760, 405);
    m.Label_Principal = QRect(60, -15, 11490, 360);
    const int lefts[PUESTOS_BARRA] = {135, 1290, 2475, 3630, 4800, 5970, 7125, 8310, 9495, 10680};
    for (int i = 0; i < PUESTOS_BARRA; ++i) m.barra[i] = QRect(lefts[i], 525, 1155, 975);
    m.Picture_Citas_Hoy = QRect(10680, 525, 1155, 975);
    m.Text_Referencia = QRect(195, 1500, 1020, 270);
    m.Picture_Linea = QRect(120, 1545, 11760, 120);
    m.Picture_Texto = QRect(120, 1860, 3345, 345);
    m.Frame_Fechas = QRect(1785, 1695, 10095, 630);
    m.grid_disponibilidad = QRect(1785, 2325, 10095, 3900);
    m.Picture1 = QRect(7875, 6255, 4005, 1710);
    return m;
}

MedidasPrincipal recolocar(MedidasPrincipal m, int ancho, int alto)
{
    // Keeps a margin of 100: with ancho 12000 the left edge is 12000 - 4005 - 100 = 7895.
    m.Picture1.moveTo(ancho - m.Picture1.width() - 100, alto - m.Picture1.height() - 100);
    m.Frame_Fechas.moveLeft(ancho - m.Frame_Fechas.width() - 100);
    m.grid_disponibilidad.moveLeft(ancho - m.grid_disponibilidad.width() - 100);

    const int paso = m.barra[Barra_Casas].width();
    // Builds on the button just moved, closing the design's uneven gaps: 135, 1290, 2445 instead
    // of 2475.
    for (int i = 1; i < PUESTOS_BARRA; ++i) m.barra[i].moveLeft(m.barra[i - 1].left() + paso);

    // Stops at 0, since windows narrower than 250 would give negative widths.
    const int cabecera = std::max(0, ancho - 250);
    m.Frame_Cabecera.setWidth(cabecera);
    m.Picture_Principal.setWidth(cabecera);
    m.Picture_Linea.setWidth(cabecera);
    m.Label_Principal.setWidth(m.Picture_Principal.width());

    const QRect& casas = m.barra[Barra_Casas];
    // top + height gives 1500; QRect::bottom() would give 1499.
    m.Text_Referencia.moveTo(casas.left() + 10, casas.top() + casas.height());
    m.Picture_Linea.moveTop(m.Text_Referencia.top() + m.Text_Referencia.height() / 3);
    return m;
}

} // namespace velmora
