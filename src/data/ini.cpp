#include "data/ini.h"

#include "data/acceso_disco.h"
#include "data/cp1252.h"
#include "data/error_bd.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>
#include <QStringList>

#include <QStringEncoder>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <sys/stat.h>

namespace velmora {

namespace {

constexpr int largo_maximo = 399;
// Far above any settings file: a larger one is something else, and is never read.
constexpr qint64 tamano_maximo = 1 << 20;

// An INI file as lines, with what is needed to write each line back as it was: its own
// line end and the file's encoding.
struct FicheroIni {
    QStringList lineas;                       // without their ends
    QStringList fines;                        // each line's own end: "\r\n", "\n", or "" for a last line without one
    QString fin_linea = QStringLiteral("\n"); // of a line added
    // The byte-order mark as it was, and the encoding it names.
    QByteArray marca;
    std::optional<QStringConverter::Encoding> codificacion_marca;
    bool cp1252 = false; // neither marked nor in UTF-8: Windows-1252 bytes
    // Why a file that is there could not be read, as the end of a sentence; "" when read
    // or missing.
    QString ilegible;
};

// A control character other than a tab or a line break, which no settings text holds
// (a binary file read as Windows-1252 gives characters all the same).
bool es_control_ajeno(QChar c)
{
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7F && u <= 0x9F);
}

// Why bytes read from a settings file are no settings text; "" when they are. Such a
// file is never rewritten: its bytes would not come back as they were.
QString que_no_es_texto(const QByteArray& bytes)
{
    // A byte-order mark names its encoding (Notepad saves "Unicode" as UTF-16, NULs and all).
    const auto bom = QStringConverter::encodingForData(bytes);
    if (!bom || *bom == QStringConverter::Utf8) {
        if (bytes.contains('\0')) return QStringLiteral("contiene bytes nulos, no es un fichero de texto");
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString en_utf8 = utf8.decode(bytes); // decoded when taken
        // Read as Windows-1252: the five bytes that code page leaves unassigned are no text of it.
        if (utf8.hasError())
            for (const char c : bytes)
                if (const auto b = static_cast<unsigned char>(c);
                    b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                    return QStringLiteral("no está en UTF-8 ni en Windows-1252, no es un fichero de texto");
    }
    const QString texto = decodificar_texto(bytes);
    if (std::any_of(texto.cbegin(), texto.cend(), es_control_ajeno))
        return QStringLiteral("contiene caracteres de control, no es un fichero de texto");
    return {};
}

QString demasiado_grande() { return QStringLiteral("mide más de 1 MB, no es un fichero de configuración"); }

bool es_texto_de_ajustes(const FicheroIni& f);

FicheroIni cargar(const QString& ruta)
{
    acceso_disco("lectura de configuración", ruta);
    FicheroIni f;
    QFile fichero(ruta);
    // A file whose folder cannot be searched is there for all anyone can tell: unread,
    // never missing.
    struct stat datos {};
    if (::stat(QFile::encodeName(ruta).constData(), &datos) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) f.ilegible = causa_lectura_fichero(errno);
        return f;
    }
    // A folder (or a device, a pipe) of that name holds no keys: unread, never missing,
    // so that its defaults are not taken for the file's values; and never opened.
    if (!S_ISREG(datos.st_mode)) {
        f.ilegible = que_no_es_fichero(ruta);
        return f;
    }
    // Nor is a file far larger than settings ever are read, which would take seconds.
    if (datos.st_size > tamano_maximo) {
        f.ilegible = demasiado_grande();
        return f;
    }
    errno = 0;
    if (!fichero.open(QIODevice::ReadOnly)) {
        f.ilegible = causa_lectura_fichero(errno ? errno : EACCES);
        return f;
    }
    // One that grew meanwhile is read no further than the limit.
    QByteArray bytes = fichero.read(tamano_maximo + 1);
    if (fichero.error() != QFileDevice::NoError) {
        f.ilegible = causa_lectura_fichero(errno ? errno : EIO);
        return f;
    }
    if (bytes.size() > tamano_maximo) f.ilegible = demasiado_grande();
    else f.ilegible = que_no_es_texto(bytes);
    if (!f.ilegible.isEmpty()) return f;
    QString texto;
    if (const auto marca = QStringConverter::encodingForData(bytes)) {
        QStringDecoder d(*marca); // the mark is no part of the text
        texto = d.decode(bytes);
        f.codificacion_marca = *marca;
        f.marca = bytes.left(*marca == QStringConverter::Utf8                                             ? 3
                             : *marca == QStringConverter::Utf16LE || *marca == QStringConverter::Utf16BE ? 2
                                                                                                          : 4);
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        texto = utf8.decode(bytes);
        f.cp1252 = utf8.hasError();
        if (f.cp1252) texto = decodificar_texto(bytes);
    }
    if (texto.contains(QStringLiteral("\r\n"))) f.fin_linea = QStringLiteral("\r\n");
    // A line ends at LF, CR LF included; a CR alone belongs to its line's value.
    qsizetype desde = 0;
    while (desde < texto.size()) {
        const qsizetype lf = texto.indexOf(u'\n', desde);
        if (lf < 0) {
            f.lineas << texto.mid(desde);
            f.fines << QString();
            break;
        }
        const bool cr = lf > desde && texto[lf - 1] == u'\r';
        f.lineas << texto.mid(desde, lf - desde - (cr ? 1 : 0));
        f.fines << (cr ? QStringLiteral("\r\n") : QStringLiteral("\n"));
        desde = lf + 1;
    }
    if (!es_texto_de_ajustes(f))
        f.ilegible = QStringLiteral("no tiene ninguna sección, no es un fichero de configuración");
    return f;
}

// Why a file there could not be read, so that it is not written from nothing.
QString causa_lectura(const FicheroIni& f)
{
    return QStringLiteral("No se ha podido leer el fichero (%1) y se perderían sus demás claves").arg(f.ilegible);
}

// The file's bytes: each line with its own end, in the file's own encoding, so that a
// line left alone comes back byte for byte. A Windows-1252 file that cannot hold a
// value written is written in UTF-8 whole, every character kept.
QByteArray codificar(const FicheroIni& f)
{
    QString texto;
    for (qsizetype i = 0; i < f.lineas.size(); ++i) texto += f.lineas[i] + f.fines[i];
    if (f.codificacion_marca) {
        QStringEncoder e(*f.codificacion_marca);
        return f.marca + e.encode(texto);
    }
    if (f.cp1252) {
        QByteArray bytes;
        bytes.reserve(texto.size());
        for (const QChar c : texto) {
            const auto b = byte_cp1252(c);
            if (!b) return texto.toUtf8();
            bytes += char(*b);
        }
        return bytes;
    }
    return texto.toUtf8();
}

// "" when written, else the cause; a file that cannot be written stays as it was.
QString guardar(const FicheroIni& f, const QString& ruta)
{
    EscrituraEntera fichero(ruta);
    fichero.permitir_escritura_directa();
    if (fichero.abrir() && fichero.escribir(codificar(f)) && fichero.terminar()) return {};
    return fichero.causa();
}

bool es_seccion(const QString& linea, QString& nombre)
{
    const QString t = linea.trimmed();
    if (!t.startsWith(u'[')) return false;
    const int fin = t.indexOf(u']');
    nombre = (fin < 0 ? t.mid(1) : t.mid(1, fin - 1)).trimmed();
    return true;
}

bool es_clave(const QString& linea, QString& clave, QString& valor)
{
    const QString t = linea.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'[')) return false;
    const int igual = t.indexOf(u'=');
    if (igual < 0) return false;
    clave = t.left(igual).trimmed();
    valor = t.mid(igual + 1).trimmed();
    return true;
}

