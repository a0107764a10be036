// The client receipt screen driven offscreen: a month's receipt entered, saved, changed,
// printed and deleted; invoices numbered and refused when another saved the number;
// stored receipts reopened; the booking screen's shortcut.
#include "bookings/ficha_alquilar.h"
#include "bookings/reservas_servicios.h"
#include "client_receipts/ficha_pago.h"
#include "client_receipts/recibos_datos.h"
#include "client_receipts/recibos_servicios.h"
#include "contracts/contratos_servicios.h"
#include "core/registro_pantallas.h"
#include "data/ajustes_programa.h"
#include "data/ini.h"
#include "data/meses.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_recibos.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"
#include "support/separadores.h"
#include "support/tabla_importes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// The tests drive the real Ficha_Pago. A step queued in modal.pasos runs when the dialog opens,
// answers queued in mensajes and dialogos stand in for the user, and the results are read from the
// boxes, the database and the ini file. Steps are taken in the order queued, so each must be
// pushed before the action that opens its dialog.
class FichaPago : public EntornoPrueba {
protected:
    qint64 casa = 0, cliente = 0, alquiler = 0;

    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // Makes the screen start on receipts; the invoice tests set it to false before opening,
        // because the screen takes its default from here.
        g_ajustes.emitir_recibos = true;
        g_ajustes.serie_factura = "A";
        g_ajustes.numero_factura_inicial = "100";
        // These figures feed the expected amounts throughout: 1000 plus the 10 % commission gives
        // a tenant price of 1100, and 21 % of that is a tax of 231.
        casa = nueva_casa({{"referencia", "R1"},
                           {"direccion_casa", "Calle Mayor 1"},
                           {"precio", 1000.0},
                           {"comision", 10.0},
                           {"impuesto", 21.0},
                           {"nombre", "Luis"},
                           {"apellidos", "Gil"}});
        cliente = nuevo_cliente("Ana", "Pérez");
        // Runs from today for a year, so the property counts as rented and the screen fills in
        // this client by itself.
        alquiler = nueva_reserva("alquilados", casa, cliente, QDate::currentDate(), QDate::currentDate().addYears(1));
        // Clears the rental's own amount so that the screen has to fall back to the property's
        // tenant price of 1100.
        ejecutar_sql("update alquilados set importe = 0 where id = ?", {alquiler});
        // abrir_pantalla finds a screen by its registered name, so this has to run before a test
        // opens "Ficha_Pago".
        registrar_pantallas_recibos();
    }

    // Opens Ficha_Pago from the main window's entry and runs `paso` on it, shown.
    void abrir(std::function<void(Ficha_Pago&)> paso)
    {
        // Only queues the step; it runs inside abrir_pantalla below, which is why the test's
        // lambda may capture locals by reference. The cast relies on Ficha_Pago being the next
        // dialog to open.
        modal.pasos.push_back([paso](QDialog& d) {
            auto& f = static_cast<Ficha_Pago&>(d);
            // Qt reports a widget as visible only when its window is shown, so without this the
            // isVisible checks in the tests would be false for every button.
            f.show();
            paso(f);
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(abrir_pantalla("Ficha_Pago", nullptr));
    }

    // Chooses by the id kept in the combo's item data rather than by text, since two properties
    // may share an address. The button press then loads the form, and tests call this again to get
    // a fresh one after a save.
    static void elegir_casa(Ficha_Pago& f, qint64 id)
    {
        escoger(f.Combo_Pagos, f.Combo_Pagos->findData(id));
        pulsar(f.Command_Pago);
    }

    // The last invoice number as kept in the ini file; "(none)" is returned when no number has
    // been written, which can't be mistaken for a real one.
    QString ultima_fac() const
    {
        return leer_ini("Configuracion_Recibos", "Ultima_Fac", ruta_datos("config.ini"), "(none)");
    }
};

TEST_F(FichaPago, AMonthsReceiptIsEnteredSavedChangedAndDeleted)
{
    qint64 id = 0;
    abrir([&](Ficha_Pago& f) {
        EXPECT_FALSE(f.Frame_Añadir_Pago->isVisible());
        elegir_casa(f, casa);
        EXPECT_TRUE(f.Frame_Añadir_Pago->isVisible());
        EXPECT_EQ(f.Text_Pagos[1]->text(), "Ana Pérez");
        EXPECT_EQ(f.Text_Pagos[0]->text(), "Luis Gil");
        // A rental without its own amount takes the property's tenant price.
        EXPECT_EQ(f.Text_Pagos[2]->text(), "1.100,00");
        EXPECT_EQ(f.Combo_Meses->currentText(), mes_actual());
        EXPECT_EQ(f.Text_Pagos[8]->text(), QString::number(QDate::currentDate().year()));
        // 21 % of the 1100 rent.
        EXPECT_EQ(f.Text_IVA->text(), "231");

        reescribir(f.Text_Pagos[3], "45,55");
        tecla(f.Text_Pagos[3], Qt::Key_Return); // moves on and recomputes
        EXPECT_EQ(f.focusWidget(), f.Text_Pagos[4]);
        // 1100 + 45,55 = 1145,55. The extra payment carries no tax, so the tax stays at 231 and
        // the grand total below is 1376,55.
        EXPECT_EQ(f.Text_Importe_Total->text(), "1145,55");
        EXPECT_EQ(f.Text_Total_Total->text(), "1376,55");
        pulsar(f.Estado_Cobro);

        // The answer has to be queued before the press, because the question is asked and answered
        // while pulsar is still running.
        mensajes.responder({Respuesta::No}); // no printout
        pulsar(f.Command_Pagos);
        EXPECT_EQ(mensajes.ultimo().texto, "El pago ha sido asignado. ¿Desea Imprimir el Recibo?");
        EXPECT_FALSE(f.Command_Pagos->isVisible());
        EXPECT_TRUE(f.Command_Modificar_Pagos->isVisible());
        EXPECT_TRUE(f.Command_Eliminar->isVisible());
        // The save leaves the new row's id in g_recibos; it is kept in the outer variable so that
        // the same row can be read after the change and after the deletion.
        id = g_recibos.id_recibo_cliente.toLongLong();
        const auto r = leer_recibo_cliente(id);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->id_casa, casa);
        EXPECT_EQ(r->id_cliente, cliente);
        EXPECT_EQ(r->nombre, "Ana Pérez");
        EXPECT_EQ(r->direccion_casa, "Calle Mayor 1");
        // Cents: the 1376,55 shown on the screen is what was stored.
        EXPECT_EQ(r->totales.total, 137655);
        EXPECT_TRUE(r->cobrado);
        EXPECT_FALSE(r->es_factura());

        // Changed without recomputing: the stored total still adds up.
        reescribir(f.Text_Pagos[7], "500");
        mensajes.responder({Respuesta::No});
        pulsar(f.Command_Modificar_Pagos);
        EXPECT_EQ(mensajes.ultimo().texto, "El Pago ha sido modificado correctamente. ¿Desea Imprimirlo?");
        EXPECT_EQ(mensajes.ultimo().botones, Botones::SiNoPorDefectoNo);
        EXPECT_EQ(mensajes.ultimo().titulo, "Recibos");
        EXPECT_EQ(leer_recibo_cliente(id)->totales.total, 137655 + 50000);
        EXPECT_EQ(f.Text_Total_Total->text(), "1876,55");

        // A receipt deletes without a question.
        const size_t vistos = mensajes.vistos.size();
        pulsar(f.Command_Eliminar);
        ASSERT_EQ(mensajes.vistos.size(), vistos + 1);
        EXPECT_EQ(mensajes.ultimo().texto, "El pago ha sido eliminado correctamente.");
        EXPECT_FALSE(leer_recibo_cliente(id));
        EXPECT_TRUE(f.Command_Pagos->isVisible());
        EXPECT_TRUE(f.Text_Pagos[2]->text().isEmpty());
    });
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Pago"});
}

