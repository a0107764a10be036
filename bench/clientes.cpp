// The client picker, the client combo and the client list on a large agency's 8,000
// clients, and the property finder on 5,000 properties with 20,000 current bookings,
// each against the plain read of the same rows through the SQLite C API in the same run.
// The counter x_sqlite is the time of the program's work divided by that read's.

#include "bookings/reservas_servicios.h"
#include "clients/buscador_datos.h"
#include "clients/clientes_datos.h"
#include "clients/clientes_servicios.h"
#include "clients/ficha_buscador.h"
#include "clients/ficha_buscar_clientes.h"
#include "clients/ficha_modificar_clientes.h"
#include "clients/listado_clientes_datos.h"
#include "comun.h"
#include "core/cajas.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "support/entorno.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>

using namespace velmora;

namespace {

const int CLIENTES = banco::escala(8000);
const int CASAS = banco::escala(5000);
const int RESERVAS = banco::escala(20000); // half rentals, half reservations
const char* const NOMBRES[] = {"Juan", "Ana", "Álvaro", "María", "José", "Lucía", "Íñigo", "Zoe", "Pedro", "Eva"};
const char* const APELLIDOS[] = {"García", "Pérez", "López", "Núñez", "Ibáñez", "Ortiz", "Ruiz", "Sanz"};

struct Base {
    QTemporaryDir carpeta;
    Base()
    {
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        banco::abrir_base_vacia(ruta);
        establecer_paleta();
        Transaccion t(conexion());
        for (int i = 0; i < CLIENTES; ++i) {
            const int k = (i * 7919) % CLIENTES;
            conexion().ejecutar(
                QStringLiteral("insert into clientes (nombre, apellidos, dni, poblacion, telefono, desactivado) "
                               "values (?,?,?,?,?,?)"),
                {QString::fromUtf8(NOMBRES[k % 10]) + QString::number(k),
                 QString::fromUtf8(APELLIDOS[k % 8]) + QStringLiteral(" ") + QString::fromUtf8(APELLIDOS[(k / 8) % 8]),
                 QStringLiteral("%1X").arg(k, 8, 10, QLatin1Char('0')), QStringLiteral("Población %1").arg(k % 90),
                 QStringLiteral("6%1").arg(k, 8, 10, QLatin1Char('0')), k % 20 == 0 ? -1 : 0});
        }
        for (int i = 0; i < CASAS; ++i)
            conexion().ejecutar(
                QStringLiteral("insert into casas (referencia, direccion_casa, poblacion_casa, tipo, m2, "
                               "habitaciones, baños, precio, comision, estado, terraza, garaje, "
                               "aire_acondicionado, modo) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {QStringLiteral("R%1").arg(i), QStringLiteral("Calle %1, %2").arg(i % 300).arg(i),
                 QStringLiteral("Población %1").arg(i % 90), i % 3 ? QStringLiteral("Piso") : QStringLiteral("Chalet"),
                 50 + i % 150, 1 + i % 5, 1 + i % 3, 400.0 + i % 900, 10.0, QStringLiteral("Activa"),
                 i % 2 ? QStringLiteral("Si") : QStringLiteral("No"), QStringLiteral("No"), QStringLiteral("Opcion"),
                 i % 2 ? QStringLiteral("Temporada") : QStringLiteral("Todo el Año")});
        for (int i = 0; i < RESERVAS; ++i) {
            const QDate desde = QDate(2026, 1, 1).addDays((i * 37) % 700);
            conexion().ejecutar(QStringLiteral(
                                    "insert into %1 (id_casa, id_cliente, fecha_desde, fecha_hasta) values (?,?,?,?)")
                                    .arg(i % 2 ? QStringLiteral("reservas") : QStringLiteral("alquilados")),
                                {1 + (i * 13) % CASAS, 1 + i % CLIENTES, desde, desde.addDays(3 + i % 25)});
        }
        t.confirmar();
    }
};

Base& base()
{
    static Base b;
    return b;
}

// Every row of `sql` stepped and each column's text read where SQLite holds it: the
// limit for any reader of those rows.
size_t leer_directo(const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(conexion().manejador(), sql.c_str(), -1, &st, nullptr);
    const int n = sqlite3_column_count(st);
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, i));
            bytes += size_t(sqlite3_column_bytes(st, i));
        }
    }
    sqlite3_finalize(st);
    return bytes;
}

const char* SQL_SELECTOR = "select id, nombre, apellidos, dni, poblacion, telefono from clientes "
                           "where desactivado = 0 order by nombre, id";
const char* SQL_SELECTOR_NOMBRE = "select id, nombre, apellidos, dni, poblacion, telefono from clientes "
                                  "where desactivado = 0 and nombre like '%an%' order by nombre, id";
const char* SQL_COMBO = "select id, ifnull(nombre, '') || ' ' || ifnull(apellidos, '') from clientes "
                        "where desactivado = 0 order by nombre, id";

// The same with each column read as SQLite holds it (numbers as numbers), as a list
// that keeps its numbers reads them.
size_t leer_por_tipo(const std::string& sql)
{
    return size_t(banco::leer_crudo(conexion().manejador(), QByteArray::fromStdString(sql)));
}

using Reloj = std::chrono::steady_clock;
using Lectura = size_t (*)(const std::string&);

// The direct read's best of five, in seconds.
double tiempo_directo(const std::string& sql, Lectura leer)
{
    double mejor = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Reloj::now();
        benchmark::DoNotOptimize(leer(sql));
        mejor = std::min(mejor, std::chrono::duration<double>(Reloj::now() - t0).count());
    }
    return mejor;
}

