// Reads beside the windows (core/lectura_aparte.h): a list's rows and a picker's entries
// are read on a reader with a connection of its own while the screens' thread keeps
// turning; another workstation's write commits while a list is still being shown, and
// the list holds the rows of one moment; a list behind another workstation's hold comes
// whole once it lets go.
#include "core/cargando.h"
#include "core/controles.h"
#include "core/espera_otro_puesto.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/pantalla_retenida.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/filas_leidas.h"
#include "data/hilo_trabajo.h"
#include "data/lectura_en_partes.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/fallos.h"
#include "support/otro_puesto.h"
#include "support/pantalla_lista.h"
#include "support/puerta.h"
#include "support/pulsar.h"
#include "support/vigia.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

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
    EXPECT_FALSE(turnos.pulsada_durante) << "a click acted during the picker's read";
    EXPECT_EQ(turnos.vigia.pulsaciones, 0) << "a click acted during the picker's read";
    // The program's own turns that take no input (the loading window waited for on screen
    // before the next read) hand over none of what the read kept.
    atender_sin_entrada();
    atender_sin_entrada(20);
    EXPECT_EQ(turnos.vigia.pulsaciones, 0) << "a click kept by the read acted in a turn that takes no input";
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(turnos.vigia.pulsaciones, 1) << "a click made during the picker's read did not act once after it";
}

// A box's entries read beside the windows come whole and in order, each with its id, also
// past the read's first part (read again on copies); within a transaction of the shared
// connection they are read there, its own rows written meanwhile among them; a failure
// leaves the box as it was.
TEST_F(LecturaAparteTest, LasEntradasDeUnaListaSeLeenAparteYEnteras)
{
    const int filas = 30000;
    crear_clientes(filas);
    const int parte = LecturaEnPartes::parte_ms();
    LecturaEnPartes::poner_parte_ms(1);
    QComboBox caja;
    QThread* hilo = nullptr;
    const auto abrir = [&] {
        hilo = QThread::currentThread();
        return abrir_cursor(QStringLiteral("select id, nombre from lista_aparte order by id"));
    };
    const auto en_orden = [&](int esperadas) {
        int bien = 0;
        for (int i = 0; i < caja.count(); ++i)
            bien += caja.itemData(i).toLongLong() == i + 1
                    && caja.itemText(i) == QStringLiteral("Cliente %1").arg(i + 1);
        return caja.count() == esperadas && bien == esperadas;
    };
    llenar_lista_aparte(&caja, abrir);
    EXPECT_NE(hilo, QCoreApplication::instance()->thread()) << "the entries were read on the screens' thread";
    EXPECT_TRUE(en_orden(filas)) << caja.count();
    // The first row goes before the copies are made: the entries are those read again.
    LecturaEnPartes::poner_antes_de_copiar(
        [] { ejecutar_sql(QStringLiteral("delete from lista_aparte where id = 1")); });
    llenar_lista_aparte(&caja, abrir);
    LecturaEnPartes::poner_antes_de_copiar({});
    EXPECT_EQ(caja.count(), filas - 1);
    EXPECT_EQ(caja.itemData(0).toLongLong(), 2);
    ejecutar_sql(QStringLiteral("insert into lista_aparte values (1, 'Cliente 1')"));
    LecturaEnPartes::poner_parte_ms(parte);
    {
        Transaccion t(conexion(), true);
        ejecutar_sql(QStringLiteral("insert into lista_aparte values (?, ?)"),
                     {filas + 1, QStringLiteral("Cliente %1").arg(filas + 1)});
        llenar_lista_aparte(&caja, abrir);
        EXPECT_EQ(hilo, QCoreApplication::instance()->thread());
        EXPECT_TRUE(en_orden(filas + 1)) << caja.count();
    }
    EXPECT_THROW(llenar_lista_aparte(&caja, [] { return abrir_cursor(QStringLiteral("select id from no_existe")); }),
                 ErrorBD);
    EXPECT_EQ(caja.count(), filas + 1);
}

