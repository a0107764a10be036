// Places of the main window's controls and how they follow the window's size.

#include "main_window/disposicion.h"

#include <gtest/gtest.h>

using namespace velmora;

TEST(Disposicion, LaBarraSeEmpaquetaDesdeLaPrimeraImagen)
{
    const MedidasPrincipal m = recolocar(medidas_diseno(), 11865, 7400);
    // The ten buttons are packed left to right at a fixed step of 1155 from 135, so the last one,
    // index 9, must land at 135 + 9 * 1155 = 10530.
    const int esperadas[PUESTOS_BARRA] = {135, 1290, 2445, 3600, 4755, 5910, 7065, 8220, 9375, 10530};
    for (int i = 0; i < PUESTOS_BARRA; ++i) {
        EXPECT_EQ(m.barra[i].left(), esperadas[i]) << i;
        EXPECT_EQ(m.barra[i].top(), 525) << i;
    }
    // The picture of today's appointments keeps its starting place.
    EXPECT_EQ(m.Picture_Citas_Hoy.left(), 10680);
    EXPECT_EQ(m.Text_Referencia.topLeft(), QPoint(145, 1500));
    EXPECT_EQ(m.Picture_Linea.top(), 1590);
}

TEST(Disposicion, CabeceraYLineaSiguenElAnchoYLaFotoLaEsquina)
{
    struct Caso {
        int ancho, alto;
    };
    // One width below 11865 and one well above it, so the margins are checked both when the window
    // shrinks and when it grows.
    for (const Caso c : {Caso{11865, 7400}, Caso{19200, 12000}, Caso{9000, 6000}}) {
        const MedidasPrincipal m = recolocar(medidas_diseno(), c.ancho, c.alto);
        EXPECT_EQ(m.Frame_Cabecera.width(), c.ancho - 250);
        EXPECT_EQ(m.Picture_Principal.width(), c.ancho - 250);
        EXPECT_EQ(m.Label_Principal.width(), c.ancho - 250);
        EXPECT_EQ(m.Picture_Linea.width(), c.ancho - 250);
        // The edge is summed as left plus width because QRect::right() returns left + width - 1,
        // which would miss the 100 margin by one.
        EXPECT_EQ(m.Picture1.left() + m.Picture1.width(), c.ancho - 100);
        EXPECT_EQ(m.Picture1.top() + m.Picture1.height(), c.alto - 100);
        EXPECT_EQ(m.Frame_Fechas.left() + m.Frame_Fechas.width(), c.ancho - 100);
        EXPECT_EQ(m.grid_disponibilidad.left() + m.grid_disponibilidad.width(), c.ancho - 100);
        // Tops and heights keep their starting values.
        EXPECT_EQ(m.grid_disponibilidad.top(), 2325);
        EXPECT_EQ(m.grid_disponibilidad.height(), 3900);
        EXPECT_EQ(m.Frame_Fechas.top(), 1695);
    }
    EXPECT_EQ(recolocar(medidas_diseno(), 11865, 7400).Frame_Cabecera.width(), 11615);
}

TEST(Disposicion, UnaFotoDeOtroTamanoQuedaA100DeLosBordes)
{
    MedidasPrincipal m = medidas_diseno();
    // Only the size changes here, so the expected corner must come from the picture's current
    // size: left 15000 - 3000 - 100 = 11900 and top 9000 - 1200 - 100 = 7700.
    m.Picture1.setSize(QSize(3000, 1200));
    m = recolocar(m, 15000, 9000);
    EXPECT_EQ(m.Picture1, QRect(15000 - 3000 - 100, 9000 - 1200 - 100, 3000, 1200));
}

TEST(Disposicion, RecolocarDosVecesDaLoMismoYUnAnchoMinimoNoDaNegativos)
{
    const MedidasPrincipal a = recolocar(medidas_diseno(), 12000, 8000);
    // Going through 3000 x 2000 first shows that the outcome depends on the last size alone and
    // that shrinking loses nothing needed to grow back.
    const MedidasPrincipal b = recolocar(recolocar(a, 3000, 2000), 12000, 8000);
    EXPECT_EQ(a.Picture1, b.Picture1);
    EXPECT_EQ(a.Frame_Cabecera, b.Frame_Cabecera);
    // Here 100 - 250 would give -150, so the width has to stop at 0.
    EXPECT_EQ(recolocar(medidas_diseno(), 100, 100).Frame_Cabecera.width(), 0);
}
