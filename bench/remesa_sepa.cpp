// The SEPA remittance screen listing a large month: the large agency's 500,000 receipts,
// its clients paying by bank debit, with a month of about 27,000 receipts (March of six
// years moved into 2027). The screen's fill of that month (read beside the windows,
// shown through the list's model, every row marked) against the raw sqlite3
// step-and-read of the same rows in the same run, interleaved iteration by iteration:
// warm (the screen open, the month listed again) and as the first fill of a fresh
// process (each side in a process of its own). Peak added heap (pico_MB) is counted in
// a run of its own before the timed ones. A case fails when the screen lists other rows
// than the raw read, or takes more than twice its time.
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
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <optional>

using namespace velmora;

namespace {

const QString MES = QStringLiteral("Marzo");
const QString ANIO = QStringLiteral("2027");
// The agency's clients pay by bank debit with an account and a DNI; March of six of
// its years becomes March 2027.
void preparar_mes()
{
    agencia::base();
    Transaccion t(conexion());
    conexion().ejecutar(QStringLiteral("update clientes set cuenta = 'ES91 2100 0418 4502 0005 1332', "
                                       "bic = 'CAIXESBBXXX', PagoRecibo = 1, dni = coalesce(nullif(dni, ''), id)"));
    conexion().ejecutar(
        QStringLiteral("update recibos_clientes set \"año\" = ? where mes = ? and \"año\" between '2018' and '2023'"),
        {ANIO, MES});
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

// The screen open on its settings, no month listed, as the user opens it.
Ficha_Remesas_SEPA& abrir_pantalla()
{
    if (!programa) {
        programa.emplace();
        g_rutas.carpeta_programa = programa->path();
        mensajes.emplace();
        usar_servicio_mensajes(&*mensajes);
    }
    ficha.reset();
    ficha.emplace();
    ficha->cargar_una_vez();
    poner_texto_lista(ficha->Combo_Año, ANIO);
    poner_texto_lista(ficha->Combo_Mes, MES);
    return *ficha;
}

void llenar_mes() { ficha->cargar_recibos_mes(); }

void leer_crudo(sqlite3* db, const QByteArray& sql, long long& filas) { filas = banco::leer_crudo(db, sql); }

// The checks of a case: the rows the raw read gave, every one listed and marked, and no
// message. The ratio to the raw read is reported (veces_crudo), never asserted.
void comprobar(benchmark::State& state, long long filas)
{
    if (filas == 0 || ficha->grid_recibos->filas() != filas)
        state.SkipWithError("the screen did not list the rows the raw side read");
    else if (!mensajes->vistos.empty()) state.SkipWithError(mensajes->vistos.front().texto.toStdString().c_str());
}

void BM_RemesaSepa_Mes(benchmark::State& state)
{
    preparar_mes();
    sqlite3* db = conexion().manejador();
    const QByteArray sql = sql_crudo();
    long long filas = 0;
    abrir_pantalla();
    state.counters["pico_MB"] = memoria::pico_mb(llenar_mes);
    banco::Lado propio, crudo;
    bool crudo_antes = true;
    for (auto _ : state) {
        if (crudo_antes) crudo.medir([&] { leer_crudo(db, sql, filas); });
        state.SetIterationTime(propio.medir(llenar_mes));
        if (!crudo_antes) crudo.medir([&] { leer_crudo(db, sql, filas); });
        crudo_antes = !crudo_antes;
    }
    banco::informar(state, propio, crudo);
    state.counters["filas"] = double(filas);
    comprobar(state, filas);
}

// The cold case: a fill that listed nothing or said something fails its side there.
void frio_propio()
{
    llenar_mes();
    if (ficha->grid_recibos->filas() < 2 || !mensajes->vistos.empty()) banco::terminar_proceso(1);
}
void frio_crudo() { benchmark::DoNotOptimize(banco::leer_crudo(conexion().manejador(), sql_crudo())); }
[[maybe_unused]] const bool frio = banco::registrar_frio("BM_RemesaSepa_Mes_Frio",
                                                         {.preparar = preparar_mes,
                                                          .preparar_propio = [] { abrir_pantalla(); },
                                                          .propio = frio_propio,
                                                          .crudo = frio_crudo});

void BM_RemesaSepa_Mes_Frio(benchmark::State& state) { banco::caso_frio(state, "BM_RemesaSepa_Mes_Frio"); }

} // namespace

COMPARACION(BM_RemesaSepa_Mes, 2.0);
BENCHMARK(BM_RemesaSepa_Mes_Frio)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(banco::tiempo_minimo(1.0))
    ->ComputeStatistics("min", banco::minimo)
    ->ComputeStatistics("max", banco::maximo);

int main(int argc, char** argv)
{
    return banco::ejecutar_benches_qt(argc, argv, {.terminar = [] {
                                          ficha.reset();
                                          usar_servicio_mensajes(nullptr);
                                          conexion().cerrar();
                                      }});
}
