// Owner accounts on a large agency's data (5,000 properties, 8,000 clients, 200,000
// archived rentals, 500,000 client receipts) with 622,000 payments to owners (the
// agency's 120,000 and 502,000 added here): the owner payments list and the history of
// a property with 2,000 receipts and 2,000 payments, each interleaved in the same run
// with a plain step-and-read of the same rows through the SQLite C API ("veces_crudo").
// Peak added heap (every allocation, Qt's and SQLite's too) is pico_MB, counted in a
// run of its own before the timed ones.
//
//   scripts/bench cuentas     (or build/bin/bench_cuentas --benchmark_repetitions=3)

#include "agencia.h"
#include "comun.h"
#include "core/lista.h"
#include "data/ajustes_programa.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "memoria.h"
#include "owner_accounts/ficha_listados_recibos_propietarios.h"
#include "owner_accounts/ficha_resumen_propietario.h"
#include "owner_accounts/paginas_historial.h"
#include "owner_accounts/pagos_propietarios_datos.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <linux/magic.h>
#include <optional>
#include <sqlite3.h>
#include <sys/vfs.h>

using namespace velmora;

namespace {

// Added to the agency's 120,000: these and the property's own make 622,000 in all.
const int PAGOS = banco::escala(500000);
const int DE_LA_CASA = banco::escala(2000); // receipts and payments of the property whose history is shown
constexpr qint64 CASA = 1;

struct Base {
    QTemporaryDir programa;
    Base()
    {
        agencia::base();
        g_rutas.carpeta_programa = programa.path();
        g_ajustes.simbolo_moneda = QStringLiteral("€");
        establecer_paleta();
        sqlite3* db = conexion().manejador();
        Transaccion t(conexion());
        sqlite3_stmt* st = agencia::detalle::preparar(
            db, "insert into recibos_propietarios (id_casa, mes, \"año\", direccion_casa, importe, pago_adicional, "
                "comision, fianza, total, pagado, plantilla) values (?,?,?,?,?,?,?,?,?,?,'Plantilla Predeterminada')");
        for (int i = 0; i < PAGOS + DE_LA_CASA; ++i) {
            const int casa = i < PAGOS ? 1 + i % agencia::CASAS : int(CASA);
            sqlite3_bind_int(st, 1, casa);
            agencia::detalle::texto(st, 2, agencia::MESES[(i / agencia::CASAS) % 12]);
            agencia::detalle::texto(st, 3, QByteArray::number(2018 + (i / (agencia::CASAS * 12)) % 9));
            agencia::detalle::texto(st, 4, "Calle " + QByteArray::number(casa));
            sqlite3_bind_double(st, 5, 400 + i % 900);
            sqlite3_bind_double(st, 6, 35.5);
            sqlite3_bind_double(st, 7, 0);
            sqlite3_bind_double(st, 8, 0);
            sqlite3_bind_double(st, 9, 435.5 + i % 900);
            sqlite3_bind_int(st, 10, i % 3 ? -1 : 0);
            agencia::detalle::paso(st);
        }
        sqlite3_finalize(st);
        st = agencia::detalle::preparar(db, "insert into recibos_clientes (id_casa, id_cliente, mes, \"año\", nombre, "
                                            "importe, total, cobrado) values (?,?,?,?,?,?,?,?)");
        for (int i = 0; i < DE_LA_CASA; ++i) {
            sqlite3_bind_int64(st, 1, CASA);
            sqlite3_bind_int(st, 2, 1 + i % agencia::CLIENTES);
            agencia::detalle::texto(st, 3, agencia::MESES[i % 12]);
            agencia::detalle::texto(st, 4, QByteArray::number(2018 + i / 12 % 9));
            agencia::detalle::texto(st, 5, agencia::NOMBRES[i % 18]);
            sqlite3_bind_double(st, 6, 500 + i % 300);
            sqlite3_bind_double(st, 7, 605 + i % 300);
            sqlite3_bind_int(st, 8, i % 2 ? -1 : 0);
            agencia::detalle::paso(st);
        }
        sqlite3_finalize(st);
        for (int i = 0; i < 50; ++i)
            conexion().ejecutar(QStringLiteral(
                                    "insert into gastos_generales (id_casa, id_cliente, fecha, titulo, concepto, "
                                    "precio, pagado_propietario) values (?, ?, '2024-03-01', 'Gasto', "
                                    "'Reparación', 80.5, -1)"),
                                {CASA, i % 3 ? 1 + i : 0});
        t.confirmar();
    }
};

Base& base()
{
    static Base b;
    return b;
}

// --- the owner payments list ---------------------------------------------------------------

// "Mostrar Todos" read to the end (the list reads the rest as the user scrolls), beside
// the raw read of the same query.
void BM_ListaPagosPropietarios_Todos(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    const QByteArray sql = consulta_pagos_propietarios({}).sql.toUtf8();
    Ficha_Listados_Recibos_Propietarios f;
    f.cargar_una_vez();
    auto llenar = [&] {
        f.Actualizar_Listado_Click();
        f.grid_pagos->modelo()->leer_resto();
    };
    const double pico = memoria::pico_mb(llenar);
    banco::Lado propio, crudo;
    long long filas = 0;
    for (auto _ : state) {
        crudo.medir([&] { filas = banco::leer_crudo(db, sql); });
        state.SetIterationTime(propio.medir(llenar));
        if (f.grid_pagos->filas() != filas) banco::fallar(state, "the list and the raw read differ");
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
    state.counters["filas"] = double(filas);
}

// What the user waits for: the first rows shown, beside the raw read of as many rows.
void BM_ListaPagosPropietarios_Primeras(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    const QByteArray sql = consulta_pagos_propietarios({}).sql.toUtf8();
    Ficha_Listados_Recibos_Propietarios f;
    f.cargar_una_vez();
    const double pico = memoria::pico_mb([&] { f.Actualizar_Listado_Click(); });
    banco::Lado propio, crudo;
    for (auto _ : state) {
        state.SetIterationTime(propio.medir([&] { f.Actualizar_Listado_Click(); }));
        const int filas = f.grid_pagos->filas();
        crudo.medir([&] { banco::leer_crudo(db, sql, filas); });
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
}

// A month's payments (the list's first fill), filtered on the indexed year and month.
void BM_ListaPagosPropietarios_Mes(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    FiltroPagosPropietarios filtro;
    filtro.mes = QStringLiteral("Marzo");
    filtro.anio = QStringLiteral("2020");
    const QByteArray sql = consulta_pagos_propietarios({}).sql.toUtf8().replace(
        "where 1 = 1", "where 1 = 1 and p.\"año\" = '2020' and p.mes = 'Marzo'");
    Ficha_Listados_Recibos_Propietarios f;
    f.cargar_una_vez();
    f.Combo_Mes->setEditText(filtro.mes);
    f.Combo_Años->setEditText(filtro.anio);
    auto llenar = [&] {
        f.filtrar_pagos_propietarios();
        f.grid_pagos->modelo()->leer_resto();
    };
    const double pico = memoria::pico_mb(llenar);
    banco::Lado propio, crudo;
    long long filas = 0;
    for (auto _ : state) {
        crudo.medir([&] { filas = banco::leer_crudo(db, sql); });
        state.SetIterationTime(propio.medir(llenar));
        if (f.grid_pagos->filas() != filas) banco::fallar(state, "the list and the raw read differ");
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
    state.counters["filas"] = double(filas);
}

// --- the history of a property ---------------------------------------------------------------

// The pages' folder is in the system's temporary folder, which is where the cost of
// writing them shows only on a real disk: each case says which it ran on.
bool carpeta_en_memoria(const QString& carpeta)
{
    struct statfs fs {};
    return statfs(QFile::encodeName(carpeta).constData(), &fs) == 0 && fs.f_type == TMPFS_MAGIC;
}

// The rows of the six pages as plain reads: the payments, the receipts, the archived
// rentals and reservations with their clients, the expenses and the summary's counts.
long long leer_crudo_historial(sqlite3* db)
{
    const QByteArray id = QByteArray::number(CASA);
    long long n = banco::leer_crudo(db, "select id, nombre, apellidos, direccion_casa, poblacion_casa, telefono "
                                        "from casas where id = "
                                            + id);
    n += banco::leer_crudo(db, "select mes, \"año\", importe, pago_adicional, pago_adicional1, pago_adicional2, "
                               "comision, fianza, total from recibos_propietarios where id_casa = "
                                   + id + " order by id");
    n += banco::leer_crudo(db,
                           "select nombre, mes, \"año\", importe, pago_adicional, pago_adicional1, pago_adicional2, "
                           "comision, fianza, total from recibos_clientes where id_casa = "
                               + id + " order by id");
    for (const char* tabla : {"historico_alquilados", "historico_reservas"})
        n += banco::leer_crudo(
            db, QByteArray("select k.nombre, k.apellidos, h.modo, h.fecha_desde, h.fecha_hasta from ") + tabla
                    + " h left join clientes k on k.id = h.id_cliente where h.id_casa = " + id + " order by h.id");
    n += banco::leer_crudo(db, "select g.fecha, g.titulo, g.concepto, g.precio, k.nombre, k.apellidos from "
                               "gastos_generales g left join clientes k on k.id = g.id_cliente where g.id_casa = "
                                   + id);
    n += banco::leer_crudo(db, "select count(*), sum(pagado = 0) from recibos_propietarios where id_casa = " + id);
    n += banco::leer_crudo(db, "select count(*), sum(cobrado = 0) from recibos_clientes where id_casa = " + id);
    n += banco::leer_crudo(db, "select count(*) from contratos where id_casa = " + id);
    n += banco::leer_crudo(db, "select 1 from inventarios where id_casa = " + id + " limit 1");
    return n;
}

// The six page files written.
void BM_HistorialCasa_Paginas(benchmark::State& state)
{
    base();
    preparar_carpeta_plantillas();
    sqlite3* db = conexion().manejador();
    auto escribir = [] {
        for (PaginaHistorial p : paginas_historial) escribir_pagina_historial(CASA, p);
    };
    const double pico = memoria::pico_mb(escribir);
    banco::Lado propio, crudo;
    for (auto _ : state) {
        crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo_historial(db)); });
        state.SetIterationTime(propio.medir(escribir));
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
}

// The six pages' texts alone, without their files.
void BM_HistorialCasa_Textos(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    auto textos = [] {
        for (PaginaHistorial p : paginas_historial) benchmark::DoNotOptimize(pagina_historial(CASA, p).size());
    };
    const double pico = memoria::pico_mb(textos);
    banco::Lado propio, crudo;
    for (auto _ : state) {
        crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo_historial(db)); });
        state.SetIterationTime(propio.medir(textos));
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
}

