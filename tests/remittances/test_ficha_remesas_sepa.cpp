// The SEPA remittance screen: the panel's month, the marks, generation and collection.

#include "core/registro_pantallas.h"
#include "core/visor.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "data/traspasos_recibos.h"
#include "remittances/esquema_sepa.h"
#include "remittances/ficha_remesas_sepa.h"
#include "remittances/grid_remesa.h"
#include "remittances/remesas_servicios.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/filas.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

namespace velmora::prueba {
namespace {

// Drives the remittance screen as a user would and then checks what it left on disk and in the
// database. The fixture prepares settings, clients and receipts for March 2021 and tells the
// screen, through the global g_recibos, which month to load. A test first queues in modal.pasos a
// step that works inside the dialog, and then calls abrir_pantalla, which runs that step; a step
// queued after that call would come too late. Answers for message boxes are likewise queued with
// mensajes.responder before the click that raises them. What the database and the folder hold is
// mostly read once abrir_pantalla has returned.
class PantallaSepa : public EntornoPrueba {
protected:
    void SetUp() override
    {
        // The base environment goes first: the settings file, the database and the paths used
        // below belong to it.
        EntornoPrueba::SetUp();
        // The tests open the screen by its name, so the remittance screens must be registered
        // before abrir_pantalla is called.
        registrar_pantallas_remesas();
        const QString ini = ruta_datos(QStringLiteral("remesas_SEPA.ini"));
        const QString s = QStringLiteral("Remesas de Recibos");
        escribir_ini(QStringLiteral("Inmobiliaria Peña"), s, QStringLiteral("Nombre_Presentador"), ini);
        escribir_ini(QStringLiteral("ES97000B12345678"), s, QStringLiteral("Identificador"), ini);
        escribir_ini(QStringLiteral("Inmobiliaria Peña S.L."), s, QStringLiteral("Nombre_Acreedor"), ini);
        // With a creditor IBAN stored the screen opens on its data; the test of the help blanks
        // this key to make the help open by itself.
        escribir_ini(QStringLiteral("ES9121000418450200051332"), s, QStringLiteral("IBAN_Acreedor"), ini);
        escribir_ini(QStringLiteral("CAIXESBBXXX"), s, QStringLiteral("BIC_Acreedor"), ini);
        const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Mayor 1"));
        // Ana's values need converting: a hyphen in the dni, an account typed in groups, and an ñ
        // in the name that the XML is later expected to carry as a plain n.
        const qint64 ana = nuevo_cliente("Ana", "Peña-Ruiz",
                                         {{"dni", "12345678-Z"},
                                          {"cuenta", "ES91 2100 0418 4502 0005 1332"},
                                          {"PagoRecibo", 1},
                                          {"bic", "CAIXESBBXXX"}});
        // Luis has a complete IBAN but no bic, so his debit is the one without a bank code in the
        // file.
        const qint64 luis = nuevo_cliente(
            "Luis", "Gil", {{"dni", "X1234567L"}, {"cuenta", "ES60 0049 1500 0512 3456 7892"}, {"PagoRecibo", 1}});
        // Eva's account is the bare twenty digits, without the country code and check digits of an
        // IBAN, so her receipt loads but cannot be sent.
        const qint64 eva = nuevo_cliente("Eva", "Sanz",
                                         {{"dni", "1"}, {"cuenta", "2100 0418 4502 0005 1332"}, {"PagoRecibo", 1}});
        // Creates a receipt for March 2021 and then sets its total and its state by update;
        // cobrado is -1 for a collected receipt and 0 for a pending one. The id is returned so
        // that a test can read the row again.
        const auto recibo = [&](qint64 cliente, double total, int cobrado) {
            const qint64 id = nuevo_recibo_cliente(casa, cliente, QStringLiteral("Marzo"), QStringLiteral("2021"));
            conexion().actualizar(QStringLiteral("recibos_clientes"), id, {{"total", total}, {"cobrado", cobrado}});
            return id;
        };
        // Ana's 650,50 and Luis's 700,00 are the two that can be sent: together 1.350,50, the
        // total that the file and the printed list must show.
        cobrado = recibo(ana, 650.5, -1);
        pendiente = recibo(luis, 700, 0);
        corta = recibo(eva, 20, 0);
        // Belongs to Luis as well, but to April: it shows that neither the load nor the marking
        // reaches beyond the chosen month.
        otro_mes = nuevo_recibo_cliente(casa, luis, QStringLiteral("Abril"), QStringLiteral("2021"));
        // The client receipts panel is open on March 2021.
        g_recibos.preseleccionar_mes_pago = -1;
        // The month is handed over as text and must match an item of the month box.
        g_recibos.mes_detalles = QStringLiteral("Marzo");
        g_recibos.anio_detalles = QStringLiteral("2021");
    }
    void TearDown() override
    {
        // g_recibos is global and outlives the test, so the flag is taken back here; left at -1 it
        // would carry over into whichever test runs next.
        g_recibos.preseleccionar_mes_pago = 0;
        EntornoPrueba::TearDown();
    }
    // Reads the state straight from the table, not from the grid, so it shows what was really
    // stored. A null converts to 0, which is why a receipt whose cobrado was not set also reads as
    // pending.
    int cobrado_de(qint64 id)
    {
        return abrir_consulta(QStringLiteral("select cobrado from recibos_clientes where id = ?"), {id})
            .valor(0, 0)
            .toInt();
    }
    // Ids of the fixture's receipts, filled in by SetUp; the default 0 is just a placeholder until
    // then.
    qint64 cobrado = 0, pendiente = 0, corta = 0, otro_mes = 0;
};

TEST_F(PantallaSepa, ElMesDelPanelSeRemesaYSusRecibosQuedanCobrados)
{
    // The whole visit happens in one step, and its parts build on each other: the marks left by
    // the first part decide which receipts are generated, and the generated ones are what the list
    // prints.
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
        GridLista* g = p.grid_recibos;
        EXPECT_EQ(p.Combo_Mes->currentText(), QStringLiteral("Marzo"));
        EXPECT_EQ(p.Combo_Año->currentText(), QStringLiteral("2021"));
        EXPECT_TRUE(p.Frame_Datos_SEPA->isVisible()); // a creditor IBAN is known: no help first
        // Three of the four receipts: the April one is left out.
        EXPECT_EQ(g->filas(), 3);
        // By total: Eva's short account cannot be sent, then Ana's (already collected), then Luis.
        EXPECT_EQ(marca(g, 0), Marca::No);
        // The hyphen of 12345678-Z shows as a 0, and two more zeros at the end bring its ten
        // characters to twelve.
        EXPECT_EQ(texto_celda(g, 1, Ficha_Remesas_SEPA::ColReferencia), QStringLiteral("123456780Z00"));
        EXPECT_EQ(texto_celda(g, 1, Ficha_Remesas_SEPA::ColCobrado), QStringLiteral("Sí"));
        // A pending receipt shows an empty cell, not a "No".
        EXPECT_EQ(texto_celda(g, 2, Ficha_Remesas_SEPA::ColCobrado), QString());
        EXPECT_EQ(texto_celda(g, 2, Ficha_Remesas_SEPA::ColImporte), QStringLiteral("700,00"));

        // The flagged account keeps its no mark and says why.
        EXPECT_TRUE(doble_pulsar_celda(g, 0, 0));
        EXPECT_EQ(marca(g, 0), Marca::No);
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
        // A mark switched by the user survives the screen's next activation.
        EXPECT_TRUE(doble_pulsar_celda(g, 1, 0));
        EXPECT_EQ(marca(g, 1), Marca::No);
        // Called directly to stand for the window being activated again. If it loaded the month
        // anew, the mark just taken away would be lost.
        p.entrar();
        EXPECT_EQ(marca(g, 1), Marca::No);
        EXPECT_TRUE(doble_pulsar_celda(g, 1, 0));
        // Ana's row has to end marked: the file checked below must hold two debits.
        EXPECT_EQ(marca(g, 1), Marca::Si);

        // A refusal names the field and writes nothing.
        const QString bic = p.BIC_Acreedor->text();
        p.BIC_Acreedor->clear();
        EXPECT_TRUE(pulsar(p.Command_Generar));
        EXPECT_TRUE(mensajes.ultimo().texto.contains(QStringLiteral("BIC del Acreedor")));
        // Not even the folder exists, so the refusal comes before anything is created on disk.
        EXPECT_FALSE(QDir(ruta_datos(QStringLiteral("Remesas"))).exists());
        // The later generation needs the BIC again, so the box gets back the text saved before
        // clearing it.
        p.BIC_Acreedor->setText(bic);

        // Answers the offer to mark the receipts as collected; it has to be waiting before the
        // click, as the question is raised while the click is being handled.
        mensajes.responder({Respuesta::Si});
        EXPECT_TRUE(pulsar(p.Command_Generar));
        // The message about the file is the last but one because the Yes brings a further message,
        // the result of the marking.
        EXPECT_TRUE(mensajes.textos()
                        .value(mensajes.textos().size() - 2)
                        .startsWith(QStringLiteral("Ha sido creado el fichero con la remesa en: ")));
        // The grid shows the new state at once, without loading the month again; Eva's row, which
        // was not sent, stays empty.
        EXPECT_EQ(texto_celda(g, 2, Ficha_Remesas_SEPA::ColCobrado), QStringLiteral("Sí"));
        EXPECT_EQ(texto_celda(g, 0, Ficha_Remesas_SEPA::ColCobrado), QString());
        // The printed list shows the rows sent with their hidden BIC; the preview shows
        // them row by row with the totals under them, and prints them.
        bool tabla = false;
        // Filled inside the preview's step and checked after it: if the preview does not open,
        // both variables keep their initial values and the checks fail.
        QString mostrado;
        // The preview is a second dialog opened from within this one, so its step is queued here,
        // while the outer step is still running, and just before the click that opens it.
        modal.pasos.push_back([&](QDialog& d) {
            // A cast to a reference throws if the dialog is not a Visor, so a different dialog
            // showing up here cannot pass for the preview.
            auto& v = dynamic_cast<Visor&>(d);
            tabla = v.muestra_tabla();
            mostrado = v.texto();
            // Printing has to be asked for while the preview is open; the PDF read below comes
            // from this click.
            pulsar(v.Picture_Imprimir);
            return 0;
        });
        EXPECT_TRUE(pulsar(p.Command_Imprimir));
        // The same content is checked in three places: the page written to visor.html, the text
        // shown in the preview and the printed PDF.
        const QString pagina = QString::fromUtf8(leer_fichero(QStringLiteral("visor.html")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Adeudos Directos - SEPA")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("CAIXESBBXXX")));
        EXPECT_FALSE(pagina.contains(QStringLiteral("Eva Sanz")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Nº de recibos: 2")));
        EXPECT_TRUE(tabla);
        for (const QString& t : {QStringLiteral("Adeudos Directos - SEPA"), QStringLiteral("CAIXESBBXXX"),
                                 QStringLiteral("Importe Total: 1.350,50 €"), QStringLiteral("Nº de recibos: 2")})
            EXPECT_TRUE(mostrado.contains(t)) << t.toStdString();
        EXPECT_FALSE(mostrado.contains(QStringLiteral("Eva Sanz")));
        // Taking the last element of an empty list is not allowed, so a missing PDF is reported as
        // a failure of its own and the step still reaches its end.
        if (!impresion.pdfs.isEmpty()) {
            const QString impreso = prueba::texto_pdf(impresion.pdfs.last());
            EXPECT_TRUE(impreso.contains(QStringLiteral("CAIXESBBXXX")));
            EXPECT_TRUE(impreso.contains(QStringLiteral("Nº de recibos: 2")));
        } else {
            ADD_FAILURE() << "nothing printed";
        }
        return 0;
    });
    // The step above runs inside this call. From here on the screen is closed and the checks read
    // the disk and the database.
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));

    const QStringList ficheros = QDir(ruta_datos(QStringLiteral("Remesas"))).entryList(QDir::Files);
    // Stops the test when the count is wrong, since the next lines index the list. One file also
    // confirms that the refused attempt wrote none.
    ASSERT_EQ(ficheros.size(), 1);
    EXPECT_TRUE(ficheros[0].endsWith(QStringLiteral(".xml")));
    QFile f(ruta_datos(QStringLiteral("Remesas/") + ficheros[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    // The check against the schema gives an empty text when the XML is valid; otherwise the
    // failure prints what it found.
    EXPECT_EQ(errores_xsd(xml), "");
    EXPECT_TRUE(xml.contains("<NbOfTxs>2</NbOfTxs>"));
    // 650.50 + 700.00, with a decimal point in the XML where the screen writes a comma.
    EXPECT_TRUE(xml.contains("<CtrlSum>1350.50</CtrlSum>"));
    // The ñ becomes a plain n while the hyphen between the surnames stays.
    EXPECT_TRUE(xml.contains("<Nm>Ana Pena-Ruiz</Nm>"));
    EXPECT_TRUE(xml.contains("<Id>NOTPROVIDED</Id>"));
    // Only the receipts in the file are marked; the settings were kept.
    EXPECT_EQ(cobrado_de(pendiente), -1);
    // Ana's receipt was collected before it was sent; sending it again leaves the state as it was.
    EXPECT_EQ(cobrado_de(cobrado), -1);
    EXPECT_EQ(cobrado_de(corta), 0);
    EXPECT_EQ(cobrado_de(otro_mes), 0);
    // The fixture does not write this key, so its value comes from the screen; the empty default
    // makes a missing key fail the comparison.
    EXPECT_EQ(leer_ini(QStringLiteral("Remesas de Recibos"), QStringLiteral("Tipo_Adeudos"),
                       ruta_datos(QStringLiteral("remesas_SEPA.ini")), QString()),
              QStringLiteral("CORE"));
}

// Receipts of 0,00 or less come with the no mark and their reason; the others are sent
// and, on the user's Yes, marked collected with the confirmation.
// The largest amount a receipt can hold reads whole in its column, not cut with "…".
// "Generar" keeps the settings in remesas_SEPA.ini as they were read, byte for byte, the
// ones the boxes show changed too (longer than a box, a separator as a blank); the file
// takes them as the boxes show them and stays valid. A line of the file holds no line
// break nor NUL: each setting is tried with what a line can hold.
TEST_F(PantallaSepa, GenerarDejaLosAjustesComoSeLeyeron)
{
    const QString ini = ruta_datos(QStringLiteral("remesas_SEPA.ini"));
    const QString s = QStringLiteral("Remesas de Recibos");
    // Opens a new screen, generates once and closes. The answer is No so that the receipts stay
    // pending and each round starts from the same data; it also leaves the message about the file
    // as the last one.
    const auto generar = [&] {
        modal.pasos.push_back([&](QDialog& d) {
            auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
            mensajes.responder({Respuesta::No});
            EXPECT_TRUE(pulsar(p.Command_Generar));
            EXPECT_TRUE(mensajes.ultimo().texto.startsWith(QStringLiteral("Ha sido creado el fichero")))
                << mensajes.ultimo().texto.toStdString();
            return 0;
        });
        EXPECT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));
    };
    // A first run lets the screen add the keys that the fixture did not write. Without it, the
    // byte comparison below would see those additions as changes.
    generar(); // every setting in the file
    // U+2028 is a line separator that is not a line break for the settings file; the XML must show
    // it as one blank, giving "Inmobiliaria Pena".
    const QString separado = QStringLiteral("Inmobiliaria") + QChar(0x2028) + QStringLiteral("Peña");
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        if (valor.contains(u'\n') || valor.contains(QChar(0))) continue;
        SCOPED_TRACE(que);
        for (const char* clave : {"Nombre_Presentador", "Nombre_Acreedor", "Direccion_Acreedor", "Poblacion_Acreedor"})
            escribir_ini(valor, s, QString::fromLatin1(clave), ini);
        // Replaces what the loop has just written under this key, because the last check of the
        // round needs a creditor name whose form in the XML is known.
        escribir_ini(separado, s, QStringLiteral("Nombre_Acreedor"), ini);
        // Taken after the settings are written and before generating, so a difference can come
        // just from the screen.
        const QByteArray antes = leer_fichero(QStringLiteral("remesas_SEPA.ini"));
        // Clears the previous round's file, so that the single one found afterwards is this
        // round's.
        QDir(ruta_datos(QStringLiteral("Remesas"))).removeRecursively();
        generar();
        EXPECT_EQ(leer_fichero(QStringLiteral("remesas_SEPA.ini")), antes);
        const QStringList ficheros = QDir(ruta_datos(QStringLiteral("Remesas"))).entryList(QDir::Files);
        ASSERT_EQ(ficheros.size(), 1);
        QFile f(ruta_datos(QStringLiteral("Remesas/") + ficheros[0]));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        EXPECT_EQ(errores_xsd(xml), "");
        EXPECT_TRUE(xml.contains("<Nm>Inmobiliaria Pena</Nm>"));
    }
}

TEST_F(PantallaSepa, ElMayorImporteSeLeeEnteroEnSuColumna)
{
    // Fourteen significant digits, which a double still holds exactly to the cent when rounded to
    // two decimals.
    conexion().actualizar(QStringLiteral("recibos_clientes"), pendiente, {{"total", 999999999999.99}});
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
        GridLista* g = p.grid_recibos;
        QModelIndexList celdas;
        // match searches the column of its start index, so it is called once per column; -1 asks
        // for every hit instead of the first. Finding the amount in exactly one cell also gives
        // the row, whatever the order of the grid.
        for (int c = 0; c < g->modelo()->columnCount(); ++c)
            celdas += g->modelo()->match(g->modelo()->index(0, c), Qt::DisplayRole,
                                         QStringLiteral("999.999.999.999,99"), -1, Qt::MatchExactly);
        // The step returns an int, and the ASSERT macros need a function returning void. The comma
        // expression records the failure and then returns 0, leaving before celdas[0] is read.
        if (celdas.size() != 1) return ADD_FAILURE() << "cells " << celdas.size(), 0;
        EXPECT_EQ(celdas[0].column(), Ficha_Remesas_SEPA::ColImporte);
        // Finding the text in the model does not show that it fits: this asks about the cell as it
        // is drawn.
        EXPECT_TRUE(celda_entera(g, celdas[0].row(), Ficha_Remesas_SEPA::ColImporte));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));
}

