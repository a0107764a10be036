// The SEPA remittance screen listing a large month: the large agency's 500,000 receipts,
// its clients paying by bank debit, with a month of about 27,000 receipts (March of six
// years moved into 2027). The screen's fill of that month, until its rows are painted
// (read beside the windows, shown through the list's model, every row marked), against
// the raw sqlite3 step-and-read of the same rows in the same run, interleaved iteration
// by iteration: warm (the screen open, the month listed again) and as the first fill of
// a fresh process (each side in a process of its own). Peak added heap (pico_MB) is
// counted in a run of its own before the timed ones. A case fails when the screen lists
// other rows than the raw read, or takes more than twice its time (veces_mediana, the
// ratio of the sides' middle iterations, over 2). A trial run lists a month as large on
// its small agency (the month's receipts copied within it), judged on a wider limit
// (kLimite); under the sanitizers, which slow the program's side alone, the ratio is
// reported and not judged.
//
//   scripts/bench remesa_sepa     (or build/bin/bench_remesa_sepa --benchmark_repetitions=3)

#include "agencia.h"
#include "memoria.h"

#include "core/controles.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "remittances/ficha_remesas_sepa.h"
#include "remittances/remesas_datos.h"
#include "support/dobles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

using namespace velmora;

namespace {

const QString MES = QStringLiteral("Marzo");
const QString ANIO = QStringLiteral("2027");
// The receipts of the month on the large agency, which a trial run's month reaches too.
constexpr qint64 kFilasMes = 27780;
// The most a fill may take, in times the raw read of its rows. A trial run's month lies
// in a few pages of its small agency, where the raw read takes half the time it takes on
// the large one while the fill's own steps (its first part given away, the copies) stay:
// its limit is twice as wide, which a fill gone wrong (work per cell on the windows'
// thread, a second read) passes all the same.
const double kLimite = banco::prueba_corta() ? 4.0 : 2.0;

// The agency's clients pay by bank debit with an account and a DNI; March of six of
// its years becomes March 2027 (on a trial run's agency, its receipts copied until the
// month is as large).
void preparar_mes()
{
    agencia::base();
    Transaccion t(conexion());
    conexion().ejecutar(QStringLiteral("update clientes set cuenta = 'ES91 2100 0418 4502 0005 1332', "
                                       "bic = 'CAIXESBBXXX', PagoRecibo = 1, dni = coalesce(nullif(dni, ''), id)"));
    conexion().ejecutar(
        QStringLiteral("update recibos_clientes set \"año\" = ? where mes = ? and \"año\" between '2018' and '2023'"),
        {ANIO, MES});
    const QString columnas = QStringLiteral("id_casa, id_cliente, fecha, mes, \"año\", nombre, apellidos, concepto, "
                                            "direccion_casa, importe, total, cobrado");
    for (qint64 n = 0; banco::prueba_corta();) {
        n = abrir_consulta(QStringLiteral("select count(*) from recibos_clientes where mes = ? and \"año\" = ?"),
                           {MES, ANIO})
                .valor(0, 0)
                .toLongLong();
        if (n == 0 || n >= kFilasMes) break;
        conexion().ejecutar(QStringLiteral("insert into recibos_clientes (%1) select %1 from recibos_clientes "
                                           "where mes = ? and \"año\" = ? order by id limit ?")
                                .arg(columnas),
                            {MES, ANIO, kFilasMes - n});
    }
    t.confirmar();
    establecer_paleta();
}

QByteArray sql_crudo()
{
    const ConsultaLista c = consulta_recibos_remesa(MES, ANIO);
    QString sql = c.sql;
    for (const QVariant& v : c.params) sql.replace(sql.indexOf(u'?'), 1, u'\'' + v.toString() + u'\'');
    return sql.toUtf8();
}

std::optional<QTemporaryDir> programa;
std::optional<prueba::MensajesPrueba> mensajes;
std::optional<Ficha_Remesas_SEPA> ficha;
std::optional<banco::Pintadas> pintadas;

// The screen open and shown on its settings, no month listed, as the user opens it.
Ficha_Remesas_SEPA& abrir_pantalla()
{
    if (!programa) {
        programa.emplace();
        g_rutas.carpeta_programa = programa->path();
        mensajes.emplace();
        usar_servicio_mensajes(&*mensajes);
        pintadas.emplace();
    }
    ficha.reset();
    ficha.emplace();
    ficha->cargar_una_vez();
    // Its creditor's data typed already: the screen opens on its list, not on its help.
    ficha->IBAN_Acreedor->setText(QStringLiteral("ES9121000418450200051332"));
    ficha->grid_recibos->viewport()->installEventFilter(&*pintadas);
    ficha->show();
    QCoreApplication::processEvents();
    poner_texto_lista(ficha->Combo_Año, ANIO);
    poner_texto_lista(ficha->Combo_Mes, MES);
    return *ficha;
}

// The month listed and its rows painted (what the fill left to paint is painted).
// False when the list was never painted meanwhile.
bool llenar_mes()
{
    const int antes = pintadas->n;
    ficha->cargar_recibos_mes();
    QCoreApplication::processEvents();
    return pintadas->n > antes;
}

void llenar_mes_midiendo() { benchmark::DoNotOptimize(llenar_mes()); }

// A case's ratio to the raw read over the limit: that of the sides' middle iterations,
// which a few iterations slowed by other work leave as it is.
void comprobar_veces(benchmark::State& state)
{
    banco::exigir(state, "veces_mediana", state.counters["veces_mediana"], kLimite);
}

void leer_crudo(sqlite3* db, const QByteArray& sql, long long& filas) { filas = banco::leer_crudo(db, sql); }

// The checks of a case: the rows the raw read gave, every one listed, marked and painted,
// no message, and the time within the limit.
void comprobar(benchmark::State& state, long long filas, bool pintada)
{
    if (filas == 0 || ficha->grid_recibos->filas() != filas)
        banco::fallar(state, "the screen did not list the rows the raw side read");
    else if (!pintada) banco::fallar(state, "the list was not painted");
    else if (!mensajes->vistos.empty()) banco::fallar(state, mensajes->vistos.front().texto.toStdString());
    else comprobar_veces(state);
}

void BM_RemesaSepa_Mes(benchmark::State& state)
{
    preparar_mes();
    sqlite3* db = conexion().manejador();
    const QByteArray sql = sql_crudo();
    long long filas = 0;
    abrir_pantalla();
    state.counters["pico_MB"] = memoria::pico_mb(llenar_mes_midiendo);
    banco::Lado propio, crudo;
    bool crudo_antes = true, pintada = true;
    for (auto _ : state) {
        if (crudo_antes) crudo.medir([&] { leer_crudo(db, sql, filas); });
        state.SetIterationTime(propio.medir([&] { pintada = llenar_mes() && pintada; }));
        if (!crudo_antes) crudo.medir([&] { leer_crudo(db, sql, filas); });
        crudo_antes = !crudo_antes;
    }
    banco::informar(state, propio, crudo);
    banco::informar_mediana(state, propio, crudo);
    state.counters["filas"] = double(filas);
    comprobar(state, filas, pintada);
}

// The cold case: a fill that listed nothing, was not painted or said something fails
// its side there.
void frio_propio()
{
    const bool pintada = llenar_mes();
    if (ficha->grid_recibos->filas() < kFilasMes / 2 || !pintada || !mensajes->vistos.empty())
        banco::terminar_proceso(1);
}
void frio_crudo() { benchmark::DoNotOptimize(banco::leer_crudo(conexion().manejador(), sql_crudo())); }
[[maybe_unused]] const bool frio = banco::registrar_frio("BM_RemesaSepa_Mes_Frio",
                                                         {.preparar = preparar_mes,
                                                          .preparar_propio = [] { abrir_pantalla(); },
                                                          .propio = frio_propio,
                                                          .crudo = frio_crudo});

void BM_RemesaSepa_Mes_Frio(benchmark::State& state)
{
    banco::caso_frio(state, "BM_RemesaSepa_Mes_Frio");
    comprobar_veces(state);
}

// The iterations a case's middle one is taken from, each side going first in turn: for
// `segundos` at least, or a fixed number (`vueltas`, fewer in a trial run), which a busy
// machine does not cut down to one or two.
void vueltas(benchmark::internal::Benchmark* b, double segundos, int vueltas, int vueltas_prueba)
{
    if (banco::pausa_real()) b->Iterations(banco::kVueltasPausaReal);
    else if (banco::prueba_corta()) b->Iterations(vueltas_prueba);
    else if (vueltas > 0) b->Iterations(vueltas);
    else b->MinTime(segundos);
}

} // namespace

BENCHMARK(BM_RemesaSepa_Mes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply([](benchmark::internal::Benchmark* b) { vueltas(b, 2.0, 0, 5); })
    ->ComputeStatistics("min", banco::minimo)
    ->ComputeStatistics("max", banco::maximo);
BENCHMARK(BM_RemesaSepa_Mes_Frio)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply([](benchmark::internal::Benchmark* b) { vueltas(b, 0, 7, 3); })
    ->ComputeStatistics("min", banco::minimo)
    ->ComputeStatistics("max", banco::maximo);

int main(int argc, char** argv)
{
    return banco::ejecutar_benches_qt(argc, argv, {.terminar = [] {
                                          ficha.reset();
                                          pintadas.reset();
                                          usar_servicio_mensajes(nullptr);
                                          conexion().cerrar();
                                      }});
}
