// Start-up steps outside the main window's controls: paths, HTML colours, receipt
// settings, installation and opening of the database, option lists, currency and
// tax label, company photo.

#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/instalacion.h"
#include "core/trabajo_aparte.h"
#include "data/ajustes_programa.h"
#include "data/copias.h"
#include "data/rutas.h"
#include "main_window/arranque.h"
#include "settings/ajustes_datos.h"
#include "support/entorno.h"
#include "support/fallos.h"
#include "support/tuberia_vigilada.h"
#include "support/vigia.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class Arranque : public EntornoPrueba {
protected:
    // Shared data folder of network mode, with its database, named in red.txt.
    void modo_red()
    {
        ASSERT_TRUE(compartida.isValid());
        QDir(compartida.path()).mkdir(QStringLiteral("database"));
        const QString base = compartida.filePath(QStringLiteral("database/velmora.db"));
        ASSERT_TRUE(QFile::copy(plantilla_bd(), base));
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
        escribir_fichero(QStringLiteral("red.txt"),
                         QStringLiteral("\"%1\"\r\n\"%2/\"\r\n").arg(base, compartida.path()).toUtf8());
    }
    void escribir_compartido(const QString& nombre, const QByteArray& contenido)
    {
        QFile f(compartida.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    }
    QStringList combos() const
    {
        QStringList r;
        const Consulta c =
            abrir_consulta(QStringLiteral("select nombre_combo, texto_combo from menu_combos order by id"));
        for (int i = 0; i < c.total(); ++i)
            r << c.valor(i, "nombre_combo").toString() + u':' + c.valor(i, "texto_combo").toString();
        return r;
    }

    QTemporaryDir compartida;
};

class ArranqueSinBase : public Arranque {
protected:
    ArranqueSinBase() { con_base_datos = false; }
};

TEST_F(Arranque, RutasDelProgramaYDeLaBase)
{
    arranque::preparar_rutas(QStringLiteral("/opt/velmora"));
    EXPECT_EQ(g_rutas.carpeta_programa, QStringLiteral("/opt/velmora"));
    EXPECT_EQ(g_rutas.ruta_base_datos, QStringLiteral("/opt/velmora/database/velmora.db"));
    EXPECT_EQ(g_rutas.ruta_base_nueva, QStringLiteral("/opt/velmora/velmora.db"));
}

TEST_F(Arranque, ColoresHtmlPorDefectoYLeidos)
{
    arranque::leer_colores_html();
    EXPECT_EQ(g_ajustes.html_color_letras, QStringLiteral("0"));
    EXPECT_EQ(g_ajustes.html_color_letra_datos, QStringLiteral("0"));
    EXPECT_EQ(g_ajustes.html_color_titulo, QStringLiteral("0"));
    EXPECT_EQ(g_ajustes.html_color_bordes, 12961735);
    EXPECT_EQ(g_ajustes.html_color_tabla, QStringLiteral("16055035"));

    escribir_fichero(QStringLiteral("colores.ini"),
                     "[Configuracion_Colores]\r\ncolor_letras=255\r\ncolor_titulo=65280\r\ncolor_bordes=16711680\r\n"
                     "color_tabla=123\r\n");
    arranque::leer_colores_html();
    EXPECT_EQ(g_ajustes.html_color_letras, QStringLiteral("255"));
    EXPECT_EQ(g_ajustes.html_color_letra_datos, QStringLiteral("0")); // key missing
    EXPECT_EQ(g_ajustes.html_color_titulo, QStringLiteral("65280"));
    EXPECT_EQ(g_ajustes.html_color_bordes, 16711680);
    EXPECT_EQ(g_ajustes.html_color_tabla, QStringLiteral("123"));
}

