#include "data/rutas.h"

#include "data/base_datos.h"
#include "data/cp1252.h"
#include "data/ficheros.h"

#include <QDir>
#include <QFile>

namespace velmora {

namespace {

QString unir_ruta(QString base, QString nombre)
{
    nombre.replace(u'\\', u'/');
    if (base.isEmpty()) return nombre;
    if (!base.endsWith(u'/')) base += u'/';
    while (nombre.startsWith(u'/')) nombre.remove(0, 1);
    return base + nombre;
}

// One value of a comma-separated line: quoted ("...", a comma inside belongs to
// the value) or unquoted (up to the next comma or line end). Leading blanks are
// skipped. Returns false at the end of the text.
bool leer_valor(const QString& t, int& pos, QString& valor)
{
    while (pos < t.size() && (t[pos] == u' ' || t[pos] == u'\t')) ++pos;
    if (pos >= t.size()) return false;
    QString v;
    if (t[pos] == u'"') {
        const int fin = t.indexOf(u'"', pos + 1);
        if (fin < 0) {
            v = t.mid(pos + 1);
            pos = t.size();
        } else {
            v = t.mid(pos + 1, fin - pos - 1);
            pos = fin + 1;
        }
        // Skip up to the delimiter.
        while (pos < t.size() && t[pos] != u',' && t[pos] != u'\n' && t[pos] != u'\r') ++pos;
    } else {
        const int inicio = pos;
        while (pos < t.size() && t[pos] != u',' && t[pos] != u'\n' && t[pos] != u'\r') ++pos;
        v = t.mid(inicio, pos - inicio);
        while (v.endsWith(u' ') || v.endsWith(u'\t')) v.chop(1);
    }
    if (pos < t.size()) {
        if (t[pos] == u',') ++pos;
        else {
            if (t[pos] == u'\r') ++pos;
            if (pos < t.size() && t[pos] == u'\n') ++pos;
        }
    }
    valor = v;
    return true;
}

// Text as the network settings screen (or a person) writes it: no control
// characters other than tabs and line ends, nothing that failed to decode. A
// damaged or binary file is not text, and its bytes are no path to show anyone.
bool es_texto(const QString& t)
{
    for (const QChar c : t) {
        if (c == u'\t' || c == u'\r' || c == u'\n') continue;
        if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter || c.isNonCharacter())
            return false;
    }
    return true;
}

} // namespace

QString ruta_programa(const QString& nombre) { return unir_ruta(g_rutas.carpeta_programa, nombre); }

QString ruta_datos(const QString& nombre)
{
    if (!g_rutas.carpeta_datos.isEmpty()) return unir_ruta(g_rutas.carpeta_datos, nombre);
    return unir_ruta(g_rutas.carpeta_programa, nombre);
}

void crear_carpeta_datos(const QString& nombre)
{
    const QString ruta = ruta_datos(nombre);
    if (existe_carpeta(ruta)) return;
    const QString causa = crear_carpeta(ruta);
    // Another workstation may have made it meanwhile.
    if (!causa.isEmpty() && !existe_carpeta(ruta))
        throw ErrorBD(QStringLiteral("No se ha podido crear la carpeta \"%1\": %2.").arg(ruta, causa));
}

void leer_fichero_red()
{
    QFile f(ruta_programa(QStringLiteral("red.txt")));
    if (!f.open(QIODevice::ReadOnly)) return;
    const QString t = decodificar_texto(f.readAll());
    if (!es_texto(t)) return; // unreadable: local mode, as without the file
    int pos = 0;
    QString v;
    if (leer_valor(t, pos, v)) g_rutas.base_datos_red = v;
    else return;
    if (leer_valor(t, pos, v)) g_rutas.carpeta_datos = v;
}

bool abrir_base_datos(QString* error, QString* error_red)
{
    leer_fichero_red();
    if (!g_rutas.base_datos_red.isEmpty()) {
        try {
            conexion().abrir(g_rutas.base_datos_red);
            return true;
        } catch (const ErrorBD& e) {
            // The local database takes over, with the program's own data folder.
            if (error_red) *error_red = e.descripcion();
            g_rutas.carpeta_datos.clear();
            g_rutas.base_datos_red.clear();
        }
    }
    try {
        conexion().abrir(g_rutas.ruta_base_datos);
        return true;
    } catch (const ErrorBD& e) {
        if (error) *error = e.descripcion();
        return false;
    }
}

} // namespace velmora
