// Word receipts from the data: every marker of a client receipt and of an owner payment,
// the working copy temp.doc, and the refusals (no template, no RTF, document in use).
#include "contracts/contratos_servicios.h"
#include "contracts/recibos_word.h"
#include "contracts/rtf.h"
#include "core/cargando.h"
#include "data/rutas.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/filas.h"
#include "support/pulsar.h"
#include "support/vigia.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLockFile>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace velmora::prueba {
namespace {

// A template with one line "Name=«Name»" for each of the inserter's 51 names.
QByteArray plantilla_todos()
{
    // \'ab and \'bb are the RTF escapes for « and » in code page 1252, so a line reads, for
    // example, Mes=«Mes». Names with accents, such as Año, are turned into escapes by rtf_7_bits,
    // which is why the final toLatin1 loses nothing. The last brace closes the group opened by
    // {\rtf1.
    QString s = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\r\n");
    for (const QString& c : campos_word()) s += c + QStringLiteral("=\\'ab") + c + QStringLiteral("\\'bb\\par\r\n");
    s += QLatin1Char('}');
    return rtf_7_bits(s).toLatin1();
}

// The merged document as "Name" -> what stands after "=".
QMap<QString, QString> lineas(const QString& rtf)
{
    // Each line is cut at its first equals sign: "Mes=Marzo" has it at 3, giving "Mes" and
    // "Marzo", and a later sign stays in the value. Lines without one, or starting with one, are
    // skipped. A name that is missing reads back as an empty string, the same as a marker filled
    // with nothing.
    QMap<QString, QString> m;
    for (const QString& l : texto_de_rtf(rtf).split(u'\n')) {
        const qsizetype igual = l.indexOf(u'=');
        if (igual > 0) m.insert(l.left(igual), l.mid(igual + 1));
    }
    return m;
}

// Fixture with one complete case: a property with its owner, a client, the agency, a client
// receipt, an owner payment and a template carrying every marker. Tests spoil one piece of it,
// print, and read the result back from temp.doc.
class RecibosWord : public EntornoPrueba {
protected:
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // The owner's surname has braces, which open and close groups in RTF. The merge has to
        // escape them, or the document would break at that name; the tests expect "Ana Peña
        // {Ruiz}" to come back intact.
        casa = nueva_casa({{"referencia", "R-1"},
                           {"direccion_casa", "Avda. del Mar 3"},
                           {"nombre", "Ana"},
                           {"apellidos", "Peña {Ruiz}"},
                           {"direccion", "C/ Sol 1"},
                           {"poblacion", "Nerja"},
                           {"provincia", "Málaga"},
                           {"codigo_postal", "29780"},
                           {"dni", "1111A"},
                           {"telefono", "952 00"},
                           {"tipo", "Piso"},
                           {"numero_cuenta", "ES76 0001"},
                           {"banco", "Banco Sur"}});
        cliente = nuevo_cliente("Luis", "Gómez",
                                {{"direccion", "C/ Luna 2"},
                                 {"poblacion", "Motril"},
                                 {"provincia", "Granada"},
                                 {"codigo_postal", "18600"},
                                 {"DNI", "2222B"},
                                 {"telefono", "600 11"},
                                 {"cuenta", "ES91 2100"},
                                 {"banco", "Caja Este"}});
        // The agency's column names differ from its markers: cp feeds Codigo_Postal_Empresa and
        // telefono1 feeds Movil_Empresa.
        conexion().insertar(QStringLiteral("configuracion_general"), {{"nombre", "Inmobiliaria Sol"},
                                                                      {"direccion", "Plaza 1"},
                                                                      {"poblacion", "Nerja"},
                                                                      {"provincia", "Málaga"},
                                                                      {"cp", "29780"},
                                                                      {"nif", "B-29"},
                                                                      {"telefono", "952 11"},
                                                                      {"telefono1", "699 22"},
                                                                      {"fax", "952 33"},
                                                                      {"e-mail", "sol@example.com"}});
        // The amounts agree with one another: rent, extras and fee add up to 1389.25 (1234.5 + 30
        // + 12.25 + 5 + 7.5 + 100), the tax is 21% of the rent, the retention 15% of that sum, and
        // 1389.25 + 259.25 - 208.39 gives 1440.11. The extras all differ, so two swapped columns
        // would show in the merged text. The -1 in cobrado counts as true.
        recibo = conexion()
                     .insertar(QStringLiteral("recibos_clientes"), {{"id_casa", casa},
                                                                    {"id_cliente", cliente},
                                                                    {"fecha", "2021-03-05 10:20:00"},
                                                                    {"mes", "Marzo"},
                                                                    {"año", "2021"},
                                                                    {"concepto", "Luz y agua"},
                                                                    {"importe", 1234.5},
                                                                    {"pago_adicional", 30.0},
                                                                    {"pago_adicional1", 12.25},
                                                                    {"pago_adicional2", 5.0},
                                                                    {"comision", 100.0},
                                                                    {"fianza", 0.0},
                                                                    {"text_otros", "Parking"},
                                                                    {"text_otros1", "Trastero"},
                                                                    {"otros_pagos", 7.5},
                                                                    {"importe_total", 1389.25},
                                                                    {"iva", 259.25},
                                                                    {"porcentaje_retencion", 15.0},
                                                                    {"retencion", 208.39},
                                                                    {"total", 1440.11},
                                                                    {"cobrado", -1},
                                                                    {"n_factura", 57},
                                                                    {"serie", "B"}})
                     .id;
        // The bank details here differ on purpose from the property's, to show which ones are
        // printed. The payment is flagged as sent through the bank but not as paid, to show which
        // flag decides the printed state.
        pago = conexion()
                   .insertar(QStringLiteral("recibos_propietarios"), {{"id_casa", casa},
                                                                      {"fecha", "2021-03-05"},
                                                                      {"mes", "Marzo"},
                                                                      {"año", "2021"},
                                                                      {"concepto", "Marzo"},
                                                                      {"importe", 950.0},
                                                                      {"pago_adicional", 0.0},
                                                                      {"pago_adicional1", 0.0},
                                                                      {"pago_adicional2", 0.0},
                                                                      {"otros_pagos", 0.0},
                                                                      {"comision", 95.0},
                                                                      {"fianza", 0.0},
                                                                      {"total", 950.0},
                                                                      {"text_otros", "Otros"},
                                                                      {"text_otros1", "Más"},
                                                                      {"pagado", 0},
                                                                      {"pagado_banco", -1},
                                                                      {"banco", "Viejo"},
                                                                      {"numero_cuenta", "ES00 VIEJA"}})
                   .id;
        // The folder has to exist before the template is written into it.
        QDir(carpeta.path()).mkdir(QStringLiteral("Plantillas"));
        escribir_fichero(QStringLiteral("Plantillas/Recibo.doc"), plantilla_todos());
    }