TEST_F(PantallaSepa, UnImporteSinValorQuedaFueraYElCobroSeConfirma)
{
    const qint64 casa = nueva_casa(QStringLiteral("R2"), QStringLiteral("Calle Luna 2"));
    // Rosa's account is the same complete IBAN as Luis's, so nothing but the amount can keep her
    // receipts out.
    const qint64 rosa = nuevo_cliente(
        "Rosa", "Sol", {{"dni", "2222B"}, {"cuenta", "ES60 0049 1500 0512 3456 7892"}, {"PagoRecibo", 1}});
    QList<qint64> nulos;
    // Zero, a negative amount and one that is above zero but reads 0,00 with two decimals: the
    // test has to be made on the rounded amount, or 0.004 would pass.
    for (const double total : {0.0, -20.0, 0.004}) {
        const qint64 id = nuevo_recibo_cliente(casa, rosa, QStringLiteral("Marzo"), QStringLiteral("2021"));
        conexion().actualizar(QStringLiteral("recibos_clientes"), id, {{"total", total}});
        nulos << id;
    }
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
        GridLista* g = p.grid_recibos;
        // The fixture's three receipts of March and Rosa's three.
        if (g->filas() != 6) return ADD_FAILURE() << "rows " << g->filas(), 0;
        int fuera = 0;
        for (int f = 0; f < g->filas(); ++f) {
            // Rows are found by name, so the test does not depend on where the order by total
            // places them.
            if (texto_celda(g, f, Ficha_Remesas_SEPA::ColNombre) != QStringLiteral("Rosa Sol")) continue;
            ++fuera;
            EXPECT_EQ(marca(g, f), Marca::No) << f;
            // The amount's cell carries the warning here, with its reason in the tooltip, not the
            // account's cell.
            EXPECT_TRUE(cuenta_erronea(g, f, Ficha_Remesas_SEPA::ColImporte)) << f;
            EXPECT_FALSE(
                g->modelo()->index(f, Ficha_Remesas_SEPA::ColImporte).data(Qt::ToolTipRole).toString().isEmpty());
            // A double click would switch the mark of a sendable row; here the mark stays at no
            // and a message gives the reason.
            EXPECT_TRUE(doble_pulsar_celda(g, f, 0));
            EXPECT_EQ(marca(g, f), Marca::No);
            EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("El importe del recibo debe ser mayor que 0,00."));
        }
        // Without this count the loop could finish without having checked a single row of Rosa's.
        EXPECT_EQ(fuera, 3);
        mensajes.responder({Respuesta::Si});
        EXPECT_TRUE(pulsar(p.Command_Generar));
        // The next check reads the last but one message, so there must be at least two.
        if (mensajes.vistos.size() < 2) return ADD_FAILURE() << "messages " << mensajes.vistos.size(), 0;
        EXPECT_TRUE(
            mensajes.vistos[mensajes.vistos.size() - 2].texto.startsWith(QStringLiteral("Ha sido creado el fichero")));
        EXPECT_EQ(mensajes.ultimo().texto,
                  QStringLiteral("El estado: 'Pagado' se ha indicado en todos los recibos correctamente."));
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Informacion);
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));
    EXPECT_EQ(cobrado_de(pendiente), -1);
    // Answering Yes marks the receipts sent, not the whole month.
    for (const qint64 id : nulos) EXPECT_EQ(cobrado_de(id), 0);
}

