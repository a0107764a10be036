#include "settings/ajustes_datos.h"

#include "data/ficheros.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "settings/ajustes_servicios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

namespace velmora {

ErrorColumnas::ErrorColumnas(const QStringList& c)
    : ErrorBD(QStringLiteral("El valor no es válido para: %1").arg(c.join(QStringLiteral(", ")))), columnas(c)
{}

void exigir_columnas(const ResultadoEscritura& r)
{
    if (!r.rechazadas.isEmpty()) throw ErrorColumnas(r.rechazadas);
}

namespace {

const QString CONFIGURACION = QStringLiteral("configuracion_general");

// Id of the first row of configuracion_general; 0 when the table is empty.
qint64 primera_fila_configuracion()
{
    const Consulta c = abrir_consulta(QStringLiteral("select id from configuracion_general order by id limit 1"));
    return c.vacia() ? 0 : c.valor(0, 0).toLongLong();
}

// Writes `campos` into the first row, adding it when there is none; a refused value throws.
void escribir_configuracion(const Campos& campos)
{
    const qint64 id = primera_fila_configuracion();
    exigir_columnas(id == 0 ? conexion().insertar(CONFIGURACION, campos)
                            : conexion().actualizar(CONFIGURACION, id, campos));
}

bool solo_digitos(const QString& t)
{
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return false;
    return true;
}

const QString SECCION_RECIBOS = QStringLiteral("Configuracion_Recibos");
const QString SECCION_COLORES = QStringLiteral("Configuracion_Colores");

long leer_color(const QString& clave, long defecto)
{
    return leer_color_ini(SECCION_COLORES, clave, ruta_programa(QStringLiteral("colores.ini")), defecto);
}

// Copies `origen` over `destino` whole, or leaves `destino` as it was.
void copiar_por_temporal(const QString& origen, const QString& destino)
{
    if (existe_ruta(destino) && mismo_fichero(origen, destino)) return; // already in place
    if (const QString error = copiar_entero(origen, destino); !error.isEmpty()) throw ErrorBD(error);
}

// A file as it was before a change, to put back when the change has to be undone.
class FicheroAnterior {
public:
    explicit FicheroAnterior(const QString& ruta) : ruta_(ruta)
    {
        existia_ = existe_ruta(ruta);
        // What the INI writer cannot read is never opened here either (a pipe would hold
        // the program, 50 MB would take seconds): the write refuses it, so there is
        // nothing to put back.
        if (existia_ && causa_ini_ilegible(ruta).isEmpty()) bytes_ = leer_fichero_entero(ruta);
    }
    // "" when the file is as it was (or gone, when there was none), else the cause.
    QString restaurar() const
    {
        if (existia_ && !bytes_) return causa_error_fichero(EACCES); // never read: nothing to put back
        if (!existia_) {
            errno = 0;
            if (eliminar_fichero(ruta_) || !existe_ruta(ruta_)) return {};
            return causa_error_fichero(errno);
        }
        EscrituraEntera f(ruta_);
        f.permitir_escritura_directa(); // as the INI writer does
        if (f.abrir() && f.escribir(*bytes_) && f.terminar()) return {};
        return f.causa();
    }
private:
    QString ruta_;
    bool existia_ = false;
    std::optional<QByteArray> bytes_;
};

} // namespace

// --- company data ----------------------------------------------------------------------

const std::array<QString, 11>& columnas_empresa()
{
    static const std::array<QString, 11> c = {
        QStringLiteral("nombre"), QStringLiteral("direccion"), QStringLiteral("poblacion"), QStringLiteral("provincia"),
        QStringLiteral("cp"),     QStringLiteral("nif"),       QStringLiteral("telefono"),  QStringLiteral("telefono1"),
        QStringLiteral("fax"),    QStringLiteral("e-mail"),    QStringLiteral("web")};
    return c;
}

std::optional<DatosEmpresa> leer_datos_empresa()
{
    const Consulta c = abrir_consulta(QStringLiteral("select * from configuracion_general order by id limit 1"));
    if (c.vacia()) return std::nullopt;
    DatosEmpresa d;
    for (size_t i = 0; i < d.size(); ++i) d[i] = c.texto(columnas_empresa()[i]);
    return d;
}

void guardar_datos_empresa(const DatosEmpresa& datos)
{
    Campos campos;
    for (size_t i = 0; i < datos.size(); ++i) campos.push_back({columnas_empresa()[i], datos[i]});
    Transaccion t(conexion());
    escribir_configuracion(campos);
    t.confirmar();
}

// --- currency, tax label and decimals ---------------------------------------------------------

std::optional<Moneda> leer_moneda()
{
    const Consulta c = abrir_consulta(
        QStringLiteral("select simbolo, impuesto, decimales from configuracion_general order by id limit 1"));
    if (c.vacia()) return std::nullopt;
    Moneda m;
    m.simbolo = c.texto(QStringLiteral("simbolo"));
    m.impuesto = c.texto(QStringLiteral("impuesto"));
    const QVariant d = c.valor(QStringLiteral("decimales"));
    bool ok = false;
    const qint64 n = d.toLongLong(&ok);
    if (!d.isNull() && ok) m.decimales = n;
    return m;
}

ConfigRecibos leer_config_recibos_ajustes()
{
    const QString f = ruta_datos(QStringLiteral("config.ini"));
    // Its defaults are no stand-in for the agency's values.
    if (const QString causa = causa_ini_ilegible(f); !causa.isEmpty()) throw ErrorBD(causa);
    ConfigRecibos r;
    const QString recibos = leer_ini(SECCION_RECIBOS, QStringLiteral("Recibos"), f, QStringLiteral("True")).trimmed();
    r.recibos = recibos.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0
                && recibos.compare(QLatin1String("Falso"), Qt::CaseInsensitive) != 0 && recibos != QLatin1String("0");
    r.serie = leer_ini(SECCION_RECIBOS, QStringLiteral("Serie"), f, QString());
    r.n_fac = leer_ini(SECCION_RECIBOS, QStringLiteral("N_Fac"), f, r.n_fac);
    return r;
}

namespace {

// What one "Guardar Configuración" stores, in the row and in config.ini.
struct ValoresConfiguracion {
    QString simbolo;
    QString impuesto;
    int decimales = 0;
    // The keys of config.ini it writes: those the user changed.
    ClavesIni ini;
};

void escribir_fila_configuracion(const ValoresConfiguracion& v)
{
    escribir_configuracion({{QStringLiteral("simbolo"), v.simbolo},
                            {QStringLiteral("impuesto"), v.impuesto},
                            {QStringLiteral("decimales"), v.decimales}});
}

void escribir_config_ini(const ValoresConfiguracion& v, const QString& f)
{
    if (!v.ini.isEmpty()) escribir_claves_ini(SECCION_RECIBOS, v.ini, f);
}

// What the screen showed, as its save reads it: the first invoice number trimmed.
ConfigRecibos como_se_guarda(ConfigRecibos r)
{
    r.n_fac = r.n_fac.trimmed();
    return r;
}

// config.ini's keys for `r`, in the order they are written.
ClavesIni claves_recibos(const ConfigRecibos& r)
{
    return {{QStringLiteral("Recibos"), r.recibos ? QStringLiteral("True") : QStringLiteral("False")},
            {QStringLiteral("Serie"), r.serie},
            {QStringLiteral("N_Fac"), r.n_fac}};
}

// A save under way leaves a note beside config.ini with every value it stores, from
// before config.ini changes until the row is committed too. A program killed between
// the two leaves it behind: the next start (or the next save) finishes that save, so
// that the row and config.ini always hold the values of one save.
const QString PREFIJO_NOTA = QStringLiteral(".guardando-configuracion~");

// The notes beside `config`, oldest first.
QStringList notas_guardado(const QString& config)
{
    static const QRegularExpression nombre(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(PREFIJO_NOTA) + QStringLiteral("[0-9a-f]{16}\\.json")));
    QStringList r;
    for (const QFileInfo& f : listar_carpeta(QFileInfo(config).path(), {PREFIJO_NOTA + u'*'},
                                             QDir::Files | QDir::Hidden, QDir::Time | QDir::Reversed))
        if (nombre.match(f.fileName()).hasMatch()) r << f.filePath();
    return r;
}

QString escribir_nota(const QString& config, const ValoresConfiguracion& v)
{
    QJsonObject o{{QStringLiteral("simbolo"), v.simbolo},
                  {QStringLiteral("impuesto"), v.impuesto},
                  {QStringLiteral("decimales"), v.decimales}};
    for (const auto& [clave, valor] : v.ini) o.insert(clave, valor);
    const QString nota = QFileInfo(config).dir().filePath(
        PREFIJO_NOTA + QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0')
        + QStringLiteral(".json"));
    // A folder that takes no new file (config.ini alone is the user's there) still takes
    // the save, without the note: a kill there may leave the two apart, nothing worse.
    if (!escribir_entero(nota, QJsonDocument(o).toJson()).isEmpty()) return {};
    return nota;
}

std::optional<ValoresConfiguracion> leer_nota(const QString& nota)
{
    const std::optional<QByteArray> bytes = leer_fichero_entero(nota);
    if (!bytes) return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(*bytes).object();
    for (const char* k : {"simbolo", "impuesto", "decimales"})
        if (!o.contains(QLatin1String(k))) return std::nullopt;
    ValoresConfiguracion v;
    v.simbolo = o.value(QStringLiteral("simbolo")).toString();
    v.impuesto = o.value(QStringLiteral("impuesto")).toString();
    v.decimales = o.value(QStringLiteral("decimales")).toInt();
    // Only the keys that save changed (a note of an older save holds all three, Recibos
    // as true or false).
    for (const auto& [clave, valor] : claves_recibos({}))
        if (const QJsonValue j = o.value(clave); !j.isUndefined())
            v.ini.push_back(
                {clave, j.isBool() ? (j.toBool() ? QStringLiteral("True") : QStringLiteral("False")) : j.toString()});
    return v;
}

void borrar_notas(const QStringList& notas)
{
    for (const QString& n : notas)
        if (!n.isEmpty()) eliminar_fichero(n);
}

} // namespace

