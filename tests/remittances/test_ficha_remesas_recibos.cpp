// The Norma 19 remittance screen: the month's rows, a hand-added receipt, generation.

#include "core/registro_pantallas.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "remittances/ficha_remesas_recibos.h"
#include "remittances/grid_remesa.h"
#include "remittances/remesas_servicios.h"
#include "support/entorno.h"
#include "support/filas.h"
#include "support/pulsar.h"
#include "support/separadores.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <functional>

namespace velmora::prueba {
namespace {

// SetUp leaves the issuer's settings in remesas.ini and two receipts for March 2021: Ana's of
// 100,00 with a 20-digit account and Luis's of 250,50 with a German IBAN. The screen is modal, so
// a test first queues in modal.pasos the step to run on the open dialog and then calls
// abrir_pantalla. What the step checks happens during that call; the files it left are read
// afterwards.
class PantallaNorma19 : public EntornoPrueba {
protected:
    // Opens the screen and generates March 2021's file, `al_abrir` run first on the open screen.
    void generar_marzo(const std::function<void()>& al_abrir = {})
    {
        modal.pasos.push_back([this, al_abrir](QDialog& d) {
            auto& p = static_cast<Ficha_Remesas_Recibos&>(d);
            if (al_abrir) al_abrir();
            // The month is chosen again once the year is typed, so that the last choice is made
            // with 2021 already in its box. A test that types the year first needs to choose the
            // month just once.
            EXPECT_TRUE(escoger(p.Combo_Mes, QStringLiteral("Marzo")));
            p.Combo_Año->setEditText(QStringLiteral("2021"));
            EXPECT_TRUE(escoger(p.Combo_Mes, QStringLiteral("Marzo")));
            EXPECT_TRUE(pulsar(p.Command_Generar));
            EXPECT_TRUE(mensajes.ultimo().texto.startsWith(QStringLiteral("Ha sido creado el fichero")))
                << mensajes.ultimo().texto.toStdString();
            return 0;
        });
        EXPECT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_Recibos"), nullptr));
    }
    void escribir_fichero_datos(const QByteArray& bytes)
    {
        // Opened without QIODevice::Text, so the bytes reach the disk as given, CR LF and
        // Windows-1252 letters included. Truncating drops the former contents, so the bytes must
        // be the complete file.
        QFile f(ruta_datos(QStringLiteral("remesas.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void SetUp() override
    {
        EntornoPrueba::SetUp();
        // The tests open the screen by its name, so it has to be registered before abrir_pantalla
        // is called.
        registrar_pantallas_remesas();
        const QString ini = ruta_datos(QStringLiteral("remesas.ini"));
        const QString s = QStringLiteral("Remesas de Recibos");
        // Oficina holds 2100, the first four digits of Cuenta_Ordenante, and Entidad holds 0418,
        // the next four: the key names do not follow the captions on the screen. Extension is left
        // out on purpose of this list's users: tests rely on its absence to see the default and to
        // tell whether the settings were saved.
        const std::pair<const char*, const char*> claves[] = {{"Nombre_Presentador", "Inmobiliaria Peña"},
                                                              {"NIF_Presentador", "B12345678"},
                                                              {"Sufijo_Presentador", "001"},
                                                              {"Nombre_Ordenante", "Inmobiliaria Peña"},
                                                              {"Nif_Ordenante", "B12345678"},
                                                              {"Sufijo_Ordenante", "001"},
                                                              {"Cuenta_Ordenante", "21000418450200051332"},
                                                              {"Oficina", "2100"},
                                                              {"Entidad", "0418"}};
        // The values are decoded as UTF-8 for the ñ of "Peña"; the keys are plain ASCII.
        for (const auto& [k, v] : claves) escribir_ini(QString::fromUtf8(v), s, QString::fromLatin1(k), ini);
        const qint64 casa = nueva_casa(QStringLiteral("R1"), QStringLiteral("Calle Mayor 1"));
        const qint64 ana = nuevo_cliente(
            "Ana", "Ruiz", {{"dni", "12345678-Z"}, {"cuenta", "2100 0418 4502 0005 1332"}, {"PagoRecibo", 1}});
        const qint64 luis = nuevo_cliente(
            "Luis", "Gil", {{"dni", "X1234567L"}, {"cuenta", "DE89 3704 0044 0532 0130 00"}, {"PagoRecibo", 1}});
        // The helper that creates a receipt takes no amount, so the total is set afterwards
        // through the id it returns.
        for (const auto& [cliente, total] : {std::pair{ana, 100.0}, std::pair{luis, 250.5}}) {
            const qint64 id = nuevo_recibo_cliente(casa, cliente, QStringLiteral("Marzo"), QStringLiteral("2021"));
            conexion().actualizar(QStringLiteral("recibos_clientes"), id, {{"total", total}});
        }
    }
};

TEST_F(PantallaNorma19, UnMesYUnReciboAManoDanElFichero)
{
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_Recibos&>(d);
        GridLista* g = p.grid_recibos;
        EXPECT_EQ(p.Text_Oficina->text(), QStringLiteral("2100")); // the box captioned "Entidad:"
        // No Extension is stored yet, so this is the value the screen offers by default.
        EXPECT_EQ(p.Text_Extension->text(), QStringLiteral(".q19"));
        EXPECT_TRUE(escoger(p.Combo_Mes, QStringLiteral("Marzo")));
        p.Combo_Año->setEditText(QStringLiteral("2021"));
        EXPECT_TRUE(escoger(p.Combo_Mes, QStringLiteral("Marzo")));
        // ASSERT_* returns nothing and cannot be used in a step that returns int. The comma
        // records the failure first and then returns 0, which also keeps the checks below from
        // reading rows that are not there.
        if (g->filas() != 2) return ADD_FAILURE() << "rows " << g->filas(), 0;
        EXPECT_EQ(marca(g, 0), Marca::Si);
        EXPECT_EQ(marca(g, 1), Marca::No); // a foreign IBAN holds no Norma 19 account
        EXPECT_TRUE(cuenta_erronea(g, 1, Ficha_Remesas_Recibos::ColCuenta));

        // A receipt by hand: refused without a 20-character account, then added.
        EXPECT_TRUE(pulsar(p.Command_Añadir));
        p.Text_Nombre->setText(QStringLiteral("Eva Sanz"));
        p.Text_Referencia->setText(QStringLiteral("000000000003"));
        p.Text_Concepto_Cliente->setText(QStringLiteral("Garaje"));
        p.Text_Importe->setText(QStringLiteral("1.234,56"));
        // Four characters where an account needs twenty: the receipt is refused with the critical
        // icon and the grid keeps its two rows.
        p.Text_Cuenta_Cliente->setText(QStringLiteral("2100"));
        EXPECT_TRUE(pulsar(p.Command_Guardar));
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
        EXPECT_EQ(g->filas(), 2);
        // The refused form keeps what was typed in its other boxes, so changing the account is
        // enough for the second attempt to add Eva Sanz.
        p.Text_Cuenta_Cliente->setText(QStringLiteral("00491500051234567892"));
        EXPECT_TRUE(pulsar(p.Command_Guardar));
        if (g->filas() != 3) return ADD_FAILURE() << "rows " << g->filas(), 0;
        EXPECT_EQ(texto_celda(g, 2, Ficha_Remesas_Recibos::ColImporte), QStringLiteral("1.234,56")); // by amount

        EXPECT_TRUE(pulsar(p.Command_Generar));
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith(QStringLiteral("Ha sido creado el fichero con la remesa en: ")));
        // The printed list: only the rows sent, and their count.
        EXPECT_TRUE(pulsar(p.Command_Imprimir));
        // Three rows are in the grid but Luis's is unmarked, so the page lists Ana and Eva and
        // counts 2.
        const QString pagina = QString::fromUtf8(leer_fichero(QStringLiteral("visor.html")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Remesa de Recibos (Norma 19)")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Eva Sanz")));
        EXPECT_FALSE(pagina.contains(QStringLiteral("Luis Gil")));
        EXPECT_TRUE(pagina.contains(QStringLiteral("Nº de recibos: 2")));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_Recibos"), nullptr));
    const QString nombre = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".q19");
    QFile f(ruta_datos(QStringLiteral("Remesas/") + nombre));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Splitting at LF leaves the CR at the end of each record. Two records come before the debits
    // and two after them, so with two debits r[2] and r[3] are the debits and r[4] the first
    // total.
    const QList<QByteArray> r = f.readAll().split('\n');
    ASSERT_EQ(r.size(), 7); // 6 records and the empty text after the last CR LF
    // After 5680 come the NIF and suffix from the settings, and then twelve characters of
    // reference: the DNI 12345678-Z with a 0 in the hyphen's place and two zeros to fill,
    // 123456780Z00. The name follows in capitals.
    EXPECT_TRUE(r[2].startsWith("5680B12345678001123456780Z00ANA RUIZ"));
    // The sum goes in cents without a separator, filled with zeros to ten digits: 100,00 +
    // 1.234,56 = 1.334,56, written 0000133456.
    EXPECT_EQ(r[4].mid(88, 10), "0000133456");
    // The number of debits, also filled to ten digits: Ana's and Eva's.
    EXPECT_EQ(r[4].mid(104, 10), "0000000002");
    // SetUp stored no Extension, so finding it here shows that generating saved the settings. The
    // empty default cannot be mistaken for the expected value.
    EXPECT_EQ(leer_ini(QStringLiteral("Remesas de Recibos"), QStringLiteral("Extension"),
                       ruta_datos(QStringLiteral("remesas.ini")), QString()),
              QStringLiteral(".q19"));
}

// "Generar" with no setting edited leaves remesas.ini byte for byte however its lines are
// written (quoted, over 399 characters, in Windows-1252), and a change another
// workstation made to it meanwhile stands.
TEST_F(PantallaNorma19, GenerarSinTocarLosAjustesDejaRemesasIniByteAByte)
{
    const QByteArray largo(450, 'P');
    // The byte F1 is ñ in Windows-1252. The literal is broken right after it because a hexadecimal
    // escape takes every hex digit that follows, and the "a" of "Peña" would become part of the
    // number.
    escribir_fichero_datos("[Remesas de Recibos]\r\nNombre_Presentador=\"Inmobiliaria Pe\xF1"
                           "a\"\r\n"
                           "NIF_Presentador=B12345678\r\nSufijo_Presentador=001\r\nNombre_Ordenante="
                           + largo
                           + "\r\nNif_Ordenante='B12345678'\r\nSufijo_Ordenante=001\r\n"
                             "Cuenta_Ordenante=21000418450200051332\r\nOficina=2100\r\nEntidad=0418\r\n"
                             "Extension=.q19\r\n");
    // Starts from the bytes on disk and changes one suffix, 001 to 002. The screen has read 001 by
    // the time this version is written, so saving its own copy of the settings would undo the 002.
    QByteArray despues = leer_fichero(QStringLiteral("remesas.ini"));
    despues.replace("Sufijo_Presentador=001", "Sufijo_Presentador=002");
    // Another workstation changes a setting after this one read them.
    generar_marzo([&] { escribir_fichero_datos(despues); });
    // Compared as hexadecimal text so that a failure prints readable bytes, including line ends
    // and letters that are not valid UTF-8.
    EXPECT_EQ(leer_fichero(QStringLiteral("remesas.ini")).toHex(' ').toStdString(), despues.toHex(' ').toStdString());
}

// "Generar" keeps the settings in remesas.ini as they were read, byte for byte, the ones
// the boxes show changed too (longer than a box, a separator as a blank); the file takes
// them as the boxes show them, records of one length with no control byte. A line of
// the settings holds no line break nor NUL: each is tried with what a line can hold.
TEST_F(PantallaNorma19, GenerarDejaLosAjustesComoSeLeyeron)
{
    const QString ini = ruta_datos(QStringLiteral("remesas.ini"));
    const QString s = QStringLiteral("Remesas de Recibos");
    const auto generar = [&] { generar_marzo(); };
    // SetUp writes no Extension. Without this first run the key would be added by the run under
    // test, and the comparison with antes would fail for a reason that has nothing to do with the
    // names.
    generar(); // every setting in the file
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        if (valor.contains(u'\n') || valor.contains(QChar(0))) continue;
        // Names the value being tried in any failure of this round.
        SCOPED_TRACE(que);
        for (const char* clave : {"Nombre_Presentador", "Nombre_Ordenante"})
            escribir_ini(valor, s, QString::fromLatin1(clave), ini);
        // Read back from the disk after writing the names, so the reference is the file just as
        // escribir_ini left it.
        const QByteArray antes = leer_fichero(QStringLiteral("remesas.ini"));
        // The file is named after the day, the same in each round. With the folder gone, the file
        // opened below can only come from this round.
        QDir(ruta_datos(QStringLiteral("Remesas"))).removeRecursively();
        generar();
        EXPECT_EQ(leer_fichero(QStringLiteral("remesas.ini")), antes);
        const QString nombre = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".q19");
        QFile f(ruta_datos(QStringLiteral("Remesas/") + nombre));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> r = f.readAll().split('\n');
        ASSERT_GT(r.size(), 2);
        // The empty piece after the last CR LF is taken out, or the loop would measure it as a
        // record of length 0.
        EXPECT_TRUE(r.takeLast().isEmpty());
        for (const QByteArray& registro : r) {
            EXPECT_EQ(registro.size(), r[0].size());
            EXPECT_TRUE(registro.endsWith('\r'));
            // The search stops before the last byte, the CR that each record keeps. The cast to
            // uchar matters where char is signed: a letter such as ñ, byte F1, would be negative
            // there and pass for a control character.
            EXPECT_FALSE(std::any_of(registro.begin(), registro.end() - 1, [](char c) { return uchar(c) < 0x20; }));
        }
        // The expected text goes through the same changes as the name in the file: control
        // characters replaced, capitals, one byte per character. Twelve characters are compared
        // because a long value is shortened on its way to the record.
        EXPECT_TRUE(r[0].contains(sin_caracteres_control(valor).left(12).toUpper().toLatin1()));
    }
}

// Clients stored with a Spanish IBAN are sent with its 20-digit account; a receipt of
// 0,00 or less, or an IBAN that does not check, stays out with its reason shown.
TEST_F(PantallaNorma19, UnIbanEspanolDaSuCuentaYUnImporteSinValorQuedaFuera)
{
    const qint64 casa = nueva_casa(QStringLiteral("R2"), QStringLiteral("Calle Luna 2"));
    // Creates a client with surname Sol and gives that client one receipt for May 2021, a month in
    // which SetUp has none, so the grid shows just the four receipts made here.
    const auto recibo = [&](const char* nombre, const char* cuenta, double total) {
        const qint64 c = nuevo_cliente(nombre, "Sol", {{"dni", "1111A"}, {"cuenta", cuenta}, {"PagoRecibo", 1}});
        const qint64 id = nuevo_recibo_cliente(casa, c, QStringLiteral("Mayo"), QStringLiteral("2021"));
        conexion().actualizar(QStringLiteral("recibos_clientes"), id, {{"total", total}});
    };
    // Without "ES60" and the blanks, this IBAN leaves the account 00491500051234567892, which the
    // grid and the file are expected to show.
    recibo("Rosa", "ES60 0049 1500 0512 3456 7892", 80);
    recibo("Pablo", "ES61 0049 1500 0512 3456 7892", 90); // check digits wrong
    recibo("Nuria", "ES60 0049 1500 0512 3456 7892", 0);
    recibo("Olga", "ES60 0049 1500 0512 3456 7892", -15);
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_Recibos&>(d);
        GridLista* g = p.grid_recibos;
        p.Combo_Año->setEditText(QStringLiteral("2021"));
        EXPECT_TRUE(escoger(p.Combo_Mes, QStringLiteral("Mayo")));
        if (g->filas() != 4) return ADD_FAILURE() << "rows " << g->filas(), 0;
        // Rows are found by client name, so the checks do not depend on the order in which the
        // grid lists them.
        QHash<QString, int> fila;
        for (int f = 0; f < 4; ++f) fila[texto_celda(g, f, Ficha_Remesas_Recibos::ColNombre)] = f;
        const int rosa = fila.value("Rosa Sol"), pablo = fila.value("Pablo Sol");
        const int nuria = fila.value("Nuria Sol"), olga = fila.value("Olga Sol");
        EXPECT_EQ(marca(g, rosa), Marca::Si);
        EXPECT_EQ(texto_celda(g, rosa, Ficha_Remesas_Recibos::ColCuenta), QStringLiteral("00491500051234567892"));
        EXPECT_FALSE(cuenta_erronea(g, rosa, Ficha_Remesas_Recibos::ColCuenta));
        EXPECT_EQ(marca(g, pablo), Marca::No);
        // The amount of 90 would pass, so the wrong check digits alone keep Pablo's receipt
        // unmarked.
        EXPECT_TRUE(cuenta_erronea(g, pablo, Ficha_Remesas_Recibos::ColCuenta));
        // Both have a valid IBAN, so the error must be on the amount's cell and not on the
        // account's: 0 is refused just as -15 is.
        for (const int f : {nuria, olga}) {
            EXPECT_EQ(marca(g, f), Marca::No);
            EXPECT_FALSE(cuenta_erronea(g, f, Ficha_Remesas_Recibos::ColCuenta));
            EXPECT_TRUE(cuenta_erronea(g, f, Ficha_Remesas_Recibos::ColImporte));
        }
        // The amount's reason, every time the mark is asked for.
        EXPECT_TRUE(doble_pulsar_celda(g, nuria, 0));
        // The double click asks for the mark, and the row stays unmarked while the message gives
        // the reason.
        EXPECT_EQ(marca(g, nuria), Marca::No);
        EXPECT_EQ(mensajes.ultimo().texto, QStringLiteral("El importe del recibo debe ser mayor que 0,00."));
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);

