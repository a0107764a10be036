// While a statement of the screens' thread waits for another workstation, nothing of the
// program's own runs inside it: no timer, deferred call or delete, list read or close.
// What was held runs after the statement, once and in order; the user's close box goes
// to no one. Another workstation (velmora_otro_puesto) holds the database meanwhile.
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/lista.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/llamada_diferida.h"
#include "data/traspasos_comunes.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/otro_puesto.h"
#include "support/pantalla_lista.h"
#include "support/vigia.h"

#include <QBasicTimer>
#include <QCloseEvent>
#include <QDialog>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace velmora::prueba {
namespace {

class EsperaSinPrograma : public EntornoPrueba {};

// Runs the event loop until `hecho` or `ms` have gone by.
template <class F>
void atender_hasta(F&& hecho, int ms = 30000)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho() && reloj.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A table of `filas` clients, ids 1..filas ("Cliente <id>"), made anew.
void crear_clientes(int filas)
{
    ejecutar_sql(QStringLiteral("drop table if exists lista_espera"));
    ejecutar_sql(QStringLiteral("create table lista_espera (id integer primary key, nombre text)"));
    ejecutar_sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                                "insert into lista_espera select i, 'Cliente ' || i from n"),
                 {filas});
}

// The list of those clients, in their order.
ConsultaLista lista_clientes() { return {QStringLiteral("select id, nombre from lista_espera order by id"), {}}; }

// Another workstation's write, begun and not committed.
void otro_puesto_escribiendo(OtroPuesto& otro)
{
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN IMMEDIATE")), "ok");
    ASSERT_TRUE(otro.pedir(QStringLiteral("insert into provincias (provincia) values ('Otro')"))
                    .startsWith(QStringLiteral("ok")));
}

// How many rows of the list, from the first, are the table's, once each and in order.
int filas_en_orden(const GridLista& grid)
{
    int en_orden = 0;
    for (int i = 0; i < grid.filas(); ++i)
        if (grid.id(i) == i + 1 && grid.texto(i, 1) == QStringLiteral("Cliente %1").arg(i + 1)) ++en_orden;
    return en_orden;
}

// The messages shown, and how many of them while a statement waited.
// A connection that would wait a minute, and what it made of one read of it tried inside
// the wait for another workstation: "no corrió", "esperando", "leyó" or the error told.
struct LecturaDentroDeLaEspera {
    explicit LecturaDentroDeLaEspera(const QString& ruta)
    {
        const int espera = ConexionBD::espera_bloqueo();
        ConexionBD::espera_bloqueo(60000);
        larga.abrir(ruta);
        ConexionBD::espera_bloqueo(espera);
        larga.consulta(QStringLiteral("select count(*) from provincias")); // its schema, before the hold
        vigilar_durante_esperas(&reloj);
        QObject::connect(&reloj, &QTimer::timeout, [this] {
            if (dentro != QStringLiteral("no corrió") || !pantalla_retenida()) return;
            dentro = QStringLiteral("esperando");
            try {
                larga.consulta(QStringLiteral("select count(*) from provincias"));
                dentro = QStringLiteral("leyó");
            } catch (const ErrorBD& e) {
                dentro = e.descripcion();
            }
        });
        reloj.start(5);
    }
    ConexionBD larga;
    QString dentro = QStringLiteral("no corrió");
    QTimer reloj;
};

struct MensajesContados : MensajesPrueba {
    int en_la_espera = 0;
    Respuesta mostrar(const QString& texto, Botones botones, Icono icono, const QString& titulo) override
    {
        if (pantalla_retenida()) ++en_la_espera;
        return MensajesPrueba::mostrar(texto, botones, icono, titulo);
    }
};

// A list of a shown screen filled by parts while another workstation holds the database
// (its write, so that even the list's first read waits): the list waits, then holds
// every row of the table, once and in order, as the model and the view count them, and
// no message was shown.
TEST_F(EsperaSinPrograma, UnaListaPorPartesDetrasDeOtroPuestoSaleEnteraYEnOrden)
{
    struct Caso {
        int filas;
        int retencion_ms;
    };
    // Fewer rows than one part the view asks for, and several parts.
    const Caso casos[] = {{ModeloLista::kPorPeticion / 2, 50},
                          {ModeloLista::kPorPeticion / 2, 2000},
                          {ModeloLista::kPorPeticion * 3 + 17, 50},
                          {ModeloLista::kPorPeticion * 3 + 17, 2000}};
    OtroPuesto otro(conexion().ruta());
    const Vigia vigia_prueba("a list filled by parts behind another workstation", 120);
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.filas) + " rows, held " + std::to_string(c.retencion_ms) + " ms");
        crear_clientes(c.filas);
        mensajes.vistos.clear();
        PantallaLista p;
        GridLista* grid = p.grid;

        ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
        EsperaVigilada vigia;
        vigia.soltar = [&] { otro.enviar(QStringLiteral("ROLLBACK")); };
        vigia.soltar_a_ms = c.retencion_ms;
        vigia.empezar();
        grid->llenar_lista(lista_clientes(), {.por_partes = true});
        EXPECT_EQ(otro.respuesta(), "ok");
        EXPECT_GT(vigia.vueltas, 0) << "the list did not wait for the other workstation";
        // The rest is read in idle time.
        atender_hasta([&] { return !grid->modelo()->pendiente(); });
        QCoreApplication::processEvents();

        EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
        EXPECT_TRUE(p.pantalla.isVisible());
        EXPECT_EQ(grid->filas(), c.filas);
        EXPECT_EQ(grid->model()->rowCount(), c.filas);
        EXPECT_EQ(grid->verticalHeader()->count(), c.filas);
        EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from lista_espera")).valor(0, 0).toInt(), c.filas);
        EXPECT_EQ(filas_en_orden(*grid), c.filas) << "rows missing, repeated or out of order";
    }
}

