/*
 * Takes the program from a bare folder path to an open database, with paths in g_rutas and
 * settings in g_ajustes. preparar_rutas comes first, since later steps build file names from what
 * it stores; colours and receipt settings follow, then the database opens, and only then can the
 * option lists and the currency be read. Disk work other than opening the connection goes through
 * aparte or leer_aparte, while messages and writes to g_ajustes stay with the caller. A failed
 * option list or currency read is logged and start-up goes on, whereas a failed update, opening or
 * version check returns false.
 */
#include "main_window/arranque.h"

#include "contracts/contratos_servicios.h"
#include "core/instalacion.h"
#include "core/lectura_aparte.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/acceso_disco.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/meses.h"
#include "data/registro_fallos.h"
#include "data/rutas.h"
#include "settings/ajustes_servicios.h"

#include <QDir>
#include <QImage>
#include <utility>

namespace velmora::arranque {

namespace {

// "True" / "False" as the settings screen writes them; other texts keep the default.
bool leer_booleano(const QString& texto, bool defecto)
{
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("verdadero")) return true;
    if (t == QLatin1String("false") || t == QLatin1String("falso")) return false;
    bool ok = false;
    // Numbers count too: "-1" and "1" give true and "0" gives false, while "" or "abc" fail the
    // conversion and return defecto.
    const long long n = t.toLongLong(&ok);
    return ok ? n != 0 : defecto;
}

// A start-up step that gave up (another workstation kept the database past the wait,
// say): logged, and told, since the program goes on without what it did.
void avisar_paso_fallido(const QString& paso, const ErrorBD& e)
{
    registrar_fallo(e);
    mensaje(QStringLiteral("Al iniciar el programa no se ha podido %1:\n%2").arg(paso, e.descripcion()),
            Botones::Aceptar, Icono::Exclamacion);
}

} // namespace

void aparte(const QString& que, const std::function<void()>& trabajo)
{
    // The progress object is ignored, so these steps show their text but report no advance.
    trabajo_aparte(que, [&](AvanceTrabajo&) { trabajo(); });
}

void preparar_ficheros()
{
    aparte(QStringLiteral("Preparando los ficheros del programa ..."), [] { escribir_meses_ini(); });
    leer_colores_html();
    leer_config_recibos();
}

void preparar_rutas(const QString& carpeta_programa)
{
    // Stored before the two calls below, which pass only a relative name and depend on the program
    // folder being known.
    g_rutas.carpeta_programa = carpeta_programa;
    g_rutas.ruta_base_datos = ruta_programa(QStringLiteral("database/velmora.db"));
    g_rutas.ruta_base_nueva = ruta_programa(QStringLiteral("velmora.db"));
}

void leer_colores_html()
{
    const QString fichero = ruta_programa(QStringLiteral("colores.ini"));
    const QString seccion = QStringLiteral("Configuracion_Colores");
    // The worker fills this local object and g_ajustes is written only after aparte returns, so
    // the shared settings are not touched from the worker. The five fields are then copied one by
    // one, because assigning the whole object would put the other settings back to their defaults.
    AjustesPrograma leidos;
    aparte(QStringLiteral("Leyendo la configuración ..."), [&] {
        leidos.html_color_letras = leer_ini(seccion, QStringLiteral("color_letras"), fichero, QStringLiteral("0"));
        leidos.html_color_letra_datos = leer_ini(seccion, QStringLiteral("color_letra_datos"), fichero,
                                                 QStringLiteral("0"));
        leidos.html_color_titulo = leer_ini(seccion, QStringLiteral("color_titulo"), fichero, QStringLiteral("0"));
        // The only colour here kept as a number: a missing key gives 12961735, but a text that is
        // no number becomes 0 through toLong.
        leidos.html_color_bordes =
            leer_ini(seccion, QStringLiteral("color_bordes"), fichero, QStringLiteral("12961735")).toLong();
        leidos.html_color_tabla = leer_ini(seccion, QStringLiteral("color_tabla"), fichero, QStringLiteral("16055035"));
    });
    g_ajustes.html_color_letras = leidos.html_color_letras;
    g_ajustes.html_color_letra_datos = leidos.html_color_letra_datos;
    g_ajustes.html_color_titulo = leidos.html_color_titulo;
    g_ajustes.html_color_bordes = leidos.html_color_bordes;
    g_ajustes.html_color_tabla = leidos.html_color_tabla;
}

