// Long work on a worker beside the windows (trabajo_aparte): the screens' thread keeps
// turning and holds the screen while it runs, the worker writes through a connection of
// its own, and the worker's error is told once, after. (Beside this workstation's own
// half-read lists and another workstation's lock: test_espera_sin_programa.cpp.)
#include "core/cargando.h"
#include "core/espera_otro_puesto.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/pulsar.h"
#include "support/vigia.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

namespace velmora::prueba {
namespace {

class TrabajoAparte : public EntornoPrueba {};

int provincias(const QString& nombre)
{
    return abrir_consulta(QStringLiteral("select count(*) from provincias where provincia = ?"), {nombre})
        .valor(0, 0)
        .toInt();
}

// A gate the worker waits at until the screens' thread opens it (never longer than
// 20 s: a worker that runs on the screens' thread itself would wait for it forever).
struct Puerta {
    std::mutex m;
    std::condition_variable cv;
    bool abierta = false;
    void abrir()
    {
        {
            const std::lock_guard<std::mutex> l(m);
            abierta = true;
        }
        cv.notify_all();
    }
    bool esperar()
    {
        std::unique_lock<std::mutex> l(m);
        return cv.wait_for(l, std::chrono::seconds(20), [&] { return abierta; });
    }
};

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
    EXPECT_FALSE(esperando_otro_puesto());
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
        retenida = esperando_otro_puesto();
        ventana = cargando_visible();
    }
    EXPECT_EQ(capturas, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("tabla_que_no_existe"))) << texto.toStdString();
    EXPECT_FALSE(retenida) << "the error was thrown inside the hold";
    EXPECT_FALSE(ventana);
    EXPECT_EQ(provincias(QStringLiteral("Deshecha")), 0);
}

} // namespace
} // namespace velmora::prueba
