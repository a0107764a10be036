// Tab leaves every multi-line box of every screen for the next control, as it leaves
// every other box of a card; only the contract editor, a document, takes tabs.
#include "core/registro_pantallas.h"
#include "support/entorno.h"
#include "support/pulsar.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QSet>
#include <QTextEdit>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class CajasVariasLineas : public EntornoPrueba {
protected:
    void TearDown() override
    {
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
};

template <class Caja>
void probar_tab(QDialog& pantalla, QSet<QString>& probadas)
{
    for (Caja* caja : pantalla.findChildren<Caja*>()) {
        if (caja->isReadOnly() || caja->inherits("velmora::EditorContrato")) continue;
        const QString donde = QString::fromLatin1(pantalla.metaObject()->className()) + u' ' + caja->objectName();
        // A box out of sight (a frame shown later) is reached by Tab all the same once shown.
        EXPECT_TRUE(caja->tabChangesFocus()) << donde.toStdString();
        if (!caja->isVisible() || !caja->isEnabled()) continue;
        const QString antes = caja->toPlainText();
        caja->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(tecla(caja, Qt::Key_Tab)) << donde.toStdString();
        EXPECT_FALSE(caja->hasFocus()) << donde.toStdString();
        EXPECT_EQ(caja->toPlainText(), antes) << donde.toStdString();
        probadas.insert(donde);
    }
}

TEST_F(CajasVariasLineas, TabPasaAlControlSiguienteEnCadaPantalla)
{
    QSet<QString> probadas;
    for (const QString& nombre : pantallas_registradas()) {
        modal.pasos.clear();
        modal.pasos.push_back([&probadas](QDialog& pantalla) {
            EXPECT_TRUE(activar_ventana(&pantalla));
            probar_tab<QPlainTextEdit>(pantalla, probadas);
            probar_tab<QTextEdit>(pantalla, probadas);
            return int(QDialog::Rejected);
        });
        abrir_pantalla(nombre, nullptr);
        cerrar_pantallas_abiertas();
    }
    modal.pasos.clear();
    // Boxes that kept Tab before, among those pressed (the expense's concept shows only
    // once a property is chosen).
    for (const char* caja : {"velmora::Ficha_Clientes Text_Adicional_6", "velmora::Ficha_Llamadas Text_Llamada_7",
                             "velmora::Ficha_Agenda Text_Cita_6"})
        EXPECT_TRUE(probadas.contains(QString::fromLatin1(caja))) << caja;
}

} // namespace
