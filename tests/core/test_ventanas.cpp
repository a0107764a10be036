// Maximised windows: with a window manager a restore returns to the window's own size,
// centred; without one the window fills the work area itself.
#include "core/pantalla.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using namespace velmora;

namespace {

TEST(Maximizar, ConGestorQuedaSuTamanoCentradoParaRestaurar)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Caso {
        const char* nombre;
        QSize diseno, normal;
    };
    const Caso casos[] = {
        {"menor que la pantalla", QSize(799, 519), QSize(799, 519)},
        {"mayor que la pantalla", area.size() + QSize(300, 200), area.size()},
    };
    for (const Caso& c : casos) {
        QWidget ventana;
        ventana.resize(c.diseno);
        maximizar(&ventana, true);
        EXPECT_TRUE(ventana.windowState() & Qt::WindowMaximized) << c.nombre;
        EXPECT_EQ(ventana.size(), c.normal) << c.nombre;
        EXPECT_LE(std::abs(ventana.geometry().center().x() - area.center().x()), 1) << c.nombre;
        EXPECT_LE(std::abs(ventana.geometry().center().y() - area.center().y()), 1) << c.nombre;
        EXPECT_TRUE(area.contains(ventana.geometry())) << c.nombre;
    }
}

TEST(Maximizar, SinGestorLlenaElAreaDeTrabajo)
{
    EXPECT_FALSE(hay_gestor_ventanas()); // the offscreen platform has none
    QWidget ventana;
    ventana.resize(640, 480);
    maximizar(&ventana);
    EXPECT_TRUE(ventana.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(ventana.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
}

} // namespace
