/*
 * Runs the window that lists appointments and acts on the chosen one. Opening it, searching,
 * picking a property and asking for today's reminders each build a selection and hand it to one
 * function, which remembers it and fills the grid. Clicking a row makes it current and reveals the
 * buttons that work on that row, while printing uses the remembered selection. One calendar serves
 * both date boxes: an event filter on the boxes decides when it opens, and its position tells
 * which box it fills.
 */
#include "agenda/ver_citas.h"

#include "agenda/agenda_servicios.h"
#include "agenda/controles_agenda.h"
#include "agenda/informes_agenda.h"
#include "core/calendario.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lista.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_agenda.h"
#include "data/traspasos_casas.h"
#include "properties/casas_servicios.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

namespace {
const QString AVISO_CASA = QStringLiteral("Seleccione la Vivienda ...");
}

// Only builds and connects the controls; reading data is left to cargar and activar.
Ver_Citas::Ver_Citas(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ver_Citas"));
    setWindowTitle(QStringLiteral("Velmora - Listado de Citas"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 14655, 8100);
    c->setFont(letra(QStringLiteral("Verdana"), 8.25));
    // The menu bar is looked up by name, so it must already exist as a child called "Menu" when
    // this line runs.
    Mostrar_Citas = findChild<QMenuBar*>(QStringLiteral("Menu"))->addAction(QStringLiteral("Mostrar las citas de hoy"));
    Mostrar_Citas->setObjectName(QStringLiteral("Mostrar_Citas"));

    Label_Citas = crear_titulo(c, QStringLiteral("Ver Citas"), 14655, 0, 30);
    Label_Citas->setObjectName(QStringLiteral("Label_Citas"));
    crear_etiqueta(c, QStringLiteral("Label_Desde"), QStringLiteral("Desde Fecha:"), 120, 450, 1200, 240);
    Text_Fecha_Desde = crear_control<CajaTexto>(c, QStringLiteral("Text_Fecha_Desde"), 1350, 420, 1400, 300);
    crear_etiqueta(c, QStringLiteral("Label_Hasta"), QStringLiteral("Hasta Fecha:"), 2900, 450, 1200, 240);
    Text_Fecha_Hasta = crear_control<CajaTexto>(c, QStringLiteral("Text_Fecha_Hasta"), 4130, 420, 1400, 300);
    enter_propio(Text_Fecha_Desde);
    enter_propio(Text_Fecha_Hasta);
    crear_etiqueta(c, QStringLiteral("Label11"), QStringLiteral("Selecciona el Inmueble:"), 5700, 450, 2100, 240);
    Combo_Casa = crear_control<Desplegable>(c, QStringLiteral("Combo_Casa"), 7830, 420, 3600, 315);
    Combo_Casa->setEditable(true);
    Picture_Buscar = crear_picture(c, QStringLiteral("Picture_Buscar"), QStringLiteral("Buscar Vivienda"),
                                   QStyle::SP_FileDialogContentsView, 11490, 405);
    Command_Buscar = crear_boton(c, QStringLiteral("Command_Buscar"), QStringLiteral("Buscar"), 12000, 405, 1500, 345);

    grid_citas = crear_control<GridLista>(c, QStringLiteral("grid_citas"), 120, 900, 14415, 6000);
    // The order must follow the columns of consulta_citas. The two ids have width 0, and
    // Boton_Ver_Casas_Click reads the last one by its number, 7, so a column inserted before it
    // means changing that number.
    grid_citas->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                {QStringLiteral("Fecha"), 1500, Dato::Fecha},
                                {QStringLiteral("Hora"), 1000},
                                {QStringLiteral("Cliente"), 3600},
                                {QStringLiteral("Teléfono"), 1900},
                                {QStringLiteral("Motivo"), 3000},
                                {QStringLiteral("Vivienda"), 3000},
                                {QStringLiteral("id_casa"), 0, Dato::Entero}});
    // Column 6 is Vivienda, the last one the user sees; 7 is hidden.
    grid_citas->poner_ultima_columna(6);

    // The month view that fills the two date boxes, under the box that has the focus.
    Calendario = crear_control<QCalendarWidget>(c, QStringLiteral("Calendario"), 1350, 750, 3600, 2400);
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendario->hide();
    // The calendar spans 750 to 3150 and the grid starts at 900, so it has to be stacked above the
    // grid to be seen whole.
    Calendario->raise();

    barra_ = crear_barra_opciones(c, 120, 7020, 14415, 885);
    Frame_Opciones = barra_.Frame_Opciones;
    Ver_Ficha = crear_boton_imagen(Frame_Opciones, QStringLiteral("Ver_Ficha"), QStringLiteral("Ver Cita"),
                                   DibujoBoton::Agenda, 315, 75);
    Boton_Ver_Casas = crear_boton_imagen(Frame_Opciones, QStringLiteral("Boton_Ver_Casas"), QStringLiteral("Ver Ficha"),
                                         DibujoBoton::Ficha, 2700, 75);
    Picture_Imprimir = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Imprimir"),
                                          QStringLiteral("Imprimir"), DibujoBoton::Impresora, 5085, 75);
    colocar_barra_opciones(barra_, 660, {Ver_Ficha, Boton_Ver_Casas, Picture_Imprimir});

    Text_Fecha_Desde->installEventFilter(this);
    Text_Fecha_Hasta->installEventFilter(this);
    connect(Command_Buscar, &QPushButton::clicked, this, &Ver_Citas::buscar);
    // Choosing a property searches at once, without Command_Buscar.
    al_escoger(Combo_Casa, this, [this] { buscar(); });
    connect(Picture_Buscar, &QToolButton::clicked, this, &Ver_Citas::Picture_Buscar_Click);
    connect(Calendario, &QCalendarWidget::clicked, this, &Ver_Citas::Calendario_DateClick);
    connect(grid_citas, &GridLista::pulsada, this, [this](int fila, int) { grid_citas_Click(fila); });
    connect(Ver_Ficha, &QToolButton::clicked, this, &Ver_Citas::Ver_Ficha_Click);
    connect(Boton_Ver_Casas, &QToolButton::clicked, this, &Ver_Citas::Boton_Ver_Casas_Click);
    connect(Picture_Imprimir, &QToolButton::clicked, this, &Ver_Citas::Picture_Imprimir_Click);
    connect(Mostrar_Citas, &QAction::triggered, this, &Ver_Citas::Mostrar_Citas_Click);
}

