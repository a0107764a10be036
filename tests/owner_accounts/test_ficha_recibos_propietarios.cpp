// Owner payments: what a new payment starts from, the writes and their refusals, the
// entry screen driven offscreen and the printed receipt.
#include "client_receipts/ficha_pago.h"
#include "client_receipts/recibos_servicios.h"
#include "core/entorno_informes.h"
#include "core/registro_paradas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_recibos.h"
#include "owner_accounts/crear_recibo_propietario.h"
#include "owner_accounts/cuentas_servicios.h"
#include "owner_accounts/ficha_recibos_propietarios.h"
#include "owner_accounts/recibo_propietario_datos.h"
#include "properties/casas_servicios.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"
#include "support/separadores.h"
#include "support/tabla_importes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// A box's whole text replaced by typing, as the user does.
void teclear(QLineEdit* t, const QString& texto)
{
    // Qt gives keyboard focus only inside the active window, so the window is activated before
    // setFocus. selectAll comes last so that the typing replaces the old text; without it the new
    // text would be added to what the box already held.
    activar_ventana(t->window());
    t->setFocus();
    t->selectAll();
    escribir(t, texto);
}

// Fixture with two contrasting properties and one client. `casa` has an owner, a retention, a tax
// and a bank account; `otra` has only a reference, an address and a price. Tests compare the two
// to see what a payment takes from the property and what stays empty.
class PagosPropietarios : public EntornoPrueba {
protected:
    qint64 casa = 0, otra = 0, cliente = 0;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // Later expectations are worked out from these figures: 15 % of 850,00 is 127,50 and 21 %
        // is 178,50. The apostrophe in the address would break any SQL text that pasted it in
        // without escaping, so keep it when changing the data.
        casa = nueva_casa({{"referencia", "R1"},
                           {"direccion_casa", "Calle O'Donnell 1"},
                           {"nombre", "Ana"},
                           {"apellidos", "Gil"},
                           {"precio", 850.0},
                           {"retencion", 15.0},
                           {"impuesto", 21.0},
                           {"impuesto_text", "IVA (21%):"},
                           {"banco", "Banco Uno"},
                           {"numero_cuenta", "ES11"}});
        // Owner, retention, tax and bank are left out on purpose: several tests rely on this
        // property having no rate at all, which is not the same as a rate of 0.
        otra = nueva_casa({{"referencia", "R2"}, {"direccion_casa", "Calle Luna 2"}, {"precio", 500.0}});
        cliente = nuevo_cliente("Luis", "Paz");
        registrar_pantallas_cuentas();
    }
    void TearDown() override
    {
        // Screens are closed before the base fixture is torn down, the reverse of the order in
        // SetUp.
        cerrar_pantallas_abiertas();
        EntornoPrueba::TearDown();
    }
    // Gives the screen already shown. That matters to the tests that ask isVisible, which Qt
    // answers with false for any widget whose window is not shown.
    Ficha_Recibos_Propietarios& ficha()
    {
        Ficha_Recibos_Propietarios& f = pantalla<Ficha_Recibos_Propietarios>();
        f.show();
        return f;
    }
    // Selects a property by id and presses the load button, which fills the boxes for a new
    // payment. findData gives -1 for a property that is not offered. A failed ASSERT leaves only
    // this helper, not the test that called it, so later failures in that test may be a
    // consequence of this one.
    void cargar(Ficha_Recibos_Propietarios& f, qint64 id)
    {
        const int i = f.Combo_Pagos->findData(id);
        ASSERT_GE(i, 0);
        f.Combo_Pagos->setCurrentIndex(i);
        ASSERT_TRUE(pulsar(f.Command_Pago));
    }
    // A payment with only a property, a month, a year and a rent of 850,00 in cents. The other
    // amounts stay at 0, so its total is 85000 until a test adds something.
    PagoPropietario pago(qint64 id_casa, const QString& mes, const QString& anio)
    {
        PagoPropietario p;
        p.id_casa = id_casa;
        p.mes = mes;
        p.anio = anio;
        p.importe = 85000;
        return p;
    }
};

TEST(DineroPagos, LosImportesSeLeenYMuestranEnCentimos)
{
    // Each row gives the typed text, the cents expected (none when it cannot be read) and the text
    // written back. The comma is the decimal mark and the dot groups thousands: "1.050,55" reads
    // as 105055 and goes back as "1050,55", without the dot. Trailing zeros are dropped too, so 10
    // cents give "0,1".
    const struct {
        const char* texto;
        std::optional<CentimosPago> c;
        const char* vuelta;
    } casos[] = {{"850", 85000, "850"}, {"-127,5", -12750, "-127,5"}, {"1.050,55", 105055, "1050,55"},
                 {"0,1", 10, "0,1"},    {"abc", std::nullopt, ""},    {"", std::nullopt, ""}};
    for (const auto& k : casos) {
        EXPECT_EQ(leer_centimos(k.texto), k.c) << k.texto;
        // Refused texts have no cents, so there is nothing to write back, and dereferencing an
        // empty optional would be undefined.
        if (k.c) {
            EXPECT_EQ(texto_centimos(*k.c), k.vuelta) << k.texto;
        }
    }
    EXPECT_EQ(porcentaje_de(85000, 15), 12750);
    EXPECT_EQ(porcentaje_de(100000, 21), 21000);
    // 10 % of 333 cents is 33,3, rounded to a whole 33 cents.
    EXPECT_EQ(porcentaje_de(333, 10), 33);
}

