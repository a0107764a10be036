#include "data/copias.h"

#include "data/colacion.h"
#include "data/ficheros.h"
#include "data/huella_esquema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <sqlite3.h>
#include <unistd.h>

namespace velmora {

bool ErrorFichero::ocupada() const
{
    if (origen_ != Origen::Motor) return false;
    const int c = numero_ & 0xff;
    return c == SQLITE_BUSY || c == SQLITE_LOCKED;
}

bool ErrorFichero::danada() const
{
    if (origen_ != Origen::Motor) return false;
    const int c = numero_ & 0xff;
    return c == SQLITE_CORRUPT || c == SQLITE_NOTADB;
}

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
            const int codigo = db_ ? sqlite3_extended_errcode(db_) : rc;
            const QString e = descripcion_error_motor(db_, codigo);
            const QString motor = texto_motor(db_, codigo);
            sqlite3_close(db_);
            db_ = nullptr;
            throw ErrorFichero(codigo, QStringLiteral("%1 (%2)").arg(e, QDir::toNativeSeparators(ruta)),
                               ErrorFichero::Origen::Motor, motor);
        }
        esperar_bloqueo_como_el_programa(db_, ConexionBD::espera_bloqueo());
        sqlite3_extended_result_codes(db_, 1);
        // Rows written here (an update, a compaction) enter the text indexes in
        // the program's order.
        registrar_colacion(db_);
    }
    ~Base() { sqlite3_close(db_); }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    sqlite3* get() const { return db_; }

    // The engine's failure, in Spanish as every other database message.
    [[noreturn]] void fallar(int rc) const
    {
        throw ErrorFichero(rc, descripcion_error_motor(db_, rc), ErrorFichero::Origen::Motor, texto_motor(db_, rc));
    }

    // Runs one statement with text parameters; gives the rows as texts.
    QVector<QStringList> sql(const QString& texto, const QStringList& params = {}) const
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray t = texto.toUtf8();
        int rc = con_espera_otro_puesto([&] { return sqlite3_prepare_v2(db_, t.constData(), t.size(), &st, nullptr); });
        if (rc != SQLITE_OK) fallar(rc);
        for (int i = 0; i < params.size(); ++i) {
            const QByteArray v = params[i].toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), v.size(), SQLITE_TRANSIENT);
        }
        QVector<QStringList> filas;
        // Until its first row the statement may wait for another workstation.
        rc = con_espera_otro_puesto([&] { return sqlite3_step(st); });
        for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
            QStringList fila;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                fila << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            filas << fila;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) fallar(rc);
        return filas;
    }

    // The first column of every row.
    QStringList lista(const QString& texto, const QStringList& params = {}) const
    {
        QStringList r;
        for (const QStringList& f : sql(texto, params)) r << f.value(0);
        return r;
    }

    bool hay(const QString& texto, const QStringList& params = {}) const { return !sql(texto, params).isEmpty(); }

    // Rolls back an open transaction, ignoring any failure of its own.
    void deshacer() const
    {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
};

void exigir_base(const QString& ruta)
{
    if (!existe_fichero(ruta))
        throw ErrorFichero(SQLITE_CANTOPEN, QStringLiteral("No se encuentra la base de datos \"%1\".").arg(ruta));
}

// Deletes what a failed step wrote, ignoring any failure of its own.
void limpiar(const QString& ruta)
{
    eliminar_fichero(ruta);
    eliminar_fichero(ruta + QStringLiteral("-journal"));
}

// A name beside `destino` that no other process (another workstation closing at
// the same moment) and no other call uses.
QString temporal_junto_a(const QString& destino)
{
    static std::atomic<int> contador{0};
    return QStringLiteral("%1.%2-%3.tmp").arg(destino).arg(QCoreApplication::applicationPid()).arg(++contador);
}

void comprobar_integridad(const QString& ruta)
{
    Base b(ruta, SQLITE_OPEN_READONLY);
    const auto filas = b.sql(QStringLiteral("PRAGMA quick_check"));
    if (filas.size() != 1 || filas.first().value(0) != QLatin1String("ok"))
        throw ErrorFichero(SQLITE_CORRUPT, QStringLiteral("La base de datos está dañada (%1).")
                                               .arg(filas.isEmpty() ? QString() : filas.first().value(0).left(200)));
}