bool igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Index of the first header of the section, -1 when missing.
int buscar_seccion(const FicheroIni& f, const QString& seccion)
{
    QString nombre;
    for (int i = 0; i < f.lineas.size(); ++i)
        if (es_seccion(f.lineas[i], nombre) && igual(nombre, seccion)) return i;
    return -1;
}

// One past the last line of the section that starts at `inicio`.
int fin_seccion(const FicheroIni& f, int inicio)
{
    QString nombre;
    int i = inicio + 1;
    while (i < f.lineas.size() && !es_seccion(f.lineas[i], nombre)) ++i;
    return i;
}

QString quitar_comillas(QString v)
{
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) v = v.mid(1, v.size() - 2);
    return v;
}

// A value as the reader gives it back from a key line's text.
QString valor_leido(const QString& escrito) { return quitar_comillas(escrito).left(largo_maximo); }

// A file with something in it but no section holds no key a reader finds (random bytes,
// a document saved under the name): no settings text. An empty one, or one of comments,
// is settings all the same.
bool es_texto_de_ajustes(const FicheroIni& f)
{
    bool algo = false;
    QString nombre;
    for (const QString& l : f.lineas) {
        const QString t = l.trimmed();
        if (t.isEmpty() || t.startsWith(u';')) continue;
        if (es_seccion(l, nombre) && t.contains(u']')) return true;
        algo = true;
    }
    return !algo;
}

