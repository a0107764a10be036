// The client receipts list over a large agency's 500,000 receipts, each case beside the
// raw sqlite3 step-and-read of the same rows in the same run (interleaved, iteration by
// iteration): one month's receipts, every pending one, a header click by a text column
// right after the whole list opens (against the raw read of every row plus std::sort of
// the same precomputed keys), and the export of 20,000, 50,000 and all 500,000 rows to
// .xlsx (against libxlsxwriter alone writing the same cells, and the raw read of the same
// rows, with the heap in use and the peak resident size of each). Peak added heap
// (every allocation, Qt's and SQLite's too) is reported per case as pico_MB, counted in
// a run of its own before the timed ones.
//
// "Emitir Todos" of the receipts panel over a month of 2,000 and of 50,000 current
// rentals (a tenth of them with a receipt of the month already), on the panel shown:
// its three lists filled under the loading window against the raw read of the month's
// rentals and receipts, and the press on "Emitir Todos" up to its question against
// the raw insert of the same receipts, then the reload that "Sí" asks for (recarga_ms).
// congelado_ms is the longest time the window system did not run meanwhile, and
// congelado_<step>_ms the longest one in each step of the press: the check of the
// rentals (chequeo: before the first part of receipts written moved the bar), the
// receipts written, the commit and the reload; the label names the longest step. The
// same press again while another workstation reads the month's list without a pause
// (lecturas_otro: its reads per press), while it holds one read, and beside another
// program pressing "Emitir Todos" for the same month half a second before or after, and
// beside sixteen busy processes and a process writing files straight to the database's
// disk (EmitirConCarga: the figure of a loaded machine). The issue runs on a worker
// (core/trabajo_aparte.h): congelado_ms is how long the screens' thread stood still meanwhile.
//
//   scripts/bench recibos_mes     (or build/bin/bench_recibos_mes --benchmark_repetitions=3)

#include "agencia.h"
#include "carga.h"
#include "core/espera_otro_puesto.h"
#include "memoria.h"

#include "client_receipts/ficha_detalles_clientes.h"
#include "client_receipts/ficha_listado_pagos.h"
#include "client_receipts/listado_pagos_datos.h"
#include "client_receipts/recibos_mes_datos.h"
#include "core/cargando.h"
#include "core/hoja_calculo.h"
#include "core/lista.h"
#include "core/pantalla.h"
#include "data/colacion.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_recibos.h"
#include "main_window/pantallas_programa.h"
#include "support/dobles.h"
#include "support/otro_puesto.h"

#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

using namespace velmora;

namespace {

using banco::leer_crudo;

// The query as the raw side runs it: the list's own SQL with its values written in.
QByteArray sql_crudo(const ConsultaLista& c)
{
    QString sql = c.sql;
    for (const QVariant& v : c.params) {
        const int i = sql.indexOf(u'?');
        const QString valor = v.typeId() == QMetaType::QString ? u'\'' + v.toString() + u'\'' : v.toString();
        sql.replace(i, 1, valor);
    }
    return sql.toUtf8();
}

std::unique_ptr<GridLista> grid;

GridLista& nueva_grid()
{
    grid.reset();
    grid = std::make_unique<GridLista>();
    grid->poner_columnas(columnas_listado_pagos());
    grid->resize(1400, 700);
    grid->show();
    return *grid;
}

// A whole fill of the list's filter, interleaved with the raw read of the same rows.
void llenar(benchmark::State& state, const FiltroPagos& f)
{
    agencia::base();
    sqlite3* db = conexion().manejador();
    const ConsultaLista c = consulta_listado_pagos(f);
    const QByteArray sql = sql_crudo(c);
    qint64 filas = 0;
    {
        GridLista& g = nueva_grid();
        state.counters["pico_MB"] = memoria::pico_mb([&] { g.llenar(abrir_cursor(c.sql, c.params)); });
    }
    banco::Lado propio, crudo;
    bool crudo_antes = true;
    for (auto _ : state) {
        GridLista& g = nueva_grid();
        if (crudo_antes) crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo(db, sql)); });
        state.SetIterationTime(propio.medir([&] { filas = g.llenar(abrir_cursor(c.sql, c.params)); }));
        if (!crudo_antes) crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo(db, sql)); });
        crudo_antes = !crudo_antes;
    }
    grid.reset();
    banco::informar(state, propio, crudo);
    state.counters["filas"] = double(filas);
}

void BM_ListadoPagos_UnMes(benchmark::State& s) { llenar(s, {.mes = "Marzo", .anio = "2022"}); }
void BM_ListadoPagos_Pendientes(benchmark::State& s) { llenar(s, {.estado = FiltroPagos::Estado::Pendientes}); }

