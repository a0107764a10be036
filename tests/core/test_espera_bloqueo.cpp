// While another workstation holds the database, a statement waits for it with the
// hourglass shown, and takes it away once it goes on.
#include "data/base_datos.h"
#include "data/rutas.h"
#include "support/entorno.h"

#include <QCursor>
#include <QGuiApplication>
#include <atomic>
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

} // namespace
} // namespace velmora::prueba