void Ver_Citas::cargar()
{
    colorear_grid(grid_citas);
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    pintar_control(Command_Buscar, g_paleta.color_resalte);
    pintar_control(Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    // Stays hidden until a row with an appointment is clicked.
    Frame_Opciones->hide();
    // A failure here is reported and goes no further, so the list of appointments is still loaded
    // below.
    try {
        rellenar_combo_casas(Combo_Casa);
        Combo_Casa->model()->sort(0);
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    // Qt selects the first item when an empty combo is filled. Clearing that afterwards leaves no
    // property chosen and lets the placeholder show.
    Combo_Casa->setCurrentIndex(-1);
    Combo_Casa->lineEdit()->setPlaceholderText(AVISO_CASA);
    listar(citas_desde_hoy(QDate::currentDate()));
}

void Ver_Citas::activar()
{
    // The property picker's choice (or an opener's property), taken once.
    if (g_casas.direccion_casa_preseleccionada.isEmpty()) return;
    // The choice must be read before the next line clears it. Once cleared, later activations stop
    // at the test above and do not repeat the search.
    poner_casa_en_combo(Combo_Casa, casa_preseleccionada(), g_casas.direccion_casa_preseleccionada);
    preseleccionar_casa(0, QString()); // taken
    buscar();
}

void Ver_Citas::listar(const SeleccionCitas& s)
{
    // Every list shown passes through here, so what is remembered for the printout follows the
    // last selection asked for.
    consulta_citas_ = s;
    grid_citas->llenar_lista(consulta_citas(s), {.por_partes = true, .icono_error = Icono::Ninguno, .rayas = 6});
}

void Ver_Citas::buscar()
{
    const QDate desde = leer_fecha(Text_Fecha_Desde->text());
    const QDate hasta = leer_fecha(Text_Fecha_Hasta->text());
    const qint64 casa = casa_del_combo(Combo_Casa, AVISO_CASA);
    // Publishes the property searched for: 12 becomes "12", and no property becomes an empty
    // string, which replaces an earlier choice.
    g_casas.id_casa_actual = casa > 0 ? QString::number(casa) : QString();
    listar(buscar_citas_lista(desde, hasta, casa));
}

// Ignores the date boxes and the property combo, and leaves their contents as they are.
void Ver_Citas::Mostrar_Citas_Click() { listar(citas_de_hoy(QDate::currentDate())); }

void Ver_Citas::grid_citas_Click(int fila)
{
    // An id of 0 means the row holds no appointment, so the click changes nothing.
    if (grid_citas->id(fila) == 0) return;
    grid_citas->marcar_fila(fila);
    // The buttons take their row from the grid's current cell, so it has to be set before they are
    // offered.
    grid_citas->poner_celda_actual(fila, 0);
    Frame_Opciones->show();
}

void Ver_Citas::Ver_Ficha_Click()
{
    const qint64 id = grid_citas->id_actual();
    if (id == 0) return;
    ver_cita(QString::number(id), this);
}

void Ver_Citas::Boton_Ver_Casas_Click()
{
    const int fila = grid_citas->fila_actual();
    // The row number is tested first, so the grid is not asked for the id of a negative row.
    if (fila < 0 || grid_citas->id(fila) == 0) return;
    // By the row's property id: two properties may share an address.
    g_casas.id_casa_seleccionada = QString::number(grid_citas->valor(fila, 7).toLongLong());
    ver_ficha_casa(g_casas.id_casa_seleccionada);
}

void Ver_Citas::Picture_Imprimir_Click()
{
    if (consulta_citas_.vacia()) return;
    // Passes the selection, not the rows on screen: the page runs its own query, so it shows the
    // data as it is when printed. Dates typed since the last search have no effect on it.
    imprimir_citas(consulta_citas_, QStringLiteral("Agenda"), this);
}

// The property picked comes back through g_casas and is taken up in activar.
void Ver_Citas::Picture_Buscar_Click() { abrir_ficha_buscar(this); }

void Ver_Citas::Calendario_DateClick(const QDate& dia)
{
    // mostrar_calendario puts the calendar at the x of the box it serves, and that is the only
    // record of which box is meant. The two boxes must therefore keep different x positions.
    CajaTexto* caja = Calendario->x() == Text_Fecha_Hasta->x() ? Text_Fecha_Hasta : Text_Fecha_Desde;
    caja->setText(formato_fecha(dia));
    // The focus goes back to the box before the calendar hides, so that hiding it moves
    // no focus; that return is not the user's, and the calendar the user closed stays so.
    caja->setFocus(Qt::OtherFocusReason);
    Calendario->hide();
}

void Ver_Citas::mostrar_calendario(CajaTexto* caja)
{
    // Starts from today whatever the box contains. Setting the date from code does not emit
    // clicked, so nothing is written into the box.
    Calendario->setSelectedDate(QDate::currentDate());
    // Only x changes; the height set in the constructor suits both boxes because they stand on one
    // line.
    Calendario->move(caja->x(), Calendario->y());
    Calendario->show();
    Calendario->raise();
}

bool Ver_Citas::eventFilter(QObject* objeto, QEvent* e)
{
    // Stays null for other objects, whose events go straight to the base class.
    CajaTexto* caja = objeto == Text_Fecha_Desde   ? Text_Fecha_Desde
                      : objeto == Text_Fecha_Hasta ? Text_Fecha_Hasta
                                                   : nullptr;
    if (caja) {
        if (e->type() == QEvent::FocusIn) {
            // Only where the user went: its window coming back after another closed, or
            // the program's own return to the box, leaves a calendar the user closed so.
            if (foco_del_usuario(e)) mostrar_calendario(caja);
        } else if (e->type() == QEvent::MouseButtonPress && caja->hasFocus() && Calendario->isHidden()) {
            // A click in the box that has the focus opens its calendar again.
            mostrar_calendario(caja);
        } else if (e->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(e)->key();
            // Qt reports the main key as Key_Return and the keypad's as Key_Enter; both count.
            const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
            // Any key typed in "Hasta" closes the calendar, while in "Desde" it stays open beside
            // the typing.
            if (caja == Text_Fecha_Hasta) Calendario->hide();
            if (enter) {
                // Enter in "Desde" moves on as Tab does, its calendar opening under "Hasta".
                if (caja == Text_Fecha_Desde) Text_Fecha_Hasta->setFocus(Qt::TabFocusReason);
                else buscar();
                // Enter ends here, so the box does not get it as well. Other keys and events go on
                // to the base class, and the boxes keep their usual editing.
                return true;
            }
        }
    }
    return Pantalla::eventFilter(objeto, e);
}

} // namespace velmora
