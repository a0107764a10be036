// While another workstation holds the database, a statement waits for it with the
// hourglass shown, and takes it away once it goes on. On the screens' thread the
// windows keep running meanwhile, under the loading window, and what the user presses
// goes to no one.
#include "core/cargando.h"
#include "core/controles.h"
#include "core/espera_otro_puesto.h"
#include "data/base_datos.h"
#include "data/copias.h"
#include "data/espera_bloqueo.h"
#include "data/rutas.h"
#include "support/entorno.h"
#include "support/espera_vigilada.h"
#include "support/otro_puesto.h"
#include "support/pulsar.h"
#include "support/vigia.h"

#include <QCursor>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace velmora::prueba {
namespace {

class EsperaBloqueo : public EntornoPrueba {};

TEST_F(EsperaBloqueo, MientrasOtroPuestoTieneLaBaseSeVeElRelojYLuegoSeQuita)
{
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(conexion().ruta().toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);

    std::atomic<bool> reloj{false};
    std::thread puesto([&] {
        // The other workstation keeps the database a moment, looks at this one's
        // cursor while it waits, then lets it go.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const QCursor* c = QGuiApplication::overrideCursor();
        reloj = c && c->shape() == Qt::WaitCursor;
        sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    EXPECT_NO_THROW(conexion().insertar(QStringLiteral("provincias"), {{"provincia", "Espera"}}));
    puesto.join();
    sqlite3_close(otra);

    EXPECT_TRUE(reloj);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(abrir_consulta(QStringLiteral("select count(*) from provincias where provincia = 'Espera'"))
                  .valor(0, 0)
                  .toInt(),
              1);
}

// Given up after the wait: the failure is said, and the hourglass goes too.
TEST_F(EsperaBloqueo, AlAgotarLaEsperaElRelojTambienSeQuita)
{
    sqlite3* otra = nullptr;
    ASSERT_EQ(sqlite3_open(conexion().ruta().toUtf8().constData(), &otra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(otra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    conexion().cerrar();
    ConexionBD::espera_bloqueo(100);
    EXPECT_THROW(conexion().abrir(g_rutas.ruta_base_datos), ErrorBD);
    ConexionBD::espera_bloqueo(30000);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    sqlite3_exec(otra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otra);
    conexion().abrir(g_rutas.ruta_base_datos);
}

int provincias(const char* nombre)
{
    return abrir_consulta(QStringLiteral("select count(*) from provincias where provincia = ?"), {nombre})
        .valor(0, 0)
        .toInt();
}

// Another workstation holds a write or a read while this one reads, copies the database,
// writes outside a transaction or writes in one: the statement waits for it with the windows
// running (the event loop turns inside the wait), the loading window tells the wait,
// the click on the screen behind it goes to no one, and afterwards the statement has
// done its work, the window and the hourglass are gone.
TEST_F(EsperaBloqueo, EnLaPantallaLaEsperaDejaCorrerLasVentanasYNoAtiendeAlUsuario)
{
    struct Caso {
        const char* retiene;
        QStringList tomar, soltar;
        const char* hace;
        std::function<void()> accion;
        int provincias;
    };
    const QStringList escribe = {QStringLiteral("BEGIN EXCLUSIVE")};
    const QStringList lee = {QStringLiteral("BEGIN"), QStringLiteral("select count(*) from provincias")};
    const auto leer = [] { abrir_consulta(QStringLiteral("select count(*) from provincias")); };
    const auto suelta = [] { ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Espera')")); };
    const auto en_transaccion = [] {
        Transaccion t(conexion());
        conexion().insertar(QStringLiteral("provincias"), {{"provincia", "Espera"}});
        t.confirmar();
    };
    const QString copia = carpeta.filePath(QStringLiteral("copia.db"));
    const auto copiar = [&] {
        QFile::remove(copia);
        copiar_base_datos(conexion().ruta(), copia); // a connection of its own
        EXPECT_TRUE(QFileInfo::exists(copia));
    };
    const Caso casos[] = {
        {"a write", escribe, {QStringLiteral("ROLLBACK")}, "reads", leer, 0},
        {"a write", escribe, {QStringLiteral("ROLLBACK")}, "copies the database", copiar, 0},
        {"a write", escribe, {QStringLiteral("ROLLBACK")}, "writes alone", suelta, 1},
        {"a write", escribe, {QStringLiteral("ROLLBACK")}, "writes in a transaction", en_transaccion, 1},
        {"a read", lee, {QStringLiteral("COMMIT")}, "writes alone", suelta, 1},
        {"a read", lee, {QStringLiteral("COMMIT")}, "writes in a transaction", en_transaccion, 1},
    };
    OtroPuesto otro(conexion().ruta());
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.retiene) + " held, this one " + c.hace);
        ejecutar_sql(QStringLiteral("delete from provincias where provincia = 'Espera'"));
        for (const QString& orden : c.tomar) ASSERT_TRUE(otro.pedir(orden).startsWith(QStringLiteral("ok")));
        EsperaVigilada vigia;
        vigia.soltar = [&] {
            for (const QString& orden : c.soltar) otro.enviar(orden);
        };
        // The other workstation lets go once the wait has been seen turning under its
        // window (a loaded machine may take long to come to it), or after 20 s at most.
        vigia.soltar_tras_vueltas = 20;
        vigia.soltar_a_ms = 20000;
        vigia.empezar();
        EXPECT_NO_THROW(c.accion());
        const bool solto = !vigia.soltar;
        if (!solto) {
            for (const QString& orden : c.soltar) otro.enviar(orden);
        }
        for (int i = 0; i < c.soltar.size(); ++i) EXPECT_EQ(otro.respuesta(), "ok");
        EXPECT_TRUE(solto) << "did not wait for the other workstation";
        EXPECT_GT(vigia.vueltas, 2) << "the windows stood still while it waited";
        EXPECT_TRUE(vigia.ventana) << "the loading window did not tell the wait";
        EXPECT_TRUE(vigia.clic);
        QCoreApplication::processEvents();
        EXPECT_EQ(vigia.pulsaciones, 0) << "a click during the wait was acted on";
        EXPECT_EQ(ventana_cargando(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(conexion().en_transaccion());
        EXPECT_EQ(provincias("Espera"), c.provincias);
        // A click after the wait is the user's again.
        EXPECT_TRUE(pulsar(vigia.boton));
        EXPECT_EQ(vigia.pulsaciones, 1);
    }
    EXPECT_EQ(otro.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
}

// A hold that outlasts the busy wait: the write fails with the Spanish cause soon after
// the wait set runs out (not later), nothing of it is left, and the wait's window and
// hourglass go; the other workstation's own write is whole.
TEST_F(EsperaBloqueo, LaEsperaEnPantallaSeAcabaConElPlazoYNoDejaNadaAMedias)
{
    OtroPuesto otro(conexion().ruta());
    const int espera = ConexionBD::espera_bloqueo();
    ConexionBD::espera_bloqueo(600);
    const QString ruta = conexion().ruta();
    conexion().abrir(ruta); // takes the busy wait
    ConexionBD::espera_bloqueo(espera);
    for (const char* retiene : {"BEGIN EXCLUSIVE", "BEGIN"}) {
        SCOPED_TRACE(retiene);
        ASSERT_EQ(otro.pedir(QString::fromLatin1(retiene)), "ok");
        ASSERT_TRUE(otro.pedir(QStringLiteral("insert into provincias (provincia) values ('Otro')"))
                        .startsWith(QStringLiteral("ok")));
        // The other workstation lets go only after many times the wait set.
        EsperaVigilada vigia;
        vigia.soltar = [&] { otro.enviar(QStringLiteral("COMMIT")); };
        vigia.soltar_a_ms = 30 * 600;
        vigia.empezar();
        try {
            Transaccion t(conexion());
            conexion().insertar(QStringLiteral("provincias"), {{"provincia", "Espera"}});
            t.confirmar();
            ADD_FAILURE() << "the write got in while the other workstation held the database";
        } catch (const ErrorBD& e) {
            EXPECT_TRUE(e.descripcion().startsWith(QStringLiteral("La base de datos está ocupada por otro usuario.")))
                << e.descripcion().toStdString();
        }
        EXPECT_GE(vigia.desde.elapsed(), 600);
        const bool solto = !vigia.soltar;
        EXPECT_FALSE(solto) << "the wait outlasted what was set";
        if (solto) {
            ASSERT_EQ(otro.respuesta(), "ok");
        }
        EXPECT_FALSE(conexion().en_transaccion());
        EXPECT_EQ(ventana_cargando(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        if (!solto) {
            ASSERT_EQ(otro.pedir(QStringLiteral("COMMIT")), "ok");
        }
        EXPECT_EQ(provincias("Espera"), 0);
        EXPECT_EQ(provincias("Otro"), 1);
        ejecutar_sql(QStringLiteral("delete from provincias where provincia = 'Otro'"));
    }
    conexion().abrir(ruta);
}

// Two other workstations take turns reading, so that one of them always holds a read:
// a lone write of the screens' thread gets in all the same, in a transaction of its own
// whose commit keeps new readers out while it waits for the last one. An automatic
// commit would let go at each try and meet a new reader each time, until the wait ran out.
TEST_F(EsperaBloqueo, UnaEscrituraSueltaEntraEntreLecturasQueSeTurnan)
{
    const QString ruta = conexion().ruta();
    const int espera = ConexionBD::espera_bloqueo();
    ConexionBD::espera_bloqueo(3000);
    conexion().abrir(ruta);
    ConexionBD::espera_bloqueo(espera);
    OtroPuesto a(ruta), b(ruta);
    OtroPuesto* lee = &a;
    OtroPuesto* espera_turno = &b;
    const QString leer = QStringLiteral("select count(*) from provincias");
    ASSERT_EQ(lee->pedir(QStringLiteral("BEGIN")), "ok");
    ASSERT_TRUE(lee->pedir(leer).startsWith(QStringLiteral("ok")));
    // Each turn the other one starts a read before this one ends its own.
    int turnos = 0;
    QTimer turno;
    vigilar_durante_esperas(&turno);
    QObject::connect(&turno, &QTimer::timeout, [&] {
        if (!pantalla_retenida()) return;
        ++turnos;
        if (espera_turno->pedir(QStringLiteral("BEGIN")) != QLatin1String("ok")) return;
        const bool entra = espera_turno->pedir(leer).startsWith(QStringLiteral("ok"));
        if (!entra) espera_turno->pedir(QStringLiteral("ROLLBACK"));
        if (lee) lee->pedir(QStringLiteral("COMMIT"));
        lee = entra ? espera_turno : nullptr;
        espera_turno = entra ? (espera_turno == &a ? &b : &a) : espera_turno;
    });
    turno.start(20);
    const Vigia vigia("a lone write behind readers taking turns", 60);
    QString fallo;
    try {
        ejecutar_sql(QStringLiteral("insert into provincias (provincia) values ('Espera')"));
    } catch (const ErrorBD& e) {
        fallo = e.descripcion();
    }
    turno.stop();
    if (lee) lee->pedir(QStringLiteral("COMMIT"));
    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_GT(turnos, 0) << "the write did not meet the readers";
    EXPECT_EQ(provincias("Espera"), 1);
    EXPECT_FALSE(conexion().en_transaccion());
    conexion().abrir(ruta);
}

// A write that gives rows (insert ... returning) through consulta(), behind another
// workstation's read: it waits, commits and gives its row; what writes is told by the
// engine, not by the statement's first word.
TEST_F(EsperaBloqueo, UnaEscrituraQueDevuelveFilasEsperaYConfirma)
{
    OtroPuesto otro(conexion().ruta());
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN")), "ok");
    ASSERT_TRUE(otro.pedir(QStringLiteral("select count(*) from provincias")).startsWith(QStringLiteral("ok")));
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("COMMIT")); };
    vigia.soltar_a_ms = 300;
    vigia.empezar();
    Consulta r;
    EXPECT_NO_THROW(
        r = abrir_consulta(QStringLiteral("  with n as (select 'Espera' as p) insert into provincias (provincia) "
                                          "select p from n returning provincia")));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_GT(vigia.vueltas, 0) << "the write did not wait for the other workstation's read";
    ASSERT_EQ(r.total(), 1);
    EXPECT_EQ(r.texto(QStringLiteral("provincia")), QStringLiteral("Espera"));
    EXPECT_FALSE(conexion().en_transaccion());
    EXPECT_EQ(otro.pedir(QStringLiteral("select count(*) from provincias where provincia = 'Espera'")), "ok 1");
}

// The copy's step itself meets another workstation's write (the engine asks the busy wait
// only once in that step, then says "busy" on its own): the copy waits through it.
TEST_F(EsperaBloqueo, ElPasoDeLaCopiaEsperaAlOtroPuesto)
{
    sqlite3* fuente = nullptr;
    sqlite3* destino = nullptr;
    ASSERT_EQ(sqlite3_open_v2(conexion().ruta().toUtf8().constData(), &fuente, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_open(carpeta.filePath(QStringLiteral("paso.db")).toUtf8().constData(), &destino), SQLITE_OK);
    esperar_bloqueo_como_el_programa(fuente, 30000);
    OtroPuesto otro(conexion().ruta());
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    sqlite3_backup* b = sqlite3_backup_init(destino, "main", fuente, "main");
    ASSERT_NE(b, nullptr);
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("ROLLBACK")); };
    vigia.soltar_a_ms = 1000;
    vigia.empezar();
    const int rc = con_espera_otro_puesto([&] { return sqlite3_backup_step(b, -1); });
    sqlite3_backup_finish(b);
    EXPECT_EQ(rc, SQLITE_DONE);
    EXPECT_FALSE(vigia.soltar) << "the copy gave up before the other workstation let go";
    if (!vigia.soltar) {
        EXPECT_EQ(otro.respuesta(), "ok");
    } else {
        otro.pedir(QStringLiteral("ROLLBACK"));
    }
    EXPECT_GT(vigia.vueltas, 0);
    sqlite3_close(destino);
    sqlite3_close(fuente);
}

// The program's copy meets another workstation's lock at its copy step itself, after its
// first reads went through (here on the file it copies into, which another workstation
// holds): it waits through it with the windows running, and the copy comes out whole.
TEST_F(EsperaBloqueo, LaCopiaDelProgramaEsperaEnSuPasoDeCopia)
{
    const QString origen = conexion().ruta();
    // The next copy's file of its own: a copy that cannot make its own tells its name.
    QString nombre;
    try {
        copiar_base_datos(origen, carpeta.filePath(QStringLiteral("no/hay/copia.db")));
    } catch (const ErrorBD& e) {
        nombre = e.descripcion();
    }
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(R"(\.(\d+)-(\d+)\.tmp\))")).match(nombre);
    ASSERT_TRUE(m.hasMatch()) << nombre.toStdString();
    const QString destino = carpeta.filePath(QStringLiteral("copia.db"));
    const QString temporal = QStringLiteral("%1.%2-%3.tmp").arg(destino, m.captured(1)).arg(m.captured(2).toInt() + 1);
    QFile vacia(temporal); // an empty database, which the other workstation holds
    ASSERT_TRUE(vacia.open(QIODevice::WriteOnly));
    vacia.close();
    OtroPuesto otro(temporal);
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    EsperaVigilada vigia;
    vigia.soltar = [&] { otro.enviar(QStringLiteral("ROLLBACK")); };
    vigia.soltar_tras_vueltas = 20;
    vigia.soltar_a_ms = 20000;
    vigia.empezar();
    EXPECT_NO_THROW(copiar_base_datos(origen, destino));
    const bool solto = !vigia.soltar;
    if (!solto) otro.enviar(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(otro.respuesta(), "ok");
    EXPECT_TRUE(solto) << "the copy did not wait for the other workstation";
    EXPECT_GT(vigia.vueltas, 2) << "the windows stood still while it waited";
    EXPECT_TRUE(vigia.ventana) << "the loading window did not tell the wait";
    EXPECT_EQ(ventana_cargando(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(temporal));
    OtroPuesto copia(destino);
    EXPECT_EQ(copia.pedir(QStringLiteral("pragma integrity_check")), "ok ok");
    EXPECT_EQ(copia.pedir(QStringLiteral("select count(*) from provincias")),
              QStringLiteral("ok %1").arg(
                  abrir_consulta(QStringLiteral("select count(*) from provincias")).valor(0, 0).toInt()));
}

// A click that reaches a screen as a short wait (the hourglass alone) ends goes to no one.
TEST_F(EsperaBloqueo, UnClicAlFinalDeUnaEsperaCortaNoLlegaANadie)
{
    OtroPuesto otro(conexion().ruta());
    EsperaVigilada vigia;
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    bool hecho = false;
    QTimer al_final;
    vigilar_durante_esperas(&al_final);
    QObject::connect(&al_final, &QTimer::timeout, [&] {
        if (hecho || !pantalla_retenida()) return;
        hecho = true;
        // The user clicks as the other workstation lets go.
        encolar_clic(vigia.boton);
        EXPECT_EQ(otro.pedir(QStringLiteral("ROLLBACK")), "ok");
    });
    al_final.start(1);
    EXPECT_NO_THROW(abrir_consulta(QStringLiteral("select count(*) from provincias")));
    EXPECT_TRUE(hecho);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(vigia.pulsaciones, 0) << "a click held through the wait was acted on";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A button that repeats while held runs a read that waits for another workstation, and
// the user lets go of it during the wait (the window system's release, or one posted to
// the button): the button is let go, and nothing repeats or acts after the wait.
TEST_F(EsperaBloqueo, UnBotonQueRepiteSoltadoDuranteLaEsperaNoSigueActuando)
{
    OtroPuesto otro(conexion().ruta());
    for (const bool por_ventanas : {true, false}) {
        SCOPED_TRACE(por_ventanas ? "released through the window system" : "release posted to the button");
        ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
        QDialog pantalla;
        pantalla.resize(300, 200);
        auto* flecha = new QToolButton(&pantalla);
        flecha->setArrowType(Qt::RightArrow);
        flecha->setAutoRepeat(true);
        flecha->setGeometry(20, 20, 30, 30);
        int acciones = 0;
        QObject::connect(flecha, &QToolButton::clicked, [&] {
            if (++acciones == 1) abrir_consulta(QStringLiteral("select count(*) from provincias"));
        });
        ASSERT_TRUE(activar_ventana(&pantalla));
        QWindow* ventana = pantalla.windowHandle();
        const QPoint en = flecha->mapTo(&pantalla, flecha->rect().center());
        const QPointF centro = QRectF(flecha->rect()).center();
        // The button's own press and release, by the window system or posted to it.
        const auto boton_raton = [&](QEvent::Type tipo) {
            const bool pulsa = tipo == QEvent::MouseButtonPress;
            if (por_ventanas && pulsa) QTest::mousePress(ventana, Qt::LeftButton, Qt::NoModifier, en);
            else if (por_ventanas) QTest::mouseRelease(ventana, Qt::LeftButton, Qt::NoModifier, en);
            else
                QCoreApplication::postEvent(
                    flecha, new QMouseEvent(tipo, centro, QPointF(en), flecha->mapToGlobal(centro), Qt::LeftButton,
                                            pulsa ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
        };
        bool soltado = false;
        QTimer en_la_espera;
        vigilar_durante_esperas(&en_la_espera);
        QObject::connect(&en_la_espera, &QTimer::timeout, [&] {
            if (soltado || !pantalla_retenida()) return;
            soltado = true;
            boton_raton(QEvent::MouseButtonRelease);
            otro.enviar(QStringLiteral("ROLLBACK"));
        });
        en_la_espera.start(5);
        boton_raton(QEvent::MouseButtonPress);
        QCoreApplication::processEvents();
        ASSERT_TRUE(flecha->isDown());
        // The first repeat runs the read, which waits until the other workstation lets go.
        EXPECT_TRUE(QTest::qWaitFor([&] { return acciones > 0 && !pantalla_retenida(); }, 30000));
        en_la_espera.stop();
        EXPECT_TRUE(soltado);
        EXPECT_EQ(otro.respuesta(), "ok");
        EXPECT_FALSE(flecha->isDown()) << "the button stayed down after the wait";
        // Many repeats' time afterwards.
        QTest::qWait(4 * (flecha->autoRepeatDelay() + flecha->autoRepeatInterval()));
        EXPECT_EQ(acciones, 1) << "the button went on acting after the wait";
    }
}

// A picture of a screen, pressed before a read that waits for another workstation, and
// let go inside the wait (the release handed to its window there). `soltado` runs as the
// wait lets go.
void imagen_soltada_en_la_espera(OtroPuesto& otro, QLabel* imagen, const std::function<void()>& soltado = {})
{
    ASSERT_EQ(otro.pedir(QStringLiteral("BEGIN EXCLUSIVE")), "ok");
    QWindow* ventana = imagen->window()->windowHandle();
    ASSERT_NE(ventana, nullptr);
    const QPoint en = imagen->mapTo(imagen->window(), imagen->rect().center());
    QTest::mousePress(ventana, Qt::LeftButton, Qt::NoModifier, en);
    bool soltado_en_la_espera = false;
    QTimer en_la_espera;
    vigilar_durante_esperas(&en_la_espera);
    QObject::connect(&en_la_espera, &QTimer::timeout, [&] {
        if (soltado_en_la_espera || !pantalla_retenida()) return;
        soltado_en_la_espera = true;
        auto* suelta = new QMouseEvent(QEvent::MouseButtonRelease, QPointF(en), QPointF(en),
                                       QPointF(ventana->mapToGlobal(en)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        suelta->setTimestamp(ulong(QTest::lastMouseTimestamp + 40));
        QCoreApplication::postEvent(ventana, suelta);
        QTest::lastMouseTimestamp += 40;
        if (soltado) soltado();
        otro.enviar(QStringLiteral("ROLLBACK"));
    });
    en_la_espera.start(5);
    EXPECT_NO_THROW(abrir_consulta(QStringLiteral("select count(*) from provincias")));
    en_la_espera.stop();
    EXPECT_TRUE(soltado_en_la_espera);
    EXPECT_EQ(otro.respuesta(), "ok");
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// A picture that acts on its click (a box opens) is pressed before a wait and let go
// inside it: letting go is no click, so nothing acts and nothing is left open. The
// user's click after the wait still acts.
TEST_F(EsperaBloqueo, UnaImagenPulsadaAntesDeLaEsperaYSoltadaDentroNoActua)
{
    OtroPuesto otro(conexion().ruta());
    QDialog pantalla;
    pantalla.resize(300, 200);
    auto* imagen = new QLabel(&pantalla);
    imagen->setGeometry(20, 20, 60, 40);
    int acciones = 0;
    al_pulsar(imagen, [&] {
        ++acciones;
        auto* caja = new QDialog(&pantalla);
        caja->setAttribute(Qt::WA_DeleteOnClose);
        caja->show();
    });
    ASSERT_TRUE(activar_ventana(&pantalla));
    imagen_soltada_en_la_espera(otro, imagen);
    EXPECT_EQ(acciones, 0) << "letting go of the picture inside the wait acted";
    for (const QDialog* d : pantalla.findChildren<QDialog*>()) EXPECT_FALSE(d->isVisible()) << "a box was left open";
    QTest::lastMouseTimestamp += 2 * QTest::mouseDoubleClickInterval;
    QTest::mouseClick(pantalla.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      imagen->mapTo(&pantalla, imagen->rect().center()));
    EXPECT_EQ(acciones, 1) << "the user's click after the wait did not act";
}

} // namespace
} // namespace velmora::prueba
