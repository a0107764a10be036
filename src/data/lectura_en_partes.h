#pragma once
// A list's read by short parts: no statement of it holds the database's read lock for
// longer than one part, so that a writer (this program's save on the shared connection,
// its worker, another workstation) commits after at most one part, however long the list.
//
// The statement the caller opens is first stepped for one part's time: a read that ends
// within it gives its rows as they came (one statement, one moment). A longer one is
// stopped (reset, its values kept) with the rows it gave, which the caller may show at
// once; then (copiar) the tables it reads (the columns of them it reads, with their
// declared kinds and collations) are copied by parts in rowid order into temporary tables
// of this thread's connection (its temp database, never the shared file), each part a
// short statement after which the lock is let go, then given the tables' indexes on the
// columns copied (in the temp database too); the caller's statement then reads the
// copies from its first row, which hide the tables of the same name (the engine prepares
// it again on the changed schema), without any lock on the file. One way for every list:
// the statement is the caller's, whatever it joins, filters or sorts. A cursor that is not
// the last statement its opener prepared is read as it comes.
//
// What the list shows when rows change between parts: each row of a table is copied once,
// as it was when its part was copied, so a row present all along shows once; a row added
// during the read shows when its part was copied after it came, a deleted one when it
// went after; a changed row shows once, as it was when copied. No row is lost or shown
// twice; the rows of two tables joined into one list row may be of moments apart by up
// to the read's length.
//
// Made, used and dropped on one thread that has a connection of its own
// (data/hilo_trabajo.h), whose temp database holds the copies until it goes.

#include "data/base_datos.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

class FilasLeidas;

class LecturaEnPartes {
public:
    // Opens the cursor `abrir` gives on conexion() and reads its first part; `parar`
    // (between parts) stops the read with ErrorBD. Its first `primeras` rows go to
    // `dar_primeras` as soon as they were read, then its rows in blocks as they are read
    // (the rest of the part: tomar_filas). Throws ErrorBD.
    explicit LecturaEnPartes(const std::function<Cursor()>& abrir, const std::function<bool()>& parar = {},
                             qint64 primeras = -1,
                             const std::function<void(std::unique_ptr<FilasLeidas>)>& dar_primeras = {});
    ~LecturaEnPartes(); // the copies go
    LecturaEnPartes(const LecturaEnPartes&) = delete;
    LecturaEnPartes& operator=(const LecturaEnPartes&) = delete;

    // The rows of the first part (once; then nullptr): every row when completa().
    std::unique_ptr<FilasLeidas> tomar_filas();
    // The statement ended within its first part (or failed there).
    bool completa() const { return completa_; }
    // Throws the failure met in the first part, after the rows tomar_filas gave.
    void lanzar_fallo();
    // Past the first part, copies what the statement reads; cursor() then gives its rows
    // from the first, read on the copies. Throws ErrorBD.
    void copiar();
    Cursor& cursor() { return cursor_; }
    // Tables copied.
    const QStringList& copiadas() const { return copiadas_; }

    // How long a part may step, in milliseconds of the reader's time on the processor (by
    // default 20), and by the clock ten times that at most (a busy machine's turns).
    static void poner_parte_ms(int ms);
    static int parte_ms();
    // The clocks a part is measured by, in nanoseconds: the clock's time and the reader's
    // time on the processor (null: the real ones). For tests.
    using Reloj = qint64 (*)();
    static void poner_relojes(Reloj reloj, Reloj hilo);
    // Called on the reader before the copies are made (a test's writer between parts).
    static void poner_antes_de_copiar(std::function<void()> antes);

private:
    std::unique_ptr<FilasLeidas> filas_;
    Cursor cursor_;
    std::function<bool()> parar_;
    sqlite3_stmt* sentencia_ = nullptr; // the cursor's, stopped after its first part
    bool completa_ = false;
    std::optional<ErrorBD> fallo_;
    QStringList copiadas_;
    void quitar_copias();
};

// The conditions of the statement `sql` (its values written in) that keep rows of `tabla`
// alone, when `tabla` is the first table of its FROM, named once in it: those of its WHERE
// joined by AND that read only that table's columns (by `alias`, set here, or bare when it
// is alone) and the same values at any moment. A copy of `tabla` needs only the rows they
// keep. Empty when there is none or the statement is not read here (compound selects,
// right and full joins, an OR among its conditions, parameters left).
QString filtro_de_la_primera_tabla(const QString& sql, const QString& tabla, QString& alias);

} // namespace velmora