// The raw side of a header click: the read of every row plus std::sort of the same
// keys, made beforehand (the client's name in Spanish order).
struct OrdenCrudo {
    std::vector<QCollatorSortKey> claves;
    std::vector<int> orden;
};
OrdenCrudo claves_cliente(sqlite3* db, const QByteArray& sql)
{
    OrdenCrudo o;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        o.claves.push_back(
            colador_es().sortKey(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, PagoCliente)),
                                                   sqlite3_column_bytes(st, PagoCliente))));
    sqlite3_finalize(st);
    o.orden.resize(o.claves.size());
    return o;
}

// The whole list (500,000 receipts) opens by parts, and the user clicks the "Cliente"
// header at once: the click reads the rest and sorts. Memory is counted from the list
// open on its first rows.
void BM_ListadoPagos_CabeceraTrasAbrir(benchmark::State& state)
{
    agencia::base();
    sqlite3* db = conexion().manejador();
    const ConsultaLista c = consulta_listado_pagos({});
    const QByteArray sql = sql_crudo(c);
    OrdenCrudo o = claves_cliente(db, sql);
    {
        GridLista& g = nueva_grid();
        g.llenar_lista(c, {.por_partes = true, .rayas = PagoColumnas - 1});
        state.counters["pico_MB"] = memoria::pico_mb([&] { g.ordenar_por(PagoCliente); });
    }
    banco::Lado propio, crudo;
    bool crudo_antes = true;
    for (auto _ : state) {
        GridLista& g = nueva_grid();
        auto lado_crudo = [&] {
            crudo.medir([&] {
                benchmark::DoNotOptimize(leer_crudo(db, sql));
                std::iota(o.orden.begin(), o.orden.end(), 0);
                std::sort(o.orden.begin(), o.orden.end(),
                          [&](int a, int b) { return o.claves[size_t(a)].compare(o.claves[size_t(b)]) < 0; });
                benchmark::DoNotOptimize(o.orden.data());
            });
        };
        if (crudo_antes) lado_crudo();
        g.llenar_lista(c, {.por_partes = true, .rayas = PagoColumnas - 1});
        state.SetIterationTime(propio.medir([&] { g.ordenar_por(PagoCliente); }));
        if (!crudo_antes) lado_crudo();
        crudo_antes = !crudo_antes;
        if (g.filas() != int(o.orden.size())) banco::fallar(state, "the list did not read every row");
    }
    grid.reset();
    banco::informar(state, propio, crudo);
    state.counters["filas"] = double(o.orden.size());
}

// The list's rows as the sheet takes them, taken once from the grid, untimed: the raw
// side writes these with libxlsxwriter alone.
struct CeldaCruda {
    enum Tipo { Nada, Numero, Importe, Fecha, Texto } tipo = Nada;
    double numero = 0;
    lxw_datetime fecha{};
    std::string texto;
};
std::vector<std::vector<CeldaCruda>> celdas_crudas(const GridLista& g)
{
    std::vector<std::vector<CeldaCruda>> r;
    for (const QVariantList& fila : filas_de_grid(&g, PagoFactura, PagoEstado)) {
        std::vector<CeldaCruda> f;
        for (const QVariant& v : fila) {
            CeldaCruda c;
            switch (v.typeId()) {
            case QMetaType::LongLong:
                c.tipo = CeldaCruda::Numero;
                c.numero = v.toDouble();
                break;
            case QMetaType::Double:
                c.tipo = CeldaCruda::Importe;
                c.numero = v.toDouble();
                break;
            case QMetaType::QDate: {
                const QDate d = v.toDate();
                c.tipo = CeldaCruda::Fecha;
                c.fecha = {d.year(), d.month(), d.day(), 0, 0, 0};
                break;
            }
            default:
                if (v.toString().isEmpty()) break;
                c.tipo = CeldaCruda::Texto;
                c.texto = v.toString().toStdString();
            }
            f.push_back(std::move(c));
        }
        r.push_back(std::move(f));
    }
    return r;
}

// The best libxlsxwriter alone does with the same cells: written in its constant-memory
// mode with the same formats, nothing else.
void escribir_crudo(const std::vector<std::vector<CeldaCruda>>& filas, const QByteArray& ruta)
{
    lxw_workbook_options o{};
    o.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(ruta.constData(), &o);
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* negrita = workbook_add_format(libro);
    format_set_bold(negrita);
    lxw_format* fecha = workbook_add_format(libro);
    format_set_num_format(fecha, "dd/mm/yyyy");
    lxw_format* decimales = workbook_add_format(libro);
    format_set_num_format(decimales, "#,##0.00");
    for (size_t f = 0; f < filas.size(); ++f)
        for (size_t c = 0; c < filas[f].size(); ++c) {
            const CeldaCruda& k = filas[f][c];
            const auto fi = lxw_row_t(f);
            const auto co = lxw_col_t(c);
            switch (k.tipo) {
            case CeldaCruda::Numero: worksheet_write_number(hoja, fi, co, k.numero, nullptr); break;
            case CeldaCruda::Importe: worksheet_write_number(hoja, fi, co, k.numero, decimales); break;
            case CeldaCruda::Fecha:
                worksheet_write_datetime(hoja, fi, co, const_cast<lxw_datetime*>(&k.fecha), fecha);
                break;
            case CeldaCruda::Texto:
                worksheet_write_string(hoja, fi, co, k.texto.c_str(), f == 0 ? negrita : nullptr);
                break;
            case CeldaCruda::Nada: break;
            }
        }
    workbook_close(libro);
}