// Another workstation holds the database while this one reads, `ms` ms; `durante` runs in
// the wait (from the watch's timer), at its first turn.
void leer_detras_de_otro_puesto(OtroPuesto& otro, int ms, const std::function<void()>& durante = {})
{
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("ROLLBACK")); };
    vigia.soltar_a_ms = ms;
    bool hecho = !durante;
    QTimer en_la_espera;
    vigilar_durante_esperas(&en_la_espera);
    QObject::connect(&en_la_espera, &QTimer::timeout, [&] {
        if (!hecho && pantalla_retenida()) {
            hecho = true;
            durante();
        }
    });
    en_la_espera.start(5);
    vigia.empezar();
    EXPECT_NO_THROW(abrir_consulta(QStringLiteral("select count(*) from provincias")));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_GT(vigia.vueltas, 0) << "the read did not wait for the other workstation";
    EXPECT_TRUE(hecho) << "nothing ran inside the wait";
}

// The program's timers of every kind, started before the wait and due during it, fire
// only after the statement, once each.
TEST_F(EsperaSinPrograma, UnTemporizadorPuestoAntesDeLaEsperaSaltaDespues)
{
    OtroPuesto otro(conexion().ruta());
    int en_la_espera = 0;
    std::vector<QString> saltos;
    const auto salta = [&](const QString& cual) {
        if (pantalla_retenida()) ++en_la_espera;
        saltos.push_back(cual);
    };
    QTimer una_vez;
    una_vez.setSingleShot(true);
    QObject::connect(&una_vez, &QTimer::timeout, [&] { salta(QStringLiteral("una vez")); });
    una_vez.start(1);
    QTimer repetido;
    QObject::connect(&repetido, &QTimer::timeout, [&] {
        repetido.stop();
        salta(QStringLiteral("repetido"));
    });
    repetido.start(0);
    QObject contexto;
    QTimer::singleShot(1, &contexto, [&] { salta(QStringLiteral("singleShot")); });
    leer_detras_de_otro_puesto(otro, 300);
    EXPECT_EQ(en_la_espera, 0) << "a timer fired inside the wait";
    atender_hasta([&] { return saltos.size() >= 3; }, 5000);
    QCoreApplication::processEvents();
    std::sort(saltos.begin(), saltos.end());
    EXPECT_EQ(saltos, (std::vector<QString>{QStringLiteral("repetido"), QStringLiteral("singleShot"),
                                            QStringLiteral("una vez")}));
}

