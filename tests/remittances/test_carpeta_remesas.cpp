// The Remesas folder: a folder that cannot be made is refused, and the refusal says why.
#include "data/rutas.h"
#include "remittances/carpeta_remesas.h"
#include "support/entorno.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace velmora::prueba {
namespace {

class CarpetaRemesas : public EntornoPrueba {};

TEST_F(CarpetaRemesas, UnaCarpetaDeDatosQueFaltaSeDiceConSuCausa)
{
    g_rutas.carpeta_datos = ruta(QStringLiteral("compartida_que_falta/"));
    int generados = 0;
    const FicheroRemesa r = guardar_en_remesas(QStringLiteral("15-12-2026"), QStringLiteral(".xml"), [&](int) {
        ++generados;
        return QByteArray("<x/>");
    });
    EXPECT_TRUE(r.ruta.isEmpty());
    EXPECT_EQ(r.error, QStringLiteral("No se ha podido crear la carpeta \"%1\": La carpeta no existe.")
                           .arg(ruta(QStringLiteral("compartida_que_falta/Remesas"))));
    EXPECT_EQ(generados, 0);
    EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("compartida_que_falta"))));
}

} // namespace
} // namespace velmora::prueba