// The whole screen: the property chosen, its pages written and loaded in their browsers;
// `antes` runs untimed before each choice.
void historial_en_pantalla(benchmark::State& state, void (*antes)())
{
    base();
    sqlite3* db = conexion().manejador();
    std::optional<Ficha_Resumen_Propietario> f;
    f.emplace();
    f->cargar_una_vez();
    const int i = f->Combo_Casa->findData(CASA);
    f->Combo_Casa->setCurrentIndex(i);
    const double pico = memoria::pico_mb([&] { f->generar_informes_casa(); });
    banco::Lado propio, crudo;
    for (auto _ : state) {
        crudo.medir([&] { benchmark::DoNotOptimize(leer_crudo_historial(db)); });
        if (antes) antes();
        f->Combo_Casa->setCurrentIndex(i);
        state.SetIterationTime(propio.medir([&] { f->generar_informes_casa(); }));
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
    state.SetLabel(carpeta_en_memoria(base().programa.path()) ? "memoria" : "disco");
}

// The same property chosen again, its history unchanged.
void BM_HistorialCasa_Pantalla(benchmark::State& state) { historial_en_pantalla(state, nullptr); }

// Its history changed since it was last shown: every page's old file differs from its
// new text (a line added to each, untimed), so all six are written.
void BM_HistorialCasa_Pantalla_Cambiadas(benchmark::State& state)
{
    historial_en_pantalla(state, [] {
        for (PaginaHistorial p : paginas_historial) {
            QFile viejo(ruta_pagina_historial(CASA, p));
            if (viejo.open(QIODevice::Append)) viejo.write("\r\n");
        }
    });
}

// "Mostrar Todos" read to the end as the first big fill of a fresh process (each side
// in a process of its own), on the agency's own 120,000 payments: the screen opened
// untimed, as the user opens it before pressing.
std::optional<Ficha_Listados_Recibos_Propietarios> pantalla_fria;
void frio_preparar()
{
    agencia::base();
    establecer_paleta();
}
void frio_abrir_pantalla()
{
    static QTemporaryDir programa;
    g_rutas.carpeta_programa = programa.path();
    pantalla_fria.emplace();
    pantalla_fria->cargar_una_vez();
}
void frio_propio()
{
    pantalla_fria->Actualizar_Listado_Click();
    pantalla_fria->grid_pagos->modelo()->leer_resto();
}
void frio_crudo()
{
    const QByteArray sql = consulta_pagos_propietarios({}).sql.toUtf8();
    benchmark::DoNotOptimize(banco::leer_crudo(conexion().manejador(), sql));
}
[[maybe_unused]] const bool pagos_frio = banco::registrar_frio(
    "BM_ListaPagosPropietarios_Todos_Frio",
    {.preparar = frio_preparar, .preparar_propio = frio_abrir_pantalla, .propio = frio_propio, .crudo = frio_crudo});

} // namespace

COMPARACION(BM_ListaPagosPropietarios_Todos, 2.0);
COMPARACION(BM_ListaPagosPropietarios_Primeras, 2.0);
COMPARACION(BM_ListaPagosPropietarios_Mes, 2.0);
COMPARACION(BM_HistorialCasa_Paginas, 2.0);
COMPARACION(BM_HistorialCasa_Textos, 2.0);
COMPARACION(BM_HistorialCasa_Pantalla, 2.0);
COMPARACION(BM_HistorialCasa_Pantalla_Cambiadas, 2.0);
COMPARACION_FRIA(BM_ListaPagosPropietarios_Todos_Frio, 1.0);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
