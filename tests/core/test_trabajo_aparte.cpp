// Long work on a worker beside the windows (trabajo_aparte): the screens' thread keeps
// turning and holds the screen while it runs, the worker writes through a connection of
// its own, and the worker's error is told once, after. (Beside this workstation's own
// half-read lists and another workstation's lock: test_espera_sin_programa.cpp.)
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/pantalla_retenida.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/llamada_diferida.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/puerta.h"
#include "support/pulsar.h"
#include "support/vigia.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace velmora::prueba {
namespace {

class TrabajoAparte : public EntornoPrueba {};

int provincias(const QString& nombre)
{
    return abrir_consulta(QStringLiteral("select count(*) from provincias where provincia = ?"), {nombre})
        .valor(0, 0)
        .toInt();
}

// A worker's step that cannot be cut lasts until the screens' thread has turned 20 times
// meanwhile: the windows kept answering. The worker writes through a connection of its
// own, the loading window's bar shows what it told, a click on a screen behind goes to
// no one, and the write is committed once the work returns.
TEST_F(TrabajoAparte, LasVentanasSiguenMientrasElTrabajoDaUnPasoLargo)
{
    EsperaVigilada vigia;
    Puerta puerta;
    int vueltas = 0, barra = -1, maximo = -1;
    QTimer turnos;
    vigilar_durante_esperas(&turnos);
    QObject::connect(&turnos, &QTimer::timeout, [&] {
        if (!trabajo_aparte_en_curso()) return;
        ++vueltas;
        if (vueltas == 5) encolar_clic(vigia.boton);
        if (vueltas >= 20 && !puerta.abierta) {
            if (const form_cargando* v = ventana_cargando()) {
                barra = v->ProgressBar1->value();
                maximo = v->ProgressBar1->maximum();
            }
            puerta.abrir();
        }
    });
    turnos.start(1);
    sqlite3* compartida = conexion().manejador();
    sqlite3* del_trabajo = nullptr;
    bool abierta = false;
    const Vigia vigia_prueba("a worker's long step", 120);
    trabajo_aparte(QString(), [&](AvanceTrabajo& a) {
        del_trabajo = conexion().manejador();
        a.poner_total(10);
        a.avanzar(3);
        Transaccion t(conexion());
        ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Aparte')"));
        abierta = puerta.esperar();
        t.confirmar();
    });
    turnos.stop();
    EXPECT_TRUE(abierta) << "the work ran on the screens' thread";
    EXPECT_GE(vueltas, 20);
    EXPECT_NE(del_trabajo, compartida) << "the worker wrote through the shared connection";
    EXPECT_EQ(conexion().manejador(), compartida);
    EXPECT_EQ(barra, 3);
    EXPECT_EQ(maximo, 10);
    EXPECT_EQ(provincias(QStringLiteral("Aparte")), 1);
    EXPECT_FALSE(cargando_visible());
    EXPECT_FALSE(pantalla_retenida());
    QCoreApplication::processEvents();
    EXPECT_EQ(vigia.pulsaciones, 0) << "a click during the work reached the screen";
}

// An error of the worker rolls its write back and is thrown once on the screens'
// thread, after the hold: the loading window is closed and the program's own calls run
// again when the caller tells it.
TEST_F(TrabajoAparte, ElErrorDelTrabajoSeDiceUnaVezDespues)
{
    int capturas = 0;
    bool retenida = true, ventana = true;
    QString texto;
    try {
        trabajo_aparte(QString(), [&](AvanceTrabajo&) {
            Transaccion t(conexion());
            ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Deshecha')"));
            ejecutar_sql(QStringLiteral("insert into tabla_que_no_existe values (1)"));
            t.confirmar();
        });
    } catch (const ErrorBD& e) {
        ++capturas;
        texto = e.descripcion();
        retenida = pantalla_retenida();
        ventana = cargando_visible();
    }
    EXPECT_EQ(capturas, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("tabla_que_no_existe"))) << texto.toStdString();
    EXPECT_FALSE(retenida) << "the error was thrown inside the hold";
    EXPECT_FALSE(ventana);
    EXPECT_EQ(provincias(QStringLiteral("Deshecha")), 0);
}