    // Reads the merged result from disk each time, so a test that prints twice must call it again
    // to see the second receipt.
    QMap<QString, QString> temp_doc() const { return lineas(QString::fromLatin1(leer_fichero("temp.doc"))); }

    // Ids of the rows made in SetUp. Tests add 100 to one of them to name a row that does not
    // exist.
    qint64 casa = 0, cliente = 0, recibo = 0, pago = 0;
};

TEST_F(RecibosWord, CadaMarcadorDelReciboDeClienteSeRellena)
{
    QProgressBar barra;
    ASSERT_TRUE(crear_recibo_word(QStringLiteral("Recibo.doc"), recibo, casa, cliente, &barra));
    EXPECT_EQ(escritorio.procesador_textos, QStringList{ruta(QStringLiteral("temp.doc"))});
    EXPECT_TRUE(mensajes.vistos.empty());
    // A finished merge hides the bar and leaves it at 100, whereas a failure to write temp.doc
    // leaves it in sight.
    EXPECT_TRUE(barra.isHidden());
    EXPECT_EQ(barra.value(), 100);
    const QMap<QString, QString> m = temp_doc();
    // Formats differ by marker. The rent prints as the bare number, "1234,5", and the percentage
    // as "15", while the other amounts get two decimals and a thousands point, as in "1.389,25".
    // Fecha_Hoy carries the receipt's date, not the day of printing. The pairs cross over too:
    // pago_adicional2 goes with text_otros in Otros_Pagos2, and otros_pagos with text_otros1 in
    // Otros_Pagos1.
    const QMap<QString, QString> esperado = {{"Fecha_Hoy", "05/03/2021"},
                                             {"Mes", "Marzo"},
                                             {"Año", "2021"},
                                             {"Importe_Alquiler", "1234,5"},
                                             {"Conceptos_Adicionales", "Luz y agua"},
                                             {"Importe_Agua", "12,25"},
                                             {"Importe_Luz", "30,00"},
                                             {"Honorarios", "100,00"},
                                             {"Fianza", "0,00"},
                                             {"Text_Otros_Pagos2", "Parking"},
                                             {"Otros_Pagos2", "5,00"},
                                             {"Text_Otros_Pagos1", "Trastero"},
                                             {"Otros_Pagos1", "7,50"},
                                             {"Importe_Total", "1.389,25"},
                                             {"IVA", "259,25"},
                                             {"%_Retención", "15"},
                                             {"Retención", "208,39"},
                                             {"Total_Total", "1.440,11"},
                                             {"Estado", "Pagado"},
                                             {"N_Factura", "57"},
                                             {"Serie", "B"},
                                             {"Nombre_Cliente", "Luis Gómez"},
                                             {"Direccion_Cliente", "C/ Luna 2"},
                                             {"Poblacion_Cliente", "Motril"},
                                             {"Provincia_Cliente", "Granada"},
                                             {"Codigo_Postal_Cliente", "18600"},
                                             {"DNI_Cliente", "2222B"},
                                             {"Telefono_Cliente", "600 11"},
                                             {"N_Cuenta_Cliente", "ES91 2100"},
                                             {"Banco_Cliente", "Caja Este"},
                                             {"Nombre_Propietario", "Ana Peña {Ruiz}"},
                                             {"Direccion_Propietario", "C/ Sol 1"},
                                             {"Poblacion_Propietario", "Nerja"},
                                             {"Provincia_Propietario", "Málaga"},
                                             {"Codigo_Postal_Propietario", "29780"},
                                             {"DNI_Propietario", "1111A"},
                                             {"Telefono_Propietario", "952 00"},
                                             {"Direccion_Vivienda", "Avda. del Mar 3"},
                                             {"Tipo_Vivienda", "Piso"},
                                             {"N_Cuenta_Propietario", "ES76 0001"},
                                             {"Banco_Propietario", "Banco Sur"},
                                             {"Nombre_Empresa", "Inmobiliaria Sol"},
                                             {"Direccion_Empresa", "Plaza 1"},
                                             {"Poblacion_Empresa", "Nerja"},
                                             {"Provincia_Empresa", "Málaga"},
                                             {"Codigo_Postal_Empresa", "29780"},
                                             {"Nif_Empresa", "B-29"},
                                             {"Telefono_Empresa", "952 11"},
                                             {"Movil_Empresa", "699 22"},
                                             {"Fax_Empresa", "952 33"},
                                             {"Email_Empresa", "sol@example.com"}};
    // The map merges repeated keys, so a size of 51 shows that no name was typed twice and that
    // the table covers as many markers as the template has.
    EXPECT_EQ(esperado.size(), 51);
    // value() is used so that a marker missing from the document fails as an empty text, with its
    // name in the message.
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(m.value(it.key()), it.value()) << it.key().toStdString();
    // The template itself is never touched.
    EXPECT_EQ(leer_fichero(QStringLiteral("Plantillas/Recibo.doc")), plantilla_todos());
}

