// Inventories: the data round trip, the screen's choice of property and its
// saves, and the printed report.

#include "entorno_casas.h"
#include "properties/casas_acciones.h"
#include "properties/informe_inventario.h"
#include "properties/inventario_datos.h"
#include "support/hoja_pdf.h"
#include "support/lista_tecleada.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include "data/traspasos_casas.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace velmora;
using namespace velmora::prueba;

namespace {

// Tests inventories at three levels: the functions that read and save them, the `Ficha_Inventario`
// screen and the printed report. Each test starts with an active property that has an inventory,
// an active one without and a withdrawn one. Steps for modal dialogs go into `modal.pasos`, and
// answers to questions into `mensajes.responder`, before the call or click that needs them, since
// both are used up while it runs. What was saved is then read back from the database, not from the
// screen.
class Inventarios : public EntornoCasas {
protected:
    // The base class's set-up goes first, as rows are inserted straight after it. The inventory
    // saved at the end is the only one, and the tests that expect a count of 1 in `inventarios`
    // rest on that.
    void SetUp() override
    {
        EntornoCasas::SetUp();
        con = casa("R1", "Calle Mayor 1");
        sin = casa("R2", "Avenida Sol 3");
        retirada = casa("R3", "Camino Viejo 9", QString(), QVariant(), QStringLiteral("Borrado"));
        Inventario inv;
        inv.id_casa = con;
        inv.electrodomesticos = QStringLiteral("Nevera\nLavadora");
        inv.mobiliario = QStringLiteral("Sofá");
        inv.observaciones = QStringLiteral("Pintura nueva");
        guardar_inventario(inv);
    }
    // The third box, `Text_Otros`, is the one that shows `observaciones`: the fixture's "Pintura
    // nueva" is expected there.
    static QStringList textos(const Ficha_Inventario& f)
    {
        return {f.Text_Electrodomesticos->toPlainText(), f.Text_Mobiliario->toPlainText(), f.Text_Otros->toPlainText()};
    }
    // True only when the save button is offered and the change and print buttons are not.
    // `isHidden` looks at the button's own state, whereas `isVisible` would also be false for a
    // button whose window is not shown.
    static bool ofrece_guardar(const Ficha_Inventario& f)
    {
        return !f.Command_Guardar_Inventario->isHidden() && f.Command_Modificar_Inventario->isHidden()
               && f.Command_Imprimir_Inventario->isHidden();
    }
    // 0 stands for no property, as in the screen's `casa()` when nothing is chosen.
    qint64 con = 0, sin = 0, retirada = 0;
};

TEST_F(Inventarios, GuardarDosVecesCambiaLaMismaFila)
{
    Inventario inv = *leer_inventario(con);
    EXPECT_EQ(inv.electrodomesticos, QStringLiteral("Nevera\nLavadora"));
    // An emptied list has to replace the stored text, not be skipped as if it had not been given.
    inv.mobiliario.clear();
    const qint64 id = guardar_inventario(inv);
    // The inventory read carries its row's id, so saving it again changes that row. The same id
    // and a count of 1 show that no second row was made.
    EXPECT_EQ(id, inv.id);
    EXPECT_EQ(filas_de_casa("inventarios", con), 1);
    EXPECT_EQ(leer_inventario(con)->mobiliario, QString());
    // A property with no inventory gives an empty optional and not an inventory with blank texts.
    EXPECT_FALSE(leer_inventario(sin).has_value());
}

TEST_F(Inventarios, ConFilasRepetidasSeLeeYSeCambiaLaPrimera)
{
    // Inserted directly, to give the property a second row beside the one from the set-up.
    const qint64 segunda =
        conexion().insertar(QStringLiteral("inventarios"), {{"id_casa", con}, {"mobiliario", "Otra"}}).id;
    Inventario inv = *leer_inventario(con);
    EXPECT_EQ(inv.mobiliario, QStringLiteral("Sofá"));
    inv.mobiliario = QStringLiteral("Mesa");
    guardar_inventario(inv);
    // The later row keeps its text: the save goes to the row that was read, not to every row of
    // the property.
    EXPECT_EQ(abrir_consulta(QStringLiteral("select mobiliario from inventarios where id = ?"), {segunda}).valor(0, 0),
              QStringLiteral("Otra"));
    EXPECT_EQ(leer_inventario(con)->mobiliario, QStringLiteral("Mesa"));
}

TEST_F(Inventarios, SinInmuebleNoSeGuarda)
{
    EXPECT_THROW(guardar_inventario(Inventario{}), ErrorBD);
    // The one row is the fixture's, so nothing was written before the exception.
    EXPECT_EQ(filas("inventarios"), 1);
}

TEST_F(Inventarios, LaListaTieneSoloLasActivasPorDireccion)
{
    casa("R4", "álamo 2");
    QStringList direcciones;
    for (const CasaActiva& c : casas_activas_por_direccion()) direcciones << c.direccion;
    // The order ignores case and accents: by character code "álamo 2" would come after the other
    // two. "Camino Viejo 9" is left out because it is withdrawn.
    EXPECT_EQ(direcciones, (QStringList{"álamo 2", "Avenida Sol 3", "Calle Mayor 1"}));
}

TEST_F(Inventarios, DesdeLaFichaMuestraElInventarioYUnaCasaSinElLasCajasVacias)
{
    // Queued before the screen is opened, because the dialog runs inside `abrir_inventario_casa`
    // and the step is what acts on it there.
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Inventario&>(d);
        EXPECT_EQ(f.Combo_Casas->currentText(), QStringLiteral("Calle Mayor 1"));
        EXPECT_EQ(textos(f), (QStringList{"Nevera\nLavadora", "Sofá", "Pintura nueva"}));
        EXPECT_FALSE(ofrece_guardar(f));

        // Another property, without inventory: empty boxes, never the texts shown before.
        escoger(f.Combo_Casas, QStringLiteral("Avenida Sol 3"));
        EXPECT_EQ(f.casa(), sin);
        EXPECT_EQ(textos(f), (QStringList{"", "", ""}));
        EXPECT_TRUE(ofrece_guardar(f));
        return 0;
    });
    abrir_inventario_casa(con, nullptr);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Inventario"});
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(Inventarios, UnaCasaRetiradaSeAbreDesdeSuFichaPeroNoEstaEnLaLista)
{
    modal.pasos.push_back([&](QDialog& d) {
        auto& f = static_cast<Ficha_Inventario&>(d);
        EXPECT_EQ(f.casa(), retirada);
        EXPECT_EQ(f.Combo_Casas->currentText(), QStringLiteral("Camino Viejo 9"));
        // The address is shown in the box without being an entry of the list, so the screen's
        // `casa()` cannot depend on finding it among the entries.
        EXPECT_EQ(f.Combo_Casas->findText(QStringLiteral("Camino Viejo 9")), -1);
        return 0;
    });
    abrir_inventario_casa(retirada, nullptr);
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(Inventarios, GuardarSinCasaSeRechazaYDosGuardadosDejanUnaFila)
{
    // One screen goes through each refusal and then both saves: no property, an unknown address, a
    // property with blank boxes, a first save and a change.
    Ficha_Inventario& f = pantalla<Ficha_Inventario>();
    f.show();
    EXPECT_TRUE(ofrece_guardar(f));
    f.Text_Electrodomesticos->setPlainText(QStringLiteral("Horno"));
    pulsar(f.Command_Guardar_Inventario);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_EQ(mensajes.visto(0).texto, QStringLiteral("Seleccione una vivienda de la lista desplegable"));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    EXPECT_EQ(filas("inventarios"), 1);

    // A typed address that no property has is refused the same way.
    f.Combo_Casas->clearEditText();
    // The apostrophe would break a query that had the typed text pasted into it; here it must
    // simply find no property.
    escribir(f.Combo_Casas, QStringLiteral("Calle O'Donnell 4"));
    tecla(f.Combo_Casas, Qt::Key_Return);
    EXPECT_EQ(f.casa(), 0);
    pulsar(f.Command_Guardar_Inventario);
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("Seleccione una vivienda de la lista desplegable"));

    f.Combo_Casas->clearEditText();
    escribir(f.Combo_Casas, QStringLiteral("Avenida Sol 3"));
    tecla(f.Combo_Casas, Qt::Key_Return);
    ASSERT_EQ(f.casa(), sin);
    // "Horno" was typed before any property was chosen. Choosing one without an inventory empties
    // the boxes, so this click finds nothing to save.
    pulsar(f.Command_Guardar_Inventario);
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("Rellene los campos antes de guardar"));

    f.Text_Electrodomesticos->setPlainText(QStringLiteral("Horno"));
    // The question about printing is asked during the click, so its answer has to be waiting. With
    // No nothing is printed, which the empty list of titles confirms at the end.
    mensajes.responder({Respuesta::No});
    pulsar(f.Command_Guardar_Inventario);
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("El inventario ha sido almacenado ¿Desea Imprimirlo?"));
    EXPECT_EQ(mensajes.ultimo().botones, Botones::SiNo);
    // Once stored, the screen no longer offers to save as new; the next click is on the change
    // button and must leave a single row.
    EXPECT_FALSE(ofrece_guardar(f));

    f.Text_Mobiliario->setPlainText(QStringLiteral("Cama"));
    mensajes.responder({Respuesta::No});
    pulsar(f.Command_Modificar_Inventario);
    EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("El inventario ha sido actualizado ¿Desea Imprimirlo?"));
    EXPECT_EQ(filas_de_casa("inventarios", sin), 1);
    EXPECT_EQ(leer_inventario(sin)->mobiliario, QStringLiteral("Cama"));
    EXPECT_TRUE(impresion.titulos.isEmpty());
}