TEST_F(PagosPropietarios, UnPagoNuevoPartedelAlquilerYDeLaFicha)
{
    // Without a rental: the property's price; retention and tax on it.
    std::optional<PresetPagoPropietario> p = preset_pago_propietario(casa);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->importe, 85000);
    EXPECT_EQ(p->text_otros, "(15%) Retencion:");
    // The retention is taken off the payment, so it comes with a minus sign, while the tax below
    // is added with a plus. Both are worked out on the 850,00 rent: -127,50 and 178,50.
    EXPECT_EQ(p->retencion, -12750);
    EXPECT_EQ(p->text_otros1, "IVA (21%):");
    EXPECT_EQ(p->impuesto, 17850);
    EXPECT_TRUE(p->con_banco);

    // The rental's owner amount wins; its price when that is 0; the property's when both are.
    const qint64 alquiler = nueva_reserva("alquilados", casa, cliente, QDate(2026, 1, 1), QDate(2026, 12, 31));
    // The 600,00 here and the 700,00 below are the owner amount and the price that nueva_reserva
    // gives a rental by itself, as the call names no amounts. Changing those defaults changes
    // these expectations.
    EXPECT_EQ(preset_pago_propietario(casa)->importe, 60000);
    ejecutar_sql("update alquilados set importe_propietario = 0 where id = ?", {alquiler});
    EXPECT_EQ(preset_pago_propietario(casa)->importe, 70000);
    ejecutar_sql("update alquilados set importe = null where id = ?", {alquiler});
    // The price is null here, not 0, and is passed over in the same way, with the owner amount
    // still at 0 from the step before.
    EXPECT_EQ(preset_pago_propietario(casa)->importe, 85000);

    // A retention of 0 still labels the line; no tax rate, no tax line; no bank, no box.
    ejecutar_sql("update casas set retencion = 0, impuesto = 0 where id = ?", {casa});
    p = preset_pago_propietario(casa);
    EXPECT_EQ(p->text_otros, "(0%) Retencion:");
    EXPECT_EQ(p->retencion, 0);
    EXPECT_FALSE(p->text_otros1);
    // This property was given no retention, unlike the stored 0 above, so there is no caption at
    // all.
    EXPECT_FALSE(preset_pago_propietario(otra)->text_otros);
    EXPECT_FALSE(preset_pago_propietario(otra)->con_banco);
    // An id with no property gives an empty optional, which is why callers must check before
    // dereferencing.
    EXPECT_FALSE(preset_pago_propietario(9999));
}

TEST_F(PagosPropietarios, GuardarEscribeElTotalYLosDatosDelBanco)
{
    PagoPropietario p = pago(casa, "Marzo", "2026");
    p.pago_adicional2 = -12750;
    p.otros_pagos = 17850;
    // A single cent, so that an error of one cent anywhere in the sum shows up in the total.
    p.comision = 1;
    p.pagado_banco = true;
    const qint64 id = guardar_pago_propietario(p, QDate(2026, 3, 5));
    std::optional<PagoPropietario> leido = leer_pago_propietario(id);
    ASSERT_TRUE(leido);
    // 850,00 - 127,50 + 178,50 + 0,01 = 901,01. The structure counts in cents, while the `total`
    // column read below holds the same sum in whole units with decimals.
    EXPECT_EQ(leido->total(), 85000 - 12750 + 17850 + 1);
    EXPECT_DOUBLE_EQ(abrir_consulta("select total from recibos_propietarios where id = ?", {id}).valor(0, 0).toDouble(),
                     901.01);
    // The payment was saved without any bank data of its own: saving copied the bank and the
    // account from the property because pagado_banco was set.
    EXPECT_EQ(leido->banco, "Banco Uno");
    EXPECT_EQ(leido->numero_cuenta, "ES11");
    EXPECT_TRUE(leido->pagado_banco);
    EXPECT_EQ(leido->fecha, QDate(2026, 3, 5));
    EXPECT_TRUE(leido->plantilla.isEmpty());

    // The same property still has its bank, but a payment not made through it must keep both
    // fields empty.
    p.pagado_banco = false;
    leido = leer_pago_propietario(guardar_pago_propietario(p, QDate(2026, 3, 5)));
    EXPECT_TRUE(leido->banco.isEmpty());
    EXPECT_TRUE(leido->numero_cuenta.isEmpty());
    EXPECT_FALSE(leido->pagado_banco);
}

TEST_F(PagosPropietarios, UnPagoNoSeMueveAlMesDeOtro)
{
    const qint64 marzo = guardar_pago_propietario(pago(casa, "Marzo", "2026"), QDate(2026, 3, 1));
    const qint64 abril = guardar_pago_propietario(pago(casa, "Abril", "2026"), QDate(2026, 4, 1));
    guardar_pago_propietario(pago(otra, "Mayo", "2026"), QDate(2026, 5, 1));
    // The month is compared without regard to case: "marzo" finds the stored "Marzo".
    EXPECT_TRUE(existe_pago_propietario_mes(casa, "marzo", "2026"));
    // The last argument leaves one payment out of the search. Without it a payment would clash
    // with itself whenever it was modified without changing its month.
    EXPECT_FALSE(existe_pago_propietario_mes(casa, "Marzo", "2026", marzo));

    // Read back from the table so that it carries its own id, which is what tells
    // modificar_pago_propietario which row to change.
    PagoPropietario p = *leer_pago_propietario(abril);
    p.mes = "MARZO";
    EXPECT_EQ(modificar_pago_propietario(p), ResultadoModificarPago::MesRepetido);
    EXPECT_EQ(leer_pago_propietario(abril)->mes, "Abril");
    // Its own month, or another property's, is no obstacle.
    p.mes = "Abril";
    p.fianza = 5000;
    p.plantilla = "Plantilla Predeterminada";
    EXPECT_EQ(modificar_pago_propietario(p), ResultadoModificarPago::Modificado);
    // 850,00 of rent plus the 50,00 deposit just added: the total is worked out again when a
    // payment is modified.
    EXPECT_EQ(leer_pago_propietario(abril)->total(), 90000);
    EXPECT_EQ(leer_pago_propietario(abril)->plantilla, "Plantilla Predeterminada");
    p.mes = "Mayo";
    EXPECT_EQ(modificar_pago_propietario(p), ResultadoModificarPago::Modificado);

    EXPECT_TRUE(eliminar_pago_propietario(abril));
    // The result tells whether a row was really removed, so deleting the same payment twice gives
    // false the second time. Modifying a deleted payment is likewise reported with a result of its
    // own, apart from a repeated month.
    EXPECT_FALSE(eliminar_pago_propietario(abril));
    p.id = abril;
    EXPECT_EQ(modificar_pago_propietario(p), ResultadoModificarPago::NoExiste);
}