TEST_F(RecibosWord, UnReciboSinFacturaNiRetencionYSinCobrar)
{
    // Each column takes a different way out: an invoice number of 0 prints a dash for both number
    // and series, an empty retention percentage prints nothing, and an empty concept leaves its
    // marker in the document.
    conexion().ejecutar(QStringLiteral("update recibos_clientes set n_factura = 0, serie = null, cobrado = 0, "
                                       "porcentaje_retencion = null, concepto = null where id = ?"),
                        {recibo});
    // The extension is typed in capitals while the file is Recibo.doc, so the name is matched
    // without regard to case. A null bar is accepted: the merge simply runs without showing
    // progress.
    ASSERT_TRUE(crear_recibo_word(QStringLiteral("recibo.DOC"), recibo, casa, cliente, nullptr));
    EXPECT_TRUE(mensajes.vistos.empty()); // a Null retention shows no message
    const QMap<QString, QString> m = temp_doc();
    EXPECT_EQ(m.value("N_Factura"), "-");
    EXPECT_EQ(m.value("Serie"), "-");
    EXPECT_EQ(m.value("Estado"), "Pendiente de Pago");
    EXPECT_EQ(m.value("%_Retención"), "");
    EXPECT_EQ(m.value("Conceptos_Adicionales"), "\u00abConceptos_Adicionales\u00bb");
}

TEST_F(RecibosWord, UnaFacturaSinSerieGuardaSuMarcador)
{
    // Only the series is removed; the invoice keeps its number 57. The dash belongs to receipts
    // with no invoice number, so here the series marker must stay in the text.
    conexion().ejecutar(QStringLiteral("update recibos_clientes set serie = null where id = ?"), {recibo});
    ASSERT_TRUE(crear_recibo_word(QStringLiteral("Recibo.doc"), recibo, casa, cliente, nullptr));
    EXPECT_EQ(temp_doc().value("N_Factura"), "57");
    EXPECT_EQ(temp_doc().value("Serie"), "\u00abSerie\u00bb");
}

TEST_F(RecibosWord, FilasQueFaltan)
{
    // No client, no property, no agency: their blocks stay as typed, the rest is filled.
    conexion().ejecutar(QStringLiteral("delete from configuracion_general"));
    // The receipt exists but still holds the ids of the real property and client. Their markers
    // stay unfilled, which shows that the merge looks up the ids it is given and not those stored
    // in the receipt.
    ASSERT_TRUE(crear_recibo_word(QStringLiteral("Recibo.doc"), recibo, casa + 100, cliente + 100, nullptr));
    QMap<QString, QString> m = temp_doc();
    EXPECT_EQ(m.value("Mes"), "Marzo");
    for (const char* c :
         {"Nombre_Cliente", "Banco_Cliente", "Nombre_Propietario", "Tipo_Vivienda", "Nombre_Empresa", "Email_Empresa"})
        EXPECT_EQ(m.value(c), marcador_word(QString::fromUtf8(c))) << c;
    // No receipt: nothing at all is filled, and no message.
    ASSERT_TRUE(crear_recibo_word(QStringLiteral("Recibo.doc"), recibo + 100, casa, cliente, nullptr));
    m = temp_doc();
    for (const QString& c : campos_word()) EXPECT_EQ(m.value(c), marcador_word(c)) << c.toStdString();
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(RecibosWord, CadaMarcadorDelPagoAlPropietarioSeRellenaYLosDelClienteQuedan)
{
    QProgressBar barra;
    // The owner's version takes no client, so the client's markers have nothing to be filled from.
    ASSERT_TRUE(crear_recibo_propietario_word(QStringLiteral("Recibo.doc"), pago, casa, &barra));
    EXPECT_TRUE(barra.isHidden());
    const QMap<QString, QString> m = temp_doc();
    // The same stored 950.0 prints in two ways: the rent as "950" and the total as "950,00". The
    // concept comes from the payment's own column, which happens to hold the same word as the
    // month.
    const QMap<QString, QString> esperado = {{"Fecha_Hoy", "05/03/2021"},
                                             {"Mes", "Marzo"},
                                             {"Año", "2021"},
                                             {"Importe_Alquiler", "950"},
                                             {"Conceptos_Adicionales", "Marzo"},
                                             {"Importe_Agua", "0,00"},
                                             {"Importe_Luz", "0,00"},
                                             {"Honorarios", "95,00"},
                                             {"Fianza", "0,00"},
                                             {"Text_Otros_Pagos2", "Otros"},
                                             {"Otros_Pagos2", "0,00"},
                                             {"Text_Otros_Pagos1", "Más"},
                                             {"Otros_Pagos1", "0,00"},
                                             {"Importe_Total", "950,00"},
                                             // paid through the bank but not marked paid: still pending
                                             {"Estado", "Pendiente de Pago"},
                                             {"Nombre_Propietario", "Ana Peña {Ruiz}"},
                                             {"Direccion_Propietario", "C/ Sol 1"},
                                             {"Poblacion_Propietario", "Nerja"},
                                             {"Provincia_Propietario", "Málaga"},
                                             {"Codigo_Postal_Propietario", "29780"},
                                             {"DNI_Propietario", "1111A"},
                                             {"Telefono_Propietario", "952 00"},
                                             {"Direccion_Vivienda", "Avda. del Mar 3"},
                                             {"Tipo_Vivienda", "Piso"},
                                             // the owner's bank as the property holds it now, not the payment's
                                             {"N_Cuenta_Propietario", "ES76 0001"},
                                             {"Banco_Propietario", "Banco Sur"},
                                             {"Nombre_Empresa", "Inmobiliaria Sol"},
                                             {"Direccion_Empresa", "Plaza 1"},
                                             {"Poblacion_Empresa", "Nerja"},
                                             {"Provincia_Empresa", "Málaga"},
                                             {"Codigo_Postal_Empresa", "29780"},
                                             {"Nif_Empresa", "B-29"},
                                             {"Telefono_Empresa", "952 11"},
                                             {"Movil_Empresa", "699 22"},
                                             {"Fax_Empresa", "952 33"},
                                             {"Email_Empresa", "sol@example.com"}};
    // 36 of the 51 names are filled. The other 15 are the nine for the client and the six for tax,
    // retention, grand total and invoice.
    EXPECT_EQ(esperado.size(), 36);
    for (auto it = esperado.begin(); it != esperado.end(); ++it)
        EXPECT_EQ(m.value(it.key()), it.value()) << it.key().toStdString();
    // Nine of the 15 unfilled markers are checked, some from each group. They stay as typed, so
    // the reader sees them and does not take an empty space for a value.
    for (const char* c : {"IVA", "%_Retención", "Retención", "Total_Total", "N_Factura", "Serie", "Nombre_Cliente",
                          "DNI_Cliente", "Banco_Cliente"})
        EXPECT_EQ(m.value(QString::fromUtf8(c)), marcador_word(QString::fromUtf8(c))) << c;
}

TEST_F(RecibosWord, UnaPlantillaQueNoEstaEnLaListaNoSeAbre)
{
    // This file is a valid template lying just outside the folder, so "../fuera.doc" leads to
    // something that could be read. The refusal must therefore come from the name not being in the
    // list and not from a missing file.
    escribir_fichero(QStringLiteral("fuera.doc"), plantilla_todos());
    for (const QString& nombre :
         {QStringLiteral("No.doc"), QStringLiteral(""), QStringLiteral("../fuera.doc"), QStringLiteral("Plantillas")}) {
        // Messages are cleared on each turn, so the comparison below means exactly one message per
        // name.
        mensajes.vistos.clear();
        QProgressBar barra;
        barra.hide();
        EXPECT_FALSE(crear_recibo_word(nombre, recibo, casa, cliente, &barra));
        ASSERT_EQ(mensajes.textos(), QStringList{"La plantilla no existe. Puede que haya sido eliminada."});
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
        EXPECT_TRUE(barra.isHidden());
    }
    // Checked after all four names: no refused template got as far as writing the working copy or
    // opening the word processor.
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("temp.doc"))));
    EXPECT_TRUE(escritorio.procesador_textos.isEmpty());
}