// The most heap an export may add over its read list, whatever its length (MB).
constexpr double kExportacionMaximaMB = 64;
// The most heap an export may add over what the export of a tenth of its rows adds (MB):
// one that holds its rows adds more with more of them, well under the limit above too.
constexpr double kCrecimientoMaximoMB = 8;
// Within that, a little whatever the rows (the allocator's own way, MB), and a few bytes
// for each row more than the tenth's: a streaming export adds nothing with its rows, one
// that holds them adds hundreds of bytes a row, so that the two part at the trial's
// hundredth of the rows too.
constexpr double kHolguraMB = 0.25;
constexpr double kBytesPorFilaMaximos = 64;
double crecimiento_maximo_mb(qint64 filas)
{
    const double mas = double(filas - std::max<qint64>(filas / 10, 1));
    return std::min(kCrecimientoMaximoMB, kHolguraMB + kBytesPorFilaMaximos * mas / (1024.0 * 1024.0));
}

// The heap in use now (every arena's blocks and the mapped ones), whether counted or not.
long long heap_en_uso()
{
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
}

// The memory of one run of `f` of its own, untimed: the heap it adds at its highest, the
// heap in use then (what was in use before included) and the process's peak resident
// size meanwhile (MB).
struct MemoriaDeUnaVez {
    double anadido = 0, en_uso = 0, residente = 0;
};
template <class F>
MemoriaDeUnaVez memoria_de(F&& f)
{
    MemoriaDeUnaVez m;
    banco::reiniciar_pico_residente();
    const long long base = memoria::empezar();
    const long long antes = heap_en_uso();
    f();
    const long long anadido = memoria::pico_anadido(base);
    m.anadido = memoria::mb(anadido);
    m.en_uso = memoria::mb(antes + anadido);
    m.residente = double(banco::residente_kb("VmHWM:")) / 1024.0;
    return m;
}

