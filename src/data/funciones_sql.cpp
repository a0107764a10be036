#include "data/funciones_sql.h"

#include "data/colacion.h"
#include "data/dinero.h"
#include "data/formatos.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <sqlite3.h>

namespace velmora {

namespace {

// LIKE with % and _ (and an optional escape character), case blind for every letter.
bool casa_like(const QString& patron, int ip, const QString& texto, int it, QChar escape)
{
    while (ip < patron.size()) {
        const QChar c = patron[ip];
        if (!escape.isNull() && c == escape && ip + 1 < patron.size()) {
            if (it >= texto.size() || texto[it] != patron[ip + 1]) return false;
            ip += 2;
            ++it;
            continue;
        }
        if (c == u'%') {
            while (ip < patron.size() && patron[ip] == u'%') ++ip;
            if (ip == patron.size()) return true;
            for (int k = it; k <= texto.size(); ++k)
                if (casa_like(patron, ip, texto, k, escape)) return true;
            return false;
        }
        if (it >= texto.size()) return false;
        if (c != u'_' && c != texto[it]) return false;
        ++ip;
        ++it;
    }
    return it == texto.size();
}

void funcion_like(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString patron = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))).toCaseFolded();
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1]))).toCaseFolded();
    QChar escape;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.toCaseFolded()[0];
    }
    sqlite3_result_int(ctx, casa_like(patron, 0, texto, 0, escape) ? 1 : 0);
}

// Whether UTF-8 `t` of `n` bytes holds a separator (data/formatos.h): NUL, tab to CR,
// U+0085 (C2 85), U+2028 or U+2029 (E2 80 A8, E2 80 A9).
bool tiene_separador(const unsigned char* t, int n)
{
    for (int i = 0; i < n; ++i) {
        const unsigned char b = t[i];
        if (b <= 0x0D && (b == 0 || b >= 0x09)) return true;
        if (b == 0xC2 && i + 1 < n && t[i + 1] == 0x85) return true;
        if (b == 0xE2 && i + 2 < n && t[i + 1] == 0x80 && (t[i + 2] == 0xA8 || t[i + 2] == 0xA9)) return true;
    }
    return false;
}

// mostrado(x): a text as a list shows it on one line (en_una_linea: each run of
// separators between two words one blank); any other value as it is. Most texts hold no
// separator and are handed back untouched, without a copy.
void funcion_mostrado(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, v);
        return;
    }
    const auto* t = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    if (!t || !tiene_separador(t, n)) {
        sqlite3_result_value(ctx, v);
        return;
    }
    const QByteArray r = en_una_linea(QString::fromUtf8(reinterpret_cast<const char*>(t), n)).toUtf8();
    sqlite3_result_text(ctx, r.constData(), int(r.size()), SQLITE_TRANSIENT);
}

QDate fecha_de_valor(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL) return {};
    const QString t = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
    return QDate::fromString(t.left(10), Qt::ISODate);
}

template <int Parte>
void funcion_fecha(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate d = fecha_de_valor(argv[0]);
    if (!d.isValid()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, Parte == 0 ? d.year() : Parte == 1 ? d.month() : d.day());
}

void funcion_now(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray t = fecha_hora_bd(QDateTime::currentDateTime()).toUtf8();
    sqlite3_result_text(ctx, t.constData(), t.size(), SQLITE_TRANSIENT);
}

// redondear_centimos(x, mitad_par): x rounded to cents, an exact half to the even
// cent when mitad_par is not 0 (else away from zero); Null gives Null.
void funcion_redondear_centimos(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, redondear_centimos(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1]) != 0));
}

// precio_cliente(precio, comision, mitad_par): the client price of data/dinero.h, so
// that a list computed in a query shows the cents the screens show; Null gives Null.
void funcion_precio_cliente(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const Centimos c = precio_cliente(sqlite3_value_double(argv[0]), sqlite3_value_double(argv[1]),
                                      sqlite3_value_int(argv[2]) != 0);
    sqlite3_result_double(ctx, importe_de(c));
}

} // namespace

void registrar_funciones_sql(sqlite3* db)
{
    // NOCASE is the collation of every text column: replace SQLite's ASCII-only one.
    registrar_colacion(db);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, funcion_like, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, funcion_like, nullptr, nullptr);
    sqlite3_create_function(db, "year", 1, flags, nullptr, funcion_fecha<0>, nullptr, nullptr);
    sqlite3_create_function(db, "month", 1, flags, nullptr, funcion_fecha<1>, nullptr, nullptr);
    sqlite3_create_function(db, "day", 1, flags, nullptr, funcion_fecha<2>, nullptr, nullptr);
    sqlite3_create_function(db, "redondear_centimos", 2, flags, nullptr, funcion_redondear_centimos, nullptr, nullptr);
    sqlite3_create_function(db, "precio_cliente", 3, flags, nullptr, funcion_precio_cliente, nullptr, nullptr);
    sqlite3_create_function(db, "mostrado", 1, flags, nullptr, funcion_mostrado, nullptr, nullptr);
    sqlite3_create_function(db, "now", 0, SQLITE_UTF8, nullptr, funcion_now, nullptr, nullptr);
}

} // namespace velmora