// The one table of typed amounts both payment screens run: the same cents here as on
// the owner payment screen.
TEST_F(FichaPago, TypedAmountsAndTaxPercentagesGiveTheCentsOfTheTable)
{
    abrir([&](Ficha_Pago& f) {
        // Each save uses a year of its own, 2001 onwards. A second receipt for the same property
        // and month would bring up a further question and take the answer meant for the printout.
        int anio = 2000;
        const auto guardar = [&] {
            reescribir(f.Text_Pagos[8], QString::number(++anio));
            mensajes.responder({Respuesta::No}); // no printout
            pulsar(f.Command_Pagos);
            EXPECT_EQ(mensajes.ultimo().texto, "El pago ha sido asignado. ¿Desea Imprimir el Recibo?");
            return leer_recibo_cliente(g_recibos.id_recibo_cliente.toLongLong());
        };
        for (const ImporteTecleado& k : kImportesTecleados) {
            // After a save the form holds the stored receipt and offers to modify it, so choosing
            // the property again is needed before another can be added.
            elegir_casa(f, casa);
            reescribir(f.Text_Pagos[3], QString::fromUtf8(k.texto));
            const auto r = guardar();
            ASSERT_TRUE(r) << k.texto;
            EXPECT_EQ(r->importes.pago_adicional, k.centimos) << k.texto;
        }
        for (const PorcentajeTecleado& k : kPorcentajesTecleados) {
            elegir_casa(f, casa);
            reescribir(f.Text_Pagos[2], QString::fromUtf8(k.base));
            // The answer to the percentage prompt, set before Enter is pressed on a caption
            // reading "IVA", which is what opens the prompt. The tax on the rent typed above lands
            // in box 10 and is stored as otros_pagos.
            dialogos.textos = {QString::fromUtf8(k.porcentaje)};
            reescribir(f.Text_OtrosPagos2, "IVA");
            tecla(f.Text_OtrosPagos2, Qt::Key_Return);
            // Checks the box before saving and the stored cents after it, so a failure tells a
            // wrong calculation from a wrong save.
            EXPECT_EQ(f.Text_Pagos[10]->text(), texto_centimos(k.centimos)) << k.base << " " << k.porcentaje;
            const auto r = guardar();
            ASSERT_TRUE(r);
            EXPECT_EQ(r->importes.otros_pagos, k.centimos) << k.base << " " << k.porcentaje;
        }
    });
}

