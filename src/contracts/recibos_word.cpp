/*
 * Prepares both ends of a Word receipt: it finds the template and brings it to RTF, gathers the
 * values for its markers, and writes the merged text to a fixed file. The caller reads the
 * template first, then the values, merges them, and calls escribir_temp_doc last. File contents
 * travel as Latin-1 text, one character per byte. Template and file functions answer with a state
 * and an error text, while the value queries let ErrorBD through. Conversions share one
 * LibreOffice profile guarded by a lock file, and fall back to a temporary one.
 */
#include "contracts/recibos_word.h"

#include "clients/clientes_servicios.h"
#include "contracts/documento_contrato.h"
#include "contracts/rtf.h"
#include "core/lectura_aparte.h"
#include "core/procesos.h"
#include "core/trabajo_aparte.h"
#include "data/acceso_disco.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "properties/casas_servicios.h"
#include "settings/ajustes_servicios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <memory>
#include <optional>

namespace velmora {

namespace {

const QString CARPETA = QStringLiteral("Plantillas");
// Looked for in the program's folder, copied once to the data folder, and from there copied again
// for each new template.
const QString SEMILLA = QStringLiteral("ejemplo.doc");

QString fichero_ini() { return ruta_programa(QStringLiteral("plantillas.ini")); }

// The columns a merge reads of the property and its owner (alias c) and of the client (cl).
const QString COLUMNAS_CASA = QStringLiteral(
    "c.id as casa, c.nombre as c_nombre, c.apellidos as c_apellidos, c.direccion as c_direccion, "
    "c.poblacion as c_poblacion, c.provincia as c_provincia, c.codigo_postal as c_cp, c.dni as c_dni, "
    "c.telefono as c_telefono, c.direccion_casa as c_direccion_casa, c.tipo as c_tipo, "
    "c.numero_cuenta as c_cuenta, c.banco as c_banco");
// The cl_ and c_ prefixes keep apart columns that both sides have, such as nombre and telefono,
// because Valores looks a column up by its name alone.
const QString COLUMNAS_CLIENTE = QStringLiteral(
    "cl.id as cliente, cl.nombre as cl_nombre, cl.apellidos as cl_apellidos, cl.direccion as cl_direccion, "
    "cl.poblacion as cl_poblacion, cl.provincia as cl_provincia, cl.codigo_postal as cl_cp, cl.DNI as cl_dni, "
    "cl.telefono as cl_telefono, cl.cuenta as cl_cuenta, cl.banco as cl_banco");

// Builds a merge's values from one joined row, in the order they are replaced.
class Valores {
public:
    // Keeps a reference to the row, not a copy: the Consulta must outlive this object, so both
    // callers declare it first.
    explicit Valores(const Consulta& q) : q_(q) {}
    ValoresWord v;

    // The pair is added even when its value is nullopt. A marker stays out of the list only if
    // this is not called for it. The name is read as UTF-8 because some, such as "Año", are not
    // ASCII.
    void poner(const char* campo, const ValorCampo& valor) { v.push_back({QString::fromUtf8(campo), valor}); }
    // Asked of the aliases recibo, casa or cliente, which are record ids, it tells whether that
    // record was found at all.
    bool hay(const char* columna) const { return !q_.es_nulo(QLatin1String(columna)); }

