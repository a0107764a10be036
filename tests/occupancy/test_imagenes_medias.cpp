// The half-day pictures of the day grid: the state before the change on the left,
// the state after it on the right, in the size of each picture.
#include "occupancy/grid_ocupacion_dias.h"

#include <QImage>
#include <gtest/gtest.h>

namespace velmora {
namespace {

// Otro is expected by no case below, so a blended or unexpected pixel fails the test instead of
// passing for a neighbouring colour.
enum class Tono { Verde, Rojo, Azul, Otro };

// The ranges cannot overlap, because each wants its own channel high and the other two low. A
// light blue such as (102, 154, 207) gives Otro: red is too high both for green and for blue.
Tono tono(QRgb c)
{
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    if (g > 150 && r < 100 && b < 100) return Tono::Verde;
    if (r > 150 && g < 100 && b < 100) return Tono::Rojo;
    if (b > 100 && r < 60 && g < 60) return Tono::Azul;
    return Tono::Otro;
}

TEST(ImagenesMedias, CadaMitadTieneElEstadoDeSuParteDelDia)
{
    struct Caso {
        MediaDia media;
        int ancho, alto;
        Tono izquierda, derecha;
    };
    const Caso casos[] = {
        {MediaDia::libre_ocupada, 16, 15, Tono::Verde, Tono::Rojo},
        {MediaDia::ocupada_libre, 18, 18, Tono::Rojo, Tono::Verde},
        {MediaDia::libre_ocupada_reservada, 16, 15, Tono::Verde, Tono::Azul},
        {MediaDia::ocupada_salida_reservada, 16, 15, Tono::Azul, Tono::Azul},
        {MediaDia::alquilada_reservada, 18, 18, Tono::Rojo, Tono::Azul},
        {MediaDia::reservada_alquilada, 18, 18, Tono::Azul, Tono::Rojo},
    };
    for (const Caso& c : casos) {
        const QImage i = imagen_media(c.media).toImage();
        const int k = int(c.media);
        // The size is asserted first because the sampled coordinates below are computed from the
        // expected size.
        ASSERT_EQ(i.width(), c.ancho) << k;
        ASSERT_EQ(i.height(), c.alto) << k;
        // For a 16-pixel width the columns read are 0, 7, 8 and 15, so the colour must change
        // exactly at the middle.
        for (const int y : {0, c.alto / 2, c.alto - 1}) {
            EXPECT_EQ(tono(i.pixel(0, y)), c.izquierda) << k;
            EXPECT_EQ(tono(i.pixel(c.ancho / 2 - 1, y)), c.izquierda) << k;
            EXPECT_EQ(tono(i.pixel(c.ancho / 2, y)), c.derecha) << k;
            EXPECT_EQ(tono(i.pixel(c.ancho - 1, y)), c.derecha) << k;
        }
    }
    EXPECT_TRUE(imagen_media(MediaDia::Ninguna).isNull());
}

} // namespace
} // namespace velmora
