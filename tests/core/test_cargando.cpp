// The loading window of long fills.
#include "core/cargando.h"
#include "core/paleta.h"
#include "core/pantalla.h"
#include "core/traspasos_comunes.h"
#include "support/entorno.h"

#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QWindow>

using namespace velmora;

namespace {

class Cargando : public prueba::EntornoPrueba {
protected:
    Cargando() { con_base_datos = false; }
    void TearDown() override
    {
        cerrar_cargando();
        EntornoPrueba::TearDown();
    }
};

TEST_F(Cargando, CargarTomaLaCuentaComoMaximoYReiniciaElContador)
{
    const struct {
        const char* total;
        int maximo;
        const char* despues;
    } casos[] = {{"", 1, "1"}, {"0", 1, "1"}, {"abc", 1, "1"}, {"25", 25, "25"}, {" 7 ", 7, " 7 "}};
    for (const auto& c : casos) {
        g_comun.total_registros = QString::fromUtf8(c.total);
        mostrar_cargando();
        EXPECT_TRUE(cargando_visible()) << c.total;
        EXPECT_EQ(maximo_cargando(), c.maximo) << c.total;
        EXPECT_EQ(valor_cargando(), 0) << c.total;
        EXPECT_EQ(g_comun.total_registros, QString::fromUtf8(c.despues)) << c.total;
        cerrar_cargando();
        EXPECT_FALSE(cargando_visible());
        EXPECT_EQ(ventana_cargando(), nullptr);
    }
}

TEST_F(Cargando, LaVentanaComoLaVeElUsuario)
{
    mostrar_cargando();
    form_cargando* v = ventana_cargando();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Cargando Datos ..."));
    EXPECT_EQ(v->Label_Cargando->text(), QStringLiteral("Cargando Datos..."));
    EXPECT_EQ(v->ProgressBar1->objectName(), QStringLiteral("ProgressBar1"));
    EXPECT_FALSE(v->isModal());
    EXPECT_TRUE(v->windowFlags() & Qt::Tool);
    mostrar_cargando(QStringLiteral("Cargando Viviendas ..."));
    EXPECT_EQ(ventana_cargando(), v);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Cargando Viviendas ..."));
}

TEST_F(Cargando, LaVentanaSeVeAntesDeUnLlenadoSinBucleDeEventos)
{
    establecer_paleta();
    g_comun.total_registros = QStringLiteral("4");
    mostrar_cargando();
    form_cargando* v = ventana_cargando();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->windowHandle(), nullptr);
    EXPECT_TRUE(v->windowHandle()->isExposed());
    // What the screen shows of the window holds the label's text colour.
    const QImage pantalla = v->screen()->grabWindow(v->winId()).toImage();
    bool letra = false;
    for (int y = 0; y < pantalla.height() && !letra; ++y)
        for (int x = 0; x < pantalla.width() && !letra; ++x)
            letra = pantalla.pixelColor(x, y) == color_de(g_paleta.color_cabecera);
    EXPECT_TRUE(letra);
}

TEST_F(Cargando, LaBarraSeParaEnSuMaximoYElSiguienteUsoEmpiezaDeCero)
{
    g_comun.total_registros = QStringLiteral("3");
    mostrar_cargando();
    for (int i = 0; i < 5; ++i) avanzar_cargando();
    EXPECT_EQ(valor_cargando(), 3);
    cerrar_cargando();
    avanzar_cargando(); // no window: nothing happens
    g_comun.total_registros = QStringLiteral("10");
    mostrar_cargando();
    EXPECT_EQ(valor_cargando(), 0);
    EXPECT_EQ(maximo_cargando(), 10);
}

} // namespace