TEST_F(PantallaSepa, UnFalloAlMarcarLosCobradosSeDiceYNadaQuedaMarcado)
{
    // From here on an update of this table is aborted by SQLite with the given text. The trigger
    // is created after SetUp, whose own updates of the totals would fail otherwise.
    ejecutar_sql(QStringLiteral("create trigger sin_cobro before update on recibos_clientes "
                                "begin select raise(abort, 'registro bloqueado'); end"));
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
        // The Yes is what leads to the marking, and so to the trigger; the file itself is written
        // before that.
        mensajes.responder({Respuesta::Si});
        EXPECT_TRUE(pulsar(p.Command_Generar));
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith(
            QStringLiteral("Ocurrió un error mientras se estaba efectuando la operación  ")))
            << mensajes.ultimo().texto.toStdString();
        // The database's own text reaches the user inside the message.
        EXPECT_TRUE(mensajes.ultimo().texto.contains(QStringLiteral("registro bloqueado")));
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Ninguno);
        EXPECT_FALSE(mensajes.textos().contains(
            QStringLiteral("El estado: 'Pagado' se ha indicado en todos los recibos correctamente.")));
        // Row 2 is Luis's, the pending one with the largest total: the grid must not show as
        // collected what the database refused to store.
        EXPECT_EQ(texto_celda(p.grid_recibos, 2, Ficha_Remesas_SEPA::ColCobrado), QString());
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));
    EXPECT_EQ(cobrado_de(pendiente), 0);
}

