#pragma once
// File-level work on database files: consistent copies (SQLite backup API),
// compaction, carrying the rows of one database into another and replacing a
// file in one step. Each routine opens its own connections on the files it is
// given, so it works while the shared connection is closed or open elsewhere.
// Failures are thrown as ErrorFichero (an ErrorBD with the engine's or the
// system's error number).

#include "core/base_datos.h"

#include <QString>
#include <optional>

namespace velmora {

class ErrorFichero : public ErrorBD {
public:
    ErrorFichero(int numero, const QString& descripcion) : ErrorBD(descripcion), numero_(numero) {}
    int numero() const { return numero_; }
private:
    int numero_;
};

// Copies the database `origen` (which must exist) to `destino` through the backup
// API, so the copy is consistent even while other connections use the database.
// The copy is written beside `destino` first and then takes its place, so a failed
// copy leaves an earlier `destino` as it was. A journal that a crash left beside
// `origen` is rolled back into it first (as any connection would).
void copiar_base_datos(const QString& origen, const QString& destino);

// Compacts the database `ruta` into `temporal` (a stale file of that name is
// deleted first) and then puts the compacted file in its place by a rename. A
// failure leaves `ruta` as it was and removes what it wrote.
void compactar_base_datos(const QString& ruta, const QString& temporal);

// Replaces the rows of every table of `destino` that `origen` also has by the rows
// of `origen`, on the columns both tables have, ids and AUTOINCREMENT counters
// kept; tables `origen` lacks keep their rows. One transaction: on failure
// `destino` is left as it was. `origen` is only read.
void traspasar_datos(const QString& origen, const QString& destino);

// PRAGMA user_version of a database file; nothing when it cannot be read.
std::optional<int> version_base_datos(const QString& ruta);

// Puts the file `origen` in the place of `destino` in one step (a rename that
// replaces `destino`); both must be on the same file system.
void reemplazar_fichero(const QString& origen, const QString& destino);

} // namespace velmora