        // The extension is exactly 4 characters.
        for (const char* ext : {".19", "q1", ""}) {
            p.Text_Extension->setText(QString::fromLatin1(ext));
            EXPECT_TRUE(pulsar(p.Command_Generar));
            EXPECT_TRUE(
                mensajes.ultimo().texto.startsWith(QStringLiteral("Debe indicar una extensión para el fichero.")))
                << ext;
        }
        // The three refusals came before anything was written: not even the folder has been made.
        EXPECT_FALSE(QDir(ruta_datos(QStringLiteral("Remesas"))).exists());
        // Four characters with the dot, so it is accepted, and the file opened below ends in it.
        p.Text_Extension->setText(QStringLiteral(".txt"));
        EXPECT_TRUE(pulsar(p.Command_Generar));
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith(QStringLiteral("Ha sido creado el fichero con la remesa en: ")));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_Recibos"), nullptr));
    QFile f(ruta_datos(QStringLiteral("Remesas/") + QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))
                       + QStringLiteral(".txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> r = f.readAll().split('\n');
    // Two records before the debit, the debit, two after it and the empty text at the end. The
    // other three receipts of the month are not in the file.
    ASSERT_EQ(r.size(), 6); // one debit
    EXPECT_TRUE(r[2].contains("00491500051234567892"));
    // Rosa's 80,00 is 8000 cents, filled to ten digits.
    EXPECT_EQ(r[2].mid(88, 10), "0000008000");
}

} // namespace
// Checks by measuring that the caption of the extension's frame wraps inside its label without
// losing text, and that label, box and neighbouring frame do not overlap. The widgets are looked
// up by object name.
TEST_F(PantallaNorma19, ElTituloDeLaExtensionSeLeeEntero)
{
    modal.pasos.push_back([&](QDialog& d) {
        auto* marco = d.findChild<QWidget*>(QStringLiteral("Frame_Extension"));
        auto* titulo = d.findChild<QLabel*>(QStringLiteral("Frame_Extension_Titulo"));
        auto* caja = d.findChild<QLineEdit*>(QStringLiteral("Text_Extension"));
        EXPECT_TRUE(marco && titulo && caja);
        // The expectation above does not stop the step, so it leaves here before using a null
        // pointer.
        if (!marco || !titulo || !caja) return 0;
        EXPECT_EQ(titulo->text(), QStringLiteral("Extensión del fichero"));
        const QFontMetrics m(titulo->font());
        // Lays the caption out at the label's own width with ample height, so that it can take as
        // many lines as it needs. The height it comes to is then compared with the label's.
        const QRect ocupa = m.boundingRect(QRect(0, 0, titulo->width(), 10000), Qt::TextWordWrap, titulo->text());
        EXPECT_LE(ocupa.width(), titulo->width());
        EXPECT_LE(ocupa.height(), titulo->height());
        // Word wrap breaks lines between words, so a word wider than the label would still stick
        // out; each one is measured alone.
        for (const QString& palabra : titulo->text().split(u' '))
            EXPECT_LE(m.horizontalAdvance(palabra), titulo->width());
        // geometry() is given in the parent's coordinates and rect() in the widget's own, so the
        // two compare when the frame is the direct parent of label and box.
        EXPECT_TRUE(marco->rect().contains(titulo->geometry()));
        // bottom() is the last row of pixels inside the rectangle, so a greater y means the box
        // starts below the label. The check against right() further down works the same way
        // across.
        EXPECT_GT(caja->y(), titulo->geometry().bottom());
        EXPECT_TRUE(marco->rect().contains(caja->geometry()));
        // Beside the dates' frame, not over it.
        EXPECT_GT(marco->x(), d.findChild<QWidget*>(QStringLiteral("Frame_Fechas"))->geometry().right());
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_Recibos"), nullptr));
}

// Two receipts that pass one by one but whose total needs eleven digits: refused with
// the total named, before the settings or any file are written.
TEST_F(PantallaNorma19, UnTotalQueNoCabeSeRechazaSinEscribirNada)
{
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_Recibos&>(d);
        // Differs from the default .q19 and has the four characters required, so the extension is
        // not what stops the generation, and a save would leave it in remesas.ini.
        p.Text_Extension->setText(QStringLiteral(".b19"));
        // 99.999.999,99 is 9999999999 cents, which just fills ten digits. Adding 0,02 gives
        // 10000000001, one digit too many.
        for (const char* importe : {"99.999.999,99", "0,02"}) {
            EXPECT_TRUE(pulsar(p.Command_Añadir));
            p.Text_Nombre->setText(QStringLiteral("Eva Sanz"));
            p.Text_Referencia->setText(QStringLiteral("11111111H000"));
            p.Text_Concepto_Cliente->setText(QStringLiteral("Garaje"));
            p.Text_Importe->setText(QString::fromLatin1(importe));
            p.Text_Cuenta_Cliente->setText(QStringLiteral("00491500051234567892"));
            EXPECT_TRUE(pulsar(p.Command_Guardar));
        }
        EXPECT_EQ(p.grid_recibos->filas(), 2);
        // Drops anything said while the receipts were added, so that the list compared below holds
        // only what "Generar" says.
        mensajes.vistos.clear();
        EXPECT_TRUE(pulsar(p.Command_Generar));
        EXPECT_EQ(mensajes.textos(),
                  QStringList{"El total de la remesa, 100.000.000,01, no cabe en el fichero Norma 19: no puede pasar "
                              "de 99.999.999,99. Reparta los recibos en varias remesas."});
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
        // The screen stays open with its receipts, which can then be split as the message asks.
        // Printing is still disabled because no file was generated.
        EXPECT_TRUE(p.isVisible());
        EXPECT_FALSE(p.Command_Imprimir->isEnabled());
        // The reference reads whole in its column.
        const QFontMetrics m(p.grid_recibos->font());
        EXPECT_GT(p.grid_recibos->columnWidth(Ficha_Remesas_Recibos::ColReferencia),
                  m.horizontalAdvance(QStringLiteral("11111111H000")) + 6);
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_Recibos"), nullptr));
    EXPECT_FALSE(QDir(ruta_datos(QStringLiteral("Remesas"))).exists());
    // "ninguna" is returned when the key does not exist, which tells a setting never written from
    // one saved empty.
    EXPECT_EQ(leer_ini(QStringLiteral("Remesas de Recibos"), QStringLiteral("Extension"),
                       ruta_datos(QStringLiteral("remesas.ini")), QStringLiteral("ninguna")),
              QStringLiteral("ninguna")); // the settings were not saved either
}

// The largest amount a receipt can hold reads whole in its column, not cut with "…".
TEST_F(PantallaNorma19, ElMayorImporteSeLeeEnteroEnSuColumna)
{
    // Only Ana's receipt has a total of 100. The new amount has fourteen significant digits, which
    // a double holds without altering the cents shown.
    ejecutar_sql(QStringLiteral("update recibos_clientes set total = 999999999999.99 where total = 100"));
    modal.pasos.push_back([&](QDialog& d) {
        auto& p = static_cast<Ficha_Remesas_Recibos&>(d);
        GridLista* g = p.grid_recibos;
        EXPECT_TRUE(escoger(p.Combo_Mes, QStringLiteral("Marzo")));
        p.Combo_Año->setEditText(QStringLiteral("2021"));
        EXPECT_TRUE(escoger(p.Combo_Mes, QStringLiteral("Marzo")));
        // Looks for the formatted amount in every column, so the test needs to know neither the
        // row nor where the grid puts it. The column is checked once the cell is found.
        QModelIndexList celdas;
        for (int c = 0; c < g->modelo()->columnCount(); ++c)
            celdas += g->modelo()->match(g->modelo()->index(0, c), Qt::DisplayRole,
                                         QStringLiteral("999.999.999.999,99"), -1, Qt::MatchExactly);
        // Exactly one cell must show it; with none, celdas[0] below would not exist.
        if (celdas.size() != 1) return ADD_FAILURE() << "cells " << celdas.size(), 0;
        EXPECT_EQ(celdas[0].column(), Ficha_Remesas_Recibos::ColImporte);
        EXPECT_TRUE(celda_entera(g, celdas[0].row(), Ficha_Remesas_Recibos::ColImporte));
        return 0;
    });
    ASSERT_TRUE(abrir_pantalla(QStringLiteral("Ficha_Remesas_Recibos"), nullptr));
}

} // namespace velmora::prueba
