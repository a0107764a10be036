// A large agency's properties: the activation screen's list of every property
// (5,000) and the deletion of one property with its rows among 20,000 current and
// 200,000 archived bookings and 500,000 receipts. Each is compared with the raw
// SQLite C API doing the same reads or deletes in the same run ("veces_sqlite").

#include "comun.h"
#include "core/base_datos.h"
#include "core/paleta.h"
#include "core/rutas.h"
#include "properties/borrado_casas_datos.h"
#include "properties/ficha_borrar_casas.h"
#include "support/entorno.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmora;

namespace {

constexpr int CASAS = 5000;

void insertar(const char* sql, int filas, int columnas_extra = 0)
{
    sqlite3* db = conexion().manejador();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int i = 0; i < filas; ++i) {
        sqlite3_bind_int64(st, 1, 1 + i % CASAS);
        for (int c = 0; c < columnas_extra; ++c) sqlite3_bind_int64(st, 2 + c, i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

struct Base {
    QTemporaryDir carpeta;
    Base()
    {
        g_rutas.carpeta_programa = carpeta.path();
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        banco::abrir_base_vacia(ruta);
        Transaccion t(conexion());
        for (int i = 0; i < CASAS; ++i)
            conexion().ejecutar(QStringLiteral("insert into casas (referencia, nombre, apellidos, direccion_casa, tipo, "
                                               "poblacion_casa, provincia_casa, precio, estado) values (?,?,?,?,?,?,?,?,?)"),
                                {QStringLiteral("R%1").arg(i), QStringLiteral("Nombre %1").arg(i % 900),
                                 QStringLiteral("Apellido %1").arg(i % 1300), QStringLiteral("Calle %1, %2").arg(i % 400).arg(i),
                                 QStringLiteral("Piso"), QStringLiteral("Alicante"), QStringLiteral("Alicante"),
                                 500.0 + i % 700, i % 10 ? QStringLiteral("Activa") : QStringLiteral("Borrado")});
        insertar("insert into alquilados (id_casa, id_cliente) values (?, ?)", 20000, 1);
        insertar("insert into historico_alquilados (id_casa, id_cliente) values (?, ?)", 100000, 1);
        insertar("insert into historico_reservas (id_casa, id_cliente) values (?, ?)", 100000, 1);
        insertar("insert into recibos_clientes (id_casa, id_cliente) values (?, ?)", 400000, 1);
        insertar("insert into recibos_propietarios (id_casa) values (?)", 100000);
        t.confirmar();
    }
};

Base& base()
{
    static Base b;
    return b;
}

// The same rows and columns through the C API, into values.
double leer_directo()
{
    QElapsedTimer reloj;
    reloj.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conexion().manejador(),
                       "select id, nombre, apellidos, direccion_casa, tipo, poblacion_casa, provincia_casa, precio, "
                       "estado from casas",
                       -1, &st, nullptr);
    std::vector<std::vector<QVariant>> filas;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<QVariant> f(9);
        for (int i = 0; i < 9; ++i)
            if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                f[i] = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)),
                                         sqlite3_column_bytes(st, i));
            else
                f[i] = sqlite3_column_double(st, i);
        filas.push_back(std::move(f));
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(filas.size());
    return double(reloj.nsecsElapsed());
}

void BM_ListaDatos(benchmark::State& state)
{
    base();
    double directo = 0, propio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        directo += leer_directo();
        state.ResumeTiming();
        QElapsedTimer reloj;
        reloj.start();
        benchmark::DoNotOptimize(listar_casas_estado().size());
        propio += double(reloj.nsecsElapsed());
    }
    state.counters["veces_sqlite"] = propio / directo;
}

// The whole opening of the screen: controls, query and the grid of 5,000 rows.
void BM_PantallaAbierta(benchmark::State& state)
{
    base();
    establecer_paleta();
    double directo = 0, propio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        directo += leer_directo();
        state.ResumeTiming();
        QElapsedTimer reloj;
        reloj.start();
        Ficha_Borrar_Casas f;
        f.entrar();
        benchmark::DoNotOptimize(f.grid_borrar->rowCount());
        propio += double(reloj.nsecsElapsed());
    }
    state.counters["veces_sqlite"] = propio / directo;
}

// One property deleted with its rows; the raw deletes of another property, in one
// transaction too, give the limit.
void BM_BorrarCasa(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    qint64 id = 1;
    double directo = 0, propio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QElapsedTimer r;
        r.start();
        const qint64 otra = id++;
        sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr);
        for (const QString& t : QStringList{QStringLiteral("casas")} + tablas_borrado_casa()) {
            const QByteArray sql = (QStringLiteral("delete from ") + t
                                    + (t == QLatin1String("casas") ? QStringLiteral(" where id = ?")
                                                                   : QStringLiteral(" where id_casa = ?")))
                                       .toUtf8();
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
            sqlite3_bind_int64(st, 1, otra);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        directo += double(r.nsecsElapsed());
        state.ResumeTiming();
        QElapsedTimer reloj;
        reloj.start();
        benchmark::DoNotOptimize(borrar_casa(id++));
        propio += double(reloj.nsecsElapsed());
    }
    state.counters["veces_sqlite"] = propio / directo;
}

} // namespace

BENCHMARK(BM_ListaDatos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PantallaAbierta)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BorrarCasa)->Unit(benchmark::kMillisecond)->Iterations(200);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
