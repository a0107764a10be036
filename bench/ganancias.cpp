// The fees earned in a year and the balance of a busy property on a large agency's
// data (5,000 properties, 500,000 client receipts, a quarter with a fee) with 623,000
// payments to owners (the agency's 120,000 and 503,000 added here), each interleaved
// in the same run with a plain step-and-read of the same rows through the SQLite C
// API. Peak added heap is pico_MB, counted in a run of its own before the timed ones.
//
//   scripts/bench ganancias     (or build/bin/bench_ganancias --benchmark_repetitions=3)

#include "agencia.h"
#include "comun.h"
#include "core/lista.h"
#include "data/ajustes_programa.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "memoria.h"
#include "owner_accounts/ficha_balance.h"
#include "owner_accounts/ficha_comisiones_obtenidas.h"
#include "owner_accounts/ganancias_datos.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmora;

namespace {

// Both sizes pass through banco::escala, so the row counts worked out below hold for a full-size
// run only.
const int PAGOS = banco::escala(500000);
const int DE_LA_CASA = banco::escala(3000); // payments of the property whose balance is shown
constexpr qint64 CASA = 1;
// A QString, so en_linea writes it between quotes, as '2020'.
const QString ANIO = QStringLiteral("2020");

// Adds the payments, fees and expenses to the shared agency data, and owns the temporary folder
// that g_rutas points to, so it has to outlive every screen opened here.
struct Base {
    QTemporaryDir programa;
    Base()
    {
        // Goes first: the inserts below add to the agency's tables through the same connection.
        agencia::base();
        g_rutas.carpeta_programa = programa.path();
        g_ajustes.simbolo_moneda = QStringLiteral("€");
        establecer_paleta();
        sqlite3* db = conexion().manejador();
        // One transaction spans all the inserts; in autocommit mode SQLite would commit each row
        // separately.
        Transaccion t(conexion());
        sqlite3_stmt* st = agencia::detalle::preparar(
            db, "insert into recibos_propietarios (id_casa, mes, \"año\", direccion_casa, importe, comision, total, "
                "pagado) values (?,?,?,?,?,?,?,?)");
        // The first PAGOS rows go round the properties, one month per round and one year per
        // twelve rounds. With 5,000 properties, i = 130000 gives property 1, month index 26 % 12 =
        // 2 and year 2018 + 130000 / 60000 = 2020. The remaining rows all belong to CASA.
        for (int i = 0; i < PAGOS + DE_LA_CASA; ++i) {
            const int casa = i < PAGOS ? 1 + i % agencia::CASAS : int(CASA);
            sqlite3_bind_int(st, 1, casa);
            agencia::detalle::texto(st, 2, agencia::MESES[(i / agencia::CASAS) % 12]);
            // CASA's extra rows all fall in ANIO, so the year shown is the heavy one. At full size
            // they also share a single month, as i / 5000 is 100 for all of them and 100 % 12 = 4.
            agencia::detalle::texto(
                st, 3, i < PAGOS ? QByteArray::number(2018 + (i / (agencia::CASAS * 12)) % 9) : ANIO.toUtf8());
            agencia::detalle::texto(st, 4, "Calle " + QByteArray::number(casa));
            sqlite3_bind_double(st, 5, 400 + i % 900);
            // Every third payment carries a fee, and those same rows are the ones stored with
            // pagado = 0.
            sqlite3_bind_double(st, 6, i % 3 ? 0 : 35.5);
            sqlite3_bind_double(st, 7, 435.5 + i % 900);
            sqlite3_bind_int(st, 8, i % 3 ? -1 : 0);
            agencia::detalle::paso(st);
        }
        sqlite3_finalize(st);
        conexion().ejecutar(QStringLiteral("update recibos_clientes set comision = 50 where id % 4 = 0"));
        // Days stop at 28, so the date is valid in February too. Four in five expenses get
        // pagado_propietario = -1, which makes 400 of the 500.
        for (int i = 0; i < 500; ++i)
            conexion().ejecutar(QStringLiteral("insert into gastos_generales (id_casa, fecha, titulo, precio, "
                                               "pagado_propietario) values (?, ?, 'Gasto', 80.5, ?)"),
                                {CASA, QDate(2020, 1 + i % 12, 1 + i % 28), i % 5 ? -1 : 0});
        t.confirmar();
    }
};

Base& base()
{
    // Built on the first call and kept until exit, so the rows are inserted once however many
    // benchmarks or repetitions run.
    static Base b;
    return b;
}

// The query with its values written in (the values are the bench's own constants).
QByteArray en_linea(const ConsultaLista& q)
{
    QString sql = q.sql;
    for (const QVariant& v : q.params) {
        // Each pass replaces the first "?" left, so the values must come in placeholder order: "a
        // = ? and b = ?" with 1 and "2020" becomes "a = 1 and b = '2020'". This relies on neither
        // the values nor the query's literals containing a "?" or the values a quote.
        const int i = sql.indexOf(u'?');
        const QString valor = v.typeId() == QMetaType::QString ? u'\'' + v.toString() + u'\'' : v.toString();
        sql.replace(i, 1, valor);
    }
    return sql.toUtf8();
}

void BM_ComisionesAnio(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    const QByteArray clientes = en_linea(consulta_comisiones_clientes(QStringLiteral("Todos"), ANIO));
    const QByteArray propietarios = en_linea(consulta_comisiones_propietarios(QStringLiteral("Todos"), ANIO));
    Ficha_Comisiones_Obtenidas f;
    f.cargar_una_vez();
    f.Combo_Mes->setEditText(QStringLiteral("Todos"));
    f.Combo_Año->setEditText(ANIO);
    // This is also the screen's first fill, so the timed ones are repeats.
    const double pico = memoria::pico_mb([&] { f.calcular_comisiones(); });
    banco::Lado propio, crudo;
    long long filas = 0;
    for (auto _ : state) {
        crudo.medir([&] { filas = banco::leer_crudo(db, clientes) + banco::leer_crudo(db, propietarios); });
        // Set outside the measured call, so whatever the combos do on a text change is not
        // counted.
        f.Combo_Mes->setEditText(QStringLiteral("Todos"));
        f.Combo_Año->setEditText(ANIO);
        state.SetIterationTime(propio.medir([&] { f.calcular_comisiones(); }));
        // Compares the two lists' combined row count with the raw one; if they differed, the two
        // times would not be for the same work.
        if (f.grid_clientes->filas() + f.grid_propietarios->filas() != filas)
            banco::fallar(state, "the lists and the raw read differ");
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
    state.counters["filas"] = double(filas);
}

void BM_BalanceCasa(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    const QByteArray ganancias = en_linea(consulta_ganancias_casa(CASA, QStringLiteral("Todos"), ANIO));
    const QByteArray gastos = en_linea(consulta_gastos_propietario_casa(CASA, QStringLiteral("Todos"), ANIO));
    Ficha_Balance f;
    f.cargar_una_vez();
    f.Combo_Casas->setCurrentIndex(f.Combo_Casas->findData(CASA));
    f.Combo_Año->setEditText(ANIO);
    const double pico = memoria::pico_mb([&] { f.Combo_Casas_Click(); });
    banco::Lado propio, crudo;
    long long filas = 0;
    for (auto _ : state) {
        crudo.medir([&] { filas = banco::leer_crudo(db, ganancias) + banco::leer_crudo(db, gastos); });
        // The handler is called directly with the same property still selected, so each iteration
        // repeats the same calculation.
        state.SetIterationTime(propio.medir([&] { f.Combo_Casas_Click(); }));
        if (f.grid_propietarios->filas() + f.grid_gastos->filas() != filas)
            banco::fallar(state, "the lists and the raw read differ");
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
    state.counters["filas"] = double(filas);
}

} // namespace

COMPARACION(BM_ComisionesAnio, 2.0);
COMPARACION(BM_BalanceCasa, 2.0);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
