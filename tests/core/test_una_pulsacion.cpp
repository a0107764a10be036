// One press, one action: clicks sent through the window system's path with its times,
// as a double click, a quick run of clicks or a box answered at once come.
#include "core/calendario.h"
#include "core/controles.h"
#include "core/pantalla_retenida.h"
#include "core/servicios.h"
#include "core/trabajo_aparte.h"
#include "data/formatos.h"
#include "data/llamada_diferida.h"
#include "support/entorno.h"
#include "support/pulsar.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <functional>

using namespace velmora;
using namespace velmora::prueba;

namespace {

class UnaPulsacion : public EntornoPrueba {
protected:
    UnaPulsacion() { con_base_datos = false; }
};

// A screen with the button whose action is tried and, away from it, the control that
// lies where the action's window or menu puts the pointer (what lies beneath).
struct Banco {
    QDialog pantalla;
    QPushButton* boton = nullptr;
    QWidget* debajo = nullptr;
    int acciones = 0;       // the action's runs
    int respuestas = 0;     // clicks that answered what the action showed
    int pulsado_debajo = 0; // presses of what lies beneath

    Banco()
    {
        pantalla.resize(420, 300);
        boton = new QPushButton(QStringLiteral("Imprimir"), &pantalla);
        boton->setGeometry(20, 40, 120, 30);
        auto* examinar = new QPushButton(QStringLiteral("Examinar"), &pantalla);
        examinar->setGeometry(240, 200, 120, 30);
        QObject::connect(examinar, &QPushButton::clicked, &pantalla, [this] { ++pulsado_debajo; });
        debajo = examinar;
    }
    QPoint en_boton() const { return centro_global(boton); }
    QPoint en_debajo() const { return centro_global(debajo); }
};

int intervalo_doble() { return QApplication::doubleClickInterval(); }

// Moves the window of `control` so that the control's middle falls on `destino`.
void poner_sobre(QWidget* control, const QPoint& destino)
{
    QWidget* ventana = control->window();
    ventana->move(ventana->pos() + destino - centro_global(control));
}

// Runs `paso` inside the loop of the modal window the action opens next.
void dentro_del_bucle(std::function<void()> paso) { QTimer::singleShot(0, std::move(paso)); }

// A message box of the action with its "Aceptar" on `punto`; each of its answers counts.
void caja_en(Banco& b, const QPoint& punto, const std::function<void(QMessageBox&)>& dentro)
{
    QMessageBox caja(QMessageBox::Critical, QStringLiteral("Velmora"), QStringLiteral("Debe ser mayor que 0"),
                     QMessageBox::Ok, &b.pantalla);
    caja.button(QMessageBox::Ok)->setText(QStringLiteral("Aceptar"));
    QObject::connect(caja.button(QMessageBox::Ok), &QAbstractButton::clicked, &caja, [&b] { ++b.respuestas; });
    dentro_del_bucle([&caja, punto, dentro] {
        poner_sobre(caja.button(QMessageBox::Ok), punto);
        dentro(caja);
    });
    caja.exec();
}

// The action's box with its "Aceptar" on `punto`, where the user's second click comes
// at `momento`; the box answered unseen is what lay beneath that click. A click long
// after answers it.
void caja_bajo_el_segundo_clic(Banco& b, const QPoint& punto, int momento)
{
    caja_en(b, punto, [&b, punto, momento](QMessageBox& caja) {
        clic_de_ventanas(&b.pantalla, punto, momento);
        if (!caja.isVisible()) ++b.pulsado_debajo;
        else clic_de_ventanas(&b.pantalla, punto, momento + 3 * intervalo_doble());
    });
}

// A pop-up menu of the screen with one entry, open, the entry on `punto`.
QAction* entrada_de_menu_en(Banco& b, const QString& texto, const QPoint& punto)
{
    auto* menu = new QMenu(&b.pantalla);
    QAction* entrada = menu->addAction(texto);
    menu->popup(punto);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QRect r = menu->actionGeometry(entrada);
    menu->move(menu->pos() + punto - menu->mapToGlobal(r.center()));
    return entrada;
}

// A drop-down list of the months on the screen, open, its "Noviembre" on `punto`; each
// choice in it is an action.
QComboBox* meses_abiertos_en(Banco& b, const QPoint& punto)
{
    auto* meses = new QComboBox(&b.pantalla);
    for (int m = 1; m <= 12; ++m) meses->addItem(QLocale().standaloneMonthName(m));
    meses->setMaxVisibleItems(12);
    meses->setGeometry(20, 240, 140, 26);
    meses->show();
    QObject::connect(meses, &QComboBox::activated, &b.pantalla, [&b] { ++b.acciones; });
    meses->showPopup();
    QWidget* lista = meses->view()->window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(lista));
    QAbstractItemView* vista = meses->view();
    const QPoint noviembre = vista->viewport()->mapToGlobal(vista->visualRect(meses->model()->index(10, 0)).center());
    lista->move(lista->pos() + punto - noviembre);
    return meses;
}