TEST_F(Arranque, AjustesDeRecibos)
{
    struct Caso {
        const char* fichero; // nullptr: no config.ini
        bool recibos;
        const char* serie;
        const char* numero;
    };
    const Caso casos[] = {
        {nullptr, true, "", "1"},
        {"[Configuracion_Recibos]\r\nRecibos=False\r\nSerie=A\r\nN_Fac=120\r\n", false, "A", "120"},
        {"[Configuracion_Recibos]\r\nRecibos=True\r\n", true, "", "1"},
        {"[Configuracion_Recibos]\r\nRecibos=quizá\r\nSerie=\r\n", true, "", "1"},
        {"[Otra]\r\nRecibos=False\r\n", true, "", "1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fichero ? c.fichero : "sin fichero");
        QFile::remove(ruta(QStringLiteral("config.ini")));
        if (c.fichero) escribir_fichero(QStringLiteral("config.ini"), c.fichero);
        g_ajustes.emitir_recibos = !c.recibos;
        arranque::leer_config_recibos();
        EXPECT_EQ(g_ajustes.emitir_recibos, c.recibos);
        EXPECT_EQ(g_ajustes.serie_factura, QString::fromUtf8(c.serie));
        EXPECT_EQ(g_ajustes.numero_factura_inicial, QString::fromUtf8(c.numero));
    }
}

// A config.ini there that cannot be read (chmod 000), or a folder of that name, is no
// config.ini: the start says which file and why, and what the program does meanwhile;
// a file missing or read says nothing.
TEST_F(Arranque, UnConfigIniQueNoSePuedeLeerSeDiceAlArrancar)
{
    const QString config = ruta(QStringLiteral("config.ini"));
    const QByteArray contenido = "[Configuracion_Recibos]\r\nRecibos=False\r\nSerie=A\r\nN_Fac=120\r\n";
    struct Caso {
        const char* nombre;
        const char* causa;
        // Leaves config.ini unreadable while `leer` runs; false when it cannot here.
        std::function<bool(const QString& config, const std::function<void()>& leer)> estropear;
    };
    const Caso casos[] = {
        {"no read permission", "no tiene permiso para leerlo",
         [](const QString& f, const std::function<void()>& leer) {
             const SinLectura sin_lectura(f);
             if (!sin_lectura.valido()) return false;
             leer();
             return true;
         }},
        {"a folder", "es una carpeta, no un fichero",
         [](const QString& f, const std::function<void()>& leer) {
             if (!QFile::remove(f) || !QDir().mkdir(f)) return false;
             QFile dentro(f + QStringLiteral("/config.ini")); // a folder that is not empty
             if (!dentro.open(QIODevice::WriteOnly)) return false;
             dentro.close();
             leer();
             return QDir(f).removeRecursively();
         }},
        {"a named pipe", "es una tubería con nombre, no un fichero",
         [](const QString& f, const std::function<void()>& leer) {
             if (!QFile::remove(f)) return false;
             const Vigia vigia("config.ini, una tubería con nombre", 60);
             const TuberiaVigilada tuberia(f);
             if (!tuberia.valida()) return false;
             leer();
             EXPECT_FALSE(tuberia.abierta()) << "config.ini, a named pipe, was opened";
             return true;
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        escribir_fichero(QStringLiteral("config.ini"), contenido);
        g_ajustes.emitir_recibos = false;
        g_ajustes.serie_factura = QStringLiteral("antes");
        mensajes.vistos.clear();
        // Read as the start-up reads it, before the database opens.
        const QString base = conexion().abierta() ? conexion().ruta() : QString();
        conexion().cerrar();
        const bool estropeado = c.estropear(config, [] { arranque::leer_config_recibos(); });
        if (!base.isEmpty()) conexion().abrir(base);
        if (!estropeado) GTEST_SKIP() << "config.ini cannot be made unreadable here: " << c.nombre;
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_EQ(mensajes.ultimo().texto,
                  QStringLiteral("No se ha podido leer \"%1\": %2.\nHasta que se pueda leer, el "
                                 "programa emitirá recibos, sin serie y desde la factura 1.")
                      .arg(config, QString::fromUtf8(c.causa)));
        EXPECT_EQ(mensajes.ultimo().icono, Icono::Exclamacion);
        EXPECT_TRUE(g_ajustes.emitir_recibos);
        EXPECT_EQ(g_ajustes.serie_factura, QString());

        // Read again once it can be: its values, nothing said.
        escribir_fichero(QStringLiteral("config.ini"), contenido);
        mensajes.vistos.clear();
        arranque::leer_config_recibos();
        EXPECT_TRUE(mensajes.vistos.empty());
        EXPECT_FALSE(g_ajustes.emitir_recibos);
        EXPECT_EQ(g_ajustes.numero_factura_inicial, QStringLiteral("120"));
    }
    QFile::remove(config);
    arranque::leer_config_recibos();
    EXPECT_TRUE(mensajes.vistos.empty());
}

TEST_F(ArranqueSinBase, PrimerArranqueInstalaYAbre)
{
    ASSERT_TRUE(QFile::copy(plantilla_bd(), g_rutas.ruta_base_nueva));

    EXPECT_TRUE(arranque::instalar_y_abrir_base_datos());

    EXPECT_EQ(modal.clases(), QStringList{QStringLiteral("Actualizar")});
    EXPECT_TRUE(conexion().abierta());
    EXPECT_EQ(conexion().ruta(), QFileInfo(g_rutas.ruta_base_datos).absoluteFilePath());
    EXPECT_FALSE(hay_plantilla_nueva());
}

TEST_F(ArranqueSinBase, SinBaseLocalLoDiceYTermina)
{
    EXPECT_FALSE(arranque::instalar_y_abrir_base_datos());
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QStringLiteral("No se ha podido abrir la base de datos")));
    EXPECT_TRUE(mensajes.visto(0).texto.endsWith(QString::fromUtf8("El programa se cerrará.")));
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Critico);
    EXPECT_FALSE(conexion().abierta());
    EXPECT_TRUE(modal.abiertas.empty());
}

