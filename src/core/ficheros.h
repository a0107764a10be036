#pragma once
// File helpers. Files the user supplies (logo, photos, templates) are found
// whatever the case of their names: "Logotipo.JPG" answers for "logotipo.jpg".

#include <QString>

namespace velmora {

// The existing file at `ruta`, each name of the path after the deepest folder
// that exists as written matched without regard to case. "" when there is none.
QString buscar_fichero(const QString& ruta);

// The existing folder at `ruta`, its last name matched without regard to case.
// "" when there is none.
QString buscar_carpeta(const QString& ruta);

bool existe_fichero(const QString& ruta); // a file, not a folder
// A read-only file: no write permission for anyone, or none for us.
bool es_solo_lectura(const QString& ruta);
// Deletes the file when it exists; a failure shows "Ocurrió un Error:" and the reason.
void borrar_fichero(const QString& ruta);
// A file name made from a user's text: \ / : ? " < > | become "-", control
// characters go, ".." and leading dots and blanks go (no way up, no hidden
// file), and the result is cut to 200 bytes in UTF-8 (keeping a short
// extension), so a caller's numbering still fits every file system's 255. An
// empty result stays empty: the callers refuse an empty title.
QString limpiar_nombre_fichero(const QString& texto);

// True when a word processor really holds the document at `ruta` open. LibreOffice
// marks an open document with ".~lock.<name>#" beside it, naming the host that
// opened it. A lock is live when it names another host (that workstation cannot be
// asked; a host with or without its domain is this one) or when a process of this
// machine holds the document or its lock open, or may: a lock written by another
// user of this machine is live while that user has a process whose files we may not
// look at. A lock left by a crash is stale: it is removed and the answer is false, so
// the caller's write goes ahead.
bool abierto_en_procesador(const QString& ruta);

} // namespace velmora