// A property typed over the one chosen, the box then left by Enter, Tab or the button
// itself: the inventory is stored on the property the box shows (its stored address
// holding a line break, shown as a blank), never on the one chosen before; the address
// of an active and a withdrawn property, in any case, is the active one, the list's
// entry; a text of no property is refused.
TEST_F(Inventarios, ElInventarioSeGuardaEnLaViviendaQueMuestraLaCaja)
{
    const qint64 entrada = casa("R4", "Avenida\r\nSol 5");
    // Makes two properties with the same address, one withdrawn and one active, and gives the
    // active one's id. The withdrawn one has the id just before it, which the check on `activa -
    // 1` below relies on.
    const qint64 activa = casas_gemelas();
    for (const Tecleo& t : tecleos()) {
        // The property expected to get the inventory: the one whose address holds the line break
        // when that entry is typed, and otherwise the active twin. When the text belongs to no
        // property, this one must stay without an inventory.
        const qint64 mostrada = t.texto == Texto::Entrada ? entrada : activa;
        SCOPED_TRACE(t.nombre);
        Ficha_Inventario& f = pantalla<Ficha_Inventario>();
        f.show();
        ASSERT_TRUE(activar_ventana(&f));
        // Another property is chosen first, so that a save going to the earlier choice would show
        // up as an inventory on `sin`.
        ASSERT_TRUE(escoger_dato(f.Combo_Casas, sin));
        ASSERT_TRUE(teclear_en_lista(f.Combo_Casas, texto_tecleado(t, "Avenida Sol 5"), t.salida));
        // Filled in after the property is typed, as a change of property replaces the texts of the
        // boxes.
        f.Text_Electrodomesticos->setPlainText(QStringLiteral("Horno"));
        mensajes.responder({Respuesta::No});
        ASSERT_TRUE(pulsar(f.Command_Guardar_Inventario));
        EXPECT_FALSE(leer_inventario(sin).has_value());
        if (t.conocida) {
            EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("El inventario ha sido almacenado ¿Desea Imprimirlo?"));
            ASSERT_TRUE(leer_inventario(mostrada).has_value());
            EXPECT_EQ(leer_inventario(mostrada)->electrodomesticos, QStringLiteral("Horno"));
        } else {
            EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("Seleccione una vivienda de la lista desplegable"));
            EXPECT_FALSE(leer_inventario(mostrada).has_value());
        }
        EXPECT_EQ(filas_de_casa("inventarios", activa - 1), 0); // the withdrawn one
        // Each round starts afresh: the screens are closed and every inventory but the fixture's
        // is deleted, so a row left by one round cannot pass for the next one's.
        cerrar_pantallas_abiertas();
        ejecutar_sql(QStringLiteral("delete from inventarios where id_casa <> ?"), {con});
    }
}

