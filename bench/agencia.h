#pragma once
// A large agency's database for the benches: 5,000 properties, 8,000 clients,
// 20,000 current and 200,000 archived bookings, 500,000 receipts, 120,000 owner
// payments (a hundredth of each in a trial run, banco::escala, but the properties and
// clients, whose pickers' ratios are checked there too). Written through the
// program's own connection, so its text indexes are in the program's order.
//
// Building it takes longer than most benches, so it is built once and kept in the
// benches' own folder of the system's temporary folder (velmora-bench-<user>), named
// by the template's contents and VERSION_DATOS: a changed schema or changed data here
// gives a new name, so a kept copy is never used with the wrong schema, and every
// worktree and build with the same schema shares it. Each run works on its own copy.

#include "comun.h"
#include "data/base_datos.h"
#include "support/entorno.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <unistd.h>

namespace agencia {

inline const int CASAS = 5000;
inline const int CLIENTES = 8000;
inline const int ACTUALES = banco::escala(20000);
inline const int ARCHIVADAS = banco::escala(200000);
inline const int RECIBOS = banco::escala(500000);
inline const int PAGOS_PROPIETARIOS = banco::escala(120000);
// Raise it when the data built here changes, so that a kept copy is built again.
constexpr int VERSION_DATOS = 2;

inline const char* const NOMBRES[] = {"María", "José",   "Ana",  "Juan",  "Lucía", "Pedro", "Carmen", "Luis",  "Elena",
                                      "Sofía", "Javier", "Raúl", "Marta", "Pablo", "Inés",  "Andrés", "Laura", "David"};
inline const char* const APELLIDOS[] = {
    "García",    "Martínez",  "López",   "Sánchez", "Pérez",   "Gómez",    "Martin",  "Jiménez",   "Ruiz",
    "Hernández", "Diaz",      "Moreno",  "Muñoz",   "Alvarez", "Romero",   "Alonso",  "Gutierrez", "Navarro",
    "Torres",    "Dominguez", "Vazquez", "Ramos",   "Gil",     "Ramirez",  "Serrano", "Blanco",    "Molina",
    "Morales",   "Suarez",    "Ortega",  "Delgado", "Castro",  "Ortiz",    "Rubio",   "Marin",     "Sanz",
    "Iglesias",  "Nuñez",     "Medina",  "Garrido", "Cortes",  "Castillo", "Santos",  "Lozano",    "Guerrero"};
inline const char* const MESES[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                    "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

namespace detalle {

inline void paso(sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE) throw velmora::ErrorBD(QStringLiteral("no se pudo escribir"));
    sqlite3_reset(st);
}

inline sqlite3_stmt* preparar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw velmora::ErrorBD(QString::fromUtf8(sqlite3_errmsg(db)));
    return st;
}

inline void texto(sqlite3_stmt* st, int i, const QByteArray& t)
{
    sqlite3_bind_text(st, i, t.constData(), t.size(), SQLITE_TRANSIENT);
}

inline void construir(const QString& ruta)
{
    using namespace velmora;
    banco::copiar_base_vacia(ruta);
    ConexionBD c;
    c.abrir(ruta);
    sqlite3* db = c.manejador();
    QRandomGenerator azar(500000);
    auto nombre = [&](int k) { return QByteArray(NOMBRES[k % 18]); };
    auto apellidos = [&](int k) { return QByteArray(APELLIDOS[k % 45]) + ' ' + QByteArray(APELLIDOS[(k / 45) % 45]); };
    auto dia = [](int k) { return QDate(2018, 1, 1).addDays(k).toString(Qt::ISODate).toUtf8(); };
    Transaccion t(c);
    {
        sqlite3_stmt* st =
            preparar(db, "insert into casas (id, referencia, direccion_casa, nombre, apellidos, precio, estado)"
                         " values (?,?,?,?,?,?,'Activa')");
        for (int i = 1; i <= CASAS; ++i) {
            sqlite3_bind_int(st, 1, i);
            texto(st, 2, "R-" + QByteArray::number(i));
            texto(st, 3, "Calle " + QByteArray(APELLIDOS[i % 45]) + ' ' + QByteArray::number(i % 200 + 1));
            texto(st, 4, nombre(i * 7));
            texto(st, 5, apellidos(i * 13));
            sqlite3_bind_double(st, 6, 400 + i % 900);
            paso(st);
        }
        sqlite3_finalize(st);
    }
    {
        sqlite3_stmt* st = preparar(db, "insert into clientes (id, nombre, apellidos, DNI) values (?,?,?,?)");
        for (int i = 1; i <= CLIENTES; ++i) {
            sqlite3_bind_int(st, 1, i);
            texto(st, 2, nombre(i));
            texto(st, 3, apellidos(int(azar.bounded(2025))));
            texto(st, 4, QByteArray::number(10000000 + i) + 'X');
            paso(st);
        }
        sqlite3_finalize(st);
    }
    for (const char* tabla : {"alquilados", "historico_alquilados"}) {
        const bool actual = QByteArray(tabla) == "alquilados";
        sqlite3_stmt* st = preparar(db,
                                    QByteArray("insert into ") + tabla
                                        + " (id_casa, id_cliente, modo, fecha_desde, fecha_hasta) values (?,?,?,?,?)");
        const int n = actual ? ACTUALES : ARCHIVADAS;
        for (int i = 0; i < n; ++i) {
            const int desde = actual ? 3000 + int(azar.bounded(300)) : int(azar.bounded(2900));
            sqlite3_bind_int(st, 1, 1 + int(azar.bounded(CASAS)));
            sqlite3_bind_int(st, 2, 1 + int(azar.bounded(CLIENTES)));
            texto(st, 3, i % 3 ? "Temporada" : "Todo el Año");
            texto(st, 4, dia(desde));
            texto(st, 5, dia(desde + 1 + int(azar.bounded(90))));
            paso(st);
        }
        sqlite3_finalize(st);
    }
    {
        sqlite3_stmt* st = preparar(db,
                                    "insert into recibos_clientes (id_casa, id_cliente, fecha, mes, \"año\", nombre,"
                                    " apellidos, concepto, direccion_casa, importe, total, cobrado)"
                                    " values (?,?,?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < RECIBOS; ++i) {
            const int cliente = 1 + int(azar.bounded(CLIENTES));
            const int mes = i % 12;
            const int anio = 2018 + (i / 12) % 9;
            sqlite3_bind_int(st, 1, 1 + int(azar.bounded(CASAS)));
            sqlite3_bind_int(st, 2, cliente);
            texto(st, 3, dia(int(azar.bounded(3200))) + " 10:00:00");
            texto(st, 4, MESES[mes]);
            texto(st, 5, QByteArray::number(anio));
            texto(st, 6, nombre(cliente));
            texto(st, 7, apellidos(int(azar.bounded(2025))));
            texto(st, 8, "Alquiler " + QByteArray(MESES[mes]) + ' ' + QByteArray::number(anio));
            texto(st, 9, "Calle " + QByteArray(APELLIDOS[cliente % 45]) + ' ' + QByteArray::number(cliente % 200 + 1));
            const double importe = 300 + int(azar.bounded(150000)) / 100.0;
            sqlite3_bind_double(st, 10, importe);
            sqlite3_bind_double(st, 11, importe * 1.21);
            sqlite3_bind_int(st, 12, i % 2 ? -1 : 0); // half of them pending
            paso(st);
        }
        sqlite3_finalize(st);
    }
    {
        sqlite3_stmt* st = preparar(db, "insert into recibos_propietarios (id_casa, fecha, mes, \"año\", concepto,"
                                        " direccion_casa, importe, total, comision, pagado)"
                                        " values (?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < PAGOS_PROPIETARIOS; ++i) {
            const int casa = 1 + int(azar.bounded(CASAS));
            const int mes = i % 12;
            const int anio = 2018 + (i / 12) % 9;
            sqlite3_bind_int(st, 1, casa);
            texto(st, 2, dia(int(azar.bounded(3200))) + " 10:00:00");
            texto(st, 3, MESES[mes]);
            texto(st, 4, QByteArray::number(anio));
            texto(st, 5, "Alquiler " + QByteArray(MESES[mes]) + ' ' + QByteArray::number(anio));
            texto(st, 6, "Calle " + QByteArray(APELLIDOS[casa % 45]) + ' ' + QByteArray::number(casa % 200 + 1));
            const double importe = 300 + int(azar.bounded(150000)) / 100.0;
            sqlite3_bind_double(st, 7, importe);
            sqlite3_bind_double(st, 8, importe * 0.9);
            sqlite3_bind_double(st, 9, importe * 0.1);
            sqlite3_bind_int(st, 10, i % 3 ? -1 : 0); // a third of them pending
            paso(st);
        }
        sqlite3_finalize(st);
    }
    t.confirmar();
    c.cerrar();
}

// The kept database for this template and VERSION_DATOS, built when missing. Copies
// kept for another schema or version that were not used for a week are removed.
inline QString guardada()
{
    const QDir carpeta(QDir(banco::temporal_del_sistema()).filePath(QStringLiteral("velmora-bench-%1").arg(getuid())));
    carpeta.mkpath(QStringLiteral("."));
    QFile plantilla(velmora::prueba::plantilla_bd());
    if (!plantilla.open(QIODevice::ReadOnly)) throw velmora::ErrorBD(QStringLiteral("no template database"));
    const QByteArray huella = QCryptographicHash::hash(plantilla.readAll(), QCryptographicHash::Sha1).toHex().left(16);
    const QString nombre = QStringLiteral("agencia_%1_%2%3.db")
                               .arg(QString::fromLatin1(huella))
                               .arg(VERSION_DATOS)
                               .arg(banco::prueba_corta() ? QStringLiteral("_prueba_%1_%2").arg(CASAS).arg(CLIENTES)
                                                          : QString());
    const QString ruta = carpeta.filePath(nombre);
    if (!QFileInfo::exists(ruta)) {
        // Built under a name of this process's own, then renamed: a bench run at the
        // same time never sees half a database, and the first one to finish wins.
        const QString temporal = ruta + QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
        QFile::remove(temporal);
        construir(temporal);
        if (!QFile::rename(temporal, ruta)) QFile::remove(temporal);
        const QDateTime antes = QDateTime::currentDateTime().addDays(-7);
        for (const QFileInfo& f : carpeta.entryInfoList({QStringLiteral("agencia_*.db")}, QDir::Files))
            if (f.fileName() != nombre && f.lastModified() < antes) QFile::remove(f.filePath());
    } else {
        // Marks it as in use, so that the clean-up above keeps it.
        QFile f(ruta);
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
    }
    return ruta;
}

} // namespace detalle

// A fresh copy of the agency's database, open on the shared connection.
struct Base {
    QTemporaryDir carpeta;
    QString ruta;
    Base()
    {
        ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        QFile::copy(detalle::guardada(), ruta);
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        velmora::conexion().abrir(ruta);
    }
};

inline Base& base()
{
    static Base b;
    return b;
}

} // namespace agencia
