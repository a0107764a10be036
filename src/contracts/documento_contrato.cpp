/*
 * Turns a stored contract into an RTF file in the contratos folder and opens it in the word
 * processor. Writing reports its outcome as a DocumentoContrato, so that step shows no window and
 * avisar_documento_no_escrito puts the state into words afterwards. A new contract is saved with
 * its file written inside the insert's transaction, through the callback of guardar_contrato, so a
 * failed write also cancels the row.
 */
#include "contracts/documento_contrato.h"

#include "contracts/contratos_datos.h"
#include "core/controles.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velmora {

namespace {

const QString CARPETA = QStringLiteral("contratos");

} // namespace

QString ruta_documento_contrato(qint64 id_casa, const QString& nombre_plantilla)
{
    return QDir(ruta_datos(CARPETA))
        .filePath(QString::number(id_casa) + QStringLiteral(" - ") + limpiar_nombre_fichero(nombre_plantilla)
                  + QStringLiteral(".doc"));
}

DocumentoContrato escribir_documento_contrato(const QString& id_contrato, const QString& nombre_plantilla)
{
    DocumentoContrato r;
    bool numero = false;
    // Text that is no number, an empty one included, leaves numero false and ends as SinContrato
    // without a database read.
    const qint64 id = id_contrato.trimmed().toLongLong(&numero);
    try {
        const std::optional<ContratoCombinado> c = numero ? combinar_contrato_guardado(id) : std::nullopt;
        if (!c) {
            r.estado = DocumentoContrato::SinContrato;
            return r;
        }
        // Without its property a contract has no one to name: nothing is written.
        if (!c->con_casa) {
            r.estado = DocumentoContrato::SinCasa;
            return r;
        }
        crear_carpeta_datos(CARPETA);
        r.ruta = ruta_documento_contrato(c->contrato.id_casa, nombre_plantilla);
        if (abierto_en_procesador(r.ruta)) {
            r.estado = DocumentoContrato::EnUso;
            return r;
        }
        // An empty error text means the file was written. Latin-1 cannot carry characters outside
        // its range, so the merged RTF has to hold those as escapes.
        r.error = escribir_entero(r.ruta, (c->rtf + QStringLiteral("\r\n")).toLatin1());
        // estado keeps its starting value, Fallo, so the error goes back with it.
        if (!r.error.isEmpty()) return r;
        r.estado = DocumentoContrato::Escrito;
    } catch (const ErrorBD& e) {
        // Caught here so that, inside guardar_contrato's callback, a failed read becomes an answer
        // of false and the new row is dropped.
        r.estado = DocumentoContrato::Fallo;
        r.error = e.descripcion();
    }
    return r;
}

namespace {

ContratoGuardado guardar_con_documento(const Contrato& k, const QString& nombre_plantilla)
{
    ContratoGuardado r;
    const QString ruta = ruta_documento_contrato(k.id_casa, nombre_plantilla);
    bool nuevo = false;
    try {
        r.id = guardar_contrato(k, [&](qint64 id) {
            // A file already at that path counts as Escrito though nothing is written, and nuevo
            // stays false so the catch below will not delete it.
            if (existe_fichero(ruta)) {
                r.documento.estado = DocumentoContrato::Escrito;
                r.documento.ruta = ruta;
                return true;
            }
            r.documento = escribir_documento_contrato(QString::number(id), nombre_plantilla);
            nuevo = r.documento.estado == DocumentoContrato::Escrito;
            return nuevo;
        });
    } catch (const ErrorBD&) {
        // Covers a commit that fails after the callback wrote the file: without its row the file
        // would belong to no contract. Earlier failures leave nuevo false.
        if (nuevo) eliminar_fichero(ruta);
        throw;
    }
    return r;
}

} // namespace

ContratoGuardado guardar_contrato_con_documento(const Contrato& k, const QString& nombre_plantilla)
{
    // The row and its file are one save, beside the windows.
    return guardar_aparte([k, nombre_plantilla] { return guardar_con_documento(k, nombre_plantilla); });
}

void avisar_documento_no_escrito(const DocumentoContrato& d)
{
    switch (d.estado) {
    case DocumentoContrato::Escrito: return;
    case DocumentoContrato::SinContrato:
        mensaje(QStringLiteral("El contrato no existe, puede que haya sido eliminado"), Botones::Aceptar,
                Icono::Critico);
        return;
    case DocumentoContrato::SinCasa:
        mensaje(QStringLiteral("La vivienda no existe, puede que haya sido eliminada"), Botones::Aceptar,
                Icono::Critico);
        return;
    case DocumentoContrato::EnUso:
        mostrar_error(QStringLiteral("El documento ") + d.ruta
                          + QStringLiteral(" está abierto en el procesador de textos; ciérrelo y vuelva a intentarlo."),
                      Icono::Ninguno);
        return;
    case DocumentoContrato::Fallo:
        mostrar_error(QStringLiteral("No se ha podido escribir el documento ") + d.ruta + QStringLiteral(": ")
                          + d.error,
                      Icono::Ninguno);
        return;
    }
}

bool generar_documento_contrato(const QString& id_contrato, const QString& nombre_plantilla)
{
    const DocumentoContrato d = guardar_aparte(
        [id_contrato, nombre_plantilla] { return escribir_documento_contrato(id_contrato, nombre_plantilla); });
    if (d.estado != DocumentoContrato::Escrito) {
        avisar_documento_no_escrito(d);
        return false;
    }
    // The file is already written at this point; a failure here only means it was not opened, and
    // it stays on disk.
    if (!escritorio().abrir_en_procesador_textos(d.ruta)) {
        mostrar_error(QStringLiteral("No se ha podido abrir el documento ") + d.ruta, Icono::Ninguno);
        return false;
    }
    return true;
}

} // namespace velmora