ResultadoConfiguracion comprobar_numero_factura(const ConfigRecibos& r)
{
    const QString n = r.n_fac.trimmed();
    // Receipts may leave the box empty: the payment screen then asks for the number.
    if (n.isEmpty() && r.recibos) return ResultadoConfiguracion::Guardada;
    if (!solo_digitos(n)) return ResultadoConfiguracion::NumeroFacturaNoNumerico;
    qsizetype cero = 0;
    while (cero < n.size() && n[cero] == u'0') ++cero;
    // The number and the ones after it stay whole numbers of the invoices' column.
    if (cero == n.size() || n.size() - cero > CIFRAS_NUMERO_FACTURA)
        return ResultadoConfiguracion::NumeroFacturaFueraDeLimites;
    return ResultadoConfiguracion::Guardada;
}

ResultadoConfiguracion guardar_configuracion_general(const ConfiguracionGeneral& c)
{
    if (const auto r = comprobar_numero_factura(c.recibos); r != ResultadoConfiguracion::Guardada) return r;
    // One save is one change: the row is written first, the note of this save next,
    // then config.ini is published and the row committed last. A failure puts the old
    // config.ini back; a kill leaves the note for the next start.
    Transaccion t(conexion());
    const QString f = ruta_datos(QStringLiteral("config.ini"));
    // Notes of a save that was cut: this one stores every value anew.
    const QStringList dejadas = notas_guardado(f);
    ConfigRecibos recibos = c.recibos;
    // The number as it was checked: blanks around it are no part of it.
    recibos.n_fac = recibos.n_fac.trimmed();
    // Only the keys the user changed: one left alone keeps its line as it was, and
    // another workstation's change to it stands.
    const ValoresConfiguracion v{c.simbolo, c.impuesto, c.decimales == QLatin1String("+,00") ? 0 : 1,
                                 c.mostrados
                                     ? claves_cambiadas(SECCION_RECIBOS, claves_recibos(como_se_guarda(*c.mostrados)),
                                                        claves_recibos(recibos), f)
                                     : claves_recibos(recibos)};
    escribir_fila_configuracion(v);
    const QString nota = escribir_nota(f, v);
    const FicheroAnterior anterior(f);
    bool ini_escrito = false;
    try {
        escribir_config_ini(v, f);
        ini_escrito = true;
        t.confirmar();
    } catch (const ErrorBD& e) {
        if (const QString causa = ini_escrito ? anterior.restaurar() : QString(); !causa.isEmpty())
            // The note stays: the next start finishes this save, so that both agree.
            throw ErrorBD(QStringLiteral("%1\nNo se ha podido devolver \"%2\" a su estado anterior: %3.")
                              .arg(e.descripcion(), f, causa));
        borrar_notas({nota});
        throw;
    }
    borrar_notas(dejadas + QStringList{nota});
    return ResultadoConfiguracion::Guardada;
}

