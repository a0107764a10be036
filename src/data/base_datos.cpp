/*
 * Gives the program its access to SQLite through a connection opened by Qt but driven by direct
 * calls to the engine. Statements are compiled, bound and stepped here; only the compile and the
 * first step wait for another workstation's lock. Consulta holds a whole result in memory, while
 * Cursor reads row by row and needs its connection open throughout. Row writes fit values to the
 * declared column types, then go through ejecutar(). Long transactions can send pages to disk
 * ahead of the commit, with a background sync whose result is collected before COMMIT. conexion()
 * picks the calling thread's own connection if it has one, otherwise the shared one.
 */
#include "data/base_datos.h"

#include "data/acceso_disco.h"
#include "data/funciones_sql.h"
#include "data/hilo_trabajo.h"
#include "data/registro_fallos.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QThread>
#include <QUrl>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace velmora {

// ---------------------------------------------------------------------------
// The engine

namespace {

// Called before the shared connection closes (al_cerrar_la_compartida).
std::function<void()> cierre_compartida;

// Must be called before another engine call on the same connection: the extended code it reads
// belongs to the latest failure and the next call may replace it.
ErrorBD error_de(sqlite3* db) { return error_motor(db, sqlite3_extended_errcode(db)); }

// A statement that writes the database file (and so, outside a transaction, commits), as
// the engine compiled it: its program opens a write transaction on the main database and
// is no BEGIN, COMMIT or ROLLBACK. A write to temporary tables alone is none.
bool escribe_la_base(sqlite3* db, sqlite3_stmt* st)
{
    // The cheap test comes first, so plain reads never pay for the second compilation below.
    if (sqlite3_stmt_readonly(st)) return false;
    // EXPLAIN lists the compiled program without running it, so placeholders still unbound do no
    // harm and nothing is written.
    const QByteArray explicado = QByteArrayLiteral("EXPLAIN ") + sqlite3_sql(st);
    sqlite3_stmt* e = nullptr;
    if (sqlite3_prepare_v2(db, explicado.constData(), int(explicado.size()), &e, nullptr) != SQLITE_OK) {
        // A statement that cannot be explained counts as no writer: the caller then runs it
        // without a transaction of its own.
        sqlite3_finalize(e);
        return false;
    }
    bool escribe = false, transaccion = false;
    // Columns: addr, opcode, p1, p2, ...
    while (sqlite3_step(e) == SQLITE_ROW) {
        const QByteArrayView op(reinterpret_cast<const char*>(sqlite3_column_text(e, 1)), sqlite3_column_bytes(e, 1));
        // p1 is the database number, 0 being the main one, and a nonzero p2 asks for a write
        // transaction. A write to a temporary table has p1 = 1 and is passed over.
        if (op == "Transaction" && sqlite3_column_int(e, 2) == 0 && sqlite3_column_int(e, 3) != 0) escribe = true;
        // BEGIN IMMEDIATE also opens a write transaction, but carries AutoCommit as well. Without
        // this test ejecutar() would wrap a BEGIN in another transaction, and that one's BEGIN
        // again, without end.
        if (op == "AutoCommit") transaccion = true;
    }
    sqlite3_finalize(e);
    return escribe && !transaccion;
}

// Binds parameters; dates as ISO text, booleans as -1 / 0.
void enlazar(sqlite3* db, sqlite3_stmt* st, const QVariantList& params)
{
    // SQLite reads an unbound parameter as NULL, so a short list would run with wrong data instead
    // of failing. The count is checked before anything is bound.
    const int esperados = sqlite3_bind_parameter_count(st);
    if (esperados != params.size())
        throw ErrorBD(QStringLiteral("La consulta espera %1 valores y recibe %2.").arg(esperados).arg(params.size()));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        // SQLite numbers parameters from 1, the list from 0.
        const int n = i + 1;
        int rc = SQLITE_OK;
        if (v.isNull() || !v.isValid()) {
            rc = sqlite3_bind_null(st, n);
        } else {
            switch (v.typeId()) {
            // True is stored as -1, so SQL that compares a flag with 1 misses it; Consulta::si()
            // tests for nonzero instead.
            case QMetaType::Bool: rc = sqlite3_bind_int(st, n, v.toBool() ? -1 : 0); break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::ULongLong: rc = sqlite3_bind_int64(st, n, v.toLongLong()); break;
            case QMetaType::Double:
            case QMetaType::Float: rc = sqlite3_bind_double(st, n, v.toDouble()); break;
            case QMetaType::QDate: {
                const QByteArray t = fecha_bd(v.toDate()).toUtf8();
                // SQLITE_TRANSIENT makes the engine take its own copy, because the byte array dies
                // at the end of this case, before the statement runs. The text and blob cases
                // below rely on the same.
                rc = sqlite3_bind_text(st, n, t.constData(), t.size(), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime: {
                const QByteArray t = fecha_hora_bd(v.toDateTime()).toUtf8();
                rc = sqlite3_bind_text(st, n, t.constData(), t.size(), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(st, n, b.constData(), b.size(), SQLITE_TRANSIENT);
                break;
            }
            // Types not listed above are bound as their text; one that QVariant cannot turn into
            // text is stored as an empty string.
            default: {
                const QByteArray t = v.toString().toUtf8();
                rc = sqlite3_bind_text(st, n, t.constData(), t.size(), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) throw error_de(db);
    }
}

// A statement's first step. Refused, it starts over at the next try: a statement left
// half-run would keep the read it took, which stands in the way of its own write.
int primer_paso(sqlite3_stmt* st)
{
    const SentenciaEnCurso en_curso(st);
    const int rc = sqlite3_step(st);
    // The low byte holds the primary code, so extended variants count too: SQLITE_BUSY_SNAPSHOT is
    // 517, and 517 & 0xff = 5, which is SQLITE_BUSY.
    if ((rc & 0xff) == SQLITE_BUSY) sqlite3_reset(st);
    return rc;
}

// Owns one compiled statement for the length of a call and finalizes it on leaving, also when an
// exception passes through. The connection has to stay open for as long as the object lives.
class Sentencia {
public:
    Sentencia(sqlite3* db, const QString& sql) : db_(db)
    {
        if (!db) throw ErrorBD(QStringLiteral("La base de datos no está abierta."));
        const QByteArray t = sql.toUtf8();
        // Compiling can meet a lock too, since the engine may have to read the schema from the
        // file. On failure SQLite leaves st_ null, so throwing from the constructor, which skips
        // the destructor, leaks nothing.
        const int rc = con_espera([&] { return sqlite3_prepare_v2(db, t.constData(), t.size(), &st_, nullptr); });
        quitar_reloj();
        if (rc != SQLITE_OK) throw error_de(db);
    }
    ~Sentencia() { sqlite3_finalize(st_); }
    sqlite3_stmt* get() const { return st_; }
    // Advances one row: true with a row ready, false at the end, an exception on failure.
    bool paso()
    {
        const SentenciaEnCurso en_curso(st_);
        // Only the step before the first row can be tried again: primer_paso() resets a refused
        // statement, and a reset after rows were delivered would deliver them a second time.
        const int rc = filas_ == 0 ? con_espera([&] { return primer_paso(st_); }) : sqlite3_step(st_);
        quitar_reloj();
        if (rc == SQLITE_ROW) {
            ++filas_;
            return true;
        }
        if (rc == SQLITE_DONE) return false;
        throw error_de(db_);
    }
private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    qint64 filas_ = 0;
};

// Thirty seconds by default. abrir() copies it into the connection, so a change reaches only
// connections opened afterwards.
int busy_timeout_ms = 30000;

// The file and its folder take writes: every write creates its journal beside the file.
bool escribible(const QString& ruta)
{
    acceso_disco("comprobación", ruta);
    // Creating a file in a folder takes both write and search permission on it, hence W_OK | X_OK.
    return ::access(QFile::encodeName(ruta).constData(), W_OK) == 0
           && ::access(QFile::encodeName(QFileInfo(ruta).absolutePath()).constData(), W_OK | X_OK) == 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Consulta

int Consulta::indice(const QString& columna) const
{
    // Names match without regard to case. When two columns share a name, as in a join, the first
    // one wins; the second can be reached only by number.
    for (int i = 0; i < columnas_.size(); ++i)
        if (columnas_[i].compare(columna, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Guards the reads by name alone: before the first row, after the last one or on an empty result
// it throws, so that no value is taken from a row that does not exist.
int Consulta::fila_actual() const
{
    if (pos_ < 0 || pos_ >= filas_.size()) throw ErrorBD(QStringLiteral("No hay ningún registro actual."));
    return pos_;
}

QVariant Consulta::valor(const QString& columna) const { return valor(fila_actual(), columna); }

QVariant Consulta::valor(int fila, const QString& columna) const
{
    const int i = indice(columna);
    if (i < 0) throw ErrorBD(QStringLiteral("No existe el campo '%1'.").arg(columna));
    return valor(fila, i);
}

// The other two overloads end here, so both bounds are checked in one place before the row is
// indexed.
QVariant Consulta::valor(int fila, int columna) const
{
    if (fila < 0 || fila >= filas_.size()) throw ErrorBD(QStringLiteral("No hay ningún registro actual."));
    if (columna < 0 || columna >= columnas_.size())
        throw ErrorBD(QStringLiteral("No existe el campo número %1.").arg(columna));
    return filas_[fila][columna];
}

QString Consulta::texto(const QString& columna) const
{
    const QVariant v = valor(columna);
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::Double) {
        // Whole amounts read as "500", not "500.0".
        const double d = v.toDouble();
        // A whole number survives the trip through qint64 unchanged: 500.0 gives "500", while 12.5
        // becomes 12, differs, and falls through to "12.5".
        if (d == static_cast<double>(static_cast<qint64>(d))) return QString::number(static_cast<qint64>(d));
    }
    return v.toString();
}

double Consulta::numero(const QString& columna) const
{
    const QVariant v = valor(columna);
    // NULL reads as zero here and in entero(), so a caller that must tell the two apart has to use
    // valor().
    return v.isNull() ? 0.0 : v.toDouble();
}

qint64 Consulta::entero(const QString& columna) const
{
    const QVariant v = valor(columna);
    return v.isNull() ? 0 : v.toLongLong();
}

QDate Consulta::fecha(const QString& columna) const
{
    const QVariant v = valor(columna);
    if (v.isNull()) return {};
    // The first ten characters are the date, so "2024-03-05 10:20:00" gives 5 March 2024. Text in
    // another form gives an invalid date, not an error.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

bool Consulta::si(const QString& columna) const
{
    const QVariant v = valor(columna);
    // Anything but zero is true, which covers both -1 and 1; NULL is false.
    return !v.isNull() && v.toLongLong() != 0;
}

// ---------------------------------------------------------------------------
// ConexionBD

ConexionBD::~ConexionBD()
{
    // Once the application object is gone Qt SQL may already be torn down (a
    // connection left in a static): the process is ending, so leave the handle.
    if (QCoreApplication::instance()) cerrar();
}

// Closes what was open before looking at the new path, so a failed call leaves the object closed,
// not on its former database. The file must already exist; none is created.
void ConexionBD::abrir(const QString& ruta)
{
    cerrar();
    const QFileInfo info(ruta);
    struct stat datos;
    if (ruta.isEmpty() || ::stat(QFile::encodeName(ruta).constData(), &datos) != 0) {
        // A folder on the way that cannot be entered is not a missing database.
        if (!ruta.isEmpty() && errno == EACCES)
            throw ErrorBD(QStringLiteral("No hay permiso para entrar en la carpeta de la base de datos \"%1\".")
                              .arg(info.absolutePath()));
        throw ErrorBD(QStringLiteral("No se encuentra la base de datos \"%1\".").arg(ruta));
    }
    // stat() also succeeds on a folder, which would otherwise reach the engine and fail with a
    // less useful message.
    if (!info.isFile()) throw ErrorBD(QStringLiteral("\"%1\" no es un fichero de base de datos.").arg(ruta));

    // A file, or a folder for its journal, that cannot be written: the database is
    // opened read-only, so that nothing tries to write it (and fail half-way).
    const bool solo_lectura = !escribible(info.absoluteFilePath());
    // Every connection goes through the watched file layer (data/acceso_disco.h).
    instalar_vfs_vigilado();
    // Qt keeps its connections in one table by name, and adding a name again replaces the earlier
    // connection. The counter is atomic because worker threads open connections too.
    static std::atomic<int> contador{0};
    const QString nombre = QStringLiteral("velmora_%1").arg(++contador);
    {
        QSqlDatabase qdb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nombre);
        // mode=rw: an existing file only, never a new empty database.
        qdb.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)
                            + (solo_lectura ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
        qdb.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busy_timeout_ms));
        if (!qdb.open()) {
            // The local object lets go of the connection first; removeDatabase() expects no
            // QSqlDatabase still using that name.
            qdb = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombre);
            throw ErrorBD(QStringLiteral("No se puede abrir la base de datos \"%1\".").arg(ruta));
        }
        const QVariant h = qdb.driver()->handle();
        // The driver hands its handle over in a QVariant. The type name is compared before the
        // cast, since another driver's handle would be read as the wrong kind of pointer.
        sqlite3* db = (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
                          ? *static_cast<sqlite3* const*>(h.constData())
                          : nullptr;
        if (!db) {
            qdb.close();
            qdb = QSqlDatabase();
            QSqlDatabase::removeDatabase(nombre);
            throw ErrorBD(QStringLiteral("El controlador de base de datos no es SQLite."));
        }
        // The pointer is borrowed: Qt's connection owns the engine handle and closes it, so this
        // class must not call sqlite3_close() on it.
        db_ = db;
    }
    nombre_qt_ = nombre;
    ruta_ = info.absoluteFilePath();
    espera_ms_ = busy_timeout_ms;
    // Set before the first query, so the check of the file below already waits for locks like
    // later statements. volcar_paginas() takes this handler away for a moment and puts it back
    // with the same espera_ms_.
    esperar_bloqueo_como_el_programa(db_, espera_ms_);
    registrar_funciones_sql(db_);
    try {
        // Fails on a file that is not a database.
        consulta(QStringLiteral("select count(*) from sqlite_master"));
        // Keeps the rollback journal, a file beside the database that goes at the end of each
        // transaction. In this mode a reader holds up a writer's commit, which is what the waiting
        // code below deals with.
        ejecutar(QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const ErrorBD&) {
        // Undoes the half-made opening, so the object ends closed and may be opened again.
        cerrar();
        throw;
    }
}

// Asks again about the file's permissions, which may have changed since it was opened; a
// connection opened read-only stays so even if they are granted later.
bool ConexionBD::se_puede_escribir() const { return db_ && sqlite3_db_readonly(db_, "main") == 0 && escribible(ruta_); }

// May be called on a closed connection and then does nothing. Statements and cursors made from
// this connection must be gone before it.
void ConexionBD::cerrar()
{
    // The background sync uses the engine's file handle, which closing frees, so it has to finish
    // first. Its result is dropped.
    if (disco_.valid()) disco_.wait();
    disco_ = {};
    if (!db_) return;
    // Runs while the database is still open, so the callback can release what depends on it. The
    // thread test comes first: in a thread with its own connection conexion() would return that
    // one, and its closing would pass for the shared one's.
    if (cierre_compartida && !hay_conexion_del_hilo() && this == &conexion()) cierre_compartida();
    esquema_.clear();
    db_ = nullptr;
    {
        // The braces end the local object's life before removeDatabase(). The false asks for the
        // connection as it is, without opening it.
        QSqlDatabase qdb = QSqlDatabase::database(nombre_qt_, false);
        qdb.close();
    }
    QSqlDatabase::removeDatabase(nombre_qt_);
    nombre_qt_.clear();
    ruta_.clear();
}

// Reads the whole result before returning, so it holds no lock on the database afterwards but
// takes memory for every row. For long results Cursor reads one row at a time.
Consulta ConexionBD::consulta(const QString& sql, const QVariantList& params) const
{
    Sentencia s(db_, sql);
    enlazar(db_, s.get(), params);
    const auto leer = [&] {
        Consulta r;
        sqlite3_stmt* st = s.get();
        const int n = sqlite3_column_count(st);
        r.columnas_.reserve(n);
        for (int i = 0; i < n; ++i) r.columnas_ << QString::fromUtf8(sqlite3_column_name(st, i));
        while (s.paso()) {
            // Starts as n invalid values, which is what a NULL column is left as.
            QVector<QVariant> fila(n);
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: fila[i] = QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i))); break;
                case SQLITE_FLOAT: fila[i] = QVariant(sqlite3_column_double(st, i)); break;
                case SQLITE_TEXT:
                    fila[i] = QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                                         sqlite3_column_bytes(st, i)));
                    break;
                case SQLITE_BLOB:
                    fila[i] = QVariant(
                        QByteArray(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i)));
                    break;
                default: break; // NULL
                }
            }
            r.filas_.push_back(std::move(fila));
        }
        return r;
    };
    // A write that gives rows (insert ... returning) commits after its last row: on the
    // screens' thread it gets a transaction of its own, as in ejecutar().
    if (espera_en_este_hilo() && !en_transaccion() && escribe_la_base(db_, s.get())) {
        // If leer() throws, the destructor of t rolls the write back. The rows are returned only
        // once the commit has succeeded.
        Transaccion t(*this);
        Consulta r = leer();
        t.confirmar();
        return r;
    }
    return leer();
}

