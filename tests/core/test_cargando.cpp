// The loading window of long fills.
#include "core/cargando.h"
#include "core/paginas_html.h"
#include "core/pantalla.h"
#include "core/procesos.h"
#include "data/paleta.h"
#include "data/traspasos_comunes.h"
#include "support/entorno.h"
#include "support/pulsar.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <limits>
#include <utility>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class Cargando : public prueba::EntornoPrueba {
protected:
    Cargando() { con_base_datos = false; }
    void TearDown() override
    {
        cerrar_cargando();
        EntornoPrueba::TearDown();
    }
};

TEST_F(Cargando, CargarTomaLaCuentaComoMaximoYReiniciaElContador)
{
    const struct {
        const char* total;
        int maximo;
        const char* despues;
    } casos[] = {{"", 1, "1"}, {"0", 1, "1"}, {"abc", 1, "1"}, {"25", 25, "25"}, {" 7 ", 7, " 7 "}};
    for (const auto& c : casos) {
        g_comun.total_registros = QString::fromUtf8(c.total);
        mostrar_cargando();
        EXPECT_TRUE(cargando_visible()) << c.total;
        EXPECT_EQ(maximo_cargando(), c.maximo) << c.total;
        EXPECT_EQ(valor_cargando(), 0) << c.total;
        EXPECT_EQ(g_comun.total_registros, QString::fromUtf8(c.despues)) << c.total;
        cerrar_cargando();
        EXPECT_FALSE(cargando_visible());
        EXPECT_EQ(ventana_cargando(), nullptr);
    }
}

// A total known once the window shows (a count read beside the windows meanwhile) sets
// the bar's end as a total given before it: none or fewer is one step, and one past what
// the bar holds is its largest.
TEST_F(Cargando, UnTotalQueLlegaConLaVentanaAbiertaPoneElFinDeLaBarra)
{
    const struct {
        qint64 total;
        int maximo;
    } casos[] = {{25, 25}, {0, 1}, {-3, 1}, {qint64(1) << 40, std::numeric_limits<int>::max()}};
    for (const auto& c : casos) {
        g_comun.total_registros = QStringLiteral("7");
        mostrar_cargando();
        poner_total_cargando(c.total);
        EXPECT_EQ(maximo_cargando(), c.maximo) << c.total;
        EXPECT_EQ(g_comun.total_registros, QString::number(c.maximo)) << c.total;
        avanzar_cargando(c.maximo);
        EXPECT_EQ(valor_cargando(), c.maximo) << c.total;
        cerrar_cargando();
    }
}

TEST_F(Cargando, LaVentanaComoLaVeElUsuario)
{
    mostrar_cargando();
    form_cargando* v = ventana_cargando();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Cargando Datos ..."));
    EXPECT_EQ(v->Label_Cargando->text(), QStringLiteral("Cargando Datos..."));
    EXPECT_EQ(v->ProgressBar1->objectName(), QStringLiteral("ProgressBar1"));
    EXPECT_FALSE(v->isModal());
    EXPECT_TRUE(v->windowFlags() & Qt::Tool);
    mostrar_cargando(QStringLiteral("Cargando Viviendas ..."));
    EXPECT_EQ(ventana_cargando(), v);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Cargando Viviendas ..."));
}

TEST_F(Cargando, LaVentanaSeVeAntesDeUnLlenadoSinBucleDeEventos)
{
    establecer_paleta();
    g_comun.total_registros = QStringLiteral("4");
    mostrar_cargando();
    form_cargando* v = ventana_cargando();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->windowHandle(), nullptr);
    EXPECT_TRUE(v->windowHandle()->isExposed());
    // What the screen shows of the window holds the label's text colour.
    const QImage pantalla = v->screen()->grabWindow(v->winId()).toImage();
    bool letra = false;
    for (int y = 0; y < pantalla.height() && !letra; ++y)
        for (int x = 0; x < pantalla.width() && !letra; ++x)
            letra = pantalla.pixelColor(x, y) == color_de(g_paleta.color_cabecera);
    EXPECT_TRUE(letra);
}

