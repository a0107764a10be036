/*
 * Copies, compacts, merges and inspects SQLite files through short-lived connections. Base wraps
 * one connection: it turns engine failures into ErrorFichero and passes rows around as lists of
 * texts. Copying and compacting share one path: build the result in a temporary file, close it,
 * then rename it over the target, with limpiar clearing up after an exception. The row carry-over
 * instead works inside the destination, attaching the source as a second schema and doing its
 * changes in one transaction. Reading the version is the exception to throwing: its database
 * errors become an empty result.
 */
#include "core/copias.h"

#include "core/colacion.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace velmora {

namespace {

// A connection of its own on one database file, closed when it goes out of scope.
class Base {
public:
    // Never creates the file unless asked: a missing database is an error.
    Base(const QString& ruta, int flags)
    {
        const QByteArray nombre = QFile::encodeName(ruta);
        const int rc = sqlite3_open_v2(nombre.constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite usually hands back a handle even when opening fails, and it holds the
            // message; it is null only when memory ran out. It must be closed here because a
            // constructor that throws never reaches the destructor.
            const QString e = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("sin memoria");
            sqlite3_close(db_);
            db_ = nullptr;
            throw ErrorFichero(rc, QStringLiteral("%1 (%2)").arg(e, ruta));
        }
        sqlite3_busy_timeout(db_, ConexionBD::espera_bloqueo());
        sqlite3_extended_result_codes(db_, 1);
        // Rows written here (a carry-over, a compaction) enter the text indexes in
        // the program's order.
        registrar_colacion(db_);
    }
    ~Base() { sqlite3_close(db_); }
    // A copy would hold the same handle and close it twice.
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    sqlite3* get() const { return db_; }

    [[noreturn]] void fallar(int rc) const
    {
        // The text is the connection's latest error, so call this before any other call on the
        // connection replaces it.
        throw ErrorFichero(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
    }

    // Runs one statement with text parameters; gives the rows as texts.
    QVector<QStringList> sql(const QString& texto, const QStringList& params = {}) const
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray t = texto.toUtf8();
        int rc = sqlite3_prepare_v2(db_, t.constData(), t.size(), &st, nullptr);
        if (rc != SQLITE_OK) fallar(rc);
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray v = params[i].toUtf8();
            // Parameters count from 1. SQLITE_TRANSIENT makes the engine take its own copy, needed
            // because v dies at the end of each turn of the loop, before the statement runs.
            sqlite3_bind_text(st, i + 1, v.constData(), v.size(), SQLITE_TRANSIENT);
        }
        QVector<QStringList> filas;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList fila;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            filas << fila;
        }
        // Finalized before the check so that a failed step does not leak the statement; the
        // connection still holds the step's error for fallar.
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) fallar(rc);
        return filas;
    }

private:
    sqlite3* db_ = nullptr;
};

// Removes a file of ours when it exists; a file that stays is an error.
void quitar(const QString& ruta)
{
    // The second existence check accepts a file that somebody else deleted in the meantime: only
    // its absence matters.
    if (QFileInfo::exists(ruta) && !QFile::remove(ruta) && QFileInfo::exists(ruta))
        throw ErrorFichero(EACCES, QStringLiteral("No se puede borrar \"%1\".").arg(ruta));
}

// Deletes what a failed step wrote, ignoring any failure of its own.
void limpiar(const QString& ruta)
{
    QFile::remove(ruta);
    QFile::remove(ruta + QStringLiteral("-journal"));
}

QStringList columnas(const Base& b, const QString& esquema, const QString& tabla)
{
    QStringList r;
    for (const QStringList& f : b.sql(QStringLiteral("select name from pragma_table_info(?, ?)"), {tabla, esquema}))
        r << f.value(0);
    return r;
}

} // namespace

void reemplazar_fichero(const QString& origen, const QString& destino)
{
    if (std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) != 0) {
        // Saved at once, since building the message may change errno.
        const int e = errno;
        throw ErrorFichero(e, QStringLiteral("No se puede renombrar \"%1\" como \"%2\": %3")
                                  .arg(origen, destino, QString::fromLocal8Bit(std::strerror(e))));
    }
}

void copiar_base_datos(const QString& origen, const QString& destino)
{
    if (!QFileInfo(origen).isFile())
        throw ErrorFichero(SQLITE_CANTOPEN, QStringLiteral("No se encuentra la base de datos \"%1\".").arg(origen));
    const QString temporal = destino + QStringLiteral(".tmp");
    try {
        // Read-write (never created): a journal left by a crash is rolled back
        // first, which a read-only connection refuses to do.
        Base fuente(origen, SQLITE_OPEN_READWRITE);
        fuente.sql(QStringLiteral("select count(*) from sqlite_master")); // a file that is no database fails here
        quitar(temporal);
        {
            // The inner block closes this connection before the rename, so the finished file is
            // moved with nothing of ours open on it.
            Base copia(temporal, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            sqlite3_backup* b = sqlite3_backup_init(copia.get(), "main", fuente.get(), "main");
            if (!b) copia.fallar(sqlite3_errcode(copia.get()));
            // -1 copies all the pages in one call, so no other connection can write to the source
            // between steps.
            const int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) {
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    throw ErrorFichero(rc, QStringLiteral("La base de datos está ocupada."));
                copia.fallar(rc);
            }
        }
        reemplazar_fichero(temporal, destino);
    } catch (...) {
        limpiar(temporal);
        throw;
    }
}

