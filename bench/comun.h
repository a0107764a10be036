#pragma once
// The start every bench shares: a writable copy of the empty database, and a main
// running the benches inside an offscreen Qt application.

#include "core/espera_otro_puesto.h"
#include "core/lista.h"
#include "core/modelo_lista.h"
#include "data/almacen_lista.h"
#include "data/base_datos.h"
#include "data/memoria_programa.h"
#include "main_window/pantallas_programa.h"
#include "support/carpeta_ejecucion.h"
#include "support/entorno.h"
#include "support/hilos_al_salir.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QObject>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <malloc.h>
#include <map>
#include <optional>
#include <sched.h>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

namespace banco {

// A trial run (VELMORA_BANCO_PRUEBA=1, as the test suites run each bench): every case
// runs once, on a hundredth of its data. It shows that the cases run; it measures nothing.
inline bool prueba_corta()
{
    static const bool corta = qEnvironmentVariableIntValue("VELMORA_BANCO_PRUEBA") > 0;
    return corta;
}
// VELMORA_BANCO_PAUSA_REAL=1: the pause before a screen's opening (CierreAB) is one of
// real time, longer than the wait after the last big list's close, and each case runs
// for 0.15 s (a comparison, kVueltasPausaReal iterations): a short run that checks the
// pause the benches stand for.
inline bool pausa_real()
{
    static const bool real = qEnvironmentVariableIntValue("VELMORA_BANCO_PAUSA_REAL") > 0;
    return real;
}
// The system's temporary folder as this process found it, where the kept agency
// database lives, whatever TMPDIR says later (usar_carpeta_temporal_propia).
inline const QString& temporal_del_sistema()
{
    static const QString t = QDir::tempPath();
    return t;
}

// The folder of usar_carpeta_temporal_propia; "" when the process has none.
inline QString& carpeta_temporal_propia()
{
    static QString c;
    return c;
}

// For a process that ends with terminar_proceso (no destructor runs there, so no
// temporary folder or file of its own would go): call it first, before anything uses
// the temporary folder. Each one this process makes is then made inside a folder of its
// own (TMPDIR), which terminar_proceso removes.
inline void usar_carpeta_temporal_propia()
{
    QByteArray plantilla =
        QFile::encodeName(QDir(temporal_del_sistema()).filePath(QStringLiteral("velmora-bench-proceso-XXXXXX")));
    if (!::mkdtemp(plantilla.data())) return;
    carpeta_temporal_propia() = QFile::decodeName(plantilla);
    qputenv("TMPDIR", plantilla);
}

// Ends the process at once, without tearing down what it left open (a screen that must
// not outlive the application, a connection), its own temporary folder removed first.
[[noreturn]] inline void terminar_proceso(int estado)
{
    std::fflush(stdout);
    if (!carpeta_temporal_propia().isEmpty()) QDir(carpeta_temporal_propia()).removeRecursively();
    std::_Exit(estado);
}

// A size of a bench's data: `n`, or a hundredth of it (at least 1) in a trial run.
inline int escala(int n) { return prueba_corta() ? std::max(1, n / 100) : n; }
// A case's least time in seconds: `segundos`, or next to none in a trial run (one iteration).
inline double tiempo_minimo(double segundos) { return prueba_corta() ? 1e-6 : pausa_real() ? 0.15 : segundos; }

// Copies the empty database to `ruta`, writable by us.
inline void copiar_base_vacia(const QString& ruta)
{
    QFile::copy(velmora::prueba::plantilla_bd(), ruta);
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
}

// The same, opened as the program's shared connection.
inline void abrir_base_vacia(const QString& ruta)
{
    copiar_base_vacia(ruta);
    velmora::conexion().abrir(ruta);
}

// The raw limit of a list: a plain step-and-read of `sql` through the C API, every
// column read as the engine holds it (no Qt value), nothing kept. Gives the rows
// read (at most `maximo` when not negative).
inline long long leer_crudo(sqlite3* db, const QByteArray& sql, long long maximo = -1)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
    long long suma = 0, n = 0;
    const int columnas = sqlite3_column_count(st);
    while ((maximo < 0 || n < maximo) && sqlite3_step(st) == SQLITE_ROW) {
        ++n;
        for (int c = 0; c < columnas; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: suma += sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: suma += (long long)sqlite3_column_double(st, c); break;
            case SQLITE_TEXT:
                suma += sqlite3_column_text(st, c)[0];
                suma += sqlite3_column_bytes(st, c);
                break;
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(suma);
    return n;
}

// The raw limit of a backup copy: SQLite's backup API copying `origen` to `destino`
// (removed first) in one step, nothing checked.
inline void copiar_crudo(const QString& origen, const QString& destino)
{
    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    sqlite3_open_v2(QFile::encodeName(origen).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    QFile::remove(destino);
    sqlite3_open(QFile::encodeName(destino).constData(), &dst);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    sqlite3_close(dst);
    sqlite3_close(src);
}

// One side of a comparison run interleaved with the other in each iteration: its
// time summed over the iterations.
struct Lado {
    double segundos = 0;
    std::vector<double> vueltas; // each iteration's seconds
    template <class F>
    double medir(F&& f)
    {
        QElapsedTimer reloj;
        reloj.start();
        f();
        return anotar(double(reloj.nsecsElapsed()) / 1e9);
    }
    // An iteration's time measured elsewhere (another process).
    double anotar(double s)
    {
        segundos += s;
        vueltas.push_back(s);
        return s;
    }
    // The middle iteration's time (the mean of the two middle ones); 0 when none.
    double mediana() const
    {
        if (vueltas.empty()) return 0;
        std::vector<double> v = vueltas;
        std::sort(v.begin(), v.end());
        const size_t m = v.size() / 2;
        return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    }
};

// Runs `f` and gives the longest time (ms) the window system went without running
// meanwhile, seen by a timer that asks to run every few milliseconds.
template <class F>
double mayor_pausa_ms(F&& f)
{
    QElapsedTimer reloj;
    reloj.start();
    qint64 ultima = 0, mayor = 0;
    QTimer latido;
    latido.setInterval(2);
    velmora::vigilar_durante_esperas(&latido);
    QObject::connect(&latido, &QTimer::timeout, [&] {
        const qint64 ahora = reloj.elapsed();
        mayor = std::max(mayor, ahora - ultima);
        ultima = ahora;
    });
    latido.start();
    f();
    return double(std::max(mayor, reloj.elapsed() - ultima));
}

// The ratios of two sides measured in the same iterations, iteration by iteration: their
// median, which an iteration the machine stood still in does not move as it moves a sum.
class Pares {
public:
    void anadir(double propio, double otro)
    {
        if (otro > 0) veces_.push_back(propio / otro);
    }
    // Not a number when none was measured.
    double mediana() const
    {
        if (veces_.empty()) return std::nan("");
        std::vector<double> v = veces_;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    }

private:
    std::vector<double> veces_;
};

// While one lives, every thread of the process (and every thread they start) runs on the
// processor the calling thread is on: two sides that hand work between threads and one
// that does not are then compared on the same processor, whichever a virtual machine's
// processors are slower than the others. Each thread's former processors come back after.
class EnUnProcesador {
public:
    EnUnProcesador()
    {
        cpu_set_t uno;
        CPU_ZERO(&uno);
        CPU_SET(sched_getcpu(), &uno);
        for (const QString& tid :
             QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            cpu_set_t antes;
            const pid_t t = tid.toInt();
            if (sched_getaffinity(t, sizeof antes, &antes) != 0) continue;
            antes_.push_back({t, antes});
            sched_setaffinity(t, sizeof uno, &uno);
        }
    }
    ~EnUnProcesador()
    {
        cpu_set_t todos;
        CPU_ZERO(&todos);
        for (const auto& [t, antes] : antes_) CPU_OR(&todos, &todos, &antes);
        // The threads started meanwhile take the processors all had.
        for (const QString& tid : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            sched_setaffinity(tid.toInt(), sizeof todos, &todos);
        for (const auto& [t, antes] : antes_) sched_setaffinity(t, sizeof antes, &antes);
    }
    EnUnProcesador(const EnUnProcesador&) = delete;
    EnUnProcesador& operator=(const EnUnProcesador&) = delete;

private:
    std::vector<std::pair<pid_t, cpu_set_t>> antes_;
};

// Counts the paints of a widget it filters (a list's viewport): the user has the rows
// once they are painted.
class Pintadas : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++n;
        return false;
    }
};

// The failures of the run, in order; a run that failed has the counter "fallo", the
// place of its text here from 1, which the harness's reporters name and take away.
inline std::deque<std::string>& fallos()
{
    static std::deque<std::string> f;
    return f;
}

// A run of a case failed with `texto`, and goes on to its end. Not the library's error:
// Google Benchmark 1.7 computes a case's aggregates from its first repetition's
// statistics, which a run ended with an error has none of, and crashes when the first of
// several repetitions failed and two others did not (a ratio over its target once).
inline void fallar(benchmark::State& state, std::string texto)
{
    const auto c = state.counters.find("fallo");
    if (c == state.counters.end()) {
        fallos().push_back(std::move(texto));
        state.counters["fallo"] = double(fallos().size());
    } else if (std::string& antes = fallos()[size_t(c->second.value) - 1]; !antes.ends_with(texto)) {
        antes += "; " + texto;
    }
}

// A run of a case that cannot go on: the library's error, after which the case leaves its
// loop (the library refuses a run that leaves it early otherwise), with the crash above
// when only the first repetition comes here. The library keeps the message's pointer,
// not its text, so the text is kept here for the run.
inline void detener(benchmark::State& state, std::string texto)
{
    static std::deque<std::string> mensajes;
    state.SkipWithError(mensajes.emplace_back(std::move(texto)).c_str());
}

// Where a ratio to the raw read is judged: not in a sanitized build, where the program's
// code runs instrumented, many times slower, and the engine's does not, so the ratio is
// shown and says nothing of the program's speed.
#ifdef VELMORA_SANITIZADO
inline constexpr bool kVecesJuzgadas = false;
#else
inline constexpr bool kVecesJuzgadas = true;
#endif

// A target of a comparison: the case fails when the ratio `veces` (its counter `nombre`)
// is not within `limite`, in a trial run too (a case with such a target keeps the size of
// its data there, and takes a few iterations after an untimed one); see kVecesJuzgadas.
inline void exigir(benchmark::State& state, const char* nombre, double veces, double limite)
{
    if (kVecesJuzgadas && (std::isnan(veces) || veces > limite)) {
        char texto[160];
        std::snprintf(texto, sizeof texto, "%s = %.2f, over its target of %.2f", nombre, veces, limite);
        fallar(state, texto);
    }
}

// A ratio of two sides' times; not a number when the second was not measured (the
// console shows nan, the JSON report leaves it out): never a 0 that reads as a figure.
inline double veces(const Lado& propio, const Lado& crudo)
{
    return crudo.segundos > 0 ? propio.segundos / crudo.segundos : std::nan("");
}

// A comparison's counters: the raw side's mean time and the ratio. The case's own
// time is the program's side (register it with UseManualTime and give each
// iteration state.SetIterationTime of that side).
inline void informar(benchmark::State& state, const Lado& propio, const Lado& crudo)
{
    state.counters["crudo_ms"] = benchmark::Counter(crudo.segundos * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["veces_crudo"] = veces(propio, crudo);
}

// The ratio of the two sides' middle iterations (veces_mediana): on a busy machine, an
// iteration that lost its turns to other work moves it less than the ratio of the sums.
inline void informar_mediana(benchmark::State& state, const Lado& propio, const Lado& crudo)
{
    state.counters["veces_mediana"] = crudo.mediana() > 0 ? propio.mediana() / crudo.mediana() : std::nan("");
}

// Waits `ms` of real time with the application's events running (its timers fire).
inline void esperar_ms(int ms)
{
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

// --ab_memoria_listas: the screens' openings also set beside the same openings after
// a close that gave the lists' memory back at once, whatever its size, and after a
// print's end (CierreAB).
inline bool& ab_memoria_listas()
{
    static bool ab = false;
    return ab;
}

// What a print leaves and does at its end, as visor's print does beside the windows: the
// PDF writer's two sheet buffers of 16 MB taken, written through and freed on a worker
// thread, whose heap's free top is handed back as a print's end does (MemoriaDeUnTrabajo),
// or the whole heap trimmed as it was before (`entero`: malloc_trim(0), every free page of
// every heap and its top given back).
inline void fin_de_impresion(bool entero = false)
{
    std::thread([] {
        const velmora::MemoriaDeUnTrabajo trabajo;
        constexpr size_t buffer = (size_t(16) << 20) + 2;
        char* a = static_cast<char*>(std::malloc(buffer));
        char* b = static_cast<char*>(std::malloc(buffer));
        if (a && b) {
            std::memset(a, 1, buffer);
            std::memset(b, 2, buffer);
        }
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        std::free(b);
        std::free(a);
    }).join();
    if (entero) malloc_trim(0);
}

// The openings of a screen after its close, in the same run, iteration by iteration:
// right after it (veces_crudo: a user reopening at once), after a pause longer than the
// wait that follows a big list's close (veces_crudo_tras_pausa: the wait's end done,
// as a user meets the next screen), and with --ab_memoria_listas after a close that
// gave the lists' memory back at once whatever its size (veces_crudo_soltada: as after
// a big list's release) and after a print's end (veces_crudo_tras_impresion), beside
// the same after the whole heap's trim both did before (veces_crudo_recorte_entero).
// Each kind has its own sides; the case's time is of all. listas_MB: what the big lists' memory
// held after a close, at the most. A case using it takes whole rounds of its kinds
// with VELMORA_BANCO_PAUSA_REAL (register it with COMPARACION).
class CierreAB {
public:
    // The sides of this iteration: the case's own, or those of the kind after a pause or a release.
    Lado& propio(Lado& del_caso) { return tras_ == Tras::Cierre ? del_caso : lados_[int(tras_)].propio; }
    Lado& crudo(Lado& del_caso) { return tras_ == Tras::Cierre ? del_caso : lados_[int(tras_)].crudo; }
    // After the screen closed, untimed: what comes before the next opening.
    void cerrada()
    {
        guardada_ = std::max(guardada_, velmora::memoria_listas());
        switch (tras_) {
        case Tras::Cierre: tras_ = Tras::Pausa; break;
        case Tras::Pausa: tras_ = ab_memoria_listas() ? Tras::Soltada : Tras::Cierre; break;
        case Tras::Soltada: tras_ = Tras::Impresion; break;
        case Tras::Impresion: tras_ = Tras::RecorteEntero; break;
        case Tras::RecorteEntero: tras_ = Tras::Cierre; break;
        }
        if (tras_ == Tras::Pausa) {
            if (pausa_real()) esperar_ms(velmora::kEsperaMemoriaListasMs + 500);
            else velmora::cumplir_espera_memoria_listas();
        }
        if (tras_ == Tras::Soltada) velmora::soltar_memoria_listas();
        if (tras_ == Tras::Impresion) fin_de_impresion();
        if (tras_ == Tras::RecorteEntero) fin_de_impresion(true);
    }
    void informar(benchmark::State& state) const
    {
        state.counters["veces_crudo_tras_pausa"] = veces(lados_[int(Tras::Pausa)]);
        state.counters["listas_MB"] = double(guardada_) / (1024.0 * 1024.0);
        if (ab_memoria_listas()) {
            state.counters["veces_crudo_soltada"] = veces(lados_[int(Tras::Soltada)]);
            state.counters["veces_crudo_tras_impresion"] = veces(lados_[int(Tras::Impresion)]);
            state.counters["veces_crudo_recorte_entero"] = veces(lados_[int(Tras::RecorteEntero)]);
        }
    }

private:
    enum class Tras { Cierre, Pausa, Soltada, Impresion, RecorteEntero };
    struct Lados {
        Lado propio, crudo;
    };
    static double veces(const Lados& l) { return banco::veces(l.propio, l.crudo); }
    Tras tras_ = Tras::Cierre;
    Lados lados_[5];
    size_t guardada_ = 0; // what the lists kept after a close, at the most
};

// Iterations of a comparison in a run with the pause of real time: two whole rounds of
// CierreAB's kinds, each one measured twice whatever the time each takes.
inline constexpr int kVueltasPausaReal = 10;

// Aggregates of repeated runs (--benchmark_repetitions=3, as scripts/bench runs them),
// beside the mean and the median: the best time and ratio, and the highest peak.
inline double minimo(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
inline double maximo(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// --- cold cases: a first run in a fresh process ---------------------------------------------
//
// A side of a cold case runs once in a new process of the same bench (its data opened
// there untimed), which writes its seconds on its output; each iteration runs both
// sides that way, the one going first alternating. Register the sides under the case's
// name, then the case with COMPARACION_FRIA.
struct LadosFrios {
    std::function<void()> preparar;        // untimed, in the new process, before either side
    std::function<void()> preparar_propio; // untimed, before the program's side only
    std::function<void()> propio, crudo;
};

inline std::map<std::string, LadosFrios>& casos_frios()
{
    static std::map<std::string, LadosFrios> m;
    return m;
}

inline bool registrar_frio(const std::string& nombre, LadosFrios lados)
{
    casos_frios()[nombre] = std::move(lados);
    return true;
}

// The allocator's thresholds pinned from outside, as printing pinned them before the
// program set them at start-up: the reference side "fijado" of a case runs the
// program's side in a process started with this environment, which does not call
// ajustar_memoria_programa.
inline constexpr char UMBRALES_FIJADOS[] = "glibc.malloc.trim_threshold=268435456:glibc.malloc.mmap_threshold=33554432";

// A line of /proc/self/status in KB (`campo`: "VmRSS:", "VmHWM:"); -1 when unread.
inline long residente_kb(const char* campo)
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char linea[256];
    long kb = -1;
    const size_t n = std::strlen(campo);
    while (std::fgets(linea, sizeof linea, f))
        if (std::strncmp(linea, campo, n) == 0) {
            kb = std::strtol(linea + n, nullptr, 10);
            break;
        }
    std::fclose(f);
    return kb;
}

// Sets the process's peak resident memory (VmHWM) back to what is resident now.
inline void reiniciar_pico_residente()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The program's resident size (MB) around a big list, once a repetition: before `abrir`
// opens it (residente_antes_MB), with it open (_abierta_), right after `cerrar` closed it
// (_cerrada_) and once its memory went back to the system, or 6 s after the close when it
// did not (_despues_), the events running meanwhile as in an idle program; listas_MB: what
// the big lists' memory held with it open; soltada_s: the seconds from the close until the
// lists' memory went back to what it held before the opening (the lists left open beside
// it keep theirs; -1: not within those 6 s). The case's time is the opening's.
template <class Abrir, class Cerrar>
void residente_tras_lista_grande(benchmark::State& state, Abrir&& abrir, Cerrar&& cerrar)
{
    auto mb = [] { return double(residente_kb("VmRSS:")) / 1024.0; };
    double antes = 0, abierta = 0, listas = 0, cerrada = 0, despues = 0, soltada = -1;
    for (auto _ : state) {
        velmora::soltar_memoria_listas();
        const size_t listas_antes = velmora::memoria_listas();
        antes = mb();
        Lado l;
        state.SetIterationTime(l.medir(abrir));
        abierta = mb();
        listas = double(velmora::memoria_listas()) / (1024.0 * 1024.0);
        cerrar();
        QElapsedTimer reloj;
        reloj.start();
        cerrada = mb();
        soltada = -1;
        // The release's own trim is given half a second to show in the resident size.
        while (reloj.elapsed() < (prueba_corta() ? 0 : 6000)
               && (soltada < 0 || reloj.elapsed() < soltada * 1e3 + 500)) {
            esperar_ms(20);
            if (soltada < 0 && velmora::memoria_listas() <= listas_antes) soltada = double(reloj.elapsed()) / 1e3;
        }
        despues = mb();
    }
    state.counters["residente_antes_MB"] = antes;
    state.counters["residente_abierta_MB"] = abierta;
    state.counters["residente_cerrada_MB"] = cerrada;
    state.counters["residente_despues_MB"] = despues;
    state.counters["soltada_s"] = soltada;
    state.counters["listas_MB"] = listas;
}

// Registers a case of residente_tras_lista_grande: one opening a repetition.
#define RESIDENTE(f)                                                                                                   \
    BENCHMARK(f)                                                                                                       \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseManualTime()                                                                                              \
        ->Iterations(1)                                                                                                \
        ->ComputeStatistics("min", banco::minimo)                                                                      \
        ->ComputeStatistics("max", banco::maximo)

// True in the new process of a "fijado" side (its arguments as ejecutar_benches_qt's).
inline bool lado_fijado(int argc, char** argv)
{
    return argc == 4 && std::strcmp(argv[1], "--frio") == 0 && std::strcmp(argv[3], "fijado") == 0;
}

// In the new process: the side's seconds, the process's own peak resident memory (KB)
// and the side's (KB) on the output; 1 when there is no such case.
inline int correr_lado_frio(const std::string& nombre, const std::string& lado)
{
    const auto i = casos_frios().find(nombre);
    if (i == casos_frios().end() || (lado != "propio" && lado != "crudo" && lado != "fijado")) return 1;
    velmora::registrar_pantallas_programa();
    // As in the program, where the main window is up before any screen opens: the
    // platform, the style and the fonts loaded. (The process ends without closing it.)
    auto* ventana = new QWidget;
    ventana->show();
    QCoreApplication::processEvents();
    if (i->second.preparar) i->second.preparar();
    if (lado == "propio" && i->second.preparar_propio) i->second.preparar_propio();
    // The process's own peaks, read by itself: Linux carries the parent's peak over
    // fork and exec into getrusage's ru_maxrss, never into VmHWM (that of the memory
    // the process has had since its exec). The side's own: the peak is reset to what
    // is resident now (the data prepared above stays, and is taken off).
    const long pico_preparado = residente_kb("VmHWM:");
    reiniciar_pico_residente();
    const long antes = residente_kb("VmRSS:");
    Lado l;
    l.medir(lado == "crudo" ? i->second.crudo : i->second.propio);
    const long pico = residente_kb("VmHWM:");
    std::printf("%.9f %ld %ld\n", l.segundos, std::max(pico_preparado, pico),
                pico >= 0 && antes >= 0 ? pico - antes : -1);
    std::fflush(stdout);
    // Nothing to tear down: a side may leave its screen open, which must not outlive
    // the application. Its temporary folder goes (the agency's copy, a PDF).
    terminar_proceso(0);
}

// What a side run in a new process gave: its seconds (negative when it failed), that
// process's own peak resident memory, and the peak the side alone added to what was
// resident when it started (negative when unknown).
struct Medida {
    double segundos = -1;
    double pico_mb = 0;
    double pico_lado_mb = -1;
};

// In the bench: one side run in a new process ("fijado" with the pinned thresholds).
inline Medida medir_en_proceso_nuevo(const char* nombre, const char* lado)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (std::strcmp(lado, "fijado") == 0) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("GLIBC_TUNABLES"), QString::fromLatin1(UMBRALES_FIJADOS));
        p.setProcessEnvironment(entorno);
    }
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--frio"), QString::fromUtf8(nombre), QString::fromUtf8(lado)});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    const QStringList salida = QString::fromUtf8(p.readAllStandardOutput()).simplified().split(u' ');
    bool ok = false, ok_pico = false, ok_lado = false;
    const double s = salida.value(0).toDouble(&ok);
    const double kb = salida.value(1).toDouble(&ok_pico);
    const double kb_lado = salida.value(2).toDouble(&ok_lado);
    if (!ok || !ok_pico) return {};
    return {s, kb / 1024.0, ok_lado && kb_lado >= 0 ? kb_lado / 1024.0 : -1};
}

// The same, its seconds alone.
inline double lado_en_proceso_nuevo(const char* nombre, const char* lado)
{
    return medir_en_proceso_nuevo(nombre, lado).segundos;
}

inline void caso_frio(benchmark::State& state, const char* nombre)
{
    Lado propio, crudo;
    bool crudo_antes = true;
    for (auto _ : state) {
        const double c0 = crudo_antes ? lado_en_proceso_nuevo(nombre, "crudo") : 0;
        const double p = lado_en_proceso_nuevo(nombre, "propio");
        const double c = crudo_antes ? c0 : lado_en_proceso_nuevo(nombre, "crudo");
        crudo_antes = !crudo_antes;
        if (p < 0 || c < 0) {
            detener(state, "a side of the cold case failed in its process");
            break;
        }
        propio.anotar(p);
        crudo.anotar(c);
        state.SetIterationTime(p);
    }
    informar(state, propio, crudo);
    informar_mediana(state, propio, crudo);
}

// A cold case's program side against itself run with the allocator's thresholds
// pinned from outside (UMBRALES_FIJADOS), each in a new process, the one going first
// alternating: the counters give the pinned side's time (fijado_ms), the ratio
// (veces_fijado), the program side's process's peak resident memory
// (pico_residente_MB), its data included, and the peak the side alone added to it
// (pico_lado_MB: the print's own, without the list it was handed).
inline void caso_fijado(benchmark::State& state, const char* nombre)
{
    Lado propio, fijado;
    double pico = 0, pico_lado = -1;
    bool fijado_antes = true;
    for (auto _ : state) {
        const Medida f0 = fijado_antes ? medir_en_proceso_nuevo(nombre, "fijado") : Medida{};
        const Medida p = medir_en_proceso_nuevo(nombre, "propio");
        const Medida f = fijado_antes ? f0 : medir_en_proceso_nuevo(nombre, "fijado");
        fijado_antes = !fijado_antes;
        if (p.segundos < 0 || f.segundos < 0) {
            detener(state, "a side of the case failed in its process");
            break;
        }
        propio.segundos += p.segundos;
        fijado.segundos += f.segundos;
        pico = std::max(pico, p.pico_mb);
        pico_lado = std::max(pico_lado, p.pico_lado_mb);
        state.SetIterationTime(p.segundos);
    }
    state.counters["fijado_ms"] = benchmark::Counter(fijado.segundos * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["veces_fijado"] = veces(propio, fijado);
    state.counters["pico_residente_MB"] = pico;
    state.counters["pico_lado_MB"] = pico_lado;
}

// Whether a reporter shows a run of a case: with aggregates only asked for, a
// repetition is shown only when it failed (its error named) or when its case has no
// aggregates (a single repetition).
inline bool mostrar_fila(const benchmark::BenchmarkReporter::Run& f, bool solo_agregados)
{
    return !solo_agregados || f.run_type == benchmark::BenchmarkReporter::Run::RT_Aggregate || f.error_occurred
           || f.repetitions <= 1;
}

// A reporter of the library's (the console's table, JSON) that names the runs ended
// with an error. Google Benchmark 1.7 hands a reporter no repetition of a case when
// only aggregates are asked for, and computes them without the failed ones: the
// harness asks for every run and leaves out here what would not be shown. In JSON,
// without the values JSON has no word for: the library writes a statistic that is
// not a number (the coefficient of variation of a counter that is 0 in every
// repetition) as a bare NaN, which JSON readers refuse; such a counter is left out.
template <class Base>
class Informe : public Base {
public:
    using Base::Base;
    using Run = benchmark::BenchmarkReporter::Run;
    bool solo_agregados = false;
    std::vector<std::string> fallidos; // "<run>: <error>"
    void ReportRuns(const std::vector<Run>& filas) override
    {
        std::vector<Run> mostradas;
        for (const Run& f : filas) {
            std::string fallo = f.error_occurred ? f.error_message : std::string();
            const auto c = f.counters.find("fallo");
            if (c != f.counters.end() && f.run_type != Run::RT_Aggregate) fallo = fallos()[size_t(c->second.value) - 1];
            if (!fallo.empty()) fallidos.push_back(f.benchmark_name() + ": " + fallo);
            if (!mostrar_fila(f, solo_agregados) && fallo.empty()) continue;
            Run& m = mostradas.emplace_back(f);
            m.counters.erase("fallo");
            if (!fallo.empty() && !f.error_occurred) m.report_label = "FALLO: " + fallo;
        }
        if constexpr (std::is_base_of_v<benchmark::JSONReporter, Base>)
            for (Run& f : mostradas)
                std::erase_if(f.counters, [](const auto& c) { return !std::isfinite(c.second.value); });
        if (!mostradas.empty()) Base::ReportRuns(mostradas);
    }
};

// A boolean flag of the library's as given: "--name", "--name=true", "--name=0"...;
// nothing when `arg` is another one.
inline std::optional<bool> bandera(std::string_view arg, std::string_view nombre)
{
    if (!arg.starts_with(nombre)) return std::nullopt;
    arg.remove_prefix(nombre.size());
    if (arg.empty()) return true;
    if (!arg.starts_with('=')) return std::nullopt;
    std::string v(arg.substr(1));
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return !(v == "0" || v == "f" || v == "false" || v == "n" || v == "no" || v == "off");
}

// Runs the benches the command line asks for (Google Benchmark's flags, and
// --ab_memoria_listas), with every screen and service of the program registered, as
// the main window does at start: a case may reach a subsystem through them. 1 when a
// run of a case (any repetition) ended with an error, each one named on the error
// output, else 0.
inline int correr_benches(int argc, char** argv)
{
    velmora::registrar_pantallas_programa();
    bool fichero = false, json = true, consola_json = false, tabla = false;
    bool agregados_informe = false, agregados_pantalla = false;
    // A trial run: the cases without a least time of their own run once too.
    std::vector<char*> args{argv[0]};
    char una_vez[] = "--benchmark_min_time=0.000001";
    if (prueba_corta()) args.push_back(una_vez);
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a.starts_with("--benchmark_out=")) fichero = true;
        if (a.starts_with("--benchmark_out_format=")) json = a == "--benchmark_out_format=json";
        if (a.starts_with("--benchmark_format=")) consola_json = a == "--benchmark_format=json";
        if (a.starts_with("--benchmark_counters_tabular=")) tabla = a == "--benchmark_counters_tabular=true";
        // Kept from the library, which would hide the failed repetitions from the reporters.
        if (const auto b = bandera(a, "--benchmark_report_aggregates_only")) agregados_informe = *b;
        else if (const auto d = bandera(a, "--benchmark_display_aggregates_only")) agregados_pantalla = *d;
        else if (a == "--ab_memoria_listas") ab_memoria_listas() = true;
        else args.push_back(argv[i]);
    }
    int n = int(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    Informe<benchmark::JSONReporter> informe, pantalla_json;
    informe.solo_agregados = agregados_informe;
    Informe<benchmark::ConsoleReporter> pantalla(benchmark::ConsoleReporter::OutputOptions(
        (isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None)
        | (tabla ? benchmark::ConsoleReporter::OO_Tabular : benchmark::ConsoleReporter::OO_None)));
    pantalla.solo_agregados = pantalla_json.solo_agregados = agregados_informe || agregados_pantalla;
    benchmark::BenchmarkReporter* en_pantalla = &pantalla;
    if (consola_json) en_pantalla = &pantalla_json;
    const size_t casos = benchmark::RunSpecifiedBenchmarks(en_pantalla, fichero && json ? &informe : nullptr);
    benchmark::Shutdown();
    // A filter that matches no case would pass having run nothing.
    if (casos == 0) {
        std::fprintf(stderr, "Failed: no case ran\n");
        return 1;
    }
    const std::vector<std::string>& fallidos = consola_json ? pantalla_json.fallidos : pantalla.fallidos;
    for (const std::string& f : fallidos) std::fprintf(stderr, "Failed: %s\n", f.c_str());
    return fallidos.empty() ? 0 : 1;
}

// A message box that no case answers would keep its bench waiting for ever: every one
// shown is closed after a moment, its text kept, and the run fails with it.
inline std::vector<std::string>& cajas_sin_respuesta()
{
    static std::vector<std::string> cajas;
    return cajas;
}

inline void cerrar_cajas_sin_respuesta()
{
    auto* reloj = new QTimer(qApp);
    QObject::connect(reloj, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible()) {
                const std::string texto = caja->text().toStdString();
                std::fprintf(stderr, "A message box nobody answered was closed: %s\n", texto.c_str());
                cajas_sin_respuesta().push_back(texto);
                caja->done(QMessageBox::Cancel);
            }
    });
    reloj->start(500);
}