// A full disk at the file: the user reads why, naming the file; nothing is offered
// for marking, nothing is marked and no file, whole or cut, is left.
TEST_F(PantallaSepa, UnDiscoLlenoSeDiceNombrandoElFicheroYNoSeOfreceMarcar)
{
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
        // Queued although no question is expected: if the offer did appear it would be accepted,
        // and the checks on the receipt would notice.
        mensajes.responder({Respuesta::Si});
        {
            // The inner block limits the shortage to the click, so the checks that follow run with
            // the disk back to normal.
            DiscoLleno lleno(2000); // the settings file still fits, the remittance's 3 KB do not
            EXPECT_TRUE(pulsar(p.Command_Generar));
        }
        EXPECT_FALSE(mensajes.textos().isEmpty());
        const QString dicho = mensajes.textos().value(mensajes.textos().size() - 1);
        // The file's name is made by the screen, so the message is compared by its beginning, up
        // to the folder, and by its end, from the extension.
        EXPECT_TRUE(dicho.startsWith(QStringLiteral("Ocurrió un Error: No se ha podido escribir el fichero ")
                                     + ruta_datos(QStringLiteral("Remesas/"))))
            << dicho.toStdString();
        EXPECT_TRUE(dicho.endsWith(QStringLiteral(".xml: No queda espacio en el disco."))) << dicho.toStdString();
        for (const QString& t : mensajes.textos()) EXPECT_FALSE(t.startsWith(QStringLiteral("Ha sido creado")));
        EXPECT_EQ(texto_celda(p.grid_recibos, 2, Ficha_Remesas_SEPA::ColCobrado), QString());
        // Hidden files are listed too, so that a temporary file left behind would be seen.
        EXPECT_EQ(QDir(ruta_datos(QStringLiteral("Remesas"))).entryList(QDir::Files | QDir::Hidden), QStringList());
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));
    EXPECT_EQ(cobrado_de(pendiente), 0);
}