TEST_F(PagosPropietarios, LaPantallaGuardaAvisandoDelSegundoPagoDelMes)
{
    nueva_reserva("alquilados", casa, cliente, QDate(2026, 1, 1), QDate(2026, 12, 31));
    Ficha_Recibos_Propietarios& f = ficha();
    // Only properties with a current rental are offered.
    EXPECT_EQ(f.Combo_Pagos->findData(otra), -1);
    cargar(f, casa);
    EXPECT_EQ(f.Text_Pagos[0]->text(), "Ana Gil");
    // The rental's owner amount, 600, is what the screen starts from, not the property's 850. The
    // percentages follow it: 15 % gives -90 and 21 % gives 126.
    EXPECT_EQ(f.Text_Pagos[2]->text(), "600");
    EXPECT_EQ(f.Text_Pagos[5]->text(), "-90");
    EXPECT_EQ(f.Text_Pagos[1]->text(), "126");
    EXPECT_TRUE(f.Check_Ingreso->isVisibleTo(&f));

    f.Combo_Meses->setEditText("Marzo");
    f.Text_Pagos[8]->setText("2026");
    // The answer is queued before the press because the question comes up while the press is being
    // handled.
    mensajes.responder({Respuesta::No}); // no print
    ASSERT_TRUE(pulsar(f.Command_Pagos));
    EXPECT_EQ(filas_de_casa("recibos_propietarios", casa), 1);
    const qint64 primero = f.pago_actual();
    // 600,00 - 90,00 + 126,00 = 636,00.
    EXPECT_EQ(leer_pago_propietario(primero)->total(), 60000 - 9000 + 12600);
    // Once saved, the screen holds a stored payment: the save button gives way to modify and
    // delete, so a second press cannot store it again by mistake.
    EXPECT_TRUE(f.Command_Modificar_Pagos->isVisible());
    EXPECT_TRUE(f.Command_Eliminar->isVisible());
    EXPECT_FALSE(f.Command_Pagos->isVisible());

    // The same month again: No stores nothing, Yes stores a second one that the buttons then act on.
    cargar(f, casa);
    // Loading a property goes back to a new payment, so there is no longer a stored one to delete.
    EXPECT_FALSE(f.Command_Eliminar->isVisible());
    f.Combo_Meses->setEditText("Marzo");
    f.Text_Pagos[8]->setText("2026");
    // Earlier messages are dropped so that visto(0) below is the first one raised by this press.
    mensajes.vistos.clear();
    mensajes.responder({Respuesta::No});
    ASSERT_TRUE(pulsar(f.Command_Pagos));
    EXPECT_EQ(filas_de_casa("recibos_propietarios", casa), 1);
    ASSERT_FALSE(mensajes.vistos.empty());
    EXPECT_EQ(mensajes.visto(0).texto, "El pago para el mes de  Marzo del año 2026 ya fue asignado. ¿Desea almacenar "
                                       "este pago?");
    // Two questions follow one another, and the answers are used in that order: Yes to storing the
    // repeated month, then No to printing.
    mensajes.responder({Respuesta::Si, Respuesta::No});
    ASSERT_TRUE(pulsar(f.Command_Pagos));
    EXPECT_EQ(filas_de_casa("recibos_propietarios", casa), 2);
    EXPECT_NE(f.pago_actual(), primero);
    // The global id used for modifying must follow the payment stored last. If it stayed on the
    // first one, the modify and delete buttons would act on the wrong row.
    EXPECT_EQ(g_recibos.id_recibo_modificar, QString::number(f.pago_actual()));
}

TEST_F(PagosPropietarios, LaPantallaRechazaHuecosYMesOcupado)
{
    nueva_reserva("alquilados", casa, cliente, QDate(2026, 1, 1), QDate(2026, 12, 31));
    const qint64 enero = guardar_pago_propietario(pago(casa, "Enero", "2026"), QDate(2026, 1, 1));
    Ficha_Recibos_Propietarios& f = ficha();
    cargar(f, casa);
    f.Text_Pagos[8]->setText("2026");
    ASSERT_TRUE(pulsar(f.Command_Pagos)); // no month
    EXPECT_EQ(mensajes.ultimo().texto, "Compruebe que los campos del Mes, Año y Importe Alquiler no estén vacios");
    // The one row is the January payment stored at the start: the refused press added nothing.
    EXPECT_EQ(filas_de_casa("recibos_propietarios", casa), 1);

    f.Combo_Meses->setEditText("Febrero");
    mensajes.responder({Respuesta::No});
    ASSERT_TRUE(pulsar(f.Command_Pagos));
    const qint64 febrero = f.pago_actual();
    // Moving a stored payment onto a taken month is refused outright, whereas a new payment for a
    // taken month only asks for confirmation.
    f.Combo_Meses->setEditText("Enero");
    ASSERT_TRUE(pulsar(f.Command_Modificar_Pagos));
    EXPECT_EQ(mensajes.ultimo().texto, "El pago para el mes de  Enero del año 2026 ya fue asignado");
    // The rows are read from the table because the month box still shows "Enero" after the refusal
    // and proves nothing about what is stored.
    EXPECT_EQ(leer_pago_propietario(febrero)->mes, "Febrero");
    EXPECT_EQ(leer_pago_propietario(enero)->mes, "Enero");
}