TEST_F(RecibosWord, UnaPlantillaQueNoEsRtfSeRechazaNombrandola)
{
    // Text that is neither RTF nor a word processor's own format.
    escribir_fichero(QStringLiteral("Plantillas/Word.doc"), "Recibo de \xc2\xabMes\xc2\xbb");
    EXPECT_FALSE(crear_recibo_word(QStringLiteral("Word.doc"), recibo, casa, cliente, nullptr));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    // The message shows the path with the platform's separators, so the expected path is converted
    // in the same way before the search.
    EXPECT_TRUE(
        mensajes.visto(0).texto.contains(QDir::toNativeSeparators(ruta(QStringLiteral("Plantillas/Word.doc")))));
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QStringLiteral("RTF")));
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("temp.doc"))));
}

// A template saved in Word's own format is read through LibreOffice, when installed.
// LibreOffice's profile is the program's own, made once: a loaded machine's first run
// is slow, not a failure.
TEST_F(RecibosWord, UnaPlantillaEnFormatoWordSeConvierteConElProcesadorDeTextos)
{
    // Without the converter there is nothing to test here. The tests with a scripted converter
    // further down cover the same path on machines that lack it.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice is not installed";
    QTemporaryDir salida;
    // The Word file is made from the fixture's own RTF template with the program's conversion, so
    // its markers are known and the merged values can be compared with the usual ones.
    const Convertido hecho = convertir_documento(ruta(QStringLiteral("Plantillas/Recibo.doc")),
                                                 QStringLiteral("doc:MS Word 97"), salida.path());
    ASSERT_EQ(hecho.estado, Convertido::Hecho);
    QFile binario(hecho.ruta);
    ASSERT_TRUE(binario.open(QIODevice::ReadOnly));
    const QByteArray word = binario.readAll();
    // Makes sure the new file is in the binary format. An RTF file under a .doc name would be read
    // directly, and the conversion would go untested.
    ASSERT_TRUE(word.startsWith("\xD0\xCF\x11\xE0"));
    escribir_fichero(QStringLiteral("Plantillas/Binario.doc"), word);

    QProgressBar barra;
    ASSERT_TRUE(crear_recibo_word(QStringLiteral("Binario.doc"), recibo, casa, cliente, &barra));
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_EQ(temp_doc().value("Total_Total"), "1.440,11");
    EXPECT_EQ(temp_doc().value("Nombre_Cliente"), "Luis Gómez");
    EXPECT_EQ(leer_fichero(QStringLiteral("Plantillas/Binario.doc")), word); // the template stays as it was

    // Without LibreOffice the same template is refused, naming it.
    const QByteArray camino = qgetenv("PATH");
    qputenv("PATH", "");
    const bool convertido = crear_recibo_word(QStringLiteral("Binario.doc"), recibo, casa, cliente, &barra);
    qputenv("PATH", camino);
    EXPECT_FALSE(convertido);
    // Exactly one message, although two receipts were made: the first, converted one added none.
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QStringLiteral("Binario.doc")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    EXPECT_TRUE(barra.isHidden());
}