// An IBAN typed in groups fits the box: its limit counts without the blanks.
TEST_F(PantallaSepa, LaCuentaAManoAdmiteUnIbanEscritoEnGrupos)
{
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
        EXPECT_TRUE(pulsar(p.Command_Añadir));
        // Two characters more than the 24 of a Spanish IBAN. The blank before them is accepted,
        // since blanks do not count, and the 77 is dropped; hence the trailing blank in the
        // expected text.
        EXPECT_TRUE(escribir(p.Text_Cuenta_Cliente, QStringLiteral("ES91 2100 0418 4502 0005 1332 77")));
        EXPECT_EQ(p.Text_Cuenta_Cliente->text(), QStringLiteral("ES91 2100 0418 4502 0005 1332 "));
        // Leaving the box is what fills in the BIC from the account, so the key comes before
        // reading it.
        EXPECT_TRUE(tecla(p.Text_Cuenta_Cliente, Qt::Key_Tab));
        EXPECT_EQ(p.Text_BIC->text(), QStringLiteral("CAIXESBBXXX"));
        EXPECT_TRUE(escribir(p.Text_Nombre, QStringLiteral("Marta Gil")));
        EXPECT_TRUE(escribir(p.Text_Referencia, QStringLiteral("3")));
        EXPECT_TRUE(escribir(p.Text_Concepto_Cliente, QStringLiteral("Garaje")));
        EXPECT_TRUE(escribir(p.Text_Importe, QStringLiteral("12,5")));
        EXPECT_TRUE(pulsar(p.Command_Guardar));
        bool hallada = false;
        for (int f = 0; f < p.grid_recibos->filas(); ++f)
            if (texto_celda(p.grid_recibos, f, Ficha_Remesas_SEPA::ColNombre) == QStringLiteral("Marta Gil")) {
                hallada = true;
                // The row holds the account without the blanks it was typed with.
                EXPECT_EQ(texto_celda(p.grid_recibos, f, Ficha_Remesas_SEPA::ColCuenta),
                          QStringLiteral("ES9121000418450200051332"));
            }
        EXPECT_TRUE(hallada);
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));
}

