// Start-up of the main window on a large agency: 5,000 properties and clients,
// 20,000 current bookings (2,000 of them ended) and 200,000 archived ones (200 of
// them ending in the future). The archiving moves, the day's listing and the whole
// start-up up to the shown window are measured apart.

#include "main_window/arranque.h"
#include "bookings/reservas_servicios.h"
#include "comun.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/rutas.h"
#include "data/valores_programa.h"
#include "main_window/principal.h"
#include "support/dobles.h"
#include "support/entorno.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace velmora;

namespace {

// Rows numbered 1..n by a recursive query, so that the fill runs inside SQLite.
QString serie(int n)
{
    return QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) ").arg(n);
}

struct Modelo {
    QTemporaryDir carpeta;
    QString ruta;
    Modelo()
    {
        ruta = QDir(carpeta.path()).filePath(QStringLiteral("modelo.db"));
        banco::abrir_base_vacia(ruta);
        Transaccion t(conexion());
        ejecutar_sql(QStringLiteral("insert into casas (referencia, direccion_casa, estado) ") + serie(5000)
                     + QStringLiteral("select 'R-' || i, 'Calle ' || i, 'Activa' from n"));
        ejecutar_sql(QStringLiteral("insert into clientes (nombre, apellidos) ") + serie(5000)
                     + QStringLiteral("select 'Nombre' || i, 'Apellido' || i from n"));
        const QDate hoy = QDate::currentDate();
        // Current bookings: 1,000 of each kind ended since the last start, the rest to come,
        // 100 of each starting today.
        for (const QString& tabla : {QStringLiteral("alquilados"), QStringLiteral("reservas")})
            ejecutar_sql(QStringLiteral("insert into %1 (id_casa, id_cliente, modo, importe, importe_propietario, "
                                        "fecha_desde, fecha_hasta) ")
                                 .arg(tabla)
                             + serie(10000)
                             + QStringLiteral(
                                 "select i % 5000 + 1, i % 4999 + 1, 'Temporada', 700, 600, "
                                 "case when i <= 100 then ?1 else date(?1, '-' || (i % 40) || ' days') end, "
                                 "case when i <= 1000 then date(?1, '-' || (i % 30) || ' days') "
                                 "else date(?1, '+' || (i % 300 + 1) || ' days') end from n"),
                         {hoy});
        // History: 100,000 of each kind in the past, 100 of each ending in the future.
        for (const QString& tabla : {QStringLiteral("historico_alquilados"), QStringLiteral("historico_reservas")})
            ejecutar_sql(
                QStringLiteral("insert into %1 (id_casa, id_cliente, modo, fecha_desde, fecha_hasta) ").arg(tabla)
                    + serie(100000)
                    + QStringLiteral("select i % 5000 + 1, i % 4999 + 1, 'Temporada', "
                                     "date(?1, '-' || (i % 3000 + 20) || ' days'), "
                                     "case when i <= 100 then date(?1, '+' || i || ' days') "
                                     "else date(?1, '-' || (i % 3000 + 1) || ' days') end from n"),
                {hoy});
        t.confirmar();
        conexion().cerrar();
    }
};

Modelo& modelo()
{
    static Modelo m;
    return m;
}

// A program folder holding a fresh copy of the model database.
struct Carpeta {
    QTemporaryDir dir;
    Carpeta()
    {
        QDir(dir.path()).mkdir(QStringLiteral("database"));
        const QString bd = QDir(dir.path()).filePath(QStringLiteral("database/velmora.db"));
        QFile::copy(modelo().ruta, bd);
        QFile::setPermissions(bd, QFile::ReadOwner | QFile::WriteOwner);
        conexion().cerrar();
        vaciar_valores_programa();
        arranque::preparar_rutas(dir.path());
    }
};

prueba::MensajesPrueba mensajes;
prueba::ModalPrueba modal;

void BM_Archivado(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Carpeta c;
        conexion().abrir(g_rutas.ruta_base_datos);
        state.ResumeTiming();
        const QDateTime ahora = QDateTime::currentDateTime();
        benchmark::DoNotOptimize(archivado::archivar_alquilados(ahora.date()).size());
        benchmark::DoNotOptimize(archivado::archivar_reservas(ahora).size());
        benchmark::DoNotOptimize(archivado::restaurar_reservas(ahora));
        benchmark::DoNotOptimize(archivado::restaurar_alquilados(ahora));
        state.PauseTiming();
        conexion().cerrar();
        state.ResumeTiming();
    }
}

// The listing of a picked day (arrivals and departures), on the archived database.
void BM_PanelDelDia(benchmark::State& state)
{
    Carpeta c;
    conexion().abrir(g_rutas.ruta_base_datos);
    Principal p;
    p.preparar_grid_disponibilidad();
    const QDate hoy = QDate::currentDate();
    for (auto _ : state) {
        p.fila_siguiente = 1;
        p.listar_entradas_alquiler(hoy);
        p.listar_entradas_reserva(hoy);
        p.listar_salidas_alquiler(hoy.addDays(30));
        benchmark::DoNotOptimize(p.grid_disponibilidad->filas());
    }
    conexion().cerrar();
}

// From the main window's load to the window shown, archiving included.
void BM_ArranqueHastaLaVentana(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Carpeta c;
        state.ResumeTiming();
        {
            Principal p;
            if (!p.iniciar()) banco::fallar(state, "the start-up failed");
            p.mostrar();
            QApplication::processEvents();
            benchmark::DoNotOptimize(p.grid_disponibilidad->filas());
            state.PauseTiming();
        }
        conexion().cerrar();
        state.ResumeTiming();
    }
}

// The messages and dialogs answered by the bench's doubles.
void dobles()
{
    usar_servicio_mensajes(&mensajes);
    usar_servicio_modal(&modal);
}

} // namespace

BENCHMARK(BM_Archivado)->Unit(benchmark::kMillisecond)->Iterations(banco::prueba_corta() ? 1 : 5);
BENCHMARK(BM_PanelDelDia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArranqueHastaLaVentana)->Unit(benchmark::kMillisecond)->Iterations(banco::prueba_corta() ? 1 : 5);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv, {.preparar = dobles}); }
