// The two remittance files of 10,000 debits: the month's receipts read with their
// clients, then the SEPA file and the Norma 19 file built, each beside the raw
// sqlite3 step-and-read of the same rows in the same run (interleaved, iteration by
// iteration). Peak added heap is reported as pico_MB, counted in a run of its own
// before the timed ones.
//
//   scripts/bench remesas     (or build/bin/bench_remesas --benchmark_repetitions=3)

#include "comun.h"
#include "memoria.h"

#include "data/base_datos.h"
#include "remittances/fichero_norma19.h"
#include "remittances/fichero_sepa.h"
#include "remittances/remesas_datos.h"
#include "support/datos_sepa.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Both the debits generated and the amount of work on each side follow this one number, which goes
// through banco::escala before use.
const int ADEUDOS = banco::escala(10000);

// Null until preparar_base makes the folder. It is held by pointer so that main can delete it at a
// chosen moment, after the connection is closed.
QTemporaryDir* carpeta = nullptr;

// 10,000 clients paying by bank debit, each with one receipt of March 2021, and the
// same number of receipts of another month.
void preparar_base()
{
    // Both cases call this, and the library may enter a case several times to settle its
    // iterations. The data is built on the first call and shared from then on.
    if (carpeta) return;
    carpeta = new QTemporaryDir;
    banco::abrir_base_vacia(carpeta->filePath(QStringLiteral("velmora.db")));
    // One transaction holds all the inserts, 30,000 of them for 10,000 debits. Without it SQLite
    // would commit each insert by itself.
    Transaccion t(conexion());
    for (int i = 1; i <= ADEUDOS; ++i) {
        // The id given by the insert is kept because both receipts below point to their client
        // through it. The dni is padded to eight digits: client 7 gets 00000007Z.
        const qint64 cliente = conexion()
                                   .insertar(QStringLiteral("clientes"),
                                             {{"nombre", QStringLiteral("Cliente %1").arg(i)},
                                              {"apellidos", QStringLiteral("Muñoz-Peña")},
                                              {"dni", QStringLiteral("%1Z").arg(i, 8, 10, QLatin1Char('0'))},
                                              {"cuenta", QStringLiteral("ES91 2100 0418 4502 0005 1332")},
                                              {"bic", QStringLiteral("CAIXESBBXXX")},
                                              {"PagoRecibo", 1}})
                                   .id;
        // Totals run from 300.25 (i = 700) to 999.25 (i = 699), then repeat. The April rows must
        // stay out of the remittance.
        for (const char* mes : {"Marzo", "Abril"})
            conexion().insertar(QStringLiteral("recibos_clientes"), {{"id_cliente", cliente},
                                                                     {"mes", QString::fromLatin1(mes)},
                                                                     {"año", QStringLiteral("2021")},
                                                                     {"total", 300.0 + i % 700 + 0.25}});
    }
    t.confirmar();
}

// Built from the program's own query, so the raw side follows any change made to it.
QByteArray sql_crudo()
{
    const ConsultaLista c = consulta_recibos_remesa(QStringLiteral("Marzo"), QStringLiteral("2021"));
    QString sql = c.sql;
    // Each value replaces the first '?' still left, so the parameters go in by order. The values
    // are quoted but not escaped: they must hold no quote and no '?'.
    for (const QVariant& v : c.params) sql.replace(sql.indexOf(u'?'), 1, u'\'' + v.toString() + u'\'');
    return sql.toUtf8();
}

DatosSepa datos_sepa()
{
    return prueba::datos_sepa_prueba(QStringLiteral("Inmobiliaria"), QStringLiteral("Inmobiliaria"));
}