// The lists the user did not edit go back byte for byte when only another one is typed
// into: longer than a box, a separator or a NUL, CR LF and U+2028 shown as line feeds.
TEST_F(Inventarios, ModificarOtraListaDejaLasDemasComoSeLeyeron)
{
    const char* const columnas[] = {"electrodomesticos", "observaciones"};
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        SCOPED_TRACE(que);
        // Written by SQL and not through the screen, so that the column holds exactly the value
        // under test before the screen reads it.
        for (const char* c : columnas)
            ejecutar_sql(QStringLiteral("update inventarios set %1 = ? where id_casa = ?").arg(c), {valor, con});
        const qint64 id =
            abrir_consulta("select id from inventarios where id_casa = ?", {con}).valor(0, 0).toLongLong();
        // Bytes are compared because the box may show these values differently from how they are
        // stored; equal texts on screen would not prove that the column was left alone.
        QStringList antes;
        for (const char* c : columnas) antes << bytes_guardados("inventarios", c, id);
        Ficha_Inventario& f = pantalla<Ficha_Inventario>();
        f.show();
        ASSERT_TRUE(escoger(f.Combo_Casas, QStringLiteral("Calle Mayor 1")));
        ASSERT_EQ(f.casa(), con);
        f.Text_Mobiliario->setFocus();
        // Only the furniture is typed into. The change must store that text while the other two
        // lists go back as they were read.
        ASSERT_TRUE(escribir(f.Text_Mobiliario, QStringLiteral(" y mesa")));
        mensajes.responder({Respuesta::No});
        ASSERT_TRUE(pulsar(f.Command_Modificar_Inventario));
        EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("El inventario ha sido actualizado ¿Desea Imprimirlo?"));
        EXPECT_TRUE(leer_inventario(con)->mobiliario.contains(QStringLiteral(" y mesa")));
        for (int i = 0; i < antes.size(); ++i)
            EXPECT_EQ(bytes_guardados("inventarios", columnas[i], id), antes[i]) << columnas[i];
        // The next round writes another value to the same row and reads it with a screen of its
        // own.
        delete &f;
    }
}