TEST_F(ArranqueSinBase, UnaActualizacionFallidaTerminaSinAbrir)
{
    QDir(carpeta.path()).mkdir(QStringLiteral("database")); // the folder without its file
    ASSERT_TRUE(QFile::copy(plantilla_bd(), g_rutas.ruta_base_nueva));

    EXPECT_FALSE(arranque::instalar_y_abrir_base_datos());

    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.startsWith(QString::fromUtf8("Ocurrió un Error al Actualizar")));
    EXPECT_FALSE(conexion().abierta());
    EXPECT_TRUE(hay_plantilla_nueva());
}

// An unreachable shared database is told in two messages (its reason cut to a
// readable length, whatever the line of red.txt) and the local one opens.
TEST_F(Arranque, BaseCompartidaInalcanzableLoDiceYAbreLaLocal)
{
    conexion().cerrar();
    const QByteArray larga = "\"/no/existe/" + QByteArray(5000, 'x') + "\"\r\n\"/no/existe/\"\r\n";
    for (const QByteArray& red : {QByteArray("\"/no/existe/database/velmora.db\"\r\n\"/no/existe/\"\r\n"), larga}) {
        conexion().cerrar();
        mensajes.vistos.clear();
        escribir_fichero(QStringLiteral("red.txt"), red);
        EXPECT_TRUE(arranque::instalar_y_abrir_base_datos());
        ASSERT_EQ(mensajes.vistos.size(), 2u);
        EXPECT_EQ(mensajes.visto(0).icono, Icono::Ninguno);
        EXPECT_FALSE(mensajes.visto(0).texto.isEmpty());
        EXPECT_LE(mensajes.visto(0).texto.size(), 301);
        EXPECT_EQ(
            mensajes.visto(1).texto,
            QStringLiteral(
                "No se ha podido conectar la base de datos en red, el programa iniciará con la base de datos local."));
        EXPECT_EQ(mensajes.visto(1).icono, Icono::Critico);
        EXPECT_EQ(mensajes.visto(1).titulo, QStringLiteral("Velmora"));
        EXPECT_TRUE(g_rutas.carpeta_datos.isEmpty());
        EXPECT_EQ(conexion().ruta(), QFileInfo(g_rutas.ruta_base_datos).absoluteFilePath());
    }
    EXPECT_TRUE(mensajes.visto(0).texto.endsWith(QStringLiteral("…")));
}