// A radio button of the screen at `punto`; each time it is chosen, what lies beneath acted.
QRadioButton* opcion_en(Banco& b, const QPoint& punto)
{
    auto* opcion = new QRadioButton(QStringLiteral("Viudo/a"), &b.pantalla);
    opcion->resize(opcion->sizeHint());
    opcion->show();
    opcion->move(opcion->pos() + punto - centro_global(opcion));
    QObject::connect(opcion, &QRadioButton::toggled, &b.pantalla, [&b](bool elegida) {
        if (elegida) ++b.pulsado_debajo;
    });
    return opcion;
}

const QDate kDia(2022, 3, 16);

// A double click on a day of a date box's calendar (a window of its own, opened over the
// screen) lying over `punto`: the box takes the day (an action) and the calendar closes.
void doble_clic_en_calendario_de_fecha(Banco& b, const QPoint& punto, int ms)
{
    auto* caja = new CajaTexto(&b.pantalla);
    caja->setGeometry(20, 90, 120, 24);
    caja->show();
    QObject::connect(caja, &QLineEdit::textChanged, &b.pantalla, [&b] { ++b.acciones; });
    const int t = momento_nuevo();
    dentro_del_bucle([&b, punto, t] {
        auto* calendario = qobject_cast<Ficha_Calendario*>(QApplication::activeModalWidget());
        if (!calendario) return ADD_FAILURE() << "el calendario no se abrió";
        calendario->move(calendario->pos() + punto - centro_del_dia(calendario->Calendario, kDia));
        clic_de_ventanas(&b.pantalla, punto, t);
        EXPECT_FALSE(calendario->isVisible());
    });
    elegir_fecha(caja);
    EXPECT_EQ(caja->text(), formato_fecha(kDia));
    clic_de_ventanas(&b.pantalla, punto, t + 40 + ms);
}

// The same on a calendar inside the screen that hides itself on a day's click.
void doble_clic_en_calendario_de_pantalla(Banco& b, const QPoint& punto, int ms)
{
    auto* calendario = new QCalendarWidget(&b.pantalla);
    calendario->resize(calendario->sizeHint());
    calendario->show();
    calendario->raise();
    QObject::connect(calendario, &QCalendarWidget::clicked, &b.pantalla, [&b, calendario] {
        ++b.acciones;
        calendario->hide();
    });
    calendario->move(calendario->pos() + punto - centro_del_dia(calendario, kDia));
    const int t = momento_nuevo();
    clic_de_ventanas(&b.pantalla, punto, t);
    EXPECT_FALSE(calendario->isVisible());
    clic_de_ventanas(&b.pantalla, punto, t + 40 + ms);
}

// `n` clicks at `punto`, each `ms` after the last ended: one quick run.
void clics_seguidos(Banco& b, const QPoint& punto, int n, int ms)
{
    const int t = momento_nuevo();
    for (int i = 0; i < n; ++i) clic_de_ventanas(&b.pantalla, punto, t + i * (40 + ms));
}

// A control's own double click (a handler's filter), as Escaparate's thumbnails add a photo.
class DobleClicPropio final : public QObject {
public:
    DobleClicPropio(QWidget* control, std::function<void()> accion) : QObject(control), accion_(std::move(accion))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonDblClick) return false;
        accion_();
        return true;
    }

private:
    std::function<void()> accion_;
};

// A calendar of the screen whose day's click is its action (a search, a range's end).
QPoint dia_que_actua(Banco& b)
{
    auto* calendario = new QCalendarWidget(&b.pantalla);
    calendario->resize(calendario->sizeHint());
    calendario->show();
    QObject::connect(calendario, &QCalendarWidget::clicked, &b.pantalla, [&b] { ++b.acciones; });
    return centro_del_dia(calendario, kDia);
}

// A list of the screen: its row's click answers (a box filled), its double click opens
// the row, when `abre`; else its click is the action.
QPoint fila_de_lista(Banco& b, bool abre)
{
    auto* lista = new QTableWidget(4, 2, &b.pantalla);
    lista->setGeometry(160, 20, 240, 160);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->show();
    if (abre) {
        QObject::connect(lista, &QTableWidget::cellClicked, &b.pantalla, [&b] { ++b.respuestas; });
        QObject::connect(lista, &QTableWidget::cellDoubleClicked, &b.pantalla, [&b] { ++b.acciones; });
    } else {
        QObject::connect(lista, &QTableWidget::cellClicked, &b.pantalla, [&b] { ++b.acciones; });
    }
    return lista->viewport()->mapToGlobal(lista->visualRect(lista->model()->index(2, 1)).center());
}

// A picture of the screen whose click is its action.
QPoint imagen_que_actua(Banco& b)
{
    auto* imagen = new QLabel(&b.pantalla);
    imagen->setAutoFillBackground(true);
    imagen->setGeometry(160, 120, 60, 24);
    imagen->show();
    al_pulsar(imagen, [&b] { ++b.acciones; });
    return centro_global(imagen);
}

