#pragma once
// Documents attached to a record (a property, a client): plain files in one folder
// per record under the data folder (documentos/casas/<id>, documentos/clientes/<id>);
// the folder is the list. No widgets.

#include <QString>
#include <QVector>
#include <stdexcept>

namespace velmora {

// A failed file operation, with the reason to show.
class ErrorDocumento : public std::runtime_error {
public:
    explicit ErrorDocumento(const QString& descripcion)
        : std::runtime_error(descripcion.toStdString()), texto(descripcion)
    {}
    QString descripcion() const { return texto; }
private:
    QString texto;
};

struct Documento {
    QString ruta;  // full path
    QString fecha; // creation date "dd/mm/yyyy", or "No Encontrado"
    QString titulo;
};

// Full path of the documents folder `subcarpeta`/<id> under the data folder (no
// trailing slash; e.g. subcarpeta "documentos/casas"), made with its parents when
// missing. Throws ErrorDocumento.
QString carpeta_documentos(const QString& subcarpeta, qint64 id);

// The nine characters a file name cannot hold on the agency's systems, each
// replaced by "-".
QString titulo_valido(const QString& titulo);

// File name of a document: the cleaned title and the extension of the file it is
// copied from with its dot (".pdf", ".docx"); none when that file has none.
QString nombre_documento(const QString& titulo, const QString& origen);
// The message that refuses a title left empty once cleaned (blanks and dots only,
// which would leave the extension alone as the file's name); "" when it serves.
QString rechazo_titulo(const QString& titulo);
// Title shown for a file name: the name without its extension; a name that is
// only an extension (".pdf") or has none shows whole.
QString titulo_documento(const QString& nombre_fichero);

// The creation date of a file as "dd/mm/yyyy"; the last change where the file
// system keeps no creation date; "No Encontrado" when the file cannot be read.
QString sacar_fecha_creado(const QString& ruta);

// The files of a folder, in name order: no folders, no hidden files.
QVector<Documento> listar_documentos(const QString& carpeta);

// Copies `origen` into `carpeta` as nombre_documento(titulo, origen), replacing a
// document of that name; the old one stays whole when the copy fails, and the
// reason names the file and why ("No queda espacio en el disco"). Returns the new
// file's path. Throws ErrorDocumento.
QString copiar_documento(const QString& origen, const QString& carpeta, const QString& titulo);

} // namespace velmora