// What the user presses during the work acts neither meanwhile nor after it: a key that
// fires a screen's shortcut (Ctrl+F1 closes every screen) and a key to the button that has
// the focus. The same keys act once the work is over.
TEST_F(TrabajoAparte, LasTeclasPulsadasDuranteElTrabajoNoActuan)
{
    QWidget pantalla;
    auto* boton = new QPushButton(QStringLiteral("Aceptar"), &pantalla);
    auto* cerrar = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1), &pantalla);
    int atajos = 0, pulsaciones = 0;
    QObject::connect(cerrar, &QShortcut::activated, [&] { ++atajos; });
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsaciones; });
    pantalla.show();
    pantalla.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pantalla));
    boton->setFocus();

    Puerta puerta;
    bool pulsadas = false;
    QTimer turnos;
    vigilar_durante_esperas(&turnos);
    QObject::connect(&turnos, &QTimer::timeout, [&] {
        if (!trabajo_aparte_en_curso() || pulsadas) return;
        pulsadas = true;
        QTest::keyClick(&pantalla, Qt::Key_F1, Qt::ControlModifier);
        QTest::keyClick(boton, Qt::Key_Space);
        puerta.abrir();
    });
    turnos.start(1);
    trabajo_aparte(QString(), [&](AvanceTrabajo&) { puerta.esperar(); });
    turnos.stop();
    QCoreApplication::processEvents();
    ASSERT_TRUE(pulsadas);
    EXPECT_EQ(atajos, 0) << "a shortcut pressed during the work fired";
    EXPECT_EQ(pulsaciones, 0) << "a key pressed during the work reached the button";

    QTest::keyClick(&pantalla, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClick(boton, Qt::Key_Space);
    EXPECT_EQ(atajos, 1);
    EXPECT_EQ(pulsaciones, 1);
}

// Nothing of the program's own runs beside the work: a timer of its own does not fire and
// a call deferred meanwhile waits; both run after it, the call once.
TEST_F(TrabajoAparte, LosRelojesYLasLlamadasDelProgramaEsperanAlFinal)
{
    QObject contexto;
    int disparos = 0, llamadas = 0, disparos_dentro = 0, llamadas_dentro = 0;
    QTimer propio;
    QObject::connect(&propio, &QTimer::timeout, [&] { ++disparos; });
    propio.start(1);
    Puerta puerta;
    int vueltas = 0;
    QTimer turnos;
    vigilar_durante_esperas(&turnos);
    QObject::connect(&turnos, &QTimer::timeout, [&] {
        if (!trabajo_aparte_en_curso()) return;
        if (++vueltas == 1) {
            disparos = 0;
            diferir(&contexto, [&] { ++llamadas; });
        }
        if (vueltas < 20) return;
        disparos_dentro = disparos;
        llamadas_dentro = llamadas;
        puerta.abrir();
    });
    turnos.start(1);
    trabajo_aparte(QString(), [&](AvanceTrabajo&) { puerta.esperar(); });
    turnos.stop();
    ASSERT_GE(vueltas, 20);
    EXPECT_EQ(disparos_dentro, 0) << "a timer of the program fired during the work";
    EXPECT_EQ(llamadas_dentro, 0) << "a deferred call ran during the work";
    EXPECT_TRUE(QTest::qWaitFor([&] { return disparos > 0 && llamadas > 0; }, 20000));
    QCoreApplication::processEvents();
    EXPECT_EQ(llamadas, 1);
}

// Whichever side fails (the worker, or the screens' side while it shows the work), the
// error comes out once, after the worker has ended: the loading window is closed, the
// screen no longer held, the hourglass gone.
TEST_F(TrabajoAparte, UnErrorDeCualquierLadoTerminaLaRetencion)
{
    struct Caso {
        const char* que;
        bool en_el_trabajo;
        bool con_ventana;
    };
    const Caso casos[] = {{"the worker, under the loading window", true, true},
                          {"the screens' side, in its own window", false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        std::atomic<bool> fallo{false};
        int capturas = 0;
        bool retenida = true, ventana = true, reloj = true;
        const auto mostrar = [&](const AvanceTrabajo&) {
            fallo = true;
            throw std::runtime_error("fallo al mostrar");
        };
        try {
            trabajo_aparte(
                QStringLiteral("Trabajando ..."),
                [&](AvanceTrabajo&) {
                    if (c.en_el_trabajo) throw std::runtime_error("fallo del trabajo");
                    // Until the screens' side has failed: it must then wait for this end.
                    while (!fallo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                },
                c.con_ventana ? std::function<void(const AvanceTrabajo&)>() : mostrar);
        } catch (const std::runtime_error&) {
            ++capturas;
            retenida = pantalla_retenida();
            ventana = cargando_visible();
            reloj = QGuiApplication::overrideCursor() != nullptr;
        }
        EXPECT_EQ(capturas, 1);
        EXPECT_FALSE(retenida);
        EXPECT_FALSE(ventana);
        EXPECT_FALSE(reloj);
        EXPECT_FALSE(trabajo_aparte_en_curso());
    }
}

} // namespace
} // namespace velmora::prueba