bool completar_guardado_configuracion()
{
    const QString f = ruta_datos(QStringLiteral("config.ini"));
    if (notas_guardado(f).isEmpty()) return false;
    // Under the write lock: a save of another workstation is either done or not begun.
    Transaccion t(conexion());
    const QStringList notas = notas_guardado(f);
    std::optional<ValoresConfiguracion> ultimo;
    for (const QString& n : notas)
        if (auto v = leer_nota(n)) ultimo = std::move(v);
    if (ultimo) {
        escribir_fila_configuracion(*ultimo);
        escribir_config_ini(*ultimo, f);
    }
    t.confirmar();
    borrar_notas(notas);
    return ultimo.has_value();
}

// --- colours ---------------------------------------------------------------------------------

ColoresHtml leer_colores_ajustes()
{
    const ColoresHtml d;
    ColoresHtml c;
    c.letras = leer_color(QStringLiteral("color_letras"), d.letras);
    c.letra_datos = leer_color(QStringLiteral("color_letra_datos"), d.letra_datos);
    c.titulo = leer_color(QStringLiteral("color_titulo"), d.titulo);
    c.bordes = leer_color(QStringLiteral("color_bordes"), d.bordes);
    c.tabla = leer_color(QStringLiteral("color_tabla"), d.tabla);
    return c;
}

