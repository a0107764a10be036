#include "data/lectura_en_partes.h"

#include "data/filas_leidas.h"
#include "data/partes_por_costo.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <sqlite3.h>

#include <atomic>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <utility>

namespace velmora {

namespace {

std::atomic<int> parte_ms_{20};
// Rows of each block given during the first part, after the first ones.
constexpr qint64 kFilasDadas = 1024;
// Rows between two looks at the part's clock between rows (the engine looks at it within
// a statement's steps too).
constexpr qint64 kMiraReloj = 64;

std::mutex antes_m;
std::function<void()> antes_de_copiar_;

std::function<void()> antes_de_copiar()
{
    const std::lock_guard<std::mutex> l(antes_m);
    return antes_de_copiar_;
}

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

// The clock's time and this thread's time on the processor, in nanoseconds (a test puts
// its own, which move only when it says).
qint64 reloj_real_ns()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

qint64 tiempo_del_hilo_ns()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::atomic<LecturaEnPartes::Reloj> reloj_ns_{reloj_real_ns};
std::atomic<LecturaEnPartes::Reloj> hilo_ns_{tiempo_del_hilo_ns};

// A part is a statement's stepping for `ms` on the processor (counted from its first
// turn here, after any wait for the lock): on a busy machine, where the reader waits for
// its turns holding the lock, a short list is not cut for the turns it waited, up to
// kPartesDeReloj parts by the clock, past which it is stopped however little it stepped.
constexpr int kPartesDeReloj = 10;

struct Plazo {
    LecturaEnPartes::Reloj reloj = reloj_ns_.load();
    LecturaEnPartes::Reloj hilo = hilo_ns_.load();
    bool empezado = false;
    qint64 inicio_ns = 0, inicio_hilo_ns = 0;
    qint64 mirado_ms = -1;
    int ms = 0;
    bool vencido = false;

    // Starts the part at its first call; true (vencido) once it is over.
    bool mirar()
    {
        if (!empezado) {
            empezado = true;
            inicio_ns = reloj();
            inicio_hilo_ns = hilo();
            return false;
        }
        // The processor's time never runs ahead of the clock's.
        const qint64 pasado = (reloj() - inicio_ns) / 1000000;
        if (pasado < ms) return false;
        if (pasado < qint64(ms) * kPartesDeReloj) {
            // Asked for once a millisecond at most (it costs a call to the system).
            if (pasado == mirado_ms) return false;
            mirado_ms = pasado;
            if (hilo() - inicio_hilo_ns < qint64(ms) * 1000000) return false;
        }
        vencido = true;
        return true;
    }
};

int mirar_plazo(void* p) { return static_cast<Plazo*>(p)->mirar() ? 1 : 0; }

// --- The rows of its first table a statement keeps --------------------------------

// A piece of a statement's text: a word (a name or a keyword), a quoted name (quotes
// taken off), a text or number, or one sign; with its place in the text.
struct Pieza {
    enum Tipo { Palabra, Nombre, Literal, Signo } tipo;
    QString texto;
    qsizetype desde, hasta;
    bool es(const char* palabra) const
    {
        return tipo == Palabra && texto.compare(QLatin1String(palabra), Qt::CaseInsensitive) == 0;
    }
    bool signo(char c) const { return tipo == Signo && texto.size() == 1 && texto[0] == QLatin1Char(c); }
};

bool letra(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() >= 0x80; }

// The pieces of `sql`; false when it holds what is not read here (a parameter, an
// unfinished quote).
bool trocear(const QString& sql, QVector<Pieza>& piezas)
{
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fin = sql.indexOf(QStringLiteral("*/"), i + 2);
            if (fin < 0) return false;
            i = fin + 2;
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar cierre = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            QString texto;
            for (;;) {
                if (j >= n) return false;
                if (sql[j] == cierre) {
                    if (cierre != u']' && j + 1 < n && sql[j + 1] == cierre) {
                        texto += cierre;
                        j += 2;
                        continue;
                    }
                    break;
                }
                texto += sql[j++];
            }
            piezas.push_back({c == u'\'' ? Pieza::Literal : Pieza::Nombre, texto, i, j + 1});
            i = j + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            qsizetype j = i;
            while (j < n
                   && (sql[j].isLetterOrNumber() || sql[j] == u'.'
                       || ((sql[j] == u'+' || sql[j] == u'-') && (sql[j - 1] == u'e' || sql[j - 1] == u'E'))))
                ++j;
            piezas.push_back({Pieza::Literal, sql.mid(i, j - i), i, j});
            i = j;
        } else if (letra(c)) {
            qsizetype j = i;
            while (j < n && letra(sql[j])) ++j;
            if ((c == u'x' || c == u'X') && j == i + 1 && j < n && sql[j] == u'\'') {
                // A blob: x'..'.
                const qsizetype fin = sql.indexOf(u'\'', j + 1);
                if (fin < 0) return false;
                piezas.push_back({Pieza::Literal, sql.mid(i, fin + 1 - i), i, fin + 1});
                i = fin + 1;
                continue;
            }
            piezas.push_back({Pieza::Palabra, sql.mid(i, j - i), i, j});
            i = j;
        } else {
            if (c == u'?' || c == u':' || c == u'@' || c == u'$' || c == u'#') return false;
            piezas.push_back({Pieza::Signo, QString(c), i, i + 1});
            ++i;
        }
    }
    return true;
}