// A deferred call posted before the wait, and one posted inside it, run after the
// statement, once each and in the order posted; a deferred delete likewise.
TEST_F(EsperaSinPrograma, UnaLlamadaDiferidaAntesDeLaEsperaSeHaceDespuesUnaVez)
{
    OtroPuesto otro(conexion().ruta());
    QObject contexto;
    std::vector<int> hechas;
    int en_la_espera = 0;
    const auto llamada = [&](int n) {
        return [&, n] {
            if (pantalla_retenida()) ++en_la_espera;
            hechas.push_back(n);
        };
    };
    diferir(&contexto, llamada(1));
    diferir(&contexto, llamada(2));
    QPointer<QObject> borrado = new QObject;
    borrado->deleteLater();
    // One deleted from inside the wait, as a handler run there would.
    QPointer<QObject> borrado_dentro = new QObject;
    leer_detras_de_otro_puesto(otro, 300, [&] {
        diferir(&contexto, llamada(3));
        borrado_dentro->deleteLater();
    });
    EXPECT_EQ(en_la_espera, 0) << "a deferred call ran inside the wait";
    EXPECT_TRUE(hechas.empty());
    EXPECT_FALSE(borrado.isNull()) << "a deferred delete ran inside the wait";
    EXPECT_FALSE(borrado_dentro.isNull()) << "a delete deferred inside the wait ran there";
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(hechas, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(borrado.isNull()) << "the deferred delete was lost";
    EXPECT_TRUE(borrado_dentro.isNull()) << "the delete deferred inside the wait was lost";
    // A call whose context is gone runs no more.
    auto* ido = new QObject;
    diferir(ido, llamada(4));
    delete ido;
    QCoreApplication::processEvents();
    EXPECT_EQ(hechas.size(), 3u);
}

// The close box as the window system hands it: a close at the screen's window that came
// from no close() of the program.
void pulsar_casilla(QWidget& pantalla)
{
    QCloseEvent cierre;
    QCoreApplication::sendEvent(pantalla.windowHandle(), &cierre);
}

// The window system closes a screen (its close box) while a statement waits: the screen
// stays open. The same close after the wait closes it.
TEST_F(EsperaSinPrograma, LaCasillaDeCerrarDuranteLaEsperaNoCierraLaPantalla)
{
    OtroPuesto otro(conexion().ruta());
    QDialog pantalla;
    pantalla.resize(300, 200);
    pantalla.show();
    esperar_en_pantalla(&pantalla);
    ASSERT_TRUE(pantalla.windowHandle());
    leer_detras_de_otro_puesto(otro, 300, [&] { pulsar_casilla(pantalla); });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(pantalla.isVisible()) << "the close box closed the screen inside the wait";
    pulsar_casilla(pantalla);
    QCoreApplication::processEvents();
    EXPECT_FALSE(pantalla.isVisible()) << "the window system's close does not reach the screen";
}

// The program closes its own dialogs inside a wait (accepted, rejected, closed): each
// closes there, with its result, as it would outside the wait.
TEST_F(EsperaSinPrograma, UnDialogoQueElProgramaCierraDentroDeLaEsperaSeCierra)
{
    OtroPuesto otro(conexion().ruta());
    QDialog aceptado, rechazado, cerrado;
    int aceptar = -1, rechazar = -1;
    QObject::connect(&aceptado, &QDialog::finished, [&](int r) { aceptar = r; });
    QObject::connect(&rechazado, &QDialog::finished, [&](int r) { rechazar = r; });
    for (QDialog* d : {&aceptado, &rechazado, &cerrado}) {
        d->resize(200, 100);
        d->show();
        esperar_en_pantalla(d);
    }
    bool cerrados_dentro = false;
    leer_detras_de_otro_puesto(otro, 300, [&] {
        aceptado.accept();
        rechazado.reject();
        cerrado.close();
        cerrados_dentro = !aceptado.isVisible() && !rechazado.isVisible() && !cerrado.isVisible();
    });
    EXPECT_TRUE(cerrados_dentro) << "a dialog the program closed stayed on screen inside the wait";
    QCoreApplication::processEvents();
    EXPECT_FALSE(aceptado.isVisible());
    EXPECT_FALSE(rechazado.isVisible());
    EXPECT_FALSE(cerrado.isVisible());
    EXPECT_EQ(aceptar, QDialog::Accepted);
    EXPECT_EQ(rechazar, QDialog::Rejected);
}

// A statement that meets the same lock inside a wait (on a connection that would wait a
// minute) gives up when the first wait does: one wait never outlasts the limit set. The
// other workstation lets go only after many times that limit.
TEST_F(EsperaSinPrograma, UnaSentenciaDentroDeLaEsperaNoAlargaElPlazo)
{
    OtroPuesto otro(conexion().ruta());
    const QString ruta = conexion().ruta();
    const int espera = ConexionBD::espera_bloqueo();
    ConexionBD::espera_bloqueo(600);
    conexion().abrir(ruta);
    ConexionBD::espera_bloqueo(espera);
    LecturaDentroDeLaEspera lectura(ruta);

    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("ROLLBACK")); };
    vigia.soltar_a_ms = 20000;
    vigia.empezar();
    QString fuera = QStringLiteral("leyó");
    try {
        abrir_consulta(QStringLiteral("select count(*) from provincias"));
    } catch (const ErrorBD& e) {
        fuera = e.descripcion();
    }
    const bool solto = !vigia.soltar;
    if (!solto) otro.enviar(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_FALSE(solto) << "the wait lasted until the other workstation let go";
    EXPECT_TRUE(lectura.dentro.startsWith(QStringLiteral("La base de datos está ocupada")))
        << lectura.dentro.toStdString();
    EXPECT_TRUE(fuera.startsWith(QStringLiteral("La base de datos está ocupada"))) << fuera.toStdString();
    EXPECT_EQ(ventana_cargando(), nullptr);
    conexion().abrir(ruta);
}