TEST_F(Arranque, SinPlantillaAbreDirectamente)
{
    conexion().cerrar();
    EXPECT_TRUE(arranque::instalar_y_abrir_base_datos());
    EXPECT_TRUE(modal.abiertas.empty());
    EXPECT_TRUE(conexion().abierta());
    EXPECT_TRUE(mensajes.vistos.empty());
}

// The settings screens write config.ini in the shared data folder: the start-up
// takes the receipt settings from there once red.txt has been read.
TEST_F(Arranque, EnRedLosAjustesDeRecibosSonLosDeLaCarpetaCompartida)
{
    conexion().cerrar();
    modo_red();
    escribir_fichero(QStringLiteral("config.ini"), "[Configuracion_Recibos]\r\nRecibos=True\r\nSerie=LOCAL\r\n");
    escribir_compartido(QStringLiteral("config.ini"),
                        "[Configuracion_Recibos]\r\nRecibos=False\r\nSerie=RED\r\nN_Fac=7\r\n");

    arranque::leer_config_recibos();
    EXPECT_EQ(g_ajustes.serie_factura, QStringLiteral("LOCAL")); // red.txt not read yet
    ASSERT_TRUE(arranque::instalar_y_abrir_base_datos());

    EXPECT_FALSE(g_rutas.carpeta_datos.isEmpty());
    EXPECT_FALSE(g_ajustes.emitir_recibos);
    EXPECT_EQ(g_ajustes.serie_factura, QStringLiteral("RED"));
    EXPECT_EQ(g_ajustes.numero_factura_inicial, QStringLiteral("7"));
}

// The sample receipt template beside the program goes into a shared data folder
// that has none; one already there (perhaps changed by the agency) stays.
TEST_F(Arranque, LaPlantillaDeEjemploLlegaALaCarpetaCompartidaSiLeFalta)
{
    conexion().cerrar();
    modo_red();
    escribir_fichero(QStringLiteral("ejemplo.doc"), "{\\rtf1 nueva}");
    ASSERT_TRUE(arranque::instalar_y_abrir_base_datos());
    QFile copia(compartida.filePath(QStringLiteral("ejemplo.doc")));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("{\\rtf1 nueva}"));
    copia.close();

    conexion().cerrar();
    escribir_compartido(QStringLiteral("ejemplo.doc"), "{\\rtf1 de la agencia}");
    ASSERT_TRUE(arranque::instalar_y_abrir_base_datos());
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    EXPECT_EQ(copia.readAll(), QByteArray("{\\rtf1 de la agencia}"));
}

// Network mode: the shared database of an older schema is brought to the
// program's when a workstation of the new version opens it; its rows stay and a
// dated copy goes into the shared folder's copia/.
TEST_F(Arranque, EnRedUnaBaseCompartidaAntiguaSeActualiza)
{
    conexion().cerrar();
    modo_red();
    const QString base = compartida.filePath(QStringLiteral("database/velmora.db"));
    {
        ConexionBD c;
        c.abrir(base);
        c.insertar(QStringLiteral("clientes"), {{"nombre", "Compartida"}});
        c.ejecutar(QStringLiteral("alter table clientes drop column email")); // the older schema lacked it
        c.ejecutar(QStringLiteral("PRAGMA user_version=%1").arg(version_programa().numero - 1));
    }
    const QByteArray local_antes = leer_fichero(QStringLiteral("database/velmora.db"));

    ASSERT_TRUE(arranque::instalar_y_abrir_base_datos());

    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_EQ(conexion().ruta(), QFileInfo(base).absoluteFilePath());
    EXPECT_EQ(version_base_datos(base), version_programa());
    EXPECT_EQ(abrir_consulta(QStringLiteral("select nombre from clientes")).texto("nombre"),
              QStringLiteral("Compartida"));
    EXPECT_FALSE(conexion().tipo_columna(QStringLiteral("clientes"), QStringLiteral("email")).isEmpty());
    const QStringList copias = QDir(compartida.filePath(QStringLiteral("copia"))).entryList(QDir::Files);
    ASSERT_EQ(copias.size(), 1);
    EXPECT_EQ(version_base_datos(compartida.filePath(QStringLiteral("copia/") + copias[0]))->numero,
              version_programa().numero - 1);
    EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), local_antes); // the local one is not touched
}

