// The owner payment screen's layout: the property card button clear of the payment form,
// the state panel in the header colour.
#include "data/paleta.h"
#include "owner_accounts/cuentas_servicios.h"
#include "owner_accounts/ficha_recibos_propietarios.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Opens the owner payment screen on a let property and checks what the user sees: the property
// card button uncovered, the caption and tick box uncut, the state panel coloured from the
// palette. Rows, screen registration and palette come first, then the property is chosen and the
// payment form opened, since the geometry checks need it visible. Teardown closes the screens
// before the base fixture goes down.
class DisposicionPagoPropietario : public EntornoPrueba {
protected:
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
};

TEST_F(DisposicionPagoPropietario, LaFichaDeLaViviendaSePulsaEnteraYElEstadoLlevaElColorDeCabecera)
{
    const qint64 casa = nueva_casa({{"referencia", "R1"},
                                    {"direccion_casa", "Calle Mayor 1"},
                                    {"nombre", "Ana"},
                                    {"apellidos", "Gil"},
                                    {"precio", 850.0},
                                    {"banco", "Banco Uno"},
                                    {"numero_cuenta", "ES11"}});
    nueva_reserva("alquilados", casa, nuevo_cliente("Luis", "Paz"), QDate(2026, 1, 1), QDate(2026, 12, 31));
    registrar_pantallas_cuentas();
    // Two different colours, set before the screen is built, so a panel that mixed up header and
    // background would fail.
    g_paleta.color_cabecera = QStringLiteral("8421376");
    g_paleta.color_fondo = QStringLiteral("16777215");
    Ficha_Recibos_Propietarios& f = pantalla<Ficha_Recibos_Propietarios>();
    f.show();
    f.Combo_Pagos->setCurrentIndex(f.Combo_Pagos->findData(casa));
    ASSERT_TRUE(pulsar(f.Command_Pago));

    auto* forma = f.findChild<QLabel*>(QStringLiteral("Label3"));
    ASSERT_NE(forma, nullptr);
    ASSERT_TRUE(forma->isVisible());
    ASSERT_TRUE(f.Check_Ingreso->isVisible());
    // Nothing lies over the property card button; the caption and its box read whole, side by side.
    const QRect ficha = f.Picture_Ficha->geometry();
    // geometry() is relative to each widget's parent, so these rectangles can be compared only
    // while the widgets share one.
    for (QWidget* w : std::initializer_list<QWidget*>{forma, f.Check_Ingreso})
        EXPECT_FALSE(w->geometry().intersects(ficha)) << w->objectName().toStdString();
    // childAt() gives the topmost visible child at that point, which also catches a covering
    // widget the loop above doesn't name.
    EXPECT_EQ(f.Picture_Ficha->parentWidget()->childAt(ficha.center()), f.Picture_Ficha);
    EXPECT_GE(forma->width(), forma->fontMetrics().horizontalAdvance(forma->text()));
    // right() is the last pixel inside: a label at x 10, 50 wide, ends at 59, and a box at 60
    // passes.
    EXPECT_LT(forma->geometry().right(), f.Check_Ingreso->x());
    EXPECT_LE(f.Check_Ingreso->geometry().right(), f.Frame_Añadir_Pago->width());

    const QColor cabecera = color_de(g_paleta.color_cabecera), fondo = color_de(g_paleta.color_fondo);
    auto* panel = f.findChild<QWidget*>(QStringLiteral("Picture_Cobro"));
    auto* rotulo = f.findChild<QLabel*>(QStringLiteral("Label_Cobro"));
    ASSERT_TRUE(panel && rotulo);
    EXPECT_EQ(panel->palette().color(QPalette::Window), cabecera);
    // Without this flag a plain child QWidget doesn't paint its Window colour, whatever its
    // palette holds.
    EXPECT_TRUE(panel->autoFillBackground());
    EXPECT_EQ(f.Estado_Cobro->palette().color(QPalette::Window), cabecera);
    EXPECT_EQ(f.Estado_Cobro->palette().color(QPalette::WindowText), fondo);
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), fondo);
}

} // namespace