TEST_F(FichaPago, AnAmountTooLargeToHoldIsRefusedAndNothingIsStored)
{
    abrir([&](Ficha_Pago& f) {
        for (const char* enorme : kImportesEnormes) {
            elegir_casa(f, casa);
            reescribir(f.Text_Pagos[2], QString::fromUtf8(enorme));
            pulsar(f.Command_Pagos);
            EXPECT_EQ(mensajes.ultimo().texto, "El importe de 'Importe Alquiler' es demasiado grande: no puede "
                                               "pasar de 999.999.999.999,99. No se ha guardado nada.")
                << enorme;
            EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
            // Enter recomputes nothing from it either.
            const QString total = f.Text_Total_Total->text();
            tecla(f.Text_Pagos[2], Qt::Key_Return);
            EXPECT_EQ(f.Text_Total_Total->text(), total);
        }
        // Each amount in range, their sum not.
        elegir_casa(f, casa);
        // Each box holds the largest amount allowed, so both pass on their own; together they
        // reach 1.999.999.999.999,98, and the refusal has to come from the check on the total.
        reescribir(f.Text_Pagos[2], "999.999.999.999,99");
        reescribir(f.Text_Pagos[3], "999.999.999.999,99");
        pulsar(f.Command_Pagos);
        // Named as the owner screen names its sum.
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("El importe de 'Total' es demasiado grande"))
            << mensajes.ultimo().texto.toStdString();
        // A retention that would wrap.
        elegir_casa(f, casa);
        reescribir(f.Text_Retencion, "999999999999999");
        pulsar(f.Command_Pagos);
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("El porcentaje de 'Retención' es demasiado grande"));
        // The tax prompt's percentage.
        elegir_casa(f, casa);
        dialogos.textos = {QString("99999999999999999999")};
        reescribir(f.Text_OtrosPagos2, "iva");
        tecla(f.Text_OtrosPagos2, Qt::Key_Return);
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("El porcentaje de 'iva' es demasiado grande"));
        // The caption stays as typed, without the percentage that an accepted answer adds to it,
        // so the user can press Enter again.
        EXPECT_EQ(f.Text_OtrosPagos2->text(), "iva");
    });
    EXPECT_EQ(filas("recibos_clientes"), 0);
}