DatosNorma19 datos_norma19()
{
    DatosNorma19 d;
    d.nombre_presentador = d.nombre_ordenante = QStringLiteral("Inmobiliaria");
    d.nif_presentador = d.nif_ordenante = QStringLiteral("B12345678");
    d.sufijo_presentador = d.sufijo_ordenante = QStringLiteral("001");
    // The clients' account without its ES91 prefix. The entity and the branch below are its first
    // eight digits, 2100 and 0418.
    d.cuenta_ordenante = QStringLiteral("21000418450200051332");
    d.entidad_receptora = QStringLiteral("2100");
    d.oficina_receptora = QStringLiteral("0418");
    d.fecha_emision = QDate(2021, 3, 5);
    d.fecha_cargo = QDate(2021, 3, 6);
    return d;
}

// `construir` takes the receipts read and returns the size of the file it built, which ends up in
// the "bytes" counter.
template <class Construir>
void comparar(benchmark::State& state, Construir construir)
{
    preparar_base();
    sqlite3* db = conexion().manejador();
    const QByteArray sql = sql_crudo();
    banco::Lado propio, crudo;
    qint64 bytes = 0;
    // Reads the month again on each call, so the time covers the reading as well as the building.
    auto lado_propio = [&] { bytes = construir(recibos_remesa(QStringLiteral("Marzo"), QStringLiteral("2021"))); };
    const double pico = memoria::pico_mb(lado_propio);
    // Flipped after each iteration: raw first, then program first, and so on, so that neither side
    // keeps the benefit of caches the other has just warmed.
    bool crudo_antes = true;
    for (auto _ : state) {
        if (crudo_antes) crudo.medir([&] { benchmark::DoNotOptimize(banco::leer_crudo(db, sql)); });
        // Only the program's time is handed to the library; the raw side's is kept in `crudo` for
        // the report.
        state.SetIterationTime(propio.medir(lado_propio));
        if (!crudo_antes) crudo.medir([&] { benchmark::DoNotOptimize(banco::leer_crudo(db, sql)); });
        crudo_antes = !crudo_antes;
    }
    state.counters["pico_MB"] = pico;
    state.counters["bytes"] = double(bytes);
    banco::informar(state, propio, crudo);
}

void BM_Remesa_Sepa(benchmark::State& state)
{
    comparar(state, [](const RecibosRemesa& r) {
        QVector<AdeudoSepa> a;
        a.reserve(r.recibos.size());
        // The fields are filled by position, so their order here must match that of AdeudoSepa.
        for (const ReciboRemesa& f : r.recibos)
            a.push_back({f.referencia, f.nombre, f.concepto, f.cuenta, f.importe, f.bic, f.id});
        const DatosSepa d = datos_sepa();
        // The check is part of the timed work. Refused data throws, so that no time is reported
        // for a file that was never built.
        if (!comprobar_sepa(d, a).isEmpty()) throw ErrorBD(QStringLiteral("refused"));
        return qint64(generar_sepa(d, a, QDateTime::currentDateTime(), QString(35, u'0')).size());
    });
}

void BM_Remesa_Norma19(benchmark::State& state)
{
    // Unlike the SEPA case, no bic or id is passed on. The account is cut by position, so it
    // relies on the four characters of country and check digits coming first.
    comparar(state, [](const RecibosRemesa& r) {
        QVector<AdeudoNorma19> a;
        a.reserve(r.recibos.size());
        // Norma 19 takes the 20-digit account inside the IBAN.
        for (const ReciboRemesa& f : r.recibos)
            a.push_back({f.referencia, f.nombre, f.concepto, f.cuenta.mid(4), f.importe});
        const DatosNorma19 d = datos_norma19();
        if (!comprobar_norma19(d, a).isEmpty()) throw ErrorBD(QStringLiteral("refused"));
        return qint64(generar_norma19(d, a).size());
    });
}

} // namespace

COMPARACION(BM_Remesa_Sepa, 2.0);
COMPARACION(BM_Remesa_Norma19, 2.0);

int main(int argc, char** argv)
{
    // The database's folder goes with the run, its connection closed first.
    return banco::ejecutar_benches_qt(argc, argv, {.terminar = [] {
                                          conexion().cerrar();
                                          delete carpeta;
                                          // Back to null, the mark preparar_base reads as no data
                                          // made yet.
                                          carpeta = nullptr;
                                      }});
}