    ValorCampo texto(const char* columna) const
    {
        if (!hay(columna)) return std::nullopt;
        return q_.texto(QLatin1String(columna));
    }
    // The Null test comes before the conversion so that a missing amount stays nullopt and can be
    // told from a stored 0.
    ValorCampo importe(const char* columna) const
    {
        if (!hay(columna)) return std::nullopt;
        return formato_importe(q_.numero(QLatin1String(columna)));
    }
    ValorCampo numero(const char* columna) const
    {
        if (!hay(columna)) return std::nullopt;
        return formato_numero(q_.numero(QLatin1String(columna)));
    }
    // An invalid date covers a Null column as well, so no separate Null test is needed.
    ValorCampo fecha(const char* columna) const
    {
        const QDate d = q_.fecha(QLatin1String(columna));
        if (!d.isValid()) return std::nullopt;
        return formato_fecha(d);
    }
    // "nombre apellidos": a Null part counts as empty, the blank is always there.
    QString nombre(const char* nombre, const char* apellidos) const
    {
        // With nombre "Ana" and a Null apellidos the result is "Ana " with its trailing blank.
        return q_.texto(QLatin1String(nombre)) + QLatin1Char(' ') + q_.texto(QLatin1String(apellidos));
    }
    QString estado(const char* columna) const
    {
        return q_.si(QLatin1String(columna)) ? QStringLiteral("Pagado") : QStringLiteral("Pendiente de Pago");
    }

    // Reads the aliases of COLUMNAS_CASA, so a query whose row is used here must select them.
    void casa()
    {
        if (!hay("casa")) return; // without the property its markers stay
        poner("Nombre_Propietario", nombre("c_nombre", "c_apellidos"));
        poner("Direccion_Propietario", texto("c_direccion"));
        poner("Poblacion_Propietario", texto("c_poblacion"));
        poner("Provincia_Propietario", texto("c_provincia"));
        poner("Codigo_Postal_Propietario", texto("c_cp"));
        poner("DNI_Propietario", texto("c_dni"));
        poner("Telefono_Propietario", texto("c_telefono"));
        poner("Direccion_Vivienda", texto("c_direccion_casa"));
        poner("Tipo_Vivienda", texto("c_tipo"));
        poner("N_Cuenta_Propietario", texto("c_cuenta"));
        poner("Banco_Propietario", texto("c_banco"));
    }

    // The agency's details come from a read of their own, not from the joined row. Without them no
    // agency marker enters the list.
    void agencia()
    {
        const std::optional<DatosAgencia> a = leer_datos_agencia();
        if (!a) return;
        poner("Nombre_Empresa", a->nombre);
        poner("Direccion_Empresa", a->direccion);
        poner("Poblacion_Empresa", a->poblacion);
        poner("Provincia_Empresa", a->provincia);
        poner("Codigo_Postal_Empresa", a->cp);
        poner("Nif_Empresa", a->nif);
        poner("Telefono_Empresa", a->telefono);
        poner("Movil_Empresa", a->telefono1);
        poner("Fax_Empresa", a->fax);
        poner("Email_Empresa", a->email);
    }

    // Markers 2 to 13 of both merges (after the date).
    void importes_comunes()
    {
        poner("Mes", texto("mes"));
        poner("Año", texto("anio"));
        // The rent goes through formato_numero, while the other amounts of this group use
        // formato_importe.
        poner("Importe_Alquiler", numero("importe"));
        poner("Conceptos_Adicionales", texto("concepto"));
        // Markers and columns do not pair by their numbers: water is pago_adicional1 and
        // electricity pago_adicional, while Otros_Pagos2 is pago_adicional2 and Otros_Pagos1 is
        // otros_pagos. Match them by this list, not by name.
        poner("Importe_Agua", importe("pago_adicional1"));
        poner("Importe_Luz", importe("pago_adicional"));
        poner("Honorarios", importe("comision"));
        poner("Fianza", importe("fianza"));
        poner("Text_Otros_Pagos2", texto("text_otros"));
        poner("Otros_Pagos2", importe("pago_adicional2"));
        poner("Text_Otros_Pagos1", texto("text_otros1"));
        poner("Otros_Pagos1", importe("otros_pagos"));
    }

private:
    const Consulta& q_;
};

// Both receipt queries select these columns, so each union must supply them all under the alias r.
// The year gets the ASCII alias anio because Valores looks columns up as Latin-1, which would
// misread a UTF-8 "ñ".
const QString COLUMNAS_RECIBO = QStringLiteral(
    "r.id as recibo, r.fecha, r.mes, r.\"año\" as anio, r.importe, r.concepto, r.pago_adicional1, "
    "r.pago_adicional, r.comision, r.fianza, r.text_otros, r.pago_adicional2, r.text_otros1, r.otros_pagos");

// The program that converts documents, when installed.
QString libreoffice()
{
    // The first name found on the search path wins; an empty result means that no converter is
    // installed.
    for (const char* nombre : {"soffice", "libreoffice", "lowriter"}) {
        const QString programa = QStandardPaths::findExecutable(QString::fromLatin1(nombre));
        if (!programa.isEmpty()) return programa;
    }
    return {};
}

// A folder set in g_conversion_plantillas takes precedence; otherwise the profile lives in the
// user's cache folder.
QString carpeta_perfil()
{
    if (!g_conversion_plantillas.carpeta_perfil.isEmpty()) return g_conversion_plantillas.carpeta_perfil;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("velmora/perfil-libreoffice"));
}

} // namespace