void leer_config_recibos()
{
    const QString fichero = ruta_datos(QStringLiteral("config.ini"));
    const QString seccion = QStringLiteral("Configuracion_Recibos");
    QString recibos, serie, numero, causa;
    aparte(QStringLiteral("Leyendo la configuración ..."), [&] {
        recibos = leer_ini(seccion, QStringLiteral("Recibos"), fichero, QStringLiteral("True"));
        serie = leer_ini(seccion, QStringLiteral("Serie"), fichero, QString());
        numero = leer_ini(seccion, QStringLiteral("N_Fac"), fichero, QStringLiteral("1"));
        // Asked in the same worker run as the reads, since leer_ini hands back its default without
        // saying whether the key was missing or the file could not be read.
        causa = causa_ini_ilegible(fichero);
    });
    // Stored before any warning is shown, so the settings are already usable while the message is
    // open. A text that is neither a boolean nor a number leaves receipts on.
    g_ajustes.emitir_recibos = leer_booleano(recibos, true);
    g_ajustes.serie_factura = serie;
    g_ajustes.numero_factura_inicial = numero;
    // The defaults would issue receipts where the agency issues invoices: said, never silent.
    if (!causa.isEmpty())
        mensaje(causa
                    + QStringLiteral("\nHasta que se pueda leer, el programa emitirá recibos, sin serie y desde la "
                                     "factura 1."),
                Botones::Aceptar, Icono::Exclamacion);
}

bool instalar_y_abrir_base_datos()
{
    bool nueva = false;
    aparte(QStringLiteral("Preparando los ficheros del programa ..."), [&] {
        quitar_restos();
        nueva = hay_plantilla_nueva();
    });
    // The update runs before this function opens the shared connection, and a false result ends
    // start-up without trying to open anything.
    if (nueva && !ejecutar_actualizar()) return false;

    QString causa, causa_red;
    bool abierta = false;
    {
        // The shared connection belongs to the windows' thread (Qt SQL's rule), which
        // opens it: the file's header and schema read, once per start.
        DiscoPermitido apertura("la apertura de la conexión compartida");
        abierta = abrir_base_datos(&causa, &causa_red);
    }
    // Looked at before abierta because the two are independent: the network database can fail and
    // the local one still open, in which case start-up goes on after these messages. If the local
    // one fails as well, the closing message follows them.
    if (!causa_red.isEmpty()) {
        mensaje(acortar_texto(causa_red), Botones::Aceptar, Icono::Ninguno);
        mensaje(
            QStringLiteral(
                "No se ha podido conectar la base de datos en red, el programa iniciará con la base de datos local."),
            Botones::Aceptar, Icono::Critico);
    }
    if (!abierta) {
        mensaje(QStringLiteral("No se ha podido abrir la base de datos \"%1\":\n%2\nEl programa se cerrará.")
                    .arg(acortar_texto(QDir::toNativeSeparators(g_rutas.ruta_base_datos)), acortar_texto(causa)),
                Botones::Aceptar, Icono::Critico);
        return false;
    }
    // Needs the connection opened above; a rejected version stops start-up before the steps below
    // touch the data folder.
    if (!comprobar_version_base_datos()) return false;
    bool se_puede_escribir = true;
    bool guardado_completado = false;
    aparte(QStringLiteral("Preparando los ficheros del programa ..."), [&] {
        if (!g_rutas.carpeta_datos.isEmpty()) quitar_restos(); // now also in the shared folder
        se_puede_escribir = conexion().se_puede_escribir();
        try {
            // True makes the receipt settings be read again at the end, even in local mode,
            // because preparar_ficheros read them before this save was completed. An ErrorBD
            // leaves it false and is only logged, so the sample template is still installed and
            // start-up continues.
            guardado_completado = completar_guardado_configuracion();
        } catch (const ErrorBD& e) {
            registrar_fallo(e);
        }
        // New receipt templates start from the sample, which must stand in the data folder.
        instalar_plantilla_ejemplo();
    });
    // Only a warning: the function still returns true, and later writes such as those of
    // crear_combos_iniciales have to cope with the refusal.
    if (!se_puede_escribir)
        mensaje(QStringLiteral(
                    "La base de datos \"%1\" es de solo lectura: el fichero o su carpeta no admiten cambios.\n"
                    "El programa se abrirá, pero no podrá guardar nada hasta que se corrijan los permisos.")
                    .arg(QDir::toNativeSeparators(conexion().ruta())),
                Botones::Aceptar, Icono::Exclamacion);
    // The settings screens keep config.ini in the shared data folder: in network
    // mode the receipt settings come from there.
    if (!g_rutas.carpeta_datos.isEmpty() || guardado_completado) leer_config_recibos();
    return true;
}