// Another workstation (a process of its own) writes and commits while a list of many rows
// is still being shown by parts, the screens' thread not turning meanwhile: this
// workstation's half-shown list does not keep it from its commit, and the list holds every
// row once and in order (the row written after its read began at most once, at its place).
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
    ASSERT_TRUE(otro.pedir(QStringLiteral("insert into lista_aparte values (%1, 'Cliente %1')").arg(filas + 1))
                    .startsWith(QStringLiteral("ok")));
    EXPECT_EQ(otro.pedir(QStringLiteral("COMMIT")), "ok");
    atender_hasta([&] { return !p.grid->modelo()->pendiente(); });
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
    ASSERT_GE(p.grid->filas(), filas);
    ASSERT_LE(p.grid->filas(), filas + 1);
    EXPECT_EQ(filas_en_orden(*p.grid), p.grid->filas()) << "rows missing, repeated or out of order";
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

// A writer, another workstation's and then this program's own save on the shared
// connection, commits while a list of several hundred thousand rows is being read: it
// waits for one part of the read, not for its end, so the row it adds, read after it, is
// in the list, once, with every other row once and in order.
TEST_F(LecturaAparteTest, UnEscritorConfirmaTrasUnaParteDeUnaListaLarga)
{
    const int filas = 400000;
    crear_clientes(filas);
    OtroPuesto otro(conexion().ruta());
    ASSERT_EQ(otro.pedir(QStringLiteral("espera 600000")), "ok");
    const Vigia vigia_prueba("a writer beside a long list's read", 600);
    for (const bool propio : {false, true}) {
        SCOPED_TRACE(propio ? "this program's save" : "another workstation");
        ejecutar_sql(QStringLiteral("delete from lista_aparte where id > ?"), {filas});
        const QString insertar = QStringLiteral("insert into lista_aparte values (%1, 'Cliente %1')").arg(filas + 1);
        PantallaLista p;
        // The first screen comes at once; the writer writes while the reader goes on.
        EXPECT_TRUE(p.grid->llenar_lista(lista_clientes(), {.por_partes = true}));
        ASSERT_TRUE(p.grid->modelo()->leyendo_aparte());
        QString respuesta;
        if (propio) {
            ejecutar_sql(insertar);
            respuesta = QStringLiteral("ok");
        } else {
            respuesta = otro.pedir(insertar);
        }
        atender_hasta([&] { return !p.grid->modelo()->pendiente(); });
        EXPECT_TRUE(respuesta.startsWith(QStringLiteral("ok"))) << respuesta.toStdString();
        EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
        EXPECT_EQ(p.grid->filas(), filas + 1) << "the write waited for the whole read";
        EXPECT_EQ(filas_en_orden(*p.grid), p.grid->filas()) << "rows missing, repeated or out of order";
    }
}

// A page taken from a list whose reader has not handed over its rest yet (held before its
// copies) holds every row of the list: the rest is waited for, not taken as the end.
TEST_F(LecturaAparteTest, UnaPaginaDeUnaListaAMedioLeerTieneTodasSusFilas)
{
    const int filas = 50000;
    const int parte = LecturaEnPartes::parte_ms();
    LecturaEnPartes::poner_parte_ms(1);
    crear_clientes(filas);
    Puerta puerta;
    LecturaEnPartes::poner_antes_de_copiar([&] { puerta.esperar(); });
    PantallaLista p;
    EXPECT_TRUE(p.grid->llenar_lista(lista_clientes(), {.por_partes = true}));
    const int primeras = p.grid->filas();
    // The reader goes on a moment after the page asked for the rest.
    std::thread abridor([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        puerta.abrir();
    });
    const DatosGrid datos = datos_de_grid(p.grid);
    abridor.join();
    LecturaEnPartes::poner_antes_de_copiar({});
    LecturaEnPartes::poner_parte_ms(parte);
    EXPECT_LT(primeras, filas);
    ASSERT_EQ(datos.filas.size(), filas) << "the page ended where the reader had got to";
    EXPECT_TRUE(datos.filas.last().contains(QStringLiteral("Cliente %1").arg(filas)))
        << datos.filas.last().join(u'|').toStdString();
    EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
}

