// The log of the windows' stand-stills (VELMORA_REGISTRO_PARADAS): a stand-still over the
// threshold is logged with what the user pressed, and a wait for another workstation,
// whose windows keep running, does not stop the watch.
#include "core/espera_otro_puesto.h"
#include "core/registro_paradas.h"
#include "data/base_datos.h"
#include "support/entorno.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMutex>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace velmora::prueba {
namespace {

constexpr int kUmbralMs = 100;

// The lines the log wrote (from its own thread).
class Lineas {
public:
    Lineas()
    {
        registrar_paradas(kUmbralMs, [this](const QString& l) {
            const QMutexLocker c(&m_);
            lineas_ << l;
        });
    }
    ~Lineas() { dejar_de_registrar_paradas(); }
    QStringList todas()
    {
        const QMutexLocker c(&m_);
        return lineas_;
    }

private:
    QMutex m_;
    QStringList lineas_;
};

// Stands the screens' thread still until the log sees it standing still, or for eight
// times the threshold at most: a log that waits longer than its threshold (one read ten
// times too high) never sees it.
void parar_ventanas()
{
    const auto hasta = std::chrono::steady_clock::now() + std::chrono::milliseconds(8 * kUmbralMs);
    while (!parada_en_curso() && std::chrono::steady_clock::now() < hasta)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Runs `dentro` inside an event loop of its own within another (the program's own loop and a
// screen's modal one), and gives what it gave.
bool en_bucle_anidado(const std::function<bool()>& dentro)
{
    bool hecho = false;
    QEventLoop programa;
    QTimer::singleShot(0, &programa, [&] {
        QEventLoop pantalla;
        QTimer::singleShot(0, &pantalla, [&] {
            hecho = dentro();
            pantalla.quit();
        });
        pantalla.exec();
        programa.quit();
    });
    programa.exec();
    return hecho;
}

// A press on a button or a menu entry whose action stands the windows still: one line
// over the threshold names the action and the window it was pressed in.
TEST(RegistroParadas, UnaParadaSeRegistraConLaAccionQueCorria)
{
    QMainWindow ventana;
    ventana.setWindowTitle(QStringLiteral("Listado de Pagos Clientes"));
    auto* boton = new QPushButton(QStringLiteral("&Buscar"), &ventana);
    ventana.setCentralWidget(boton);
    QMenu* opciones = ventana.menuBar()->addMenu(QStringLiteral("Opciones"));
    QAction* exportar = opciones->addAction(QStringLiteral("- Exportar a Excel"));
    QObject::connect(boton, &QPushButton::clicked, parar_ventanas);
    QObject::connect(exportar, &QAction::triggered, parar_ventanas);
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));

    struct Caso {
        const char* que;
        std::function<bool()> pulsar;
        QString accion;
    };
    const Caso casos[] = {
        {"a button", [&] { return pulsar(boton); }, QStringLiteral("«Buscar» en Listado de Pagos Clientes")},
        {"a menu entry",
         [&] {
             opciones->popup(ventana.mapToGlobal(QPoint(10, 10)));
             return pulsar(exportar); // a click on it in the open menu
         },
         QStringLiteral("«- Exportar a Excel» en Listado de Pagos Clientes")},
        // Every screen runs in a loop of its own.
        {"a button, in a nested event loop", [&] { return en_bucle_anidado([&] { return pulsar(boton); }); },
         QStringLiteral("«Buscar» en Listado de Pagos Clientes")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Lineas log;
        ASSERT_TRUE(c.pulsar());
        QString linea;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !(linea = log.todas().value(0)).isEmpty(); }, 20000))
            << "no stand-still was logged";
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^Velmora: ventanas paradas (\\d+) ms \\(umbral 100 ms\\): (.*)$"))
                .match(linea);
        ASSERT_TRUE(m.hasMatch()) << linea.toStdString();
        EXPECT_GE(m.captured(1).toInt(), kUmbralMs);
        EXPECT_EQ(m.captured(2), c.accion);
    }
}

// Stands the windows still and gives the line the log wrote for it (its `n`-th).
QString parada_registrada(Lineas& log, int n = 0)
{
    QTimer::singleShot(0, parar_ventanas);
    QString linea;
    static_cast<void>(QTest::qWaitFor([&] { return !(linea = log.todas().value(n)).isEmpty(); }, 20000));
    return linea;
}

// The program's start stands still before any window is drawn (the platform's own first
// reads): its line says so, and a stand-still once a window is on screen does not.
TEST(RegistroParadas, UnaParadaAntesDeLaPrimeraVentanaLoDice)
{
    for (QWindow* w : QGuiApplication::topLevelWindows()) w->hide();
    const QString nota = QStringLiteral(", antes de mostrarse ninguna ventana");
    QWidget ventana;
    {
        Lineas log;
        const QString antes = parada_registrada(log);
        ASSERT_FALSE(antes.isEmpty()) << "no stand-still was logged";
        EXPECT_TRUE(antes.endsWith(QStringLiteral("(ninguna acción)") + nota)) << antes.toStdString();

        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        const QString despues = parada_registrada(log, 1);
        ASSERT_FALSE(despues.isEmpty()) << "no stand-still was logged once the window came";
        EXPECT_FALSE(despues.contains(nota)) << despues.toStdString();
    }
    // A log started while a window is on screen.
    Lineas log;
    const QString linea = parada_registrada(log);
    ASSERT_FALSE(linea.isEmpty()) << "no stand-still was logged";
    EXPECT_FALSE(linea.contains(nota)) << linea.toStdString();
}

class RegistroParadasEspera : public EntornoPrueba {};

// While a statement waits for another workstation the watch goes on: its beats are
// answered inside the wait (the other workstation lets go only once many were).
TEST_F(RegistroParadasEspera, LaEsperaDeOtroPuestoNoParaLaVigilancia)
{
    Lineas log;
    OtroPuesto otro(conexion().ruta());
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    long long inicio = -1;
    bool solto = false;
    QTimer reloj;
    reloj.setInterval(10);
    vigilar_durante_esperas(&reloj);
    QObject::connect(&reloj, &QTimer::timeout, [&] {
        if (!pantalla_retenida() || solto) return;
        if (inicio < 0) inicio = latidos_atendidos();
        if (latidos_atendidos() - inicio < 20) return;
        solto = true;
        otro.enviar(QStringLiteral("ROLLBACK"));
    });
    reloj.start();
    EXPECT_NO_THROW(ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Espera')")));
    if (!solto) otro.enviar(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_TRUE(solto) << "the beats were not answered while the statement waited";
}

} // namespace
} // namespace velmora::prueba