// A thumbnail whose own double click is its action.
QPoint miniatura_que_actua(Banco& b)
{
    auto* miniatura = new QLabel(&b.pantalla);
    miniatura->setGeometry(160, 120, 80, 60);
    miniatura->show();
    new DobleClicPropio(miniatura, [&b] { ++b.acciones; });
    return centro_global(miniatura);
}

// An entry of the screen's menu bar without a menu, chosen by its click.
QPoint entrada_de_barra(Banco& b)
{
    auto* barra = new QMenuBar(&b.pantalla);
    QAction* salir = barra->addAction(QStringLiteral("Salir"));
    barra->setGeometry(0, 0, 420, barra->sizeHint().height());
    barra->show();
    QObject::connect(salir, &QAction::triggered, &b.pantalla, [&b] { ++b.acciones; });
    return barra->mapToGlobal(barra->actionGeometry(salir).center());
}

int distancia_doble() { return QGuiApplication::styleHints()->mouseDoubleClickDistance(); }

// A double click's second click comes from the user `ms` after the first ended; the
// window system gives both presses its own times.
TEST_F(UnaPulsacion, CadaCasoEsUnaAccionYNadaDebajoSePulsa)
{
    const int doble = intervalo_doble();
    struct Cuenta {
        int acciones, respuestas, debajo;
    };
    using Caso = std::function<void(Banco&, int)>;
    const struct {
        const char* caso;
        Caso probar;
        Cuenta esperada;
    } casos[] = {
        {"la acción muestra una caja con su botón bajo el puntero",
         [](Banco& b, int ms) {
             const int t = momento_nuevo();
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b, t, ms] {
                 ++b.acciones;
                 caja_bajo_el_segundo_clic(b, b.en_boton(), t + 40 + ms);
             });
             clic_de_ventanas(&b.pantalla, b.en_boton(), t);
         },
         {1, 1, 0}},
        {"el Aceptar de una caja sobre un botón de la pantalla",
         [](Banco& b, int ms) {
             const int t = momento_nuevo();
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b, t] {
                 ++b.acciones;
                 caja_en(b, b.en_debajo(),
                         [&b, t](QMessageBox&) { clic_de_ventanas(&b.pantalla, b.en_debajo(), t + 1000); });
             });
             clic_de_ventanas(&b.pantalla, b.en_boton(), t);
             clic_de_ventanas(&b.pantalla, b.en_debajo(), t + 1040 + ms);
         },
         {1, 1, 0}},
        {"el Aceptar de un diálogo sobre un botón de la pantalla",
         [](Banco& b, int ms) {
             const int t = momento_nuevo();
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b, t] {
                 ++b.acciones;
                 QDialog dialogo(&b.pantalla);
                 dialogo.resize(200, 120);
                 auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), &dialogo);
                 aceptar->setGeometry(40, 70, 100, 30);
                 QObject::connect(aceptar, &QPushButton::clicked, &dialogo, [&b, &dialogo] {
                     ++b.respuestas;
                     dialogo.accept();
                 });
                 dentro_del_bucle([&b, aceptar, t] {
                     poner_sobre(aceptar, b.en_debajo());
                     clic_de_ventanas(&b.pantalla, b.en_debajo(), t + 1000);
                 });
                 dialogo.exec();
             });
             clic_de_ventanas(&b.pantalla, b.en_boton(), t);
             clic_de_ventanas(&b.pantalla, b.en_debajo(), t + 1040 + ms);
         },
         {1, 1, 0}},
        {"una entrada de menú sobre un botón de la pantalla",
         [](Banco& b, int ms) {
             QAction* entrada = entrada_de_menu_en(b, QStringLiteral("Configuración General"), b.en_debajo());
             QObject::connect(entrada, &QAction::triggered, &b.pantalla, [&b] { ++b.acciones; });
             const int t = momento_nuevo();
             clic_de_ventanas(&b.pantalla, b.en_debajo(), t);
             EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
             clic_de_ventanas(&b.pantalla, b.en_debajo(), t + 40 + ms);
         },
         {1, 0, 0}},
        {"una entrada de menú que muestra una caja con su botón bajo el puntero",
         [](Banco& b, int ms) {
             QAction* entrada = entrada_de_menu_en(b, QStringLiteral("Eliminar"), b.en_debajo());
             const int t = momento_nuevo();
             QObject::connect(entrada, &QAction::triggered, &b.pantalla, [&b, t, ms] {
                 ++b.acciones;
                 caja_bajo_el_segundo_clic(b, b.en_debajo(), t + 40 + ms);
             });
             clic_de_ventanas(&b.pantalla, b.en_debajo(), t);
         },
         {1, 1, 0}},
        {"una entrada de lista desplegable sobre un botón de la pantalla",
         [](Banco& b, int ms) {
             const QComboBox* meses = meses_abiertos_en(b, b.en_debajo());
             const int t = momento_nuevo();
             clic_de_ventanas(&b.pantalla, b.en_debajo(), t);
             EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
             EXPECT_EQ(meses->currentIndex(), 10);
             clic_de_ventanas(&b.pantalla, b.en_debajo(), t + 40 + ms);
         },
         {1, 0, 0}},
        {"una entrada de lista desplegable sobre una fila de una lista",
         [](Banco& b, int ms) {
             auto* recibos = new QTableWidget(4, 2, &b.pantalla);
             recibos->setGeometry(160, 20, 240, 160);
             recibos->setEditTriggers(QAbstractItemView::NoEditTriggers);
             recibos->show();
             // Pressing a row, or opening it, is what lies beneath acting.
             QObject::connect(recibos, &QTableWidget::cellPressed, &b.pantalla, [&b] { ++b.pulsado_debajo; });
             QObject::connect(recibos, &QTableWidget::cellDoubleClicked, &b.pantalla, [&b] { ++b.pulsado_debajo; });
             const QPoint fila =
                 recibos->viewport()->mapToGlobal(recibos->visualRect(recibos->model()->index(2, 1)).center());
             meses_abiertos_en(b, fila);
             const int t = momento_nuevo();
             clic_de_ventanas(&b.pantalla, fila, t);
             EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
             clic_de_ventanas(&b.pantalla, fila, t + 40 + ms);
         },
         {1, 0, 0}},
        // The screen stays greyed while the action runs, longer than the gap between the
        // clicks: the second click is held and dropped at the action's end.
        {"una acción más larga que los clics de una racha",
         [](Banco& b, int) {
             const int t = momento_nuevo();
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b, t] {
                 if (++b.acciones == 1)
                     encolar_clic_de_ventanas(&b.pantalla, b.en_boton(), t + intervalo_doble() * 6 / 10);
             });
             clic_de_ventanas(&b.pantalla, b.en_boton(), t);
             clic_de_ventanas(&b.pantalla, b.en_boton(), t + intervalo_doble() * 12 / 10);
         },
         {1, 0, 0}},
        {"tres clics seguidos en una acción corta",
         [](Banco& b, int ms) {
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b] { ++b.acciones; });
             const int t = momento_nuevo();
             for (int i = 0; i < 3; ++i) clic_de_ventanas(&b.pantalla, b.en_boton(), t + i * (40 + ms));
         },
         {1, 0, 0}},
        // What the user means as two presses stays two.
        {"dos clics separados más que el intervalo",
         [](Banco& b, int ms) {
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b] { ++b.acciones; });
             const int t = momento_nuevo();
             clic_de_ventanas(&b.pantalla, b.en_boton(), t);
             clic_de_ventanas(&b.pantalla, b.en_boton(), t + 40 + ms + intervalo_doble());
         },
         {2, 0, 0}},
        {"un doble clic en una casilla la marca y la desmarca",
         [](Banco& b, int ms) {
             auto* casilla = new QCheckBox(QStringLiteral("Enviar"), &b.pantalla);
             casilla->setGeometry(20, 120, 120, 30);
             casilla->show();
             QObject::connect(casilla, &QCheckBox::toggled, &b.pantalla, [&b] { ++b.acciones; });
             const int t = momento_nuevo();
             clic_de_ventanas(&b.pantalla, centro_global(casilla), t);
             clic_de_ventanas(&b.pantalla, centro_global(casilla), t + 40 + ms);
             EXPECT_FALSE(casilla->isChecked());
         },
         {2, 0, 0}},
        {"un doble clic en una flecha que repite pasa dos meses",
         [](Banco& b, int ms) {
             auto* flecha = new QToolButton(&b.pantalla);
             flecha->setArrowType(Qt::RightArrow);
             flecha->setAutoRepeat(true);
             flecha->setGeometry(160, 120, 30, 30);
             flecha->show();
             QObject::connect(flecha, &QToolButton::clicked, &b.pantalla, [&b] { ++b.acciones; });
             const int t = momento_nuevo();
             clic_de_ventanas(&b.pantalla, centro_global(flecha), t);
             clic_de_ventanas(&b.pantalla, centro_global(flecha), t + 40 + ms);
         },
         {2, 0, 0}},
        {"otro botón en otro sitio justo después",
         [](Banco& b, int ms) {
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b] { ++b.acciones; });
             const int t = momento_nuevo();
             clic_de_ventanas(&b.pantalla, b.en_boton(), t);
             clic_de_ventanas(&b.pantalla, b.en_debajo(), t + 40 + ms);
         },
         {1, 0, 1}},
        {"una caja respondida enseguida fuera del puntero",
         [](Banco& b, int ms) {
             const int t = momento_nuevo();
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b, t, ms] {
                 ++b.acciones;
                 caja_en(b, b.en_debajo(), [&b, t, ms](QMessageBox& caja) {
                     clic_de_ventanas(&b.pantalla, b.en_debajo(), t + 40 + ms);
                     if (caja.isVisible()) caja.reject(); // unanswered: the row fails on its count
                 });
             });
             clic_de_ventanas(&b.pantalla, b.en_boton(), t);
         },
         {1, 1, 0}},
        {"un doble clic en una fila la abre una vez",
         [](Banco& b, int ms) {
             auto* lista = new QTableWidget(3, 2, &b.pantalla);
             lista->setGeometry(160, 40, 240, 140);
             lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
             lista->show();
             QObject::connect(lista, &QTableWidget::cellDoubleClicked, &b.pantalla, [&b] { ++b.acciones; });
             const QPoint celda =
                 lista->viewport()->mapToGlobal(lista->visualRect(lista->model()->index(1, 1)).center());
             const int t = momento_nuevo();
             clic_de_ventanas(&b.pantalla, celda, t);
             clic_de_ventanas(&b.pantalla, celda, t + 40 + ms);
         },
         {1, 0, 0}},
        // A control that is not a button opens a box in its click: the box's button
        // under the pointer takes nothing of the run.
        {"una fila que abre una caja con su botón bajo el puntero",
         [](Banco& b, int ms) {
             auto* recibos = new QTableWidget(4, 2, &b.pantalla);
             recibos->setGeometry(160, 20, 240, 160);
             recibos->setEditTriggers(QAbstractItemView::NoEditTriggers);
             recibos->show();
             const QPoint fila =
                 recibos->viewport()->mapToGlobal(recibos->visualRect(recibos->model()->index(2, 1)).center());
             const int t = momento_nuevo();
             QObject::connect(recibos, &QTableWidget::cellClicked, &b.pantalla, [&b, fila, t, ms] {
                 ++b.acciones;
                 caja_bajo_el_segundo_clic(b, fila, t + 40 + ms);
             });
             clic_de_ventanas(&b.pantalla, fila, t);
         },
         {1, 1, 0}},
        {"una imagen que abre una caja con su botón bajo el puntero",
         [](Banco& b, int ms) {
             auto* color = new QLabel(&b.pantalla);
             color->setAutoFillBackground(true);
             color->setGeometry(160, 120, 60, 24);
             color->show();
             const int t = momento_nuevo();
             al_pulsar(color, [&b, color, t, ms] {
                 ++b.acciones;
                 caja_bajo_el_segundo_clic(b, centro_global(color), t + 40 + ms);
             });
             clic_de_ventanas(&b.pantalla, centro_global(color), t);
         },
         {1, 1, 0}},
        {"un día de un calendario que abre una caja con su botón bajo el puntero",
         [](Banco& b, int ms) {
             auto* calendario = new QCalendarWidget(&b.pantalla);
             calendario->resize(calendario->sizeHint());
             calendario->show();
             const QPoint dia = centro_del_dia(calendario, kDia);
             const int t = momento_nuevo();
             QObject::connect(calendario, &QCalendarWidget::clicked, &b.pantalla, [&b, dia, t, ms] {
                 ++b.acciones;
                 caja_bajo_el_segundo_clic(b, dia, t + 40 + ms);
             });
             clic_de_ventanas(&b.pantalla, dia, t);
         },
         {1, 1, 0}},
        {"un día del calendario de una casilla de fecha sobre un botón",
         [](Banco& b, int ms) { doble_clic_en_calendario_de_fecha(b, b.en_debajo(), ms); },
         {1, 0, 0}},
        {"un día del calendario de una casilla de fecha sobre una opción",
         [](Banco& b, int ms) {
             doble_clic_en_calendario_de_fecha(b,
                                               centro_global(opcion_en(b, {b.en_debajo().x(), b.en_boton().y() + 60})),
                                               ms);
         },
         {1, 0, 0}},
        {"un día de un calendario de la pantalla que se oculta, sobre un botón",
         [](Banco& b, int ms) { doble_clic_en_calendario_de_pantalla(b, b.en_debajo(), ms); },
         {1, 0, 0}},
        {"un día de un calendario de la pantalla que se oculta, sobre una opción",
         [](Banco& b, int ms) {
             doble_clic_en_calendario_de_pantalla(
                 b, centro_global(opcion_en(b, {b.en_debajo().x(), b.en_boton().y() + 60})), ms);
         },
         {1, 0, 0}},
        // Once a control acted on a press of the run, later presses act on nothing; a row
        // that acted on its click still gets its double click.
        {"tres clics en un día de un calendario",
         [](Banco& b, int ms) { clics_seguidos(b, dia_que_actua(b), 3, ms); },
         {1, 0, 0}},
        {"cuatro clics en un día de un calendario",
         [](Banco& b, int ms) { clics_seguidos(b, dia_que_actua(b), 4, ms); },
         {1, 0, 0}},
        {"tres clics en una fila que se abre con doble clic",
         [](Banco& b, int ms) { clics_seguidos(b, fila_de_lista(b, true), 3, ms); },
         {1, 1, 0}},
        {"cuatro clics en una fila que se abre con doble clic",
         [](Banco& b, int ms) { clics_seguidos(b, fila_de_lista(b, true), 4, ms); },
         {1, 1, 0}},
        {"tres clics en una fila cuyo clic actúa",
         [](Banco& b, int ms) { clics_seguidos(b, fila_de_lista(b, false), 3, ms); },
         {1, 0, 0}},
        {"tres clics en una imagen",
         [](Banco& b, int ms) { clics_seguidos(b, imagen_que_actua(b), 3, ms); },
         {1, 0, 0}},
        {"cuatro clics en una imagen",
         [](Banco& b, int ms) { clics_seguidos(b, imagen_que_actua(b), 4, ms); },
         {1, 0, 0}},
        {"cuatro clics en una miniatura que actúa en su doble clic",
         [](Banco& b, int ms) { clics_seguidos(b, miniatura_que_actua(b), 4, ms); },
         {1, 0, 0}},
        {"tres clics en una entrada de la barra de menús",
         [](Banco& b, int ms) { clics_seguidos(b, entrada_de_barra(b), 3, ms); },
         {1, 0, 0}},
        // The run's place: what the window system takes for one double click.
        {"el segundo clic movido dentro de la distancia del doble clic",
         [](Banco& b, int ms) {
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b] { ++b.acciones; });
             const int t = momento_nuevo();
             const int d = distancia_doble();
             clic_de_ventanas(&b.pantalla, b.en_boton(), t);
             clic_de_ventanas(&b.pantalla, b.en_boton() + QPoint(d, -d), t + 40 + ms);
         },
         {1, 0, 0}},
        {"el segundo clic movido justo fuera de la distancia del doble clic",
         [](Banco& b, int ms) {
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b] { ++b.acciones; });
             const int t = momento_nuevo();
             clic_de_ventanas(&b.pantalla, b.en_boton(), t);
             clic_de_ventanas(&b.pantalla, b.en_boton() + QPoint(distancia_doble() + 1, 0), t + 40 + ms);
         },
         {2, 0, 0}},
        {"un botón vecino pulsado a 8 px del primero",
         [](Banco& b, int ms) {
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b] { ++b.acciones; });
             auto* vecino = new QPushButton(QStringLiteral("Vista previa"), &b.pantalla);
             vecino->setGeometry(b.boton->x(), b.boton->geometry().bottom() + 3, 120, 30);
             vecino->show();
             QObject::connect(vecino, &QPushButton::clicked, &b.pantalla, [&b] { ++b.pulsado_debajo; });
             // Three pixels inside the first's lower edge, then eight lower, in the neighbour.
             const QPoint primero = b.boton->mapToGlobal(QPoint(b.boton->width() / 2, b.boton->height() - 3));
             const int t = momento_nuevo();
             clic_de_ventanas(&b.pantalla, primero, t);
             clic_de_ventanas(&b.pantalla, primero + QPoint(0, 8), t + 40 + ms);
         },
         {1, 0, 1}},
        {"un clic lento seguido de uno rápido",
         [](Banco& b, int ms) {
             QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b] { ++b.acciones; });
             const int t = momento_nuevo();
             const int lento = intervalo_doble() * 3 / 2;
             clic_de_ventanas(&b.pantalla, b.en_boton(), t, lento);
             clic_de_ventanas(&b.pantalla, b.en_boton(), t + lento + ms);
         },
         {1, 0, 0}},
    };
    // The date box's calendar opens in its own modal loop, as in the program.
    usar_servicio_modal(nullptr);
    // The gaps of a quick, a usual and a slow double click.
    for (const int ms : {doble / 5, doble * 3 / 8, doble * 5 / 8})
        for (const auto& k : casos) {
            Banco b;
            ASSERT_TRUE(activar_ventana(&b.pantalla)) << k.caso;
            k.probar(b, ms);
            for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
            EXPECT_EQ(b.acciones, k.esperada.acciones) << k.caso << ", " << ms << " ms";
            EXPECT_EQ(b.respuestas, k.esperada.respuestas) << k.caso << ", " << ms << " ms";
            EXPECT_EQ(b.pulsado_debajo, k.esperada.debajo) << k.caso << ", " << ms << " ms";
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << k.caso << ", " << ms << " ms";
        }
}