// A stand-in for LibreOffice first on the PATH (`guion`: the body of its shell script),
// with the profile folder and the limit of a test.
class ConversorFalso {
public:
    // The current settings and PATH are copied in the initialiser list, before the body changes
    // either. The folder is a member with its own initialiser and is declared first, so it exists
    // by the time the script is written into it.
    ConversorFalso(const QByteArray& guion, int limite_ms) : antes_(g_conversion_plantillas), camino_(qgetenv("PATH"))
    {
        QFile f(carpeta.filePath(QStringLiteral("soffice")));
        f.open(QIODevice::WriteOnly);
        // The script is given as lines for sh, and its first line is what lets the system run the
        // file as a program.
        f.write("#!/bin/sh\n" + guion);
        f.close();
        // Without the execute permission the file could not be run, nor would a search of the PATH
        // accept it.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The folder goes in front, so this soffice is found before an installed one. The old PATH
        // stays behind it because the scripts need ordinary commands such as dirname, cp and
        // sleep.
        qputenv("PATH", QFile::encodeName(carpeta.path()) + ':' + camino_);
        // Both parts matter to the tests: the profile lies in the temporary folder, so no real
        // profile is touched, and the limit is in milliseconds.
        g_conversion_plantillas = {carpeta.filePath(QStringLiteral("perfil")), limite_ms};
    }
    // The PATH and the settings are restored in the body, which runs before the members are
    // destroyed, so neither points to the temporary folder once it is deleted.
    ~ConversorFalso()
    {
        qputenv("PATH", camino_);
        g_conversion_plantillas = antes_;
    }
    // Script and test share this folder: the script finds it from its own path and leaves notes
    // there for the test to read.
    QString fichero(const char* nombre) const { return carpeta.filePath(QString::fromLatin1(nombre)); }
    QTemporaryDir carpeta;

private:
    // The settings in force before this object; they are global, so a test that did not restore
    // them would change the next one.
    ConversionPlantillas antes_;
    QByteArray camino_;
};

// A converter that runs `antes` (shell lines; $d is its folder) and then writes, as the
// RTF asked for, the template with every marker.
class ConversorQueCopia : public ConversorFalso {
public:
    // The loop walks the arguments, remembering the previous one: what follows --outdir is the
    // target folder, and the last argument is the document. The name loses its extension, so
    // Binario.doc is delivered as Binario.rtf in that folder. The shell's own "antes" variable has
    // nothing to do with the parameter of the same name.
    ConversorQueCopia(const QByteArray& antes, int limite_ms)
        : ConversorFalso("d=$(dirname \"$0\")\n" + antes
                             + "for a; do [ \"$antes\" = --outdir ] && salida=$a; antes=$a; done\n"
                               "n=$(basename \"$antes\"); cp \"$d/convertida.rtf\" \"$salida/${n%.*}.rtf\"\n",
                         limite_ms)
    {
        // Written once the base has created the folder. The script needs the file only when a
        // conversion runs, and that happens after construction.
        QFile convertida(fichero("convertida.rtf"));
        if (convertida.open(QIODevice::WriteOnly)) convertida.write(plantilla_todos());
    }
};

// Enough to be taken for a binary document and handed to the converter. It holds no text: the
// scripted converter ignores the contents and delivers its own RTF.
const QByteArray WORD_BINARIO = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + QByteArray(512, '\0');

