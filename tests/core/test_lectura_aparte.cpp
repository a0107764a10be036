// Reads beside the windows (core/lectura_aparte.h): a list's rows and a picker's entries
// are read on a reader with a connection of its own while the screens' thread keeps
// turning; another workstation's write commits while a list is still being shown, and
// the list holds the rows of one moment; a list behind another workstation's hold comes
// whole once it lets go.
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/otro_puesto.h"
#include "support/pantalla_lista.h"
#include "support/puerta.h"
#include "support/pulsar.h"
#include "support/vigia.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace velmora::prueba {
namespace {

class LecturaAparteTest : public EntornoPrueba {};

// A table of `filas` clients, ids 1..filas ("Cliente <id>"), made anew.
void crear_clientes(int filas)
{
    ejecutar_sql(QStringLiteral("drop table if exists lista_aparte"));
    ejecutar_sql(QStringLiteral("create table lista_aparte (id integer primary key, nombre text)"));
    ejecutar_sql(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                                "insert into lista_aparte select i, 'Cliente ' || i from n"),
                 {filas});
}

ConsultaLista lista_clientes() { return {QStringLiteral("select id, nombre from lista_aparte order by id"), {}}; }

// How many rows of the list, from the first, are the table's, once each and in order.
int filas_en_orden(const GridLista& grid)
{
    int en_orden = 0;
    for (int i = 0; i < grid.filas(); ++i)
        if (grid.id(i) == i + 1 && grid.texto(i, 1) == QStringLiteral("Cliente %1").arg(i + 1)) ++en_orden;
    return en_orden;
}

template <class F>
void atender_hasta(F&& hecho, int ms = 60000)
{
    QElapsedTimer reloj;
    reloj.start();
    while (!hecho() && reloj.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The screens' thread turning while a read runs: after 20 turns it opens the gate; a click
// on a screen behind, held by the window system for the program at the fifth, must act
// only once the read is over, as after a read on the screens' own thread.
struct Turnos {
    explicit Turnos(Puerta& p) : puerta(p)
    {
        vigilar_durante_esperas(&reloj);
        QObject::connect(&reloj, &QTimer::timeout, [this] {
            if (!trabajo_aparte_en_curso()) return;
            ++vueltas;
            if (vueltas == 5) encolar_clic(vigia.boton);
            if (vigia.pulsaciones > 0) pulsada_durante = true;
            if (vueltas >= 20 && !puerta.abierta) puerta.abrir();
        });
        reloj.start(1);
    }
    Puerta& puerta;
    EsperaVigilada vigia;
    QTimer reloj;
    int vueltas = 0;
    bool pulsada_durante = false;
};

// A read that cannot be cut (here, a gate) does not stand the windows still: a list,
// whole or by parts, and a picker's entries are read on a thread and connection not the
// screens', which turn meanwhile; the rows come whole and in order, and a click made
// meanwhile acts once, after the read.
TEST_F(LecturaAparteTest, LaLecturaCorreAparteMientrasLasVentanasSiguen)
{
    const int filas = 3 * 4096 + 17;
    crear_clientes(filas);
    sqlite3* compartida = conexion().manejador();
    const Vigia vigia_prueba("a read beside the windows", 120);
    for (const bool por_partes : {false, true}) {
        SCOPED_TRACE(por_partes ? "by parts" : "whole");
        PantallaLista p;
        Puerta puerta;
        Turnos turnos(puerta);
        bool abierta = false;
        QThread* hilo = nullptr;
        sqlite3* del_lector = nullptr;
        const bool bien = p.grid->llenar_lista(
            [&] {
                hilo = QThread::currentThread();
                del_lector = conexion().manejador();
                abierta = puerta.esperar();
                const ConsultaLista q = lista_clientes();
                return abrir_cursor(q.sql, q.params);
            },
            {.por_partes = por_partes});
        turnos.reloj.stop();
        EXPECT_FALSE(turnos.pulsada_durante) << "a click acted during the read";
        EXPECT_EQ(turnos.vigia.pulsaciones, 0) << "a click acted during the read";
        EXPECT_TRUE(bien);
        EXPECT_TRUE(abierta) << "the read ran on the screens' thread";
        EXPECT_GE(turnos.vueltas, 20);
        EXPECT_NE(hilo, QCoreApplication::instance()->thread());
        EXPECT_NE(del_lector, compartida) << "the list was read through the shared connection";
        EXPECT_EQ(conexion().manejador(), compartida);
        atender_hasta([&] { return !p.grid->modelo()->pendiente(); });
        EXPECT_EQ(p.grid->filas(), filas);
        EXPECT_EQ(filas_en_orden(*p.grid), filas) << "rows missing, repeated or out of order";
        EXPECT_FALSE(pantalla_retenida());
        QCoreApplication::processEvents();
        EXPECT_EQ(turnos.vigia.pulsaciones, 1) << "a click made during the read was lost";
    }
    // A picker's entries.
    Puerta puerta;
    Turnos turnos(puerta);
    bool abierta = false;
    sqlite3* del_lector = nullptr;
    const QVector<qint64> ids = leer_aparte([&] {
        del_lector = conexion().manejador();
        abierta = puerta.esperar();
        QVector<qint64> v;
        Cursor c = abrir_cursor(QStringLiteral("select id from lista_aparte order by id"));
        while (c.siguiente()) v << c.entero(0);
        return v;
    });
    turnos.reloj.stop();
    EXPECT_TRUE(abierta) << "the picker was read on the screens' thread";
    EXPECT_NE(del_lector, compartida);
    ASSERT_EQ(ids.size(), filas);
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), filas);
}