bool es_nombre(const Pieza& p) { return p.tipo == Pieza::Palabra || p.tipo == Pieza::Nombre; }
bool mismo_nombre(const Pieza& p, const QString& nombre)
{
    return es_nombre(p) && p.texto.compare(nombre, Qt::CaseInsensitive) == 0;
}

// A condition (pieces [a, b)) reads only columns of `alias`, by its name, and the same
// values at every moment: no other name, no query, no clock, no chance.
bool solo_de(const QVector<Pieza>& p, qsizetype a, qsizetype b, const QString& alias, bool sola)
{
    static const char* const kPalabras[] = {"not",  "null",  "is",   "in",     "like",    "glob",    "between",
                                            "and",  "case",  "when", "then",   "else",    "end",     "escape",
                                            "true", "false", "cast", "isnull", "notnull", "collate", "as"};
    for (qsizetype k = a; k < b; ++k) {
        const Pieza& x = p[k];
        if (x.tipo == Pieza::Literal) {
            if (x.texto.contains(QStringLiteral("now"), Qt::CaseInsensitive)) return false;
            continue;
        }
        if (x.tipo == Pieza::Signo) continue;
        if (k + 1 < b && p[k + 1].signo('.')) {
            // alias.column
            if (!mismo_nombre(x, alias) || k + 2 >= b || !es_nombre(p[k + 2]) || (k + 3 < b && p[k + 3].signo('.')))
                return false;
            k += 2;
            continue;
        }
        if (x.tipo == Pieza::Nombre) return false;
        if (x.es("select") || x.texto.startsWith(QStringLiteral("current_"), Qt::CaseInsensitive)
            || x.texto.startsWith(QStringLiteral("random"), Qt::CaseInsensitive))
            return false;
        if (k + 1 < b && p[k + 1].signo('(')) continue; // a function
        if (k > a && (p[k - 1].es("collate") || p[k - 1].es("as"))) continue;
        if (!sola && std::none_of(std::begin(kPalabras), std::end(kPalabras), [&](const char* w) { return x.es(w); }))
            return false; // a bare name: maybe another table's column
    }
    return true;
}

} // namespace

