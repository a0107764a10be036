#pragma once
// The database engine: the connection, queries, cursors, transactions and writes.
// The program and data folders and red.txt are in data/rutas.h.
//
// Every query takes its values as bound parameters (QVariantList, `?` markers).
// A query returns a static, fully fetched result that belongs to its caller.
// Failures are thrown as ErrorBD with the engine's description.

#include "data/error_bd.h"
#include "data/espera_bloqueo.h"
#include "data/formatos.h"

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <future>
#include <stdexcept>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace velmora {

// The engine's failure `codigo` (extended result code) in Spanish, chosen by its
// primary code, without the engine's own English words (they are the error's detail,
// for the log); a failure of the statement itself keeps the engine's words alone (a
// trigger's refusal says why). A file that is no database is named (from `db`, which
// may be null).
QString descripcion_error_motor(sqlite3* db, int codigo);
// The engine's own words for `codigo` (English).
QString texto_motor(sqlite3* db, int codigo);
// The error to throw: the Spanish description and the engine's words as its detail.
ErrorBD error_motor(sqlite3* db, int codigo);

class ConexionBD;

// A static result: every row fetched, exact count, a cursor, fields by name.
class Consulta {
public:
    Consulta() = default;

    int total() const { return filas_.size(); } // RecordCount
    bool eof() const { return pos_ >= filas_.size(); }
    bool vacia() const { return filas_.isEmpty(); }
    void primero() { pos_ = 0; } // MoveFirst
    void siguiente()
    {
        if (pos_ < filas_.size()) ++pos_;
    } // MoveNext
    int posicion() const { return pos_; }
    void ir_a(int fila) { pos_ = fila; }

    const QStringList& columnas() const { return columnas_; }
    int indice(const QString& columna) const; // -1 when missing (case blind)

    // Current row. An unknown column name throws ErrorBD.
    QVariant valor(const QString& columna) const;
    QVariant operator[](const QString& columna) const { return valor(columna); }
    bool es_nulo(const QString& columna) const { return valor(columna).isNull(); }
    QString texto(const QString& columna) const; // Null gives ""
    double numero(const QString& columna) const; // Null gives 0
    qint64 entero(const QString& columna) const; // Null gives 0
    QDate fecha(const QString& columna) const;   // Null or bad text gives an invalid date
    bool si(const QString& columna) const;       // yes/no column holding -1 (or any non-zero)

    // Any row. A row or column outside the result throws ErrorBD.
    QVariant valor(int fila, const QString& columna) const;
    QVariant valor(int fila, int columna) const;

private:
    friend class ConexionBD;
    QStringList columnas_;
    QVector<QVector<QVariant>> filas_;
    int pos_ = 0;
    int fila_actual() const;
};

// A forward-only read: steps the rows of one statement without keeping them, for
// lists over big tables (Consulta keeps every row and stays for small results).
//   Cursor c = abrir_cursor("select id, nombre, fecha from clientes where ...", {valor});
//   while (c.siguiente()) use(c.entero(0), c.texto(1), c.fecha(2));
// Columns go by position. A value read is valid until the next step; utf8() gives
// the engine's bytes without a copy. The statement (and its read lock) ends with the
// last row, with cerrar() or with the object: a list that keeps one open blocks
// other workstations' writes, so read to the end or close it soon.
class Cursor {
public:
    Cursor() = default;
    Cursor(const ConexionBD& c, const QString& sql, const QVariantList& params = {});
    ~Cursor();
    Cursor(Cursor&& otro) noexcept;
    Cursor& operator=(Cursor&& otro) noexcept;
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    // Steps to the next row: false at the end (the statement is then closed). Throws ErrorBD.
    bool siguiente();
    bool abierto() const { return st_ != nullptr; }
    void cerrar();
    qint64 leidas() const { return leidas_; } // rows stepped so far

    int columnas() const { return nombres_.size(); }
    const QStringList& nombres() const { return nombres_; }
    int indice(const QString& columna) const; // -1 when missing (case blind)

    // The current row's values; Null gives 0, "", an invalid date.
    bool es_nulo(int columna) const;
    bool es_real(int columna) const; // the value is a REAL
    int tipo(int columna) const;     // the engine's kind of the value (SQLITE_INTEGER...)
    qint64 entero(int columna) const;
    double numero(int columna) const;
    QString texto(int columna) const;
    QByteArrayView utf8(int columna) const;
    QDate fecha(int columna) const;    // "yyyy-mm-dd..." text
    QVariant valor(int columna) const; // as Consulta keeps it

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    QStringList nombres_;
    qint64 leidas_ = 0;
};

// Column values for an insert or update, in the order given.
using Campos = QVector<std::pair<QString, QVariant>>;

struct ResultadoEscritura {
    qint64 id = 0;          // id of the row written
    QStringList rechazadas; // columns whose value did not fit and were left out
};

// The id written. A write that left a column out is a failed write: throws ErrorBD
// naming the columns, so that the caller's transaction rolls back.
qint64 exigir_escritura(const ResultadoEscritura& r);

// The shared connection. One per program run (`conexion()`); tests open their own.
class ConexionBD {
public:
    ConexionBD() = default;
    ~ConexionBD();
    ConexionBD(const ConexionBD&) = delete;
    ConexionBD& operator=(const ConexionBD&) = delete;

