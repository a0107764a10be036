// Every box a card fills is one of the program's (core/cajas.h), which gives back the
// value the card gave it until the user edits it: no screen has a box of Qt's own in
// which a stored value would come back as shown (a separator a blank, CR LF a line feed).
#include "core/cajas.h"
#include "core/registro_pantallas.h"
#include "support/entorno.h"
#include "support/pulsar.h"

#include <QAbstractSpinBox>
#include <QDialog>
#include <QSet>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class CajasDelPrograma : public EntornoPrueba {
protected:
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
};

// The boxes of Qt's own composites (a spin box's, a drop-down list's, a dialog's of Qt)
// are theirs.
bool de_un_control_de_qt(const QWidget* caja)
{
    if (caja->objectName().startsWith(QLatin1String("qt_"))) return true;
    const QWidget* padre = caja->parentWidget();
    return padre && (qobject_cast<const QAbstractSpinBox*>(padre) || qobject_cast<const QComboBox*>(padre));
}

template <class Caja, class DelPrograma>
void comprobar(QDialog& pantalla, int& vistas)
{
    for (Caja* caja : pantalla.findChildren<Caja*>()) {
        // A page shown read-only (an owner's summary) is no box a card fills.
        if (de_un_control_de_qt(caja) || caja->inherits("velmora::EditorContrato") || caja->inherits("QTextBrowser"))
            continue;
        ++vistas;
        EXPECT_NE(dynamic_cast<DelPrograma*>(caja), nullptr)
            << pantalla.metaObject()->className() << ' ' << caja->objectName().toStdString() << " is "
            << caja->metaObject()->className();
    }
}

TEST_F(CajasDelPrograma, CadaCajaDeCadaPantallaGuardaElValorQueSeLeDio)
{
    int vistas = 0;
    for (const QString& nombre : pantallas_registradas()) {
        modal.pasos.clear();
        modal.pasos.push_back([&vistas](QDialog& pantalla) {
            comprobar<QLineEdit, CajaTexto>(pantalla, vistas);
            comprobar<QComboBox, Desplegable>(pantalla, vistas);
            comprobar<QPlainTextEdit, CajaVariasLineas>(pantalla, vistas);
            comprobar<QTextEdit, CajaFormato>(pantalla, vistas);
            return int(QDialog::Rejected);
        });
        abrir_pantalla(nombre, nullptr);
        cerrar_pantallas_abiertas();
    }
    modal.pasos.clear();
    EXPECT_GT(vistas, 100); // every screen opened
}

} // namespace