QString filtro_de_la_primera_tabla(const QString& sql, const QString& tabla, QString& alias)
{
    QVector<Pieza> p;
    if (!trocear(sql, p) || p.isEmpty() || !p.front().es("select")) return {};
    while (!p.isEmpty() && p.back().signo(';')) p.pop_back();
    // Each piece's depth in parentheses.
    QVector<int> hondo(p.size());
    int h = 0;
    for (qsizetype k = 0; k < p.size(); ++k) {
        if (p[k].signo(')')) --h;
        hondo[k] = h;
        if (p[k].signo('(')) ++h;
        if (h < 0) return {};
    }
    qsizetype desde = -1;
    for (qsizetype k = 0; k < p.size(); ++k) {
        if (hondo[k] != 0) continue;
        // Compound selects, and joins that may leave the first table's side empty.
        if (p[k].es("union") || p[k].es("intersect") || p[k].es("except") || p[k].es("right") || p[k].es("full"))
            return {};
        if (desde < 0 && p[k].es("from")) desde = k;
    }
    if (desde < 0 || desde + 1 >= p.size()) return {};
    qsizetype t = desde + 1;
    if (t + 2 < p.size() && p[t + 1].signo('.')) {
        if (!mismo_nombre(p[t], QStringLiteral("main"))) return {};
        t += 2;
    }
    if (!mismo_nombre(p[t], tabla)) return {};
    alias = p[t].texto;
    static const char* const kTrasTabla[] = {"where",  "join",  "left",  "inner",  "cross",    "natural", "on",
                                             "using",  "group", "order", "limit",  "window",   "indexed", "not",
                                             "having", "outer", "union", "except", "intersect"};
    if (t + 1 < p.size()) {
        const Pieza& s = p[t + 1];
        if (s.es("as") && t + 2 < p.size() && es_nombre(p[t + 2])) alias = p[t + 2].texto;
        else if (s.tipo == Pieza::Nombre
                 || (s.tipo == Pieza::Palabra
                     && std::none_of(std::begin(kTrasTabla), std::end(kTrasTabla),
                                     [&](const char* w) { return s.es(w); })))
            alias = s.texto;
    }
    // The table is read there alone: no other mention of it (a query inside reading it).
    const bool mismo = alias.compare(tabla, Qt::CaseInsensitive) == 0;
    qsizetype menciones = 0;
    for (qsizetype k = 0; k < p.size(); ++k)
        if (mismo_nombre(p[k], tabla) && !(mismo && k + 1 < p.size() && p[k + 1].signo('.'))) ++menciones;
    if (menciones != 1) return {};
    qsizetype donde = -1, fin = p.size();
    for (qsizetype k = t + 1; k < p.size(); ++k) {
        if (hondo[k] != 0) continue;
        if (donde < 0 && p[k].es("where")) donde = k;
        else if (donde >= 0
                 && (p[k].es("group") || p[k].es("order") || p[k].es("limit") || p[k].es("window")
                     || p[k].es("having"))) {
            fin = k;
            break;
        }
    }
    if (donde < 0) return {};
    // Alone in its FROM, a bare name is one of its columns.
    bool sola = true;
    for (qsizetype k = t + 1; k < donde; ++k)
        if (hondo[k] == 0 && (p[k].es("join") || p[k].signo(','))) sola = false;
    // Its conditions joined by AND (a BETWEEN's own AND and those inside a CASE apart); an
    // OR among them: none is the rows' own.
    QStringList propias;
    int casos = 0, entre = 0;
    qsizetype inicio = donde + 1;
    const auto cerrar = [&](qsizetype k) {
        if (k > inicio && solo_de(p, inicio, k, alias, sola))
            propias << u'(' + sql.mid(p[inicio].desde, p[k - 1].hasta - p[inicio].desde) + u')';
        inicio = k + 1;
    };
    for (qsizetype k = donde + 1; k < fin; ++k) {
        if (hondo[k] != 0) continue;
        if (p[k].es("case")) ++casos;
        else if (p[k].es("end")) --casos;
        if (casos != 0) continue;
        if (p[k].es("or")) return {};
        if (p[k].es("between")) ++entre;
        else if (p[k].es("and")) {
            if (entre > 0) --entre;
            else cerrar(k);
        }
    }
    cerrar(fin);
    return propias.join(QStringLiteral(" and "));
}