// The month handed over is an item of the month box, and loading the month an arrow key
// chose gives the focus back to that box: a second arrow key loads the next month.
TEST_F(PantallaSepa, TrasCargarUnMesConUnaFlechaLaSiguienteSigueEnLaCaja)
{
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
        // A widget receives the keyboard focus just in an active window; without this, focusWidget
        // could not tell where the focus went.
        EXPECT_TRUE(activar_ventana(&p));
        EXPECT_EQ(p.Combo_Mes->currentText(), QStringLiteral("Marzo"));
        EXPECT_TRUE(tecla(p.Combo_Mes, Qt::Key_Down));
        EXPECT_EQ(p.Combo_Mes->currentText(), QStringLiteral("Abril"));
        QWidget* foco = QApplication::focusWidget();
        // Checked without stopping, because loading the month may leave nothing focused; the null
        // case is handled before sending the next key.
        EXPECT_EQ(foco, p.Combo_Mes);
        // The key goes to whichever widget has the focus, as a user's would. Sending it to
        // Combo_Mes directly would hide a lost focus.
        if (foco) QTest::keyClick(foco, Qt::Key_Down);
        EXPECT_EQ(p.Combo_Mes->currentText(), QStringLiteral("Mayo"));
        EXPECT_TRUE(p.isEnabled());
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));
}

