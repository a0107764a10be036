// The pieces every screen builds on: the options bar with its picture buttons, the
// title and bold captions, and the ending of a write with its message.
#include "core/barra_opciones.h"
#include "core/controles.h"
#include "core/escritura.h"
#include "core/grid.h"
#include "core/pantalla.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "support/entorno.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

using namespace velmora;

namespace {

// Adds nothing to EntornoPrueba; it gives these tests their own suite name and access to the
// recorded messages.
class KitPantallas : public prueba::EntornoPrueba {};

TEST_F(KitPantallas, OptionsBarIsHiddenInTheHeaderColourAndLaysItsButtonsOnTheFrameLine)
{
    // The palette is set before the bar is made, so the header colour is there to be applied.
    establecer_paleta();
    QWidget pantalla;
    pantalla.resize(px(15000), px(9000));
    // The bar is made 885 high and its buttons at tops 200 and 75. colocar_barra_opciones() then
    // sets both from the button height, so the checks below expect its figures and not these.
    BarraOpciones b = crear_barra_opciones(&pantalla, 120, 6960, 14415, 885);
    QToolButton* ver = crear_boton_imagen(b.Frame_Opciones, QStringLiteral("Picture_Ver"), QStringLiteral("Ver Ficha"),
                                          DibujoBoton::Ficha, 315, 200);
    QToolButton* imprimir = crear_boton_imagen(b.Frame_Opciones, QStringLiteral("Picture_Imprimir"),
                                               QStringLiteral("Imprimir"), DibujoBoton::Impresora, 3165, 75);
    colocar_barra_opciones(b, 660, {ver, imprimir});

    // isHidden() tells whether the bar itself was hidden. isVisible() would be false in any case,
    // since the parent window is never shown.
    EXPECT_TRUE(b.Frame_Opciones->isHidden());
    EXPECT_EQ(b.Frame_Opciones->objectName(), "Frame_Opciones");
    EXPECT_EQ(b.Frame_Opciones->palette().color(QPalette::Window), color_de(g_paleta.color_cabecera));
    // The height follows the button height: 660 + 150 = 810, in place of the initial 885.
    EXPECT_EQ(b.Frame_Opciones->geometry(), QRect(px(120), px(6960), px(14415), px(660 + 150)));
    EXPECT_EQ(b.Cuadro->parentWidget(), b.Frame_Opciones);
    // The line leaves 30 free at each side, so its width is 14415 - 60 = 14355; its height is 660
    // + 85 = 745.
    EXPECT_EQ(b.Cuadro->geometry(), QRect(px(30), px(35), px(14415 - 60), px(660 + 85)));
    // Every button on one line, inside the frame line, above it.
    for (QToolButton* t : {ver, imprimir}) {
        EXPECT_EQ(t->y(), px(60 + 15)) << t->objectName().toStdString();
        EXPECT_EQ(t->size(), QSize(px(2250), px(660)));
        EXPECT_FALSE(t->icon().isNull());
        EXPECT_EQ(t->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    }
    EXPECT_EQ(imprimir->text(), "Imprimir");
    // Comparing the drawn pixels shows that each DibujoBoton gives its own picture, which isNull()
    // alone would not.
    EXPECT_NE(ver->icon().pixmap(32).toImage(), imprimir->icon().pixmap(32).toImage());
    const QList<QWidget*> hijos = b.Frame_Opciones->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Qt paints sibling widgets in the order of the child list, so the frame line has to come
    // first or it would cover the buttons.
    EXPECT_LT(hijos.indexOf(b.Cuadro), hijos.indexOf(ver)); // the line is drawn below the buttons
}

TEST_F(KitPantallas, TitleIsCentredBoldAndBoldKeepsOrGrowsTheSize)
{
    QWidget cuerpo;
    QLabel* t = crear_titulo(&cuerpo, QStringLiteral("Buscador de Inmuebles"), 11925);
    EXPECT_EQ(t->objectName(), "Label_Titulo");
    EXPECT_EQ(t->geometry(), QRect(px(15), px(30), px(11925), px(240)));
    EXPECT_EQ(t->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(t->font().bold());
    // Same title with left and top given, in place of the default 15 and 30 checked above.
    QLabel* otro = crear_titulo(&cuerpo, QStringLiteral("Listado"), 14535, 75, 15);
    EXPECT_EQ(otro->pos(), QPoint(px(75), px(15)));

    QLabel l(QStringLiteral("Contador"));
    const int puntos = l.font().pointSize();
    // Without a second argument the size must not move; with 2 it grows by two points.
    poner_negrita(&l);
    EXPECT_TRUE(l.font().bold());
    EXPECT_EQ(l.font().pointSize(), puntos);
    poner_negrita(&l, 2);
    EXPECT_EQ(l.font().pointSize(), puntos + 2);
}

TEST_F(KitPantallas, WriteEndsWithItsOneMessage)
{
    struct Caso {
        const char* nombre;
        // The three outcomes of a write: true when written, false when the row is gone, and an
        // ErrorBD thrown on failure, which must be caught and turned into a message and a false
        // result.
        std::function<bool()> escribir;
        bool bien;
        QString texto;
        Icono icono;
    };
    const Caso casos[] = {
        {"written", [] { return true; }, true, "Hecho.", Icono::Informacion},
        {"row gone", [] { return false; }, false, "No encontrado.", Icono::Critico},
        {"failure", []() -> bool { throw ErrorBD(QStringLiteral("disco lleno")); }, false,
         "Ocurrió un Error: disco lleno", Icono::Exclamacion},
    };
    for (const Caso& c : casos) {
        mensajes.vistos.clear();
        // The icon passed here belongs to the failure case alone; success and a missing row bring
        // their own, as the table expects.
        EXPECT_EQ(escribir_y_avisar(c.escribir, QStringLiteral("No encontrado."), QStringLiteral("Hecho."),
                                    Icono::Exclamacion),
                  c.bien)
            << c.nombre;
        ASSERT_EQ(mensajes.vistos.size(), 1u) << c.nombre;
        EXPECT_EQ(mensajes.visto(0).texto, c.texto) << c.nombre;
        EXPECT_EQ(mensajes.visto(0).icono, c.icono) << c.nombre;
    }
}

} // namespace