// A statement that meets the same lock inside a wait, on a connection that would wait a
// minute, waits within what is left of the first wait's limit rather than giving up at
// once: the other workstation lets go while it waits, and it reads, as the first does.
TEST_F(EsperaSinPrograma, UnaSentenciaDentroDeLaEsperaEsperaDentroDelPlazoDeLaPrimera)
{
    OtroPuesto otro(conexion().ruta());
    LecturaDentroDeLaEspera lectura(conexion().ruta());
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    bool soltado = false;
    QTimer en_la_segunda;
    vigilar_durante_esperas(&en_la_segunda);
    // Inside the second wait: the other workstation lets go.
    QObject::connect(&en_la_segunda, &QTimer::timeout, [&] {
        if (soltado || lectura.dentro != QStringLiteral("esperando")) return;
        soltado = true;
        otro.enviar(QStringLiteral("ROLLBACK"));
    });
    en_la_segunda.start(5);
    const Vigia vigia_prueba("a statement inside a wait", 120);
    QString fuera = QStringLiteral("leyó");
    try {
        abrir_consulta(QStringLiteral("select count(*) from provincias"));
    } catch (const ErrorBD& e) {
        fuera = e.descripcion();
    }
    if (!soltado) otro.enviar(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_EQ(lectura.dentro, QStringLiteral("leyó")) << lectura.dentro.toStdString();
    EXPECT_EQ(fuera, QStringLiteral("leyó")) << fuera.toStdString();
}

// Each kind of question asked inside a wait is answered, unseen, as declined (a plain
// message is told after the wait): nobody could answer it there.
TEST_F(EsperaSinPrograma, CadaPreguntaDentroDeLaEsperaSeContestaComoDeclinada)
{
    MensajesContados vistos;
    usar_servicio_mensajes(&vistos);
    const struct {
        Botones botones;
        Respuesta respuesta;
    } casos[] = {{Botones::Aceptar, Respuesta::Aceptar},
                 {Botones::AceptarCancelar, Respuesta::Cancelar},
                 {Botones::SiNo, Respuesta::No},
                 {Botones::SiNoCancelar, Respuesta::Cancelar},
                 {Botones::SiNoPorDefectoNo, Respuesta::No}};
    // Shown, each would be answered otherwise.
    vistos.responder({Respuesta::Si, Respuesta::Si, Respuesta::Si, Respuesta::Si, Respuesta::Si});
    std::vector<Respuesta> dadas;
    OtroPuesto otro(conexion().ruta());
    leer_detras_de_otro_puesto(otro, 300, [&] {
        for (const auto& c : casos) dadas.push_back(mensaje(QStringLiteral("¿Seguir?"), c.botones));
    });
    EXPECT_EQ(vistos.en_la_espera, 0) << "a question was shown inside the wait";
    ASSERT_EQ(dadas.size(), std::size(casos));
    for (size_t i = 0; i < dadas.size(); ++i) EXPECT_EQ(dadas[i], casos[i].respuesta) << "case " << i;
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(vistos.textos(), QStringList{QStringLiteral("¿Seguir?")});
    usar_servicio_mensajes(&mensajes);
}

// A save on a screen whose list (`consulta`) is still read by parts, behind another
// workstation's write that lets go `ms` after the save began. `en_la_espera` runs at
// each turn of the wait, `antes` once the list's first rows are read, before the save.
// Gives the save's failure, or nothing.
QString guardar_con_lista_a_medio_leer(PantallaLista& p, const ConsultaLista& consulta, int ms,
                                       const std::function<void()>& en_la_espera = {},
                                       const std::function<void()>& antes = {})
{
    // A list given a cursor of the shared connection, read by parts on the screens' thread.
    try {
        p.grid->llenar_por_partes(abrir_cursor(consulta.sql, consulta.params));
    } catch (const ErrorBD& e) {
        ADD_FAILURE() << e.descripcion().toStdString();
    }
    EXPECT_TRUE(p.grid->modelo()->pendiente());
    if (antes) antes();
    OtroPuesto otro(conexion().ruta());
    otro_puesto_escribiendo(otro);
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("COMMIT")); };
    vigia.soltar_a_ms = ms;
    QTimer mira;
    vigilar_durante_esperas(&mira);
    QObject::connect(&mira, &QTimer::timeout, [&] {
        if (pantalla_retenida() && en_la_espera) en_la_espera();
    });
    mira.start(1);
    vigia.empezar();
    QString fallo;
    try {
        ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Espera')"));
    } catch (const ErrorBD& e) {
        fallo = e.descripcion();
    }
    if (vigia.soltar) otro.enviar(QStringLiteral("COMMIT"));
    EXPECT_EQ(otro.respuesta(), "ok");
    return fallo;
}