// Steps to the end and discards rows. The result is the engine's count for the latest insert,
// update or delete on the connection, so after other statements, such as BEGIN or a create table,
// it is a leftover and means nothing.
int ConexionBD::ejecutar(const QString& sql, const QVariantList& params) const
{
    Sentencia s(db_, sql);
    enlazar(db_, s.get(), params);
    // An automatic commit that meets another workstation's read undoes the write and
    // lets go of the database, and readers could keep it out for good: on the screens'
    // thread the write gets a transaction of its own, whose commit waits holding it.
    if (espera_en_este_hilo() && !en_transaccion() && escribe_la_base(db_, s.get())) {
        Transaccion t(*this);
        while (s.paso()) {}
        const int cambiadas = sqlite3_changes(db_);
        t.confirmar();
        return cambiadas;
    }
    while (s.paso()) {}
    return sqlite3_changes(db_);
}

// Looks each table up once and keeps the answer until cerrar(), so columns added later while
// connected are not seen. The reference points into that store; do not keep it past cerrar().
const QVector<std::pair<QString, QString>>& ConexionBD::columnas_de(const QString& tabla) const
{
    // SQLite ignores case in table names, so the lower-case key lets different spellings share an
    // entry.
    const QString clave = tabla.toLower();
    auto it = esquema_.find(clave);
    if (it == esquema_.end()) {
        QVector<std::pair<QString, QString>> cols;
        const Consulta c =
            consulta(QStringLiteral("select name, type || case when \"notnull\" then ' NOT NULL' else '' end "
                                    "from pragma_table_info(?)"),
                     {tabla});
        for (int i = 0; i < c.total(); ++i)
            cols.push_back({c.valor(i, 0).toString(), c.valor(i, 1).toString().toUpper()});
        if (cols.isEmpty()) throw ErrorBD(QStringLiteral("No existe la tabla '%1'.").arg(tabla));
        it = esquema_.insert(clave, cols);
    }
    return *it;
}