// Each conversion runs with the program's kept profile, so only the first one makes it;
// one that finds the profile in use (another conversion) makes its own.
TEST_F(RecibosWord, LasConversionesUsanElPerfilGuardadoDelPrograma)
{
    // The script notes its first argument, which is where the program passes the profile, with one
    // line per run. The limit is very generous, so a loaded machine does not turn this into a
    // timeout.
    ConversorQueCopia conversor("echo \"$1\" >> \"$d/perfiles\"\n", 180000);
    escribir_fichero(QStringLiteral("Plantillas/Binario.doc"), WORD_BINARIO);

    ASSERT_TRUE(crear_recibo_word(QStringLiteral("Binario.doc"), recibo, casa, cliente, nullptr));
    EXPECT_EQ(temp_doc().value("Nombre_Cliente"), "Luis Gómez");
    // The owner's payment goes through the same conversion, so its run must name the same profile
    // as the client's receipt.
    ASSERT_TRUE(crear_recibo_propietario_word(QStringLiteral("Binario.doc"), pago, casa, nullptr));
    EXPECT_EQ(temp_doc().value("Importe_Alquiler"), "950");
    {
        // Holding the lock file beside the profile imitates another conversion in progress.
        // tryLock(0) does not wait, and the block releases the lock at its end.
        QLockFile en_uso(g_conversion_plantillas.carpeta_perfil + QStringLiteral(".lock"));
        ASSERT_TRUE(en_uso.tryLock(0));
        ASSERT_TRUE(crear_recibo_word(QStringLiteral("Binario.doc"), recibo, casa, cliente, nullptr));
    }
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();

    QFile f(conversor.fichero("perfiles"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList perfiles = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // The profile is passed as a file URL, so the expected text is built with QUrl and not by
    // joining strings, which would go wrong with characters that a URL has to escape.
    const QString guardado = QStringLiteral("-env:UserInstallation=")
                             + QUrl::fromLocalFile(g_conversion_plantillas.carpeta_perfil).toString();
    ASSERT_EQ(perfiles.size(), 3);
    EXPECT_EQ(perfiles[0], guardado);
    EXPECT_EQ(perfiles[1], guardado);
    // With the kept profile locked, the third run must use a different one and still succeed; the
    // line after this checks that it is also a local folder.
    EXPECT_NE(perfiles[2], guardado);
    EXPECT_TRUE(perfiles[2].startsWith(QStringLiteral("-env:UserInstallation=file:///")));
}

// A converter that never ends: the window keeps repainting under the loading window,
// its screen waiting disabled, until the limit stops the converter and all it started.
TEST_F(RecibosWord, UnConversorColgadoNoCongelaLaVentanaYSeDetieneAlLimite)
{
    // The script starts a long sleep in the background, notes its process id and waits for it.
    // Stopping the shell alone would leave the sleep running, which is what the last part of the
    // test looks for.
    ConversorFalso conversor("sleep 600 &\necho $! > \"$(dirname \"$0\")/hijo\"\nwait\n", 2000);
    escribir_fichero(QStringLiteral("Plantillas/Binario.doc"), WORD_BINARIO);
    QWidget pantalla;
    // The bar sits inside the screen and is the only argument that leads from the call to that
    // window. The window owns it, so it is not deleted here.
    auto* barra = new QProgressBar(&pantalla);
    pantalla.show();

    int vistas_esperando = 0;
    bool cargando_con_pantalla_desactivada = false;
    QTimer reloj;
    // The timer can fire during the call only if events are processed while the converter runs, so
    // a count above zero proves that the window was not frozen.
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        if (!ventana_cargando()) return;
        ++vistas_esperando;
        // Overwritten on each tick, so it keeps the last thing seen before the wait ended. The
        // loading window may exist for a moment before it is visible, and an early tick must not
        // decide the result.
        cargando_con_pantalla_desactivada = cargando_visible() && !pantalla.isEnabled();
    });
    reloj.start(20);
    {
        // A wait that misses its limit would hold the suite until the test runner's.
        const Vigia vigia("Un conversor colgado que no se detiene a los 2 s", 20);
        EXPECT_FALSE(crear_recibo_word(QStringLiteral("Binario.doc"), recibo, casa, cliente, barra));
    }
    reloj.stop();

    EXPECT_GT(vistas_esperando, 0) << "the window did not run while the converter ran";
    EXPECT_TRUE(cargando_con_pantalla_desactivada);
    // Both are checked once the call has returned: a failed conversion must close the loading
    // window and give the screen back, just as a good one does.
    EXPECT_FALSE(cargando_visible());
    EXPECT_TRUE(pantalla.isEnabled());
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    // The "2 segundos" in the text comes from the 2000 ms given to the converter above, so the two
    // must change together.
    EXPECT_EQ(mensajes.vistos[0].texto,
              QStringLiteral("Ocurrió un Error El procesador de textos no ha terminado de convertir la plantilla %1 "
                             "en 2 segundos y se ha detenido. Vuelva a intentarlo, o guarde la plantilla en formato "
                             "RTF en el procesador de textos.")
                  .arg(QDir::toNativeSeparators(ruta(QStringLiteral("Plantillas/Binario.doc")))));
    EXPECT_EQ(mensajes.vistos[0].icono, Icono::Ninguno);
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("temp.doc"))));

    // What the converter started is gone too (gone, or a zombie no one waits for).
    QFile hijo(conversor.fichero("hijo"));
    ASSERT_TRUE(hijo.open(QIODevice::ReadOnly));
    // Linux shows each process under /proc by its id; the trimmed text is the number that the
    // script wrote.
    const QString estado = QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(hijo.readAll().trimmed()));
    const auto vivo = [&] {
        QFile f(estado);
        // The third field of that file is the state, so "123 (sleep) S ..." gives "S". Splitting
        // at spaces works because the command's name has none. A file that cannot be opened means
        // the process is gone, and "Z" is a process that has ended but has not been collected.
        return f.open(QIODevice::ReadOnly) && f.readAll().split(' ').value(2) != "Z";
    };
    // The signal is delivered at once; its end is the kernel's to finish.
    for (int i = 0; i < 500 && vivo(); ++i) QTest::qWait(20);
    EXPECT_FALSE(vivo());
}

// The print button pressed again, twice, while a slow converter works: the loading
// window stands above the screen, owned by it and active, the screen waits greyed, and
// only the first press converts and prints.
TEST_F(RecibosWord, ImprimirPulsadoOtraVezMientrasConvierteNoConvierteDeNuevo)
{
    // The script adds a line per run and then sleeps for a second, which leaves time for the timer
    // below to act in the middle of the conversion.
    ConversorQueCopia conversor("echo x >> \"$d/conversiones\"\nsleep 1\n", 20000);
    escribir_fichero(QStringLiteral("Plantillas/Binario.doc"), WORD_BINARIO);

    QDialog pantalla;
    pantalla.resize(300, 200);
    auto* barra = new QProgressBar(&pantalla);
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), &pantalla);
    imprimir->setGeometry(20, 100, 120, 30);
    int impresos = 0;
    QObject::connect(imprimir, &QPushButton::clicked, &pantalla, [&] {
        // Counts finished prints. The number of conversions is counted separately by the script,
        // so a second conversion that failed would show up too.
        if (crear_recibo_word(QStringLiteral("Binario.doc"), recibo, casa, cliente, barra)) ++impresos;
    });
    // The window has to be active from the start, because the test checks that activation passes
    // to the loading window and comes back afterwards.
    ASSERT_TRUE(activar_ventana(&pantalla));

    bool visto = false, encima = false, activa = false, gris = false;
    // At 400 ms the conversion, which sleeps for a second, should still be running. If there is no
    // loading window by then, the flags stay false and the checks below fail.
    QTimer::singleShot(400, &pantalla, [&] {
        form_cargando* c = ventana_cargando();
        if (!c) return;
        visto = c->isVisible();
        // The transient parent is what makes the window system keep the loading window above the
        // screen that asked for it.
        encima = c->windowHandle() && c->windowHandle()->transientParent() == pantalla.windowHandle();
        activa = QApplication::activeWindow() == c;
        gris = !imprimir->isEnabled();
        // The clicks go to the window and not to the button, so they pass through the same
        // filtering as real ones. The position must therefore be in window coordinates: the centre
        // of this button, placed at 20,100 and 120 by 30 in size, falls at 79,114.
        const QPoint centro = imprimir->mapTo(&pantalla, imprimir->rect().center());
        QTest::mouseClick(pantalla.windowHandle(), Qt::LeftButton, {}, centro);
        QTest::mouseDClick(pantalla.windowHandle(), Qt::LeftButton, {}, centro);
    });
    {
        const Vigia vigia("Imprimir durante una conversión lenta", 30);
        ASSERT_TRUE(pulsar(imprimir));
    }
    // Clicks still waiting in the queue are delivered now, before the counts are read, so that a
    // late second print would be noticed.
    QCoreApplication::processEvents();

    EXPECT_TRUE(visto);
    EXPECT_TRUE(encima) << "the loading window belongs to no window and may open under the screen";
    EXPECT_TRUE(activa);
    EXPECT_TRUE(gris);
    EXPECT_EQ(impresos, 1);
    QFile conversiones(conversor.fichero("conversiones"));
    ASSERT_TRUE(conversiones.open(QIODevice::ReadOnly));
    EXPECT_EQ(conversiones.readAll(), "x\n");
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_FALSE(cargando_visible());
    EXPECT_TRUE(imprimir->isEnabled());
    // Activation is decided by the window system and may arrive late, so it is waited for and not
    // read once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &pantalla; }, 30000));
}