namespace {

// The lines of the engine's plan for `sql` (its values bound to `params`).
QStringList plan_de(const ConexionBD& c, const QString& sql, const QVariantList& params = {})
{
    const Consulta pasos = c.consulta(QStringLiteral("explain query plan ") + sql, params);
    QStringList r;
    for (int i = 0; i < pasos.total(); ++i) r << pasos.valor(i, 3).toString();
    return r;
}

// The indexes a plan looks rows up by, but for those by which it finds the rows of the
// table named `filtrada` in it (a copy made of those rows alone needs no index to find
// them: every row of it is one).
QSet<QString> indices_del_plan(const QStringList& plan, const QString& filtrada = {})
{
    static const QRegularExpression usa(QStringLiteral("^SEARCH (\\S+) USING (?:COVERING )?INDEX (\\S+)"));
    QSet<QString> r;
    for (const QString& paso : plan) {
        const auto m = usa.match(paso.trimmed());
        if (m.hasMatch() && (filtrada.isEmpty() || m.captured(1).compare(filtrada, Qt::CaseInsensitive) != 0))
            r << m.captured(2).toLower();
    }
    return r;
}

// The copy of `tabla`, its rows in, reads as the table does for the statement: each index
// of the table that the statement's plan looks rows up by (`usados`; none: every one), on columns the copy
// holds (not on an expression, nor partial), is made on it too, not unique (a row copied
// twice never fails the copy), in the temp database: a statement that looks rows up by an
// index (a correlated subquery) keeps doing so on the copies, and no time goes on indexes
// it never reads.
void indexar_copia(const ConexionBD& c, const QString& tabla, const std::optional<QSet<QString>>& usados)
{
    QSet<QString> copiadas;
    const Consulta columnas = c.consulta(QStringLiteral("select name from pragma_table_info(?, 'temp')"), {tabla});
    for (int i = 0; i < columnas.total(); ++i) copiadas << columnas.valor(i, 0).toString().toLower();
    const Consulta indices =
        c.consulta(QStringLiteral("select name from pragma_index_list(?, 'main') where partial = 0"), {tabla});
    for (int i = 0; i < indices.total(); ++i) {
        const QString indice = indices.valor(i, 0).toString();
        if (usados && !usados->contains(indice.toLower())) continue;
        const Consulta claves = c.consulta(
            QStringLiteral("select cid, name, \"desc\", coll from pragma_index_xinfo(?, 'main') where key = 1 "
                           "order by seqno"),
            {indice});
        QStringList lista;
        for (int k = 0; k < claves.total(); ++k) {
            const QString nombre = claves.valor(k, 1).toString();
            if (claves.valor(k, 0).toInt() < 0 || !copiadas.contains(nombre.toLower())) {
                lista.clear();
                break;
            }
            lista << citar_nombre(nombre) + QStringLiteral(" collate ") + citar_nombre(claves.valor(k, 3).toString())
                         + (claves.valor(k, 2).toInt() != 0 ? QStringLiteral(" desc") : QString());
        }
        if (lista.isEmpty()) continue;
        c.ejecutar(QStringLiteral("create index temp.%1 on %2 (%3)")
                       .arg(citar_nombre(indice), citar_nombre(tabla), lista.join(QStringLiteral(", "))));
    }
}

struct ColumnaCopia {
    QString nombre, tipo, colacion;
};

// Whether the engine runs `insert` (an insert ... select ... where rowid > ? ... order by
// rowid limit ?) looking its rows up by an index, in rowid order: each part then reads
// only the rows it copies.
bool busca_en_orden(const ConexionBD& c, const QString& insert)
{
    const QStringList plan = plan_de(c, insert, {0, 1});
    bool por_indice = false;
    for (const QString& paso : plan) {
        if (paso.startsWith(QStringLiteral("SCAN")) || paso.contains(QStringLiteral("TEMP B-TREE"))) return false;
        if (paso.startsWith(QStringLiteral("SEARCH")) && paso.contains(QStringLiteral(" INDEX "))
            && !paso.contains(QStringLiteral("AUTOMATIC")))
            por_indice = true;
    }
    return por_indice;
}

// Runs `insert` (its values: the rowid after which it copies, how many rows) part by part,
// each from the last rowid copied, until a part copies fewer rows than it was given.
void copiar_desde(const ConexionBD& c, const QString& insert, PartesPorCosto& partes,
                  const std::function<bool()>& parar)
{
    qint64 desde = std::numeric_limits<qint64>::min();
    for (;;) {
        if (parar && parar()) throw ErrorBD(QStringLiteral("La lectura se ha interrumpido."));
        qint64 tamano = 0, hechas = 0;
        partes.hacer([&](qint64 n) {
            tamano = n;
            hechas = c.ejecutar(insert, {desde, n});
            return std::max<qint64>(hechas, 1);
        });
        if (hechas > 0) desde = sqlite3_last_insert_rowid(c.manejador());
        if (hechas < tamano) return;
    }
}

// The copy of `tabla` (its columns `nombres`) in the temp database, part by part.
void copiar_tabla(const ConexionBD& c, const QString& tabla, const QStringList& nombres,
                  const std::function<bool()>& parar, QStringList& copiadas, const QString& filtro = {},
                  const QString& alias_filtro = {})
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
    // Each part's size from what the last one cost.
    PartesPorCosto partes(LecturaEnPartes::parte_ms(), 1024, 64, 1 << 20);
    if (!filtro.isEmpty()) {
        // Only the rows the statement's own conditions on this table keep. Where an index
        // finds them in rowid order, each part is the next kept rows after the last one
        // copied, found through it: a large table of which few rows are kept is not read
        // whole.
        const QString por_indice = QStringLiteral(
                                       "insert into temp.%1 (%2) select %2 from main.%1 as %3 where rowid > ? and %4 "
                                       "order by rowid limit ?")
                                       .arg(nombre, columnas_sql, citar_nombre(alias_filtro), filtro);
        if (busca_en_orden(c, por_indice)) {
            copiar_desde(c, por_indice, partes, parar);
            return;
        }
        // Else by parts of its rowids (a part of many rows may keep none of them), each
        // part from the next rowid there is.
        const QString sql = QStringLiteral(
                                "insert into temp.%1 (%2) select %2 from main.%1 as %3 where rowid between ? "
                                "and ? and %4 order by rowid")
                                .arg(nombre, columnas_sql, citar_nombre(alias_filtro), filtro);
        const QString siguiente = QStringLiteral("select min(rowid) from main.%1 where rowid > ?").arg(nombre);
        QVariant desde = c.consulta(QStringLiteral("select min(rowid) from main.%1").arg(nombre)).valor(0, 0);
        constexpr qint64 kMayor = std::numeric_limits<qint64>::max();
        while (!desde.isNull()) {
            if (parar && parar()) throw ErrorBD(QStringLiteral("La lectura se ha interrumpido."));
            const qint64 d = desde.toLongLong();
            qint64 hasta = d;
            partes.hacer([&](qint64 n) {
                hasta = d > kMayor - (n - 1) ? kMayor : d + n - 1;
                c.ejecutar(sql, {d, hasta});
                return n;
            });
            if (hasta == kMayor) return;
            desde = c.consulta(siguiente, {hasta}).valor(0, 0);
        }
        return;
    }
    copiar_desde(c,
                 QStringLiteral(
                     "insert into temp.%1 (%2) select %2 from main.%1 where rowid > ? order by rowid limit ?")
                     .arg(nombre, columnas_sql),
                 partes, parar);
}

} // namespace