// Another workstation (a process of its own) writes and commits while a list of many rows
// is still being shown by parts, the screens' thread not turning meanwhile: this
// workstation's half-shown list does not keep it from its commit, and the list holds the
// rows of one moment (the row written after its read began is not in it).
TEST_F(LecturaAparteTest, OtroPuestoConfirmaMientrasUnaListaEstaAMedioMostrar)
{
    const int filas = 400000;
    crear_clientes(filas);
    PantallaLista p;
    OtroPuesto otro(conexion().ruta());
    const Vigia vigia_prueba("another workstation's commit beside a half-shown list", 180);
    ASSERT_TRUE(p.grid->llenar_lista(lista_clientes(), {.por_partes = true}));
    ASSERT_TRUE(p.grid->modelo()->pendiente());
    ASSERT_LT(p.grid->filas(), filas);
    // A wait long enough for any reader that goes on by itself; a list whose read waits
    // for the screens' thread keeps its lock past it.
    ASSERT_EQ(otro.pedir(QStringLiteral("espera 20000")), "ok");
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN IMMEDIATE")), "ok");
    ASSERT_TRUE(otro.pedir(QStringLiteral("insert into lista_aparte values (%1, 'Nuevo')").arg(filas + 1))
                    .startsWith(QStringLiteral("ok")));
    EXPECT_EQ(otro.pedir(QStringLiteral("COMMIT")), "ok");
    atender_hasta([&] { return !p.grid->modelo()->pendiente(); });
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
    ASSERT_EQ(p.grid->filas(), filas);
    EXPECT_EQ(filas_en_orden(*p.grid), filas) << "rows missing, repeated or out of order";
    EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from lista_aparte")).valor(0, 0).toInt(), filas + 1);
}

// Another workstation holds the database (its write under way) when a list is asked
// for, whole or by parts: the reader waits for it with the loading window telling the
// wait, the windows turning, and the list comes whole once it lets go.
TEST_F(LecturaAparteTest, UnaListaDetrasDeOtroPuestoSaleEntera)
{
    const int filas = 2 * 4096 + 5;
    crear_clientes(filas);
    OtroPuesto otro(conexion().ruta());
    const Vigia vigia_prueba("a list behind another workstation", 120);
    for (const bool por_partes : {false, true}) {
        SCOPED_TRACE(por_partes ? "by parts" : "whole");
        PantallaLista p;
        ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
        EsperaVigilada vigia;
        vigia.soltar = [&] { otro.enviar(QStringLiteral("ROLLBACK")); };
        vigia.soltar_a_ms = 20000;
        vigia.soltar_tras_vueltas = 10;
        vigia.empezar();
        EXPECT_TRUE(p.grid->llenar_lista(lista_clientes(), {.por_partes = por_partes}));
        EXPECT_EQ(otro.respuesta(), "ok");
        EXPECT_GT(vigia.vueltas, 0) << "the list did not wait for the other workstation";
        EXPECT_TRUE(vigia.ventana) << "the wait was not told";
        atender_hasta([&] { return !p.grid->modelo()->pendiente(); });
        EXPECT_TRUE(vigia.clic);
        EXPECT_EQ(vigia.pulsaciones, 0) << "a click made during the wait acted after it";
        EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
        EXPECT_EQ(p.grid->filas(), filas);
        EXPECT_EQ(filas_en_orden(*p.grid), filas) << "rows missing, repeated or out of order";
    }
}

// A reader's failure after some rows is told once as the list's, the list emptied; a
// failure in the read's rest (by parts) is told once from the event loop.
TEST_F(LecturaAparteTest, ElFalloDelLectorSeDiceUnaVez)
{
    crear_clientes(10);
    PantallaLista p;
    EXPECT_FALSE(p.grid->llenar_lista(ConsultaLista{QStringLiteral("select id, nombre from tabla_que_no_existe"), {}},
                                      {.icono_error = Icono::Critico}));
    ASSERT_EQ(mensajes.vistos.size(), 1u);
    EXPECT_TRUE(mensajes.vistos.front().texto.contains(QStringLiteral("tabla_que_no_existe")))
        << mensajes.vistos.front().texto.toStdString();
    EXPECT_FALSE(p.grid->modelo()->pendiente());
    EXPECT_EQ(p.grid->filas(), 1); // the empty row
    EXPECT_FALSE(pantalla_retenida());
}

} // namespace
} // namespace velmora::prueba