// The list read fails (an overflow in its 5001st row) while the wait lets it go: the
// save goes on, and the failure is told once, after the wait. Told inside it, the list's
// handler would close the wait's own window there.
TEST_F(EsperaSinPrograma, UnaListaQueFallaAlSoltarlaSeDiceUnaVezTrasLaEspera)
{
    MensajesContados vistos;
    usar_servicio_mensajes(&vistos);
    crear_clientes(6000);
    PantallaLista p;
    int dichos = 0, dichos_en_la_espera = 0;
    QObject::connect(p.grid->modelo(), &ModeloLista::error_lectura, [&] {
        ++dichos;
        if (pantalla_retenida()) ++dichos_en_la_espera;
    });
    const ConsultaLista falla{QStringLiteral("select id, nombre || substr('', abs(case when id > 5000 then "
                                             "-9223372036854775807 - 1 else 0 end)) from lista_espera order by id"),
                              {}};
    const QString fallo = guardar_con_lista_a_medio_leer(p, falla, 600);
    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_FALSE(p.grid->modelo()->pendiente());
    EXPECT_EQ(vistos.en_la_espera, 0) << "the failure was shown inside the wait";
    EXPECT_EQ(dichos_en_la_espera, 0) << "the failure was told inside the wait";
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(dichos, 1);
    ASSERT_EQ(vistos.vistos.size(), 1u) << vistos.textos().join(u'|').toStdString();
    EXPECT_TRUE(vistos.ultimo().texto.startsWith(QStringLiteral("Ocurrió un Error: ")))
        << vistos.ultimo().texto.toStdString();
    usar_servicio_mensajes(&mensajes);
}

// A loading window shown before the save, its bar at its start: the rows the wait reads
// while it lets the list go do not move it.
TEST_F(EsperaSinPrograma, LasFilasLeidasEnLaEsperaNoMuevenLaBarra)
{
    crear_clientes(6000);
    PantallaLista p;
    g_comun.total_registros = QStringLiteral("100000");
    mostrar_cargando();
    // The bar where the list's first rows, read before the save, put it (read before the
    // save: the wait's first part may be let go before its first turn is seen).
    int antes = -1;
    const QString fallo = guardar_con_lista_a_medio_leer(p, lista_clientes(), 600, {},
                                                         [&] { antes = valor_cargando(); });
    ASSERT_GE(antes, 0);
    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_EQ(p.grid->filas(), 6000);
    EXPECT_EQ(valor_cargando(), antes) << "the rows read in the wait moved the bar";
    cerrar_cargando();
}

// The wait's limit runs from its start, also while it lets go of the lists of its own: a
// wait that has spent its limit by then gives up at the other workstation's first
// refusal, though it lets go a moment later.
TEST_F(EsperaSinPrograma, ElPlazoCuentaDesdeQueEmpiezaLaEsperaAlSoltarLasListas)
{
    const QString ruta = conexion().ruta();
    const int espera = ConexionBD::espera_bloqueo();
    const int limite = 1000;
    ConexionBD::espera_bloqueo(limite);
    conexion().abrir(ruta);
    ConexionBD::espera_bloqueo(espera);
    crear_clientes(6000);
    PantallaLista p;
    bool lento = false;
    // The wait's first turn outlasts the limit, before the list is let go; the other
    // workstation lets go well before a limit counted from the let-go's end would run out.
    const QString fallo = guardar_con_lista_a_medio_leer(p, lista_clientes(), limite * 9 / 5, [&] {
        if (std::exchange(lento, true)) return;
        QThread::msleep(limite + 100);
    });
    EXPECT_TRUE(lento);
    EXPECT_TRUE(fallo.startsWith(QStringLiteral("La base de datos está ocupada"))) << fallo.toStdString();
    conexion().abrir(ruta);
}

// A list filled by parts behind a hold that outlasts the wait set: the failure's message
// comes once, after the wait (where the user's keys and clicks reach it again), never
// from inside it.
TEST_F(EsperaSinPrograma, PasadoElPlazoElMensajeLlegaDespuesDeLaEspera)
{
    MensajesContados vistos;
    usar_servicio_mensajes(&vistos);
    crear_clientes(5000);
    const QString ruta = conexion().ruta();
    const int espera = ConexionBD::espera_bloqueo();
    // The program's limit (its reader's connection opens with it as the shared one did).
    ConexionBD::espera_bloqueo(600);
    conexion().abrir(ruta);
    PantallaLista p;
    GridLista* grid = p.grid;
    OtroPuesto otro(ruta);
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("ROLLBACK")); };
    vigia.soltar_a_ms = 30 * 600;
    vigia.empezar();
    EXPECT_FALSE(grid->llenar_lista(lista_clientes(), {.por_partes = true}));
    ConexionBD::espera_bloqueo(espera);
    QCoreApplication::processEvents();
    const bool solto = !vigia.soltar;
    if (!solto) otro.enviar(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_FALSE(solto) << "the wait lasted until the other workstation let go";
    EXPECT_EQ(vistos.en_la_espera, 0) << "a message was shown inside the wait";
    ASSERT_EQ(vistos.vistos.size(), 1u) << vistos.textos().join(u'|').toStdString();
    EXPECT_TRUE(vistos.ultimo().texto.startsWith(QStringLiteral("Ocurrió un Error: La base de datos está ocupada")))
        << vistos.ultimo().texto.toStdString();
    usar_servicio_mensajes(&mensajes);
    conexion().abrir(ruta);
}

