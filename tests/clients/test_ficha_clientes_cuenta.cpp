// The client card's bank account as the user types it, and what a saved card
// shows and carries over to the next new client.
#include "clients/clientes_servicios.h"
#include "clients/ficha_clientes.h"
#include "core/registro_pantallas.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"

#include <QTest>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

const QColor VERDE(100, 255, 100);

class FichaClientesCuenta : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        establecer_paleta();
        registrar_pantallas_clientes();
    }
    // Opens a new card as the main window does and runs `paso` on it, on screen.
    void abrir_nueva(std::function<void(Ficha_Clientes&)> paso)
    {
        modal.pasos.push_back([paso](QDialog& d) {
            auto& f = static_cast<Ficha_Clientes&>(d);
            activar_ventana(&f);
            paso(f);
            return 0;
        });
        ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Clientes"), nullptr));
    }
    static void escribir(QLineEdit* caja, const QString& texto)
    {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, texto);
    }
    static QString cuenta_guardada()
    {
        return abrir_consulta("select cuenta from clientes order by id desc limit 1").valor(0, 0).toString();
    }
    static void pulsar_menu(QMenuBar* barra, QAction* entrada)
    {
        ASSERT_TRUE(entrada->isVisible());
        QTest::mouseClick(barra, Qt::LeftButton, Qt::NoModifier, barra->actionGeometry(entrada).center());
    }
};

// Blanks and small letters are how an IBAN is printed; the rules count the compact form.
TEST_F(FichaClientesCuenta, AnIbanTypedWithBlanksCountsColoursAndIsStoredCompact)
{
    abrir_nueva([&](Ficha_Clientes& f) {
        escribir(f.Text_Cuenta, "es91 2100 0418 4502 0005 133");
        EXPECT_EQ(f.Label_Contador->text(), "23");
        EXPECT_NE(f.Text_Cuenta->palette().color(QPalette::Base), VERDE);
        EXPECT_EQ(f.Text_BIC->text(), "");
        QTest::keyClicks(f.Text_Cuenta, "2");
        EXPECT_EQ(f.Label_Contador->text(), "24");
        EXPECT_EQ(f.Text_Cuenta->palette().color(QPalette::Base), VERDE);
        EXPECT_EQ(f.Text_BIC->text(), "CAIXESBBXXX");
        escribir(f.Text_Cliente[0], "Ana");
        escribir(f.Text_Cliente[2], "Perez");
        mensajes.responder({Respuesta::No});
        pulsar(f.Boton_Guardar_Cliente);
    });
    EXPECT_EQ(cuenta_guardada(), "ES9121000418450200051332");
}

// A stored account is stored as shown, blanks and all: "Modificar" with only the phone
// typed over leaves it byte for byte; an account the user changes is stored compact.
TEST_F(FichaClientesCuenta, UnaCuentaGuardadaSinTocarSeQuedaComoEstaba)
{
    const QString cuenta = QStringLiteral("ES91 2100 0418 4502 0005 1332");
    const qint64 id = nuevo_cliente("Eva", "Sol", {{"cuenta", cuenta}, {"telefono", "600"}});
    const QString antes = bytes_guardados("clientes", "cuenta", id);
    const auto modificar = [&](std::function<void(Ficha_Clientes&)> paso) {
        modal.pasos.push_back([this, paso](QDialog& d) {
            auto& f = static_cast<Ficha_Clientes&>(d);
            activar_ventana(&f);
            paso(f);
            mensajes.vistos.clear();
            pulsar(f.Modificar_Clientes);
            EXPECT_EQ(mensajes.textos(), QStringList{"El cliente se modificó correctamente"});
            return 0;
        });
        ver_ficha_cliente(id);
    };
    modificar([&](Ficha_Clientes& f) {
        EXPECT_EQ(f.Text_Cuenta->text(), cuenta);
        escribir(f.Text_Cliente[4], "699");
    });
    EXPECT_EQ(bytes_guardados("clientes", "cuenta", id), antes);
    EXPECT_EQ(abrir_consulta("select telefono from clientes where id = ?", {id}).valor(0, 0).toString(), "699");

    modificar([&](Ficha_Clientes& f) { escribir(f.Text_Cuenta, "es91 2100 0418 4502 0005 1333"); });
    EXPECT_EQ(cuenta_guardada(), "ES9121000418450200051333");
}

// Twenty digits typed in groups still ask for the IBAN on Enter.
TEST_F(FichaClientesCuenta, TwentyDigitsInGroupsAskForTheIban)
{
    abrir_nueva([&](Ficha_Clientes& f) {
        escribir(f.Text_Cuenta, "2100 0418 45 0200051332");
        mensajes.responder({Respuesta::Si});
        QTest::keyClick(f.Text_Cuenta, Qt::Key_Return);
        EXPECT_EQ(mensajes.textos(),
                  QStringList{"El número de cuenta tiene 20 dígitos, ¿Desea calcular el Código IBAN?"});
        EXPECT_EQ(f.Text_Cuenta->text(), "ES9121000418450200051332");
        EXPECT_EQ(f.Text_BIC->text(), "CAIXESBBXXX");
    });
}

// The next new client never inherits the last one's direct-debit account; a card
// left on the saved client shows the date it was stored with.
TEST_F(FichaClientesCuenta, AnotherClientStartsWithoutTheBankDataAndASavedCardShowsItsDate)
{
    abrir_nueva([&](Ficha_Clientes& f) {
        const auto rellenar = [&](const QString& nombre) {
            escribir(f.Text_Cliente[0], nombre);
            escribir(f.Text_Cliente[2], "Mora");
            escribir(f.Text_Banco, "Caixa");
            escribir(f.Text_Cuenta, "ES9121000418450200051332");
            f.Check_PagoRecibo->setChecked(true);
        };
        const auto sin_banco = [&] {
            EXPECT_EQ(f.Text_Banco->text(), "");
            EXPECT_EQ(f.Text_Cuenta->text(), "");
            EXPECT_EQ(f.Text_BIC->text(), "");
            EXPECT_EQ(f.Label_Contador->text(), "0");
            EXPECT_NE(f.Text_Cuenta->palette().color(QPalette::Base), VERDE);
            EXPECT_FALSE(f.Check_PagoRecibo->isChecked());
        };
        // "¿Desea Añadir otro Cliente?" Yes: a new card, its date box left empty.
        rellenar("Luis");
        mensajes.responder({Respuesta::Si});
        pulsar(f.Boton_Guardar_Cliente);
        sin_banco();
        EXPECT_EQ(f.Text_Cliente[9]->text(), "");

        // No: the card stays on the stored client and shows its registration date.
        rellenar("Eva");
        mensajes.responder({Respuesta::No});
        pulsar(f.Boton_Guardar_Cliente);
        EXPECT_EQ(f.Text_Cliente[9]->text(), formato_fecha(QDate::currentDate()));

        // "Añadir Nuevo" Yes: another new client, without the bank data.
        mensajes.responder({Respuesta::Si});
        pulsar_menu(f.Menu, f.Añadir_Nuevo);
        sin_banco();
    });
    EXPECT_EQ(filas("clientes"), 2);
}

} // namespace