// A list whose rest fails to be read gives no page: the page is never made of part of it.
TEST_F(LecturaAparteTest, UnaPaginaDeUnaListaCuyoRestoFallaNoSeHace)
{
    const int filas = 50000;
    const int parte = LecturaEnPartes::parte_ms();
    LecturaEnPartes::poner_parte_ms(1);
    crear_clientes(filas);
    FilaQueFalla falla(QStringLiteral("lista_aparte"), QStringLiteral("nombre"), filas - 10);
    PantallaLista p;
    EXPECT_TRUE(p.grid->llenar_lista(lista_clientes(), {.por_partes = true, .callar = true}));
    EXPECT_LT(p.grid->filas(), filas - 10);
    EXPECT_THROW(datos_de_grid(p.grid), ErrorBD);
    LecturaEnPartes::poner_parte_ms(parte);
}

// A list longer than one part shows the rows of its first part at once, before the tables
// it reads are copied; read again on the copies, it goes on after them when its first rows
// are those, and is shown anew (a new generation) when a row came at the top meanwhile:
// either way every row once, in order.
TEST_F(LecturaAparteTest, LaPrimeraPantallaSaleYLaListaSigueOSeRehaceEntera)
{
    const int filas = 200000;
    const int parte = LecturaEnPartes::parte_ms();
    LecturaEnPartes::poner_parte_ms(2);
    const Vigia vigia_prueba("a list shown before its copies", 300);
    for (const bool arriba : {false, true}) {
        SCOPED_TRACE(arriba ? "a row added at the top between the parts" : "no row changed");
        crear_clientes(filas);
        Puerta puerta;
        LecturaEnPartes::poner_antes_de_copiar([&] {
            puerta.esperar();
            // On the reader's own connection, between its first part and the copies.
            if (arriba) ejecutar_sql(QStringLiteral("insert into lista_aparte values (0, 'Cliente 0')"));
        });
        PantallaLista p;
        EXPECT_TRUE(p.grid->llenar_lista(lista_clientes(), {.por_partes = true}));
        const int primeras = p.grid->filas();
        const quint64 generacion = p.grid->modelo()->generacion();
        const qint64 primera = p.grid->id(0);
        puerta.abrir();
        atender_hasta([&] { return !p.grid->modelo()->pendiente(); });
        LecturaEnPartes::poner_antes_de_copiar({});
        EXPECT_GT(primeras, 0) << "the first screen waited for the copies";
        EXPECT_LT(primeras, filas);
        EXPECT_EQ(primera, 1);
        EXPECT_TRUE(mensajes.vistos.empty()) << mensajes.textos().join(u'|').toStdString();
        const int desde = arriba ? 0 : 1;
        ASSERT_EQ(p.grid->filas(), filas + 1 - desde);
        int en_orden = 0;
        for (int i = 0; i < p.grid->filas(); ++i)
            if (p.grid->id(i) == i + desde && p.grid->texto(i, 1) == QStringLiteral("Cliente %1").arg(i + desde))
                ++en_orden;
        EXPECT_EQ(en_orden, p.grid->filas()) << "rows missing, repeated or out of order";
        if (arriba) EXPECT_GT(p.grid->modelo()->generacion(), generacion) << "the list was not shown anew";
        else EXPECT_EQ(p.grid->modelo()->generacion(), generacion) << "the first rows shown were replaced";
    }
    LecturaEnPartes::poner_parte_ms(parte);
}

// The reader lives: one connection, opened once, serves read after read (a picker's, a
// list's), and what a list by parts copied into it is gone once the list was read.
TEST_F(LecturaAparteTest, UnLectorVivoSirveCadaLecturaSinRestos)
{
    crear_clientes(100000);
    const int parte = LecturaEnPartes::parte_ms();
    LecturaEnPartes::poner_parte_ms(1);
    const Vigia vigia_prueba("reads on a reader that lives", 120);
    const auto temporales = [] {
        return abrir_consulta(QStringLiteral("select group_concat(name) from temp.sqlite_master where type = 'table'"))
            .valor(0, 0)
            .toString();
    };
    leer_aparte([] { ejecutar_sql(QStringLiteral("create temp table marca_lector (x)")); });
    PantallaLista p;
    QString vistas_al_abrir;
    EXPECT_TRUE(p.grid->llenar_lista(
        [&] {
            vistas_al_abrir = temporales();
            const ConsultaLista q = lista_clientes();
            return abrir_cursor(q.sql, q.params);
        },
        {.por_partes = true}));
    atender_hasta([&] { return !p.grid->modelo()->pendiente(); });
    EXPECT_EQ(p.grid->filas(), 100000);
    const QString despues = leer_aparte([&] { return temporales(); });
    leer_aparte([] { ejecutar_sql(QStringLiteral("drop table temp.marca_lector")); });
    LecturaEnPartes::poner_parte_ms(parte);
    EXPECT_EQ(vistas_al_abrir, QStringLiteral("marca_lector")) << "the list was read on a connection of its own";
    EXPECT_EQ(despues, QStringLiteral("marca_lector")) << "a list's copies stayed after it, or another connection";
}