QStringList ConexionBD::columnas_tabla(const QString& tabla) const
{
    QStringList r;
    for (const auto& [nombre, tipo] : columnas_de(tabla)) r << nombre;
    return r;
}

// Unlike columnas_de(), does not throw for a missing table: it records the failure and returns a
// null string, the same as for a missing column. tipo_escritura() tells the cases apart.
QString ConexionBD::tipo_columna(const QString& tabla, const QString& columna) const
{
    try {
        for (const auto& [nombre, tipo] : columnas_de(tabla))
            if (nombre.compare(columna, Qt::CaseInsensitive) == 0) return tipo;
    } catch (const ErrorBD& e) {
        registrar_fallo(e);
    }
    return {};
}

namespace {

// Gives a whole number or nothing, and never rounds: 3.0 gives 3 and 3.5 nothing. Text is trimmed,
// so " 42 " gives 42, while empty text or "3.5" gives nothing.
std::optional<qint64> a_entero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short: return v.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (d != static_cast<double>(static_cast<qint64>(d))) return std::nullopt;
        return static_cast<qint64>(d);
    }
    default: {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
        return n;
    }
    }
}

// Tries the formats in order, and the one with slashes puts the day first: "5/3/2024" is 5 March.
// Text that fits none gives nothing.
std::optional<QDate> a_fecha(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().isValid() ? std::optional(v.toDate()) : std::nullopt;
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? std::optional(v.toDateTime().date()) : std::nullopt;
    const QString t = v.toString().trimmed();
    for (const char* formato : {"yyyy-MM-dd", "d/M/yyyy", "yyyy/M/d"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    return std::nullopt;
}

std::optional<QDateTime> a_fecha_hora(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? std::optional(v.toDateTime()) : std::nullopt;
    const QString t = v.toString().trimmed();
    for (const char* formato : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "d/M/yyyy H:mm:ss", "d/M/yyyy H:mm"}) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(formato));
        if (d.isValid()) return d;
    }
    // A date without a time is accepted as midnight, so "5/3/2024" becomes 2024-03-05 00:00:00.
    if (auto d = a_fecha(v)) return QDateTime(*d, QTime(0, 0));
    return std::nullopt;
}