// Gives `temporal` the name `destino`: replacing it, or only when it is free.
void publicar(const QString& temporal, const QString& destino, bool sobrescribir)
{
    if (sobrescribir) {
        reemplazar_fichero(temporal, destino);
        return;
    }
    // link() fails when `destino` exists, so an earlier copy is never overwritten.
    if (::link(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) == 0) {
        eliminar_fichero(temporal);
        return;
    }
    const int e = errno;
    if (e == EEXIST || existe_ruta(destino))
        throw ErrorFichero(EEXIST, QStringLiteral("Ya existe \"%1\".").arg(destino), ErrorFichero::Origen::Sistema);
    // A file system without hard links (some network shares): a plain rename.
    reemplazar_fichero(temporal, destino);
}

// Copies the database open on `fuente` to `destino` (backup API), checks the
// copy, then publishes it.
void copiar_desde(const Base& fuente, const QString& destino, bool sobrescribir)
{
    const QString temporal = temporal_junto_a(destino);
    try {
        {
            Base copia(temporal, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            sqlite3_backup* b = sqlite3_backup_init(copia.get(), "main", fuente.get(), "main");
            if (!b) copia.fallar(sqlite3_extended_errcode(copia.get()));
            const int rc = con_espera_otro_puesto([&] { return sqlite3_backup_step(b, -1); });
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) {
                if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED)
                    throw ErrorFichero(rc, QStringLiteral("La base de datos está ocupada."));
                copia.fallar(rc);
            }
        }
        comprobar_integridad(temporal);
        publicar(temporal, destino, sobrescribir);
    } catch (...) {
        limpiar(temporal);
        throw;
    }
}

QStringList columnas(const Base& b, const QString& esquema, const QString& tabla)
{
    return b.lista(QStringLiteral("select name from pragma_table_info(?, ?)"), {tabla, esquema});
}

QStringList tablas(const Base& b, const QString& esquema)
{
    return b.lista(QStringLiteral("select name from %1.sqlite_master where type='table' "
                                  "and name not like 'sqlite\\_%' escape '\\' order by rowid")
                       .arg(esquema));
}

QString buscar(const QStringList& nombres, const QString& nombre)
{
    for (const QString& n : nombres)
        if (n.compare(nombre, Qt::CaseInsensitive) == 0) return n;
    return {};
}

bool tiene_datos(const Base& b, const QString& tabla, const QString& columna = {})
{
    if (columna.isEmpty()) return b.hay(QStringLiteral("select 1 from main.%1 limit 1").arg(citar_nombre(tabla)));
    return b.hay(QStringLiteral("select 1 from main.%1 where %2 is not null and %2 <> '' limit 1")
                     .arg(citar_nombre(tabla), citar_nombre(columna)));
}

VersionEsquema leer_version(const Base& b)
{
    bool ok1 = false, ok2 = false;
    const int numero = b.lista(QStringLiteral("PRAGMA main.user_version")).value(0).toInt(&ok1);
    const int huella = b.lista(QStringLiteral("PRAGMA main.application_id")).value(0).toInt(&ok2);
    if (!ok1 || !ok2)
        throw ErrorFichero(SQLITE_NOTADB, QStringLiteral("No se puede leer la versión de la base de datos."));
    // Before the ordered number existed, user_version held the hash.
    return huella == 0 ? VersionEsquema{0, 0} : VersionEsquema{numero, huella};
}