TEST_F(PagosPropietarios, OtraViviendaNoHeredaElImpuestoNiLosHonorarios)
{
    nueva_reserva("alquilados", casa, cliente, QDate(2026, 1, 1), QDate(2026, 12, 31));
    nueva_reserva("alquilados", otra, cliente, QDate(2026, 1, 1), QDate(2026, 12, 31));
    Ficha_Recibos_Propietarios& f = ficha();
    cargar(f, casa);
    EXPECT_EQ(f.TextOtrosPagos2->text(), "IVA (21%):");
    f.Text_Pagos[6]->setText("50");
    // Fees that are not 0 cannot be hidden on the receipt.
    ASSERT_TRUE(pulsar(f.Mostrar_Pagos));
    // The press is undone by the screen itself: the option ends unticked while the fees are 50,
    // and stays ticked once they are back to 0.
    EXPECT_FALSE(f.Mostrar_Pagos->isChecked());
    EXPECT_EQ(mensajes.ultimo().texto,
              "El pago de Honorarios o Fianza no contienen un valor 0, se mostraran en el recibo.");
    f.Text_Pagos[6]->setText("0");
    ASSERT_TRUE(pulsar(f.Mostrar_Pagos));
    EXPECT_TRUE(f.Mostrar_Pagos->isChecked());

    cargar(f, otra);
    // Both captions return to their default and both boxes are left empty, not at 0. Anything left
    // from the first property would be saved into this one's payment.
    EXPECT_EQ(f.TextOtrosPagos2->text(), "Otros Pagos:");
    EXPECT_EQ(f.TextOtrosPagos->text(), "Otros Pagos:");
    EXPECT_TRUE(f.Text_Pagos[1]->text().isEmpty());
    EXPECT_TRUE(f.Text_Pagos[5]->text().isEmpty());
    EXPECT_FALSE(f.Check_Ingreso->isVisibleTo(&f));
}

TEST_F(PagosPropietarios, UnPagoGuardadoSeAbrePorBancoYSeElimina)
{
    // No rental is created in this test: a stored payment is opened by its own id and does not
    // need its property to be among those offered for new payments.
    PagoPropietario p = pago(casa, "Junio", "2026");
    p.pagado_banco = true;
    p.text_otros = "(15%) Retencion:";
    const qint64 id = guardar_pago_propietario(p, QDate(2026, 6, 1));
    // The step queued here runs in place of the user while the dialog is open, and its return
    // value is the dialog's result. It must be queued before the call that opens the dialog; the
    // check that no steps are left proves that the dialog really opened.
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Recibos_Propietarios&>(d);
        EXPECT_TRUE(f.Check_Ingreso->isChecked());
        EXPECT_EQ(f.Combo_Meses->currentText(), "Junio");
        EXPECT_EQ(f.Text_Pagos[2]->text(), "850");
        EXPECT_EQ(f.TextOtrosPagos->text(), "(15%) Retencion:");
        // Nothing in this step shows the dialog, so isVisibleTo is used: it tells whether the
        // button would appear if its window did.
        EXPECT_TRUE(f.Command_Modificar_Pagos->isVisibleTo(&f));
        EXPECT_FALSE(f.Command_Pago->isVisibleTo(&f));
        mensajes.responder({Respuesta::Si});
        EXPECT_TRUE(pulsar(f.Command_Eliminar));
        EXPECT_FALSE(leer_pago_propietario(id));
        EXPECT_FALSE(f.Command_Modificar_Pagos->isVisibleTo(&f));
        return int(QDialog::Rejected);
    });
    abrir_recibo_propietario(id);
    EXPECT_TRUE(modal.pasos.empty());

    mensajes.vistos.clear();
    // No step is queued this time: the payment is gone, so a message is expected in place of the
    // dialog.
    abrir_recibo_propietario(id);
    EXPECT_EQ(mensajes.textos(), QStringList{"El recibo no existe puede que haya sido eliminado anteriormente"});
}

// A stored payment opened from its list, changed and printed reads and writes beside the
// windows: the payment, its property's owner and bank, whether its month is taken.
TEST_F(PagosPropietarios, UnPagoGuardadoSeAbreSeModificaYSeImprimeFueraDelHiloDeLasVentanas)
{
    const qint64 id = guardar_pago_propietario(pago(casa, "Junio", "2026"), QDate(2026, 6, 1));
    // Collects what the disk watch reports while the dialog is open. It has to end empty; each
    // line in it is an access made on the windows' thread.
    QStringList disco;
    bool impreso = false;
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Recibos_Propietarios&>(d);
        f.show();
        EXPECT_TRUE(reescribir(f.Text_Pagos[3], "5"));
        mensajes.responder({Respuesta::No});
        EXPECT_TRUE(pulsar(f.Command_Modificar_Pagos));
        EXPECT_EQ(mensajes.ultimo().texto, "El pago ha sido modificado, ¿Desea Imprimir el recibo?");
        // The press happens only if the button is visible. Otherwise `impreso` stays false and the
        // check after the dialog reports it.
        impreso = f.Command_Recibo->isVisible() && pulsar(f.Command_Recibo);
        return int(QDialog::Rejected);
    });
    vigilar_disco([&](const QString& l) { disco << l; });
    abrir_recibo_propietario(id);
    // The watch ends before the test reads the payment itself, since that read is made directly by
    // the test and would otherwise be counted against the screen.
    dejar_de_vigilar_disco();
    EXPECT_TRUE(modal.pasos.empty());
    EXPECT_TRUE(impreso);
    // Printing was declined in the question after modifying and then asked for with the button, so
    // exactly one document is expected.
    EXPECT_EQ(impresion.pdfs.size(), 1);
    EXPECT_EQ(leer_pago_propietario(id)->pago_adicional, 500);
    EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
}