// A key typed into the active window, held by the window system until the program next
// runs its events, stamped `momento` on its clock.
void encolar_tecla(QWidget* ventana, char letra, int momento)
{
    QWindow* w = ventana->window()->windowHandle();
    const auto tecla = Qt::Key(Qt::Key_A + (letra - 'a'));
    for (const QEvent::Type tipo : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto* e = new QKeyEvent(tipo, tecla, Qt::NoModifier, QString(QLatin1Char(letra)));
        e->setTimestamp(ulong(momento));
        QCoreApplication::postEvent(w, e);
    }
}

// The windows are busy (a screen opening) when the user clicks a button, double-clicks
// it, clicks another and types: all of it made before the button's action began acts, in
// order, the double click's second press but once; what the user makes while the action
// runs goes to no one.
TEST_F(UnaPulsacion, LoHechoAntesDeLaAccionActuaYLoHechoDuranteNo)
{
    Banco b;
    auto* caja = new QLineEdit(&b.pantalla);
    caja->setGeometry(20, 120, 160, 24);
    // The keys go to the box whatever is clicked.
    for (QWidget* boton : {static_cast<QWidget*>(b.boton), b.debajo}) boton->setFocusPolicy(Qt::NoFocus);
    ASSERT_TRUE(activar_ventana(&b.pantalla));
    caja->setFocus();
    // The window system's clock, as the program reads it from the events: a pointer
    // move stamped `s` comes now. (Far ahead of every stamp so far, so that it is this
    // move that tells the program where the window system's clock stands.)
    QElapsedTimer desde_s;
    desde_s.start();
    const int s = momento_nuevo() + 3'600'000;
    QTest::lastMouseTimestamp = s - 1;
    QTest::mouseMove(b.pantalla.windowHandle(), QPoint(300, 20));
    QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&] {
        if (++b.acciones > 1) return;
        // Made while the action runs (now, after it began, on the same clock: the two
        // clocks read in whole milliseconds).
        const int ahora = s + int(desde_s.elapsed()) + 2;
        encolar_tecla(&b.pantalla, 'z', ahora);
        encolar_clic_de_ventanas(&b.pantalla, b.en_debajo(), ahora);
    });
    encolar_clic_de_ventanas(&b.pantalla, b.en_boton(), s + 100);
    encolar_clic_de_ventanas(&b.pantalla, b.en_boton(), s + 180);
    encolar_clic_de_ventanas(&b.pantalla, b.en_debajo(), s + 300);
    encolar_tecla(&b.pantalla, 'x', s + 400);
    encolar_tecla(&b.pantalla, 'y', s + 420);
    // Busy before any of it is handled.
    QThread::msleep(600);
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(b.acciones, 1) << "the double click on the button acted twice";
    EXPECT_EQ(b.pulsado_debajo, 1) << "the click on the other button, made before the action, did not act once";
    EXPECT_EQ(caja->text(), QStringLiteral("xy")) << "the keys typed before the action were lost or those typed "
                                                     "during it acted";
    QTest::lastMouseTimestamp += 2 * QTest::mouseDoubleClickInterval + 10'000;
}

