// A large agency's property lists: the property list of the active properties and
// the search by features with a free period, over 5,000 properties and 20,000
// current rentals, each filled into the list grid and compared with the raw SQLite
// step-and-read of the same query in the same run ("veces_sqlite").

#include "comun.h"
#include "core/lista.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "properties/listados_casas_datos.h"
#include "support/entorno.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace velmora;

namespace {

// The rental loop divides by CASAS, so it must not be zero. At 5,000 and 20,000, ALQUILERES /
// CASAS gives the four rounds of rentals.
const int CASAS = banco::escala(5000);
const int ALQUILERES = banco::escala(20000);

// Fills a fresh copy of the template database in its constructor. The folder is a member so that
// it lasts as long as the open database needs it.
struct Base {
    QTemporaryDir carpeta;
    Base()
    {
        g_rutas.carpeta_programa = carpeta.path();
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("velmora.db"));
        QFile::copy(prueba::plantilla_bd(), ruta);
        // QFile::copy carries the source's permissions over, so a copy of a read-only template
        // could not be written to.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        conexion().abrir(ruta);
        // One transaction holds both loops. Without it SQLite would commit each insert by itself,
        // which is far slower.
        Transaccion t(conexion());
        const char* const tipos[] = {"Piso", "Chalet", "Local", "Ático"};
        const char* const opciones[] = {"Si", "No", "Opcion"};
        // Nine in ten rows are "Activa". The three option columns change every 1, 3 and 9 rows, so
        // their values mix: i = 5 gives terraza "Opcion", garaje "No" and aire_acondicionado "Si".
        for (int i = 0; i < CASAS; ++i)
            conexion().ejecutar(
                QStringLiteral(
                    "insert into casas (referencia, nombre, apellidos, direccion_casa, tipo, poblacion_casa, "
                    "habitaciones, \"baños\", m2, modo, precio, comision, terraza, garaje, "
                    "aire_acondicionado, estado) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                {QStringLiteral("R%1").arg(i), QStringLiteral("Nombre %1").arg(i % 900),
                 QStringLiteral("Apellido %1").arg(i % 1300), QStringLiteral("Calle %1, %2").arg(i % 400).arg(i),
                 QString::fromUtf8(tipos[i % 4]), i % 3 ? QStringLiteral("Alicante") : QStringLiteral("Elche"),
                 1 + i % 5, 1 + i % 3, 40 + i % 160,
                 i % 2 ? QStringLiteral("Temporada") : QStringLiteral("Todo el Año"), 400.0 + i % 900, 10.0,
                 QString::fromLatin1(opciones[i % 3]), QString::fromLatin1(opciones[(i / 3) % 3]),
                 QString::fromLatin1(opciones[(i / 9) % 3]),
                 i % 10 ? QStringLiteral("Activa") : QStringLiteral("Borrado")});
        // Four rentals a property in a row of months of 2026.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(conexion().manejador(),
                           "insert into alquilados (id_casa, id_cliente, fecha_desde, fecha_hasta) values (?, 1, ?, ?)",
                           -1, &st, nullptr);
        for (int i = 0; i < ALQUILERES; ++i) {
            // Each round of CASAS rentals starts 90 days after the one before, spread over 37
            // days. At full size i = 5003 is in round 1 with a spread of 8, so it runs from 9
            // April for 23 days, to 2 May, on property 4.
            const QDate desde = QDate(2026, 1, 1).addDays((i / CASAS) * 90 + (i % 37));
            const QByteArray d = fecha_bd(desde).toUtf8(), h = fecha_bd(desde.addDays(20 + i % 40)).toUtf8();
            sqlite3_bind_int64(st, 1, 1 + i % CASAS);
            // SQLite keeps its own copy, because a binding outlasts sqlite3_reset while d and h
            // end with the iteration.
            sqlite3_bind_text(st, 2, d.constData(), d.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, h.constData(), h.size(), SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        t.confirmar();
    }
};

// The data is built on the first call and shared by both cases, so neither may change it.
Base& base()
{
    static Base b;
    return b;
}

// The same query stepped through the C API, each column read.
double leer_directo(const ConsultaLista& q)
{
    // The clock starts before the prepare, so compiling and binding count here as opening the
    // cursor does on the grid's side.
    QElapsedTimer reloj;
    reloj.start();
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = q.sql.toUtf8();
    sqlite3_prepare_v2(conexion().manejador(), sql.constData(), -1, &st, nullptr);
    for (int i = 0; i < q.params.size(); ++i) {
        const QVariant& v = q.params[i];
        if (v.typeId() == QMetaType::QString) {
            const QByteArray t = v.toString().toUtf8();
            // The copy is needed: t is gone before the first step reads the binding.
            sqlite3_bind_text(st, i + 1, t.constData(), t.size(), SQLITE_TRANSIENT);
        } else {
            // SQLite compares integers and reals by value, so a whole number bound as a double
            // still matches the same rows.
            sqlite3_bind_double(st, i + 1, v.toDouble());
        }
    }
    // Only the reads: the floor, with no copy kept.
    qint64 bytes = 0;
    double suma = 0;
    const int columnas = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < columnas; ++c)
            if (sqlite3_column_type(st, c) == SQLITE_TEXT) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                bytes += sqlite3_column_bytes(st, c);
            } else {
                // A NULL column comes here too and adds 0.
                suma += sqlite3_column_double(st, c);
            }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes + qint64(suma));
    return double(reloj.nsecsElapsed());
}