void LecturaEnPartes::poner_parte_ms(int ms) { parte_ms_ = std::max(ms, 1); }
int LecturaEnPartes::parte_ms() { return parte_ms_; }

void LecturaEnPartes::poner_relojes(Reloj reloj, Reloj hilo)
{
    reloj_ns_ = reloj ? reloj : reloj_real_ns;
    hilo_ns_ = hilo ? hilo : tiempo_del_hilo_ns;
}

void LecturaEnPartes::poner_antes_de_copiar(std::function<void()> antes)
{
    const std::lock_guard<std::mutex> l(antes_m);
    antes_de_copiar_ = std::move(antes);
}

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

LecturaEnPartes::LecturaEnPartes(const std::function<Cursor()>& abrir, const std::function<bool()>& parar,
                                 qint64 primeras, const std::function<void(std::unique_ptr<FilasLeidas>)>& dar_primeras)
    : parar_(parar)
{
    const ConexionBD& c = conexion();
    sqlite3* db = c.manejador();
    cursor_ = abrir();
    sqlite3_stmt* st = sentencia_de(db, cursor_);
    if (!st) return; // read as it comes
    // One part: every row, or those of its time and, after it, the copies. The statement is
    // stepped here; the cursor reads its rows.
    Plazo plazo;
    plazo.ms = parte_ms();
    auto filas = std::make_unique<FilasLeidas>();
    sqlite3_progress_handler(db, 1000, mirar_plazo, &plazo);
    int rc = SQLITE_ROW;
    const bool dar = dar_primeras && primeras >= 1;
    qint64 hasta_dar = primeras;
    qint64 leidas = 0;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        filas->anadir(cursor_);
        if (dar && filas->filas() >= hasta_dar) {
            // A first screen, without waiting for the part's end; then the rows in blocks,
            // shown while the rest is read.
            dar_primeras(std::exchange(filas, std::make_unique<FilasLeidas>()));
            hasta_dar = std::max(primeras, kFilasDadas);
        }
        if (++leidas % kMiraReloj == 0 && plazo.empezado && plazo.mirar()) break;
    }
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    // A failure after some rows comes after them.
    if (!plazo.vencido && rc != SQLITE_DONE) fallo_ = error_motor(db, sqlite3_errcode(db));
    filas_ = std::move(filas);
    if (!plazo.vencido) {
        cursor_.cerrar();
        completa_ = true;
        return;
    }
    // The lock goes; the statement, its values bound, reads the copies once they are made
    // (the engine prepares it again on the changed schema, where they hide the tables).
    sqlite3_reset(st);
    sentencia_ = st;
}