// A save while one of this workstation's lists is still read by parts (its read open),
// behind another workstation's write: the engine refuses it at once (neither could go
// on), so the list is read to its end first, and the save waits for the other one.
TEST_F(EsperaSinPrograma, UnaEscrituraConUnaListaAMedioLeerEsperaAlOtroPuesto)
{
    crear_clientes(6000);
    PantallaLista p;
    GridLista* grid = p.grid;
    // A list given a cursor of the shared connection, read by parts on the screens' thread.
    grid->llenar_por_partes(abrir_cursor(lista_clientes().sql));
    ASSERT_TRUE(grid->modelo()->pendiente());
    OtroPuesto otro(conexion().ruta());
    ASSERT_NO_FATAL_FAILURE(otro_puesto_escribiendo(otro));
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("COMMIT")); };
    vigia.soltar_a_ms = 1000;
    vigia.empezar();
    QString fallo;
    try {
        ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Espera')"));
    } catch (const ErrorBD& e) {
        fallo = e.descripcion();
    }
    const bool solto = !vigia.soltar;
    if (!solto) otro.enviar(QStringLiteral("COMMIT"));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_TRUE(solto) << "the save did not wait for the other workstation";
    EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from provincias where provincia in ('Espera', 'Otro')"))
                  .valor(0, 0)
                  .toInt(),
              2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_FALSE(grid->modelo()->pendiente());
    EXPECT_EQ(grid->filas(), 6000);
    EXPECT_EQ(grid->verticalHeader()->count(), 6000);
}

// The list's ids through pausa_fila(id), which rests a millisecond on every thousandth
// row: however fast the machine, reading them all takes many parts of a let-go.
void poner_pausa_fila()
{
    const auto pausa = [](sqlite3_context* ctx, int, sqlite3_value** v) {
        if (sqlite3_value_int64(v[0]) % 1000 == 0) QThread::msleep(1);
        sqlite3_result_value(ctx, v[0]);
    };
    ASSERT_EQ(sqlite3_create_function(conexion().manejador(), "pausa_fila", 1, SQLITE_UTF8, nullptr, pausa, nullptr,
                                      nullptr),
              SQLITE_OK);
}
ConsultaLista lista_con_pausas()
{
    return {QStringLiteral("select pausa_fila(id), nombre from lista_espera order by id"), {}};
}

// A save while a shown list of many rows is still read by parts, behind another
// workstation's write: letting go of the list's read is part of the wait, in parts with
// the window system turning between them (the list grows from one turn to the next), the
// save gets in once the other workstation lets go, and the list holds every row, once
// and in order.
TEST_F(EsperaSinPrograma, SoltarUnaListaAMedioLeerEsParteDeLaEsperaYLasVentanasSiguen)
{
    const int filas = 600000;
    crear_clientes(filas);
    ASSERT_NO_FATAL_FAILURE(poner_pausa_fila());
    PantallaLista p;
    GridLista* grid = p.grid;
    // A cursor of the shared connection (pausa_fila is that connection's), read by parts.
    grid->llenar_por_partes(abrir_cursor(lista_con_pausas().sql));
    ASSERT_TRUE(grid->modelo()->pendiente());
    OtroPuesto otro(conexion().ruta());
    ASSERT_NO_FATAL_FAILURE(otro_puesto_escribiendo(otro));
    // Each turn of the wait: the rows the list holds while it is let go; once it is read
    // whole, the other workstation lets go.
    std::vector<int> mientras_se_suelta;
    bool soltado = false;
    QTimer mira;
    vigilar_durante_esperas(&mira);
    QObject::connect(&mira, &QTimer::timeout, [&] {
        if (!pantalla_retenida()) return;
        if (grid->modelo()->pendiente()) {
            mientras_se_suelta.push_back(grid->filas());
        } else if (!soltado) {
            soltado = true;
            otro.enviar(QStringLiteral("COMMIT"));
        }
    });
    mira.start(1);
    const Vigia vigia_prueba("a save beside a list read by parts", 120);
    QString fallo;
    try {
        ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Espera')"));
    } catch (const ErrorBD& e) {
        fallo = e.descripcion();
    }
    mira.stop();
    if (!soltado) otro.enviar(QStringLiteral("COMMIT"));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_TRUE(soltado) << "the save did not wait for the other workstation once the list was let go";
    mientras_se_suelta.erase(std::unique(mientras_se_suelta.begin(), mientras_se_suelta.end()),
                             mientras_se_suelta.end());
    EXPECT_GE(mientras_se_suelta.size(), 2u)
        << "the windows stood still while the list was let go: " << ::testing::PrintToString(mientras_se_suelta);
    EXPECT_TRUE(std::is_sorted(mientras_se_suelta.begin(), mientras_se_suelta.end()));
    EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from provincias where provincia in ('Espera', 'Otro')"))
                  .valor(0, 0)
                  .toInt(),
              2);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_FALSE(grid->modelo()->pendiente());
    ASSERT_EQ(grid->filas(), filas);
    EXPECT_EQ(grid->verticalHeader()->count(), filas);
    EXPECT_EQ(filas_en_orden(*grid), filas) << "rows missing, repeated or out of order";
}