// The kind of a column about to be written; a column the table lacks is an error.
QString tipo_escritura(const ConexionBD& c, const QString& tabla, const QString& columna)
{
    const QString tipo = c.tipo_columna(tabla, columna);
    // A null type alone does not prove that the column is missing, so the list of names decides.
    // For an unknown table that list throws, and the error names the table.
    if (tipo.isNull() && !c.columnas_tabla(tabla).contains(columna, Qt::CaseInsensitive))
        throw ErrorBD(QStringLiteral("No existe el campo '%1' en '%2'.").arg(columna, tabla));
    return tipo;
}

// Converts a value to what its column stores; false when it does not fit.
bool ajustar(const QString& tipo, const QVariant& entrada, QVariant& salida)
{
    if (!entrada.isValid() || entrada.isNull()) {
        salida = QVariant();
        // Null fits unless the column is NOT NULL, even if the table has a default for it; a
        // caller who wants the default leaves the field out.
        return !tipo.contains(QLatin1String("NOT NULL"));
    }
    if (tipo.contains(QLatin1String("BOOL"))) {
        if (entrada.typeId() == QMetaType::QString) {
            const QString t = entrada.toString().trimmed().toLower();
            if (t == QLatin1String("true") || t == QLatin1String("verdadero")) {
                salida = -1;
                return true;
            }
            if (t == QLatin1String("false") || t == QLatin1String("falso")) {
                salida = 0;
                return true;
            }
        }
        const auto n = a_entero(entrada);
        if (!n) return false;
        // Any number but zero is stored as -1, the value enlazar() uses for true: 5 goes in as -1.
        salida = static_cast<qlonglong>(*n != 0 ? -1 : 0);
        return true;
    }
    // Has to come before the DATE test, which "DATETIME" would also pass, and the time of day
    // would then be lost.
    if (tipo.contains(QLatin1String("DATETIME"))) {
        const auto d = a_fecha_hora(entrada);
        if (!d) return false;
        salida = fecha_hora_bd(*d);
        return true;
    }
    if (tipo.contains(QLatin1String("DATE"))) {
        const auto d = a_fecha(entrada);
        if (!d) return false;
        salida = fecha_bd(*d);
        return true;
    }
    if (tipo.contains(QLatin1String("INT"))) {
        const auto n = a_entero(entrada);
        if (!n) return false;
        salida = static_cast<qlonglong>(*n);
        return true;
    }
    if (tipo.contains(QLatin1String("REAL")) || tipo.contains(QLatin1String("FLOA"))
        || tipo.contains(QLatin1String("DOUB"))) {
        bool ok = false;
        double d = 0;
        if (entrada.typeId() == QMetaType::Bool) return false;
        if (entrada.typeId() == QMetaType::QString) d = entrada.toString().trimmed().toDouble(&ok);
        else d = entrada.toDouble(&ok);
        // SQLite stores NaN as NULL, so values that are not finite are refused instead of changing
        // silently.
        if (!ok || !std::isfinite(d)) return false;
        salida = d;
        return true;
    }
    if (entrada.typeId() == QMetaType::QDate) salida = fecha_bd(entrada.toDate());
    else if (entrada.typeId() == QMetaType::QDateTime) salida = fecha_hora_bd(entrada.toDateTime());
    else salida = entrada.toString();
    return true;
}

