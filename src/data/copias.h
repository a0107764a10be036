#pragma once
// File-level work on database files: checked copies (SQLite backup API),
// compaction and schema updates made in place under the exclusive lock, and the
// schema version of a file. Each routine opens its own connections on the files
// it is given, so it works while the shared connection is closed or open
// elsewhere. Nothing here ever puts another file in the place of a database that
// other connections may hold open: a write they commit meanwhile would be lost
// and their next write refused. Failures are thrown as ErrorFichero.

#include "data/base_datos.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace velmora {

class ErrorFichero : public ErrorBD {
public:
    enum class Origen { Motor, Sistema };
    // `numero`: the engine's (possibly extended) result code, or the system's
    // errno value when `origen` is Sistema.
    ErrorFichero(int numero, const QString& descripcion, Origen origen = Origen::Motor, const QString& detalle = {})
        : ErrorBD(descripcion, detalle), numero_(numero), origen_(origen)
    {}
    int numero() const { return numero_; }
    // Another connection kept the lock past the busy wait.
    bool ocupada() const;
    // The database file is damaged or is no database at all.
    bool danada() const;
private:
    int numero_;
    Origen origen_;
};

// The rows could not be carried into the new schema (the database is unchanged).
class ErrorTraspaso : public ErrorFichero {
public:
    ErrorTraspaso(const ErrorFichero& e) : ErrorFichero(e) {}
};

// Copies the database `origen` (which must exist) to `destino` through the backup
// API, so the copy is consistent even while other connections use the database.
// The copy is written beside `destino` under a name of its own and checked
// (PRAGMA quick_check) before it takes the place of `destino`: a failed copy or a
// damaged database (ErrorFichero::danada()) leaves an earlier `destino` as it
// was. A journal that a crash left beside `origen` is rolled back into it first.
void copiar_base_datos(const QString& origen, const QString& destino);

// Compacts the database `ruta` in place (VACUUM) under the exclusive lock, so a
// write another connection committed before is kept and its next write goes on.
// Returns false, having changed nothing, when another connection kept the lock
// past the busy wait (`espera_ms`, ConexionBD::espera_bloqueo() when negative).
// Other failures throw; the file is then left as it was.
bool compactar_base_datos(const QString& ruta, int espera_ms = -1);

// The schema a database file was built from: the ordered number schema.sql
// states (PRAGMA user_version) and the hash of the schema text (PRAGMA
// application_id). Files built before the number existed read as number 0.
struct VersionEsquema {
    int numero = 0;
    int huella = 0;
    bool operator==(const VersionEsquema&) const = default;
};
// Nothing when the file is missing or cannot be read as a database.
std::optional<VersionEsquema> version_base_datos(const QString& ruta);

// Brings the database `ruta` to the schema of the database file `plantilla`, in
// place, in one transaction under the exclusive lock. First, under that lock, the
// database is copied (checked, as above) to the new file `copia`, which must not
// exist yet. Every table both have keeps its rows on the columns both have, with
// ids and AUTOINCREMENT counters; tables only the template has get its rows.
// Returns the tables ("tabla") and columns ("tabla.columna") that held data and
// that the template leaves out. A database that already has the template's
// version (another program updated it while this one waited for the lock) is
// left alone, without copy. On failure nothing changes (and no copia stays):
// a lock refused gives an ErrorFichero with ocupada(), a failure while carrying
// the rows an ErrorTraspaso.
QStringList actualizar_esquema(const QString& ruta, const QString& plantilla, const QString& copia);

// Builds a database file `destino` (which must not exist) from the schema text
// `sql` (which states its number), with its hash (huella_esquema) as
// application_id, as the build tool makes the template.
void crear_base_desde_esquema(const QByteArray& sql, const QString& destino);

// Puts the file `origen` in the place of `destino` in one step (a rename that
// replaces `destino`); both must be on the same file system. Only for files no
// connection holds open (copies, a template being installed).
void reemplazar_fichero(const QString& origen, const QString& destino);

} // namespace velmora
