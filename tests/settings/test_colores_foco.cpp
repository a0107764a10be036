// The focus colours of the telephone directory: its entries and notes box have
// them, its search box does not.
#include "core/pantalla.h"
#include "data/paleta.h"
#include "settings/ficha_guia_telefono.h"
#include "settings/pantallas_ajustes.h"
#include "support/pulsar.h"

#include <QTest>

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class ColoresFoco : public PantallasAjustes {
protected:
    void SetUp() override
    {
        PantallasAjustes::SetUp();
        establecer_paleta();
        // A highlight unlike any default colour, so that a box that takes it shows.
        g_paleta.color_resalte = QString::number(0x102030);
    }
    void TearDown() override
    {
        delete ranura_pantalla<Ficha_Guia_Telefono>().data();
        PantallasAjustes::TearDown();
    }
    static QColor fondo(QWidget* w) { return w->palette().color(QPalette::Base); }
};

TEST_F(ColoresFoco, TheDirectorysSearchBoxHasNoneItsNotesBoxHasThem)
{
    Ficha_Guia_Telefono& f = pantalla<Ficha_Guia_Telefono>();
    ASSERT_TRUE(activar_ventana(&f));
    const QColor resalte = color_de(g_paleta.color_resalte);
    const QColor busqueda = fondo(f.Text_Buscar);

    QTest::mouseClick(f.Text_Buscar, Qt::LeftButton);
    ASSERT_TRUE(f.Text_Buscar->hasFocus());
    EXPECT_EQ(fondo(f.Text_Buscar), busqueda);

    QTest::mouseClick(f.Text_Datos_11->viewport(), Qt::LeftButton);
    ASSERT_TRUE(f.Text_Datos_11->hasFocus());
    EXPECT_EQ(fondo(f.Text_Datos_11), resalte);
    EXPECT_EQ(fondo(f.Text_Buscar), busqueda);

    QTest::mouseClick(f.Text_Datos[0], Qt::LeftButton);
    EXPECT_EQ(fondo(f.Text_Datos[0]), resalte);
    EXPECT_EQ(fondo(f.Text_Datos_11), color_de(g_paleta.color_fila_impar));
}

} // namespace