// The program's work against the direct read of the same rows: x_sqlite against that
// read's best of five, taken once before (sqlite_ms), and veces_crudo against its
// mean, read in every iteration beside the work (the side going first alternating),
// so that both sides meet the same load.
template <class Trabajo>
void medir(benchmark::State& state, const std::string& sql, Trabajo trabajo, Lectura leer = leer_directo)
{
    base();
    const double directo = tiempo_directo(sql, leer);
    banco::Lado propio, crudo;
    bool crudo_antes = true;
    for (auto _ : state) {
        auto lado_crudo = [&] { crudo.medir([&] { benchmark::DoNotOptimize(leer(sql)); }); };
        state.PauseTiming();
        if (crudo_antes) lado_crudo();
        state.ResumeTiming();
        propio.medir(trabajo);
        state.PauseTiming();
        if (!crudo_antes) lado_crudo();
        crudo_antes = !crudo_antes;
        state.ResumeTiming();
    }
    state.counters["x_sqlite"] = propio.segundos / double(state.iterations()) / directo;
    state.counters["sqlite_ms"] = directo * 1000;
    banco::informar(state, propio, crudo);
}

void BM_SQLiteDirecto_Selector(benchmark::State& state)
{
    medir(state, SQL_SELECTOR, [] { benchmark::DoNotOptimize(leer_directo(SQL_SELECTOR)); });
}

void BM_Selector_BuscarTodos(benchmark::State& state)
{
    base();
    Ficha_Buscar_Clientes picker;
    picker.entrar();
    medir(state, SQL_SELECTOR, [&] { picker.Command_Buscar_Click(); });
}

// The search and then every row read into the list, as scrolling to the end does.
void BM_Selector_BuscarTodosCompleto(benchmark::State& state)
{
    base();
    Ficha_Buscar_Clientes picker;
    picker.entrar();
    medir(state, SQL_SELECTOR, [&] {
        picker.Command_Buscar_Click();
        picker.grid_buscar->modelo()->leer_resto();
    });
}

void BM_Selector_BuscarNombre(benchmark::State& state)
{
    base();
    Ficha_Buscar_Clientes picker;
    picker.entrar();
    picker.Text_Cliente[0]->setText(QStringLiteral("an"));
    medir(state, SQL_SELECTOR_NOMBRE, [&] {
        picker.Command_Buscar_Click();
        picker.grid_buscar->modelo()->leer_resto();
    });
}

void BM_RellenarComboClientes(benchmark::State& state)
{
    base();
    Desplegable combo;
    combo.setEditable(true);
    medir(state, SQL_COMBO, [&] { rellenar_combo_clientes(&combo); });
}

// The literal form of the free-properties query over 10..20 August 2026.
std::string sql_libres()
{
    const ConsultaLista q = consulta_casas_libres(QDate(2026, 8, 10), QDate(2026, 8, 20));
    QString sql = q.sql;
    for (const QVariant& v : q.params) sql.replace(sql.indexOf(u'?'), 1, u'\'' + v.toString() + u'\'');
    return sql.toStdString();
}

// Opening the list: the first rows at once, the rest read in idle time or on scrolling.
void BM_Listado_Abrir(benchmark::State& state)
{
    base();
    medir(state, sql_listado_clientes(FiltroClientes::Todos).toStdString(), [] {
        Ficha_Modificar_Clientes f;
        f.entrar();
        benchmark::DoNotOptimize(f.grid_modificar_clientes->filas());
    });
}

// Every client read into the list, as scrolling to the end does.
void BM_Listado_TodosCompleto(benchmark::State& state)
{
    base();
    Ficha_Modificar_Clientes f;
    f.entrar();
    medir(state, sql_listado_clientes(FiltroClientes::Todos).toStdString(), [&] {
        f.Todos_Click();
        f.grid_modificar_clientes->modelo()->leer_resto();
    });
}

void BM_Buscador_Calendario(benchmark::State& state)
{
    base();
    Ficha_Buscador f;
    f.entrar();
    medir(state, sql_libres(), [&] {
        f.fecha_desde = {};
        f.Calendario_DateClick({2026, 8, 10});
        f.Calendario_DateClick({2026, 8, 20});
    });
}

// "Buscar" with the criteria the screen opens with (none), against the read of the
// rows that search gives, its numbers read as numbers as the list keeps them (read as
// texts, SQLite's writing of the numbers would weigh on the raw side alone).
void BM_Buscador_Criterios(benchmark::State& state)
{
    base();
    Ficha_Buscador f;
    f.entrar();
    const ConsultaLista q = consulta_busqueda_casas(CriteriosBuscador{});
    if (!q.params.isEmpty()) {
        banco::detener(state, "the search without criteria takes values: the raw side reads another query");
        return;
    }
    medir(
        state, q.sql.toStdString(), [&] { f.funcion_buscar(); }, leer_por_tipo);
    const qint64 filas = contar_filas(q.sql, q.params);
    if (f.grid_buscar->filas() != filas) banco::fallar(state, "the screen did not list the rows the raw side read");
    state.counters["filas"] = double(filas);
}

} // namespace

BENCHMARK(BM_SQLiteDirecto_Selector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selector_BuscarTodos)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selector_BuscarTodosCompleto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Selector_BuscarNombre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RellenarComboClientes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listado_Abrir)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listado_TodosCompleto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Buscador_Calendario)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Buscador_Criterios)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