// A read begun ahead (a screen's count while its loading window shows) runs beside the
// windows while the screens' thread goes on, and gives its value, or its failure, once
// waited for; let go before that, it is stopped in its statement and waited for, so that
// nothing it refers to goes before it ends; inside a transaction of the shared connection
// it is read at once, there.
TEST_F(LecturaAparteTest, UnaLecturaAdelantadaCorreMientrasLasVentanasSiguen)
{
    crear_clientes(10);
    sqlite3* compartida = conexion().manejador();
    const Vigia vigia_prueba("a read begun ahead", 120);
    {
        Puerta puerta;
        sqlite3* del_lector = nullptr;
        LecturaAdelantada cuenta([&] {
            del_lector = conexion().manejador();
            const bool abierta = puerta.esperar();
            return std::pair(abierta, contar_filas(QStringLiteral("select * from lista_aparte")));
        });
        // Read where it was begun, the read would wait here for the gate in vain.
        puerta.abrir();
        const auto [abierta, filas] = cuenta.tomar();
        EXPECT_TRUE(abierta) << "the read held the screens' thread from the start";
        EXPECT_EQ(filas, 10);
        EXPECT_NE(del_lector, compartida) << "read through the shared connection";
    }
    {
        LecturaAdelantada falla([] { return contar_filas(QStringLiteral("select * from tabla_que_no_existe")); });
        EXPECT_THROW(falla.tomar(), ErrorBD);
    }
    {
        // Waited for with a bar of the screen's own, shown at the screens' turns (here its
        // fifth opens the gate), and a click made meanwhile that goes to no one.
        Puerta puerta;
        EsperaVigilada vigia;
        int vueltas = 0;
        LecturaAdelantada leida([&] { return puerta.esperar(); });
        const bool abierta = leida.tomar(
            [&] {
                if (++vueltas == 2) encolar_clic(vigia.boton);
                if (vueltas == 5) puerta.abrir();
            },
            EntradaRetenida::a_nadie);
        EXPECT_TRUE(abierta) << "the bar was not shown while the read ran";
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(vigia.pulsaciones, 0) << "a click made during the read acted after it";
    }
    {
        // A statement of a hundred million rows that tells when it runs.
        std::atomic<bool> en_marcha{false};
        bool interrumpida = false, terminada = false;
        {
            LecturaAdelantada larga([&] {
                sqlite3_create_function(
                    conexion().manejador(), "marcar_en_marcha", 0, SQLITE_UTF8, &en_marcha,
                    [](sqlite3_context* ctx, int, sqlite3_value**) {
                        static_cast<std::atomic<bool>*>(sqlite3_user_data(ctx))->store(true);
                        sqlite3_result_int(ctx, 1);
                    },
                    nullptr, nullptr);
                try {
                    contar_filas(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n "
                                                "where i < 100000000) select i from n where marcar_en_marcha()"));
                } catch (const ErrorBD&) {
                    interrumpida = true;
                }
                sqlite3_create_function(conexion().manejador(), "marcar_en_marcha", 0, SQLITE_UTF8, nullptr, nullptr,
                                        nullptr, nullptr);
                terminada = true;
                return 0;
            });
            while (!en_marcha) QThread::msleep(1);
        }
        EXPECT_TRUE(terminada) << "the read let go was not waited for";
        EXPECT_TRUE(interrumpida) << "the read let go ran to its end";
    }
    {
        Transaccion t(conexion());
        ejecutar_sql(QStringLiteral("insert into lista_aparte values (11, 'Cliente 11')"));
        sqlite3* donde = nullptr;
        LecturaAdelantada cuenta([&] {
            donde = conexion().manejador();
            return contar_filas(QStringLiteral("select * from lista_aparte"));
        });
        EXPECT_EQ(donde, compartida) << "inside a transaction, not read at once on its connection";
        EXPECT_EQ(cuenta.tomar(), 11);
    }
}