// The window system's clock has 32 bits and starts again from 0 every 49.7 days. A double
// click whose second press comes after the wrap is one double click: the button acts once;
// a quick click after the run, past the wrap too, acts again.
TEST_F(UnaPulsacion, UnDobleClicQueCruzaLaVueltaDelRelojActuaUnaVez)
{
    Banco b;
    ASSERT_TRUE(activar_ventana(&b.pantalla));
    QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b] { ++b.acciones; });
    constexpr qint64 vuelta = qint64(1) << 32;
    // The window system's clock stands just before its wrap: a pointer move stamped then comes now.
    QWindow* w = b.pantalla.windowHandle();
    const QPointF dentro(300, 20);
    auto* movido = new QMouseEvent(QEvent::MouseMove, dentro, dentro, w->mapToGlobal(dentro), Qt::NoButton,
                                   Qt::NoButton, Qt::NoModifier);
    movido->setTimestamp(ulong(vuelta - 300));
    QCoreApplication::postEvent(w, movido);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    encolar_clic_de_ventanas(&b.pantalla, b.en_boton(), vuelta - 100);
    encolar_clic_de_ventanas(&b.pantalla, b.en_boton(), vuelta + 20); // stamped 20
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(b.acciones, 1) << "the double click across the clock's wrap acted twice";
    encolar_clic_de_ventanas(&b.pantalla, b.en_boton(), vuelta + 20 + 3 * intervalo_doble());
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(b.acciones, 2) << "a click after the run, past the wrap, did not act";
}