    // Opens an existing database file (never creates one). Throws ErrorBD.
    // Each connection has the program's NOCASE collation, like(), year(), month(),
    // day(), now(), redondear_centimos(x, mitad_par) and precio_cliente(precio, comision,
    // mitad_par) (as the C++ helpers).
    void abrir(const QString& ruta);
    void cerrar();
    bool abierta() const { return db_ != nullptr; }
    // False when the open database cannot take a write: the file, or the folder
    // where its journal goes, is read-only for this user (abrir() then opens it
    // read-only).
    bool se_puede_escribir() const;
    QString ruta() const { return ruta_; }
    sqlite3* manejador() const { return db_; }

    Consulta consulta(const QString& sql, const QVariantList& params = {}) const;
    // Runs a statement that returns no rows; gives the number of rows changed.
    int ejecutar(const QString& sql, const QVariantList& params = {}) const;

    // Inserts a row: each value is checked against its column's kind and a value
    // that does not fit is left out (its column named in `rechazadas`).
    ResultadoEscritura insertar(const QString& tabla, const Campos& campos) const;
    // Changes the row `id` in the same way; a refused column keeps its old value.
    ResultadoEscritura actualizar(const QString& tabla, qint64 id, const Campos& campos) const;
    void borrar(const QString& tabla, qint64 id) const;

    // Transactions. `comenzar(true)` takes the write lock at once (BEGIN IMMEDIATE).
    void comenzar(bool inmediata = true) const;
    void confirmar() const;
    void deshacer() const;
    bool en_transaccion() const;
    // A long write's commit holds the screens while the disk takes every page it
    // changed: these let the disk take them before. adelantar_escritura() writes the
    // open transaction's changed pages into the file (its journal made safe first, as
    // the engine does when its cache fills) and has the disk take them on a thread of
    // its own; esperar_escritura() does the same and waits for the disk, running
    // `mientras` every hundredth of a second. The commit then has little left to wait
    // for. Nothing is committed by them, and the transaction keeps its locks all along.
    // While another workstation reads, adelantar_escritura() leaves the pages for later
    // and esperar_escritura() waits for that read as a statement would (on the screens'
    // thread with the screens' wait), running `mientras` meanwhile. Throw ErrorBD when the disk refuses a page or the
    // wait runs out. Given `mientras`, a transaction whose pages another workstation's read keeps in the cache past
    // twice its size waits here for that read (as esperar_escritura), so that the pages left for the commit stay few.
    void adelantar_escritura(const std::function<void()>& mientras = {}) const;
    void esperar_escritura(const std::function<void()>& mientras) const;
    // The cache holds more than twice its size: pages that another workstation's read
    // kept from the file (the engine spills them there otherwise).
    bool cache_desbordada() const;

    // Kind of a column as declared in the schema ("TEXT", "INTEGER", "REAL", "DATE",
    // "DATETIME", "BOOLEAN"...), followed by " NOT NULL" when it takes no Null.
    // Empty when the table or the column does not exist.
    QString tipo_columna(const QString& tabla, const QString& columna) const;

    // How long a statement waits for another workstation's lock (30 s unless set).
    static void espera_bloqueo(int milisegundos);
    static int espera_bloqueo();
    QStringList columnas_tabla(const QString& tabla) const;

private:
    sqlite3* db_ = nullptr;
    QString ruta_;
    QString nombre_qt_; // name of the Qt connection that owns the handle
    mutable QHash<QString, QVector<std::pair<QString, QString>>> esquema_;
    int espera_ms_ = 0;              // the busy wait it opened with
    mutable std::future<int> disco_; // adelantar_escritura's thread: errno, or 0
    void comprobar_disco() const;
    // Writes the open transaction's changed pages into the file; false, writing
    // nothing, while another workstation reads.
    bool volcar_paginas() const;
    void llevar_paginas_al_disco() const;
    const QVector<std::pair<QString, QString>>& columnas_de(const QString& tabla) const;
};

// Commits on `confirmar()`, rolls back when left without it (also on an exception).
class Transaccion {
public:
    explicit Transaccion(const ConexionBD& c, bool inmediata = true);
    ~Transaccion();
    void confirmar();
private:
    const ConexionBD& c_;
    bool hecha_ = false;
};

// The program's shared connection.
ConexionBD& conexion();

// Shortcuts on the shared connection.
Consulta abrir_consulta(const QString& sql, const QVariantList& params = {});
int ejecutar_sql(const QString& sql, const QVariantList& params = {});
// A streaming read on the shared connection (see Cursor).
Cursor abrir_cursor(const QString& sql, const QVariantList& params = {});
// Rows a select gives, counted by the engine ("select count(*) from (sql)").
qint64 contar_filas(const QString& sql, const QVariantList& params = {});
// One page of a select: `cuantas` rows from row `desde` (0 = the first).
Consulta abrir_pagina(const QString& sql, const QVariantList& params, qint64 desde, int cuantas);

// A table or column name quoted for SQL ("name", inner quotes doubled). Names
// still come from the program's own constants or the schema, never from a user.
QString citar_nombre(const QString& nombre);

// One user's change of the row `id` of `tabla`, in one write transaction: false when
// the row is gone (another workstation deleted it); a refused column throws ErrorBD.
bool actualizar_si_existe(const QString& tabla, qint64 id, const Campos& campos);
// Deletes the row `id` of `tabla` in one write transaction; false when it was gone.
bool borrar_si_existe(const QString& tabla, qint64 id);

} // namespace velmora