// A worker's commit (trabajo_aparte) while a shown list of 600,000 rows is half read
// (its read open on the shared connection): the screens' thread lets go of the list in
// parts with its turns (the list grows from one turn to the next), the worker's commit
// gets in, and the list holds every row once and in order.
TEST_F(EsperaSinPrograma, UnaListaAMedioLeerNoDetieneLaConfirmacionDeUnTrabajoAparte)
{
    const int filas = 600000;
    crear_clientes(filas);
    ASSERT_NO_FATAL_FAILURE(poner_pausa_fila());
    PantallaLista p;
    GridLista* grid = p.grid;
    // A cursor of the shared connection (pausa_fila is that connection's), read by parts.
    grid->llenar_por_partes(abrir_cursor(lista_con_pausas().sql));
    ASSERT_TRUE(grid->modelo()->pendiente());
    std::vector<int> mientras_se_suelta;
    QTimer mira;
    vigilar_durante_esperas(&mira);
    QObject::connect(&mira, &QTimer::timeout, [&] {
        if (trabajo_aparte_en_curso() && grid->modelo()->pendiente()) mientras_se_suelta.push_back(grid->filas());
    });
    mira.start(1);
    const Vigia vigia_prueba("a worker's commit beside a half-read list", 120);
    QString fallo;
    try {
        trabajo_aparte(QString(), [&](AvanceTrabajo&) {
            Transaccion t(conexion());
            ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Aparte')"));
            t.confirmar();
        });
    } catch (const ErrorBD& e) {
        fallo = e.descripcion();
    }
    mira.stop();
    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from provincias where provincia = 'Aparte'"))
                  .valor(0, 0)
                  .toInt(),
              1);
    mientras_se_suelta.erase(std::unique(mientras_se_suelta.begin(), mientras_se_suelta.end()),
                             mientras_se_suelta.end());
    EXPECT_GE(mientras_se_suelta.size(), 2u)
        << "the windows stood still while the list was let go: " << ::testing::PrintToString(mientras_se_suelta);
    EXPECT_FALSE(grid->modelo()->pendiente());
    ASSERT_EQ(grid->filas(), filas);
    EXPECT_EQ(grid->verticalHeader()->count(), filas);
    EXPECT_EQ(filas_en_orden(*grid), filas) << "rows missing, repeated or out of order";
}

// Another workstation's write held when a worker (trabajo_aparte) wants to write: the
// loading window tells the wait as a statement of the screens' thread does, a click goes
// to no one, and the worker's write gets in once the other workstation commits. Past the
// limit, the worker's error is the busy database's, thrown once after the hold, and
// nothing of its write is left.
TEST_F(EsperaSinPrograma, UnTrabajoAparteEsperaLaEscrituraDeOtroPuestoConSuVentana)
{
    OtroPuesto otro(conexion().ruta());
    ASSERT_NO_FATAL_FAILURE(otro_puesto_escribiendo(otro));
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("COMMIT")); };
    vigia.soltar_a_ms = 20000;
    vigia.soltar_tras_vueltas = 10;
    vigia.empezar();
    const Vigia vigia_prueba("a worker behind another workstation's write", 120);
    const auto escribir = [](const char* provincia) {
        trabajo_aparte(QString(), [&](AvanceTrabajo&) {
            Transaccion t(conexion());
            ejecutar_sql(QStringLiteral("insert into provincias (provincia) values (?)"),
                         {QString::fromUtf8(provincia)});
            t.confirmar();
        });
    };
    const auto cuantas = [](const char* provincia) {
        return abrir_consulta(QStringLiteral("select count(*) from provincias where provincia = ?"),
                              {QString::fromUtf8(provincia)})
            .valor(0, 0)
            .toInt();
    };
    QString fallo;
    try {
        escribir("Aparte");
    } catch (const ErrorBD& e) {
        fallo = e.descripcion();
    }
    const bool solto = !vigia.soltar;
    if (!solto) otro.enviar(QStringLiteral("COMMIT"));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_TRUE(vigia.ventana) << "the loading window did not tell the wait";
    EXPECT_TRUE(solto) << "the worker did not wait for the other workstation";
    EXPECT_EQ(cuantas("Aparte"), 1);
    EXPECT_EQ(cuantas("Otro"), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(vigia.pulsaciones, 0) << "a click during the wait reached the screen";

    // Past the limit.
    const int espera = ConexionBD::espera_bloqueo();
    ConexionBD::espera_bloqueo(1500);
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN IMMEDIATE")), "ok");
    int capturas = 0;
    fallo.clear();
    try {
        escribir("Tarde");
    } catch (const ErrorBD& e) {
        ++capturas;
        fallo = e.descripcion();
    }
    ConexionBD::espera_bloqueo(espera);
    EXPECT_EQ(otro.pedir(QStringLiteral("ROLLBACK")), "ok");
    EXPECT_EQ(capturas, 1);
    EXPECT_TRUE(fallo.startsWith(QStringLiteral("La base de datos está ocupada"))) << fallo.toStdString();
    EXPECT_EQ(cuantas("Tarde"), 0);
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
}