TEST_F(FichaPago, RefusalsBeforeAnythingIsWritten)
{
    // A property with no booking, which takes the screen down the path where the client is picked
    // by hand.
    const qint64 vacia = nueva_casa("R2", "Calle Luna 2");
    abrir([&](Ficha_Pago& f) {
        pulsar(f.Command_Pago);
        EXPECT_EQ(mensajes.ultimo().texto, "Debe seleccionar una vivienda de la lista desplegable");
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);

        elegir_casa(f, casa);
        // Property and client are in place here, so the emptied rent is what the refusal is about.
        f.Text_Pagos[2]->clear();
        pulsar(f.Command_Pagos);
        EXPECT_EQ(mensajes.ultimo().texto, "Compruebe que los campos del Mes, Año y Importe Alquiler no estén vacios");

        // A property without rental: the client is chosen by hand, none carries over.
        elegir_casa(f, vacia);
        EXPECT_EQ(mensajes.ultimo().texto,
                  "La vivienda no está alquilada actualmente. Deberá seleccionar el cliente de forma manual");
        EXPECT_EQ(modal.clases().last(), "Ficha_Buscar_Clientes");
        // A rent is typed so that the missing client is the remaining reason to refuse.
        reescribir(f.Text_Pagos[2], "800");
        pulsar(f.Command_Pagos);
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("Debe seleccionar el cliente"));
    });
    EXPECT_EQ(filas("recibos_clientes"), 0);
}

TEST_F(FichaPago, InvoicesAreNumberedAndANumberTakenMeanwhileIsRefused)
{
    g_ajustes.emitir_recibos = false; // the settings choose invoices
    abrir([&](Ficha_Pago& f) {
        EXPECT_TRUE(f.Check_Factura->isChecked());
        EXPECT_FALSE(f.Check_Recibo->isChecked());
        elegir_casa(f, casa);
        // With no invoice stored yet, the number proposed is the initial one from the settings.
        EXPECT_EQ(f.Text_Factura->text(), "100");
        EXPECT_EQ(f.Text_Serie->text(), "A");
        mensajes.responder({Respuesta::No});
        pulsar(f.Command_Pagos);
        EXPECT_EQ(ultima_fac(), "100");

        // The next invoice proposes 101, which another workstation saves first.
        elegir_casa(f, casa);
        EXPECT_EQ(f.Text_Factura->text(), "101");
        // Written straight to the table while the form already shows 101, as another workstation
        // would do between the proposal and the save.
        conexion().insertar("recibos_clientes", {{"id_casa", casa}, {"serie", "A"}, {"n_factura", 101}});
        mensajes.responder({Respuesta::Si}); // same month again: save anyway
        pulsar(f.Command_Pagos);
        EXPECT_TRUE(mensajes.ultimo().texto.contains("101"));
        EXPECT_TRUE(mensajes.ultimo().texto.contains("102"));
        // The refusal puts the next free number in the box and leaves the form open for adding, so
        // pressing the button again is enough.
        EXPECT_EQ(f.Text_Factura->text(), "102");
        EXPECT_TRUE(f.Command_Pagos->isVisible());
        // The refused attempt leaves no trace: the ini file still says 100, and the two rows are
        // invoice 100 and the one inserted by hand.
        EXPECT_EQ(ultima_fac(), "100");
        EXPECT_EQ(filas("recibos_clientes"), 2);

        // Saved with its printout: the stored invoice, in the preview "Recibos".
        mensajes.responder({Respuesta::Si, Respuesta::Si});
        pulsar(f.Command_Pagos);
        EXPECT_EQ(ultima_fac(), "102");
        ASSERT_EQ(impresion.titulos, QStringList{"Recibos"});
        EXPECT_TRUE(texto_pdf(impresion.pdfs.last(), false).contains("A / 102"));

        // An invoice is never deleted.
        pulsar(f.Command_Eliminar);
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("Tal y como establece La Ley 11/2021"));
        // Invoices 100, 101 and 102 are all still there after the delete button.
        EXPECT_EQ(filas("recibos_clientes"), 3);
    });
}