namespace {
ClavesIni claves_colores(const ColoresHtml& c)
{
    return velmora::claves_colores(c.titulo, c.letra_datos, c.letras, c.bordes, c.tabla);
}
} // namespace

void guardar_colores(const ColoresHtml& c, const std::optional<ColoresHtml>& mostrados)
{
    escribir_colores_ini(ruta_programa(QStringLiteral("colores.ini")), claves_colores(c),
                         mostrados ? claves_colores(*mostrados) : ClavesIni());
}

// --- pictures ------------------------------------------------------------------------------

bool es_imagen_jpg(const QString& ruta) { return ruta.right(4).toLower() == QLatin1String(".jpg"); }

void copiar_imagen(const QString& origen, const QString& nombre)
{
    // An existing copy under another case is the one replaced, so one file stays.
    auto destino = [&](const QString& ruta) {
        const QString hallado = buscar_fichero(ruta);
        return hallado.isEmpty() ? ruta : hallado;
    };
    copiar_por_temporal(origen, destino(ruta_programa(nombre)));
    if (!g_rutas.carpeta_datos.isEmpty()) copiar_por_temporal(origen, destino(ruta_datos(nombre)));
}

// --- network mode ----------------------------------------------------------------------------

bool es_base_datos(const QString& ruta) { return ruta.right(3).toLower() == QLatin1String(".db"); }

