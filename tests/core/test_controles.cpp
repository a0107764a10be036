// Placing controls: a caption whose font draws it wider than its place grows.
#include "core/controles.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

TEST(AjustarATexto, CreceHaciaElLadoContrarioASuAlineacion)
{
    QWidget padre;
    padre.resize(800, 200);
    const QString largo = QStringLiteral("Cargando Datos de todos los inmuebles...");
    struct Caso {
        const char* nombre;
        Qt::Alignment alineacion;
        QString texto;
    };
    const Caso casos[] = {{"izquierda", Qt::AlignLeft | Qt::AlignVCenter, largo},
                          {"derecha", Qt::AlignRight | Qt::AlignVCenter, largo},
                          {"centro", Qt::AlignCenter, largo},
                          {"cabe", Qt::AlignLeft, QStringLiteral("Sí")}};
    for (const Caso& c : casos) {
        QLabel* l = crear_etiqueta(&padre, QStringLiteral("Etiqueta"), c.texto, 3000, 300, 900, 300);
        l->setAlignment(c.alineacion);
        const QRect antes = l->geometry();
        ajustar_a_texto(l);
        const QRect despues = l->geometry();
        EXPECT_GE(despues.width(), l->fontMetrics().horizontalAdvance(c.texto)) << c.nombre;
        EXPECT_EQ(despues.top(), antes.top()) << c.nombre;
        EXPECT_EQ(despues.height(), antes.height()) << c.nombre;
        if (QLatin1String(c.nombre) == QLatin1String("cabe")) {
            EXPECT_EQ(despues, antes);
        }
        if (c.alineacion & Qt::AlignLeft) {
            EXPECT_EQ(despues.left(), antes.left()) << c.nombre;
        }
        if (c.alineacion & Qt::AlignRight) {
            EXPECT_EQ(despues.right(), antes.right()) << c.nombre;
        }
        if (c.alineacion & Qt::AlignHCenter) {
            EXPECT_NEAR(despues.center().x(), antes.center().x(), 1) << c.nombre;
        }
        delete l;
    }
}

} // namespace