// The other payments' captions and the concept the user did not edit go back as they
// were read, byte for byte (longer than any box, a separator or NUL shown as a blank,
// CR LF and U+2028 a line break of the concept's box) when only an amount is changed;
// the caption typed over takes the new text.
TEST_F(PagosPropietarios, ModificarUnImporteDejaLosConceptosComoSeLeyeron)
{
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        SCOPED_TRACE(que);
        // Each odd value is tried twice: once changing only an amount, so that all three texts
        // must come back as they were, and once typing over the second caption, so that only
        // text_otros1 may change.
        for (const bool tecleado : {false, true}) {
            PagoPropietario p = pago(casa, "Junio", "2026");
            p.text_otros = valor;
            p.text_otros1 = valor;
            p.concepto = valor; // the multi-line box
            const qint64 id = guardar_pago_propietario(p, QDate(2026, 6, 1));
            modal.pasos.push_back([&](QDialog& d) {
                auto& f = static_cast<Ficha_Recibos_Propietarios&>(d);
                f.show();
                EXPECT_TRUE(reescribir(tecleado ? f.TextOtrosPagos2 : f.Text_Pagos[3], "5"));
                mensajes.responder({Respuesta::No});
                EXPECT_TRUE(pulsar(f.Command_Modificar_Pagos));
                EXPECT_EQ(mensajes.ultimo().texto, "El pago ha sido modificado, ¿Desea Imprimir el recibo?");
                return int(QDialog::Rejected);
            });
            abrir_recibo_propietario(id);
            const auto leido = leer_pago_propietario(id);
            ASSERT_TRUE(leido);
            EXPECT_EQ(leido->text_otros, valor);
            EXPECT_EQ(leido->text_otros1, tecleado ? QStringLiteral("5") : valor);
            // Compared as the hexadecimal of the stored UTF-8 bytes, so that a NUL, a line break
            // or a special separator that was altered cannot go unnoticed in a text comparison.
            EXPECT_EQ(bytes_guardados("recibos_propietarios", "concepto", id),
                      QString::fromLatin1(valor.toUtf8().toHex().toUpper()));
            // Every turn uses the same property and month. A row left from the previous turn would
            // make the next modification fail as a repeated month.
            ejecutar_sql("delete from recibos_propietarios");
        }
    }
}

TEST_F(PagosPropietarios, ElReciboImpresoMuestraLaFormaDePagoGuardada)
{
    conexion().insertar("configuracion_general", {{"nombre", "Agencia Mar"}, {"simbolo", "€"}});
    PagoPropietario p = pago(casa, "Julio", "2026");
    p.direccion_casa = "Calle O'Donnell 1";
    p.pagado_banco = true;
    p.comision = 4000;
    p.text_otros1 = "";
    const qint64 banco = guardar_pago_propietario(p, QDate(2026, 7, 1));
    // The same payment is stored twice, changing only the method, so any difference between the
    // two receipts comes from it. Saving directly does not refuse the repeated month; asking about
    // it is the screen's work.
    p.pagado_banco = false;
    const qint64 metalico = guardar_pago_propietario(p, QDate(2026, 7, 1));

    // From the list: the method stored with each payment.
    imprimir_recibo_propietario(banco);
    imprimir_recibo_propietario(metalico);
    ASSERT_EQ(impresion.pdfs.size(), 2);
    EXPECT_EQ(impresion.titulos[0], "Recibos Propietarios");
    const QString t1 = texto_pdf(impresion.pdfs[0]);
    EXPECT_TRUE(t1.contains("Ingreso o Transferencia Bancaria"));
    EXPECT_TRUE(t1.contains("Banco Uno"));
    EXPECT_TRUE(t1.contains("Agencia Mar"));
    EXPECT_TRUE(t1.contains("Honorarios:"));
    // 850,00 of rent plus 40,00 of fees.
    EXPECT_TRUE(t1.contains("890,00"));
    const QString t2 = texto_pdf(impresion.pdfs[1]);
    EXPECT_TRUE(t2.contains("Metálico"));
    // The property still has a bank, so the receipt must follow the payment's own stored data and
    // not look the bank up again.
    EXPECT_FALSE(t2.contains("Banco Uno"));
    // Printing hands the payment over in id_recibo_propietario, which the report reads.
    EXPECT_EQ(g_recibos.id_recibo_propietario, QString::number(metalico));
    g_recibos.id_recibo_propietario = QString::number(banco);
    const Informe leido = Crear_Recibo_Propietario({});
    ASSERT_EQ(leido.datos.filas.total(), 1);
    EXPECT_EQ(leido.datos.filas.entero(QStringLiteral("id")), banco);
    // With no id handed over, the report comes out with no rows.
    g_recibos.id_recibo_propietario.clear();
    EXPECT_EQ(Crear_Recibo_Propietario({}).datos.filas.total(), 0);

    // Fees and deposit hidden: their lines go, the total stays as stored.
    DatosReciboPropietario d;
    // Here the layout is built from the data passed in, not from the global id, so options can be
    // tried without printing.
    d.pago = Command5(banco);
    d.opciones.ocultar_honorarios_fianza = true;
    Informe i = declarar_Crear_Recibo_Propietario(d);
    for (const char* c : {"honorarios", "comision", "texto_fianza", "fianza"}) EXPECT_FALSE(i.control(c)->visible) << c;
    EXPECT_TRUE(i.control("Texto_Total")->visible);
    // An empty stored caption prints empty; a Null one keeps the layout's.
    EXPECT_EQ(i.control("OtrosPagos2")->texto, "");
    ejecutar_sql("update recibos_propietarios set text_otros = null where id = ?", {banco});
    // The payment must be read again, because `d.pago` still holds the caption as it was before
    // the update.
    d.pago = Command5(banco);
    EXPECT_EQ(declarar_Crear_Recibo_Propietario(d).control("OtrosPagos")->texto, "Otros Pagos:");
}