// `n` rows of the list (20,000, 50,000 and the whole 500,000) exported as "Exportar a
// Excel" does (the list read to its end, the rows streamed to the file on a worker),
// beside libxlsxwriter alone writing the same cells (crudo_ms, veces_crudo) and beside
// the raw sqlite3 step-and-read of the same rows (lectura_cruda_ms, veces_lectura_cruda),
// interleaved, the raw sides going first every other iteration. congelado_ms: the longest
// time the window system did not run during an export. Memory, each in a run of its own
// before the timed ones: pico_MB, the heap the export adds over the read list (at most
// kExportacionMaximaMB, whatever the rows, and no more than crecimiento_maximo_MB over
// pico_decima_MB, what the export of a tenth of the rows adds: the case fails past
// either); en_uso_MB, the heap in use at its highest during the export, the list's
// included; residente_MB, the process's peak resident size during it; and the same
// three of the raw read (lectura_cruda_pico_MB, lectura_cruda_en_uso_MB,
// lectura_cruda_residente_MB).
void BM_ListadoPagos_Exportar(benchmark::State& state)
{
    agencia::base();
    QTemporaryDir programa;
    g_rutas.carpeta_programa = programa.path();
    prueba::EscritorioPrueba escritorio;
    usar_servicio_escritorio(&escritorio);
    QString ruta;
    auto quitar = [&] { return ruta.isEmpty() || QFile::remove(ruta); };
    auto exportar_de = [&](const GridLista& lista) {
        ruta = exportar_grid_excel(&lista, nullptr, PagoFactura, PagoEstado, QStringLiteral("Listado"));
    };
    // The list's first `n` rows.
    auto consulta = [](qint64 n) {
        ConsultaLista c = consulta_listado_pagos({});
        c.sql += QStringLiteral(" and r.id <= %1").arg(n);
        return c;
    };
    const ConsultaLista c = consulta(state.range(0));
    {
        const ConsultaLista d = consulta(std::max<qint64>(state.range(0) / 10, 1));
        GridLista& decima = nueva_grid();
        decima.llenar(abrir_cursor(d.sql, d.params));
        state.counters["pico_decima_MB"] = memoria_de([&] { exportar_de(decima); }).anadido;
        quitar();
    }
    sqlite3* db = conexion().manejador();
    const QByteArray sql = sql_crudo(c);
    GridLista& g = nueva_grid();
    g.llenar(abrir_cursor(c.sql, c.params));
    const auto cruda = celdas_crudas(g);
    const QByteArray ruta_cruda = QFile::encodeName(programa.filePath(QStringLiteral("crudo.xlsx")));
    auto exportar = [&] { exportar_de(g); };
    long long leidas = 0;
    auto leer = [&] { leidas = leer_crudo(db, sql); };
    const MemoriaDeUnaVez propia = memoria_de(exportar);
    state.counters["pico_MB"] = propia.anadido;
    state.counters["en_uso_MB"] = propia.en_uso;
    state.counters["residente_MB"] = propia.residente;
    const MemoriaDeUnaVez cruda_leida = memoria_de(leer);
    state.counters["lectura_cruda_pico_MB"] = cruda_leida.anadido;
    state.counters["lectura_cruda_en_uso_MB"] = cruda_leida.en_uso;
    state.counters["lectura_cruda_residente_MB"] = cruda_leida.residente;
    // The rows stream from the read list to the file, never held again: however many, the
    // export adds no more than this to the heap.
    state.counters["crecimiento_maximo_MB"] = crecimiento_maximo_mb(state.range(0));
    if (propia.anadido > kExportacionMaximaMB
        || propia.anadido > state.counters["pico_decima_MB"].value + crecimiento_maximo_mb(state.range(0))) {
        banco::detener(state, "the export held its rows in memory (pico_MB over the limit or over pico_decima_MB)");
        grid.reset();
        usar_servicio_escritorio(nullptr);
        return;
    }
    if (leidas != qint64(cruda.size()) - 1) {
        banco::detener(state, "the raw read did not read the list's rows");
        grid.reset();
        usar_servicio_escritorio(nullptr);
        return;
    }
    double congelado = 0;
    banco::Lado propio, crudo, lectura;
    bool crudos_antes = true;
    for (auto _ : state) {
        if (!quitar()) {
            banco::detener(state, "the last workbook could not be removed");
            break;
        }
        auto crudos = [&] {
            lectura.medir(leer);
            crudo.medir([&] { escribir_crudo(cruda, ruta_cruda); });
        };
        if (crudos_antes) crudos();
        double s = 0;
        congelado = std::max(congelado, banco::mayor_pausa_ms([&] { s = propio.medir(exportar); }));
        state.SetIterationTime(s);
        if (ruta.isEmpty() || QFileInfo(ruta).size() == 0) {
            banco::detener(state, "the workbook was not written");
            break;
        }
        if (!crudos_antes) crudos();
        crudos_antes = !crudos_antes;
    }
    state.counters["xlsx_MB"] = double(QFileInfo(ruta).size()) / (1024.0 * 1024.0);
    state.counters["congelado_ms"] = congelado;
    state.counters["filas"] = double(cruda.size() - 1);
    state.counters["lectura_cruda_ms"] = benchmark::Counter(lectura.segundos * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["veces_lectura_cruda"] = banco::veces(propio, lectura);
    grid.reset();
    usar_servicio_escritorio(nullptr);
    banco::informar(state, propio, crudo);
}

// --- "Emitir Todos" ---------------------------------------------------------------------

const QString MES = QStringLiteral("Marzo"), ANIO = QStringLiteral("2026");
const QDate DIA(2026, 3, 1); // no rental of the agency runs on it: the bench adds its own

// The bench's own rentals running on DIA, `n` of them: a tenth on the property and
// client of a receipt of the month (already issued), the rest on pairs without one.
// Those of an earlier size are removed first, and any receipt issued since.
qint64 recibos_antes = -1;
void preparar_mes(int n)
{
    agencia::base();
    if (recibos_antes < 0)
        recibos_antes = abrir_consulta(QStringLiteral("select max(id) from recibos_clientes")).valor(0, 0).toLongLong();
    Transaccion t(conexion());
    ejecutar_sql(QStringLiteral("delete from recibos_clientes where id > ?"), {recibos_antes});
    ejecutar_sql(QStringLiteral("delete from alquilados where fecha_desde = '2026-02-20'"));
    ejecutar_sql(QStringLiteral("insert into alquilados (id_casa, id_cliente, modo, importe, fecha_desde, fecha_hasta) "
                                "select id_casa, id_cliente, 'Temporada', 450.5, '2026-02-20', '2026-04-20' from "
                                "recibos_clientes where mes = ? and año = ? limit ?"),
                 {MES, ANIO, n / 10});
    ejecutar_sql(QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < ?) "
                                "insert into alquilados (id_casa, id_cliente, modo, importe, fecha_desde, fecha_hasta) "
                                "select 1 + (i * 7) % ?, 1 + (i * 13) % ?, 'Temporada', 400 + i % 900 + 0.125, "
                                "'2026-02-20', '2026-04-20' from k"),
                 {n - n / 10, agencia::CASAS, agencia::CLIENTES});
    t.confirmar();
}