// A database of the version before the calls' index: it gets the index when the
// program opens it (the program never creates one otherwise), and keeps its calls.
TEST_F(Arranque, UnaBaseSinElIndiceDeLasLlamadasLoRecibeAlAbrir)
{
    const QString base = conexion().ruta();
    const auto indice = [] {
        return abrir_consulta(QStringLiteral("select count(*) from sqlite_master where type = 'index' and "
                                             "name = 'idx_llamadas_fecha' and tbl_name = 'llamadas'"))
            .valor(0, 0)
            .toInt();
    };
    ASSERT_EQ(indice(), 1);
    conexion().insertar(QStringLiteral("llamadas"), {{"fecha", QDate(2026, 3, 1)}, {"nombre", "Eva"}});
    ejecutar_sql(QStringLiteral("drop index idx_llamadas_fecha"));
    ejecutar_sql(QStringLiteral("PRAGMA user_version=1"));
    conexion().cerrar();
    // The update runs on a worker under the loading window, the windows turning.
    QStringList titulos;
    QTimer turnos;
    vigilar_durante_esperas(&turnos);
    QObject::connect(&turnos, &QTimer::timeout, [&] {
        if (trabajo_aparte_en_curso()) titulos << (cargando_visible() ? ventana_cargando()->windowTitle() : QString());
    });
    turnos.start(0);

    ASSERT_TRUE(arranque::instalar_y_abrir_base_datos());

    turnos.stop();
    ASSERT_FALSE(titulos.isEmpty()) << "the update ran on the windows' thread";
    titulos.removeDuplicates();
    // The version's read goes beside the windows as reads do, under no loading window.
    titulos.removeAll(QString());
    // The start-up's own file work, before and after the update, tells itself too.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Preparando los ficheros del programa ..."),
                                    QStringLiteral("Actualizando Base de Datos ...")}));
    EXPECT_FALSE(cargando_visible());
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    EXPECT_EQ(conexion().ruta(), base);
    EXPECT_EQ(version_base_datos(base), version_programa());
    EXPECT_EQ(indice(), 1);
    EXPECT_EQ(abrir_consulta(QStringLiteral("select nombre from llamadas")).texto("nombre"), QStringLiteral("Eva"));
}

// An older workstation never opens, nor takes backwards, a database of a newer
// program; and an older database held by another program is left as it was.
TEST_F(Arranque, UnaBaseQueNoSePuedePonerAlDiaNoSeAbre)
{
    struct Caso {
        const char* nombre;
        int diferencia; // database version minus the program's
        bool ocupada;
        const char* texto;
    };
    const Caso casos[] = {
        {"más nueva", +1, false, "es de una versión más reciente del programa"},
        {"antigua y en uso", -1, true, "Ocurrió un Error al Actualizar, probablemente la base de datos este en uso"},
    };
    conexion().cerrar();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        mensajes.vistos.clear();
        {
            ConexionBD c;
            c.abrir(g_rutas.ruta_base_datos);
            c.ejecutar(QStringLiteral("PRAGMA user_version=%1").arg(version_programa().numero + caso.diferencia));
        }
        const QByteArray antes = leer_fichero(QStringLiteral("database/velmora.db"));
        std::optional<LectorEnCurso> otro;
        if (caso.ocupada) otro.emplace(g_rutas.ruta_base_datos);

        EXPECT_FALSE(arranque::instalar_y_abrir_base_datos());

        otro.reset();
        ASSERT_EQ(mensajes.vistos.size(), 1u);
        EXPECT_TRUE(mensajes.visto(0).texto.contains(QString::fromUtf8(caso.texto)))
            << mensajes.visto(0).texto.toStdString();
        EXPECT_FALSE(conexion().abierta());
        EXPECT_EQ(leer_fichero(QStringLiteral("database/velmora.db")), antes);
        EXPECT_FALSE(QFileInfo::exists(ruta(QStringLiteral("copia")))
                     && !QDir(ruta(QStringLiteral("copia"))).entryList(QDir::Files).isEmpty());
    }
}