// A read asked for inside a transaction of the shared connection (a save reading a picker
// or a list before its commit) runs on it: it sees the transaction's own rows and never
// waits for them.
TEST_F(LecturaAparteTest, UnaLecturaDentroDeUnaTransaccionVaEnLaConexionCompartida)
{
    crear_clientes(10);
    const Vigia vigia_prueba("a read inside a transaction", 120);
    Transaccion t(conexion());
    ejecutar_sql(QStringLiteral("insert into lista_aparte values (11, 'Cliente 11')"));
    sqlite3* del_lector = nullptr;
    const qint64 n = leer_aparte([&] {
        del_lector = conexion().manejador();
        return abrir_consulta(QStringLiteral("select count(*) from lista_aparte")).valor(0, 0).toLongLong();
    });
    EXPECT_EQ(del_lector, conexion().manejador());
    EXPECT_EQ(n, 11);
    PantallaLista p;
    EXPECT_TRUE(p.grid->llenar_lista(lista_clientes()));
    EXPECT_EQ(p.grid->filas(), 11) << "the list was read beside the transaction";
    t.confirmar();
}

// A reader whose list goes while it waits behind another workstation's write stops at
// once: the list's end does not wait for the other workstation, which still holds it.
TEST_F(LecturaAparteTest, UnLectorQueYaNoSeQuiereDejaDeEsperar)
{
    crear_clientes(100);
    OtroPuesto otro(conexion().ruta());
    const int espera = ConexionBD::espera_bloqueo();
    ConexionBD::espera_bloqueo(600000);
    const Vigia vigia_prueba("a reader let go behind another workstation", 120);
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    auto lectura = std::make_unique<LecturaAparte>(
        [] {
            const ConsultaLista q = lista_clientes();
            return abrir_cursor(q.sql, q.params);
        },
        10);
    atender_hasta([] { return espera_de_trabajo_desde() != 0; });
    EXPECT_NE(espera_de_trabajo_desde(), 0) << "the reader did not wait";
    lectura.reset();
    ConexionBD::espera_bloqueo(espera);
    EXPECT_FALSE(otro.respondio());
    EXPECT_EQ(otro.pedir(QStringLiteral("select count(*) from lista_aparte")), "ok 100");
    EXPECT_EQ(otro.pedir(QStringLiteral("ROLLBACK")), "ok");
}

// A refill keeps the rows shown until the new ones replace them, and tells the change:
// while the read runs (the screens held), the old rows are there, painted and addressed;
// after it, the new ones, under a new generation.
TEST_F(LecturaAparteTest, UnaListaGuardaSusFilasHastaQueLlegaLaNueva)
{
    crear_clientes(50);
    PantallaLista p;
    ASSERT_TRUE(p.grid->llenar_lista(lista_clientes()));
    ModeloLista* m = p.grid->modelo();
    const quint64 antes = m->generacion();
    int reemplazos = 0;
    QObject::connect(m, &ModeloLista::filas_reemplazadas, [&](quint64) { ++reemplazos; });
    Puerta puerta;
    Turnos turnos(puerta);
    int filas_durante = -1;
    qint64 id_durante = 0;
    quint64 generacion_durante = 0;
    QTimer mirar;
    vigilar_durante_esperas(&mirar);
    QObject::connect(&mirar, &QTimer::timeout, [&] {
        if (!trabajo_aparte_en_curso() || puerta.abierta || filas_durante >= 0) return;
        filas_durante = m->filas();
        id_durante = m->id(49);
        generacion_durante = m->generacion();
    });
    mirar.start(1);
    EXPECT_TRUE(p.grid->llenar_lista([&] {
        puerta.esperar();
        return abrir_cursor(QStringLiteral("select id + 1000, nombre from lista_aparte where id <= 20 order by id"));
    }));
    turnos.reloj.stop();
    mirar.stop();
    EXPECT_EQ(filas_durante, 50) << "the rows shown went before the new ones came";
    EXPECT_EQ(id_durante, 50);
    EXPECT_EQ(generacion_durante, antes);
    EXPECT_EQ(p.grid->filas(), 20);
    EXPECT_EQ(p.grid->id(0), 1001);
    EXPECT_GT(m->generacion(), antes);
    EXPECT_GE(reemplazos, 1);
}