// The fields of a row write, each fitted to its column's type: the quoted names and
// values of those that fit; the others are named in `rechazadas`.
struct CamposAjustados {
    QStringList nombres;
    QVariantList valores;
};

// Keeps names and values in step: a refused field adds to neither list, so the nth value always
// belongs to the nth name. A column the table lacks throws instead of being listed as refused.
CamposAjustados ajustar_campos(const ConexionBD& c, const QString& tabla, const Campos& campos, QStringList& rechazadas)
{
    CamposAjustados a;
    for (const auto& [columna, valor] : campos) {
        QVariant v;
        if (!ajustar(tipo_escritura(c, tabla, columna), valor, v)) {
            rechazadas << columna;
            continue;
        }
        a.nombres << citar_nombre(columna);
        a.valores << v;
    }
    return a;
}

} // namespace

// Refused fields do not stop the write: the row goes in without them and they come back in
// rechazadas. Pass the result to exigir_escritura() to make them an error.
ResultadoEscritura ConexionBD::insertar(const QString& tabla, const Campos& campos) const
{
    ResultadoEscritura r;
    auto [nombres, valores] = ajustar_campos(*this, tabla, campos, r.rechazadas);
    QString sql;
    if (nombres.isEmpty()) {
        // With no column left, "() values ()" would be a syntax error in SQLite; this form inserts
        // a row made of defaults.
        sql = QStringLiteral("insert into %1 default values").arg(citar_nombre(tabla));
    } else {
        QStringList marcas;
        for (int i = 0; i < nombres.size(); ++i) marcas << QStringLiteral("?");
        sql = QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(citar_nombre(tabla), nombres.join(u','), marcas.join(u','));
    }
    ejecutar(sql, valores);
    // Read straight after the insert, as the next insert on this connection changes it.
    r.id = sqlite3_last_insert_rowid(db_);
    return r;
}

// An id that matches no row changes nothing and raises no error; r.id only repeats what was
// passed. actualizar_si_existe() is the call that tells whether the row was there.
ResultadoEscritura ConexionBD::actualizar(const QString& tabla, qint64 id, const Campos& campos) const
{
    ResultadoEscritura r;
    r.id = id;
    auto [asignaciones, valores] = ajustar_campos(*this, tabla, campos, r.rechazadas);
    // With no field left there is nothing to set, and "set where" would not compile.
    if (asignaciones.isEmpty()) return r;
    for (QString& a : asignaciones) a += QStringLiteral("=?");
    // The id goes last because its placeholder comes after those of the assignments.
    valores << id;
    ejecutar(QStringLiteral("update %1 set %2 where id=?").arg(citar_nombre(tabla), asignaciones.join(u',')), valores);
    return r;
}

// Runs after the write has been made, so its exception undoes the row only if the caller holds an
// open transaction, as actualizar_si_existe() does.
qint64 exigir_escritura(const ResultadoEscritura& r)
{
    if (!r.rechazadas.isEmpty())
        throw ErrorBD(QStringLiteral("El valor no es válido para: ") + r.rechazadas.join(QStringLiteral(", ")));
    return r.id;
}

// Deleting an id that does not exist is no error here, since the count is dropped;
// borrar_si_existe() reports it.
void ConexionBD::borrar(const QString& tabla, qint64 id) const
{
    columnas_de(tabla); // unknown table: error
    ejecutar(QStringLiteral("delete from %1 where id=?").arg(citar_nombre(tabla)), {id});
}

void ConexionBD::espera_bloqueo(int milisegundos) { busy_timeout_ms = milisegundos; }
int ConexionBD::espera_bloqueo() { return busy_timeout_ms; }