// What a program killed half-way left is removed before the next start uses the
// names; a backup copy still being written (recent) is left alone.
TEST_F(Arranque, LosRestosDeUnProgramaInterrumpidoSeQuitan)
{
    conexion().cerrar();
    const QStringList restos = {QStringLiteral("database/velmora.db.nuevo"),
                                QStringLiteral("database/velmora.db.nuevo-journal"),
                                QStringLiteral("database/DBT_0102.db"),
                                QStringLiteral("database/DBT_0102.db-journal"),
                                QStringLiteral("copia/velmora_copia.db.4242-1.tmp"),
                                QStringLiteral("copia/lun/velmora.db.4242-2.tmp-journal")};
    for (const QString& r : restos) {
        escribir_fichero(r, "a medias");
        QFile f(ruta(r));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    escribir_fichero(QStringLiteral("copia/velmora_copia.db.4343-1.tmp"), "copiando ahora");
    // A template of this program's version built from a changed schema text.
    ASSERT_TRUE(QFile::copy(plantilla_bd(), g_rutas.ruta_base_nueva));
    {
        ConexionBD c;
        c.abrir(g_rutas.ruta_base_nueva);
        c.ejecutar(QStringLiteral("PRAGMA application_id=12345"));
    }

    EXPECT_TRUE(arranque::instalar_y_abrir_base_datos());

    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    for (const QString& r : restos) EXPECT_FALSE(QFileInfo::exists(ruta(r))) << r.toStdString();
    EXPECT_TRUE(QFileInfo::exists(ruta(QStringLiteral("copia/velmora_copia.db.4343-1.tmp"))));
    EXPECT_EQ(version_base_datos(g_rutas.ruta_base_datos)->huella, 12345);
    EXPECT_FALSE(hay_plantilla_nueva());
}

// A database folder that cannot be written: the program starts and says so, so
// the user does not learn it from the first lost change.
TEST_F(Arranque, UnaBaseDeSoloLecturaSeAvisaAlArrancar)
{
    conexion().cerrar();
    SinEscritura bloqueo(ruta(QStringLiteral("database")));
    if (!bloqueo.valido()) GTEST_SKIP() << "no way to make a folder unwritable here";

    EXPECT_TRUE(arranque::instalar_y_abrir_base_datos());

    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.visto(0).texto.contains(QStringLiteral("es de solo lectura")))
        << mensajes.visto(0).texto.toStdString();
    EXPECT_EQ(mensajes.visto(0).icono, Icono::Exclamacion);
    EXPECT_TRUE(conexion().abierta());
    conexion().cerrar();
}

// Settings save number k: every value tells which save it came from.
ConfiguracionGeneral ajustes_guardado(int k)
{
    return {QStringLiteral("S%1").arg(k), QStringLiteral("I%1").arg(k), QStringLiteral("+,00"),
            ConfigRecibos{false, QStringLiteral("F%1").arg(k),
                          QString::number(k + 1)}}; // a first invoice number is 1 or more
}