// Every caption of the printed receipt, in every band, prints whole ("Fecha:" and
// "Recibi de:" with their colons), and the agency's name starts after it.
TEST_F(PagosPropietarios, LosRotulosDelReciboImpresoSeImprimenEnteros)
{
    const qint64 id = guardar_pago_propietario(pago(casa, "Julio", "2026"), QDate(2026, 7, 1));
    DatosReciboPropietario d;
    d.pago = Command5(id);
    d.empresa = "Agencia Mar";
    d.opciones.por_banco = true;
    Informe i = declarar_Crear_Recibo_Propietario(d);
    int rotulos = 0;
    for (int s = 0; s < 7; ++s)
        for (const Control& c : i.seccion(TipoSeccion(s)).controles()) {
            // Hidden or empty labels and other kinds of control have no caption that could be cut,
            // so they are skipped.
            if (c.tipo != TipoControl::Etiqueta || !c.visible || c.texto.isEmpty()) continue;
            ++rotulos;
            EXPECT_TRUE(cabe_en_control(c, c.texto, i.fuente))
                << c.nombre.toStdString() << ": " << c.texto.toStdString();
        }
    // Guards the loop above: if the sections came back empty, it would check nothing and still
    // pass.
    EXPECT_GT(rotulos, 20);
    const Maquetacion m = i.maquetar();
    const auto rotulo = m.buscar("Etiqueta1"), empresa = m.buscar("Nombre_Empresa");
    ASSERT_EQ(rotulo.size(), 1);
    ASSERT_EQ(empresa.size(), 1);
    EXPECT_EQ(rotulo[0]->texto(), "Recibi de:");
    ASSERT_FALSE(rotulo[0]->lineas.isEmpty());
    ASSERT_FALSE(empresa[0]->lineas.isEmpty());
    // The colon's ink ends before the name's first letter, and before the date's.
    const QFontMetricsF letra(fuente_qt(rotulo[0]->control.fuente.value_or(i.fuente)));
    // boundingRect measures the drawn glyphs from the text's origin, so adding its right edge to
    // the line's x gives the point where the colon's ink ends. The control's own font is used, or
    // the report's when it has none.
    EXPECT_LE(rotulo[0]->lineas[0].origen.x() + letra.boundingRect(QStringLiteral("Recibi de:")).right(),
              empresa[0]->lineas[0].origen.x());
    const auto fecha = m.buscar("Etiqueta_Fecha"), dia = m.buscar("Fecha");
    ASSERT_EQ(fecha.size(), 1);
    ASSERT_EQ(dia.size(), 1);
    ASSERT_FALSE(fecha[0]->lineas.isEmpty());
    ASSERT_FALSE(dia[0]->lineas.isEmpty());
    EXPECT_EQ(fecha[0]->texto(), "Fecha:");
    // `letra` was built from the font of "Etiqueta1", so this measure counts on both captions
    // sharing it.
    EXPECT_LE(fecha[0]->lineas[0].origen.x() + letra.boundingRect(QStringLiteral("Fecha:")).right(),
              dia[0]->lineas[0].origen.x());
}

// The one table of typed amounts both payment screens run: the same cents here as on
// the client receipt screen.
TEST_F(PagosPropietarios, LosImportesTecleadosDanLosCentimosDeLaTabla)
{
    nueva_reserva("alquilados", casa, cliente, QDate(2026, 1, 1), QDate(2036, 12, 31));
    Ficha_Recibos_Propietarios& f = ficha();
    // Raised before each save, starting at 2001, so that March is never repeated. A repeated month
    // would raise its own question and use up the single answer queued for printing.
    int anio = 2000;
    const auto guardar = [&] {
        teclear(f.Combo_Meses->lineEdit(), "Marzo");
        teclear(f.Text_Pagos[8], QString::number(++anio));
        mensajes.responder({Respuesta::No}); // no print
        EXPECT_TRUE(pulsar(f.Command_Pagos));
        EXPECT_EQ(mensajes.ultimo().texto, "El pago ha sido añadido, ¿Desea Imprimir el recibo?");
        return leer_pago_propietario(f.pago_actual());
    };
    for (const ImporteTecleado& k : kImportesTecleados) {
        // Each turn loads the property again: after a save the screen holds a stored payment and
        // its save button is hidden.
        cargar(f, casa);
        teclear(f.Text_Pagos[3], QString::fromUtf8(k.texto));
        const auto p = guardar();
        ASSERT_TRUE(p) << k.texto;
        EXPECT_EQ(p->pago_adicional, k.centimos) << k.texto;
    }
    for (const PorcentajeTecleado& k : kPorcentajesTecleados) {
        cargar(f, casa);
        teclear(f.Text_Pagos[2], QString::fromUtf8(k.base));
        // The reply to the percentage prompt is set beforehand, because Return in the caption box
        // opens the prompt and fills the tax box before the key press comes back.
        dialogos.textos = {QString::fromUtf8(k.porcentaje)};
        teclear(f.TextOtrosPagos2, "IVA");
        ASSERT_TRUE(tecla(f.TextOtrosPagos2, Qt::Key_Return));
        // The amount is checked twice, as shown in the box and then as stored, so a rounding made
        // only on one side is noticed.
        EXPECT_EQ(f.Text_Pagos[1]->text(), texto_centimos(k.centimos)) << k.base << " " << k.porcentaje;
        const auto p = guardar();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->otros_pagos, k.centimos) << k.base << " " << k.porcentaje;
    }
}