// A double click on the print button: its second click reaches the program while the
// first one's print runs (queued before the handler first lets the window system run),
// or a moment after the print has ended (a template that needs no converting prints at
// once). It finds the screen greyed, or goes to no one: one conversion, one document,
// for the template that needs converting and for the one that does not.
TEST_F(RecibosWord, UnDobleClicEnImprimirImprimeUnaVez)
{
    ConversorQueCopia conversor("echo x >> \"$d/conversiones\"\n", 20000);
    escribir_fichero(QStringLiteral("Plantillas/Binario.doc"), WORD_BINARIO);
    // Four cases: each template, the one that needs converting and the one that does not, with the
    // second click during the print and with it after the print.
    const std::pair<const char*, bool> casos[] = {
        {"Binario.doc", true}, {"Recibo.doc", true}, {"Binario.doc", false}, {"Recibo.doc", false}};
    for (const auto& caso : casos) {
        const char* const plantilla = caso.first;
        const bool durante = caso.second;
        escritorio.procesador_textos.clear();
        QDialog pantalla;
        pantalla.resize(300, 200);
        auto* barra = new QProgressBar(&pantalla);
        auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), &pantalla);
        imprimir->setGeometry(20, 100, 120, 30);
        int impresiones = 0;
        QObject::connect(imprimir, &QPushButton::clicked, &pantalla, [&] {
            // Only the first run of the handler queues another click. If each run did so, a click
            // that got through would queue the next one and the loop might not end.
            if (++impresiones == 1 && durante) encolar_clic(imprimir); // the second click of the double click
            crear_recibo_word(QString::fromLatin1(plantilla), recibo, casa, cliente, barra);
        });
        ASSERT_TRUE(activar_ventana(&pantalla));
        {
            const Vigia vigia("Doble clic en Imprimir", 30);
            ASSERT_TRUE(pulsar(imprimir));
            // Half the double-click interval keeps the second press within the time in which the
            // system still counts it as part of the same double click.
            if (!durante) segundo_clic(imprimir, QApplication::doubleClickInterval() / 2);
            // Several turns of the event loop, so that a click still queued, or one queued while
            // handling another, has its effect before the count is read.
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        }
        EXPECT_EQ(impresiones, 1) << plantilla << (durante ? " durante" : " después");
        // The paths are joined with a bar, so a second opening would read "path|path" and fail;
        // one comparison checks both the number and the file.
        EXPECT_EQ(escritorio.procesador_textos.join(u'|').toStdString(), ruta(QStringLiteral("temp.doc")).toStdString())
            << plantilla;
        // The screen must not stay greyed after swallowing the second click.
        EXPECT_TRUE(imprimir->isEnabled()) << plantilla;
        EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    }
    // The script's record runs through the four cases without being cleared, so it is read once at
    // the end. Two cases use the template to be converted, hence two lines.
    QFile conversiones(conversor.fichero("conversiones"));
    ASSERT_TRUE(conversiones.open(QIODevice::ReadOnly));
    EXPECT_EQ(conversiones.readAll(), "x\nx\n"); // one for each double click on the template to convert
}

TEST_F(RecibosWord, TempDocAbiertoEnElProcesadorDeTextos)
{
    escribir_fichero(QStringLiteral("temp.doc"), "anterior");
    // LibreOffice marks an open document with a lock file of this name. The third field is the
    // machine, and here it is another one, so the lock cannot be dismissed as left over from this
    // workstation.
    escribir_fichero(QStringLiteral(".~lock.temp.doc#"),
                     "Usuario,usuario,otro-puesto,14.12.2026 10:00,file:///home/usuario/.config/libreoffice/4;");
    QProgressBar barra;
    EXPECT_FALSE(crear_recibo_propietario_word(QStringLiteral("Recibo.doc"), pago, casa, &barra));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("Ocurrió un Error El documento")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
    EXPECT_FALSE(barra.isHidden()); // stays where the merge stopped
    // The refusal comes before the working copy is touched, so the person who has it open loses
    // nothing.
    EXPECT_EQ(leer_fichero(QStringLiteral("temp.doc")), "anterior");
    EXPECT_TRUE(escritorio.procesador_textos.isEmpty());
}