// The help the program ships: placed beside the program by the build, read as rich text.
TEST_F(PantallaSepa, InformacionMuestraLaAyudaQueAcompanaAlPrograma)
{
    QFile fuente(QStringLiteral(VELMORA_SOURCE_DIR "/resources/Ayuda_SEPA.doc"));
    ASSERT_TRUE(fuente.open(QIODevice::ReadOnly));
    const QByteArray ayuda = fuente.readAll();
    // The copy beside the executable must equal the source byte for byte; an outdated copy fails
    // here.
    QFile junto(QCoreApplication::applicationDirPath() + QStringLiteral("/Ayuda_SEPA.doc"));
    ASSERT_TRUE(junto.open(QIODevice::ReadOnly)) << "the build places it beside the program";
    EXPECT_EQ(junto.readAll(), ayuda);

    // con_fichero says whether the help is put in the test's folder, and se_lee is a piece of text
    // that the help box must then show: the notice that it is missing, or a phrase of the help.
    struct Caso {
        bool con_fichero;
        const char* se_lee;
    };
    for (const Caso c :
         {Caso{false, "No se ha podido encontrar el archivo de ayuda"}, Caso{true, "identificador de acreedor SEPA"}}) {
        // Removed in both cases so that neither depends on what an earlier one left there.
        QFile::remove(ruta(QStringLiteral("Ayuda_SEPA.doc")));
        if (c.con_fichero) escribir_fichero(QStringLiteral("Ayuda_SEPA.doc"), ayuda);
        QString leido;
        bool datos_ocultos = false;
        modal.pasos.push_back([&](QDialog& d) {
            auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
            EXPECT_TRUE(pulsar(p.Picture_Informacion));
            leido = p.Texto_Ayuda->toPlainText();
            // Read while the dialog is open: once it closes, isVisible gives false for its
            // children whatever the screen had shown.
            datos_ocultos = p.Frame_Datos_SEPA->isHidden() && p.Frame_SEPA->isVisible();
            return 0;
        });
        ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));
        EXPECT_TRUE(leido.contains(QString::fromUtf8(c.se_lee))) << leido.toStdString();
        // A control word in the plain text would mean that the RTF was shown as it is instead of
        // being interpreted.
        EXPECT_FALSE(leido.contains(QStringLiteral("\\rtf")));
        EXPECT_TRUE(datos_ocultos);
    }
}