QString carpeta_datos_de(const QString& ruta_base)
{
    if (ruta_base.contains(u'"') || ruta_base.contains(u'\n') || ruta_base.contains(u'\r')) return {};
    const QString ruta = QDir::fromNativeSeparators(ruta_base);
    const QString carpeta = ruta.left(ruta.lastIndexOf(u'/') + 1);
    const int pos = carpeta.lastIndexOf(QLatin1String("/database/"), -1, Qt::CaseInsensitive);
    if (pos < 0) return {};
    return carpeta.left(pos + 1);
}

void escribir_fichero_red(const QString& ruta_base, const QString& carpeta)
{
    const QString ruta = ruta_programa(QStringLiteral("red.txt"));
    const QString causa = escribir_entero(ruta,
                                          QStringLiteral("\"%1\"\r\n\"%2\"\r\n").arg(ruta_base, carpeta).toUtf8());
    if (!causa.isEmpty()) throw ErrorBD(QStringLiteral("No se ha podido escribir \"%1\": %2").arg(ruta, causa));
}

void borrar_fichero_red()
{
    const QString ruta = ruta_programa(QStringLiteral("red.txt"));
    if (!existe_ruta(ruta)) return;
    errno = 0;
    if (!eliminar_fichero(ruta) || existe_ruta(ruta))
        throw ErrorBD(
            QStringLiteral("No se ha podido borrar \"%1\": %2").arg(ruta, causa_error_fichero(errno ? errno : EACCES)));
}

std::optional<EmpresaInforme> empresa_informes()
{
    const auto datos = leer_datos_empresa();
    if (!datos) return std::nullopt;
    auto columna = [&datos](const char* nombre) {
        const auto& cols = columnas_empresa();
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i] == QLatin1String(nombre)) return (*datos)[i];
        return QString();
    };
    EmpresaInforme e{
        columna("nombre"), columna("nif"), columna("direccion"), columna("poblacion"), columna("provincia"),
        columna("cp"),     QString()};
    if (const auto m = leer_moneda()) e.simbolo = m->simbolo;
    return e;
}

std::optional<DatosAgencia> leer_datos_agencia()
{
    const Consulta c = abrir_consulta(QStringLiteral(
        "select nombre, direccion, poblacion, provincia, cp, nif, telefono, telefono1, fax, \"e-mail\" as email "
        "from configuracion_general order by id limit 1"));
    if (c.vacia()) return std::nullopt;
    const auto columna = [&](const char* nombre) -> std::optional<QString> {
        const QVariant v = c.valor(QLatin1String(nombre));
        if (v.isNull()) return std::nullopt;
        return v.toString();
    };
    return DatosAgencia{columna("nombre"), columna("direccion"), columna("poblacion"), columna("provincia"),
                        columna("cp"),     columna("nif"),       columna("telefono"),  columna("telefono1"),
                        columna("fax"),    columna("email")};
}

std::optional<EmpresaHoja> empresa_hoja(bool datos_empresa_primero)
{
    const auto leer = [](const Consulta& c) {
        const auto t = [&c](const char* nombre) { return c.valor(QLatin1String(nombre)).toString(); };
        return EmpresaHoja{t("nombre"),    t("direccion"), t("poblacion"), t("provincia"), t("telefono"),
                           t("telefono1"), t("fax"),       t("email"),     t("web")};
    };
    if (datos_empresa_primero) {
        const Consulta d = abrir_consulta(QStringLiteral(
            "select nombre, direccion, poblacion, provincia, telefono, null as telefono1, fax, email, web "
            "from datos_empresa order by id limit 1"));
        if (!d.vacia()) return leer(d);
    }
    const Consulta c = abrir_consulta(QStringLiteral(
        "select nombre, direccion, poblacion, provincia, telefono, telefono1, fax, \"e-mail\" as email, web "
        "from configuracion_general order by id limit 1"));
    if (c.vacia()) return std::nullopt;
    return leer(c);
}

QString simbolo_configurado()
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select simbolo from configuracion_general where simbolo <> '' order by id limit 1"));
    return q.vacia() ? QString() : q.valor(0, 0).toString();
}

} // namespace velmora