inline int con_cajas_sin_respuesta(int fallo)
{
    for (const std::string& t : cajas_sin_respuesta())
        std::fprintf(stderr, "Failed: a message box nobody answered: %s\n", t.c_str());
    return cajas_sin_respuesta().empty() ? fallo : 1;
}

// What a bench adds to the common start: `preparar` once the application is up,
// before any case (or cold side) runs; `terminar` after the cases, while the
// application still exists (closing what the cases left open).
struct Arranque {
    std::function<void()> preparar = nullptr;
    std::function<void()> terminar = nullptr;
};

// The one start of every bench, as the program's main starts: the allocator set
// first, then the application (offscreen unless a platform is set); then the benches
// asked for on the command line, or, given "--frio <case> <side>", one side of a
// cold case.
inline int ejecutar_benches_qt(int argc, char** argv, const Arranque& arranque = {})
{
    // But where the side measured is the one with the thresholds pinned from outside.
    if (!lado_fijado(argc, argv)) velmora::ajustar_memoria_programa();
    if (argc == 4 && std::strcmp(argv[1], "--frio") == 0) usar_carpeta_temporal_propia();
    // Inside that folder for such a side, which ends at once.
    velmora::prueba::carpeta_ejecucion_propia();
    velmora::prueba::esperar_hilos_al_salir();
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    // A wait for another workstation runs the windows, as in the program.
    velmora::esperar_otro_puesto_en_pantalla(&velmora::ModeloLista::leer_pendientes);
    cerrar_cajas_sin_respuesta();
    if (arranque.preparar) arranque.preparar();
    if (argc == 4 && std::strcmp(argv[1], "--frio") == 0)
        return con_cajas_sin_respuesta(correr_lado_frio(argv[2], argv[3]));
    const int fallo = correr_benches(argc, argv);
    if (arranque.terminar) arranque.terminar();
    return con_cajas_sin_respuesta(fallo);
}

} // namespace banco