// Read anew by each conversion, so a changed folder or time limit applies from the next one.
ConversionPlantillas g_conversion_plantillas;

// Gives Hecho and the output's path only when the converter ended by itself and the file is there.
// A time-out has its own state; a missing converter, an unusable temporary folder or any other
// failure leaves the initial state of Convertido.
Convertido convertir_documento(const QString& ruta, const QString& formato, const QString& carpeta_salida,
                               QWidget* pantalla)
{
    Convertido r;
    const QString programa = libreoffice();
    if (programa.isEmpty()) return r;
    // A profile of its own: a LibreOffice the user has open neither takes the job nor is
    // disturbed. Made by the first conversion and kept, for making it is most of that
    // one's time; a conversion that finds it in use by another one makes its own.
    const QString perfil = carpeta_perfil();
    // The profile's folder, its lock and a profile of its own are made beside the windows,
    // and let go there after the conversion; only the wait for the converter is the windows'.
    struct Perfil {
        // Held by pointer because a QLockFile cannot be moved, and the Perfil is moved out of the
        // lambda that builds it.
        std::unique_ptr<QLockFile> cerrojo;
        std::unique_ptr<QTemporaryDir> propio;
        bool compartido = false;
    };
    std::optional<Perfil> p = guardar_aparte([&perfil] {
        Perfil p;
        // Only the parent folder is made here. The lock file goes in it, beside the profile and
        // not inside, so deleting the profile leaves the lock alone.
        crear_carpetas(QFileInfo(perfil).absolutePath());
        p.cerrojo = std::make_unique<QLockFile>(perfil + QStringLiteral(".lock"));
        p.cerrojo->setStaleLockTime(0); // a conversion may run past any age; a dead one's lock is taken over
        acceso_disco("bloqueo", perfil + QStringLiteral(".lock"));
        // Zero means no waiting: if the lock is not obtained at once, for whatever reason, the
        // conversion goes on with a temporary profile.
        p.compartido = p.cerrojo->tryLock(0);
        if (!p.compartido) p.propio = std::make_unique<QTemporaryDir>();
        return p;
    });
    // Releasing the lock and removing the temporary folder both touch the disk, so they run beside
    // the windows as well.
    const auto soltar = [&p] { guardar_aparte([&p] { p.reset(); }); };
    if (!p->compartido && !p->propio->isValid()) {
        soltar();
        return r;
    }
    const bool compartido = p->compartido;
    // The temporary profile is a subfolder of the QTemporaryDir, so it disappears with it when p
    // is reset.
    const QString usado = compartido ? perfil : p->propio->filePath(QStringLiteral("perfil"));
    // The lock stays held during the whole wait. UserInstallation takes a URL and not a path,
    // hence fromLocalFile.
    const FinPrograma fin =
        ejecutar_esperando(programa,
                           {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(usado).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"), formato,
                            QStringLiteral("--outdir"), carpeta_salida, QFileInfo(ruta).absoluteFilePath()},
                           g_conversion_plantillas.limite_ms, pantalla,
                           QStringLiteral("Convirtiendo la plantilla ..."));
    // LibreOffice names its output after the input: "recibo.v2.doc" with formato "rtf" gives
    // "recibo.v2.rtf". If formato also carries a filter after a colon, as in
    // "pdf:writer_pdf_Export", only "pdf" becomes the extension.
    const QString salida =
        QDir(carpeta_salida).filePath(QFileInfo(ruta).completeBaseName() + u'.' + formato.section(u':', 0, 0));
    const bool hecho = guardar_aparte([&] {
        // Stopped halfway, the profile may be half made: the next conversion makes it anew.
        if (fin.estado == FinPrograma::FueraDeTiempo && compartido) borrar_carpeta(perfil);
        // The lock is let go only after the deletion above; otherwise another conversion could
        // start in a profile that is being removed.
        p.reset();
        // The converter can end without having written anything, so the file itself is checked
        // too.
        return fin.estado == FinPrograma::Terminado && existe_fichero(salida);
    });
    if (fin.estado == FinPrograma::FueraDeTiempo) {
        r.estado = Convertido::FueraDeTiempo;
        return r;
    }
    if (hecho) {
        r.estado = Convertido::Hecho;
        r.ruta = salida;
    }
    return r;
}