// The raw side of the lists: the month's rentals and its receipts, read as stored.
long long leer_mes_crudo(sqlite3* db)
{
    return leer_crudo(db, "select id, id_casa, id_cliente, importe from alquilados "
                          "where fecha_desde <= '2026-03-01' and fecha_hasta >= '2026-03-01'")
           + leer_crudo(db, "select id, direccion_casa, nombre, cobrado from recibos_clientes "
                            "where mes = 'Marzo' and año = '2026'");
}

// The panel on screen, showing the bench's month as a user leaves it after choosing it.
Ficha_Detalles_Clientes& panel()
{
    static QTemporaryDir carpeta;
    g_rutas.carpeta_programa = carpeta.path();
    Ficha_Detalles_Clientes& p = pantalla<Ficha_Detalles_Clientes>();
    if (!p.isVisible()) {
        p.show();
        QCoreApplication::processEvents();
    }
    p.Combo_Mes->setEditText(MES);
    p.Combo_Año->setEditText(ANIO);
    g_recibos.mes_detalles = MES;
    g_recibos.anio_detalles = ANIO;
    return p;
}

// The panel's three lists of the month, filled under the loading window, against the
// raw read of the month's rentals and receipts.
void BM_EmitirTodos_Listar(benchmark::State& state)
{
    preparar_mes(int(state.range(0)));
    sqlite3* db = conexion().manejador();
    Ficha_Detalles_Clientes& p = panel();
    banco::Lado propio, crudo;
    double congelado = 0;
    for (auto _ : state) {
        crudo.medir([&] { benchmark::DoNotOptimize(leer_mes_crudo(db)); });
        double s = 0;
        congelado = std::max(congelado,
                             banco::mayor_pausa_ms([&] { s = propio.medir([&] { p.detalles_recibos(MES, ANIO); }); }));
        state.SetIterationTime(s);
    }
    banco::informar(state, propio, crudo);
    state.counters["congelado_ms"] = congelado;
    state.counters["no_emitidos"] = double(p.Grid_No_Emitidos->filas());
}