TEST_F(FichaPago, TaxShortcutInTheSecondOtherPayment)
{
    abrir([&](Ficha_Pago& f) {
        elegir_casa(f, casa);
        // The first answer is not a number, so the prompt is repeated and takes the second; that
        // is why two questions are expected below.
        dialogos.textos = {QString("veinte"), QString("21")};
        reescribir(f.Text_OtrosPagos2, "Iva");
        tecla(f.Text_OtrosPagos2, Qt::Key_Return);
        EXPECT_EQ(dialogos.preguntas, (QStringList{"IVA", "IVA"}));
        EXPECT_EQ(mensajes.ultimo().texto, "Debe escribir un número entero.");
        // The typed word keeps its own capitals and gets the percentage added. The shortcut also
        // answers to "IVA" and "iva" in the other tests.
        EXPECT_EQ(f.Text_OtrosPagos2->text(), "Iva (21%):");
        EXPECT_EQ(f.Text_Pagos[10]->text(), "231");
    });
}

TEST_F(FichaPago, AStoredInvoiceReopensWithItsOwnBoxesAndIsPrinted)
{
    ReciboCliente r;
    r.id_casa = casa;
    r.id_cliente = cliente;
    r.mes = "Enero";
    r.anio = "2027";
    r.serie = "B";
    r.n_factura = 17;
    r.importes.importe = 100000;
    r.text_otros = "Comunidad:";
    r.plantilla = "Plantilla Predeterminada";
    // 1000 with 21 % tax, a total of 1210. The braces hold the tax rate, whether it applies and
    // the retention rate.
    const qint64 factura = guardar_recibo_cliente(r, {21, true, 0}, false, QDate(2027, 1, 5)).id;
    // Without number and series the same record is saved as a receipt, and the false in its braces
    // keeps the tax out, so its total is 1000.
    r.n_factura = 0;
    r.serie.clear();
    const qint64 recibo = guardar_recibo_cliente(r, {21, false, 0}, false, QDate(2027, 1, 5)).id;
    // Renamed after both rows were saved, to show that a reopened document takes the client's
    // current name.
    ejecutar_sql("update clientes set nombre = 'Anabel' where id = ?", {cliente});
    g_ajustes.emitir_recibos = false;
    // A stored receipt has to open with its own property, whatever address another screen left
    // behind.
    g_casas.direccion_casa_preseleccionada = "Calle Mayor 1"; // left over from another screen

    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Pago&>(d);
        f.show();
        EXPECT_TRUE(f.Check_Factura->isChecked());
        EXPECT_EQ(f.Text_Factura->text(), "17");
        EXPECT_EQ(f.Text_Serie->text(), "B");
        EXPECT_EQ(f.Text_Pagos[1]->text(), "Anabel Pérez");
        EXPECT_EQ(f.Text_Pagos[2]->text(), "1000");
        EXPECT_EQ(f.Text_OtrosPagos->text(), "Comunidad:");
        EXPECT_EQ(f.Text_Total_Total->text(), "1.210,00");
        EXPECT_EQ(f.Combo_Meses->currentText(), "Enero");
        // On a stored document the property can't be changed: the button that loads one is hidden,
        // and the combo and search are disabled.
        EXPECT_FALSE(f.Command_Pago->isVisible());
        EXPECT_FALSE(f.Combo_Pagos->isEnabled());
        EXPECT_FALSE(f.Picture_Buscar->isEnabled());
        // Recomputed with the property's rate, never without tax.
        pulsar(f.Picture_Calcular_Importes);
        // 21 % of 1000; the recomputation reads the rate from the property.
        EXPECT_EQ(f.Text_IVA->text(), "210");
        pulsar(f.Command_Recibo);
        EXPECT_EQ(impresion.titulos, QStringList{"Recibos"});
        const QString pdf = texto_pdf(impresion.pdfs.last(), false);
        EXPECT_TRUE(pdf.contains("B / 17")) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("1.210,00")) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains("Anabel - Pérez")) << pdf.toStdString();
        return int(QDialog::Rejected);
    });
    // The step queued above runs inside this call. Deferred deletions are then processed by hand,
    // since no event loop is running to destroy the closed screen before the next one opens.
    abrir_recibo_cliente(factura);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the screen closed

    // A receipt opens as a receipt whatever the settings' default, and a recomputation
    // keeps it without the tax it was saved without.
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Pago&>(d);
        f.show();
        EXPECT_TRUE(f.Check_Recibo->isChecked());
        EXPECT_FALSE(f.Check_Factura->isChecked());
        EXPECT_TRUE(f.Text_Factura->text().isEmpty());
        EXPECT_FALSE(f.Check_IVA->isChecked());
        pulsar(f.Picture_Calcular_Importes);
        // No tax is added although the property has a 21 % rate, because this receipt was stored
        // without it.
        EXPECT_EQ(f.Text_Total_Total->text(), "1000");
        // A Word template is filled with this receipt and handed to the word processor.
        f.Combo_Plantilla->setEditText("recibo.doc");
        pulsar(f.Command_Recibo);
        EXPECT_EQ(escritorio.procesador_textos, QStringList{ruta("temp.doc")});
        EXPECT_TRUE(leer_fichero("temp.doc").contains("{\\uc1 Anabel P\\u233?rez} - 1000"))
            << leer_fichero("temp.doc").data();
        // A name that is no listed template is refused.
        f.Combo_Plantilla->setEditText("contrato.doc");
        pulsar(f.Command_Recibo);
        EXPECT_EQ(mensajes.ultimo().texto, "La plantilla no existe. Puede que haya sido eliminada.");
        return int(QDialog::Rejected);
    });
    // The template has to be on disk before the screen opens. It is named "Recibo.doc" while the
    // step types "recibo.doc", so the match must ignore case.
    QDir(carpeta.path()).mkdir("Plantillas");
    escribir_fichero("Plantillas/Recibo.doc",
                     "{\\rtf1\\ansi \\'abNombre_Cliente\\'bb - \\'abImporte_Alquiler\\'bb\\par}");
    abrir_recibo_cliente(recibo);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Still just the invoice's PDF: the receipt printed through a Word template made none.
    EXPECT_EQ(impresion.pdfs.size(), 1);

    ejecutar_sql("delete from recibos_clientes where id = ?", {recibo});
    abrir_recibo_cliente(recibo);
    EXPECT_EQ(mensajes.ultimo().texto, "Imposible acceder al registro, es posible que haya sido eliminado.");
    // Two screens opened in the whole test; for the deleted row the message comes in place of a
    // third.
    EXPECT_EQ(modal.clases().size(), 2);
}