// The work of actualizar_esquema inside its transaction: the template is attached
// as `plantilla`. Returns what the template leaves out.
QStringList migrar(const Base& viva, const VersionEsquema& version)
{
    const QStringList vivas = tablas(viva, QStringLiteral("main"));
    const QStringList nuevas = tablas(viva, QStringLiteral("plantilla"));

    QStringList perdidos;
    for (const QString& t : vivas) {
        const QString n = buscar(nuevas, t);
        if (n.isEmpty()) {
            if (tiene_datos(viva, t)) perdidos << t;
            continue;
        }
        const QStringList de_la_plantilla = columnas(viva, QStringLiteral("plantilla"), n);
        for (const QString& c : columnas(viva, QStringLiteral("main"), t))
            if (buscar(de_la_plantilla, c).isEmpty() && tiene_datos(viva, t, c)) perdidos << t + u'.' + c;
    }

    // Views and triggers go; every table steps aside under a name of its own, so
    // the template's tables, indexes and unique constraints take their names.
    for (const QStringList& f : viva.sql(QStringLiteral("select type, name from main.sqlite_master "
                                                        "where type in ('view', 'trigger')")))
        viva.sql(QStringLiteral("drop %1 if exists main.%2").arg(f.value(0), citar_nombre(f.value(1))));
    QHash<QString, QString> aparte; // lower-case name -> name set aside
    for (int i = 0; i < vivas.size(); ++i) {
        const QString a = QStringLiteral("velmora_anterior_%1").arg(i);
        viva.sql(QStringLiteral("alter table main.%1 rename to %2").arg(citar_nombre(vivas[i]), citar_nombre(a)));
        aparte.insert(vivas[i].toLower(), a);
    }

    const bool contadores_plantilla =
        viva.hay(QStringLiteral("select 1 from plantilla.sqlite_master where name='sqlite_sequence'"));
    for (const QStringList& f :
         viva.sql(QStringLiteral("select name, sql from plantilla.sqlite_master where type='table' "
                                 "and name not like 'sqlite\\_%' escape '\\' order by rowid"))) {
        const QString t = f.value(0);
        viva.sql(f.value(1)); // CREATE TABLE without a schema name: it goes into main
        const QString vieja = aparte.value(t.toLower());
        QString seq;
        if (vieja.isEmpty()) {
            viva.sql(QStringLiteral("insert into main.%1 select * from plantilla.%1").arg(citar_nombre(t)));
            if (contadores_plantilla)
                seq =
                    viva.lista(QStringLiteral("select seq from plantilla.sqlite_sequence where name=?"), {t}).value(0);
        } else {
            const QStringList de_antes = columnas(viva, QStringLiteral("main"), vieja);
            QStringList comunes;
            for (const QString& c : columnas(viva, QStringLiteral("main"), t))
                if (!buscar(de_antes, c).isEmpty()) comunes << citar_nombre(c);
            if (!comunes.isEmpty())
                viva.sql(QStringLiteral("insert into main.%1 (%2) select %2 from main.%3")
                             .arg(citar_nombre(t), comunes.join(u','), citar_nombre(vieja)));
            // The counter goes on from where the old table left it, so ids deleted
            // there are not handed out again.
            if (viva.hay(QStringLiteral("select 1 from main.sqlite_master where name='sqlite_sequence'")))
                seq = viva.lista(QStringLiteral("select seq from main.sqlite_sequence where name=?"), {vieja}).value(0);
        }
        if (!seq.isEmpty() && f.value(1).contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)) {
            viva.sql(QStringLiteral("insert or replace into main.sqlite_sequence (rowid, name, seq) values "
                                    "((select rowid from main.sqlite_sequence where name=?1), ?1, "
                                    "max(cast(?2 as integer), (select coalesce(max(rowid), 0) from main.%1)))")
                         .arg(citar_nombre(t)),
                     {t, seq});
        }
    }
    for (const QString& a : aparte) viva.sql(QStringLiteral("drop table main.%1").arg(citar_nombre(a)));
    for (const QStringList& f :
         viva.sql(QStringLiteral("select sql from plantilla.sqlite_master where type in ('index', 'view', 'trigger') "
                                 "and sql is not null order by rowid")))
        viva.sql(f.value(0));
    viva.sql(QStringLiteral("PRAGMA main.user_version=%1").arg(version.numero));
    viva.sql(QStringLiteral("PRAGMA main.application_id=%1").arg(version.huella));
    return perdidos;
}

} // namespace

void reemplazar_fichero(const QString& origen, const QString& destino)
{
    if (std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) != 0) {
        const int e = errno;
        throw ErrorFichero(
            e,
            QStringLiteral("No se puede renombrar \"%1\" como \"%2\": %3").arg(origen, destino, causa_error_fichero(e)),
            ErrorFichero::Origen::Sistema);
    }
}

void copiar_base_datos(const QString& origen, const QString& destino)
{
    exigir_base(origen);
    // Read-write (never created): a journal left by a crash is rolled back
    // first, which a read-only connection refuses to do.
    Base fuente(origen, SQLITE_OPEN_READWRITE);
    fuente.sql(QStringLiteral("select count(*) from sqlite_master")); // a file that is no database fails here
    copiar_desde(fuente, destino, true);
}

bool compactar_base_datos(const QString& ruta, int espera_ms)
{
    exigir_base(ruta);
    try {
        Base base(ruta, SQLITE_OPEN_READWRITE);
        if (espera_ms >= 0) esperar_bloqueo_como_el_programa(base.get(), espera_ms);
        // VACUUM takes the exclusive lock and rewrites the file through the
        // journal: other connections see the compacted file, and a crash leaves
        // the journal that restores the old one.
        base.sql(QStringLiteral("VACUUM"));
    } catch (const ErrorFichero& e) {
        if (e.ocupada()) return false;
        throw;
    }
    return true;
}