// A refill read beside the windows reaches the views as a refill on the screens' thread
// does: the old rows give way to the new ones in one change, so a view never lays out and
// paints the list empty in between (its scroll bar hidden and shown again, every row
// painted anew); a long list's later rows are added after its first screen.
TEST_F(LecturaAparteTest, UnaListaNuevaLlegaALasVistasDeUnaVez)
{
    struct Caso {
        const char* nombre;
        int filas;       // of the new list
        bool por_partes; // a first screen, then the rest as the user scrolls
    };
    // What each change of a refill showed the views: "reset <rows>", "+<rows>", "-<rows>".
    const auto cambios = [](const Caso& caso, bool en_las_ventanas) {
        crear_clientes(std::max(caso.filas, 50));
        PantallaLista p;
        EXPECT_TRUE(p.grid->llenar_lista(lista_clientes()));
        ModeloLista* m = p.grid->modelo();
        QStringList visto;
        QObject::connect(m, &QAbstractItemModel::modelReset,
                         [&] { visto << QStringLiteral("reset %1").arg(m->rowCount()); });
        QObject::connect(m, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int desde, int hasta) {
            visto << QStringLiteral("+%1").arg(hasta - desde + 1);
        });
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex&, int desde, int hasta) {
            visto << QStringLiteral("-%1").arg(hasta - desde + 1);
        });
        const ConsultaLista nueva{
            QStringLiteral("select id + 10000, nombre from lista_aparte where id <= ? order by id"), {caso.filas}};
        {
            // Within a transaction of the shared connection no reader runs.
            std::optional<Transaccion> t;
            if (en_las_ventanas) t.emplace(conexion(), false);
            EXPECT_EQ(se_lee_aparte(), !en_las_ventanas);
            EXPECT_TRUE(p.grid->llenar_lista(nueva, {.por_partes = caso.por_partes}));
        }
        if (caso.por_partes) atender_hasta([&] { return !m->pendiente(); });
        EXPECT_EQ(p.grid->filas(), std::max(caso.filas, 1));
        return visto;
    };
    for (const Caso& caso : {Caso{"veinte filas", 20, false}, Caso{"ninguna fila", 0, false},
                             Caso{"una lista larga por partes", 3000, true}}) {
        SCOPED_TRACE(caso.nombre);
        const QStringList aparte = cambios(caso, false);
        const QString dicho = aparte.join(u',');
        if (!caso.por_partes) {
            EXPECT_EQ(dicho, cambios(caso, true).join(u','));
            continue;
        }
        // By parts: the first screen replaces the old rows, the rest is added.
        ASSERT_FALSE(aparte.isEmpty());
        EXPECT_TRUE(aparte[0].startsWith(QStringLiteral("reset "))) << dicho.toStdString();
        EXPECT_GT(aparte[0].mid(6).toInt(), 0) << "the views saw the list empty in between: " << dicho.toStdString();
        EXPECT_EQ(aparte.filter(QStringLiteral("reset")).size(), 1) << dicho.toStdString();
        EXPECT_TRUE(aparte.filter(QStringLiteral("-")).isEmpty()) << dicho.toStdString();
    }
}