// 15 % of 333,33 is 49,9995: 50,00, never the 49,99 of a cut.
TEST_F(PagosPropietarios, LaRetencionYElImpuestoDeLaFichaSeRedondean)
{
    const qint64 c = nueva_casa({{"referencia", "R3"},
                                 {"direccion_casa", "Calle Sol 3"},
                                 {"precio", 333.33},
                                 {"retencion", 15.0},
                                 {"impuesto", 2.3},
                                 {"impuesto_text", "IGIC:"}});
    std::optional<PresetPagoPropietario> p = preset_pago_propietario(c);
    ASSERT_TRUE(p);
    // The minus sign is applied to the rounded amount: 4999,95 cents become 5000.
    EXPECT_EQ(p->retencion, -5000);
    EXPECT_EQ(p->impuesto, 767); // 7,66659
    ejecutar_sql("update casas set precio = 15 where id = ?", {c});
    // 2,3 % of 1500 cents is exactly 34,5, and the half goes up to 35. As 2.3 has no exact binary
    // form and lies slightly below, a plain floating-point product can fall just under the half
    // and give 34.
    EXPECT_EQ(preset_pago_propietario(c)->impuesto, 35); // 0,345
}

TEST_F(PagosPropietarios, UnImporteDemasiadoGrandeSeRechazaSinGuardarNada)
{
    nueva_reserva("alquilados", casa, cliente, QDate(2026, 1, 1), QDate(2026, 12, 31));
    Ficha_Recibos_Propietarios& f = ficha();
    for (const char* enorme : kImportesEnormes) {
        cargar(f, casa);
        teclear(f.Combo_Meses->lineEdit(), "Marzo");
        teclear(f.Text_Pagos[8], "2026");
        teclear(f.Text_Pagos[2], QString::fromUtf8(enorme));
        teclear(f.Text_Pagos[3], QString::fromUtf8(enorme));
        // Cleared so that the list compared below holds only this press. Both boxes carry the huge
        // amount, yet a single message is expected, for the first of them.
        mensajes.vistos.clear();
        EXPECT_TRUE(pulsar(f.Command_Pagos));
        EXPECT_EQ(mensajes.textos(), QStringList{"El importe de 'Importe Alquiler' es demasiado grande: no puede pasar "
                                                 "de 999.999.999.999,99. No se ha guardado nada."})
            << enorme;
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
        // The save button is still there, so the screen has not moved on to the state of a stored
        // payment.
        EXPECT_TRUE(f.Command_Pagos->isVisible());
    }
    // Each amount in range, their sum not.
    teclear(f.Text_Pagos[2], "999.999.999.999,99");
    // Each amount sits exactly on the limit and is accepted by itself; together they come to about
    // twice the limit, so the refusal names the total.
    teclear(f.Text_Pagos[3], "999.999.999.999,99");
    EXPECT_TRUE(pulsar(f.Command_Pagos));
    EXPECT_TRUE(mensajes.ultimo().texto.startsWith("El importe de 'Total' es demasiado grande"));
    // The tax prompt's percentage: refused, the boxes as they were.
    teclear(f.Text_Pagos[2], "850");
    // Kept to prove that a refused percentage leaves the tax amount untouched.
    const QString impuesto = f.Text_Pagos[1]->text();
    dialogos.textos = {QString("99999999999999999999")};
    teclear(f.TextOtrosPagos2, "IVA");
    ASSERT_TRUE(tecla(f.TextOtrosPagos2, Qt::Key_Return));
    EXPECT_TRUE(mensajes.ultimo().texto.startsWith("El porcentaje de 'IVA' es demasiado grande"));
    EXPECT_EQ(f.Text_Pagos[1]->text(), impuesto);
    EXPECT_EQ(f.TextOtrosPagos2->text(), "IVA");
    // A stored payment modified with a huge amount keeps what was stored.
    teclear(f.Text_Pagos[3], "10");
    mensajes.responder({Respuesta::No});
    // The rent is back to 850 and the additional payment to 10, so this save goes through, with
    // the month and year typed in the loop.
    EXPECT_TRUE(pulsar(f.Command_Pagos));
    const qint64 id = f.pago_actual();
    teclear(f.Text_Pagos[7], "99999999999999999999");
    EXPECT_TRUE(pulsar(f.Command_Modificar_Pagos));
    EXPECT_TRUE(mensajes.ultimo().texto.startsWith("El importe de 'Fianza' es demasiado grande"));
    EXPECT_EQ(leer_pago_propietario(id)->fianza, 0);
    // One row in all: every refused attempt above left the table as it was.
    EXPECT_EQ(filas_de_casa("recibos_propietarios", casa), 1);
}

// A payment's id_casa and direccion_casa name one property, whichever way it was chosen.
class UnaSolaVivienda : public PagosPropietarios {
protected:
    // Both properties get a current rental because the screen only offers those that have one, and
    // these tests switch between the two.
    void SetUp() override
    {
        PagosPropietarios::SetUp();
        nueva_reserva("alquilados", casa, cliente, QDate(2026, 1, 1), QDate(2026, 12, 31));
        nueva_reserva("alquilados", otra, cliente, QDate(2026, 1, 1), QDate(2026, 12, 31));
    }
    void TearDown() override
    {
        // This global outlives the test that sets it to -1, so it goes back to 0 here; otherwise
        // the next screen would start with a month already chosen.
        g_recibos.preseleccionar_mes_pago_propietario = 0;
        PagosPropietarios::TearDown();
    }
    // Saves what the screen shows and gives the row written.
    std::optional<PagoPropietario> guardar(Ficha_Recibos_Propietarios& f)
    {
        // The month is typed only when the box is empty, so that one preselected by the screen is
        // saved as it stands. The year is left as the screen gives it.
        if (f.Combo_Meses->currentText().isEmpty()) teclear(f.Combo_Meses->lineEdit(), "Marzo");
        mensajes.responder({Respuesta::No}); // no print
        EXPECT_TRUE(pulsar(f.Command_Pagos));
        EXPECT_EQ(mensajes.ultimo().texto, "El pago ha sido añadido, ¿Desea Imprimir el recibo?");
        return leer_pago_propietario(f.pago_actual());
    }
    // Takes the expected address from the property's own row, so the check does not depend on what
    // the screen shows.
    static QString direccion_de(qint64 id)
    {
        return abrir_consulta("select direccion_casa from casas where id = ?", {id}).valor(0, 0).toString();
    }
};