// A list of five rows on a screen of its own; its row's double click opens the row.
struct ListaQueAbre {
    QDialog pantalla;
    QTableWidget* lista = nullptr;
    QStringList abiertas;

    ListaQueAbre()
    {
        pantalla.resize(320, 240);
        lista = new QTableWidget(0, 1, &pantalla);
        lista->setGeometry(10, 10, 300, 220);
        lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
        llenar(QStringLiteral("Agosto"));
        QObject::connect(lista, &QTableWidget::cellDoubleClicked, &pantalla,
                         [this](int fila) { abiertas << lista->item(fila, 0)->text(); });
    }
    void llenar(const QString& mes)
    {
        lista->setRowCount(0);
        lista->setRowCount(5);
        for (int f = 0; f < 5; ++f) lista->setItem(f, 0, new QTableWidgetItem(mes + u' ' + QString::number(f)));
    }
    QPoint fila(int f) const
    {
        return lista->viewport()->mapToGlobal(lista->visualRect(lista->model()->index(f, 0)).center());
    }
    void doble_clic(int f)
    {
        const int t = momento_nuevo();
        clic_de_ventanas(&pantalla, fila(f), t);
        clic_de_ventanas(&pantalla, fila(f), t + 120);
    }
};

// A read beside the windows (a list's refill, a panel's counts) while the user
// double-clicks a row: the double click acts after the read only where the rows under it
// are still those the user saw; on rows the refill replaced it opens nothing. Once the
// new rows show, the same double click opens the row shown.
TEST_F(UnaPulsacion, UnDobleClicDuranteUnaLecturaSoloAbreLoQueSeVeia)
{
    for (const bool se_rellena : {true, false}) {
        ListaQueAbre l;
        ASSERT_TRUE(activar_ventana(&l.pantalla));
        std::atomic<bool> leido{false};
        bool pulsada = false;
        trabajo_aparte(
            QString(),
            [&](AvanceTrabajo&) {
                while (!leido) QThread::msleep(2);
            },
            [&](const AvanceTrabajo&) {
                if (std::exchange(pulsada, true)) return;
                l.doble_clic(3);
                if (se_rellena) l.llenar(QStringLiteral("Septiembre"));
                leido = true;
            },
            EntradaRetenida::despues);
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
        if (se_rellena) {
            EXPECT_TRUE(l.abiertas.isEmpty())
                << "the double click made on August's rows opened " << l.abiertas.join(u',').toStdString();
            l.abiertas.clear();
            l.doble_clic(3);
            EXPECT_EQ(l.abiertas, QStringList{QStringLiteral("Septiembre 3")});
        } else {
            EXPECT_EQ(l.abiertas, QStringList{QStringLiteral("Agosto 3")})
                << "the rows stayed; the double click is theirs";
        }
    }
}