void medir(benchmark::State& state, const ConsultaLista& q, const QVector<ColumnaLista>& columnas)
{
    base();
    establecer_paleta();
    GridLista grid;
    grid.poner_columnas(columnas);
    double directo = 0, propio = 0;
    qint64 filas = 0;
    for (auto _ : state) {
        // The raw read stays out of the reported time. It goes first in each iteration, so the
        // fill finds the pages it has just read already cached.
        state.PauseTiming();
        directo += leer_directo(q);
        state.ResumeTiming();
        // A second clock over the same stretch, since the ratio needs the fill's time as a sum of
        // its own.
        QElapsedTimer reloj;
        reloj.start();
        filas = grid.llenar(abrir_cursor(q.sql, q.params));
        // Timed with the fill. It takes the last column's index: 8 for the nine columns of
        // BM_ListadoCasas.
        grid.modelo()->rayar(columnas.size() - 1);
        propio += double(reloj.nsecsElapsed());
    }
    state.counters["filas"] = double(filas);
    // A ratio of totals over the same iterations, so no division by their number is needed: 30 ms
    // against 10 ms gives 3.
    state.counters["veces_sqlite"] = propio / directo;
}

void BM_ListadoCasas(benchmark::State& state)
{
    medir(state, consulta_casas_activas(),
          {{"ID", 0, Dato::Entero},
           {"Referencia", 1800},
           {"Propietario", 2600},
           {"Tipo", 1800},
           {"Dirección", 3000},
           {"Población", 1500},
           {"Hab.", 900, Dato::Entero},
           {"Modo", 1200},
           {"Precio", 1200, Dato::Importe}});
}

void BM_BuscarConPeriodo(benchmark::State& state)
{
    CriteriosBuscarCasas k;
    k.poblacion = QStringLiteral("Alicante");
    k.garaje = true;
    // July falls on the third round of rentals, which starts between 30 June and 5 August, so many
    // properties have a rental that clashes with the period.
    k.desde = QDate(2026, 7, 1);
    k.hasta = QDate(2026, 7, 31);
    medir(state, consulta_buscar_casas(k),
          {{"", 0, Dato::Entero},
           {"Referencia", 1800},
           {"Modo", 1200},
           {"Tipo", 1500},
           {"Población", 2000},
           {"Hab.", 1200, Dato::Entero},
           {"Baños", 1200, Dato::Entero},
           {"Terraza", 1200},
           {"Garaje", 1200},
           {"A/A", 1200},
           {"Precio", 1200, Dato::Numero}});
}

} // namespace

// No iteration count is set, so the library picks it. The setup in medir runs before the loop and
// is not timed.
BENCHMARK(BM_ListadoCasas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuscarConPeriodo)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return banco::ejecutar_benches_qt(argc, argv); }
