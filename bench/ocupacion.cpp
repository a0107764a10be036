// The day-occupancy grid on a large agency's data: 500 season properties among 5,000,
// and 20,000 current bookings. The grid of a month (the data) and the whole screen's
// build, each interleaved in the same run with a plain step-and-read of the same rows
// through the SQLite C API: the season properties and the two months' bookings
// ("veces_crudo"). The screen's opening is also measured after a pause and, with
// --ab_memoria_listas, after a big list's release and after a print's end (banco::CierreAB).

#include "comun.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "memoria.h"
#include "occupancy/ficha_ocupacion_dias.h"
#include "occupancy/ocupacion_dias_datos.h"
#include "support/entorno.h"

#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <sqlite3.h>

using namespace velmora;

namespace {

constexpr int TEMPORADA_CADA = 10;
const int CASAS = banco::escala(5000), ALQUILERES = banco::escala(4000), RESERVAS = banco::escala(16000);
const QDate INICIO(2026, 1, 1);
const MesElegido MES{7, 2026};

struct Base {
    QTemporaryDir carpeta;
    Base()
    {
        g_rutas.carpeta_programa = carpeta.path();
        banco::abrir_base_vacia(QDir(carpeta.path()).filePath(QStringLiteral("velmora.db")));
        Transaccion t(conexion());
        for (int i = 1; i <= CASAS; ++i)
            conexion().ejecutar(QStringLiteral("insert into casas (referencia, direccion_casa, estado, modo) "
                                               "values (?, ?, 'Activa', ?)"),
                                {QStringLiteral("R%1").arg(i), QStringLiteral("Calle %1, %2").arg(i % 300).arg(i),
                                 i % TEMPORADA_CADA == 0 ? QStringLiteral("Temporada")
                                                         : QStringLiteral("Todo el Año")});
        const QString insertar = QStringLiteral(
            "insert into %1 (id_casa, id_cliente, modo, importe, importe_propietario, "
            "fecha_desde, fecha_hasta) values (?, ?, 'Temporada', 700, 600, ?, ?)");
        // Over two years, mostly on the season properties: stays of a week, rentals of a month.
        for (int i = 0; i < RESERVAS; ++i) {
            const int casa = i % 4 == 0 ? 1 + i % CASAS : TEMPORADA_CADA * (1 + i % (CASAS / TEMPORADA_CADA));
            const QDate desde = INICIO.addDays((i * 7) % 730);
            conexion().ejecutar(insertar.arg(QStringLiteral("reservas")),
                                {casa, 1 + i % 8000, desde, desde.addDays(7)});
        }
        for (int i = 0; i < ALQUILERES; ++i) {
            const QDate desde = INICIO.addDays((i * 11) % 730);
            conexion().ejecutar(insertar.arg(QStringLiteral("alquilados")),
                                {1 + i % CASAS, 1 + (i * 7) % 8000, desde, desde.addMonths(1)});
        }
        t.confirmar();
    }
};

Base& base()
{
    static Base b;
    return b;
}

// The raw limit: the season properties and the bookings of the two months shown.
long long leer_crudo_mes(sqlite3* db)
{
    const QDate primero(MES.anio, MES.mes, 1);
    const QByteArray d = fecha_bd(primero).toUtf8(), h = fecha_bd(primero.addMonths(2).addDays(-1)).toUtf8();
    long long n = banco::leer_crudo(db, "select id, direccion_casa, referencia from casas where estado = 'Activa' "
                                        "and modo = 'Temporada' order by direccion_casa collate ES, id");
    for (const char* tabla : {"reservas", "alquilados"})
        n += banco::leer_crudo(db, QByteArray("select id, id_casa, id_cliente, fecha_desde, fecha_hasta from ") + tabla
                                       + " where fecha_hasta >= '" + d + "' and fecha_desde <= '" + h + "'");
    return n;
}

void BM_MesOcupacion(benchmark::State& state)
{
    base();
    sqlite3* db = conexion().manejador();
    auto leer = [] {
        const MesOcupacion m = leer_mes_ocupacion(MES);
        benchmark::DoNotOptimize(m.filas());
    };
    const double pico = memoria::pico_mb(leer);
    banco::Lado propio, crudo;
    long long filas = 0;
    for (auto _ : state) {
        crudo.medir([&] { filas = leer_crudo_mes(db); });
        state.SetIterationTime(propio.medir(leer));
    }
    banco::informar(state, propio, crudo);
    state.counters["pico_MB"] = pico;
    state.counters["filas_leidas"] = double(filas);
}

// The whole screen: opened, then the month chosen, as the user builds the grid.
void BM_PantallaOcupacion(benchmark::State& state)
{
    base();
    establecer_paleta();
    sqlite3* db = conexion().manejador();
    std::optional<Ficha_Ocupacion_Dias> f;
    auto abrir = [&] {
        f.emplace();
        f->entrar();
        f->Combo_Año->setEditText(QString::number(MES.anio));
        f->Combo_Mes->setEditText(QStringLiteral("Julio"));
        f->construir_calendario_ocupacion();
    };
    const double pico = memoria::pico_mb(abrir);
    f.reset();
    banco::Lado propio, crudo;
    banco::CierreAB ab;
    for (auto _ : state) {
        ab.crudo(crudo).medir([&] { benchmark::DoNotOptimize(leer_crudo_mes(db)); });
        state.SetIterationTime(ab.propio(propio).medir(abrir));
        benchmark::DoNotOptimize(f->modelo().rowCount());
        f.reset();
        ab.cerrada();
    }
    banco::informar(state, propio, crudo);
    ab.informar(state);
    state.counters["pico_MB"] = pico;
}

} // namespace

COMPARACION(BM_MesOcupacion, 2.0);
COMPARACION(BM_PantallaOcupacion, 2.0);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