// A lock on temp.doc left by a word processor that crashed on this machine (named with
// its domain): nothing holds the file, so the receipt replaces it, opens, and the lock goes.
TEST_F(RecibosWord, UnBloqueoAbandonadoDeTempDocNoImpideElRecibo)
{
    escribir_fichero(QStringLiteral("temp.doc"), "anterior");
    // The machine's name is cut at the first dot and given another domain, so "pc.lan" is written
    // as "pc.oficina.local". The lock counts as this machine's own only if the short names are
    // compared.
    escribir_fichero(QStringLiteral(".~lock.temp.doc#"),
                     ("Usuario,usuario," + QSysInfo::machineHostName().section(u'.', 0, 0)
                      + ".oficina.local,14.12.2026 10:00,file:///home/usuario/.config/libreoffice/4;")
                         .toUtf8());
    ASSERT_TRUE(crear_recibo_propietario_word(QStringLiteral("Recibo.doc"), pago, casa, nullptr));
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_EQ(escritorio.procesador_textos, QStringList{ruta(QStringLiteral("temp.doc"))});
    EXPECT_EQ(temp_doc().value("Importe_Alquiler"), "950");
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral(".~lock.temp.doc#"))));
}

// Network mode: the templates and the sample come from the shared data folder, the
// defaults from the workstation's own plantillas.ini.
TEST_F(RecibosWord, EnRedLasPlantillasSonLasCompartidasYLosPredeterminadosLosDelPuesto)
{
    // This folder plays the shared data folder, while the fixture's own stays the program folder.
    // The fixture's Recibo.doc is still in the latter, so the list of templates below also shows
    // that the local ones are not mixed in.
    QTemporaryDir compartida;
    ASSERT_TRUE(QDir(compartida.path()).mkdir(QStringLiteral("Plantillas")));
    // The extension is in capitals here and the print below asks for "comun.doc", so both the
    // listing and the lookup must ignore case.
    QFile f(compartida.filePath(QStringLiteral("Plantillas/Comun.DOC")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(plantilla_todos());
    f.close();
    // A file with another extension, which must not appear among the templates.
    QFile otro(compartida.filePath(QStringLiteral("Plantillas/notas.txt")));
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    otro.close();
    escribir_fichero(QStringLiteral("plantillas.ini"), "[Plantillas]\r\nPropietarios=Comun.DOC\r\nClientes=\r\n");
    // Changed after the rows and the files are in place. The path ends in a slash, which is the
    // form this setting is given here.
    g_rutas.carpeta_datos = compartida.path() + u'/';

    EXPECT_EQ(plantillas_word(), QStringList{"Comun.DOC"});
    EXPECT_EQ(leer_plantilla_predeterminada(QStringLiteral("Propietarios")), "Comun.DOC");
    EXPECT_EQ(leer_plantilla_predeterminada(QStringLiteral("Clientes")), ""); // present and empty
    // It is the empty name that counts as the default here. Comun.DOC gives false even though it
    // is the configured default for owners.
    EXPECT_TRUE(es_plantilla_predeterminada(QString()));
    EXPECT_FALSE(es_plantilla_predeterminada(QStringLiteral("Comun.DOC")));
    ASSERT_TRUE(crear_recibo_propietario_word(QStringLiteral("comun.doc"), pago, casa, nullptr));
    // temp.doc stays in the program folder.
    EXPECT_EQ(escritorio.procesador_textos, QStringList{ruta(QStringLiteral("temp.doc"))});
    EXPECT_EQ(temp_doc().value("Importe_Alquiler"), "950");
}

// The sample shipped beside the program: RTF carrying every marker, filled whole by a receipt.
TEST_F(RecibosWord, LaPlantillaDeEjemploLlevaTodosLosMarcadores)
{
    QFile f(QStringLiteral(VELMORA_SOURCE_DIR "/resources/ejemplo.doc"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    escribir_fichero(QStringLiteral("Plantillas/Ejemplo.doc"), bytes);
    const QString texto = texto_de_rtf(QString::fromLatin1(bytes));
    // Checked before merging, because after it a marker that the sample lacks would look the same
    // as one that was filled.
    for (const QString& c : campos_word()) EXPECT_TRUE(texto.contains(marcador_word(c))) << c.toStdString();
    ASSERT_TRUE(crear_recibo_word(QStringLiteral("Ejemplo.doc"), recibo, casa, cliente, nullptr));
    const QString hecho = texto_de_rtf(QString::fromLatin1(leer_fichero("temp.doc")));
    // Any « left over would be a marker that was not filled. This works because the fixture's
    // receipt has a value for every field; an empty concept, for example, would leave its marker
    // behind.
    EXPECT_FALSE(hecho.contains(QChar(0x00AB))) << hecho.toStdString();
    EXPECT_TRUE(hecho.contains(QStringLiteral("Inmobiliaria Sol"))) << hecho.toStdString();
}

// The filled receipt on a full disk: the last one stays whole, and the cause is said.
TEST_F(RecibosWord, UnDiscoLlenoDejaElDocumentoAnteriorComoEstaba)
{
    // The earlier document is written by the same function, so the comparison starts from a file
    // that the program itself made.
    ASSERT_EQ(escribir_temp_doc(QStringLiteral("{\\rtf1 anterior}")).estado, ReciboWord::Escrito);
    const QByteArray antes = leer_fichero(QStringLiteral("temp.doc"));
    ReciboWord r;
    {
        // The limit of 100 is far below the thousand characters being written, so the write fails
        // part of the way. The block lifts the limit before the old file is read and compared.
        DiscoLleno lleno(100);
        r = escribir_temp_doc(QStringLiteral("{\\rtf1 %1}").arg(QString(1000, u'x')));
    }
    EXPECT_EQ(r.estado, ReciboWord::Fallo);
    EXPECT_EQ(r.error, QStringLiteral("No queda espacio en el disco"));
    // Compared byte for byte: the failed write must neither shorten the previous document nor mix
    // the new text into it.
    EXPECT_EQ(leer_fichero(QStringLiteral("temp.doc")), antes);
}

} // namespace
} // namespace velmora::prueba
