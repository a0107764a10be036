// What every screen shares: Esc closes it whatever shift key is held, Ctrl+F1
// closes it, a screen can refuse both for the moment; labels show plain text.
#include "core/pantalla.h"
#include "support/pulsar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class PantallaDePrueba : public Pantalla {
public:
    QLineEdit* caja = new QLineEdit(this);
    bool permitir = true;
protected:
    bool cierre_por_teclado() const override { return permitir; }
};

TEST(TeclasPantalla, EscWithAnyShiftKeyAndCtrlF1Close)
{
    struct Caso {
        Qt::Key tecla;
        Qt::KeyboardModifiers estado;
        bool cierra;
    };
    const Caso casos[] = {
        {Qt::Key_Escape, Qt::NoModifier, true},
        {Qt::Key_Escape, Qt::ShiftModifier, true},
        {Qt::Key_Escape, Qt::ControlModifier, true},
        {Qt::Key_Escape, Qt::AltModifier, true},
        {Qt::Key_Escape, Qt::ShiftModifier | Qt::ControlModifier, true},
        {Qt::Key_F1, Qt::ControlModifier, true},
        {Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_F1, Qt::NoModifier, false},
    };
    for (const Caso& c : casos) {
        for (const bool permitir : {true, false}) {
            SCOPED_TRACE(QKeySequence(c.tecla | c.estado).toString().toStdString() + (permitir ? "" : " refused"));
            PantallaDePrueba p;
            p.permitir = permitir;
            ASSERT_TRUE(activar_ventana(&p));
            p.caja->setFocus();
            QTest::keyClick(p.caja, c.tecla, c.estado);
            EXPECT_EQ(p.isVisible(), !(c.cierra && permitir));
        }
    }
}

} // namespace

namespace {

// Labels show stored values as typed: "<b>" in an address is not markup.
TEST(EtiquetasPantalla, LabelsShowTheirTextAsPlainText)
{
    PantallaDePrueba p;
    auto* direccion = new QLabel(QStringLiteral("Calle <b>Mayor</b> 1"), &p);
    auto* propia = new QLabel(QStringLiteral("<i>rótulo</i>"), &p);
    propia->setTextFormat(Qt::RichText);
    ASSERT_TRUE(activar_ventana(&p));
    // A label added once the screen is up is plain too.
    auto* tarde = new QLabel(QStringLiteral("<u>tarde</u>"), &p);
    tarde->show();
    EXPECT_EQ(direccion->textFormat(), Qt::PlainText);
    EXPECT_EQ(tarde->textFormat(), Qt::PlainText);
    EXPECT_EQ(propia->textFormat(), Qt::RichText);
}

} // namespace