std::optional<VersionEsquema> version_base_datos(const QString& ruta)
{
    if (!existe_fichero(ruta)) return std::nullopt;
    try {
        return leer_version(Base(ruta, SQLITE_OPEN_READONLY));
    } catch (const ErrorBD&) {
        return std::nullopt;
    }
}

QStringList actualizar_esquema(const QString& ruta, const QString& plantilla, const QString& copia)
{
    exigir_base(ruta);
    exigir_base(plantilla);
    if (!copia.isEmpty() && existe_ruta(copia))
        throw ErrorFichero(EEXIST, QStringLiteral("Ya existe la copia \"%1\".").arg(copia),
                           ErrorFichero::Origen::Sistema);
    const auto version = version_base_datos(plantilla);
    if (!version)
        throw ErrorFichero(SQLITE_NOTADB,
                           QStringLiteral("La plantilla \"%1\" no es una base de datos válida.").arg(plantilla));

    // The template is read from a private copy: a template installed read-only
    // could not take part in the transaction's lock.
    QTemporaryDir carpeta;
    const QString modelo = carpeta.filePath(QStringLiteral("plantilla.db"));
    if (!carpeta.isValid())
        throw ErrorFichero(EIO,
                           QStringLiteral("No se puede crear una carpeta temporal: %1.").arg(carpeta.errorString()),
                           ErrorFichero::Origen::Sistema);
    if (const QString error = copiar_entero(plantilla, modelo); !error.isEmpty())
        throw ErrorFichero(EIO, error, ErrorFichero::Origen::Sistema);
    QFile::setPermissions(modelo, QFile::ReadOwner | QFile::WriteOwner);

    Base viva(ruta, SQLITE_OPEN_READWRITE);
    viva.sql(QStringLiteral("PRAGMA legacy_alter_table=ON")); // views and triggers are rebuilt, not renamed
    viva.sql(QStringLiteral("ATTACH DATABASE ? AS plantilla"), {modelo});
    // The exclusive lock is taken once and kept from the copy to the commit (the
    // backup API refuses a source inside a write transaction, so the copy runs
    // between two transactions while exclusive locking mode holds the lock). It
    // is taken in normal mode: there a refused lock lets go of the read lock
    // while it waits, so a writer that holds the write lock can still commit.
    viva.sql(QStringLiteral("BEGIN EXCLUSIVE"));
    viva.sql(QStringLiteral("PRAGMA main.locking_mode=EXCLUSIVE"));
    viva.sql(QStringLiteral("COMMIT"));
    // Another workstation may have updated it while this one waited for the lock.
    const VersionEsquema ahora = leer_version(viva);
    if (ahora == *version) return {};
    if (ahora.numero > version->numero)
        throw ErrorFichero(SQLITE_ERROR,
                           QStringLiteral("La base de datos es de una versión más reciente que la plantilla."));
    bool copiada = false;
    QStringList perdidos;
    try {
        if (!copia.isEmpty()) {
            copiar_desde(viva, copia, false);
            copiada = true;
        }
        // Back to normal: the lock goes with the commit and the journal is deleted.
        viva.sql(QStringLiteral("PRAGMA main.locking_mode=NORMAL"));
        viva.sql(QStringLiteral("BEGIN EXCLUSIVE"));
        try {
            perdidos = migrar(viva, *version);
            viva.sql(QStringLiteral("COMMIT"));
        } catch (const ErrorFichero& e) {
            throw ErrorTraspaso(e);
        }
    } catch (...) {
        viva.deshacer();
        if (copiada) eliminar_fichero(copia);
        throw;
    }
    viva.sql(QStringLiteral("DETACH DATABASE plantilla"));
    return perdidos;
}

void crear_base_desde_esquema(const QByteArray& sql, const QString& destino)
{
    if (existe_ruta(destino))
        throw ErrorFichero(EEXIST, QStringLiteral("Ya existe \"%1\".").arg(destino), ErrorFichero::Origen::Sistema);
    try {
        Base b(destino, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        const QByteArray todo = "BEGIN;\n" + sql + "\nPRAGMA application_id="
                                + QByteArray::number(huella_esquema({sql.constData(), size_t(sql.size())}))
                                + ";\nCOMMIT;";
        char* error = nullptr;
        const int rc = sqlite3_exec(b.get(), todo.constData(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK) {
            const QString e = QString::fromUtf8(error ? error : "");
            sqlite3_free(error);
            throw ErrorFichero(rc, QStringLiteral("Error en el esquema: %1").arg(e));
        }
    } catch (...) {
        limpiar(destino);
        throw;
    }
}

} // namespace velmora
