#pragma once
// A contract's document: its template merged with the data as they stand, written as
// contratos/<property id> - <template name>.doc (RTF) in the data folder and handed to
// the word processor.

#include <QString>

namespace velmora {

struct Contrato;

// The document's path: the data folder's contratos folder, the property's id, " - ",
// the template's name made safe for a file name, ".doc". The merge and the contract
// list both find a contract's file through this one routine.
QString ruta_documento_contrato(qint64 id_casa, const QString& nombre_plantilla);

struct DocumentoContrato {
    enum Estado {
        Escrito,     // `ruta` written
        SinContrato, // the contract does not exist
        SinCasa,     // its property does not exist
        EnUso,       // the word processor holds the file open (its lock file is there)
        Fallo,       // the folder or the file could not be written (`error`)
    };
    Estado estado = Fallo;
    QString ruta;
    QString error;
};

// Merges contract `id_contrato` (decimal text) and writes its document, named after
// `nombre_plantilla`. A file already there is replaced whole, or kept as it was when
// the write fails. Shows no message.
DocumentoContrato escribir_documento_contrato(const QString& id_contrato, const QString& nombre_plantilla);

// Stores the new contract `k` with its document, named after `nombre_plantilla`. When
// no document of that name is in the folder yet, it is written inside the row's
// transaction, before the commit: a contract is never listed without its file, and a
// crash in between leaves at most a file that no contract names. When the file cannot
// be written no row is stored (`id` 0, `documento` says why); when the row cannot be
// stored the new file goes again and the ErrorBD is thrown. A file already there is
// left as it is (it may hold the user's edits); whether it is written again is asked
// afterwards. Runs beside the windows, as a save (core/trabajo_aparte.h); shows no message.
struct ContratoGuardado {
    qint64 id = 0;
    DocumentoContrato documento;
};
ContratoGuardado guardar_contrato_con_documento(const Contrato& k, const QString& nombre_plantilla);

// Says why a document was not written ("El contrato no existe, puede que haya sido
// eliminado", "La vivienda no existe, puede que haya sido eliminada", a file in use or
// a failed write); nothing for a written one.
void avisar_documento_no_escrito(const DocumentoContrato& d);

// The whole action: writes the document and hands it to the word processor, or says
// why not ("El contrato no existe, puede que haya sido eliminado", "La vivienda no
// existe, puede que haya sido eliminada", a file in use or a failed write). True when
// the document was written and handed over. The document is written beside the windows.
bool generar_documento_contrato(const QString& id_contrato, const QString& nombre_plantilla);

} // namespace velmora