// The other payments' captions and the concept the user did not edit go back as they
// were read, byte for byte (longer than any box, a separator or NUL shown as a blank,
// CR LF and U+2028 a line break of the concept's box) when only an amount is changed;
// the caption typed over takes the new text.
TEST_F(FichaPago, ModificarUnImporteDejaLosConceptosComoSeLeyeron)
{
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        SCOPED_TRACE(que);
        // Run twice for each value: first with only the deposit changed, then with only the second
        // caption typed over.
        for (const bool tecleado : {false, true}) {
            ReciboCliente r;
            r.id_casa = casa;
            r.id_cliente = cliente;
            r.mes = "Enero";
            r.anio = "2027";
            r.importes.importe = 100000;
            r.text_otros = valor;
            r.text_otros1 = valor;
            r.concepto = valor; // the multi-line box
            r.plantilla = "Plantilla Predeterminada";
            const qint64 id = guardar_recibo_cliente(r, {21, false, 0}, false, QDate(2027, 1, 5)).id;
            modal.pasos.push_back([&](QDialog& d) {
                auto& f = static_cast<Ficha_Pago&>(d);
                f.show();
                // Exactly one box is edited, so whatever else differs after the save was altered
                // by the round trip through the screen.
                EXPECT_TRUE(reescribir(tecleado ? f.Text_OtrosPagos2 : f.Text_Pagos[7], "5"));
                mensajes.responder({Respuesta::No});
                pulsar(f.Command_Modificar_Pagos);
                EXPECT_EQ(mensajes.ultimo().texto, "El Pago ha sido modificado correctamente. ¿Desea Imprimirlo?");
                return int(QDialog::Rejected);
            });
            abrir_recibo_cliente(id);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const auto leido = leer_recibo_cliente(id);
            ASSERT_TRUE(leido);
            EXPECT_EQ(leido->text_otros, valor);
            EXPECT_EQ(leido->text_otros1, tecleado ? QStringLiteral("5") : valor);
            // Compares the column's bytes in hexadecimal instead of the text read back, so a
            // changed line break or a lost NUL can't be hidden by the conversion on reading.
            EXPECT_EQ(bytes_guardados("recibos_clientes", "concepto", id),
                      QString::fromLatin1(valor.toUtf8().toHex().toUpper()));
        }
    }
}

