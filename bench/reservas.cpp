// Bookings on a large agency's data: the availability test of a property with 2,000
// bookings, and the lists of 4,000 rentals and 16,000 reservations (data and screen),
// each beside the raw SQLite C API in the same run: the lists interleaved with a
// plain step-and-read of the same rows ("veces_crudo").

#include "bookings/ficha_listados_alquiler.h"
#include "bookings/reservas_datos.h"
#include "comun.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_reservas.h"
#include "memoria.h"
#include "support/entorno.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

using namespace velmora;

namespace {

const int CASAS = banco::escala(5000), CLIENTES = banco::escala(8000), ALQUILERES = banco::escala(4000),
          RESERVAS = banco::escala(16000), DE_UNA_CASA = banco::escala(2000);
const QDate INICIO(2026, 1, 1);

struct Base {
    QTemporaryDir carpeta;
    Base()
    {
        g_rutas.carpeta_programa = carpeta.path();
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        banco::abrir_base_vacia(ruta);
        Transaccion t(conexion());
        for (int i = 1; i <= CASAS; ++i)
            conexion().ejecutar(QStringLiteral("insert into casas (referencia, direccion_casa, poblacion_casa, estado) "
                                               "values (?, ?, 'Málaga', 'Activa')"),
                                {QStringLiteral("R%1").arg(i), QStringLiteral("Calle %1, %2").arg(i % 300).arg(i)});
        for (int i = 1; i <= CLIENTES; ++i)
            conexion().ejecutar(QStringLiteral("insert into clientes (nombre, apellidos, telefono, desactivado) "
                                               "values (?, ?, ?, 0)"),
                                {QStringLiteral("Nombre%1").arg(i), QStringLiteral("Apellido %1").arg(i % 900),
                                 QStringLiteral("6%1").arg(i, 8, 10, QLatin1Char('0'))});
        const QString insertar = QStringLiteral(
            "insert into %1 (id_casa, id_cliente, modo, importe, importe_propietario, "
            "fecha_desde, fecha_hasta) values (?, ?, 'Temporada', 700, 600, ?, ?)");
        // Property 1: 2,000 back-to-back stays of three nights, half of them rentals' history
        // kept as reservations, with a one-night gap every tenth stay.
        for (int i = 0; i < DE_UNA_CASA; ++i) {
            const QDate desde = INICIO.addDays(i * 3 + i / 10);
            conexion().ejecutar(insertar.arg(QStringLiteral("reservas")),
                                {1, 1 + i % CLIENTES, desde, desde.addDays(3)});
        }
        for (int i = 0; i < ALQUILERES; ++i) {
            const QDate desde = INICIO.addDays(i % 365);
            conexion().ejecutar(insertar.arg(QStringLiteral("alquilados")),
                                {2 + i % (CASAS - 1), 1 + (i * 7) % CLIENTES, desde, desde.addMonths(6)});
        }
        for (int i = DE_UNA_CASA; i < RESERVAS; ++i) {
            const QDate desde = INICIO.addDays(i % 700);
            conexion().ejecutar(insertar.arg(QStringLiteral("reservas")),
                                {2 + i % (CASAS - 1), 1 + (i * 13) % CLIENTES, desde, desde.addDays(7)});
        }
        t.confirmar();
    }
};

Base& base()
{
    static Base b;
    return b;
}

// Periods spread over the property's bookings: each test has to look, some are free.
QDate periodo(int i) { return INICIO.addDays((i * 37) % (DE_UNA_CASA * 3)); }

void BM_Disponibilidad(benchmark::State& state)
{
    base();
    int i = 0;
    for (auto _ : state) {
        const QDate a = periodo(i++);
        benchmark::DoNotOptimize(vivienda_ocupada(1, a, a.addDays(2)));
    }
}

// The same two queries prepared once and stepped through the C API.
void BM_DisponibilidadSQLite(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    sqlite3_stmt* st[2] = {};
    sqlite3_prepare_v2(db, "select 1 from reservas where id_casa = ? and fecha_desde < ? and fecha_hasta > ? limit 1",
                       -1, &st[0], nullptr);
    sqlite3_prepare_v2(db, "select 1 from alquilados where id_casa = ? and fecha_desde < ? and fecha_hasta > ? limit 1",
                       -1, &st[1], nullptr);
    int i = 0;
    for (auto _ : state) {
        const QDate a = periodo(i++);
        const QByteArray desde = fecha_bd(a).toUtf8(), hasta = fecha_bd(a.addDays(2)).toUtf8();
        bool ocupada = false;
        for (sqlite3_stmt* s : st) {
            sqlite3_bind_int64(s, 1, 1);
            sqlite3_bind_text(s, 2, hasta.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(s, 3, desde.constData(), -1, SQLITE_TRANSIENT);
            ocupada = ocupada || sqlite3_step(s) == SQLITE_ROW;
            sqlite3_reset(s);
            if (ocupada) break;
        }
        benchmark::DoNotOptimize(ocupada);
    }
    for (sqlite3_stmt* s : st) sqlite3_finalize(s);
}

// The list's join, as the raw limit reads it: a plain step-and-read of the same rows.
QByteArray sql_crudo(const char* tabla)
{
    return QByteArray("select b.id, c.referencia, c.direccion_casa, c.poblacion_casa, "
                      "coalesce(k.nombre, '') || ' ' || coalesce(k.apellidos, ''), k.telefono, b.modo, b.fecha_desde, "
                      "b.fecha_hasta, c.id, k.id from ")
           + tabla
           + " b left join casas c on c.id = b.id_casa left join clientes k on k.id = b.id_cliente order by b.id";
}

long long leer_crudo_listados(sqlite3* db)
{
    long long n = 0;
    for (const char* tabla : {"alquilados", "reservas"}) n += banco::leer_crudo(db, sql_crudo(tabla));
    return n;
}

// Every row the screen reads as it opens: the rentals' count shown in the loading window,
// the two boxes to filter by (the active properties in address order, every client by
// name) and both lists.
long long leer_crudo_pantalla(sqlite3* db)
{
    return banco::leer_crudo(db, "select count(*) from alquilados b")
           + banco::leer_crudo(db, "select id, direccion_casa from casas where estado = 'Activa' "
                                   "order by direccion_casa collate ES, id")
           + banco::leer_crudo(db, "select k.id, coalesce(k.nombre, '') || ' ' || coalesce(k.apellidos, '') "
                                   "from clientes k order by k.nombre asc, k.id")
           + leer_crudo_listados(db);
}

// The data of both lists (rentals and reservations), interleaved with the raw read.
void BM_Listados(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    auto leer = [] {
        qint64 n = 0;
        for (TablaReserva t : {TablaReserva::Alquiler, TablaReserva::Reserva})
            recorrer_listado(t, {}, [&](const FilaListado& f) { n += f.id + f.cliente.size(); });
        benchmark::DoNotOptimize(n);
    };
    const double pico = memoria::pico_mb(leer);
    banco::Lado propio, crudo;
    for (auto _ : state) {
        crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo_listados(db)); });
        state.SetIterationTime(propio.medir(leer));
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
    state.SetItemsProcessed(state.iterations() * (ALQUILERES + RESERVAS));
}