void LecturaEnPartes::copiar()
{
    sqlite3_stmt* st = std::exchange(sentencia_, nullptr);
    if (!st) return;
    if (const auto antes = antes_de_copiar()) antes();
    const ConexionBD& c = conexion();
    sqlite3* db = c.manejador();
    try {
        const Leidas leidas = tablas_leidas(db, sqlite3_sql(st));
        // The statement's text with its values, for the conditions on its first table.
        QString con_valores;
        if (char* t = sqlite3_expanded_sql(st)) {
            con_valores = QString::fromUtf8(t);
            sqlite3_free(t);
        }
        // Its plan, before the copies hide the tables: the indexes it reads them by (every
        // one when its text cannot be had).
        const QStringList plan = con_valores.isEmpty() ? QStringList() : plan_de(c, con_valores);
        for (auto it = leidas.cbegin(); it != leidas.cend(); ++it) {
            QString alias;
            const QString filtro = con_valores.isEmpty() ? QString()
                                                         : filtro_de_la_primera_tabla(con_valores, it.key(), alias);
            copiar_tabla(c, it.key(), it.value(), parar_, copiadas_, filtro, alias);
            std::optional<QSet<QString>> usados;
            if (!con_valores.isEmpty())
                usados = indices_del_plan(plan, filtro.isEmpty() ? QString() : (alias.isEmpty() ? it.key() : alias));
            indexar_copia(c, it.key(), usados);
        }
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

void LecturaEnPartes::lanzar_fallo()
{
    if (fallo_) throw *std::exchange(fallo_, std::nullopt);
}

} // namespace velmora
