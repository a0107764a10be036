// The long steps of a large agency, each the user's own press on the real screen against
// the raw limit of the same work in the same run (interleaved, the one going first
// alternating), plain and beside a loaded machine (banco::Carga: the *ConCarga cases):
// - Eliminar Históricos of one month (about 4,600 client receipts of 500,000): the
//   month and year chosen, "Eliminar" pressed and the question answered "Sí", against
//   the raw delete of the same rows in one transaction with its commit. The rows are put
//   back between the sides, untimed.
// - Llamadas with 606,000 calls: "Buscar" pressed on the open screen until the list
//   shows its first rows, against the raw step-and-read of as many rows in the list's
//   order; and the same on a database without the calls' date index (SinIndice: what
//   a database that never got it would give).
// - The program's close on a copy of the agency's database in a program folder of its
//   own: the two backup copies and the compaction, against SQLite's backup API copying
//   the same file twice and a VACUUM.
// congelado_ms: the longest time the window system did not run during a press; pico_MB:
// the heap a press adds, counted in a run of its own before the timed ones; carga_media:
// the machine's load average over a minute, the highest seen at an iteration's end.
//
//   scripts/bench trabajos_largos   (or build/bin/bench_trabajos_largos --benchmark_repetitions=3)

#include "agencia.h"
#include "carga.h"
#include "comun.h"
#include "memoria.h"

#include "agenda/ficha_llamadas.h"
#include "agenda/llamadas_datos.h"
#include "core/lista.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/colacion.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "main_window/cierre.h"
#include "settings/ficha_eliminar_historicos.h"
#include "support/dobles.h"
#include "support/pulsar.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <optional>
#include <sqlite3.h>

using namespace velmora;