// The notes of settings saves beside config.ini.
QStringList notas_ajustes()
{
    return QDir(ruta_datos(QString()))
        .entryList({QStringLiteral(".guardando-configuracion~*")}, QDir::Files | QDir::Hidden,
                   QDir::Time | QDir::Reversed);
}

// A settings save killed just before its commit: its note is left beside config.ini
// (taken aside as the save's commit starts, the save made to fail there, and put back).
// `antes` minutes ago, for the order of two notes.
void guardado_cortado(int k, int antes = 0)
{
    const QStringList previas = notas_ajustes();
    QString nombre;
    QByteArray nota;
    {
        ConfirmacionVigilada al_confirmar([&] {
            for (const QString& n : notas_ajustes())
                if (!previas.contains(n)) {
                    QFile f(ruta_datos(n));
                    if (f.open(QIODevice::ReadOnly)) nombre = n, nota = f.readAll();
                }
            return false;
        });
        EXPECT_THROW(guardar_configuracion_general(ajustes_guardado(k)), ErrorBD);
    }
    ASSERT_FALSE(nombre.isEmpty()) << "the save wrote no note";
    QFile f(ruta_datos(nombre));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(nota), nota.size());
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-60 * antes), QFileDevice::FileModificationTime));
}

// The save whose values the row, config.ini and the program's receipt settings all
// hold once started; -1 when they differ.
int guardado_al_arrancar()
{
    const auto moneda = leer_moneda();
    const ConfigRecibos r = leer_config_recibos_ajustes();
    bool ok = false;
    const int k = moneda ? moneda->simbolo.mid(1).toInt(&ok) : 0;
    const ConfiguracionGeneral v = ajustes_guardado(k);
    const bool iguales = ok && moneda->impuesto == v.impuesto && moneda->decimales == 0
                         && r.recibos == v.recibos.recibos && r.serie == v.recibos.serie && r.n_fac == v.recibos.n_fac
                         && g_ajustes.simbolo_moneda == v.simbolo && g_ajustes.emitir_recibos == v.recibos.recibos
                         && g_ajustes.serie_factura == v.recibos.serie
                         && g_ajustes.numero_factura_inicial == v.recibos.n_fac;
    return iguales ? k : -1;
}

// A settings save cut by a kill leaves its note: the next start finishes the save it
// tells of, and a later save, which stores every value anew, drops it, so that the
// start never puts older values over newer ones.
TEST_F(Arranque, LaArrancadaTerminaElGuardadoDeAjustesQueSeCorto)
{
    struct Caso {
        const char* nombre;
        std::vector<int> cortados; // saves cut, the earlier first
        int guardado = 0;          // a save made whole after them, when not 0
        int esperado;
    };
    const Caso casos[] = {
        {"una nota al arrancar", {1}, 0, 1},
        {"una nota y después un guardado entero", {1}, 2, 2},
        {"dos notas: gana la última", {1, 2}, 0, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(guardar_configuracion_general(ajustes_guardado(0)), ResultadoConfiguracion::Guardada);
        for (size_t i = 0; i < c.cortados.size(); ++i) guardado_cortado(c.cortados[i], int(c.cortados.size() - i));
        ASSERT_EQ(notas_ajustes().size(), c.cortados.size());
        if (c.guardado) {
            ASSERT_EQ(guardar_configuracion_general(ajustes_guardado(c.guardado)), ResultadoConfiguracion::Guardada);
        }
        conexion().cerrar();

        // The steps of the start that read the settings, in its order.
        arranque::leer_config_recibos();
        ASSERT_TRUE(arranque::instalar_y_abrir_base_datos());
        arranque::leer_moneda_impuesto();

        EXPECT_EQ(guardado_al_arrancar(), c.esperado);
        EXPECT_EQ(notas_ajustes(), QStringList());
        EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'\n').toStdString();
    }
}