// Two properties share an address: the booking screen's shortcut opens the one it shows.
TEST_F(FichaPago, TheBookingScreenHandsItsPropertyOverById)
{
    registrar_pantallas_reservas();
    // Same address as the fixture's property but another id, so a handover by address could open
    // the wrong one.
    const qint64 gemela = nueva_casa("R9", "Calle Mayor 1");
    const qint64 otro = nuevo_cliente("Eva", "Ruiz");
    const QDate hoy = QDate::currentDate();
    modal.pasos.push_back([&](QDialog& d) {
        auto& a = static_cast<Ficha_Alquilar&>(d);
        a.show();
        escoger(a.Combo_Casa, a.Combo_Casa->findData(gemela));
        escoger(a.Combo_Clientes, a.Combo_Clientes->findData(otro));
        // The first click sets the start of the booking and the second its end, six months later.
        a.Calendario_DateClick(hoy);
        a.Calendario_DateClick(hoy.addMonths(6));
        mensajes.responder({Respuesta::No, Respuesta::No});
        pulsar(a.Command_Alquilar);
        // Opens Ficha_Pago from within the booking screen's step, which is why the second step is
        // queued before abrir_alquilar is called.
        pulsar(a.Picture_Pago_Cliente);
        return int(QDialog::Rejected);
    });
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Pago&>(d);
        // The receipt screen shows the twin chosen in the booking screen, and Eva's name below
        // confirms it, as the other property is rented to Ana.
        EXPECT_EQ(f.Combo_Pagos->currentData().toLongLong(), gemela);
        EXPECT_EQ(g_casas.id_casa_combo, QString::number(gemela));
        EXPECT_EQ(f.Text_Pagos[1]->text(), "Eva Ruiz");
        EXPECT_TRUE(g_casas.direccion_casa_preseleccionada.isEmpty()); // taken once
        return int(QDialog::Rejected);
    });
    abrir_alquilar();
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Alquilar", "Ficha_Pago"}));
}

