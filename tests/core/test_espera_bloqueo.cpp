// While another workstation holds the database, a statement waits for it with the
// hourglass shown, and takes it away once it goes on. On the screens' thread the
// windows keep running meanwhile, under the loading window, and what the user presses
// goes to no one.
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "data/base_datos.h"
#include "data/copias.h"
#include "data/rutas.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"

#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace velmora::prueba {
namespace {

class EsperaBloqueo : public EntornoPrueba {};

TEST_F(EsperaBloqueo, MientrasOtroPuestoTieneLaBaseSeVeElRelojYLuegoSeQuita)
{
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(conexion().ruta().toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);

    std::atomic<bool> reloj{false};
    std::thread puesto([&] {
        // The other workstation keeps the database a moment, looks at this one's
        // cursor while it waits, then lets it go.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const QCursor* c = QGuiApplication::overrideCursor();
        reloj = c && c->shape() == Qt::WaitCursor;
        sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    EXPECT_NO_THROW(conexion().insertar(QStringLiteral("provincias"), {{"provincia", "Espera"}}));
    puesto.join();
    sqlite3_close(otra);

    EXPECT_TRUE(reloj);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from provincias where provincia = 'Espera'"))
                  .valor(0, 0)
                  .toInt(),
              1);
}

// Given up after the wait: the failure is said, and the hourglass goes too.
TEST_F(EsperaBloqueo, AlAgotarLaEsperaElRelojTambienSeQuita)
{
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(conexion().ruta().toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    conexion().cerrar();
    ConexionBD::espera_bloqueo(100);
    EXPECT_THROW(conexion().abrir(g_rutas.ruta_base_datos), ErrorBD);
    ConexionBD::espera_bloqueo(30000);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    conexion().abrir(g_rutas.ruta_base_datos);
}

int provincias(const char* nombre)
{
    return abrir_consulta(QStringLiteral("select count(*) from provincias where provincia = ?"), {nombre})
        .valor(0, 0)
        .toInt();
}

// Another workstation holds a write or a read for 1.5 s while this one reads, copies the
// database, writes outside a transaction or writes in one: the statement waits for it with the windows
// running (a timer's gap stays well under the hold), the loading window tells the wait,
// the click on the screen behind it goes to no one, and afterwards the statement has
// done its work, the window and the hourglass are gone.
TEST_F(EsperaBloqueo, EnLaPantallaLaEsperaDejaCorrerLasVentanasYNoAtiendeAlUsuario)
{
    struct Caso {
        const char* retiene;
        QStringList tomar, soltar;
        const char* hace;
        std::function<void()> accion;
        int provincias;
    };
    const QStringList escribe = {QStringLiteral("BEGIN EXCLUSIVE")};
    const QStringList lee = {QStringLiteral("BEGIN"), QStringLiteral("select count(*) from provincias")};
    const auto leer = [] { abrir_consulta(QStringLiteral("select count(*) from provincias")); };
    const auto suelta = [] { ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Espera')")); };
    const auto en_transaccion = [] {
        Transaccion t(conexion());
        conexion().insertar(QStringLiteral("provincias"), {{"provincia", "Espera"}});
        t.confirmar();
    };
    const QString copia = carpeta.filePath(QStringLiteral("copia.db"));
    const auto copiar = [&] {
        QFile::remove(copia);
        copiar_base_datos(conexion().ruta(), copia); // a connection of its own
        EXPECT_TRUE(QFileInfo::exists(copia));
    };
    const Caso casos[] = {
        {"a write", escribe, {QStringLiteral("ROLLBACK")}, "reads", leer, 0},
        {"a write", escribe, {QStringLiteral("ROLLBACK")}, "copies the database", copiar, 0},
        {"a write", escribe, {QStringLiteral("ROLLBACK")}, "writes alone", suelta, 1},
        {"a write", escribe, {QStringLiteral("ROLLBACK")}, "writes in a transaction", en_transaccion, 1},
        {"a read", lee, {QStringLiteral("COMMIT")}, "writes alone", suelta, 1},
        {"a read", lee, {QStringLiteral("COMMIT")}, "writes in a transaction", en_transaccion, 1},
    };
    OtroPuesto otro(conexion().ruta());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.retiene) + " held, this one " + c.hace);
        ejecutar_sql(QStringLiteral("delete from provincias where provincia = 'Espera'"));
        for (const QString& orden : c.tomar) ASSERT_TRUE(otro.pedir(orden).startsWith(QStringLiteral("ok")));
        EsperaVigilada vigia;
        vigia.soltar = [&] {
            for (const QString& orden : c.soltar) otro.enviar(orden);
        };
        vigia.soltar_a_ms = 1500;
        vigia.empezar();
        EXPECT_NO_THROW(c.accion());
        const qint64 espera = vigia.desde.elapsed();
        for (int i = 0; i < c.soltar.size(); ++i) EXPECT_EQ(otro.respuesta(), "ok");
        EXPECT_GE(espera, 1500) << "did not wait for the other workstation";
        EXPECT_LT(vigia.hueco, 750) << "the windows stood still while it waited";
        EXPECT_TRUE(vigia.ventana) << "the loading window did not tell the wait";
        EXPECT_TRUE(vigia.clic);
        QCoreApplication::processEvents();
        EXPECT_EQ(vigia.pulsaciones, 0) << "a click during the wait was acted on";
        EXPECT_EQ(ventana_cargando(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(conexion().en_transaccion());
        EXPECT_EQ(provincias("Espera"), c.provincias);
        // A click after the wait is the user's again.
        EXPECT_TRUE(pulsar(vigia.boton));
        EXPECT_EQ(vigia.pulsaciones, 1);
    }
    EXPECT_EQ(otro.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
}

// A hold that outlasts the busy wait: the write fails with the Spanish cause soon after
// the wait set runs out (not later), nothing of it is left, and the wait's window and
// hourglass go; the other workstation's own write is whole.
TEST_F(EsperaBloqueo, LaEsperaEnPantallaSeAcabaConElPlazoYNoDejaNadaAMedias)
{
    OtroPuesto otro(conexion().ruta());
    const int espera = ConexionBD::espera_bloqueo();
    ConexionBD::espera_bloqueo(600);
    const QString ruta = conexion().ruta();
    conexion().abrir(ruta); // takes the busy wait
    ConexionBD::espera_bloqueo(espera);
    for (const char* retiene : {"BEGIN EXCLUSIVE", "BEGIN"}) {
        SCOPED_TRACE(retiene);
        ASSERT_EQ(otro.pedir(QString::fromLatin1(retiene)), "ok");
        ASSERT_TRUE(otro.pedir(QStringLiteral("insert into provincias (provincia) values ('Otro')"))
                        .startsWith(QStringLiteral("ok")));
        QElapsedTimer reloj;
        reloj.start();
        try {
            Transaccion t(conexion());
            conexion().insertar(QStringLiteral("provincias"), {{"provincia", "Espera"}});
            t.confirmar();
            ADD_FAILURE() << "the write got in while the other workstation held the database";
        } catch (const ErrorBD& e) {
            EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("La base de datos está ocupada por otro usuario.")))
                << e.descripcion().toStdString();
        }
        EXPECT_GE(reloj.elapsed(), 600);
        EXPECT_LT(reloj.elapsed(), 5 * 600) << "the wait outlasted what was set";
        EXPECT_FALSE(conexion().en_transaccion());
        EXPECT_EQ(ventana_cargando(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        ASSERT_EQ(otro.pedir(QStringLiteral("COMMIT")), "ok");
        EXPECT_EQ(provincias("Espera"), 0);
        EXPECT_EQ(provincias("Otro"), 1);
        ejecutar_sql(QStringLiteral("delete from provincias where provincia = 'Otro'"));
    }
    conexion().abrir(ruta);
}

} // namespace
} // namespace velmora::prueba