// IMMEDIATE takes the write lock at once and so meets a rival writer here; plain BEGIN takes no
// lock until a later statement needs one.
void ConexionBD::comenzar(bool inmediata) const
{
    ejecutar(inmediata ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}
// If it throws, the transaction may still be open and must be undone, which ~Transaccion does.
void ConexionBD::confirmar() const
{
    comprobar_disco(); // a page the disk refused fails the commit
    ejecutar(QStringLiteral("COMMIT"));
}
// The pending sync is waited for but its outcome ignored, as its pages are being given up. The
// engine rolls back by itself after some failures, such as a full disk, and a second ROLLBACK
// would then be an error, hence the test.
void ConexionBD::deshacer() const
{
    if (disco_.valid()) disco_.wait();
    disco_ = {};
    if (en_transaccion()) ejecutar(QStringLiteral("ROLLBACK"));
}
// The engine turns autocommit off at BEGIN and on again at COMMIT or at a rollback, including one
// it makes itself.
bool ConexionBD::en_transaccion() const { return db_ && !sqlite3_get_autocommit(db_); }

namespace {

// The engine's own handle of the database file. The disk takes the pages through it:
// a descriptor of our own would have to be closed, and closing any descriptor of the
// file drops every lock this program holds on it, letting other workstations into an
// open transaction.
sqlite3_file* fichero_del_motor(sqlite3* db)
{
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK) return nullptr;
    return f && f->pMethods ? f : nullptr;
}

// What the file holds so far, taken by the disk: 0, or the failure's errno. The engine
// meanwhile only writes pages through the same handle, which the kernel orders itself.
int llevar_al_disco(sqlite3_file* f)
{
    if (f->pMethods->xSync(f, SQLITE_SYNC_NORMAL) == SQLITE_OK) return 0;
    int e = 0;
    f->pMethods->xFileControl(f, SQLITE_FCNTL_LAST_ERRNO, &e);
    // Without a known errno it reports EIO, because a 0 would read as success in
    // comprobar_disco().
    return e != 0 ? e : EIO;
}

} // namespace

// Waits for the sync if it is still running. get() empties the future, so a failure is thrown once
// and a second call finds nothing to report.
void ConexionBD::comprobar_disco() const
{
    if (!disco_.valid()) return;
    const int e = disco_.get();
    // A full disk and an exhausted quota give the same error as a full disk met by the engine
    // itself; other failures become a sync error.
    if (e == ENOSPC || e == EDQUOT) throw error_motor(db_, SQLITE_FULL);
    if (e != 0) throw error_motor(db_, SQLITE_IOERR_FSYNC);
}

// Writes the changed pages to the file without committing. False means another connection's lock
// kept them out: they stay in memory and the call can be repeated.
bool ConexionBD::volcar_paginas() const
{
    // Without the busy wait: a screen never waits here for another workstation's read.
    sqlite3_busy_handler(db_, nullptr, nullptr);
    const int rc = sqlite3_db_cacheflush(db_);
    // Put back before rc is looked at, so the failing paths leave the connection with its usual
    // wait too.
    esperar_bloqueo_como_el_programa(db_, espera_ms_);
    if (rc == SQLITE_BUSY) return false;
    if (rc != SQLITE_OK) throw error_motor(db_, rc);
    return true;
}

// Callers make sure that no earlier sync is pending: assigning over a running std::async future
// would block here until it ended.
void ConexionBD::llevar_paginas_al_disco() const
{
    sqlite3_file* f = fichero_del_motor(db_);
    if (!f) return; // the commit takes them to the disk itself
    try {
        disco_ = std::async(std::launch::async, llevar_al_disco, f);
    } catch (const std::system_error&) {
        // No thread to spare: the same.
    }
}

// Compares the memory in use with twice the configured cache. With cache_size = -2000 that is 2000
// * 1024 = 2048000 bytes, so it answers true above 4096000; 500 pages of 4096 bytes give the same
// limit.
bool ConexionBD::cache_desbordada() const
{
    int usada = 0, pico = 0;
    sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_USED, &usada, &pico, 0);
    // A negative cache size is in KiB, a positive one in pages.
    const qint64 tamano = consulta(QStringLiteral("PRAGMA cache_size")).valor(0, 0).toLongLong();
    const qint64 bytes = tamano < 0 ? -tamano * 1024
                                    : tamano * consulta(QStringLiteral("PRAGMA page_size")).valor(0, 0).toLongLong();
    return usada > 2 * bytes;
}