// A property without rental: the client chosen in the picker is taken over once.
TEST_F(FichaPago, TheClientChosenInThePickerIsTheReceiptsClient)
{
    const qint64 vacia = nueva_casa("R2", "Calle Luna 2");
    const qint64 eva = nuevo_cliente("Eva", "Ruiz");
    abrir([&](Ficha_Pago& f) {
        // Stands in for the client picker, which opens while elegir_casa is running and so must be
        // queued first. The choice travels through the g_clientes globals, not through the
        // dialog's result.
        modal.pasos.push_back([&](QDialog&) {
            g_clientes.id_cliente_preseleccionado = QString::number(eva);
            g_clientes.nombre_cliente_preseleccionado = "Eva Ruiz";
            return int(QDialog::Rejected);
        });
        elegir_casa(f, vacia);
        EXPECT_EQ(f.Text_Pagos[1]->text(), "Eva Ruiz");
        // Emptied once taken, so that the next property without rental doesn't inherit this
        // client.
        EXPECT_TRUE(g_clientes.nombre_cliente_preseleccionado.isEmpty());
        EXPECT_TRUE(f.Text_Pagos[2]->text().isEmpty()); // no rental: the rent is typed
        reescribir(f.Text_Pagos[2], "750");
        mensajes.responder({Respuesta::No});
        pulsar(f.Command_Pagos);
        EXPECT_EQ(leer_recibo_cliente(g_recibos.id_recibo_cliente.toLongLong())->id_cliente, eva);
    });
}

TEST_F(FichaPago, BoxesLeftEmptyAndTheRetentionsEnter)
{
    abrir([&](Ficha_Pago& f) {
        elegir_casa(f, casa);
        // Focus changes reach the boxes only in an active window, and the checks below depend on
        // what a box does when it loses the focus.
        activar_ventana(&f);
        f.Text_Pagos[7]->setFocus();
        // Moving on to another box is what fills the one left behind.
        f.Text_Pagos[2]->setFocus();
        EXPECT_EQ(f.Text_Pagos[7]->text(), "0"); // the deposit takes 0
        f.Text_Pagos[2]->clear();
        f.Text_Pagos[3]->setFocus();
        EXPECT_TRUE(f.Text_Pagos[2]->text().isEmpty()); // the rent stays empty

        f.Text_OtrosPagos->setFocus();
        EXPECT_TRUE(f.Text_OtrosPagos->text().isEmpty());
        f.Text_Pagos[5]->setFocus();
        // An empty caption is filled in on leaving its box, not on entering it, as the check just
        // above shows.
        EXPECT_EQ(f.Text_OtrosPagos->text(), "Otros Pagos:");

        reescribir(f.Text_Pagos[2], "1000");
        reescribir(f.Text_Retencion, "19");
        tecla(f.Text_Retencion, Qt::Key_Return);
        EXPECT_EQ(f.focusWidget(), f.Text_Retencion);
        // 19 % of 1000, the other amounts being zero. Enter leaves the focus on the retention box
        // instead of moving on.
        EXPECT_EQ(f.Text_Total_Retencion->text(), "190");
        EXPECT_EQ(f.Text_Total_Total->text(), "1020"); // 1000 + 210 - 190
    });
}

} // namespace

// "Crear Plantilla" opens the templates screen; back on this screen, the template list
// holds what was created there and preselects the default chosen there.
TEST_F(FichaPago, CrearPlantillaAbreLasPlantillasYRellenaLaLista)
{
    // "Crear Plantilla" opens Ficha_Plantillas by its registered name, and the fixture registers
    // just the receipt screens.
    registrar_pantallas_contratos();
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Pago&>(d);
        f.show();
        elegir_casa(f, casa);
        EXPECT_EQ(f.Combo_Plantilla->currentText(), "Plantilla Predeterminada");
        // Plays the templates screen: it leaves a template on disk and names it as the clients'
        // default in the ini file, which is all the receipt screen can learn from it.
        modal.pasos.push_back([&](QDialog&) {
            QDir(carpeta.path()).mkdir("Plantillas");
            escribir_fichero("Plantillas/Recibo.doc", "{\\rtf1 x}");
            escribir_ini("Recibo.doc", "Plantillas", "Clientes", ruta("plantillas.ini"));
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(pulsar(f.Command_Plantilla));
        // The new template is in the list without the screen being reopened, and ahead of the
        // built-in one.
        EXPECT_EQ(f.Combo_Plantilla->findText("Recibo.doc"), 0);
        EXPECT_EQ(f.Combo_Plantilla->currentText(), "Recibo.doc");
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(abrir_pantalla("Ficha_Pago", nullptr));
    EXPECT_EQ(modal.clases(), (QStringList{"Ficha_Pago", "Ficha_Plantillas"}));
}