void crear_combos_iniciales()
{
    // Static, so the lambda below can use both arrays without capturing them.
    static const char* const tipos[] = {"Piso", "Bungalow", "Chalet", "Chalet Adosado", "Terreno", "Local"};
    static const char* const clases[] = {"A", "B", "C", "D", "E", "F", "G"};
    try {
        aparte(QStringLiteral("Creando las listas de opciones iniciales ..."), [] {
            // One transaction covers both lists, so a failure in the second also undoes the first
            // and the next start finds the same counts again.
            Transaccion t(conexion());
            auto anadir = [](const QString& combo, const auto& textos) {
                for (const char* texto : textos)
                    conexion().insertar(QStringLiteral("menu_combos"),
                                        {{QStringLiteral("nombre_combo"), combo},
                                         {QStringLiteral("texto_combo"), QString::fromUtf8(texto)}});
            };
            // Counts the whole table, not just Combo_Tipo: types deleted by the user do not come
            // back while any other option remains. This check must run before the certificates are
            // added, or their 7 rows would make the table look used and the types would be
            // skipped.
            if (abrir_consulta(QStringLiteral("select count(*) as n from menu_combos")).entero(QStringLiteral("n"))
                == 0)
                anadir(QStringLiteral("Combo_Tipo"), tipos);
            // Counted by its own name, so a table that already has other options still receives
            // the certificates. An empty table ends with 6 + 7 = 13 rows, one holding only types
            // gains 7.
            if (abrir_consulta(QStringLiteral("select count(*) as n from menu_combos where nombre_combo=?"),
                               {QStringLiteral("Combo_Certificado")})
                    .entero(QStringLiteral("n"))
                == 0)
                anadir(QStringLiteral("Combo_Certificado"), clases);
            t.confirmar();
        });
    } catch (const ErrorBD& e) {
        // The lists stay as they were; the next start tries again. A database that takes
        // no write has been told already (its file looked at beside the windows).
        bool se_puede_escribir = true;
        // If this look at the file fails too, se_puede_escribir stays true and the user is told of
        // the original error rather than left uninformed.
        try {
            const ConexionBD& compartida = conexion();
            se_puede_escribir = leer_aparte([&compartida] { return compartida.se_puede_escribir(); });
        } catch (const ErrorBD&) {}
        if (!se_puede_escribir) {
            registrar_fallo(e);
            return;
        }
        avisar_paso_fallido(QStringLiteral("crear las listas de opciones iniciales (tipos de inmueble y "
                                           "certificados energéticos); se intentará en el próximo inicio"),
                            e);
    }
}

void leer_moneda_impuesto()
{
    // Set before reading, so a failed query, an empty table or an empty column leaves a usable
    // text.
    g_ajustes.simbolo_moneda = QStringLiteral("€");
    g_ajustes.texto_impuesto = QStringLiteral("% IVA");
    try {
        const auto [simbolo, impuesto] = leer_aparte([] {
            const Consulta c = abrir_consulta(QStringLiteral("select simbolo, impuesto from configuracion_general"));
            return c.eof() ? std::pair<QString, QString>()
                           : std::pair(c.texto(QStringLiteral("simbolo")), c.texto(QStringLiteral("impuesto")));
        });
        // Each value is replaced on its own: a row with "$" and an empty tax gives "$" and "%
        // IVA".
        if (!simbolo.isEmpty()) g_ajustes.simbolo_moneda = simbolo;
        if (!impuesto.isEmpty()) g_ajustes.texto_impuesto = impuesto;
    } catch (const ErrorBD& e) {
        // Logged without a message, since the defaults above already stand.
        registrar_fallo(e);
    }
}

QString ruta_foto_empresa() { return buscar_fichero(ruta_datos(QStringLiteral("empresa.jpg"))); }

QImage foto_empresa()
{
    // Without the picture, no image (and no warning of a file with no name).
    return leer_aparte([] {
        // The search for the file also touches the disk, so it is done inside the reader. QImage,
        // unlike QPixmap, can be loaded outside the windows' thread.
        const QString ruta = ruta_foto_empresa();
        return ruta.isEmpty() ? QImage() : QImage(ruta);
    });
}

} // namespace velmora::arranque