TEST_F(UnaSolaVivienda, OtraDireccionEscogidaTrasAceptarGuardaElIdDeEsaDireccion)
{
    Ficha_Recibos_Propietarios& f = ficha();
    cargar(f, casa);
    // Another entry is picked without pressing the load button again. The id and the address must
    // both move to it; a payment with the id of one property and the address of the other would be
    // wrong on the receipt and in the lists.
    ASSERT_TRUE(escoger(f.Combo_Pagos, f.Combo_Pagos->findData(otra)));
    const auto p = guardar(f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id_casa, otra);
    EXPECT_EQ(p->direccion_casa, "Calle Luna 2");
    EXPECT_EQ(filas_de_casa("recibos_propietarios", casa), 0);

    // Back to the loaded one: both follow again.
    cargar(f, casa);
    const auto q = guardar(f);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->id_casa, casa);
    EXPECT_EQ(q->direccion_casa, direccion_de(casa));
}

// Another screen loading a property meanwhile (the client payments, open beside this one)
// never lends its address to the new payment: it keeps the one selected here.
TEST_F(UnaSolaVivienda, OtraPantallaQueCargaOtraViviendaNoCambiaLaDireccionDelPagoNuevo)
{
    Ficha_Recibos_Propietarios& f = ficha();
    cargar(f, casa);
    teclear(f.Text_Pagos[3], "40");
    Ficha_Pago& pagos_clientes = pantalla<Ficha_Pago>();
    pagos_clientes.show();
    ASSERT_TRUE(escoger(pagos_clientes.Combo_Pagos, pagos_clientes.Combo_Pagos->findData(otra)));
    ASSERT_TRUE(pulsar(pagos_clientes.Command_Pago));
    // Makes sure that the shared value really changed. Without it the test could pass even if the
    // other screen had loaded nothing.
    ASSERT_EQ(g_casas.direccion_casa_combo, "Calle Luna 2"); // what that screen loaded last
    const auto p = guardar(f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id_casa, casa);
    EXPECT_EQ(p->direccion_casa, direccion_de(casa));
    // The 40 typed before the other screen was opened is still there when saving: 4000 cents.
    EXPECT_EQ(p->pago_adicional, 4000);
}

// The first entry of the list as well as a later one: loaded the other, picked this.
TEST_F(UnaSolaVivienda, LaViviendaEscogidaEnCualquierPuestoDeLaListaGuardaSuId)
{
    Ficha_Recibos_Propietarios& f = ficha();
    ASSERT_EQ(f.Combo_Pagos->count(), 2);
    // Each pair is the position loaded and the position then picked. Position 0 needs its own turn
    // because code that takes 0 as "nothing chosen" would fail only there.
    for (const auto& [cargada, escogida] : {std::pair{1, 0}, std::pair{0, 1}}) {
        // The id is read from the list itself, so the test does not depend on the order in which
        // the properties appear.
        const qint64 id = f.Combo_Pagos->itemData(escogida).toLongLong();
        cargar(f, f.Combo_Pagos->itemData(cargada).toLongLong());
        ASSERT_TRUE(escoger(f.Combo_Pagos, escogida));
        const auto p = guardar(f);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->id_casa, id) << "escogida " << escogida;
        EXPECT_EQ(p->direccion_casa, direccion_de(id)) << "escogida " << escogida;
    }
}

TEST_F(UnaSolaVivienda, LaViviendaDelBuscadorConElPanelAbiertoSeCargaSobreElPagoNuevo)
{
    // With this at -1 the screen takes the month and year from the two globals below, as the
    // checks after the picker show.
    g_recibos.preseleccionar_mes_pago_propietario = -1;
    g_recibos.mes_detalles = "Mayo";
    g_recibos.anio_detalles = "2026";
    Ficha_Recibos_Propietarios& f = ficha();
    cargar(f, casa);
    ASSERT_EQ(f.Text_Pagos[0]->text(), "Ana Gil");
    teclear(f.Text_Pagos[3], "40");
    // The picker hands back the other property.
    modal.pasos.push_back([&](QDialog&) {
        preseleccionar_casa(otra, "Calle Luna 2");
        // The dialog ends as rejected and the choice still counts: it travels through
        // preseleccionar_casa, not through the dialog's result.
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(pulsar(f.Picture_Buscar));
    EXPECT_EQ(f.Combo_Pagos->currentData().toLongLong(), otra);
    // Loaded: its owner and amounts, none of the first property's, and the panel's month.
    EXPECT_NE(f.Text_Pagos[0]->text(), "Ana Gil");
    // The 40 typed for the first property is dropped with the rest of its data, as the picker
    // loads the new property without the load button.
    EXPECT_TRUE(f.Text_Pagos[3]->text().isEmpty());
    EXPECT_EQ(f.TextOtrosPagos2->text(), "Otros Pagos:");
    EXPECT_EQ(f.Combo_Meses->currentText(), "Mayo");
    EXPECT_EQ(f.Text_Pagos[8]->text(), "2026");
    const auto p = guardar(f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id_casa, otra);
    EXPECT_EQ(p->direccion_casa, "Calle Luna 2");
    EXPECT_EQ(p->mes, "Mayo");
    // This property has no tax rate; 126,00 here would mean that the first one's tax had been
    // carried over.
    EXPECT_EQ(p->otros_pagos, 0);
}

} // namespace
