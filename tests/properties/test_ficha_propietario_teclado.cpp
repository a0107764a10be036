// The property card from the keyboard and the mouse: the Tab order of its property
// fields, the caret on entering a box, the town list's button and the owner copy.
#include "core/lista.h"
#include "data/traspasos_casas.h"
#include "properties/casas_servicios.h"
#include "properties/ficha_buscar_propietarios.h"
#include "properties/ficha_propietario.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class FichaPropietarioTeclado : public EntornoPrueba {
protected:
    // Runs `paso` on the new card, on screen and active.
    void en_ficha_nueva(std::function<void(Ficha_Propietario&)> paso)
    {
        modal.pasos.push_back([paso](QDialog& d) {
            auto& f = static_cast<Ficha_Propietario&>(d);
            EXPECT_TRUE(activar_ventana(&f));
            paso(f);
            return 0;
        });
        abrir_ficha_casa_nueva(nullptr);
    }
};

// From the address Tab runs through the property fields in the card's order and
// reaches the town box after all of them; the tax caption is no stop.
TEST_F(FichaPropietarioTeclado, TabRunsThroughThePropertyFieldsInOrder)
{
    en_ficha_nueva([&](Ficha_Propietario& f) {
        const QStringList esperado = {"Text_Vivienda(0)",  "Text_Vivienda(2)",  "Combo_Tipo",       "Text_Vivienda(3)",
                                      "Text_Vivienda(4)",  "Text_Vivienda(14)", "Text_Vivienda(5)", "Text_Vivienda(6)",
                                      "Text_Vivienda(15)", "Opcion_Aire",       "Opcion_Garaje",    "Opcion_Terraza",
                                      "Text_Vivienda(9)",  "Text_Vivienda(10)", "Text_Vivienda(7)", "Text_Vivienda(8)",
                                      "Text_Vivienda(12)", "Text_Vivienda(1)"};
        QTest::mouseClick(f.Text_Vivienda[0], Qt::LeftButton);
        QStringList vistos;
        for (int i = 0; i < esperado.size(); ++i) {
            QWidget* w = QApplication::focusWidget();
            if (!w) break;
            // An option group is one stop, whichever of its options has the focus.
            vistos << (qobject_cast<QRadioButton*>(w) ? w->objectName().section('(', 0, 0) : w->objectName());
            QTest::keyClick(w, Qt::Key_Tab);
        }
        EXPECT_EQ(vistos.join(" > ").toStdString(), esperado.join(" > ").toStdString());
    });
}

// Tab into a box leaves the caret at the end of its text, selecting nothing; the
// next keystroke adds to the text.
TEST_F(FichaPropietarioTeclado, TabPutsTheCaretAtTheEndOfTheBox)
{
    en_ficha_nueva([&](Ficha_Propietario& f) {
        f.Text_Vivienda[2]->setText("Cuenca");
        f.Text_Propietario[1]->setText("Calle Luna 4");
        QTest::mouseClick(f.Text_Vivienda[0], Qt::LeftButton);
        QTest::keyClick(f.Text_Vivienda[0], Qt::Key_Tab);
        ASSERT_TRUE(f.Text_Vivienda[2]->hasFocus());
        EXPECT_FALSE(f.Text_Vivienda[2]->hasSelectedText());
        EXPECT_EQ(f.Text_Vivienda[2]->cursorPosition(), 6);
        QTest::keyClicks(f.Text_Vivienda[2], "x");
        EXPECT_EQ(f.Text_Vivienda[2]->text(), "Cuencax");

        QTest::mouseClick(f.Text_Propietario[0], Qt::LeftButton);
        QTest::keyClick(f.Text_Propietario[0], Qt::Key_Tab);
        ASSERT_TRUE(f.Text_Propietario[1]->hasFocus());
        EXPECT_FALSE(f.Text_Propietario[1]->hasSelectedText());
        EXPECT_EQ(f.Text_Propietario[1]->cursorPosition(), 12);
    });
}

// The first click on "..." opens the town list, with or without a province typed.
TEST_F(FichaPropietarioTeclado, TheTownButtonOpensTheListOnTheFirstClick)
{
    conexion().insertar("poblaciones", {{"poblacion", "Villanueva"}, {"provincia", "Cuenca"}});
    conexion().insertar("poblaciones", {{"poblacion", "Zafra"}, {"provincia", "Badajoz"}});
    en_ficha_nueva([&](Ficha_Propietario& f) {
        pulsar(f.Picture_Carpeta_Poblaciones);
        EXPECT_TRUE(f.Combo_Poblacion->isVisible());
        EXPECT_TRUE(f.Combo_Poblacion->view()->isVisible());
        EXPECT_EQ(f.Combo_Poblacion->count(), 2);
        EXPECT_FALSE(f.Text_Vivienda[1]->isVisible());
        f.Combo_Poblacion->hidePopup();
        // Leaving the list for another box puts the town box back.
        QTest::mouseClick(f.Text_Vivienda[3], Qt::LeftButton);
        EXPECT_FALSE(f.Combo_Poblacion->isVisible());
        EXPECT_TRUE(f.Text_Vivienda[1]->isVisible());
    });
}

// The owner copy leaves a box as it was where the copied column is Null, and
// empties it where the column holds an empty text.
TEST_F(FichaPropietarioTeclado, TheOwnerCopyLeavesABoxAsItWasWhereTheColumnIsNull)
{
    nueva_casa(
        {{"nombre", "Luis"}, {"apellidos", "Paz"}, {"direccion_casa", "A"}, {"email", QVariant()}, {"telefono", ""}});
    en_ficha_nueva([&](Ficha_Propietario& f) {
        f.Text_Propietario[10]->setText("antes@correo.es");
        f.Text_Propietario[6]->setText("600");
        modal.pasos.push_back([&](QDialog& d) {
            auto& p = static_cast<Ficha_Buscar_Propietarios&>(d);
            EXPECT_TRUE(activar_ventana(&p));
            QTest::keyClicks(p.Text_Cliente[0], "lu");
            pulsar(p.Command_Buscar);
            doble_pulsar_celda(p.grid_buscar, 0, 1);
            return 1;
        });
        pulsar(f.Picture_Buscar_Propietario);
        EXPECT_EQ(f.Text_Propietario[0]->text(), "Luis");
        EXPECT_EQ(f.Text_Propietario[10]->text(), "antes@correo.es");
        EXPECT_EQ(f.Text_Propietario[6]->text(), "");
    });
}

} // namespace