namespace {

// One long step of the program and its raw limit.
struct Trabajo {
    std::function<void()> preparar; // untimed, before the program's side: what the user chose
    std::function<void()> propio;   // the user's press
    std::function<bool()> crudo;    // the raw limit; false when it failed
    std::function<void()> reponer;  // untimed, after either side: the data as before it
    std::function<QString()> fallo; // untimed, after the program's side: what went wrong ("" none)
    QString carpeta;                // the database's folder, where the load writes
};

// The comparison of both sides, with the load beside it when `con_carga`.
void comparar(benchmark::State& state, const Trabajo& t, bool con_carga)
{
    // The run counted for memory is checked as the timed ones are.
    t.preparar();
    state.counters["pico_MB"] = memoria::pico_mb(t.propio);
    const QString primero = t.fallo();
    t.reponer();
    if (!primero.isEmpty()) {
        banco::detener(state, primero.toStdString());
        return;
    }
    std::unique_ptr<banco::Carga> carga;
    if (con_carga) carga = std::make_unique<banco::Carga>(t.carpeta);
    banco::Lado propio, crudo;
    double congelado = 0, carga_media = 0;
    bool crudo_antes = true;
    for (auto _ : state) {
        auto lado_crudo = [&] {
            bool ok = false;
            crudo.medir([&] { ok = t.crudo(); });
            t.reponer();
            if (!ok) banco::fallar(state, "the raw side failed");
        };
        if (crudo_antes) lado_crudo();
        t.preparar();
        double s = 0;
        congelado = std::max(congelado, banco::mayor_pausa_ms([&] { s = propio.medir(t.propio); }));
        state.SetIterationTime(s);
        const QString fallo = t.fallo();
        t.reponer();
        if (!fallo.isEmpty()) banco::fallar(state, fallo.toStdString());
        if (!crudo_antes) lado_crudo();
        crudo_antes = !crudo_antes;
        carga_media = std::max(carga_media, banco::carga_media());
    }
    carga.reset();
    banco::informar(state, propio, crudo);
    state.counters["congelado_ms"] = congelado;
    state.counters["carga_media"] = carga_media;
}

QString carpeta_de(const QString& ruta) { return QFileInfo(ruta).absolutePath(); }

// The first value of the first row of `sql`, as a whole number.
qint64 entero(const QString& sql, const QVariantList& params = {})
{
    return abrir_consulta(sql, params).valor(0, 0).toLongLong();
}

// The messages of a press, answered as a user would ("Sí", "Aceptar"), kept.
struct Mensajes {
    prueba::MensajesPrueba doble;
    Mensajes() { usar_servicio_mensajes(&doble); }
    ~Mensajes() { usar_servicio_mensajes(nullptr); }
    Mensajes(const Mensajes&) = delete;
    Mensajes& operator=(const Mensajes&) = delete;
};

// A screen shown as the user has it, closed with the case.
template <class P>
P& mostrada(std::optional<P>& p)
{
    p.emplace();
    p->show();
    QCoreApplication::processEvents();
    return *p;
}

// --- Eliminar Históricos ----------------------------------------------------------------

const QString MES = QStringLiteral("Marzo"), ANIO = QStringLiteral("2022");

void eliminar_mes(benchmark::State& state, bool con_carga)
{
    agencia::base();
    sqlite3* db = conexion().manejador();
    const QString del_mes = QStringLiteral(" from recibos_clientes where mes = ? and año = ?");
    ejecutar_sql(QStringLiteral("drop table if exists temp.recibos_guardados"));
    ejecutar_sql(QStringLiteral("create temp table recibos_guardados as select *") + del_mes, {MES, ANIO});
    const qint64 filas = entero(QStringLiteral("select count(*) from temp.recibos_guardados"));
    const QByteArray borrar =
        QStringLiteral("begin; delete from recibos_clientes where mes = '%1' and año = '%2'; commit;")
            .arg(MES, ANIO)
            .toUtf8();
    Mensajes mensajes;
    std::optional<Ficha_Eliminar_Historicos> f;
    Ficha_Eliminar_Historicos& p = mostrada(f);
    bool pulsado = true;
    Trabajo t;
    t.carpeta = carpeta_de(conexion().ruta());
    t.preparar = [&] {
        mensajes.doble.vistos.clear();
        if (!prueba::escoger(p.Combo_Mes[0], MES) || !prueba::escoger(p.Combo_Año[0], ANIO))
            banco::detener(state, "the month could not be chosen");
    };
    t.propio = [&] { pulsado = prueba::pulsar(p.Command_Eliminar_Todos_C); };
    t.crudo = [&] { return sqlite3_exec(db, borrar.constData(), nullptr, nullptr, nullptr) == SQLITE_OK; };
    t.reponer = [&] {
        Transaccion tr(conexion());
        ejecutar_sql(QStringLiteral("insert or ignore into recibos_clientes select * from temp.recibos_guardados"));
        tr.confirmar();
    };
    t.fallo = [&] {
        if (!pulsado) return QStringLiteral("the button could not be pressed");
        if (entero(QStringLiteral("select count(*)") + del_mes, {MES, ANIO}) != 0)
            return QStringLiteral("the month's receipts are still there");
        const QString hecho = QStringLiteral("Todos los recibos de %1 - %2 han sido eliminados.").arg(MES, ANIO);
        if (mensajes.doble.vistos.size() != 2 || mensajes.doble.vistos.back().texto != hecho)
            return QStringLiteral("the purge said: ") + mensajes.doble.textos().join(u'|');
        return QString();
    };
    comparar(state, t, con_carga);
    f.reset();
    ejecutar_sql(QStringLiteral("drop table temp.recibos_guardados"));
    state.counters["filas"] = double(filas);
}

void BM_EliminarHistoricos_Mes(benchmark::State& s) { eliminar_mes(s, false); }
void BM_EliminarHistoricos_MesConCarga(benchmark::State& s) { eliminar_mes(s, true); }

// --- Llamadas ------------------------------------------------------------------------------

const int LLAMADAS = banco::escala(606000);

// The agency's calls, added once to the copy through the program's connection: dates
// spread over sixteen years, on the agency's properties and clients.
void anadir_llamadas()
{
    agencia::base();
    if (entero(QStringLiteral("select count(*) from llamadas")) >= LLAMADAS) return;
    using namespace agencia::detalle;
    sqlite3* db = conexion().manejador();
    QRandomGenerator azar(606000);
    Transaccion t(conexion());
    sqlite3_stmt* st = preparar(db, "insert into llamadas (fecha, id_casa, id_cliente, nombre, poblacion, provincia,"
                                    " email, telefono, movil, notas) values (?,?,?,?,?,?,?,?,?,?)");
    for (int i = 0; i < LLAMADAS; ++i) {
        const int cliente = 1 + int(azar.bounded(agencia::CLIENTES));
        texto(st, 1, QDate(2010, 1, 1).addDays(int(azar.bounded(5800))).toString(Qt::ISODate).toUtf8());
        sqlite3_bind_int(st, 2, 1 + int(azar.bounded(agencia::CASAS)));
        sqlite3_bind_int(st, 3, cliente);
        texto(st, 4, QByteArray(agencia::NOMBRES[cliente % 18]) + ' ' + agencia::APELLIDOS[i % 45]);
        texto(st, 5, agencia::APELLIDOS[(i / 45) % 45]);
        texto(st, 6, agencia::APELLIDOS[(i / 7) % 45]);
        texto(st, 7, "cliente" + QByteArray::number(cliente) + "@correo.es");
        texto(st, 8, QByteArray::number(910000000 + i));
        texto(st, 9, QByteArray::number(600000000 + cliente));
        texto(st, 10, "Pregunta por la vivienda " + QByteArray::number(i % 977));
        paso(st);
    }
    sqlite3_finalize(st);
    t.confirmar();
}

// The list's date index dropped for a case, and made again as it was after it.
class SinIndice {
public:
    SinIndice()
    {
        sql_ = abrir_consulta(QStringLiteral("select sql from sqlite_master where name = 'idx_llamadas_fecha'"))
                   .valor(0, 0)
                   .toString();
        ejecutar_sql(QStringLiteral("drop index idx_llamadas_fecha"));
    }
    ~SinIndice() { ejecutar_sql(sql_); }
    SinIndice(const SinIndice&) = delete;
    SinIndice& operator=(const SinIndice&) = delete;

private:
    QString sql_;
};

void buscar_llamadas(benchmark::State& state, bool con_carga, bool sin_indice)
{
    anadir_llamadas();
    std::optional<SinIndice> indice;
    if (sin_indice) indice.emplace();
    sqlite3* db = conexion().manejador();
    const QByteArray sql = consulta_llamadas({}).sql.toUtf8();
    const qint64 primera =
        entero(QStringLiteral("select id from llamadas where id > 0 order by fecha desc, id desc limit 1"));
    std::optional<Ficha_Llamadas> f;
    Ficha_Llamadas& p = mostrada(f);
    bool pulsado = true;
    int primeras = 0;
    Trabajo t;
    t.carpeta = carpeta_de(conexion().ruta());
    t.preparar = [] {};
    t.propio = [&] { pulsado = prueba::pulsar(p.Command_Buscar); };
    t.crudo = [&] { return banco::leer_crudo(db, sql, primeras) == primeras; };
    t.reponer = [] {};
    t.fallo = [&] {
        primeras = p.grid_llamadas->filas();
        if (!pulsado) return QStringLiteral("\"Buscar\" could not be pressed");
        if (primeras <= 0 || p.grid_llamadas->id(0) != primera)
            return QStringLiteral("the list does not start with the newest call");
        return QString();
    };
    comparar(state, t, con_carga);
    f.reset();
    state.counters["primeras"] = double(primeras);
    state.counters["llamadas"] = double(LLAMADAS);
}

void BM_Llamadas_Buscar(benchmark::State& s) { buscar_llamadas(s, false, false); }
void BM_Llamadas_BuscarConCarga(benchmark::State& s) { buscar_llamadas(s, true, false); }
void BM_Llamadas_BuscarSinIndice(benchmark::State& s) { buscar_llamadas(s, false, true); }

// --- The close ---------------------------------------------------------------------------

// The raw limit of the compaction: VACUUM on a connection of its own, with the
// program's text order (the indexes it rebuilds are kept in it).
bool compactar_crudo(const QString& ruta)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (ok) {
        registrar_colacion(db);
        ok = sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

void cerrar(benchmark::State& state, bool con_carga)
{
    const QString abierta_antes = conexion().abierta() ? conexion().ruta() : QString();
    const RutasPrograma rutas_antes = g_rutas;
    {
        QTemporaryDir programa;
        const QDir carpeta(programa.path());
        carpeta.mkpath(QStringLiteral("database"));
        const QString dia = dia_abreviado(QDate::currentDate());
        carpeta.mkpath(QStringLiteral("copia/") + dia);
        const QString ruta = carpeta.filePath(QStringLiteral("database/velmora.db"));
        const QString copias[] = {carpeta.filePath(QStringLiteral("copia/velmora_copia.db")),
                                  carpeta.filePath(QStringLiteral("copia/%1/velmora.db").arg(dia))};
        QFile::copy(agencia::detalle::guardada(), ruta);
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        g_rutas = {};
        g_rutas.carpeta_programa = programa.path();
        g_rutas.ruta_base_datos = ruta;
        conexion().abrir(ruta);
        Mensajes mensajes;
        int codigo = 0;
        Trabajo t;
        t.carpeta = carpeta.filePath(QStringLiteral("database"));
        t.preparar = [&] {
            mensajes.doble.vistos.clear();
            for (const QString& c : copias) QFile::remove(c);
        };
        t.propio = [&] { codigo = cerrar_programa(nullptr); };
        t.crudo = [&] {
            conexion().cerrar();
            for (const QString& c : copias) banco::copiar_crudo(ruta, c);
            return compactar_crudo(ruta);
        };
        // The program goes on with its connection open, as after a close and a new start.
        t.reponer = [&] {
            if (!conexion().abierta()) conexion().abrir(ruta);
        };
        t.fallo = [&] {
            if (codigo != 0 || !mensajes.doble.vistos.empty())
                return QStringLiteral("the close failed: ") + mensajes.doble.textos().join(u'|');
            for (const QString& c : copias)
                if (QFileInfo(c).size() < QFileInfo(ruta).size() / 2) return QStringLiteral("a copy is missing");
            return QString();
        };
        comparar(state, t, con_carga);
        state.counters["base_MB"] = double(QFileInfo(ruta).size()) / (1024.0 * 1024.0);
        conexion().cerrar();
    }
    g_rutas = rutas_antes;
    if (!abierta_antes.isEmpty()) conexion().abrir(abierta_antes);
}

void BM_Cierre_CopiasYCompactacion(benchmark::State& s) { cerrar(s, false); }
void BM_Cierre_CopiasYCompactacionConCarga(benchmark::State& s) { cerrar(s, true); }

} // namespace

COMPARACION(BM_EliminarHistoricos_Mes, 2.0);
COMPARACION(BM_EliminarHistoricos_MesConCarga, 8.0);
COMPARACION(BM_Llamadas_Buscar, 1.0);
COMPARACION(BM_Llamadas_BuscarConCarga, 1.0);
COMPARACION(BM_Llamadas_BuscarSinIndice, 1.0);
COMPARACION(BM_Cierre_CopiasYCompactacion, 1.0);
COMPARACION(BM_Cierre_CopiasYCompactacionConCarga, 1.0);

int main(int argc, char** argv)
{
    return banco::ejecutar_benches_qt(argc, argv,
                                      {.preparar = establecer_paleta, .terminar = [] { conexion().cerrar(); }});
}