// A number stored as text (another program's rows, an import) reads the same on the
// reader as on the cursor, by the engine's own conversions, under the C locale and a
// Spanish one (a decimal comma): a list filled on the shared cursor and on the reader
// shows the same amounts.
TEST_F(LecturaAparteTest, UnTextoEnUnaColumnaDeNumerosSeLeeComoElCursor)
{
    ejecutar_sql(QStringLiteral("drop table if exists celdas"));
    ejecutar_sql(QStringLiteral("create table celdas (id integer primary key, r real, i integer, t text, n)"));
    const QStringList textos = {
        QStringLiteral("1234.56"), QStringLiteral("85,5"),    QStringLiteral("0x10"),
        QStringLiteral("inf"),     QStringLiteral("nan"),     QStringLiteral(" 12 "),
        QStringLiteral("1e400"),   QStringLiteral("-1e400"),  QStringLiteral("99999999999999999999"),
        QStringLiteral("-12abc"),  QStringLiteral(""),        QStringLiteral("  "),
        QStringLiteral("3.999"),   QStringLiteral("1,234.5"), QStringLiteral("Infinity")};
    for (const QString& t : textos)
        ejecutar_sql(QStringLiteral("insert into celdas (r, i, t, n) values (?, ?, ?, ?)"), {t, t, t, t});
    const QString sql = QStringLiteral("select id, r, i, t, n, cast(n as text) from celdas order by id");
    QTemporaryDir locales;
    const QByteArray previo = setlocale(LC_NUMERIC, nullptr);
    QStringList probados;
    for (const char* local : {"C", "es_ES.UTF-8"}) {
        if (!setlocale(LC_NUMERIC, local) && qstrcmp(local, "C") != 0) {
            // Made here where the system has its source but not the locale itself.
            QProcess::execute(QStringLiteral("localedef"),
                              {QStringLiteral("-i"), QStringLiteral("es_ES"), QStringLiteral("-f"),
                               QStringLiteral("UTF-8"), locales.filePath(QString::fromLatin1(local))});
            // LOCPATH only for this call: glibc's newlocale never frees the list of folders it
            // makes from it, so it must not stay set for whatever else calls newlocale.
            const QByteArray locpath = qgetenv("LOCPATH");
            qputenv("LOCPATH", locales.path().toUtf8());
            const bool cargado = setlocale(LC_NUMERIC, local) != nullptr;
            if (locpath.isNull()) qunsetenv("LOCPATH");
            else qputenv("LOCPATH", locpath);
            if (!cargado) {
                std::printf("[   INFO   ] %s is not available: read under C alone\n", local);
                continue;
            }
        }
        probados << QString::fromLatin1(local);
        SCOPED_TRACE(local);
        // The cells as FilasLeidas keeps them against the cursor, one by one.
        FilasLeidas filas;
        {
            Cursor c = abrir_cursor(sql);
            while (c.siguiente()) filas.anadir(c);
        }
        Cursor c = abrir_cursor(sql);
        while (c.siguiente() && filas.siguiente()) {
            for (int i = 1; i < c.columnas(); ++i) {
                SCOPED_TRACE(
                    QStringLiteral("row %1, column %2: '%3'").arg(c.entero(0)).arg(i).arg(c.texto(i)).toStdString());
                EXPECT_EQ(filas.es_nulo(i), c.es_nulo(i));
                EXPECT_EQ(filas.es_real(i), c.es_real(i));
                EXPECT_EQ(filas.entero(i), c.entero(i));
                const double a = filas.numero(i), b = c.numero(i);
                EXPECT_TRUE(a == b || (std::isnan(a) && std::isnan(b))) << a << " against " << b;
                EXPECT_EQ(filas.texto(i), c.texto(i));
            }
        }
        EXPECT_FALSE(filas.siguiente());
        // A list of amounts, numbers and integers filled both ways shows the same.
        PantallaLista cursor, lector;
        QVector<ColumnaLista> columnas = {{QStringLiteral("ID"), 0, Dato::Entero}};
        for (Dato d : {Dato::Importe, Dato::Numero, Dato::Entero})
            for (int k = 0; k < 5; ++k) columnas.push_back({QStringLiteral("C"), 1000, d});
        cursor.grid->poner_columnas(columnas);
        lector.grid->poner_columnas(columnas);
        const QString tres = QStringLiteral("select id, r, i, t, n, cast(n as text), r, i, t, n, cast(n as text), "
                                            "r, i, t, n, cast(n as text) from celdas order by id");
        cursor.grid->llenar(abrir_cursor(tres));
        ASSERT_TRUE(lector.grid->llenar_lista(ConsultaLista{tres, {}}, {.fila_vacia = false}));
        ASSERT_EQ(lector.grid->filas(), cursor.grid->filas());
        for (int f = 0; f < cursor.grid->filas(); ++f)
            for (int k = 1; k < columnas.size(); ++k)
                EXPECT_EQ(lector.grid->texto(f, k), cursor.grid->texto(f, k))
                    << "row " << f << ", column " << k << ": '" << textos[f].toStdString() << "'";
    }
    setlocale(LC_NUMERIC, previo.constData());
    EXPECT_TRUE(probados.contains(QStringLiteral("C")));
}

} // namespace
} // namespace velmora::prueba