TEST_F(Cargando, LaBarraSeParaEnSuMaximoYElSiguienteUsoEmpiezaDeCero)
{
    g_comun.total_registros = QStringLiteral("3");
    mostrar_cargando();
    for (int i = 0; i < 5; ++i) avanzar_cargando();
    EXPECT_EQ(valor_cargando(), 3);
    cerrar_cargando();
    avanzar_cargando(); // no window: nothing happens
    g_comun.total_registros = QStringLiteral("10");
    mostrar_cargando();
    EXPECT_EQ(valor_cargando(), 0);
    EXPECT_EQ(maximo_cargando(), 10);
}

// Counts the times the loading window is raised while it lives.
struct Alzadas : QObject {
    int veces = 0;
    Alzadas() { QApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::ZOrderChange && qobject_cast<form_cargando*>(o)) ++veces;
        return false;
    }
};

// The window stays in sight for the whole wait: raised once on screen (a click on the
// screen while it was being mapped may have put it under that screen), and again each
// time a window of the program is activated (a click on the greyed screen, or on another
// window, raises that window).
TEST_F(Cargando, LaVentanaSeAlzaAlVerseYCadaVezQueSeActivaSuPantalla)
{
    Alzadas alzadas;
    // The active window itself (a tool window's owner counts as active too).
    const auto activar = [](QWidget* w) {
        w->show();
        w->activateWindow();
        return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 30000);
    };
    QDialog pantalla;
    pantalla.resize(400, 300);
    int al_mostrarse = 0; // what showing such a window alone counts
    {
        form_cargando sola(&pantalla);
        sola.show();
        QCoreApplication::processEvents();
        al_mostrarse = std::exchange(alzadas.veces, 0);
    }
    ASSERT_TRUE(activar(&pantalla));
    mostrar_cargando();
    form_cargando* v = ventana_cargando();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->parentWidget(), &pantalla);
    EXPECT_GT(alzadas.veces, al_mostrarse) << "not raised once on screen";
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(activar(v));
        const int antes = alzadas.veces;
        ASSERT_TRUE(activar(&pantalla)); // the user clicks the screen behind it
        EXPECT_GT(alzadas.veces, antes) << "not raised over its screen, time " << vez;
    }
    // Another window of the program activated (the main window's title bar clicked: a
    // window manager raises it and the screens it owns): raised over it too.
    QDialog otra;
    ASSERT_TRUE(activar(v));
    const int antes = alzadas.veces;
    ASSERT_TRUE(activar(&otra));
    EXPECT_GT(alzadas.veces, antes) << "not raised over another window of the program";
    cerrar_cargando();
    ASSERT_TRUE(activar(&pantalla)); // no window left to raise
}

// Clicks on other windows of the program while the loading window waits: a window
// manager raises the window clicked, on its body or on its title bar, over the loading
// window, and activates it the first time only. After every click the loading window
// comes back over it; a box opened during the wait stays over the loading window.
TEST_F(Cargando, LaVentanaVuelveEncimaTrasCadaClicEnOtraVentana)
{
    Alzadas alzadas;
    const struct {
        const char* donde;
        bool principal; // the main window behind the screen, else the screen that waits
        bool barra;     // its title bar, else its body
    } sitios[] = {{"la pantalla", false, false},
                  {"la barra de título de la pantalla", false, true},
                  {"la ventana principal", true, false},
                  {"la barra de título de la ventana principal", true, true}};
    for (const auto& sitio : sitios)
        for (const int clics : {2, 3, 5}) {
            QDialog principal;
            principal.resize(600, 400);
            QDialog pantalla(&principal);
            pantalla.resize(400, 300);
            principal.show();
            ASSERT_TRUE(activar_ventana(&pantalla)) << sitio.donde;
            mostrar_cargando();
            ASSERT_NE(ventana_cargando(), nullptr);
            ASSERT_EQ(ventana_cargando()->parentWidget(), &pantalla);
            QWidget* pulsada = sitio.principal ? static_cast<QWidget*>(&principal) : &pantalla;
            for (int vez = 1; vez <= clics; ++vez) {
                const int antes = alzadas.veces;
                // What the window manager does with the click.
                if (!pulsada->isActiveWindow()) pulsada->activateWindow();
                pulsada->raise();
                if (!sitio.barra) {
                    const QPoint cuerpo = pulsada->mapToGlobal(QPoint(10, pulsada->height() - 10));
                    clic_de_ventanas(pulsada, cuerpo, momento_nuevo());
                }
                EXPECT_TRUE(QTest::qWaitFor([&] { return alzadas.veces > antes; }, 5000))
                    << "under " << sitio.donde << " after click " << vez << " of " << clics;
            }
            cerrar_cargando();
        }
    // A box opened during the wait is left over the loading window.
    QDialog pantalla;
    pantalla.resize(400, 300);
    ASSERT_TRUE(activar_ventana(&pantalla));
    mostrar_cargando();
    int alzadas_con_caja = -1;
    QMessageBox caja(QMessageBox::Critical, QStringLiteral("Velmora"), QStringLiteral("Error"), QMessageBox::Ok,
                     &pantalla);
    QTimer::singleShot(0, &caja, [&] {
        const int antes = alzadas.veces;
        QTest::qWait(4 * 250);
        alzadas_con_caja = alzadas.veces - antes;
        caja.accept();
    });
    caja.exec();
    EXPECT_EQ(alzadas_con_caja, 0) << "raised over the box";
    cerrar_cargando();
}