// A deferred call the program makes during a read lives through a wait for another
// workstation that shows in it, and runs after, once; the user's input there goes to
// no one.
TEST_F(UnaPulsacion, UnaLlamadaDiferidaDuranteUnaLecturaSobreviveALaEspera)
{
    QObject contexto;
    int llamadas = 0;
    {
        PantallaRetenida lectura(EntradaRetenida::despues);
        diferir(&contexto, [&] { ++llamadas; });
        QCoreApplication::processEvents();
        EXPECT_EQ(llamadas, 0) << "it ran inside the hold";
        // The wait for another workstation shows.
        lectura.descartar_entrada();
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(llamadas, 1);
}

// Two clicks kept during a read: the first opens a box; the second, on the screen behind
// it, goes to no one while the box is open, as the window system would have blocked it.
TEST_F(UnaPulsacion, LoGuardadoNoLlegaBajoUnaCajaQueAbrioLoAnterior)
{
    Banco b;
    ASSERT_TRUE(activar_ventana(&b.pantalla));
    bool cerrada = false;
    QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&] {
        ++b.acciones;
        QDialog caja(&b.pantalla);
        caja.resize(200, 100);
        QTimer::singleShot(200, &caja, [&] {
            cerrada = true;
            caja.reject();
        });
        caja.exec();
    });
    {
        PantallaRetenida lectura(EntradaRetenida::despues);
        encolar_clic(b.boton);
        encolar_clic(b.debajo);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return cerrada; }, 10000));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(b.acciones, 1);
    EXPECT_EQ(b.pulsado_debajo, 0) << "the click kept went to the screen under the box";
}