namespace {

// A template saved in the word processor's own format, as RTF: a copy converted, in a
// folder made, read and removed beside the windows.
Convertido convertir_a_rtf(const QString& ruta, QWidget* pantalla, QString* rtf)
{
    // The folder must live until the converted file has been read, so it is held here and not
    // inside convertir_documento.
    std::unique_ptr<QTemporaryDir> carpeta = guardar_aparte([] { return std::make_unique<QTemporaryDir>(); });
    Convertido r;
    if (carpeta->isValid()) r = convertir_documento(ruta, QStringLiteral("rtf"), carpeta->path(), pantalla);
    *rtf = guardar_aparte([&carpeta, &r] {
        // Read before the folder is reset, since the file is deleted with it. From then on r.ruta
        // names a file that no longer exists.
        const std::optional<QByteArray> bytes = r.estado == Convertido::Hecho ? leer_fichero_entero(r.ruta)
                                                                              : std::nullopt;
        carpeta.reset();
        return bytes ? QString::fromLatin1(*bytes) : QString();
    });
    // An output that could not be read arrives as an empty text, fails this test and counts as a
    // failed conversion.
    if (r.estado == Convertido::Hecho && !es_rtf(*rtf)) r.estado = Convertido::Fallo;
    return r;
}

} // namespace

QString plantilla_predeterminada() { return QStringLiteral("Plantilla Predeterminada"); }

bool es_plantilla_predeterminada(const QString& nombre)
{
    // A blank name counts as the default too, so callers need no separate test for a choice never
    // made.
    return nombre.trimmed().isEmpty() || nombre.compare(plantilla_predeterminada(), Qt::CaseInsensitive) == 0;
}

