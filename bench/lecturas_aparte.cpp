// Reads beside the windows at a large agency: the pickers of the active properties
// (rellenar_combo_casas) and clients (rellenar_combo_clientes), a small list refilled
// until it is painted (twenty rows; argument 3: the fill alone), the openings of the
// receipts panel (Detalles: its count and three lists, read whole) and of Listado de
// Pagos Clientes (its first year, its property picker and its list, read to the end), and
// the searches of the property finder (Buscador) and of Buscar Alquileres (read whole),
// each against the raw step-and-read of the same rows through the C API, interleaved in
// every iteration (veces_crudo), with the heap's peak of one untimed run of each side
// (pico_MB, pico_crudo_MB) and the windows' longest stand-still meanwhile (congelado_ms).
// Argument 1: beside a loaded machine, 16 busy processes and two processes writing files
// through the page cache to the database's disk (dd conv=fsync in a loop); argument 2: the
// same read on the windows' thread. Targets, checked in a trial run too: the pickers and the
// small list against the same read on the windows' thread, measured beside them
// (veces_ventanas, kMetasSelector),
// and the property finder within 3 times its raw read (veces_crudo_mediana).
#include "agencia.h"
#include "bookings/ficha_buscar_alquileres.h"
#include "bookings/reservas_servicios.h"
#include "carga.h"
#include "client_receipts/ficha_detalles_clientes.h"
#include "client_receipts/ficha_listado_pagos.h"
#include "client_receipts/listado_pagos_datos.h"
#include "client_receipts/recibos_mes_datos.h"
#include "clients/buscador_datos.h"
#include "clients/clientes_servicios.h"
#include "clients/ficha_buscador.h"
#include "comun.h"
#include "core/cajas.h"
#include "core/lista.h"
#include "core/pantalla.h"
#include "data/base_datos.h"
#include "data/lectura_en_partes.h"
#include "data/rutas.h"
#include "data/traspasos_recibos.h"
#include "memoria.h"
#include "properties/casas_servicios.h"

#include <QApplication>
#include <QElapsedTimer>

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <sqlite3.h>
#include <thread>

using namespace velmora;