// Meant to be called now and then during a long transaction. It returns promptly except when the
// pages are blocked, have outgrown the cache and `mientras` was given; without `mientras` it does
// not wait for a reader.
void ConexionBD::adelantar_escritura(const std::function<void()>& mientras) const
{
    if (!en_transaccion()) return;
    // While another workstation reads, the pages wait for the commit; once they are many,
    // for the end of that read, or the commit would take them all at once.
    if (!volcar_paginas()) {
        if (mientras && cache_desbordada()) esperar_escritura(mientras);
        return;
    }
    if (disco_.valid()) {
        // One sync at a time: while the earlier one runs, the pages just written are left for a
        // later call or for the commit.
        if (disco_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        comprobar_disco();
    }
    llevar_paginas_al_disco();
}

// Returns once the pages written so far are on disk, or throws if that fails or the wait for a
// reader runs out. `mientras` is called over and over in this thread, so it should be brief.
void ConexionBD::esperar_escritura(const std::function<void()>& mientras) const
{
    auto esperar_disco = [&] {
        // Looks again every 10 ms so that `mientras` keeps running; without a pending sync the
        // loop ends at once.
        while (disco_.valid() && disco_.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            if (mientras) mientras();
        comprobar_disco();
    };
    esperar_disco();
    // Without a transaction there are no uncommitted pages to write, so waiting for the earlier
    // sync was enough.
    if (!en_transaccion()) return;
    // The pages the running flush missed go in one more. Another workstation's read is
    // waited for here as a statement waits for it: on the screens' thread with the same
    // wait (its window, its hourglass), running `mientras` at each turn as elsewhere.
    if (!volcar_paginas()) {
        if (espera_en_este_hilo()) {
            const auto intento = [&] {
                if (mientras) mientras();
                return volcar_paginas();
            };
            if (!esperar_otro_puesto(espera_ms_, intento)) throw error_motor(db_, SQLITE_BUSY);
        } else {
            QElapsedTimer espera;
            espera.start();
            // A worker's wait, told to the screens' thread as the engine's busy wait is.
            marcar_espera_de_trabajo(true);
            while (!volcar_paginas()) {
                // The limit is the connection's own espera_ms_, so with the default the wait gives
                // up after 30 seconds and the transaction stays open for the caller to undo.
                if (espera.elapsed() >= espera_ms_) {
                    marcar_espera_de_trabajo(false);
                    throw error_motor(db_, SQLITE_BUSY);
                }
                if (mientras) mientras();
                sqlite3_sleep(10);
            }
            marcar_espera_de_trabajo(false);
        }
    }
    // The first wait emptied the future, so this sync is new and covers the pages just flushed.
    llevar_paginas_al_disco();
    esperar_disco();
}

// Opens the transaction on construction; unless confirmar() succeeds, the destructor undoes it,
// whether the scope ends by return or by exception. Transactions do not nest: SQLite refuses a
// BEGIN inside another.
Transaccion::Transaccion(const ConexionBD& c, bool inmediata) : c_(c) { c_.comenzar(inmediata); }
Transaccion::~Transaccion()
{
    if (!hecha_) {
        try {
            c_.deshacer();
        } catch (...) {
            registrar_fallo(QStringLiteral("fallo al deshacer la transacción"));
        }
    }
}
void Transaccion::confirmar()
{
    c_.confirmar();
    // Set after the commit returns: if COMMIT throws, the mark stays false and the destructor
    // rolls back.
    hecha_ = true;
}

// ---------------------------------------------------------------------------
// The shared connection.

namespace {
// One pointer per thread, so a worker's connection is invisible to the others. It does not own the
// object; ConexionDelHilo does.
thread_local ConexionBD* conexion_propia = nullptr;
}

void al_cerrar_la_compartida(std::function<void()> cerrar) { cierre_compartida = std::move(cerrar); }

// While it lives, conexion() in this thread returns its connection. It must be destroyed in the
// thread that created it, since the pointer it clears is that thread's.
ConexionDelHilo::ConexionDelHilo(const QString& ruta) : c_(std::make_unique<ConexionBD>())
{
    c_->abrir(ruta);
    // Set only once the opening succeeded: if abrir() throws, the thread goes on using the shared
    // connection.
    conexion_propia = c_.get();
}

ConexionDelHilo::~ConexionDelHilo()
{
    // Cleared first, so conexion() no longer hands out a connection that is closing.
    conexion_propia = nullptr;
    c_->cerrar(); // an open transaction rolls back
}

bool hay_conexion_del_hilo() { return conexion_propia != nullptr; }

// The shared connection is created on first use but not opened: until abrir() is called on it,
// statements throw that the database is not open.
ConexionBD& conexion()
{
    if (conexion_propia) return *conexion_propia;
    static ConexionBD c;
    static const bool cierre_registrado = [] {
        // Closes it while Qt still runs, whichever road ends the program.
        qAddPostRoutine([] { conexion().cerrar(); });
        return true;
    }();
    (void)cierre_registrado;
    return c;
}

Consulta abrir_consulta(const QString& sql, const QVariantList& params) { return conexion().consulta(sql, params); }

int ejecutar_sql(const QString& sql, const QVariantList& params) { return conexion().ejecutar(sql, params); }

// Doubles the quotes inside the name and wraps it, so a"b becomes "a""b" and spaces or reserved
// words are taken as a plain name.
QString citar_nombre(const QString& nombre)
{
    QString t = nombre;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

} // namespace velmora

// ---------------------------------------------------------------------------
// Streaming reads

namespace velmora {

// Compiles and binds but reads nothing: siguiente() must be called before the first row. It keeps
// the bare engine handle, so the cursor has to be closed before its connection.
Cursor::Cursor(const ConexionBD& c, const QString& sql, const QVariantList& params) : db_(c.manejador())
{
    if (!db_) throw ErrorBD(QStringLiteral("La base de datos no está abierta."));
    const QByteArray t = sql.toUtf8();
    const int rc = con_espera([&] { return sqlite3_prepare_v2(db_, t.constData(), t.size(), &st_, nullptr); });
    quitar_reloj();
    if (rc != SQLITE_OK) {
        // The error is taken before finalizing, which can change the code stored in the
        // connection.
        const ErrorBD error = error_de(db_);
        sqlite3_finalize(st_);
        st_ = nullptr;
        throw error;
    }
    try {
        enlazar(db_, st_, params);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the statement is
        // released by hand.
        cerrar();
        throw;
    }
    const int n = sqlite3_column_count(st_);
    nombres_.reserve(n);
    for (int i = 0; i < n; ++i) nombres_ << QString::fromUtf8(sqlite3_column_name(st_, i));
}

Cursor::~Cursor() { cerrar(); }

// The statement changes hands and the source keeps null, so it is finalized once; the emptied
// cursor answers siguiente() with false.
Cursor::Cursor(Cursor&& otro) noexcept
    : db_(otro.db_), st_(std::exchange(otro.st_, nullptr)), nombres_(std::move(otro.nombres_)), leidas_(otro.leidas_)
{}

Cursor& Cursor::operator=(Cursor&& otro) noexcept
{
    if (this != &otro) {
        // Releases the statement held so far, and with it its read, before taking the other one.
        cerrar();
        db_ = otro.db_;
        st_ = std::exchange(otro.st_, nullptr);
        nombres_ = std::move(otro.nombres_);
        leidas_ = otro.leidas_;
    }
    return *this;
}

void Cursor::cerrar()
{
    if (st_) sqlite3_finalize(st_);
    st_ = nullptr;
}

// The row's values stay readable until the next call. At the end or on failure the cursor closes
// itself, which lets go of the read; from then on this returns false and the column readers give
// null or zero.
bool Cursor::siguiente()
{
    if (!st_) return false;
    // Once it has given rows, the statement holds its read: it never meets a lock again.
    const SentenciaEnCurso en_curso(st_);
    const int rc = leidas_ == 0 ? con_espera([&] { return primer_paso(st_); }) : sqlite3_step(st_);
    quitar_reloj();
    if (rc == SQLITE_ROW) {
        ++leidas_;
        return true;
    }
    if (rc == SQLITE_DONE) {
        cerrar();
        return false;
    }
    const ErrorBD error = error_de(db_);
    cerrar();
    throw error;
}

int Cursor::indice(const QString& columna) const
{
    for (int i = 0; i < nombres_.size(); ++i)
        if (nombres_[i].compare(columna, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// On a closed cursor these readers answer as if the column were NULL. The column number is not
// checked against the column count, so a -1 from indice() must be handled by the caller.
bool Cursor::es_nulo(int columna) const { return !st_ || sqlite3_column_type(st_, columna) == SQLITE_NULL; }
bool Cursor::es_real(int columna) const { return st_ && sqlite3_column_type(st_, columna) == SQLITE_FLOAT; }
int Cursor::tipo(int columna) const { return st_ ? sqlite3_column_type(st_, columna) : SQLITE_NULL; }
qint64 Cursor::entero(int columna) const { return st_ ? sqlite3_column_int64(st_, columna) : 0; }
double Cursor::numero(int columna) const { return st_ ? sqlite3_column_double(st_, columna) : 0.0; }

// The view points into the engine's own memory: it holds only until the next siguiente(), the
// closing or another conversion of that column. Use texto() to keep a copy.
QByteArrayView Cursor::utf8(int columna) const
{
    if (!st_) return {};
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st_, columna));
    // The length is asked for after the text, because sqlite3_column_text() may convert the value
    // and so change its size. NULL gives an empty view.
    return QByteArrayView(t, t ? sqlite3_column_bytes(st_, columna) : 0);
}

QString Cursor::texto(int columna) const
{
    const QByteArrayView t = utf8(columna);
    return QString::fromUtf8(t.data(), t.size());
}

// Uses the first ten bytes and ignores a time after them; shorter text, or NULL, gives an invalid
// date.
QDate Cursor::fecha(int columna) const
{
    const QByteArrayView t = utf8(columna);
    if (t.size() < 10) return {};
    // The tables' own "yyyy-mm-dd" read digit by digit; any other text as Qt reads it.
    const auto cifra = [&](int i) { return t[i] >= '0' && t[i] <= '9' ? t[i] - '0' : -1; };
    bool cifras = t[4] == '-' && t[7] == '-';
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) cifras = cifras && cifra(i) >= 0;
    if (!cifras) return QDate::fromString(QString::fromLatin1(t.data(), 10), Qt::ISODate);
    // For "2024-03-05": 2*1000 + 0*100 + 2*10 + 4 = 2024, month 0*10 + 3 = 3, day 0*10 + 5 = 5.
    // Year 0 does not exist for QDate, and an impossible month or day also gives an invalid date.
    const int anio = cifra(0) * 1000 + cifra(1) * 100 + cifra(2) * 10 + cifra(3);
    return anio > 0 ? QDate(anio, cifra(5) * 10 + cifra(6), cifra(8) * 10 + cifra(9)) : QDate();
}

QVariant Cursor::valor(int columna) const
{
    if (!st_) return {};
    switch (sqlite3_column_type(st_, columna)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qlonglong>(sqlite3_column_int64(st_, columna)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st_, columna));
    case SQLITE_TEXT: return QVariant(texto(columna));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st_, columna)),
                                   sqlite3_column_bytes(st_, columna)));
    // NULL comes out as an invalid QVariant, the same as in consulta().
    default: return {};
    }
}