TEST_F(Inventarios, ElPickerDevuelveLaDireccionQueLaPantallaToma)
{
    Ficha_Inventario& f = pantalla<Ficha_Inventario>();
    f.show();
    // Stands in for the search dialog: the choice reaches the screen through `g_casas`, which is
    // read once the dialog has closed.
    modal.pasos.push_back([](QDialog&) {
        g_casas.direccion_casa_preseleccionada = QStringLiteral("Calle Mayor 1"); // the user's choice
        return 0;
    });
    pulsar(f.Picture_Buscar);
    EXPECT_EQ(modal.clases(), QStringList{"Ficha_Buscar"});
    EXPECT_EQ(f.casa(), con);
    // The screen empties the shared address after taking it, so an old choice is not there to be
    // picked up later.
    EXPECT_TRUE(g_casas.direccion_casa_preseleccionada.isEmpty());
    EXPECT_EQ(textos(f)[1], QStringLiteral("Sofá"));
}

TEST_F(Inventarios, ElInformeLlevaLaDireccionYUnaBandaPorFila)
{
    const Maquetacion m = Plantilla_Inventario(con).maquetar();
    const QStringList t = m.textos();
    EXPECT_TRUE(t.contains(QStringLiteral("INVENTARIO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Vivienda sita en:Calle Mayor 1")));
    // Both lines stay together as one text of the field, which is what makes its box grow.
    EXPECT_TRUE(t.contains(QStringLiteral("Nevera\nLavadora")));
    EXPECT_TRUE(t.contains(QStringLiteral("Firma Conforme:")));
    // The grown appliances field pushes the furniture below it.
    const auto electro = m.buscar(QStringLiteral("electrodomesticos"));
    const auto mobiliario = m.buscar(QStringLiteral("Etiqueta_mobiliario"));
    ASSERT_EQ(electro.size(), 1);
    ASSERT_EQ(mobiliario.size(), 1);
    EXPECT_LE(electro[0]->caja.bottom(), mobiliario[0]->caja.top());
}