// Adds `linea` at `posicion`, with the file's line end; the line before it, when it was
// the last one and had no end, takes one.
void anadir_linea(FicheroIni& f, qsizetype posicion, const QString& linea)
{
    if (posicion > 0 && f.fines[posicion - 1].isEmpty()) f.fines[posicion - 1] = f.fin_linea;
    f.lineas.insert(posicion, linea);
    f.fines.insert(posicion, f.fin_linea);
}

// Puts `valor` under `clave` of `seccion`, adding the key or the section when missing.
void poner_clave(FicheroIni& f, const QString& seccion, const QString& clave, const QString& valor)
{
    // A line break inside the value would start a line of its own in the file: a line
    // ends at LF (CR LF included). A CR alone inside a line is read as part of its value
    // (a file written by another program), and a value read with it goes back with it.
    QString v = valor;
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ');
    // The reader trims a value and takes one pair of enclosing quotes off: a value it
    // would not give back as it is goes between double quotes.
    const QString escrito = v.trimmed() != v || quitar_comillas(v) != v ? u'"' + v + u'"' : v;

    const int s = buscar_seccion(f, seccion);
    if (s < 0) {
        anadir_linea(f, f.lineas.size(), QStringLiteral("[%1]").arg(seccion));
        anadir_linea(f, f.lineas.size(), clave + u'=' + escrito);
        return;
    }
    const int fin = fin_seccion(f, s);
    int ultima = s;
    QString k, actual;
    for (int i = s + 1; i < fin; ++i) {
        if (es_clave(f.lineas[i], k, actual) && igual(k, clave)) {
            // A key whose line already gives the value keeps its line as written: quoted,
            // spelled and encoded as it was.
            if (valor_leido(actual) != v) f.lineas[i] = k + u'=' + escrito;
            return;
        }
        if (!f.lineas[i].trimmed().isEmpty()) ultima = i;
    }
    anadir_linea(f, ultima + 1, clave + u'=' + escrito);
}

// All the keys in one write of the file: "" when written, else the cause.
QString escribir_seccion(const QString& seccion, const ClavesIni& claves, const QString& fichero)
{
    const QFileInfo info(fichero);
    // A pipe, a device or a socket is never opened (a pipe would hold the program): what
    // it is is the cause.
    if (const QString no = que_no_es_fichero(fichero); !no.isEmpty())
        return info.isDir() ? causa_error_fichero(EISDIR) : no;
    // Writing a file that could not be read would lose its other keys: what stopped the
    // read is the cause, also for a file that could not be written either.
    FicheroIni f = cargar(fichero);
    if (!f.ilegible.isEmpty()) return causa_lectura(f);
    // Nothing to write makes no file.
    if (claves.isEmpty() && !info.exists()) return {};
    // Root may write any file: one marked read-only is left alone all the same.
    if (info.exists() && es_solo_lectura(fichero)) return causa_error_fichero(EACCES);
    const QStringList antes = f.lineas, fines = f.fines;
    for (const auto& [clave, valor] : claves) poner_clave(f, seccion, clave, valor);
    // Values it already holds leave the file as it is.
    if (info.exists() && f.lineas == antes && f.fines == fines) return {};
    return guardar(f, fichero);
}

long leer_color(const char* clave, long defecto)
{
    const QString texto = leer_ini(QStringLiteral("Configuracion_Colores"), QString::fromLatin1(clave),
                                   ruta_programa(QStringLiteral("colores.ini")), QString::number(defecto));
    bool ok = false;
    const long n = texto.trimmed().toLong(&ok);
    if (!ok) throw ErrorBD(QStringLiteral("No coinciden los tipos"));
    return n;
}

} // namespace

QString leer_ini(const QString& seccion, const QString& clave, const QString& fichero, const QString& defecto)
{
    const FicheroIni f = cargar(fichero);
    const int s = buscar_seccion(f, seccion);
    if (s >= 0) {
        const int fin = fin_seccion(f, s);
        QString k, v;
        for (int i = s + 1; i < fin; ++i)
            if (es_clave(f.lineas[i], k, v) && igual(k, clave)) return valor_leido(v);
    }
    return defecto.left(largo_maximo);
}

