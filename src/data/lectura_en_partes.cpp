#include "data/lectura_en_partes.h"

#include "data/filas_leidas.h"
#include "data/partes_por_costo.h"

#include <QElapsedTimer>
#include <QMap>
#include <sqlite3.h>

#include <atomic>
#include <limits>
#include <utility>

namespace velmora {

namespace {

std::atomic<int> parte_ms_{20};

// The tables of the main database a statement reads, and the columns of each (an empty
// name: the table's rows alone, as count(*)).
using Leidas = QMap<QString, QStringList>;

int anotar(void* p, int accion, const char* tabla, const char* columna, const char* base, const char*)
{
    if (accion != SQLITE_READ || !tabla || !base || qstrcmp(base, "main") != 0) return SQLITE_OK;
    const QString t = QString::fromUtf8(tabla);
    if (t.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive)) return SQLITE_OK;
    QStringList& columnas = (*static_cast<Leidas*>(p))[t];
    const QString c = QString::fromUtf8(columna ? columna : "");
    if (!c.isEmpty() && !columnas.contains(c, Qt::CaseInsensitive)) columnas << c;
    return SQLITE_OK;
}

// Stops a statement once it has stepped for one part (counted from its first turn here,
// after any wait for the lock).
struct Plazo {
    QElapsedTimer reloj;
    int ms = 0;
    bool vencido = false;
};

int mirar_plazo(void* p)
{
    auto* plazo = static_cast<Plazo*>(p);
    if (!plazo->reloj.isValid()) {
        plazo->reloj.start();
        return 0;
    }
    if (plazo->reloj.elapsed() < plazo->ms) return 0;
    plazo->vencido = true;
    return 1;
}

struct ColumnaCopia {
    QString nombre, tipo, colacion;
};

// The copy of `tabla` (its columns `nombres`) in the temp database, part by part.
void copiar(const ConexionBD& c, const QString& tabla, const QStringList& nombres, const std::function<bool()>& parar,
            QStringList& copiadas)
{
    sqlite3* db = c.manejador();
    const QByteArray t = tabla.toUtf8();
    // The rowid's own column (an integer primary key) is copied as one too.
    QString alias;
    const Consulta pk = c.consulta(QStringLiteral("select name, type from pragma_table_info(?, 'main') where pk > 0"),
                                   {tabla});
    if (pk.total() == 1 && pk.valor(0, 1).toString().compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0)
        alias = pk.valor(0, 0).toString();
    QVector<ColumnaCopia> columnas;
    for (const QString& n : nombres) {
        const char* tipo = nullptr;
        const char* colacion = nullptr;
        int no_nulo = 0, clave = 0, autoinc = 0;
        if (sqlite3_table_column_metadata(db, "main", t.constData(), n.toUtf8().constData(), &tipo, &colacion, &no_nulo,
                                          &clave, &autoinc)
                != SQLITE_OK
            || (alias.isEmpty() && n.compare(QStringLiteral("rowid"), Qt::CaseInsensitive) == 0))
            continue; // the rowid, copied as such
        columnas.push_back({n, QString::fromUtf8(tipo ? tipo : ""), QString::fromUtf8(colacion ? colacion : "")});
    }
    QStringList definicion, lista;
    bool con_alias = false;
    for (const ColumnaCopia& col : columnas) {
        QString d = citar_nombre(col.nombre);
        if (!col.tipo.isEmpty()) d += u' ' + col.tipo;
        if (col.nombre.compare(alias, Qt::CaseInsensitive) == 0) {
            d += QStringLiteral(" primary key");
            con_alias = true;
        }
        if (!col.colacion.isEmpty()) d += QStringLiteral(" collate ") + citar_nombre(col.colacion);
        definicion << d;
        lista << citar_nombre(col.nombre);
    }
    if (definicion.isEmpty()) definicion << QStringLiteral("\"fila de la copia\"");
    const QString nombre = citar_nombre(tabla);
    c.ejecutar(QStringLiteral("create temp table %1 (%2)").arg(nombre, definicion.join(u',')));
    copiadas << tabla;
    if (!con_alias) lista.prepend(QStringLiteral("rowid"));
    const QString columnas_sql = lista.join(QStringLiteral(", "));
    const QString sql =
        QStringLiteral("insert into temp.%1 (%2) select %2 from main.%1 where rowid > ? order by rowid limit ?")
            .arg(nombre, columnas_sql);
    // Each part's size from what the last one cost.
    PartesPorCosto partes(LecturaEnPartes::parte_ms(), 1024, 64, 1 << 20);
    qint64 desde = std::numeric_limits<qint64>::min();
    for (;;) {
        if (parar && parar()) throw ErrorBD(QStringLiteral("La lectura se ha interrumpido."));
        qint64 tamano = 0, hechas = 0;
        partes.hacer([&](qint64 n) {
            tamano = n;
            hechas = c.ejecutar(sql, {desde, n});
            return std::max<qint64>(hechas, 1);
        });
        if (hechas > 0) desde = sqlite3_last_insert_rowid(db);
        if (hechas < tamano) return;
    }
}

} // namespace