namespace {

QString mes_de_hoy() { return agencia::MESES[QDate::currentDate().month() - 1]; }
QString anio_de_hoy() { return QString::number(QDate::currentDate().year()); }

QByteArray con_valores(const ConsultaLista& c)
{
    QString sql = c.sql;
    for (const QVariant& v : c.params) {
        const int i = sql.indexOf(u'?');
        const QString valor = v.typeId() == QMetaType::QString
                                  ? u'\'' + QString(v.toString()).replace(u'\'', QStringLiteral("''")) + u'\''
                                  : v.toString();
        sql.replace(i, 1, valor);
    }
    return sql.toUtf8();
}

// The targets a comparison checks (none where 0), as medians of the ratios iteration by
// iteration: the program's side against the same read on the windows' thread, measured in
// each iteration beside it (veces_ventanas), and against the raw read (veces_crudo_mediana).
struct Metas {
    double veces_ventanas = 0;
    double veces_crudo = 0;
    bool con_carga = true;        // checked beside the loaded machine (argument 1) too
    bool ventanas_vistas = false; // veces_ventanas shown without a target
};

// One comparison: `propio` (the program's side, on the windows' thread) and `crudo`
// interleaved, after an untimed run of each (the reader started, the pages read), then one
// untimed run of each for the heap's peak.
void comparar(benchmark::State& state, const std::function<void()>& propio_f, const std::function<void()>& crudo_f,
              Metas metas = {})
{
    agencia::base();
    std::unique_ptr<banco::Carga> carga;
    if (state.range(0) == 1) carga = std::make_unique<banco::Carga>(QFileInfo(conexion().ruta()).absolutePath(), true);
    banco::Lado propio, crudo, ventanas;
    banco::Pares pares_crudo, pares_ventanas;
    double congelado = 0;
    // Argument 2: the same read on the windows' thread (within a transaction of the shared
    // connection no reader runs), for the reader's cost beside it.
    std::unique_ptr<Transaccion> en_la_compartida;
    if (state.range(0) == 2) en_la_compartida = std::make_unique<Transaccion>(conexion(), false);
    // With a target against it, the same read on the windows' thread in each iteration,
    // before or after the program's side by turns.
    const bool con_ventanas = (metas.veces_ventanas > 0 || metas.ventanas_vistas) && state.range(0) != 2;
    const bool exigida = state.range(0) != 1 || metas.con_carga;
    const auto en_ventanas_en = [&](banco::Lado& lado) {
        const Transaccion t(conexion(), false);
        return lado.medir(propio_f);
    };
    const auto en_ventanas = [&] { return en_ventanas_en(ventanas); };
    propio_f();
    if (con_ventanas) en_ventanas();
    crudo_f();
    ventanas.segundos = 0;
    bool ventanas_antes = false;
    for (auto _ : state) {
        double v = 0, s = 0;
        if (con_ventanas && ventanas_antes) v = en_ventanas();
        congelado = std::max(congelado, banco::mayor_pausa_ms([&] { s = propio.medir(propio_f); }));
        state.SetIterationTime(s);
        if (con_ventanas && !ventanas_antes) v = en_ventanas();
        ventanas_antes = !ventanas_antes;
        pares_crudo.anadir(s, crudo.medir(crudo_f));
        if (con_ventanas) pares_ventanas.anadir(s, v);
    }
    // Where a target is judged, the same comparison with every side on one processor: the
    // hand-overs' cost, whichever processor each thread would have been given (on a virtual
    // machine some are slower than others).
    banco::Pares ventanas_un_procesador, crudo_un_procesador;
    if (metas.veces_ventanas > 0 || metas.veces_crudo > 0) {
        const banco::EnUnProcesador uno;
        banco::Lado p, c, v;
        const qint64 pares = std::clamp<qint64>(state.iterations(), 5, 60);
        for (qint64 i = 0; i < pares; ++i) {
            const bool otros_antes = i % 2 == 1;
            double vi = 0, ci = 0;
            const auto otros = [&] {
                if (con_ventanas) vi = en_ventanas_en(v);
                ci = c.medir(crudo_f);
            };
            if (otros_antes) otros();
            const double pi = p.medir(propio_f);
            if (!otros_antes) otros();
            if (con_ventanas) ventanas_un_procesador.anadir(pi, vi);
            crudo_un_procesador.anadir(pi, ci);
        }
    }
    carga.reset();
    en_la_compartida.reset();
    state.counters["congelado_ms"] = congelado;
    state.counters["pico_MB"] = memoria::pico_mb(propio_f);
    state.counters["pico_crudo_MB"] = memoria::pico_mb(crudo_f);
    banco::informar(state, propio, crudo);
    state.counters["veces_crudo_mediana"] = pares_crudo.mediana();
    if (metas.veces_crudo > 0) {
        state.counters["veces_crudo_un_procesador"] = crudo_un_procesador.mediana();
        if (exigida)
            banco::exigir(state, "veces_crudo_un_procesador", crudo_un_procesador.mediana(), metas.veces_crudo);
    }
    if (con_ventanas) {
        state.counters["ventanas_ms"] = benchmark::Counter(ventanas.segundos * 1e3, benchmark::Counter::kAvgIterations);
        state.counters["veces_ventanas"] = pares_ventanas.mediana();
        if (metas.veces_ventanas > 0) {
            state.counters["veces_ventanas_un_procesador"] = ventanas_un_procesador.mediana();
            if (exigida)
                banco::exigir(state, "veces_ventanas_un_procesador", ventanas_un_procesador.mediana(),
                              metas.veces_ventanas);
        }
    }
}

sqlite3* db() { return conexion().manejador(); }

const QByteArray SQL_CASAS = "select id, direccion_casa from casas where estado = 'Activa' order by id";
const QByteArray SQL_CASAS_DIRECCION =
    "select id, direccion_casa from casas where estado = 'Activa' order by direccion_casa collate ES, id";
const QByteArray SQL_CLIENTES = "select id, ifnull(nombre, '') || ' ' || ifnull(apellidos, '') from clientes "
                                "where desactivado = 0 order by nombre, id";

// A picker's read, and a small list's until painted, cost no more than 1.3 times the same
// on the windows' thread, whatever the hand-over to the reader and back costs: judged with
// both sides on one processor (veces_ventanas_un_procesador). On all of them
// (veces_ventanas, shown) the ratio says as much of the virtual machine as of the program:
// the reader given a slower processor than the windows' thread took the client picker to
// 1.5 times, given a faster one to 0.7. Beside the loaded machine only shown.
constexpr Metas kMetasSelector{.veces_ventanas = 1.3, .con_carga = false};
// A screen's list within three times its raw read; beside the loaded machine, where the
// reader's hand-overs wait for turns of the processor and the raw read has none, shown.
constexpr Metas kMetasPantalla{.veces_crudo = 3.0, .con_carga = false};

void BM_SelectorCasas(benchmark::State& state)
{
    Desplegable combo;
    comparar(
        state, [&] { rellenar_combo_casas(&combo); }, [] { banco::leer_crudo(db(), SQL_CASAS); }, kMetasSelector);
    state.counters["entradas"] = combo.count();
}

void BM_SelectorClientes(benchmark::State& state)
{
    Desplegable combo;
    comparar(
        state, [&] { rellenar_combo_clientes(&combo); }, [] { banco::leer_crudo(db(), SQL_CLIENTES); }, kMetasSelector);
    state.counters["entradas"] = combo.count();
}

// A small list (twenty properties, as a card's list of an owner's or a client's rows)
// refilled on a shown screen, until its rows are painted (what the user waits for;
// argument 3: the fill alone, shown). The case fails when the list was not painted.
void BM_ListaPequena(benchmark::State& state)
{
    const QString sql = QStringLiteral("select id, direccion_casa, estado from casas where id <= 20 order by id");
    GridLista grid;
    grid.resize(600, 400);
    grid.poner_columnas({{QStringLiteral("Id"), 0, Dato::Entero},
                         {QStringLiteral("Dirección"), 3000},
                         {QStringLiteral("Estado"), 1200}});
    banco::Pintadas pintadas;
    grid.viewport()->installEventFilter(&pintadas);
    grid.show();
    QCoreApplication::processEvents();
    const bool pintar = state.range(0) != 3;
    bool pintada = true;
    comparar(
        state,
        [&] {
            const int antes = pintadas.n;
            grid.llenar_lista(ConsultaLista{sql, {}});
            if (!pintar) return;
            QCoreApplication::processEvents();
            pintada = pintada && pintadas.n > antes;
        },
        [&] { banco::leer_crudo(db(), sql.toUtf8()); }, pintar ? kMetasSelector : Metas{.ventanas_vistas = true});
    state.counters["filas"] = grid.filas();
    if (grid.filas() != 20) banco::fallar(state, "the list did not hold the twenty rows");
    if (!pintada) banco::fallar(state, "the list was not painted");
}

// The rows of a list, its empty row (a list with none shows one) left out.
qint64 filas_de(const GridLista* g)
{
    qint64 n = 0;
    for (int f = 0; f < g->filas(); ++f) n += g->id(f) != 0;
    return n;
}

// The panel opened and shown on this month: its count and its three lists, read whole.
// The case fails when its lists do not hold the rows the raw side reads (the rentals
// without a receipt counted apart, untimed).
void BM_AbrirDetalles(benchmark::State& state)
{
    static QTemporaryDir carpeta;
    g_rutas.carpeta_programa = carpeta.path();
    const QString mes = mes_de_hoy(), anio = anio_de_hoy();
    const QDate dia(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QByteArray alquileres =
        QByteArray("select id, id_casa, id_cliente, importe from alquilados where fecha_desde <= '")
        + dia.toString(Qt::ISODate).toUtf8() + "' and fecha_hasta >= '" + dia.toString(Qt::ISODate).toUtf8() + "'";
    const QByteArray cobrados = con_valores(consulta_recibos_del_mes(mes, anio, true));
    const QByteArray pendientes = con_valores(consulta_recibos_del_mes(mes, anio, false));
    qint64 filas = 0, filas_crudas = 0;
    comparar(
        state,
        [&] {
            auto p = std::make_unique<Ficha_Detalles_Clientes>();
            p->show();
            filas = filas_de(p->Grid_Cobrados) + filas_de(p->Grid_Pendientes) + filas_de(p->Grid_No_Emitidos);
            p->hide();
        },
        [&] {
            banco::leer_crudo(db(), alquileres);
            filas_crudas = banco::leer_crudo(db(), cobrados) + banco::leer_crudo(db(), pendientes);
        });
    filas_crudas += banco::leer_crudo(
        db(), "select a.id from (" + alquileres
                  + ") a where not exists (select 1 from recibos_clientes r where r.mes = '" + mes.toUtf8()
                  + "' and r.año = '" + anio.toUtf8() + "' and r.id_casa = a.id_casa and r.id_cliente = a.id_cliente)");
    state.counters["filas"] = double(filas);
    if (filas == 0 || filas != filas_crudas) banco::fallar(state, "the panel did not list the rows the raw side read");
}

// Listado de Pagos Clientes opened (this month's payments), its list read to the end.
void BM_AbrirListadoPagos(benchmark::State& state)
{
    qint64 filas = 0;
    const QByteArray lista =
        con_valores(consulta_listado_pagos(FiltroPagos{.mes = mes_de_hoy(), .anio = anio_de_hoy()}));
    comparar(
        state,
        [&] {
            auto p = std::make_unique<Ficha_Listado_Pagos>();
            p->show();
            while (p->grid_pagos->modelo()->pendiente()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            filas = p->grid_pagos->filas();
            p->hide();
        },
        [&] {
            banco::leer_crudo(db(), "select min(año) from recibos_clientes");
            banco::leer_crudo(db(), SQL_CASAS_DIRECCION);
            banco::leer_crudo(db(), lista);
        });
    state.counters["filas"] = double(filas);
}

// A search screen's list refilled on a shown screen by `buscar`, against the raw read of
// the rows of `consulta`. The case fails when the list does not hold the rows the raw side
// reads.
void comparar_busqueda(benchmark::State& state, Pantalla& p, const GridLista* lista,
                       const std::function<void()>& buscar, const ConsultaLista& consulta, Metas metas = {})
{
    p.entrar();
    p.show();
    const QByteArray sql = con_valores(consulta);
    qint64 filas = 0, filas_crudas = 0;
    comparar(
        state,
        [&] {
            buscar();
            filas = filas_de(lista);
        },
        [&] { filas_crudas = banco::leer_crudo(db(), sql); }, metas);
    p.hide();
    state.counters["filas"] = double(filas);
    if (filas == 0 || filas != filas_crudas) banco::fallar(state, "the list did not hold the rows the raw side read");
}

// The client card's property finder: "Buscar" with the criteria it opens with (none),
// every active property listed with the tenant's price.
void BM_Buscador(benchmark::State& state)
{
    agencia::base();
    Ficha_Buscador p;
    comparar_busqueda(
        state, p, p.grid_buscar, [&] { p.funcion_buscar(); }, consulta_busqueda_casas({}), kMetasPantalla);
}

// Buscar Alquileres: the properties free for a stay of ten nights among the current rentals.
void BM_BuscarAlquileres(benchmark::State& state)
{
    agencia::base();
    const QDate llegada(2026, 8, 10), salida(2026, 8, 20);
    Ficha_Buscar_Alquileres p;
    comparar_busqueda(
        state, p, p.grid_alquileres,
        [&] {
            p.fecha_desde_busqueda = llegada;
            p.fecha_hasta_busqueda = salida.addDays(-1);
            p.buscar_viviendas_disponibles();
        },
        consulta_casas_libres(llegada, salida));
}

// The table of 606,000 calls the long lists read, made once.
int crear_llamadas()
{
    agencia::base();
    const int filas = banco::escala(606000);
    ejecutar_sql(QStringLiteral("create table if not exists llamadas_banco (id integer primary key, fecha text, "
                                "nota text)"));
    ejecutar_sql(QStringLiteral("delete from llamadas_banco where id > ?"), {filas});
    if (abrir_consulta(QStringLiteral("select count(*) from llamadas_banco")).valor(0, 0).toInt() != filas) {
        ejecutar_sql(QStringLiteral("drop table llamadas_banco"));
        ejecutar_sql(QStringLiteral("create table llamadas_banco (id integer primary key, fecha text, nota text)"));
        ejecutar_sql(QStringLiteral(
                         "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                         "insert into llamadas_banco select i, date('2020-01-01', '+' || (i % 1500) || ' days'), "
                         "'Llamada ' || i from n"),
                     {filas});
    }
    return filas;
}

// The first screen of the list of 606,000 calls by parts (the rows of the reader's first
// part, shown before it copies anything), against the raw read of as many rows: its time
// (the first screen within a frame), then the list is let go (its reader stopped).
void BM_PrimeraPantallaListaLarga(benchmark::State& state)
{
    crear_llamadas();
    const QString sql = QStringLiteral("select id, fecha, nota from llamadas_banco order by id");
    banco::Lado propio, crudo;
    qint64 primeras = 0;
    for (auto _ : state) {
        auto grid = std::make_unique<GridLista>();
        grid->poner_columnas({{QStringLiteral("Id"), 0, Dato::Entero},
                              {QStringLiteral("Fecha"), 1200, Dato::Fecha},
                              {QStringLiteral("Nota"), 2000}});
        state.SetIterationTime(propio.medir([&] { grid->llenar_lista(ConsultaLista{sql, {}}, {.por_partes = true}); }));
        primeras = grid->filas();
        grid.reset();
        crudo.medir([&] { banco::leer_crudo(db(), sql.toUtf8(), primeras); });
    }
    state.counters["primeras"] = double(primeras);
    banco::informar(state, propio, crudo);
}

// A writer on a connection of its own (another workstation) commits one row while a list
// of 606,000 calls is read whole on the reader: its wait (espera_escritor_ms) beside the
// whole read's time (lectura_ms); the read lets go of the lock after each part.
void BM_EscritorTrasListaLarga(benchmark::State& state)
{
    // A few parts of the read: on a busy machine the first lasts up to ten parts by the clock.
    const double kPocasPartesMs = 12.0 * LecturaEnPartes::parte_ms();
    const int filas = crear_llamadas();
    const QByteArray ruta = conexion().ruta().toUtf8();
    double espera = 0, lectura = 0;
    qint64 leidas = 0;
    bool esperada = false; // the writer came while more than a few parts of the read were left
    bool espero_toda = false;
    for (auto _ : state) {
        GridLista grid;
        grid.poner_columnas({{QStringLiteral("Id"), 0, Dato::Entero},
                             {QStringLiteral("Fecha"), 1200, Dato::Fecha},
                             {QStringLiteral("Nota"), 2000}});
        std::atomic<bool> empezada{false};
        std::atomic<double> esperado{-1}, llegada{-1};
        QElapsedTimer reloj;
        std::thread escritor([&] {
            sqlite3* otro = nullptr;
            sqlite3_open_v2(ruta.constData(), &otro, SQLITE_OPEN_READWRITE, nullptr);
            sqlite3_busy_timeout(otro, 600000);
            while (!empezada) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            QElapsedTimer propio;
            propio.start();
            llegada = double(reloj.nsecsElapsed()) / 1e6;
            sqlite3_exec(otro,
                         "begin immediate; insert into llamadas_banco (fecha, nota) values ('2024-01-01', 'x'); "
                         "commit",
                         nullptr, nullptr, nullptr);
            esperado = double(propio.nsecsElapsed()) / 1e6;
            sqlite3_close(otro);
        });
        reloj.start();
        leidas = grid.llenar_entera([&] {
            empezada = true;
            return abrir_cursor(
                QStringLiteral("select id, fecha, nota from llamadas_banco order by fecha desc, id desc"));
        });
        lectura = double(reloj.nsecsElapsed()) / 1e6;
        escritor.join();
        espera = esperado;
        // A writer that came with only a few parts of the read left (a short list) has
        // nothing to show; one that waited for half of what was left, and longer than a
        // few parts, waited for the read.
        if (llegada >= 0 && llegada + kPocasPartesMs < lectura) {
            esperada = true;
            espero_toda = espero_toda || espera < 0 || (espera >= (lectura - llegada) / 2 && espera > kPocasPartesMs);
        }
        state.SetIterationTime(lectura / 1000);
        ejecutar_sql(QStringLiteral("delete from llamadas_banco where id > ?"), {filas});
    }
    state.counters["espera_escritor_ms"] = espera;
    state.counters["lectura_ms"] = lectura;
    state.counters["filas"] = double(leidas);
    if (espera < 0 || espero_toda) banco::fallar(state, "the writer waited for the whole read");
    if (!esperada && !banco::prueba_corta()) banco::fallar(state, "the writer came after the read");
}

} // namespace

BENCHMARK(BM_EscritorTrasListaLarga)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_PrimeraPantallaListaLarga)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime();
// A case with targets: a few iterations in a trial run, on its data of full size.
void con_metas(benchmark::internal::Benchmark* b)
{
    if (banco::prueba_corta()) b->Iterations(15);
}

BENCHMARK(BM_SelectorCasas)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(con_metas);
BENCHMARK(BM_SelectorClientes)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply(con_metas);
BENCHMARK(BM_ListaPequena)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply(con_metas);
BENCHMARK(BM_AbrirDetalles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_AbrirListadoPagos)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Buscador)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime()->Apply(con_metas);
BENCHMARK(BM_BuscarAlquileres)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