// Each bullet of the shipped help hangs: the text of its first line starts where the
// lines under it start, the bullet alone standing out to the left.
TEST_F(PantallaSepa, LasVinetasDeLaAyudaCuelganConSuTextoAlineado)
{
    QFile fuente(QStringLiteral(VELMORA_SOURCE_DIR "/resources/Ayuda_SEPA.doc"));
    ASSERT_TRUE(fuente.open(QIODevice::ReadOnly));
    escribir_fichero(QStringLiteral("Ayuda_SEPA.doc"), fuente.readAll());
    int vinetas = 0, largas = 0;
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
        EXPECT_TRUE(pulsar(p.Picture_Informacion));
        // Pending events are handled first, so that the box has its final width; the wrapping of
        // the lines depends on it.
        QApplication::processEvents();
        QTextDocument* doc = p.Texto_Ayuda->document();
        doc->documentLayout()->documentSize(); // laid out at the box's width
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
            // A bullet paragraph is recognised by its first two characters, the bullet and a tab.
            if (!b.text().startsWith(QStringLiteral("\u2022\t"))) continue;
            ++vinetas;
            const QTextLayout* l = b.layout();
            EXPECT_GT(l->lineCount(), 0) << b.text().toStdString();
            if (l->lineCount() == 0) continue;
            // Position 0 is the bullet, 1 the tab and 2 the first letter of the text, so these are
            // the horizontal places of the text and of the bullet.
            const qreal texto = l->lineAt(0).cursorToX(2), vineta = l->lineAt(0).cursorToX(0);
            EXPECT_LT(vineta, texto - 4) << b.text().toStdString();
            // A bullet that fits in one line has no second line to compare with.
            if (l->lineCount() < 2) continue;
            ++largas;
            // The second line must start within one pixel of where the text of the first one
            // starts.
            EXPECT_NEAR(texto, l->lineAt(1).x(), 1) << b.text().toStdString();
        }
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));
    // The number of bullets in the shipped help: adding or removing one there means changing it
    // here.
    EXPECT_EQ(vinetas, 13);
    EXPECT_GE(largas, 3); // the test means something only for bullets that wrap
}

// A help longer than its box opens at its beginning, whichever way it is opened.
TEST_F(PantallaSepa, LaAyudaSeAbrePorSuPrincipio)
{
    QByteArray rtf = "{\\rtf1\\ansi Primera l\\'ednea de la ayuda\\par ";
    // Two hundred paragraphs make the text much taller than the box, so that there is a scroll bar
    // to move.
    for (int i = 1; i <= 200; ++i) rtf += "L\\'ednea " + QByteArray::number(i) + "\\par ";
    // An RTF hexadecimal escape takes exactly two digits, so \'da is "Ú" and the word goes on with
    // "ltima".
    rtf += "\\'daltima l\\'ednea}";
    escribir_fichero(QStringLiteral("Ayuda_SEPA.doc"), rtf);
    // Without a creditor IBAN the help opens by itself.
    escribir_ini(QString(), QStringLiteral("Remesas de Recibos"), QStringLiteral("IBAN_Acreedor"),
                 ruta_datos(QStringLiteral("remesas_SEPA.ini")));
    // The initial values fail the checks at the end, so a step that did not run cannot pass.
    struct Visto {
        int barra = -1, maximo = 0, cursor = -1;
    };
    // Events are handled before looking, since the range of the scroll bar is known once the text
    // has been laid out.
    const auto mirar = [](Ficha_Remesas_SEPA& p) {
        QApplication::processEvents();
        return Visto{p.Texto_Ayuda->verticalScrollBar()->value(), p.Texto_Ayuda->verticalScrollBar()->maximum(),
                     p.Texto_Ayuda->textCursor().position()};
    };
    Visto al_abrir, al_pulsar;
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_SEPA&>(d);
        al_abrir = mirar(p);
        // Read to its end and closed; opened again from the information picture.
        p.Texto_Ayuda->moveCursor(QTextCursor::End);
        // Both the cursor and the bar are taken to the end, so that opening the help again has
        // something to undo.
        p.Texto_Ayuda->verticalScrollBar()->setValue(p.Texto_Ayuda->verticalScrollBar()->maximum());
        EXPECT_TRUE(pulsar(p.Command_Cerrar));
        EXPECT_TRUE(pulsar(p.Picture_Informacion));
        al_pulsar = mirar(p);
        EXPECT_TRUE(p.Texto_Ayuda->toPlainText().startsWith(QStringLiteral("Primera línea de la ayuda")));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_SEPA"), nullptr));
    for (const Visto& v : {al_abrir, al_pulsar}) {
        EXPECT_GT(v.maximo, 0); // longer than its box
        EXPECT_EQ(v.barra, 0);
        EXPECT_EQ(v.cursor, 0);
    }
}

} // namespace
} // namespace velmora::prueba
