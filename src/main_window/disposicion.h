#pragma once
// Places of the main window's controls, in twips, and how they follow the size of
// the window's client area. Pure arithmetic, so that it can be checked on its own.

#include <QRect>
#include <array>

namespace velmora {

// The ten places of the toolbar row, left to right.
enum PuestoBarra {
    Barra_Casas,
    Barra_BuscarCasas,
    Barra_VerDisponibles,
    Barra_Alquilar,
    Barra_EntradasSalidas,
    Barra_Clientes,
    Barra_Ver_Clientes,
    Barra_Avisos,
    Barra_Citas,
    Barra_Buscar_Citas,
    PUESTOS_BARRA
};

// Geometry (twips) of the controls that the resize moves, plus the ones it reads.
struct MedidasPrincipal {
    QRect Frame_Cabecera;
    QRect Picture_Principal; // inside Frame_Cabecera
    QRect Label_Principal;   // inside Picture_Principal
    std::array<QRect, PUESTOS_BARRA> barra;
    QRect Picture_Citas_Hoy; // shares the last place, never moved
    QRect Text_Referencia;
    QRect Picture_Linea;
    QRect Picture_Texto;
    QRect Frame_Fechas;
    QRect grid_disponibilidad;
    QRect Picture1;
};

// The places at the window's starting size.
MedidasPrincipal medidas_diseno();

// Places after a change of size of the client area (ancho x alto twips). Widths
// that would fall below zero on a very narrow window stay at zero.
MedidasPrincipal recolocar(MedidasPrincipal m, int ancho, int alto);

} // namespace velmora