// A message asked for inside a wait, and an exception thrown by a call of Qt's own that
// runs there, are told after the wait, once each and in order; the statement goes on
// meanwhile. A question there is not shown (nobody could answer it) and is taken as No.
TEST_F(EsperaSinPrograma, UnMensajeOUnErrorDentroDeLaEsperaSeDicenDespues)
{
    MensajesContados vistos;
    usar_servicio_mensajes(&vistos);
    OtroPuesto otro(conexion().ruta());
    QObject contexto;
    Respuesta pregunta = Respuesta::Si;
    leer_detras_de_otro_puesto(otro, 600, [&] {
        mensaje(QStringLiteral("Primero"));
        QMetaObject::invokeMethod(
            &contexto, [] { throw ErrorBD(QStringLiteral("lanzado en la espera")); }, Qt::QueuedConnection);
        pregunta = mensaje(QStringLiteral("¿Seguir?"), Botones::SiNo, Icono::Pregunta);
    });
    EXPECT_EQ(vistos.en_la_espera, 0) << "a message was shown inside the wait";
    EXPECT_EQ(pregunta, Respuesta::No);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(vistos.textos(),
              (QStringList{QStringLiteral("Primero"), QStringLiteral("Ocurrió un Error: lanzado en la espera")}));
    usar_servicio_mensajes(&mensajes);
}

// A view's request for more rows inside a wait (the list's own first read waits for
// another workstation) is read after it: the list comes whole and in order, with no
// message.
TEST_F(EsperaSinPrograma, UnaPeticionDeFilasDentroDeLaEsperaSeLeeDespues)
{
    const int filas = ModeloLista::kPorPeticion * 3 + 17;
    crear_clientes(filas);
    PantallaLista p;
    GridLista* grid = p.grid;
    OtroPuesto otro(conexion().ruta());
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    int pedidas = 0;
    QTimer mira;
    vigilar_durante_esperas(&mira);
    QObject::connect(&mira, &QTimer::timeout, [&] {
        if (!pantalla_retenida() || !grid->modelo()->canFetchMore({})) return;
        ++pedidas;
        grid->modelo()->fetchMore({});
    });
    mira.start(1);
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("ROLLBACK")); };
    vigia.soltar_a_ms = 300;
    vigia.empezar();
    grid->llenar_lista(lista_clientes(), {.por_partes = true});
    mira.stop();
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_GT(pedidas, 0) << "the view asked for no rows inside the wait";
    atender_hasta([&] { return !grid->modelo()->pendiente(); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
    EXPECT_EQ(grid->model()->rowCount(), filas);
    EXPECT_EQ(grid->verticalHeader()->count(), filas);
    ASSERT_EQ(grid->filas(), filas);
    EXPECT_EQ(filas_en_orden(*grid), filas) << "rows missing, repeated or out of order";
}

// The program defers its calls through one road, which a wait can hold (the stand-still
// log's beat aside, which only measures, and the hold's own giving back of the user's
// input): no queued
// connection, invokeMethod, zero-time singleShot or posted event of its own elsewhere.
TEST_F(EsperaSinPrograma, ElProgramaNoDifiereLlamadasPorOtroCamino)
{
    const QRegularExpression otro_camino(
        QStringLiteral(R"(QueuedConnection|invokeMethod|singleShot\(\s*0\s*,|postEvent\s*\()"));
    QStringList hallados;
    QDirIterator it(QStringLiteral(VELMORA_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    int leidos = 0;
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (ruta.contains(QStringLiteral("data/llamada_diferida."))) continue; // the road itself
        // The stand-still log's beat runs nothing of the program and must pass a wait.
        if (ruta.contains(QStringLiteral("core/registro_paradas.cpp"))) continue;
        // The hold gives back the user's input it kept for after a read, once it is over.
        if (ruta.contains(QStringLiteral("core/pantalla_retenida.cpp"))) continue;
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        ++leidos;
        const QString texto = QString::fromUtf8(f.readAll());
        if (texto.contains(otro_camino)) hallados << ruta;
    }
    EXPECT_GT(leidos, 100);
    EXPECT_TRUE(hallados.isEmpty()) << hallados.join(u' ').toStdString();
}

} // namespace
} // namespace velmora::prueba
