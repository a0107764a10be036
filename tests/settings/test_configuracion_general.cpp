// General settings and company data: what is stored where, and the screens' saves.
#include "core/registro_paradas.h"
#include "data/ajustes_programa.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "settings/ajustes_datos.h"
#include "settings/ficha_configuracion_general.h"
#include "settings/ficha_datos_empresa.h"
#include "settings/pantallas_ajustes.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/filas.h"
#include "support/pulsar.h"
#include "support/separadores.h"
#include "support/tuberia_vigilada.h"
#include "support/vigia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstring>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::prueba;

namespace {

const QString RECIBOS = QStringLiteral("Configuracion_Recibos");

class Configuracion : public PantallasAjustes {
protected:
    void modo_red()
    {
        ASSERT_TRUE(compartida.isValid());
        g_rutas.carpeta_datos = compartida.path() + u'/';
        g_rutas.base_datos_red = compartida.filePath("database/velmora.db");
    }
    QString clave(const QString& fichero, const QString& k, const QString& defecto = "(falta)") const
    {
        return leer_ini(RECIBOS, k, fichero, defecto);
    }
    Ficha_Configuracion_General& abrir()
    {
        Ficha_Configuracion_General& f = pantalla<Ficha_Configuracion_General>();
        f.show();
        return f;
    }
    QString imagen(const QString& nombre, QColor color)
    {
        QImage i(20, 10, QImage::Format_RGB32);
        i.fill(color);
        const QString r = compartida.filePath(nombre);
        EXPECT_TRUE(i.save(r, "JPG"));
        return r;
    }
    QTemporaryDir compartida;
};

TEST_F(Configuracion, ElGrupoDeRecibosSobreviveAGuardarEnLocalYEnRed)
{
    for (const bool red : {false, true}) {
        SCOPED_TRACE(red ? "network" : "local");
        if (red) modo_red();
        const QString config = ruta_datos("config.ini");
        const QString serie = red ? "C-" : "B-";
        escribir_ini("False", RECIBOS, "Recibos", config);
        escribir_ini(serie, RECIBOS, "Serie", config);
        escribir_ini("120", RECIBOS, "N_Fac", config);
        escribir_ini("133", RECIBOS, "Ultima_Fac", config);
        Ficha_Configuracion_General& f = abrir();
        EXPECT_FALSE(f.Check_Recibos->isChecked());
        EXPECT_TRUE(f.Check_Facturas->isChecked());
        EXPECT_EQ(f.Text_Serie->text(), serie);
        EXPECT_EQ(f.Text_Fac_Inicial->text(), "120");
        pulsar(f.Command_Guardar_Moneda);
        EXPECT_EQ(mensajes.ultimo().texto, "La configuración ha sido almacenada correctamente.");
        EXPECT_EQ(clave(config, "Recibos"), "False");
        EXPECT_EQ(clave(config, "Serie"), serie);
        EXPECT_EQ(clave(config, "N_Fac"), "120");
        EXPECT_EQ(clave(config, "Ultima_Fac"), "133");
        EXPECT_FALSE(g_ajustes.emitir_recibos);
        EXPECT_EQ(g_ajustes.numero_factura_inicial, "120");
        delete &f;
    }
    // In network mode the shared folder's file is written, the program folder's is not.
    EXPECT_EQ(clave(ruta("config.ini"), "Serie"), "B-");
    EXPECT_EQ(clave(compartida.filePath("config.ini"), "Serie"), "C-");
}

// "Guardar" with only the currency symbol typed writes the tax label (database) and the
// invoice series (config.ini) back byte for byte, however they were stored: longer than
// the box, a separator or a NUL shown as a blank. A line of config.ini holds no line
// break and the file no NUL: the series is tried with what a line can hold.
TEST_F(Configuracion, GuardarDejaElImpuestoYLaSerieComoSeLeyeron)
{
    const QString config = ruta_datos("config.ini");
    ejecutar_sql("delete from configuracion_general");
    conexion().insertar("configuracion_general", {{"nombre", "Agencia Mar"}, {"simbolo", "€"}});
    for (const auto& [que, valor] : valores_mostrados_de_otro_modo()) {
        SCOPED_TRACE(que);
        const bool en_linea = !valor.contains(u'\n') && !valor.contains(QChar(0));
        ejecutar_sql("update configuracion_general set impuesto = ?", {valor});
        escribir_ini(en_linea ? valor : QStringLiteral("A") + QChar(0x2028) + u'B', RECIBOS, "Serie", config);
        escribir_ini("120", RECIBOS, "N_Fac", config);
        escribir_ini("True", RECIBOS, "Recibos", config);
        const QString impuesto = bytes_guardados("configuracion_general", "impuesto");
        const QByteArray ini = leer_fichero("config.ini");
        Ficha_Configuracion_General& f = abrir();
        ASSERT_TRUE(reescribir(f.Text_Empresa_12, QStringLiteral("$")));
        pulsar(f.Command_Guardar_Moneda);
        EXPECT_EQ(mensajes.ultimo().texto, "La configuración ha sido almacenada correctamente.");
        EXPECT_EQ(bytes_guardados("configuracion_general", "simbolo"), QString::fromLatin1(QByteArray("$").toHex()));
        EXPECT_EQ(bytes_guardados("configuracion_general", "impuesto"), impuesto);
        EXPECT_EQ(leer_fichero("config.ini"), ini);
        delete &f;
    }
}

// "Guardar" with nothing edited leaves config.ini byte for byte, however its keys are
// written: quoted, spelled as another program spells them, longer than the reader gives
// back, in Windows-1252.
TEST_F(Configuracion, GuardarSinTocarNadaDejaConfigIniByteAByte)
{
    const QByteArray largo(450, '7');
    const QByteArray casos[] = {
        "[Configuracion_Recibos]\r\nRecibos=True\r\nSerie=\" A \"\r\nN_Fac=120\r\n",
        "[Configuracion_Recibos]\r\nRecibos=Verdadero\r\nSerie=Pe\xF1"
        "a\r\nN_Fac=\"120\"\r\n",
        "[Configuracion_Recibos]\nRecibos=true\nSerie=A\nN_Fac=1\n",
        "; ajustes\n[configuracion_recibos]\nrecibos=Falso\nserie='B'\nN_Fac= 0025 \nUltima_Fac=3",
        "[Configuracion_Recibos]\nRecibos=0\nSerie=" + largo + "\nN_Fac=5\n",
    };
    for (const QByteArray& antes : casos) {
        SCOPED_TRACE(antes.left(80).toStdString());
        escribir_fichero("config.ini", antes);
        Ficha_Configuracion_General& f = abrir();
        pulsar(f.Command_Guardar_Moneda);
        EXPECT_EQ(mensajes.ultimo().texto, "La configuración ha sido almacenada correctamente.");
        EXPECT_EQ(leer_fichero("config.ini").toHex(' ').toStdString(), antes.toHex(' ').toStdString());
        delete &f;
    }
}

// Another workstation shares config.ini in network mode: its change to a key this card
// left alone stands when the card saves, and the key the user changed is written alone,
// in the file's own encoding.
TEST_F(Configuracion, GuardarEscribeSoloLaClaveCambiadaYRespetaLaDeOtroPuesto)
{
    modo_red();
    const auto escribir_compartido = [&](const QByteArray& bytes) {
        QFile f(compartida.filePath("config.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    escribir_compartido("[Configuracion_Recibos]\r\nRecibos=Verdadero\r\nSerie=\"A\"\r\nN_Fac=10\r\n");
    Ficha_Configuracion_General& f = abrir();
    // The other workstation changes the series meanwhile.
    escribir_compartido("[Configuracion_Recibos]\r\nRecibos=Verdadero\r\nSerie=\"B\xF1\"\r\nN_Fac=10\r\n");
    ASSERT_TRUE(reescribir(f.Text_Fac_Inicial, QStringLiteral("11")));
    pulsar(f.Command_Guardar_Moneda);
    EXPECT_EQ(mensajes.ultimo().texto, "La configuración ha sido almacenada correctamente.");
    QFile leido(compartida.filePath("config.ini"));
    ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
    EXPECT_EQ(leido.readAll().toHex(' ').toStdString(),
              QByteArray("[Configuracion_Recibos]\r\nRecibos=Verdadero\r\nSerie=\"B\xF1\"\r\nN_Fac=11\r\n")
                  .toHex(' ')
                  .toStdString());
    delete &f;
}

// A series written into config.ini by another program, with what a line of it can hold
// between two characters (a CR alone, a tab, a line separator; CR LF ends the line, the
// rest is a line of no key): "Guardar" with only the currency symbol typed leaves the
// file byte for byte. A NUL makes the file no settings text, never read nor written.
TEST_F(Configuracion, UnaSerieEscritaPorOtroProgramaVuelveComoSeEscribio)
{
    ejecutar_sql("delete from configuracion_general");
    conexion().insertar("configuracion_general", {{"nombre", "Agencia Mar"}, {"simbolo", "€"}});
    const std::pair<const char*, QByteArray> series[] = {
        {"CR alone", "A\rB"},
        {"tab", "A\tB"},
        {"U+2028", "A\xE2\x80\xA8"
                   "B"},
        {"CR LF", "A\r\nB"},
    };
    for (const auto& [que, serie] : series) {
        SCOPED_TRACE(que);
        const QByteArray ini = "[Configuracion_Recibos]\r\nRecibos=True\r\nSerie=" + serie + "\r\nN_Fac=120\r\n";
        escribir_fichero("config.ini", ini);
        Ficha_Configuracion_General& f = abrir();
        ASSERT_TRUE(reescribir(f.Text_Empresa_12, QStringLiteral("$")));
        pulsar(f.Command_Guardar_Moneda);
        EXPECT_EQ(mensajes.ultimo().texto, "La configuración ha sido almacenada correctamente.");
        EXPECT_EQ(leer_fichero("config.ini"), ini);
        delete &f;
    }
}

TEST_F(Configuracion, AnInvoiceFirstNumberThatIsNoNumberWritesNothing)
{
    conexion().insertar("configuracion_general", {{"nombre", "Agencia"}, {"simbolo", "€"}, {"decimales", 0}});
    const QString config = ruta("config.ini");
    escribir_ini("True", RECIBOS, "Recibos", config);
    escribir_ini("7", RECIBOS, "N_Fac", config);
    Ficha_Configuracion_General& f = abrir();
    EXPECT_EQ(f.Combo_Decimales->currentText(), "+,00");
    f.Text_Empresa_12->setText("$");
    pulsar(f.Check_Facturas);
    EXPECT_FALSE(f.Check_Recibos->isChecked());
    for (const char* n : {"", "12a", "-3"}) {
        f.Text_Fac_Inicial->setText(n);
        pulsar(f.Command_Guardar_Moneda);
        EXPECT_EQ(mensajes.ultimo().texto,
                  "El campo 'NºFac inicial' es un campo numérico. Imposible almacenar los datos.");
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
    }
    EXPECT_EQ(abrir_consulta("select simbolo from configuracion_general").valor(0, 0).toString(), "€");
    EXPECT_EQ(clave(config, "Recibos"), "True");
    EXPECT_EQ(clave(config, "N_Fac"), "7");

    f.Text_Fac_Inicial->setText("0042");
    f.Combo_Decimales->setEditText("2");
    pulsar(f.Command_Guardar_Moneda);
    const Consulta c = abrir_consulta("select simbolo, decimales, impuesto, nombre from configuracion_general");
    EXPECT_EQ(c.total(), 1);
    EXPECT_EQ(c.texto("simbolo"), "$");
    EXPECT_EQ(c.entero("decimales"), 1);
    EXPECT_EQ(c.texto("impuesto"), "% IVA");
    EXPECT_EQ(c.texto("nombre"), "Agencia");
    EXPECT_EQ(clave(config, "Recibos"), "False");
    EXPECT_EQ(clave(config, "N_Fac"), "0042");
    EXPECT_EQ(g_ajustes.simbolo_moneda, "$");
}

// The first invoice number is a whole number from 1, receipts or invoices alike (a
// payment may always be an invoice, and proposes it): any other text is refused with
// its reason, and neither the row nor config.ini changes. Receipts may leave it empty.
TEST_F(Configuracion, ElNumeroDeFacturaInicialEsUnEnteroPositivoOSeRechaza)
{
    conexion().insertar("configuracion_general", {{"nombre", "Agencia"}, {"simbolo", "€"}, {"decimales", 0}});
    const QString config = ruta("config.ini");
    const QByteArray antes = "[Configuracion_Recibos]\r\nRecibos=True\r\nSerie=A\r\nN_Fac=7\r\n";
    const QString no_numerico = "El campo 'NºFac inicial' es un campo numérico. Imposible almacenar los datos.";
    const QString fuera = "El campo 'NºFac inicial' debe ser un número entero mayor que 0, de 18 cifras como mucho. "
                          "Imposible almacenar los datos.";
    struct Caso {
        QString numero;
        bool recibos;
        QString dicho; // "" when saved
    };
    const Caso casos[] = {
        {"12abc", true, no_numerico},
        {"-5", true, no_numerico},
        {"1e20", false, no_numerico},
        {"3,5", true, no_numerico},
        {"   ", false, no_numerico},
        {"", false, no_numerico},
        {"0", true, fuera},
        {"000", false, fuera},
        {QString(19, u'9'), true, fuera},
        {"", true, ""},
        {"  ", true, ""},
        {"12", true, ""},
        {" 0042", false, ""},
        {" 7 ", false, ""},
        {"\t12 ", true, ""},
        {"00" + QString(18, u'9'), false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero.toStdString() + (c.recibos ? " receipts" : " invoices"));
        escribir_fichero("config.ini", antes);
        conexion().ejecutar("update configuracion_general set simbolo = '€'");
        g_ajustes.numero_factura_inicial = "7";
        // Opened on the file as it is now: a save writes the number the user changed
        // from what the screen showed.
        if (existe<Ficha_Configuracion_General>()) {
            pantalla<Ficha_Configuracion_General>().close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Ficha_Configuracion_General& f = abrir();
        mensajes.vistos.clear();
        pulsar(c.recibos ? f.Check_Recibos : f.Check_Facturas);
        if (!(c.recibos ? f.Check_Recibos : f.Check_Facturas)->isChecked())
            pulsar(c.recibos ? f.Check_Recibos : f.Check_Facturas);
        f.Text_Empresa_12->setText("$");
        f.Text_Fac_Inicial->setText(c.numero);
        pulsar(f.Command_Guardar_Moneda);
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        if (c.dicho.isEmpty()) {
            EXPECT_EQ(mensajes.ultimo().texto, "La configuración ha sido almacenada correctamente.");
            EXPECT_EQ(clave(config, "N_Fac"), c.numero.trimmed());
            // Stored as it was checked, without the blanks around it.
            EXPECT_TRUE(leer_fichero("config.ini").contains("\r\nN_Fac=" + c.numero.trimmed().toUtf8() + "\r\n"))
                << leer_fichero("config.ini").toStdString();
            EXPECT_EQ(g_ajustes.numero_factura_inicial, c.numero.trimmed());
            continue;
        }
        EXPECT_EQ(mensajes.ultimo().texto, c.dicho);
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Critico);
        EXPECT_EQ(leer_fichero("config.ini"), antes);
        EXPECT_EQ(abrir_consulta("select simbolo from configuracion_general").valor(0, 0).toString(), "€");
        EXPECT_EQ(g_ajustes.numero_factura_inicial, "7");
    }
}

// A config.ini there that cannot be read is not shown as the defaults without a word:
// the screen says which file and why, and a save is refused with its cause.
TEST_F(Configuracion, UnConfigIniQueNoSePuedeLeerSeDiceAlAbrir)
{
    const QString config = ruta("config.ini");
    const QByteArray antes = "[Configuracion_Recibos]\r\nRecibos=False\r\nSerie=B\r\nN_Fac=120\r\n";
    escribir_fichero("config.ini", antes);
    {
        const SinLectura sin_lectura(config);
        if (!sin_lectura.valido()) GTEST_SKIP() << "the file cannot be made unreadable here";
        Ficha_Configuracion_General& f = abrir();
        EXPECT_EQ(mensajes.textos(),
                  QStringList{QStringLiteral("Ocurrió un Error: No se ha podido leer \"%1\": no tiene permiso para "
                                             "leerlo.")
                                  .arg(config)});
        EXPECT_EQ(f.Text_Fac_Inicial->text(), "1");
        delete &f;
    }
    mensajes.vistos.clear();
    Ficha_Configuracion_General& f = abrir();
    EXPECT_EQ(mensajes.textos(), QStringList{});
    EXPECT_EQ(f.Text_Fac_Inicial->text(), "120");
    EXPECT_EQ(f.Text_Serie->text(), "B");
    EXPECT_TRUE(f.Check_Facturas->isChecked());
}

// A folder named config.ini is told as an unreadable file is, on opening and on saving,
// and stays as it is.
TEST_F(Configuracion, UnaCarpetaLlamadaConfigIniSeDiceComoUnFicheroIlegible)
{
    const QString config = ruta("config.ini");
    ASSERT_TRUE(QDir().mkdir(config));
    Ficha_Configuracion_General& f = abrir();
    EXPECT_EQ(mensajes.textos(),
              QStringList{
                  QStringLiteral("Ocurrió un Error: No se ha podido leer \"%1\": es una carpeta, no un fichero.")
                      .arg(config)});
    mensajes.vistos.clear();
    f.Text_Fac_Inicial->setText("55");
    pulsar(f.Command_Guardar_Moneda);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.ultimo().texto.contains("carpeta")) << mensajes.ultimo().texto.toStdString();
    EXPECT_NE(mensajes.ultimo().texto, "La configuración ha sido almacenada correctamente.");
    EXPECT_TRUE(QFileInfo(config).isDir());
    delete &f;
}

// A named pipe (or a device, a socket) as config.ini is told for what it is, on opening
// and on saving, and never opened: a pipe opened would hold the program for good.
TEST_F(Configuracion, UnaTuberiaLlamadaConfigIniSeDiceYNuncaSeAbre)
{
    const QString config = ruta("config.ini");
    ASSERT_TRUE(QFile::remove(config) || !QFileInfo::exists(config));
    const Vigia vigia("config.ini, una tubería con nombre", 60);
    const TuberiaVigilada tuberia(config);
    if (!tuberia.valida()) GTEST_SKIP() << "no named pipe can be made here";
    const QString ilegible =
        QStringLiteral("No se ha podido leer \"%1\": es una tubería con nombre, no un fichero.").arg(config);
    Ficha_Configuracion_General& f = abrir();
    EXPECT_EQ(mensajes.textos(), QStringList{QStringLiteral("Ocurrió un Error: ") + ilegible});
    mensajes.vistos.clear();
    f.Text_Fac_Inicial->setText("55");
    pulsar(f.Command_Guardar_Moneda);
    EXPECT_EQ(mensajes.textos(),
              QStringList{QStringLiteral("Ocurrió un Error: No se ha podido escribir \"%1\": es una tubería con "
                                         "nombre, no un fichero.")
                              .arg(config)});
    EXPECT_EQ(causa_ini_ilegible(config), ilegible);
    EXPECT_FALSE(tuberia.abierta());
    EXPECT_TRUE(QFileInfo::exists(config)); // still the pipe: nothing was written over it
    EXPECT_FALSE(QFileInfo(config).isFile());
    delete &f;
}

// Whatever stands as config.ini that is no settings file is told in Spanish for what it
// is, on opening and on saving; the save is refused and it stays as it was: a link to
// itself, a file that is no text (far too large, NULs, neither UTF-8 nor Windows-1252,
// control characters),
// a socket, a link to a device, to a named pipe or to a folder.
TEST_F(Configuracion, LoQueNoEsUnConfigIniSeDiceEnEspanolYNoSeToca)
{
    const QString config = ruta("config.ini");
    QByteArray azar(2 << 20, '\0');
    for (char& c : azar) c = char(QRandomGenerator::global()->generate());
    const QString carpeta = compartida.filePath("una_carpeta");
    ASSERT_TRUE(QDir().mkdir(carpeta));
    const QString tuberia_fuera = compartida.filePath("tuberia");
    const Vigia vigia("config.ini, un enlace a una tubería con nombre", 60);
    const TuberiaVigilada tuberia(tuberia_fuera);
    struct Caso {
        const char* nombre;
        QByteArray bytes;  // the file's, or
        QString enlace;    // where a link leads, or
        bool socket;       // a socket there
        const char* causa; // on opening
        const char* al_guardar;
    };
    const char* perdidas = "No se ha podido leer el fichero (%1) y se perderían sus demás claves";
    const Caso casos[] = {
        {"un enlace a sí mismo",
         {},
         config,
         false,
         "un enlace simbólico de la ruta forma un bucle (lleva a sí mismo)",
         perdidas},
        {"2 MB al azar", azar, {}, false, "mide más de 1 MB, no es un fichero de configuración", perdidas},
        {"bytes nulos",
         QByteArray("[Configuracion_Recibos]\r\nSerie=A\0B\r\n", 36),
         {},
         false,
         "contiene bytes nulos, no es un fichero de texto",
         perdidas},
        {"ni UTF-8 ni Windows-1252",
         "[Configuracion_Recibos]\r\nSerie=\x81\x9D\r\n",
         {},
         false,
         "no está en UTF-8 ni en Windows-1252, no es un fichero de texto",
         perdidas},
        {"300 KB al azar sin nulos, en Windows-1252",
         binario_en_cp1252(300000),
         {},
         false,
         "contiene caracteres de control, no es un fichero de texto",
         perdidas},
        {"300 KB imprimibles al azar, sin sección",
         imprimibles_al_azar(300000),
         {},
         false,
         "no tiene ninguna sección, no es un fichero de configuración",
         perdidas},
        {"un socket", {}, {}, true, "es un socket, no un fichero", "%1"},
        {"un enlace a un dispositivo",
         {},
         QStringLiteral("/dev/null"),
         false,
         "es un dispositivo, no un fichero",
         "%1"},
        {"un enlace a una tubería", {}, tuberia_fuera, false, "es una tubería con nombre, no un fichero", "%1"},
        {"un enlace a una carpeta",
         {},
         carpeta,
         false,
         "es una carpeta, no un fichero",
         "Ya existe una carpeta con ese nombre"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(config);
        std::optional<int> socket;
        if (c.socket) {
            socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un direccion{};
            direccion.sun_family = AF_UNIX;
            const QByteArray nombre = QFile::encodeName(config);
            if (*socket < 0 || size_t(nombre.size()) >= sizeof direccion.sun_path) GTEST_SKIP() << "no socket here";
            std::memcpy(direccion.sun_path, nombre.constData(), size_t(nombre.size()));
            ASSERT_EQ(::bind(*socket, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion), 0);
        } else if (!c.enlace.isEmpty()) {
            if (c.enlace == tuberia_fuera && !tuberia.valida()) continue;
            ASSERT_TRUE(QFile::link(c.enlace, config));
        } else {
            escribir_fichero("config.ini", c.bytes);
        }
        const QString causa = QString::fromUtf8(c.causa);
        mensajes.vistos.clear();
        Ficha_Configuracion_General& f = abrir();
        EXPECT_EQ(mensajes.textos(),
                  QStringList{QStringLiteral("Ocurrió un Error: No se ha podido leer \"%1\": %2.").arg(config, causa)});
        mensajes.vistos.clear();
        f.Text_Fac_Inicial->setText("55");
        pulsar(f.Command_Guardar_Moneda);
        QString al_guardar = QString::fromUtf8(c.al_guardar);
        if (al_guardar.contains(QLatin1String("%1"))) al_guardar = al_guardar.arg(causa);
        EXPECT_EQ(
            mensajes.textos(),
            QStringList{
                QStringLiteral("Ocurrió un Error: No se ha podido escribir \"%1\": %2.").arg(config, al_guardar)});
        delete &f;
        const QFileInfo queda(config);
        if (c.socket) EXPECT_FALSE(queda.isFile());
        else if (!c.enlace.isEmpty()) EXPECT_EQ(queda.symLinkTarget(), QFileInfo(c.enlace).absoluteFilePath());
        else EXPECT_TRUE(leer_fichero("config.ini") == c.bytes);
        if (socket) ::close(*socket);
        QFile::remove(config);
    }
    EXPECT_FALSE(tuberia.abierta());
    EXPECT_TRUE(QDir(carpeta).exists());
}

// A shared folder where the user may not create files, config.ini alone being theirs,
// still takes the save: both the row and config.ini hold the new values.
TEST_F(Configuracion, UnaCarpetaQueNoAdmiteFicherosNuevosGuardaIgual)
{
    modo_red();
    const QString config = ruta_datos("config.ini");
    escribir_ini("True", RECIBOS, "Recibos", config);
    escribir_ini("7", RECIBOS, "N_Fac", config);
    escribir_ini("133", RECIBOS, "Ultima_Fac", config);
    Ficha_Configuracion_General& f = abrir();
    const SinEscritura carpeta(compartida.path());
    if (!carpeta.valido()) GTEST_SKIP() << "the folder cannot be made unwritable here";
    pulsar(f.Check_Facturas);
    f.Text_Fac_Inicial->setText("55");
    f.Text_Empresa_12->setText("$");
    pulsar(f.Command_Guardar_Moneda);
    EXPECT_EQ(mensajes.ultimo().texto, "La configuración ha sido almacenada correctamente.");
    EXPECT_EQ(abrir_consulta("select simbolo from configuracion_general").valor(0, 0).toString(), "$");
    EXPECT_EQ(clave(config, "Recibos"), "False");
    EXPECT_EQ(clave(config, "N_Fac"), "55");
    EXPECT_EQ(clave(config, "Ultima_Fac"), "133");
    delete &f;
}

// One save is one change: the row and config.ini both take the new values or both keep
// the old ones, and a refusal says why.
TEST_F(Configuracion, UnGuardadoFallidoDejaLaFilaYConfigIniComoEstabanYDiceLaCausa)
{
    conexion().insertar("configuracion_general", {{"nombre", "Agencia"}, {"simbolo", "€"}, {"decimales", 0}});
    const QString config = ruta("config.ini");
    // Other sections make the file larger than the database's journal, so that a disk
    // full past the old file's size refuses only the new file.
    const QByteArray antes =
        "[Configuracion_Recibos]\r\nRecibos=True\r\nSerie=A\r\nN_Fac=7\r\nUltima_Fac=9\r\n[Otros]\r\n"
        + QByteArray(30'000, ';') + "\r\n";
    struct Caso {
        const char* nombre;
        bool con_fichero;
        QString n_fac;
        bool disco_lleno;
        bool confirmacion_fallida;
        QString dicho; // how the message goes on after "Ocurrió un Error: "
    };
    const QString no_escrito = QStringLiteral("No se ha podido escribir \"%1\": ").arg(config);
    const Caso casos[] = {
        {"disco lleno", true, "120", true, false, no_escrito + "No queda espacio en el disco."},
        {"serie de diez mil letras", true, "120", false, false,
         no_escrito + "El valor de Serie tiene más de 399 caracteres."},
        {"la base no confirma", true, "120", false, true, ""},
        {"la base no confirma y no había fichero", false, "120", false, true, ""},
    };
    Ficha_Configuracion_General& f = abrir();
    pulsar(f.Check_Facturas);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QFile::remove(config);
        if (c.con_fichero) escribir_fichero("config.ini", antes);
        mensajes.vistos.clear();
        g_ajustes.simbolo_moneda = "€";
        f.Text_Empresa_12->setText("$");
        f.Text_Serie->setText(c.nombre[0] == 's' ? QString(10'000, u'B') : QStringLiteral("B-2026"));
        f.Text_Fac_Inicial->setText(c.n_fac);
        {
            std::optional<DiscoLleno> lleno;
            if (c.disco_lleno) lleno.emplace(antes.size());
            std::optional<ConfirmacionVigilada> vigilada;
            if (c.confirmacion_fallida) vigilada.emplace([] { return false; });
            pulsar(f.Command_Guardar_Moneda);
        }
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_TRUE(mensajes.ultimo().texto.startsWith("Ocurrió un Error: " + c.dicho))
            << mensajes.ultimo().texto.toStdString();
        EXPECT_EQ(abrir_consulta("select simbolo from configuracion_general").valor(0, 0).toString(), "€");
        if (c.con_fichero) EXPECT_EQ(leer_fichero("config.ini"), antes);
        else EXPECT_FALSE(QFile::exists(config));
        EXPECT_EQ(g_ajustes.simbolo_moneda, "€");
        EXPECT_NE(g_ajustes.serie_factura, "B-2026");
    }
}

TEST_F(Configuracion, LosColoresTienenValorInicialYSeRecuerdanEnLaCarpetaDelPrograma)
{
    modo_red();
    escribir_fichero("colores.ini", "[Configuracion_Colores]\r\ncolor_letras=rojo\r\n");
    Ficha_Configuracion_General& f = abrir();
    EXPECT_EQ(f.Label_Cbordes->palette().color(QPalette::Window), QColor(199, 199, 197));
    EXPECT_EQ(f.Label_CFondo->palette().color(QPalette::Window), QColor(251, 250, 244));
    EXPECT_EQ(g_ajustes.html_color_letras, "0");
    dialogos.colores = {QColor(Qt::black), std::nullopt, QColor(10, 20, 30)};
    pulsar(f.Label_Ctitulo); // black: unchanged
    pulsar(f.Label_Ctitulo); // cancelled
    pulsar(f.Label_Ctitulo);
    EXPECT_EQ(g_ajustes.html_color_titulo, QString::number(10 + 256 * 20 + 65536 * 30));
    pulsar(f.Command_Guardar_Colores);
    EXPECT_EQ(mensajes.textos(), QStringList({"Los colores han sido almacenados correctamente."}));
    const QString ini = ruta("colores.ini");
    const QString s = "Configuracion_Colores";
    EXPECT_EQ(leer_ini(s, "color_titulo", ini, ""), QString::number(10 + 256 * 20 + 65536 * 30));
    // Left alone, its line stays as it was (and still reads as the default).
    EXPECT_EQ(leer_ini(s, "color_letras", ini, ""), "rojo");
    EXPECT_EQ(leer_ini(s, "color_bordes", ini, ""), "12961735");
    EXPECT_EQ(leer_ini(s, "color_tabla", ini, ""), "16055035");
    EXPECT_FALSE(QFile::exists(compartida.filePath("colores.ini")));
}

TEST_F(Configuracion, UnosColoresQueNoCabenEnElDiscoNoSeDanPorRecordados)
{
    const QByteArray antes = "[Configuracion_Colores]\r\ncolor_titulo=0\r\n[Otros]\r\n" + QByteArray(30'000, ';')
                             + "\r\n";
    escribir_fichero("colores.ini", antes);
    Ficha_Configuracion_General& f = abrir();
    g_ajustes.html_color_titulo = "123456";
    {
        DiscoLleno lleno(antes.size());
        pulsar(f.Command_Guardar_Colores);
    }
    EXPECT_EQ(mensajes.textos(),
              QStringList(
                  {QStringLiteral("Ocurrió un Error: No se ha podido escribir \"%1\": No queda espacio en el disco.")
                       .arg(ruta("colores.ini"))}));
    EXPECT_EQ(leer_fichero("colores.ini"), antes);
}

TEST_F(Configuracion, LasImagenesSustituyenSusCopiasYLaQueYaEstaSobrevive)
{
    modo_red();
    const QString rojo = imagen("rojo.JPG", Qt::red);
    Ficha_Configuracion_General& f = abrir();
    EXPECT_TRUE(f.Label_Nota->isVisibleTo(&f));
    dialogos.ficheros = {rojo, compartida.filePath("foto.png"), ""};
    // Each copy (a write and its sync) and the logo shown are done beside the windows.
    QStringList disco;
    vigilar_disco([&](const QString& l) { disco << l; });
    pulsar(f.Command_Examinar);
    dejar_de_vigilar_disco();
    QFile original(rojo);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    EXPECT_EQ(leer_fichero("logotipo.jpg"), bytes);
    QFile compartido(compartida.filePath("logotipo.jpg"));
    ASSERT_TRUE(compartido.open(QIODevice::ReadOnly));
    EXPECT_EQ(compartido.readAll(), bytes);
    EXPECT_FALSE(f.Label_Nota->isVisibleTo(&f));
    pulsar(f.Command_Examinar);
    EXPECT_TRUE(f.Text_Empresa_10->text().isEmpty());
    pulsar(f.Command_Examinar); // cancelled
    EXPECT_EQ(mensajes.textos(),
              QStringList({"El logotipo ha sido almacenado correctamente", "Unicamente puede indicar imagenes .jpg"}));

    // Choosing the very file in place keeps it whole.
    dialogos.ficheros = {ruta("logotipo.jpg")};
    pulsar(f.Command_Examinar);
    EXPECT_EQ(leer_fichero("logotipo.jpg"), bytes);

    dialogos.ficheros = {rojo};
    vigilar_disco([&](const QString& l) { disco << l; });
    pulsar(f.Command_Foto_Empresa);
    dejar_de_vigilar_disco();
    EXPECT_TRUE(disco.isEmpty()) << disco.join(u'\n').toStdString();
    EXPECT_EQ(leer_fichero("empresa.jpg"), bytes);
    EXPECT_TRUE(QFile::exists(compartida.filePath("empresa.jpg")));
    EXPECT_EQ(mensajes.vistos.size(), 3u);
}

class DatosEmpresaPrueba : public PantallasAjustes {};

TEST_F(DatosEmpresaPrueba, GuardarAnadeLaUnicaFilaYLuegoLaCambiaConservandoLosAjustes)
{
    ejecutar_sql("delete from configuracion_general");
    Ficha_Datos_Empresa& f = pantalla<Ficha_Datos_Empresa>();
    f.show();
    for (QLineEdit* t : f.Text_Empresa) EXPECT_TRUE(t->text().isEmpty());
    f.Text_Empresa[0]->setText("Inmobiliaria O'Neill");
    f.Text_Empresa[9]->setText("info@oneill.es");
    pulsar(f.Command_Guardar);
    ejecutar_sql("update configuracion_general set simbolo='€', decimales=0, impuesto='% IVA'");
    f.Text_Empresa[0]->setText("Inmobiliaria Sol");
    pulsar(f.Command_Guardar);
    EXPECT_EQ(mensajes.textos(), QStringList({"Los datos de la empresa han sido añadidos.",
                                              "Los datos de la empresa han sido añadidos."}));
    const Consulta c = abrir_consulta("select * from configuracion_general");
    ASSERT_EQ(c.total(), 1);
    EXPECT_EQ(c.texto("nombre"), "Inmobiliaria Sol");
    EXPECT_EQ(c.texto("e-mail"), "info@oneill.es");
    EXPECT_EQ(c.texto("simbolo"), "€");
    EXPECT_EQ(c.texto("impuesto"), "% IVA");
    // The box takes 50 characters typed.
    ASSERT_TRUE(reescribir(f.Text_Empresa[0], QString(60, u'x')));
    EXPECT_EQ(f.Text_Empresa[0]->text(), QString(50, u'x'));
    delete &f;
    Ficha_Datos_Empresa& otra = pantalla<Ficha_Datos_Empresa>();
    otra.show();
    EXPECT_EQ(otra.Text_Empresa[9]->text(), "info@oneill.es");
}

TEST_F(DatosEmpresaPrueba, UnaEscrituraFallidaSeInformaNoSeAnunciaHecha)
{
    conexion().insertar("configuracion_general", {{"nombre", "Antes"}});
    ejecutar_sql("create trigger sin_cambios before update on configuracion_general "
                 "begin select raise(abort, 'base de datos bloqueada'); end");
    Ficha_Datos_Empresa& f = pantalla<Ficha_Datos_Empresa>();
    f.show();
    f.Text_Empresa[0]->setText("Después");
    pulsar(f.Command_Guardar);
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith("Ocurrió un Error: "));
    EXPECT_EQ(abrir_consulta("select nombre from configuracion_general").valor(0, 0).toString(), "Antes");
}

TEST_F(DatosEmpresaPrueba, UnValorQueNoCabeEnSuColumnaSeRechazaPorSuNombreYNadaSeEscribe)
{
    // A database whose postcode column takes numbers only.
    ejecutar_sql("drop table configuracion_general");
    ejecutar_sql(
        "create table configuracion_general (id INTEGER PRIMARY KEY AUTOINCREMENT, nombre TEXT, "
        "direccion TEXT, poblacion TEXT, provincia TEXT, nif TEXT, cp INTEGER, telefono TEXT, "
        "telefono1 TEXT, fax TEXT, \"e-mail\" TEXT, web TEXT, simbolo TEXT, decimales INTEGER, impuesto TEXT)");
    conexion().insertar("configuracion_general", {{"nombre", "Antes"}, {"cp", 28001}});
    Ficha_Datos_Empresa& f = pantalla<Ficha_Datos_Empresa>();
    f.show();
    EXPECT_EQ(f.Text_Empresa[4]->text(), "28001");
    f.Text_Empresa[0]->setText("Después");
    f.Text_Empresa[4]->setText("28001-B");
    pulsar(f.Command_Guardar);
    EXPECT_EQ(mensajes.textos(), QStringList({"No se han podido almacenar los datos: el valor de C.P no es válido."}));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    EXPECT_EQ(abrir_consulta("select nombre from configuracion_general").valor(0, 0).toString(), "Antes");
}

} // namespace
