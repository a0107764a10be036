/*
 * Reads and writes the settings behind the shop-window sheets: colours and fonts as keys of an ini
 * file, the fixed table of templates, and two small text files of quoted or bare fields. Ini saves
 * compare the new values with those the screen showed and pass on the keys that differ. The text
 * files are read through lineas_fichero and campos_linea and replaced whole on saving; their slots
 * are known only by position, so an empty slot still takes up a line. A text file that cannot be
 * opened reads as having no lines, whereas a failed write throws.
 */
#include "shop_window/escaparate_datos.h"

#include "data/acceso_disco.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/cp1252.h"
#include "data/ficheros.h"
#include "data/ini.h"
#include "data/rutas.h"

#include <QFile>

namespace velmora {

namespace {

const QString SECCION_COLORES = QStringLiteral("Configuracion_Colores");
const QString SECCION_LETRA = QStringLiteral("Configuracion_Letra");
// Paired by index with CLAVES_TAMANO and with the arrays of LetrasEscaparate: 0 company, 1
// property, 2 other text. Reordering one list alone would swap the stored settings.
const std::array<QString, 3> CLAVES_LETRA = {QStringLiteral("Letra_Empresa"), QStringLiteral("Letra_Vivienda"),
                                             QStringLiteral("Letra_Otros")};
const std::array<QString, 3> CLAVES_TAMANO = {QStringLiteral("Tamaño_Empresa"), QStringLiteral("Tamaño_Vivienda"),
                                              QStringLiteral("Tamaño_Otros")};

// The fields of a sequential-file line: quoted texts (commas inside quotes kept) or bare values.
QStringList campos_linea(const QString& linea)
{
    // Quotes are dropped and only switch the comma rule on and off. The line "a, b", 12 , gives
    // three fields: a, b as one text, then 12 without its blanks, then an empty one.
    QStringList r;
    QString actual;
    bool entre_comillas = false, citado = false;
    for (QChar c : linea) {
        if (c == u'"') {
            entre_comillas = !entre_comillas;
            citado = true;
        } else if (c == u',' && !entre_comillas) {
            // A field that held a quote keeps its blanks; a bare one is trimmed.
            r << (citado ? actual : actual.trimmed());
            actual.clear();
            citado = false;
        } else {
            actual += c;
        }
    }
    // The last field has no comma after it, so it is added here. An empty line therefore yields
    // one empty field, never none, and the readers below count on that to keep later slots in
    // place.
    r << (citado ? actual : actual.trimmed());
    return r;
}

// The lines of a small text file of the older screen; none when it cannot be read.
QStringList lineas_fichero(const QString& ruta)
{
    acceso_disco("lectura", ruta);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QString texto = decodificar_texto(f.readAll());
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lineas = texto.split(u'\n');
    // A final line break leaves an empty piece after the split, which is not a line. Just one is
    // removed, so blank lines that stand for empty slots survive.
    if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    return lineas;
}

// Replaces the file whole (a temporary file renamed over it).
void escribir_fichero_entero(const QString& ruta, const QString& texto)
{
    // escribir_entero returns the cause of a failure, and an empty text on success.
    if (const QString causa = escribir_entero(ruta, texto.toUtf8()); !causa.isEmpty())
        throw ErrorBD(QStringLiteral("No se ha podido escribir \"%1\": %2").arg(ruta, causa));
}

} // namespace

// --- colours and fonts ------------------------------------------------------------------------

QString fichero_escaparate_ini() { return ruta_programa(QStringLiteral("escaparate.ini")); }

ColoresEscaparate leer_colores_escaparate()
{
    // A default-built object supplies the fallback for each key, so the defaults stay defined in
    // the struct alone.
    const ColoresEscaparate d;
    const QString f = fichero_escaparate_ini();
    ColoresEscaparate c;
    c.letras = leer_color_ini(SECCION_COLORES, QStringLiteral("color_letras"), f, d.letras);
    c.letra_datos = leer_color_ini(SECCION_COLORES, QStringLiteral("color_letra_datos"), f, d.letra_datos);
    c.titulo = leer_color_ini(SECCION_COLORES, QStringLiteral("color_titulo"), f, d.titulo);
    c.bordes = leer_color_ini(SECCION_COLORES, QStringLiteral("color_bordes"), f, d.bordes);
    c.tabla = leer_color_ini(SECCION_COLORES, QStringLiteral("color_tabla"), f, d.tabla);
    return c;
}

namespace {
ClavesIni claves_colores(const ColoresEscaparate& c)
{
    // The qualification is needed: inside this unnamed namespace the plain name finds this
    // one-argument function and hides the other. The five values share one type, so a swapped pair
    // would still compile and store colours under the wrong keys.
    return velmora::claves_colores(c.titulo, c.letra_datos, c.letras, c.bordes, c.tabla);
}
} // namespace

void guardar_colores_escaparate(const ColoresEscaparate& c, const std::optional<ColoresEscaparate>& mostrados)
{
    escribir_colores_ini(fichero_escaparate_ini(), claves_colores(c),
                         mostrados ? claves_colores(*mostrados) : ClavesIni());
}

void poner_colores_hoja(const ColoresEscaparate& c)
{
    // Four of the values are kept as decimal text and the border colour as a number. Saving the
    // colours only touches the ini file, so this has to be called as well for the layouts to see
    // them.
    g_ajustes.html_color_titulo = QString::number(c.titulo);
    g_ajustes.html_color_letras = QString::number(c.letras);
    g_ajustes.html_color_letra_datos = QString::number(c.letra_datos);
    g_ajustes.html_color_tabla = QString::number(c.tabla);
    g_ajustes.html_color_bordes = c.bordes;
}

LetrasEscaparate leer_letras_escaparate()
{
    const QString f = fichero_escaparate_ini();
    LetrasEscaparate l;
    for (int i = 0; i < 3; ++i) {
        // A missing key gives an empty text; sizes stay text too.
        l.letra[i] = leer_ini(SECCION_LETRA, CLAVES_LETRA[i], f, QString());
        l.tamano[i] = leer_ini(SECCION_LETRA, CLAVES_TAMANO[i], f, QString());
    }
    return l;
}

namespace {
ClavesIni claves_letras(const LetrasEscaparate& l)
{
    ClavesIni claves;
    for (int i = 0; i < 3; ++i)
        claves << std::pair(CLAVES_LETRA[i], l.letra[i]) << std::pair(CLAVES_TAMANO[i], l.tamano[i]);
    return claves;
}
} // namespace

void guardar_letras_escaparate(const LetrasEscaparate& l, const std::optional<LetrasEscaparate>& mostrados)
{
    const QString f = fichero_escaparate_ini();
    // The same pair builder serves both sides of the comparison, so changing only the company font
    // passes on Letra_Empresa alone.
    escribir_claves_ini(
        SECCION_LETRA,
        claves_cambiadas(SECCION_LETRA, mostrados ? claves_letras(*mostrados) : ClavesIni(), claves_letras(l), f), f);
}

// --- templates ---------------------------------------------------------------------------------

const std::array<PlantillaEscaparate, 14>& plantillas_escaparate()
{
    using D = DisenoEscaparate;
    // Each row lists Imagen_Principal first, then Mini_Imagen1 to 6. {O, 1, 2, O, O, N, N} hides
    // the large box, puts photo 1 in Mini_Imagen1 and photo 2 in Mini_Imagen2, hides the next two,
    // and says the layout lacks the last two. A slot number must not exceed the row's photo count.
    constexpr int O = CAJA_OCULTA, N = SIN_CAJA;
    // Built once and kept until the program ends, so the pointers plantilla_por_nombre returns
    // stay valid. The size must follow the rows: with one row fewer, a nameless template would
    // remain at the end.
    static const std::array<PlantillaEscaparate, 14> t = {{
        {QStringLiteral("Ficha Escaparate 1 Foto"), 1, D::Moderno, {1, O, O, O, O, N, N}},
        {QStringLiteral("Ficha Escaparate 2 Fotos"), 2, D::Moderno, {O, 1, 2, O, O, N, N}},
        {QStringLiteral("Ficha Escaparate 4 Fotos"), 4, D::Moderno, {O, 1, 2, 3, 4, N, N}},
        {QStringLiteral("Ficha + Opciones 1 Foto"), 1, D::Iconos, {1, O, O, O, O, N, N}},
        {QStringLiteral("Ficha + Opciones 2 Fotos"), 2, D::Iconos, {O, 1, 2, O, O, N, N}},
        {QStringLiteral("Ficha + Opciones 4 Fotos"), 4, D::Iconos, {O, 1, 2, 3, 4, N, N}},
        {QStringLiteral("Multiidioma 1 Foto"), 1, D::MultiIdioma, {1, O, O, O, O, N, N}},
        {QStringLiteral("Multiidioma 2 Fotos"), 2, D::MultiIdioma, {O, 1, 2, O, O, N, N}},
        {QStringLiteral("Multiidioma 4 Fotos"), 4, D::MultiIdioma, {O, 1, 2, 3, 4, N, N}},
        {QStringLiteral("Ficha Apaisada 1 Foto"), 1, D::Apaisado, {1, O, O, O, O, N, N}},
        {QStringLiteral("Ficha Apaisada 2 Fotos"), 2, D::Apaisado, {O, 1, 2, O, O, N, N}},
        {QStringLiteral("Ficha Apaisada 4 Fotos"), 4, D::Apaisado, {O, 1, 2, 3, 4, N, N}},
        {QStringLiteral("Ficha Apaisada 5 Fotos"), 5, D::Apaisado_A, {1, 2, 3, 4, 5, N, N}},
        {QStringLiteral("Ficha Apaisada 6 Fotos"), 6, D::Apaisado6Fotos, {N, 1, 2, 3, 4, 5, 6}},
    }};
    return t;
}

const PlantillaEscaparate* plantilla_por_nombre(const QString& nombre)
{
    for (const PlantillaEscaparate& p : plantillas_escaparate())
        if (p.nombre == nombre) return &p;
    return nullptr;
}

// --- the older sheet screen -----------------------------------------------------------------------

QString carpeta_fotos_escaparate() { return ruta_datos(QStringLiteral("fotos/")); }

QString nombre_foto_escaparate(qint64 id_casa, int k, const QString& extension)
{
    // The pattern adds no dot, so the extension must bring its own: 57, 0 and ".jpg" give
    // "57-0.jpg".
    return QStringLiteral("%1-%2%3").arg(id_casa).arg(k).arg(extension);
}

std::optional<QString> extension_foto_escaparate(const QString& ruta)
{
    // Four characters are compared, so "FOTO.JPG" gives ".jpg" while a name ending in ".jpeg" is
    // refused.
    const QString e = ruta.right(4).toLower();
    if (e == QLatin1String(".jpg") || e == QLatin1String(".gif")) return e;
    return std::nullopt;
}

namespace {
QString ruta_lista_fotos(qint64 id_casa) { return carpeta_fotos_escaparate() + QString::number(id_casa) + ".txt"; }
} // namespace

std::array<QString, 4> leer_lista_fotos(qint64 id_casa)
{
    std::array<QString, 4> r;
    const QStringList lineas = lineas_fichero(ruta_lista_fotos(id_casa));
    // Counts fields, not lines: four names on a single line fill the slots just as well, and
    // anything after the fourth is ignored.
    int k = 0;
    for (const QString& l : lineas) {
        for (const QString& campo : campos_linea(l)) {
            if (k == 4) return r;
            r[k++] = campo;
        }
    }
    return r;
}

void guardar_lista_fotos(qint64 id_casa, const std::array<QString, 4>& fotos)
{
    QString texto;
    for (const QString& f : fotos) {
        QString limpio = f;
        limpio.remove(u'"'); // a quote would end the field early; the names never hold one
        // Written for an empty name too, as a pair of quotes, so that the names after it keep
        // their slots.
        texto += u'"' + limpio + QStringLiteral("\"\r\n");
    }
    escribir_fichero_entero(ruta_lista_fotos(id_casa), texto);
}

QString fichero_escaparate_conf() { return ruta_datos(QStringLiteral("escaparate.conf")); }

ColoresConf leer_escaparate_conf(const ColoresConf& actuales)
{
    // Starts from the current values and overwrites only what reads as a number from 0 to
    // 16777215. A slot saved as empty therefore comes back with the value `actuales` had, not as
    // empty.
    ColoresConf r = actuales;
    QStringList campos;
    for (const QString& l : lineas_fichero(fichero_escaparate_conf())) campos << campos_linea(l);
    for (int i = 0; i < 4 && i < campos.size(); ++i) {
        bool ok = false;
        const long n = campos[i].trimmed().toLong(&ok);
        if (ok && n >= 0 && n <= 0xFFFFFF) r[i] = n;
    }
    return r;
}

void guardar_escaparate_conf(const ColoresConf& c, const std::array<bool, 4>& de_paleta)
{
    QString texto;
    for (int i = 0; i < 4; ++i) {
        // The test is whether the slot holds a value, so black (0) is written. Slots 255 from the
        // palette, none, 0, none become the lines "255" in quotes, blank, 0, blank.
        if (c[i]) texto += de_paleta[i] ? u'"' + QString::number(*c[i]) + u'"' : QString::number(*c[i]);
        texto += QStringLiteral("\r\n");
    }
    escribir_fichero_entero(fichero_escaparate_conf(), texto);
}

} // namespace velmora