TEST_F(Arranque, ListasDeOpcionesUnaSolaVez)
{
    arranque::crear_combos_iniciales();
    const QStringList esperado = {"Combo_Tipo:Piso",           "Combo_Tipo:Bungalow", "Combo_Tipo:Chalet",
                                  "Combo_Tipo:Chalet Adosado", "Combo_Tipo:Terreno",  "Combo_Tipo:Local",
                                  "Combo_Certificado:A",       "Combo_Certificado:B", "Combo_Certificado:C",
                                  "Combo_Certificado:D",       "Combo_Certificado:E", "Combo_Certificado:F",
                                  "Combo_Certificado:G"};
    EXPECT_EQ(combos(), esperado);
    arranque::crear_combos_iniciales();
    EXPECT_EQ(combos(), esperado);
}

TEST_F(Arranque, ConTiposDelUsuarioSoloSeAnadenLasClasesEnergeticas)
{
    conexion().insertar(QStringLiteral("menu_combos"), {{"nombre_combo", "Combo_Tipo"}, {"texto_combo", "Ático"}});
    arranque::crear_combos_iniciales();
    const QStringList c = combos();
    ASSERT_EQ(c.size(), 8);
    EXPECT_EQ(c.first(), QString::fromUtf8("Combo_Tipo:Ático"));
    EXPECT_EQ(c.last(), QStringLiteral("Combo_Certificado:G"));

    // Only energy classes left: the property types are not added again.
    ejecutar_sql(QStringLiteral("delete from menu_combos where nombre_combo='Combo_Tipo'"));
    arranque::crear_combos_iniciales();
    EXPECT_EQ(combos().size(), 7);
}

TEST_F(Arranque, MonedaEImpuesto)
{
    struct Caso {
        bool fila;
        QVariant simbolo, impuesto;
        const char* moneda;
        const char* texto;
    };
    const Caso casos[] = {
        {false, {}, {}, "€", "% IVA"},
        {true, {}, QStringLiteral("% IGIC"), "€", "% IGIC"},
        {true, QStringLiteral("$"), QStringLiteral(""), "$", "% IVA"},
        {true, QStringLiteral("£"), QStringLiteral("VAT"), "£", "VAT"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.moneda);
        ejecutar_sql(QStringLiteral("delete from configuracion_general"));
        if (c.fila)
            conexion().insertar(QStringLiteral("configuracion_general"),
                                {{"nombre", "Agencia"}, {"simbolo", c.simbolo}, {"impuesto", c.impuesto}});
        arranque::leer_moneda_impuesto();
        EXPECT_EQ(g_ajustes.simbolo_moneda, QString::fromUtf8(c.moneda));
        EXPECT_EQ(g_ajustes.texto_impuesto, QString::fromUtf8(c.texto));
    }
    conexion().cerrar(); // a table that cannot be read gives the defaults
    g_ajustes.simbolo_moneda = QStringLiteral("x");
    arranque::leer_moneda_impuesto();
    EXPECT_EQ(g_ajustes.simbolo_moneda, QString::fromUtf8("€"));
    EXPECT_EQ(g_ajustes.texto_impuesto, QStringLiteral("% IVA"));
}

TEST_F(Arranque, FotoDeLaEmpresa)
{
    EXPECT_EQ(arranque::ruta_foto_empresa(), QString());
    escribir_fichero(QStringLiteral("EMPRESA.JPG"), "jpg");
    EXPECT_EQ(arranque::ruta_foto_empresa(), ruta(QStringLiteral("EMPRESA.JPG")));

    // In network mode the photo lives in the shared data folder.
    ASSERT_TRUE(compartida.isValid());
    g_rutas.carpeta_datos = compartida.path() + u'/';
    EXPECT_EQ(arranque::ruta_foto_empresa(), QString());
    escribir_compartido(QStringLiteral("empresa.jpg"), "jpg");
    EXPECT_EQ(QFileInfo(arranque::ruta_foto_empresa()).canonicalFilePath(),
              QFileInfo(compartida.filePath(QStringLiteral("empresa.jpg"))).canonicalFilePath());
}

} // namespace
