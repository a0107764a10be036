// A large agency's properties: the activation screen's list of every property
// (5,000) and the deletion of one property with its rows among 20,000 current and
// 200,000 archived bookings and 500,000 receipts. Each is compared with the raw
// SQLite C API doing the same reads or deletes in the same run: the lists against
// a plain step-and-read of the same rows, interleaved ("veces_crudo"), the
// deletion against the same deletes ("veces_sqlite").

#include "comun.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "memoria.h"
#include "properties/borrado_casas_datos.h"
#include "properties/ficha_borrar_casas.h"
#include "support/entorno.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

using namespace velmora;

namespace {

const int CASAS = banco::escala(5000);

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
            conexion().ejecutar(
                QStringLiteral("insert into casas (referencia, nombre, apellidos, direccion_casa, tipo, "
                               "poblacion_casa, provincia_casa, precio, estado) values (?,?,?,?,?,?,?,?,?)"),
                {QStringLiteral("R%1").arg(i), QStringLiteral("Nombre %1").arg(i % 900),
                 QStringLiteral("Apellido %1").arg(i % 1300), QStringLiteral("Calle %1, %2").arg(i % 400).arg(i),
                 QStringLiteral("Piso"), QStringLiteral("Alicante"), QStringLiteral("Alicante"), 500.0 + i % 700,
                 i % 10 ? QStringLiteral("Activa") : QStringLiteral("Borrado")});
        insertar("insert into alquilados (id_casa, id_cliente) values (?, ?)", banco::escala(20000), 1);
        insertar("insert into historico_alquilados (id_casa, id_cliente) values (?, ?)", banco::escala(100000), 1);
        insertar("insert into historico_reservas (id_casa, id_cliente) values (?, ?)", banco::escala(100000), 1);
        insertar("insert into recibos_clientes (id_casa, id_cliente) values (?, ?)", banco::escala(400000), 1);
        insertar("insert into recibos_propietarios (id_casa) values (?)", banco::escala(100000));
        t.confirmar();
    }
};

Base& base()
{
    static Base b;
    return b;
}

// The raw limit: the same rows and columns, a plain step-and-read.
const QByteArray SQL_CRUDO = "select id, nombre, apellidos, direccion_casa, tipo, poblacion_casa, provincia_casa, "
                             "precio, estado from casas";

// The list's data: the screen's query into a model of the screen's columns.
void BM_ListaDatos(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    ModeloLista modelo;
    modelo.poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                           {QStringLiteral("Nombre"), 2000},
                           {QStringLiteral("Apellidos"), 2500},
                           {QStringLiteral("Dirección"), 3000},
                           {QStringLiteral("Tipo"), 1750},
                           {QStringLiteral("Poblacion"), 1800},
                           {QStringLiteral("Provincia"), 1800},
                           {QStringLiteral("Precio"), 1050, Dato::Numero},
                           {QString(), 0, Dato::Entero}});
    auto llenar = [&] { benchmark::DoNotOptimize(modelo.llenar(abrir_casas_estado())); };
    const double pico = memoria::pico_mb(llenar);
    modelo.vaciar();
    banco::Lado propio, crudo;
    for (auto _ : state) {
        crudo.medir([&] { benchmark::DoNotOptimize(banco::leer_crudo(db, SQL_CRUDO)); });
        state.SetIterationTime(propio.medir(llenar));
        modelo.vaciar();
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
}

// The whole opening of the screen: controls, query and the list of 5,000 rows.
void BM_PantallaAbierta(benchmark::State& state)
{
    base();
    establecer_paleta();
    sqlite3* db = conexion().manejador();
    double pico = 0;
    {
        std::optional<Ficha_Borrar_Casas> f;
        pico = memoria::pico_mb([&] {
            f.emplace();
            f->entrar();
        });
    }
    banco::Lado propio, crudo;
    banco::CierreAB ab;
    for (auto _ : state) {
        ab.crudo(crudo).medir([&] { benchmark::DoNotOptimize(banco::leer_crudo(db, SQL_CRUDO)); });
        std::optional<Ficha_Borrar_Casas> f;
        state.SetIterationTime(ab.propio(propio).medir([&] {
            f.emplace();
            f->entrar();
        }));
        benchmark::DoNotOptimize(f->grid_borrar->filas());
        f.reset();
        ab.cerrada();
    }
    banco::informar(state, propio, crudo);
    ab.informar(state);
    state.counters["pico_MB"] = pico;
}

// The next property to delete: the database is shared by the repetitions, so each
// one goes on from where the last stopped instead of deleting properties already gone.
qint64 siguiente_casa = 1;

// One property deleted with its rows; the raw deletes of another property, in one
// transaction too, give the limit.
void BM_BorrarCasa(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    qint64& id = siguiente_casa;
    double directo = 0, propio = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (id + 1 > CASAS) {
            banco::detener(state, "no property left to delete");
            break;
        }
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
        const bool borrada = borrar_casa(id++);
        propio += double(reloj.nsecsElapsed());
        if (!borrada) {
            banco::detener(state, "the property to delete was not there");
            break;
        }
    }
    state.counters["veces_sqlite"] = propio / directo;
}

} // namespace

COMPARACION(BM_ListaDatos, 2.0);
COMPARACION(BM_PantallaAbierta, 2.0);
BENCHMARK(BM_BorrarCasa)->Unit(benchmark::kMillisecond)->Iterations(banco::prueba_corta() ? 2 : 200);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