void compactar_base_datos(const QString& ruta, const QString& temporal)
{
    if (!QFileInfo(ruta).isFile())
        throw ErrorFichero(SQLITE_CANTOPEN, QStringLiteral("No se encuentra la base de datos \"%1\".").arg(ruta));
    // VACUUM INTO refuses a target that already exists with content.
    quitar(temporal);
    try {
        {
            Base base(ruta, SQLITE_OPEN_READWRITE);   // as in copiar_base_datos
            base.sql(QStringLiteral("VACUUM INTO ?"), {temporal});
        }
        reemplazar_fichero(temporal, ruta);
    } catch (...) {
        limpiar(temporal);
        throw;
    }
}

void traspasar_datos(const QString& origen, const QString& destino)
{
    if (!QFileInfo(origen).isFile())
        throw ErrorFichero(SQLITE_CANTOPEN, QStringLiteral("No se encuentra la base de datos \"%1\".").arg(origen));
    // SQLITE_OPEN_URI also governs ATTACH: without it the "file:" address and its mode=ro would be
    // taken as a plain file name.
    Base nueva(destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    // Read-only: the source is never written, nor created when it vanishes.
    const QString uri = QUrl::fromLocalFile(QFileInfo(origen).absoluteFilePath()).toString(QUrl::FullyEncoded)
                        + QStringLiteral("?mode=ro");
    nueva.sql(QStringLiteral("ATTACH DATABASE ? AS viejo"), {uri});
    // Takes the write lock now, so a wait for another writer happens before any row is touched.
    nueva.sql(QStringLiteral("BEGIN IMMEDIATE"));
    try {
        // The escaped underscore is literal: a table called sqlitedatos is still carried over,
        // while sqlite_sequence is left out.
        const auto tablas_viejas = nueva.sql(QStringLiteral(
            "select name from viejo.sqlite_master where type='table' and name not like 'sqlite\\_%' escape '\\'"));
        QStringList viejas;
        for (const QStringList& f : tablas_viejas) viejas << f.value(0);

        const auto tablas = nueva.sql(QStringLiteral(
            "select name from main.sqlite_master where type='table' and name not like 'sqlite\\_%' escape '\\'"));
        // sqlite_sequence exists only once a database has had an AUTOINCREMENT table, and naming
        // it in a query otherwise fails.
        const bool contadores = !nueva.sql(QStringLiteral(
            "select 1 from viejo.sqlite_master where name='sqlite_sequence'")).isEmpty()
            && !nueva.sql(QStringLiteral("select 1 from main.sqlite_master where name='sqlite_sequence'")).isEmpty();

        for (const QStringList& f : tablas) {
            const QString tabla = f.value(0);
            QString vieja;
            // Keeps the old spelling, because the later lookup in sqlite_sequence compares names
            // with regard to case.
            for (const QString& v : viejas)
                if (v.compare(tabla, Qt::CaseInsensitive) == 0) vieja = v;
            if (vieja.isEmpty()) continue;

            const QStringList de_origen = columnas(nueva, QStringLiteral("viejo"), vieja);
            QStringList comunes;
            // With id, nombre, telefono here and ID, Nombre, fax in the source, the list is id and
            // nombre; telefono gets its default and fax is dropped.
            for (const QString& c : columnas(nueva, QStringLiteral("main"), tabla))
                if (de_origen.contains(c, Qt::CaseInsensitive)) comunes << citar_nombre(c);

            nueva.sql(QStringLiteral("delete from main.%1").arg(citar_nombre(tabla)));
            if (!comunes.isEmpty()) {
                const QString lista = comunes.join(u',');
                nueva.sql(QStringLiteral("insert into main.%1 (%2) select %2 from viejo.%3")
                              .arg(citar_nombre(tabla), lista, citar_nombre(vieja)));
            }
            if (contadores) {
                // The counter goes on from where the old database left it, so ids
                // deleted there are not handed out again.
                const auto seq = nueva.sql(QStringLiteral("select seq from viejo.sqlite_sequence where name=?"), {vieja});
                if (!seq.isEmpty()) {
                    // sqlite_sequence has no unique key, and the insert above may have added a row
                    // for this table, so the old entry goes first.
                    nueva.sql(QStringLiteral("delete from main.sqlite_sequence where name=?"), {tabla});
                    // seq arrives as text, which SQLite sorts above any number, so max needs the
                    // cast. A counter of 120 with highest rowid 95 stays 120; with highest rowid
                    // 130 it becomes 130.
                    nueva.sql(QStringLiteral("insert into main.sqlite_sequence (name, seq) values (?, max(cast(? as integer), "
                                             "(select coalesce(max(rowid), 0) from main.%1)))").arg(citar_nombre(tabla)),
                              {tabla, seq.first().value(0)});
                }
            }
        }
        nueva.sql(QStringLiteral("COMMIT"));
    } catch (...) {
        // Called directly rather than through sql, so a failing rollback cannot replace the
        // original error.
        sqlite3_exec(nueva.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    // DETACH is refused inside a transaction, so it follows the COMMIT; after a failure, closing
    // the connection drops the attachment.
    nueva.sql(QStringLiteral("DETACH DATABASE viejo"));
}

std::optional<int> version_base_datos(const QString& ruta)
{
    if (!QFileInfo(ruta).isFile()) return std::nullopt;
    try {
        Base base(ruta, SQLITE_OPEN_READONLY);
        // A database whose version was never set gives 0, which callers can tell apart from no
        // result.
        const auto r = base.sql(QStringLiteral("PRAGMA user_version"));
        if (r.isEmpty()) return std::nullopt;
        bool ok = false;
        const int v = r.first().value(0).toInt(&ok);
        return ok ? std::optional(v) : std::nullopt;
    } catch (const ErrorBD&) {
        return std::nullopt;
    }
}

} // namespace velmora