void LecturaEnPartes::poner_parte_ms(int ms) { parte_ms_ = std::max(ms, 1); }
int LecturaEnPartes::parte_ms() { return parte_ms_; }

namespace {

// The statement behind `c`: the connection's last prepared one, as the cursor is made
// last by its opener (nullptr when that one is not the cursor's).
sqlite3_stmt* sentencia_de(sqlite3* db, const Cursor& c)
{
    sqlite3_stmt* st = sqlite3_next_stmt(db, nullptr);
    if (!st || sqlite3_column_count(st) != c.columnas()) return nullptr;
    for (int i = 0; i < c.columnas(); ++i)
        if (QString::fromUtf8(sqlite3_column_name(st, i)) != c.nombres()[i]) return nullptr;
    return st;
}

// The tables of the main database the statement `sql` reads, and their columns.
Leidas tablas_leidas(sqlite3* db, const char* sql)
{
    Leidas leidas;
    sqlite3_set_authorizer(db, anotar, &leidas);
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_finalize(st);
    sqlite3_set_authorizer(db, nullptr, nullptr);
    if (rc != SQLITE_OK) throw error_motor(db, rc);
    return leidas;
}

} // namespace

LecturaEnPartes::LecturaEnPartes(const std::function<Cursor()>& abrir, const std::function<bool()>& parar)
{
    const ConexionBD& c = conexion();
    sqlite3* db = c.manejador();
    cursor_ = abrir();
    sqlite3_stmt* st = sentencia_de(db, cursor_);
    if (!st) return; // read as it comes
    // One part: every row, or none and the copies. The statement is stepped here; the
    // cursor reads its rows.
    Plazo plazo;
    plazo.ms = parte_ms();
    auto filas = std::make_unique<FilasLeidas>();
    sqlite3_progress_handler(db, 1000, mirar_plazo, &plazo);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        filas->anadir(cursor_);
        if (plazo.reloj.isValid() && plazo.reloj.elapsed() >= plazo.ms) {
            plazo.vencido = true;
            break;
        }
    }
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    if (!plazo.vencido) {
        if (rc != SQLITE_DONE) {
            const ErrorBD error = error_motor(db, sqlite3_errcode(db));
            cursor_.cerrar();
            throw error;
        }
        cursor_.cerrar();
        filas_ = std::move(filas);
        return;
    }
    // The lock goes; the statement, its values bound, reads the copies once they are
    // made (the engine prepares it again on the changed schema, where they hide the
    // tables).
    sqlite3_reset(st);
    filas.reset();
    try {
        const Leidas leidas = tablas_leidas(db, sqlite3_sql(st));
        for (auto it = leidas.cbegin(); it != leidas.cend(); ++it) copiar(c, it.key(), it.value(), parar, copiadas_);
    } catch (...) {
        quitar_copias();
        throw;
    }
}

LecturaEnPartes::~LecturaEnPartes() { quitar_copias(); }

void LecturaEnPartes::quitar_copias()
{
    cursor_.cerrar();
    for (const QString& t : std::exchange(copiadas_, {})) {
        try {
            conexion().ejecutar(QStringLiteral("drop table if exists temp.%1").arg(citar_nombre(t)));
        } catch (const ErrorBD&) {
            // The copy goes with the connection.
        }
    }
}

std::unique_ptr<FilasLeidas> LecturaEnPartes::tomar_filas() { return std::move(filas_); }

} // namespace velmora
