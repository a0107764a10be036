// The engine's failures as the user reads them (declared in data/base_datos.h).
#include "data/base_datos.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace velmora {

namespace {

// The sentence the user reads for an engine failure; empty for a failure of the
// statement itself, which only whoever mends it can read.
QString frase_error_motor(sqlite3* db, int codigo, const QString& motor)
{
    switch (codigo) {
    case SQLITE_READONLY_DBMOVED:
        return QStringLiteral("Otro programa ha movido o sustituido el fichero de la base de datos: cierre el programa "
                              "y vuelva a abrirlo.");
    case SQLITE_READONLY_DIRECTORY:
        return QStringLiteral("La carpeta de la base de datos es de solo lectura: no se pueden guardar cambios.");
    default: break;
    }
    switch (codigo & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return QStringLiteral("La base de datos está ocupada por otro usuario.");
    case SQLITE_NOTADB: {
        // Which file: in network mode the user may not know which one was opened.
        const char* fichero = db ? sqlite3_db_filename(db, "main") : nullptr;
        if (fichero && *fichero)
            return QStringLiteral("El fichero \"%1\" no es una base de datos válida.")
                .arg(QDir::toNativeSeparators(QFile::decodeName(fichero)));
        return QStringLiteral("El fichero no es una base de datos válida.");
    }
    case SQLITE_CANTOPEN:
        return QStringLiteral("No se puede abrir el fichero de la base de datos, o no se puede crear su diario en la "
                              "carpeta de la base de datos (compruebe los permisos).");
    case SQLITE_READONLY: return QStringLiteral("La base de datos es de solo lectura: no se pueden guardar cambios.");
    case SQLITE_PERM:
    case SQLITE_AUTH: return QStringLiteral("No hay permiso para usar la base de datos.");
    case SQLITE_FULL: return QStringLiteral("No queda espacio en el disco.");
    case SQLITE_IOERR: return QStringLiteral("Error de lectura o escritura en el disco de la base de datos.");
    case SQLITE_CORRUPT: return QStringLiteral("La base de datos está dañada.");
    case SQLITE_NOMEM: return QStringLiteral("No queda memoria libre.");
    case SQLITE_ERROR: {
        // A database of another program, or of an older one, lacks a table or a column.
        static const QString falta_tabla = QStringLiteral("no such table: ");
        static const QString falta_columna = QStringLiteral("no such column: ");
        const bool tabla = motor.startsWith(falta_tabla);
        if (!tabla && !motor.startsWith(falta_columna)) return {};
        return QStringLiteral("La base de datos no tiene la %1 \"%2\": puede que no sea la base de datos del "
                              "programa o que esté incompleta.")
            .arg(tabla ? QStringLiteral("tabla") : QStringLiteral("columna"),
                 motor.mid((tabla ? falta_tabla : falta_columna).size()));
    }
    default: return {};
    }
}

} // namespace

QString texto_motor(sqlite3* db, int codigo)
{
    return db && sqlite3_extended_errcode(db) == codigo ? QString::fromUtf8(sqlite3_errmsg(db))
                                                        : QString::fromUtf8(sqlite3_errstr(codigo));
}

QString descripcion_error_motor(sqlite3* db, int codigo)
{
    const QString motor = texto_motor(db, codigo);
    const QString frase = frase_error_motor(db, codigo, motor);
    // A fault of the statement itself keeps the engine's words (a trigger's refusal says
    // why); a failure of the engine is told in Spanish alone, its words go to the log.
    return frase.isEmpty() ? motor : frase;
}

ErrorBD error_motor(sqlite3* db, int codigo)
{
    return ErrorBD(descripcion_error_motor(db, codigo), texto_motor(db, codigo));
}

} // namespace velmora