QString causa_ini_ilegible(const QString& fichero)
{
    const FicheroIni f = cargar(fichero);
    if (f.ilegible.isEmpty()) return {};
    return QStringLiteral("No se ha podido leer \"%1\": %2.").arg(QDir::toNativeSeparators(fichero), f.ilegible);
}

void escribir_ini(const QString& valor, const QString& seccion, const QString& clave, const QString& fichero)
{
    // As the private-profile calls do: a file that cannot be written stays as it was,
    // and nothing is said.
    escribir_seccion(seccion, {{clave, valor}}, fichero);
}

ClavesIni claves_cambiadas(const QString& seccion, const ClavesIni& mostradas, const ClavesIni& ahora,
                           const QString& fichero)
{
    const FicheroIni f = cargar(fichero);
    const int s = buscar_seccion(f, seccion);
    const auto en_el_fichero = [&](const QString& clave) {
        QString k, v;
        for (int i = s + 1; s >= 0 && i < fin_seccion(f, s); ++i)
            if (es_clave(f.lineas[i], k, v) && igual(k, clave)) return true;
        return false;
    };
    ClavesIni r;
    for (const auto& par : ahora) {
        const auto mostrada = std::find_if(mostradas.cbegin(), mostradas.cend(),
                                           [&](const auto& m) { return igual(m.first, par.first); });
        if (mostrada == mostradas.cend() || mostrada->second != par.second || !en_el_fichero(par.first)) r << par;
    }
    return r;
}

void escribir_ini_cambiadas(const QString& seccion, const ClavesIni& leidas, const ClavesIni& ahora,
                            const QString& fichero)
{
    // Silent, as escribir_ini is.
    escribir_seccion(seccion, claves_cambiadas(seccion, leidas, ahora, fichero), fichero);
}

void escribir_claves_ini(const QString& seccion, const ClavesIni& claves, const QString& fichero)
{
    // A value longer than the reader gives back would not be what was saved.
    QString causa;
    for (const auto& [clave, valor] : claves)
        if (valor.size() > largo_maximo) {
            causa = QStringLiteral("El valor de %1 tiene más de %2 caracteres").arg(clave).arg(largo_maximo);
            break;
        }
    if (causa.isEmpty()) causa = escribir_seccion(seccion, claves, fichero);
    if (!causa.isEmpty())
        throw ErrorBD(
            QStringLiteral("No se ha podido escribir \"%1\": %2.").arg(QDir::toNativeSeparators(fichero), causa));
}

ClavesIni claves_colores(long titulo, long letra_datos, long letras, long bordes, long tabla)
{
    return {{QStringLiteral("color_titulo"), QString::number(titulo)},
            {QStringLiteral("color_letra_datos"), QString::number(letra_datos)},
            {QStringLiteral("color_letras"), QString::number(letras)},
            {QStringLiteral("color_bordes"), QString::number(bordes)},
            {QStringLiteral("color_tabla"), QString::number(tabla)}};
}

void escribir_colores_ini(const QString& fichero, const ClavesIni& colores, const ClavesIni& mostrados)
{
    const QString seccion = QStringLiteral("Configuracion_Colores");
    escribir_claves_ini(seccion, claves_cambiadas(seccion, mostrados, colores, fichero), fichero);
}

long leer_color_ini(const QString& seccion, const QString& clave, const QString& fichero, long defecto)
{
    const QString t = leer_ini(seccion, clave, fichero, QString::number(defecto)).trimmed();
    bool ok = false;
    const long n = t.toLong(&ok);
    return ok && n >= 0 && n <= 0xFFFFFF ? n : defecto;
}

QString color_html(long numero)
{
    long resto = numero;
    int azul = 0, verde = 0;
    while (resto >= 65536 && azul < 255) {
        resto -= 65536;
        ++azul;
    }
    while (resto >= 256 && verde < 255) {
        resto -= 256;
        ++verde;
    }
    auto hex = [](long c) {
        return (QStringLiteral("0") + QString::number(static_cast<quint32>(c), 16).toUpper()).right(2);
    };
    return u'#' + hex(resto) + hex(verde) + hex(azul);
}

QString leer_color_tabla() { return color_html(leer_color("color_tabla", 16777215)); }
QString leer_color_bordes() { return color_html(leer_color("color_bordes", 65793)); }
QString leer_color_letras() { return color_html(leer_color("color_letras", 65793)); }
QString leer_color_letra_datos() { return color_html(leer_color("color_letra_datos", 65793)); }

} // namespace velmora