// The raw insert of the receipts the issue writes, from values read beforehand.
void insertar_crudo(sqlite3* db, const QVector<AlquilerSinRecibo>& filas)
{
    sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    const char* sql = "insert into recibos_clientes (fecha, id_casa, id_cliente, mes, año, direccion_casa, nombre, "
                      "importe, importe_total, total, plantilla, cobrado) values "
                      "('2026-03-05 00:00:00', ?, ?, 'Marzo', '2026', ?, ?, ?, ?, ?, 'Plantilla Predeterminada', 0)";
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (const AlquilerSinRecibo& a : filas) {
        const QByteArray direccion = a.direccion.toUtf8(), nombre = a.cliente.toUtf8();
        sqlite3_bind_int64(st, 1, a.id_casa);
        sqlite3_bind_int64(st, 2, a.id_cliente);
        sqlite3_bind_text(st, 3, direccion.constData(), int(direccion.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, nombre.constData(), int(nombre.size()), SQLITE_TRANSIENT);
        for (int i = 5; i <= 7; ++i) sqlite3_bind_double(st, i, a.importe);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
}

// The steps of a press on "Emitir Todos", as the window system sees them at each of its
// turns: the check of the rentals (until the loading window's bar first moves), the
// receipts written (the bar moving), the commit (from the bar full until the first
// message) and the reload that "Sí" asks for. Each turn, and each message, ends a pause
// of the window system, counted in the step seen at its end; a part written is seen
// by the bar it moved.
class PasosEmision {
public:
    enum Paso { Chequeo, Escritura, Confirmacion, Recarga, NumPasos };
    static constexpr const char* NOMBRES[NumPasos] = {"chequeo", "escritura", "confirmacion", "recarga"};
    qint64 mayor[NumPasos] = {}; // the longest pause of each step (ms), over every press

    // At the press.
    void empezar()
    {
        reloj_.start();
        ultimo_ = 0;
        lleno_ = recarga_ = false;
    }
    // A turn of the window system.
    void turno()
    {
        if (!reloj_.isValid()) return;
        Paso paso = Confirmacion;
        if (recarga_) paso = Recarga;
        else if (const form_cargando* v = ventana_cargando()) {
            const int valor = v->ProgressBar1->value(), maximo = v->ProgressBar1->maximum();
            if (valor <= 0) paso = Chequeo;
            else if (valor < maximo || !lleno_) paso = Escritura;
            lleno_ = valor >= maximo;
        }
        const qint64 ahora = reloj_.elapsed();
        mayor[paso] = std::max(mayor[paso], ahora - ultimo_);
        ultimo_ = ahora;
    }
    // A message of the press: the question ends the commit, the reload follows.
    void mensaje(bool pregunta)
    {
        turno();
        recarga_ = recarga_ || pregunta;
    }
    // After the press.
    void terminar()
    {
        turno();
        reloj_.invalidate();
    }
    Paso mas_largo() const { return Paso(std::max_element(mayor, mayor + NumPasos) - mayor); }
    void informar(benchmark::State& state) const
    {
        for (int i = 0; i < NumPasos; ++i)
            state.counters[std::string("congelado_") + NOMBRES[i] + "_ms"] = double(mayor[i]);
    }

private:
    QElapsedTimer reloj_;
    qint64 ultimo_ = 0;
    bool lleno_ = false, recarga_ = false;
};

// The messages of the press, answered as a user would ("Sí" reloads the lists); the
// question's arrival ends the time.
class MensajesEmision : public prueba::MensajesPrueba {
public:
    QElapsedTimer* reloj = nullptr;
    PasosEmision* pasos = nullptr;
    double pregunta_s = 0;
    Respuesta mostrar(const QString& texto, Botones botones, Icono icono, const QString& titulo) override
    {
        if (botones == Botones::SiNo && reloj) pregunta_s = double(reloj->nsecsElapsed()) / 1e9;
        if (pasos) pasos->mensaje(botones == Botones::SiNo);
        return prueba::MensajesPrueba::mostrar(texto, botones, icono, titulo);
    }
};

// A press on "Emitir Todos" of the panel, its steps' pauses counted in `pasos`; gives
// the longest pause of the whole press (ms).
double pulsar_emitir(Ficha_Detalles_Clientes& p, PasosEmision& pasos)
{
    QTimer latido;
    vigilar_durante_esperas(&latido);
    QObject::connect(&latido, &QTimer::timeout, [&] { pasos.turno(); });
    latido.start(2);
    const double congelado = banco::mayor_pausa_ms([&] {
        pasos.empezar();
        p.Command_Emitir->click();
    });
    pasos.terminar();
    return congelado;
}

// Another program issuing the same month on the same database, the bench itself run
// with "--emisor <database>": it answers each line of its input with one of its
// output. "listar": its panel lists the month ("ok <rentals without a receipt>");
// "emitir": it presses "Emitir Todos", answering as a user would ("ok <longest pause,
// ms> <its longest step>").
int emisor_otro_puesto(const QString& ruta)
{
    conexion().abrir(ruta);
    registrar_pantallas_programa();
    MensajesEmision mensajes;
    usar_servicio_mensajes(&mensajes);
    std::printf("listo\n");
    std::fflush(stdout);
    char linea[64];
    while (std::fgets(linea, sizeof linea, stdin)) {
        const QByteArray orden = QByteArray(linea).trimmed();
        Ficha_Detalles_Clientes& p = panel();
        if (orden == "listar") {
            p.detalles_recibos(MES, ANIO);
            std::printf("ok %d\n", p.Grid_No_Emitidos->filas());
        } else if (orden == "emitir") {
            PasosEmision pasos;
            mensajes.pasos = &pasos;
            const double congelado = pulsar_emitir(p, pasos);
            mensajes.pasos = nullptr;
            std::printf("ok %.0f %s\n", congelado, PasosEmision::NOMBRES[pasos.mas_largo()]);
        } else {
            break;
        }
        std::fflush(stdout);
    }
    usar_servicio_mensajes(nullptr);
    conexion().cerrar();
    banco::terminar_proceso(0);
}

// The other program of emisor_otro_puesto, driven from the bench.
class OtroEmisor {
public:
    explicit OtroEmisor(const QString& ruta)
    {
        p_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--emisor"), ruta});
        listo_ = respuesta() == "listo";
    }
    ~OtroEmisor()
    {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(30000)) p_.kill();
        p_.waitForFinished();
    }
    bool listo() const { return listo_; }
    void enviar(const char* orden)
    {
        p_.write(QByteArray(orden) + '\n');
        p_.waitForBytesWritten();
    }
    // The next line of its output, waited for; empty when none came.
    QByteArray respuesta()
    {
        while (!p_.canReadLine())
            if (!p_.waitForReadyRead(120000)) return {};
        return p_.readLine().trimmed();
    }

private:
    QProcess p_;
    bool listo_ = false;
};

// The press on "Emitir Todos" with the month listed, up to its question (the issue),
// against the raw insert of the same receipts (a prepared insert stepped per row in
// one transaction); then "Sí" reloads the lists (recarga_ms). congelado_ms is the
// longest time the window system did not run in the whole press, the reload included;
// congelado_<step>_ms the longest one of each step (PasosEmision), and the label names
// the step with the longest.
// With Otro::Lector, another workstation (a program of its own) reads the month's
// receipts list again and again meanwhile, each read as soon as the previous one ended;
// with Otro::LecturaRetenida it holds one read from before the press until 5 s into it
// (a hundredth of that on the trial data)
// (a long list being printed), which the issue must wait for with the windows running.
// With Otro::EmisorAntes and Otro::EmisorDespues another program with the same month
// listed presses "Emitir Todos" too, half a second before this press or after it (a
// hundredth of that on the trial data): the later one waits for the earlier's commit
// and finds every receipt issued; congelado_otro_ms is the other program's longest
// pause in its own press (the reload included).
// With Otro::Carga, banco::Carga runs beside the press, its disk writer in the
// database's folder.
enum class Otro { Nadie, Lector, LecturaRetenida, EmisorAntes, EmisorDespues, Carga };

void emitir(benchmark::State& state, Otro otro_puesto)
{
    const bool lector = otro_puesto == Otro::Lector;
    const bool emisor = otro_puesto == Otro::EmisorAntes || otro_puesto == Otro::EmisorDespues;
    preparar_mes(int(state.range(0)));
    sqlite3* db = conexion().manejador();
    const QVector<AlquilerSinRecibo> listados = detalles_recibos(MES, ANIO).no_emitidos;
    auto deshacer = [&] { ejecutar_sql(QStringLiteral("delete from recibos_clientes where id > ?"), {recibos_antes}); };
    MensajesEmision mensajes;
    usar_servicio_mensajes(&mensajes);
    banco::Lado propio, crudo;
    double congelado = 0, recarga = 0, congelado_otro = 0;
    PasosEmision pasos;
    QByteArray paso_otro;
    qint64 creados = 0, lecturas = 0;
    const QString lista = QString::fromUtf8(sql_crudo(consulta_listado_pagos({.mes = MES, .anio = ANIO})));
    std::unique_ptr<OtroEmisor> otro_emisor;
    std::unique_ptr<banco::Carga> carga;
    if (otro_puesto == Otro::Carga) carga = std::make_unique<banco::Carga>(QFileInfo(conexion().ruta()).absolutePath());
    if (emisor) {
        otro_emisor = std::make_unique<OtroEmisor>(conexion().ruta());
        if (!otro_emisor->listo()) banco::detener(state, "the other program did not start");
    }
    for (auto _ : state) {
        crudo.medir([&] { insertar_crudo(db, listados); });
        deshacer();
        Ficha_Detalles_Clientes& p = panel();
        p.detalles_recibos(MES, ANIO);
        const qint64 antes = contar_filas(QStringLiteral("select id from recibos_clientes"));
        QElapsedTimer reloj;
        mensajes.reloj = &reloj;
        mensajes.pasos = &pasos;
        mensajes.pregunta_s = 0;
        std::unique_ptr<prueba::OtroPuesto> otro;
        QTimer leer, soltar, pulsar_otro;
        // The other workstation's timers, not the program's: they run during its waits.
        vigilar_durante_esperas(&leer);
        vigilar_durante_esperas(&soltar);
        vigilar_durante_esperas(&pulsar_otro);
        if (lector) {
            otro = std::make_unique<prueba::OtroPuesto>(conexion().ruta());
            otro->pedir(QStringLiteral("espera 30000"));
            otro->enviar(lista);
            QObject::connect(&leer, &QTimer::timeout, [&] {
                if (!otro->respondio()) return;
                if (!otro->respuesta().startsWith(QStringLiteral("ok"))) banco::fallar(state, "the other read failed");
                ++lecturas;
                otro->enviar(lista);
            });
            leer.start(5);
        }
        soltar.setSingleShot(true);
        if (otro_puesto == Otro::LecturaRetenida) {
            otro = std::make_unique<prueba::OtroPuesto>(conexion().ruta());
            if (otro->pedir(QStringLiteral("BEGIN")) != QLatin1String("ok")
                || !otro->pedir(QStringLiteral("select count(*) from recibos_clientes"))
                        .startsWith(QStringLiteral("ok")))
                banco::fallar(state, "the other workstation could not read");
            QObject::connect(&soltar, &QTimer::timeout, [&] { otro->enviar(QStringLiteral("COMMIT")); });
            soltar.start(int(banco::escala(5000)));
        }
        if (emisor) {
            otro_emisor->enviar("listar");
            if (otro_emisor->respuesta() != "ok " + QByteArray::number(p.Grid_No_Emitidos->filas()))
                banco::fallar(state, "the other program did not list the month's rentals");
            pulsar_otro.setSingleShot(true);
            QObject::connect(&pulsar_otro, &QTimer::timeout, [&] { otro_emisor->enviar("emitir"); });
            if (otro_puesto == Otro::EmisorAntes) {
                otro_emisor->enviar("emitir");
                banco::esperar_ms(int(banco::escala(500)));
            } else {
                pulsar_otro.start(int(banco::escala(500)));
            }
        }
        reloj.start();
        congelado = std::max(congelado, pulsar_emitir(p, pasos));
        leer.stop();
        mensajes.pasos = nullptr;
        if (otro && !otro->respuesta().startsWith(QStringLiteral("ok"))) banco::fallar(state, "the other read failed");
        if (emisor) {
            // The other press is over before the receipts are counted.
            while (pulsar_otro.isActive()) banco::esperar_ms(10);
            const QList<QByteArray> r = otro_emisor->respuesta().split(' ');
            if (r.size() != 3 || r[0] != "ok") banco::fallar(state, "the other program's issue failed");
            else if (r[1].toDouble() > congelado_otro) {
                congelado_otro = r[1].toDouble();
                paso_otro = r[2];
            }
        }
        const double total = double(reloj.nsecsElapsed()) / 1e9;
        propio.segundos += mensajes.pregunta_s;
        recarga += total - mensajes.pregunta_s;
        state.SetIterationTime(mensajes.pregunta_s);
        creados = contar_filas(QStringLiteral("select id from recibos_clientes")) - antes;
        // Each listed rental has one receipt, whichever program wrote it.
        if (creados != listados.size() || mensajes.pregunta_s <= 0)
            banco::fallar(state, "the issue did not write every listed rental once");
        if (p.Grid_No_Emitidos->filas() != 1 || p.Grid_No_Emitidos->id(0) != 0)
            banco::fallar(state, "the reload still lists rentals without a receipt");
        deshacer();
    }
    otro_emisor.reset();
    carga.reset();
    usar_servicio_mensajes(nullptr);
    banco::informar(state, propio, crudo);
    state.counters["recarga_ms"] = benchmark::Counter(recarga * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["congelado_ms"] = congelado;
    pasos.informar(state);
    std::string etiqueta = std::string("paso más largo: ") + PasosEmision::NOMBRES[pasos.mas_largo()];
    if (emisor) {
        state.counters["congelado_otro_ms"] = congelado_otro;
        etiqueta += ", del otro: " + paso_otro.toStdString();
    }
    state.SetLabel(etiqueta);
    state.counters["creados"] = double(creados);
    if (lector)
        state.counters["lecturas_otro"] = benchmark::Counter(double(lecturas), benchmark::Counter::kAvgIterations);
}

void BM_EmitirTodos_Emitir(benchmark::State& s) { emitir(s, Otro::Nadie); }
void BM_EmitirTodos_EmitirConLector(benchmark::State& s) { emitir(s, Otro::Lector); }
void BM_EmitirTodos_EmitirConLecturaRetenida(benchmark::State& s) { emitir(s, Otro::LecturaRetenida); }
void BM_EmitirTodos_EmitirTrasOtroEmisor(benchmark::State& s) { emitir(s, Otro::EmisorAntes); }
void BM_EmitirTodos_EmitirAntesQueOtroEmisor(benchmark::State& s) { emitir(s, Otro::EmisorDespues); }
void BM_EmitirTodos_EmitirConCarga(benchmark::State& s) { emitir(s, Otro::Carga); }

} // namespace

COMPARACION(BM_ListadoPagos_UnMes, 2.0);
COMPARACION(BM_ListadoPagos_Pendientes, 5.0);
COMPARACION(BM_ListadoPagos_CabeceraTrasAbrir, 8.0);
COMPARACION(BM_ListadoPagos_Exportar, 3.0)
    ->Arg(banco::escala(20000))
    ->Arg(banco::escala(50000))
    ->Arg(banco::escala(500000));
COMPARACION(BM_EmitirTodos_Listar, 2.0)->Arg(banco::escala(2000))->Arg(banco::escala(50000));
COMPARACION(BM_EmitirTodos_Emitir, 2.0)->Arg(banco::escala(2000))->Arg(banco::escala(50000));
COMPARACION(BM_EmitirTodos_EmitirConLector, 2.0)->Arg(banco::escala(2000))->Arg(banco::escala(50000));
COMPARACION(BM_EmitirTodos_EmitirConLecturaRetenida, 2.0)->Arg(banco::escala(2000))->Arg(banco::escala(50000));
COMPARACION(BM_EmitirTodos_EmitirTrasOtroEmisor, 2.0)->Arg(banco::escala(2000))->Arg(banco::escala(50000));
COMPARACION(BM_EmitirTodos_EmitirAntesQueOtroEmisor, 2.0)->Arg(banco::escala(2000))->Arg(banco::escala(50000));
COMPARACION(BM_EmitirTodos_EmitirConCarga, 2.0)->Arg(banco::escala(50000));

int main(int argc, char** argv)
{
    // The other program leaves no folder of its own behind (its panel's, say).
    if (argc == 3 && std::strcmp(argv[1], "--emisor") == 0) banco::usar_carpeta_temporal_propia();
    const auto preparar = [&] {
        establecer_paleta();
        if (argc == 3 && std::strcmp(argv[1], "--emisor") == 0) emisor_otro_puesto(QString::fromLocal8Bit(argv[2]));
    };
    return banco::ejecutar_benches_qt(argc, argv, {.preparar = preparar, .terminar = [] {
                                                       grid.reset();
                                                       conexion().cerrar();
                                                   }});
}