// A second click on the button that started a long action, arriving while the action
// runs (the second of a double click), starts nothing, whatever way the action waits:
// delivered while the screen waits, it finds the screen greyed; held by the window system
// until the wait ends, it goes to no one then. A press after the double-click interval,
// once the action is over, is a new one.
TEST_F(Cargando, UnaPulsacionUnaAccionAunqueLleguenMasClics)
{
    using Clic = std::function<void()>;
    const struct {
        const char* espera;
        std::function<void(QDialog&, QProgressBar*, const Clic&)> accion;
    } casos[] = {
        {"la pantalla en espera",
         [](QDialog& d, QProgressBar*, const Clic& clic) {
             const EsperaPagina espera(&d);
             clic();
             QCoreApplication::processEvents();
             clic();
         }},
        {"la barra de una página",
         [](QDialog&, QProgressBar* barra, const Clic& clic) {
             const auto avance = avance_barra(barra, 3);
             for (int i = 0; i <= 3; ++i) avance(i);
             clic();
         }},
        {"la ventana de carga",
         [](QDialog&, QProgressBar*, const Clic& clic) {
             g_comun.total_registros = QStringLiteral("2");
             mostrar_cargando();
             avanzar_cargando();
             atender_ventanas();
             avanzar_cargando();
             clic();
             cerrar_cargando();
         }},
        {"un programa de fuera",
         [](QDialog& d, QProgressBar*, const Clic& clic) {
             clic();
             EXPECT_EQ(ejecutar_esperando(QStringLiteral("true"), {}, 20000, &d).estado, FinPrograma::Terminado);
         }},
    };
    for (const auto& k : casos) {
        QDialog pantalla;
        pantalla.resize(300, 200);
        auto* barra = new QProgressBar(&pantalla);
        auto* boton = new QPushButton(QStringLiteral("Imprimir"), &pantalla);
        boton->setGeometry(20, 100, 120, 30);
        int acciones = 0;
        bool con_clics = true; // the press's own action gets the extra clicks, no other
        QObject::connect(boton, &QPushButton::clicked, &pantalla, [&] {
            ++acciones;
            const bool encolar = std::exchange(con_clics, false);
            k.accion(pantalla, barra, [boton, encolar] {
                if (encolar) encolar_clic(boton);
            });
        });
        ASSERT_TRUE(activar_ventana(&pantalla)) << k.espera;
        ASSERT_TRUE(pulsar(boton)) << k.espera;
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(acciones, 1) << k.espera;
        EXPECT_TRUE(boton->isEnabled()) << k.espera;
        con_clics = true;
        ASSERT_TRUE(pulsar(boton)) << k.espera;
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(acciones, 2) << k.espera;
    }
}