// Registers a comparison with the raw side: the program's side timed by hand, in
// milliseconds, for at least `segundos`, with the minimum and maximum of repetitions;
// with the pause of real time, for kVueltasPausaReal iterations instead (the library
// takes a case's least time or its iterations, never both).
#define COMPARACION(f, segundos)                                                                                       \
    BENCHMARK(f)                                                                                                       \
        ->Unit(benchmark::kMillisecond)                                                                                \
        ->UseManualTime()                                                                                              \
        ->Apply([](benchmark::internal::Benchmark* b) {                                                                \
            if (banco::pausa_real()) b->Iterations(banco::kVueltasPausaReal);                                          \
            else b->MinTime(banco::tiempo_minimo(segundos));                                                           \
        })                                                                                                             \
        ->ComputeStatistics("min", banco::minimo)                                                                      \
        ->ComputeStatistics("max", banco::maximo)

// Registers a cold case whose sides were registered (banco::registrar_frio) under its
// name, the program's side timed, for at least `segundos` of it.
#define COMPARACION_FRIA(nombre, segundos)                                                                             \
    [[maybe_unused]] const auto* const nombre##_registrada = benchmark::RegisterBenchmark(#nombre, banco::caso_frio,   \
                                                                                          #nombre)                     \
                                                                 ->Unit(benchmark::kMillisecond)                       \
                                                                 ->UseManualTime()                                     \
                                                                 ->MinTime(banco::tiempo_minimo(segundos))             \
                                                                 ->ComputeStatistics("min", banco::minimo)             \
                                                                 ->ComputeStatistics("max", banco::maximo)