TEST_F(Inventarios, ImprimirMuestraLaVistaPreviaDelInventario)
{
    modal.pasos.push_back([](QDialog& d) {
        pulsar(static_cast<Ficha_Inventario&>(d).Command_Imprimir_Inventario);
        return 0;
    });
    abrir_inventario_casa(con, nullptr);
    // The property reaches the report through this shared field, as text, so the number is
    // converted before comparing.
    EXPECT_EQ(g_casas.id_casa_inventario, QString::number(con));
    ASSERT_EQ(impresion.pdfs.size(), 1);
    EXPECT_EQ(impresion.titulos, QStringList{"Inventarios"});
    EXPECT_TRUE(texto_pdf(impresion.pdfs[0], false).contains(QStringLiteral("Vivienda sita en:Calle Mayor 1")));
}

// An inventory whose furniture list and observations are each longer than a sheet
// prints on as many sheets as they take: every word of both, in order, and the
// signature after them.
TEST_F(Inventarios, UnInventarioMasLargoQueUnaHojaSeImprimeEntero)
{
    // No word the sheet prints of its own starts with 'x' (a date's "viernes" would with 'v').
    const QStringList muebles = palabras_distintas(u'x', 300);
    // The furniture has one word to a line and the observations are one long paragraph, so page
    // breaks are tried both between lines and inside wrapped text. With no word repeated, a lost,
    // doubled or misplaced one shows in `diferencia`.
    const QStringList observaciones = palabras_distintas(u'w', 3000);
    Inventario inv;
    inv.id_casa = sin;
    inv.mobiliario = muebles.join(u'\n');
    inv.observaciones = observaciones.join(u' ');
    guardar_inventario(inv);
    modal.pasos.push_back([](QDialog& d) {
        pulsar(static_cast<Ficha_Inventario&>(d).Command_Imprimir_Inventario);
        return 0;
    });
    abrir_inventario_casa(sin, nullptr);
    ASSERT_EQ(impresion.pdfs.size(), 1);
    const DocumentoPdf pdf = leer_pdf(impresion.pdfs[0]);
    EXPECT_GE(pdf.hojas, 4);
    EXPECT_EQ(diferencia(pdf.palabras_de(u'x'), muebles), "");
    EXPECT_EQ(diferencia(pdf.palabras_de(u'w'), observaciones), "");
    const QVector<LineaPdf> firma = pdf.con(QStringLiteral("Firma Conforme:"));
    ASSERT_EQ(firma.size(), 1);
    // Sheets are numbered from 1, so the last one's number equals the count. The signature must
    // appear once, there, and not on each sheet.
    EXPECT_EQ(firma[0].hoja, pdf.hojas);
}

} // namespace