Cursor abrir_cursor(const QString& sql, const QVariantList& params) { return Cursor(conexion(), sql, params); }

// Wraps the query as a subquery, so it must be a single select without a closing semicolon;
// abrir_pagina() needs the same.
qint64 contar_filas(const QString& sql, const QVariantList& params)
{
    Cursor c(conexion(), QStringLiteral("select count(*) from (%1)").arg(sql), params);
    return c.siguiente() ? c.entero(0) : 0;
}

Consulta abrir_pagina(const QString& sql, const QVariantList& params, qint64 desde, int cuantas)
{
    QVariantList p = params;
    // Negative values become 0, since SQLite takes a negative limit as no limit and would return
    // everything. The third page of 50 rows is desde = 100, cuantas = 50. Both go last, matching
    // the placeholders added after the query's own.
    p << qint64(std::max(cuantas, 0)) << qint64(std::max<qint64>(desde, 0));
    return conexion().consulta(QStringLiteral("select * from (%1) limit ? offset ?").arg(sql), p);
}

// The check and the write share one transaction, so no other workstation can delete the row
// between them.
bool actualizar_si_existe(const QString& tabla, qint64 id, const Campos& campos)
{
    Transaccion t(conexion());
    // Leaving here drops the transaction unconfirmed, and the destructor rolls back; nothing had
    // been written.
    if (conexion().consulta(QStringLiteral("select id from %1 where id=?").arg(citar_nombre(tabla)), {id}).vacia())
        return false;
    // A refused field throws after the update has run, and the rollback then undoes the fields
    // that did fit: the row changes entirely or not at all.
    exigir_escritura(conexion().actualizar(tabla, id, campos));
    t.confirmar();
    return true;
}

bool borrar_si_existe(const QString& tabla, qint64 id)
{
    Transaccion t(conexion());
    // The count tells whether the row existed, with no need to look for it first. Inside t,
    // ejecutar() opens no transaction of its own.
    const int n = conexion().ejecutar(QStringLiteral("delete from %1 where id=?").arg(citar_nombre(tabla)), {id});
    t.confirmar();
    return n > 0;
}

} // namespace velmora