// The whole screen: load step with both boxes and both grids filled, as the user opens it,
// beside the raw read of every row it reads.
void BM_PantallaListados(benchmark::State& state)
{
    base();
    establecer_paleta();
    g_reservas.abrir_listado_alquileres = -1;
    sqlite3* db = conexion().manejador();
    std::optional<Ficha_Listados_Alquiler> f;
    auto abrir = [&] {
        f.emplace();
        f->entrar();
    };
    const double pico = memoria::pico_mb(abrir);
    f.reset();
    banco::Lado propio, crudo;
    banco::CierreAB ab;
    for (auto _ : state) {
        ab.crudo(crudo).medir([&] { benchmark::DoNotOptimize(leer_crudo_pantalla(db)); });
        state.SetIterationTime(ab.propio(propio).medir(abrir));
        benchmark::DoNotOptimize(f->grid_reservas->filas());
        f.reset();
        ab.cerrada();
    }
    banco::informar(state, propio, crudo);
    ab.informar(state);
    state.counters["pico_MB"] = pico;
    state.SetItemsProcessed(state.iterations() * (ALQUILERES + RESERVAS));
}

} // namespace

BENCHMARK(BM_Disponibilidad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisponibilidadSQLite)->Unit(benchmark::kMicrosecond);
COMPARACION(BM_Listados, 2.0);
COMPARACION(BM_PantallaListados, 2.0);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
