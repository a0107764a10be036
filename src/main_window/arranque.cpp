#include "main_window/arranque.h"

#include "contracts/contratos_servicios.h"
#include "core/instalacion.h"
#include "core/servicios.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/registro_fallos.h"
#include "data/rutas.h"
#include "settings/ajustes_servicios.h"

#include <QDir>

namespace velmora::arranque {

namespace {

// "True" / "False" as the settings screen writes them; other texts keep the default.
bool leer_booleano(const QString& texto, bool defecto)
{
    const QString t = texto.trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("verdadero")) return true;
    if (t == QLatin1String("false") || t == QLatin1String("falso")) return false;
    bool ok = false;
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

void preparar_rutas(const QString& carpeta_programa)
{
    g_rutas.carpeta_programa = carpeta_programa;
    g_rutas.ruta_base_datos = ruta_programa(QStringLiteral("database/velmora.db"));
    g_rutas.ruta_base_nueva = ruta_programa(QStringLiteral("velmora.db"));
}

void leer_colores_html()
{
    const QString fichero = ruta_programa(QStringLiteral("colores.ini"));
    const QString seccion = QStringLiteral("Configuracion_Colores");
    g_ajustes.html_color_letras = leer_ini(seccion, QStringLiteral("color_letras"), fichero, QStringLiteral("0"));
    g_ajustes.html_color_letra_datos = leer_ini(seccion, QStringLiteral("color_letra_datos"), fichero,
                                                QStringLiteral("0"));
    g_ajustes.html_color_titulo = leer_ini(seccion, QStringLiteral("color_titulo"), fichero, QStringLiteral("0"));
    g_ajustes.html_color_bordes =
        leer_ini(seccion, QStringLiteral("color_bordes"), fichero, QStringLiteral("12961735")).toLong();
    g_ajustes.html_color_tabla = leer_ini(seccion, QStringLiteral("color_tabla"), fichero, QStringLiteral("16055035"));
}

void leer_config_recibos()
{
    const QString fichero = ruta_datos(QStringLiteral("config.ini"));
    const QString seccion = QStringLiteral("Configuracion_Recibos");
    g_ajustes.emitir_recibos =
        leer_booleano(leer_ini(seccion, QStringLiteral("Recibos"), fichero, QStringLiteral("True")), true);
    g_ajustes.serie_factura = leer_ini(seccion, QStringLiteral("Serie"), fichero, QString());
    g_ajustes.numero_factura_inicial = leer_ini(seccion, QStringLiteral("N_Fac"), fichero, QStringLiteral("1"));
    // The defaults would issue receipts where the agency issues invoices: said, never silent.
    if (const QString causa = causa_ini_ilegible(fichero); !causa.isEmpty())
        mensaje(causa
                    + QStringLiteral("\nHasta que se pueda leer, el programa emitirá recibos, sin serie y desde la "
                                     "factura 1."),
                Botones::Aceptar, Icono::Exclamacion);
}

bool instalar_y_abrir_base_datos()
{
    quitar_restos();
    if (hay_plantilla_nueva() && !ejecutar_actualizar()) return false;

    QString causa, causa_red;
    const bool abierta = abrir_base_datos(&causa, &causa_red);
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
    if (!comprobar_version_base_datos()) return false;
    if (!g_rutas.carpeta_datos.isEmpty()) quitar_restos(); // now also in the shared folder
    if (!conexion().se_puede_escribir())
        mensaje(QStringLiteral(
                    "La base de datos \"%1\" es de solo lectura: el fichero o su carpeta no admiten cambios.\n"
                    "El programa se abrirá, pero no podrá guardar nada hasta que se corrijan los permisos.")
                    .arg(QDir::toNativeSeparators(conexion().ruta())),
                Botones::Aceptar, Icono::Exclamacion);
    bool guardado_completado = false;
    try {
        guardado_completado = completar_guardado_configuracion();
    } catch (const ErrorBD& e) {
        registrar_fallo(e);
    }
    // The settings screens keep config.ini in the shared data folder: in network
    // mode the receipt settings come from there.
    if (!g_rutas.carpeta_datos.isEmpty() || guardado_completado) leer_config_recibos();
    // New receipt templates start from the sample, which must stand in the data folder.
    instalar_plantilla_ejemplo();
    return true;
}

void crear_combos_iniciales()
{
    static const char* const tipos[] = {"Piso", "Bungalow", "Chalet", "Chalet Adosado", "Terreno", "Local"};
    static const char* const clases[] = {"A", "B", "C", "D", "E", "F", "G"};
    try {
        Transaccion t(conexion());
        auto anadir = [](const QString& combo, const auto& textos) {
            for (const char* texto : textos)
                conexion().insertar(QStringLiteral("menu_combos"),
                                    {{QStringLiteral("nombre_combo"), combo},
                                     {QStringLiteral("texto_combo"), QString::fromUtf8(texto)}});
        };
        if (abrir_consulta(QStringLiteral("select count(*) as n from menu_combos")).entero(QStringLiteral("n")) == 0)
            anadir(QStringLiteral("Combo_Tipo"), tipos);
        if (abrir_consulta(QStringLiteral("select count(*) as n from menu_combos where nombre_combo=?"),
                           {QStringLiteral("Combo_Certificado")})
                .entero(QStringLiteral("n"))
            == 0)
            anadir(QStringLiteral("Combo_Certificado"), clases);
        t.confirmar();
    } catch (const ErrorBD& e) {
        // The lists stay as they were; the next start tries again. A database that takes
        // no write has been told already.
        if (!conexion().se_puede_escribir()) {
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
    g_ajustes.simbolo_moneda = QStringLiteral("€");
    g_ajustes.texto_impuesto = QStringLiteral("% IVA");
    try {
        const Consulta c = abrir_consulta(QStringLiteral("select simbolo, impuesto from configuracion_general"));
        if (c.eof()) return;
        if (!c.texto(QStringLiteral("simbolo")).isEmpty())
            g_ajustes.simbolo_moneda = c.texto(QStringLiteral("simbolo"));
        if (!c.texto(QStringLiteral("impuesto")).isEmpty())
            g_ajustes.texto_impuesto = c.texto(QStringLiteral("impuesto"));
    } catch (const ErrorBD& e) {
        registrar_fallo(e);
    }
}

QString ruta_foto_empresa() { return buscar_fichero(ruta_datos(QStringLiteral("empresa.jpg"))); }

} // namespace velmora::arranque