// A read's hold ends with a turn that takes in what the window system still holds (a click
// made during the read, kept for after it) but paints nothing: the screen as the read left
// it (disabled while it read) is never shown; it is painted after the hold, as the action
// leaves it.
TEST_F(UnaPulsacion, ElUltimoTurnoDeUnaLecturaTomaLoPulsadoSinPintar)
{
    Banco b;
    ASSERT_TRUE(activar_ventana(&b.pantalla));
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    int pintadas = 0, pintadas_sin_activar = 0;
    QObject::connect(b.boton, &QPushButton::clicked, &b.pantalla, [&b] { ++b.acciones; });
    struct Pintura : QObject {
        int& veces;
        int& sin_activar;
        Pintura(int& v, int& s) : veces(v), sin_activar(s) {}
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) {
                ++veces;
                if (!static_cast<QWidget*>(o)->isEnabled()) ++sin_activar;
            }
            return false;
        }
    } pintura(pintadas, pintadas_sin_activar);
    b.boton->installEventFilter(&pintura);
    {
        PantallaRetenida lectura(EntradaRetenida::despues);
        b.pantalla.setEnabled(false);
        encolar_clic(b.boton);
    }
    EXPECT_EQ(pintadas, 0) << "the hold's last turn painted the screen";
    b.pantalla.setEnabled(true);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_GT(pintadas, 0) << "the paint left for after the hold never came";
    EXPECT_EQ(pintadas_sin_activar, 0) << "the screen was shown as the read left it";
    EXPECT_EQ(b.acciones, 1) << "the click made during the read did not act once after it";
}

} // namespace