QStringList plantillas_word()
{
    // ".DOC" counts as well: the agency's files come from a system whose names ignore case.
    QStringList r;
    // The name must end in ".doc": "Recibo.DOC" is listed, "Recibo.docx" is not. What the file
    // really contains is examined only when it is read.
    for (const QFileInfo& f : listar_carpeta(ruta_datos(CARPETA), {}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (f.fileName().endsWith(QLatin1String(".doc"), Qt::CaseInsensitive)) r << f.fileName();
    return r;
}

// Searches the listing instead of building a path from the name, so the result carries the file's
// real spelling, and a name with a folder in it matches nothing. If two files differ only in case,
// the first one listed is taken.
QString ruta_plantilla_listada(const QString& nombre)
{
    if (nombre.isEmpty()) return {};
    for (const QString& n : plantillas_word())
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) return QDir(ruta_datos(CARPETA)).filePath(n);
    return {};
}

// Each `quien` is a key of its own in the section, and the default template's name is the
// fallback.
QString leer_plantilla_predeterminada(const QString& quien)
{
    return leer_ini(QStringLiteral("Plantillas"), quien, fichero_ini(), plantilla_predeterminada());
}

void generar_fichero_ini_plantilla(const QString& quien, const QString& archivo)
{
    // Mind the order: escribir_ini takes the value first, whereas leer_ini starts with the section
    // and the key.
    escribir_ini(archivo, QStringLiteral("Plantillas"), quien, fichero_ini());
}

// Makes sure the new file will appear in plantillas_word: "Recibo" becomes "Recibo.doc", while
// "Recibo.DOC" stays as typed.
QString nombre_plantilla_nueva(const QString& titulo)
{
    const QString limpio = limpiar_nombre_fichero(titulo);
    if (limpio.endsWith(QLatin1String(".doc"), Qt::CaseInsensitive)) return limpio;
    return limpio + QStringLiteral(".doc");
}

void instalar_plantilla_ejemplo()
{
    const QString destino = ruta_datos(SEMILLA);
    const QString origen = buscar_fichero(ruta_programa(SEMILLA));
    // A seed already in the data folder is kept, even if it differs from the program's.
    if (origen.isEmpty() || !buscar_fichero(destino).isEmpty()) return;
    if (QFileInfo(origen).absoluteFilePath() == QFileInfo(destino).absoluteFilePath()) return;
    // A copy that fails is tried again at the next start; the templates screen reports the missing seed.
    copiar_entero(origen, destino, EscrituraEntera::Conservar);
}

// Only Creada comes with a path. Repetida has no error text; the other failures leave the initial
// state and explain themselves in `error`.
PlantillaCreada crear_plantilla_word(const QString& titulo)
{
    PlantillaCreada r;
    try {
        crear_carpeta_datos(CARPETA);
    } catch (const ErrorBD& e) {
        r.error = e.descripcion();
        return r;
    }
    const QString nombre = nombre_plantilla_nueva(titulo);
    const QString ruta = QDir(ruta_datos(CARPETA)).filePath(nombre);
    // This test is what yields Repetida; Conservar, in the copy below, covers a file that appears
    // after it.
    if (!buscar_fichero(ruta).isEmpty()) {
        r.estado = PlantillaCreada::Repetida;
        return r;
    }
    const QString semilla = buscar_fichero(ruta_datos(SEMILLA));
    if (semilla.isEmpty()) {
        r.error = QStringLiteral("No se encuentra el modelo de plantilla ")
                  + QDir::toNativeSeparators(ruta_datos(SEMILLA));
        return r;
    }
    // Another workstation may create the same template meanwhile: its file is kept.
    r.error = copiar_entero(semilla, ruta, EscrituraEntera::Conservar);
    if (!r.error.isEmpty()) return r;
    r.estado = PlantillaCreada::Creada;
    r.ruta = ruta;
    return r;
}

ValoresWord valores_recibo_cliente(qint64 id_recibo, qint64 id_casa, qint64 id_cliente)
{
    // The ids form a one-row table x, so each is bound once and the joined fragments can refer to
    // it by name. The six pieces are given to a single arg() call, which replaces them in one pass
    // and does not look for markers inside the inserted SQL.
    const QString sql =
        QStringLiteral("select %1, r.importe_total, r.iva, r.porcentaje_retencion, r.retencion, r.total, r.cobrado, "
                       "r.n_factura, r.serie, %2, %3 from (select ? as id_recibo, ? as id_casa, ? as id_cliente) x "
                       "%4 %5 %6")
            .arg(COLUMNAS_RECIBO, COLUMNAS_CLIENTE, COLUMNAS_CASA,
                 union_recibo_cliente()(QStringLiteral("r"), QStringLiteral("x.id_recibo")),
                 cliente_unido_sql(QStringLiteral("cl"), QStringLiteral("x.id_cliente")),
                 casa_unida_sql(QStringLiteral("c"), QStringLiteral("x.id_casa")));
    // The values must follow the order of the question marks in x: receipt, property, client.
    const Consulta q = abrir_consulta(sql, {id_recibo, id_casa, id_cliente});
    Valores v(q);
    if (!v.hay("recibo")) return {}; // without the receipt no marker is filled
    // Despite its name, the marker gets the receipt's stored date, not the current day.
    v.poner("Fecha_Hoy", v.fecha("fecha"));
    v.importes_comunes();
    v.poner("Importe_Total", v.importe("importe_total"));
    v.poner("IVA", v.importe("iva"));
    // A Null percentage gives an empty text (and no message in the middle of the merge).
    v.poner("%_Retención", v.hay("porcentaje_retencion") ? *v.numero("porcentaje_retencion") : QString());
    v.poner("Retención", v.importe("retencion"));
    v.poner("Total_Total", v.importe("total"));
    v.poner("Estado", v.estado("cobrado"));
    // Number and series go together: only a number above 0 prints them, and a 0 puts a dash in
    // both.
    if (q.numero(QStringLiteral("n_factura")) > 0) {
        v.poner("N_Factura", v.numero("n_factura"));
        v.poner("Serie", v.texto("serie"));
    } else {
        v.poner("N_Factura", QStringLiteral("-"));
        v.poner("Serie", QStringLiteral("-"));
    }
    // Without the client's record its markers are not added, though the receipt's own values still
    // are.
    if (v.hay("cliente")) {
        v.poner("Nombre_Cliente", v.nombre("cl_nombre", "cl_apellidos"));
        v.poner("Direccion_Cliente", v.texto("cl_direccion"));
        v.poner("Poblacion_Cliente", v.texto("cl_poblacion"));
        v.poner("Provincia_Cliente", v.texto("cl_provincia"));
        v.poner("Codigo_Postal_Cliente", v.texto("cl_cp"));
        v.poner("DNI_Cliente", v.texto("cl_dni"));
        v.poner("Telefono_Cliente", v.texto("cl_telefono"));
        v.poner("N_Cuenta_Cliente", v.texto("cl_cuenta"));
        v.poner("Banco_Cliente", v.texto("cl_banco"));
    }
    v.casa();
    v.agencia();
    return v.v;
}

// The owner's counterpart of the client merge, with the same first markers. It adds none for tax,
// retention, invoice or client, as its query does not read them.
ValoresWord valores_recibo_propietario(qint64 id_pago, qint64 id_casa)
{
    // The column total is renamed importe_total here, so the marker Importe_Total draws on a
    // different column than in the client's receipt.
    const QString sql = QStringLiteral("select %1, r.total as importe_total, r.pagado, %2 "
                                       "from (select ? as id_recibo, ? as id_casa) x %3 %4")
                            .arg(COLUMNAS_RECIBO, COLUMNAS_CASA,
                                 union_recibo_propietario()(QStringLiteral("r"), QStringLiteral("x.id_recibo")),
                                 casa_unida_sql(QStringLiteral("c"), QStringLiteral("x.id_casa")));
    const Consulta q = abrir_consulta(sql, {id_pago, id_casa});
    Valores v(q);
    if (!v.hay("recibo")) return {};
    v.poner("Fecha_Hoy", v.fecha("fecha"));
    v.importes_comunes();
    v.poner("Importe_Total", v.importe("importe_total"));
    v.poner("Estado", v.estado("pagado"));
    v.casa();
    v.agencia();
    return v.v;
}

// One fixed file for both kinds of receipt: each merge overwrites the last, which is why
// escribir_temp_doc asks first whether it is open.
QString ruta_temp_doc() { return ruta_programa(QStringLiteral("temp.doc")); }

// Here Escrito means that the template's RTF is ready; nothing has been written to disk. `fuente`
// is filled only in that case.
ReciboWord leer_plantilla_word(const QString& plantilla, QString* fuente, QWidget* pantalla)
{
    // The template is found and read beside the windows.
    const auto [leida, bytes] = leer_aparte([&plantilla] {
        // State and bytes are returned as a pair so that no variable of the caller is changed
        // while the read runs elsewhere.
        std::pair<ReciboWord, QByteArray> l;
        ReciboWord& r = l.first;
        r.ruta = ruta_plantilla_listada(plantilla);
        if (r.ruta.isEmpty()) {
            r.estado = ReciboWord::SinPlantilla;
            return l;
        }
        int numero_error = 0;
        const std::optional<QByteArray> b = leer_fichero_entero(r.ruta, &numero_error);
        if (!b) {
            r.error = QStringLiteral("No se ha podido leer el fichero %1: %2.")
                          .arg(QDir::toNativeSeparators(r.ruta), causa_lectura_fichero(numero_error));
            return l;
        }
        r.estado = ReciboWord::Escrito;
        l.second = *b;
        return l;
    });
    ReciboWord r = leida;
    if (r.estado != ReciboWord::Escrito) return r;
    // Inside the read Escrito only meant that the bytes had arrived. It goes back to Fallo so that
    // an early return below cannot pass for success.
    r.estado = ReciboWord::Fallo;
    // Latin-1 keeps every byte as it was: what the merge does not touch is written back unchanged.
    QString s = QString::fromLatin1(bytes);
    if (!es_rtf(s)) {
        // Word's binary format (.doc) or a zipped one (.docx, .odt); anything else is refused.
        const bool de_procesador = bytes.startsWith("\xD0\xCF\x11\xE0") || bytes.startsWith("PK\x03\x04");
        // A successful conversion replaces s with the RTF. For other content a fresh Convertido,
        // which is not Hecho, leads to NoRtf below.
        const Convertido c = de_procesador ? convertir_a_rtf(r.ruta, pantalla, &s) : Convertido{};
        if (c.estado == Convertido::FueraDeTiempo) {
            // Kept apart from NoRtf because another try may succeed. The limit is shown in whole
            // seconds: 90000 ms reads as 90.
            r.error = QStringLiteral("El procesador de textos no ha terminado de convertir la plantilla %1 en %2 "
                                     "segundos y se ha detenido. Vuelva a intentarlo, o guarde la plantilla en "
                                     "formato RTF en el procesador de textos.")
                          .arg(QDir::toNativeSeparators(r.ruta))
                          .arg(g_conversion_plantillas.limite_ms / 1000);
            return r;
        }
        // Covers three cases alike: content of another kind, no converter installed, and a
        // conversion that failed. In each the user can save the template as RTF.
        if (c.estado != Convertido::Hecho) {
            r.estado = ReciboWord::NoRtf;
            return r;
        }
    }
    // A caller that only wants the state may pass a null pointer.
    if (fuente) *fuente = s;
    r.estado = ReciboWord::Escrito;
    return r;
}

ReciboWord escribir_temp_doc(const QString& rtf)
{
    ReciboWord r;
    r.ruta = ruta_temp_doc();
    // Asked before writing, so that an open document gets its own state and not a general write
    // error.
    if (abierto_en_procesador(r.ruta)) {
        r.estado = ReciboWord::EnUso;
        return r;
    }
    // toLatin1 undoes the fromLatin1 of the reading byte for byte. Characters outside Latin-1
    // would be lost here, so the merge must already have turned them into RTF codes.
    r.error = escribir_entero(r.ruta, rtf.toLatin1());
    if (!r.error.isEmpty()) return r;
    r.estado = ReciboWord::Escrito;
    return r;
}

} // namespace velmora