// A double click on a button that starts work is one press, whenever the window system
// hands over its second click: a moment after a quick action has ended, held while a
// slow one blocks, or while one lets the window system run. What the user clicked on
// it while the action ran goes to no one too; a press past the double-click interval,
// after the action, is a new one.
TEST_F(Cargando, UnDobleClicEnUnBotonEsUnaPulsacion)
{
    const int doble = QApplication::doubleClickInterval();
    enum class Accion { Rapida, Lenta, ConVentanaDeCarga };
    const struct {
        const char* caso;
        Accion accion;
        int ms; // when the second click comes, after the first ended
        int acciones;
    } casos[] = {
        {"rápida, el segundo clic tras acabar", Accion::Rapida, doble / 2, 1},
        {"rápida, el segundo clic al final del intervalo", Accion::Rapida, doble - 1, 1},
        {"lenta, el segundo clic retenido mientras trabaja", Accion::Lenta, doble / 2, 1},
        {"lenta, otro clic retenido pasado el intervalo", Accion::Lenta, doble * 2, 1},
        {"con la ventana de carga, el segundo clic mientras trabaja", Accion::ConVentanaDeCarga, doble / 2, 1},
        {"rápida, otra pulsación pasado el intervalo", Accion::Rapida, doble, 2},
    };
    for (const auto& k : casos) {
        QDialog pantalla;
        pantalla.resize(300, 200);
        auto* boton = new QPushButton(QStringLiteral("Exportar"), &pantalla);
        boton->setGeometry(20, 100, 120, 30);
        int acciones = 0;
        QObject::connect(boton, &QPushButton::clicked, &pantalla, [&] {
            if (++acciones > 1) return;
            switch (k.accion) {
            case Accion::Rapida: break;
            case Accion::Lenta: // works without the event loop: the window system holds the click
                segundo_clic(boton, k.ms, true);
                QThread::msleep(20);
                break;
            case Accion::ConVentanaDeCarga:
                g_comun.total_registros = QStringLiteral("2");
                mostrar_cargando();
                segundo_clic(boton, k.ms, true);
                avanzar_cargando();
                atender_ventanas();
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                avanzar_cargando();
                cerrar_cargando();
                break;
            }
        });
        ASSERT_TRUE(activar_ventana(&pantalla)) << k.caso;
        ASSERT_TRUE(pulsar(boton)) << k.caso;
        if (k.accion == Accion::Rapida) segundo_clic(boton, k.ms);
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        EXPECT_EQ(acciones, k.acciones) << k.caso;
        EXPECT_FALSE(boton->isDown()) << k.caso;
        // The next deliberate press acts.
        const int antes = acciones;
        ASSERT_TRUE(pulsar(boton)) << k.caso;
        EXPECT_EQ(acciones, antes + 1) << k.caso;
    }
}

// The action of the first click puts another button where it was (a card's "Modificar"
// where its "Guardar" was): the second click of the double click, which falls there,
// presses nothing; a press on it after the interval is the user's.
TEST_F(Cargando, ElSegundoClicDeUnDobleClicNoPulsaLoQueLaAccionPusoEnSuSitio)
{
    QDialog pantalla;
    pantalla.resize(300, 200);
    auto* guardar = new QPushButton(QStringLiteral("Guardar"), &pantalla);
    auto* modificar = new QPushButton(QStringLiteral("Modificar"), &pantalla);
    for (QPushButton* b : {guardar, modificar}) b->setGeometry(20, 100, 120, 30);
    modificar->hide();
    int guardados = 0, modificados = 0;
    QObject::connect(guardar, &QPushButton::clicked, &pantalla, [&] {
        ++guardados;
        guardar->hide();
        modificar->show();
    });
    QObject::connect(modificar, &QPushButton::clicked, &pantalla, [&] { ++modificados; });
    ASSERT_TRUE(activar_ventana(&pantalla));
    ASSERT_TRUE(pulsar(guardar));
    segundo_clic(modificar, QApplication::doubleClickInterval() / 2);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(guardados, 1);
    EXPECT_EQ(modificados, 0) << "the second click of the double click pressed the new button";
    segundo_clic(modificar, QApplication::doubleClickInterval());
    EXPECT_EQ(modificados, 1);
}

} // namespace
