/*
 * Searches for the properties free during a stay picked on a calendar and starts bookings from the
 * result. The first click sets the arrival, a later day sets the departure and runs the search,
 * which fills the grid and remembers the stay it was filled for. Picking or sorting rows stores
 * the property's id in the shared g_casas and reads its rental state, which decides the buttons on
 * offer. Those buttons work on that id or on the grid's current row, so the options bar stays
 * hidden until a property is picked.
 */
#include "bookings/ficha_buscar_alquileres.h"

#include "bookings/reservas_servicios.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/registro_pantallas.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_servicios.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

namespace {

// Precio: the owner's amount as read, made the tenant's as each row comes, with the
// commission (hidden) beside it.
constexpr int PRECIO = 8;
// PRECIO and COMISION are positions in the column list of preparar_grid and have to move together
// with it.
constexpr int COMISION = 9;
// The commission lies one past the last column given to the grid: it stays in the model for the
// price calculation but is no part of the list the user sees or prints.
constexpr int ULTIMA = PRECIO;

// Each property has its own folder, named by its id: property 42 uses fotos/42/ under the data
// path.
QString carpeta_fotos(qint64 id) { return ruta_datos(QStringLiteral("fotos/%1/").arg(id)); }

} // namespace

Ficha_Buscar_Alquileres::Ficha_Buscar_Alquileres(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Buscar_Alquileres"));
    setWindowTitle(QStringLiteral("Velmora - Buscar Viviendas Disponibles por Fechas"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), 14655, 8100);
    c->setAutoFillBackground(true);

    Label_Titulo = crear_titulo(c, QStringLiteral("Búsqueda de Viviendas Disponibles"), 14625, 15, 60, 300);
    Calendario = crear_control<QCalendarWidget>(c, QStringLiteral("Calendario"), 255, 420, 6270, 2820);
    Calendario->setGridVisible(true);
    connect(Calendario, &QCalendarWidget::clicked, this, &Ficha_Buscar_Alquileres::Calendario_DateClick);

    Command_Select = crear_boton(c, QStringLiteral("Command_Select"), QStringLiteral("Borrar Fechas"), 6630, 435, 1605,
                                 375);
    Command_Imprimir = crear_boton(c, QStringLiteral("Command_Imprimir"), QStringLiteral("Imprimir"), 8385, 435, 1605,
                                   375);
    Command_Imprimir->hide();
    // Takes the very place of the print button and, being created later, covers it while a page is
    // being written.
    ProgressBar1 = crear_control<QProgressBar>(c, QStringLiteral("ProgressBar1"), 8385, 435, 1605, 375);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    Label_Fecha_Desde = crear_etiqueta(c, QStringLiteral("Label_Fecha_Desde"), QStringLiteral("Fecha Desde"), 6630,
                                       1080, 4500, 300);
    Label_Fecha_Hasta = crear_etiqueta(c, QStringLiteral("Label_Fecha_Hasta"), QStringLiteral("Fecha Hasta"), 6630,
                                       1500, 4500, 300);
    for (QLabel* l : {Label_Fecha_Desde, Label_Fecha_Hasta}) l->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));

    Frame_Estado = crear_control<QGroupBox>(c, QStringLiteral("Frame_Estado"), 6585, 2190, 7860, 1050);
    Frame_Estado->setTitle(QStringLiteral("Estado"));
    Label_Estado_Alquiler = crear_etiqueta(Frame_Estado, QStringLiteral("Label_Estado_Alquiler"), QString(), 180, 300,
                                           7500, 300);
    Label_Estado_Reserva = crear_etiqueta(Frame_Estado, QStringLiteral("Label_Estado_Reserva"), QString(), 180, 660,
                                          7500, 300);
    for (QLabel* l : {Label_Estado_Alquiler, Label_Estado_Reserva}) poner_negrita(l);

    grid_alquileres = crear_control<GridLista>(c, QStringLiteral("grid_alquileres"), 165, 3570, 14280, 3510);
    preparar_grid();
    connect(grid_alquileres, &GridLista::pulsada, this, [this](int fila, int) { grid_alquileres_Click(fila); });
    // A header click sorts by that column, then picks the row left current.
    connect(grid_alquileres, &GridLista::ordenada, this,
            [this] { grid_alquileres_Click(grid_alquileres->fila_actual()); });

    barra_ = crear_barra_opciones(c, 120, 7140, 14385, 810);
    Frame_Opciones = barra_.Frame_Opciones;
    // The buttons share their parent and top, so a call gives only what differs, ending with the
    // left edge.
    auto imagen = [&](const char* nombre, const char* texto, DibujoBoton dibujo, int izquierda) {
        return crear_boton_imagen(Frame_Opciones, QString::fromUtf8(nombre), QString::fromUtf8(texto), dibujo,
                                  izquierda, 75);
    };
    Ver_Ficha = imagen("Ver_Ficha", "Ver Ficha", DibujoBoton::Ficha, 180);
    Picture_Alquiler_Reserva = imagen("Picture_Alquiler_Reserva", "Alquilar\nReservar", DibujoBoton::Llaves, 2580);
    // Shares its place with Picture_Alquiler_Reserva, as at most one of the two is shown: this one
    // for a property that is let now, the other for one that is not.
    Picture_Reserva = imagen("Picture_Reserva", "Reservar", DibujoBoton::Llaves, 2580);
    Picture_Ver_Info = imagen("Picture_Ver_Info", "Agenda", DibujoBoton::Agenda, 4980);
    Picture_Avisos = imagen("Picture_Avisos", "Avisos", DibujoBoton::Portapapeles, 7380);
    Picture_Ver_Fotos = imagen("Picture_Ver_Fotos", "Ver Fotos", DibujoBoton::Fotos, 9780);
    Picture_Reserva->hide();
    Picture_Ver_Fotos->hide();
    // Greyed until their screens are registered.
    Picture_Ver_Info->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Agenda")));
    Picture_Avisos->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Avisos")));
    colocar_barra_opciones(barra_, 660,
                           {Ver_Ficha, Picture_Alquiler_Reserva, Picture_Reserva, Picture_Ver_Info, Picture_Avisos,
                            Picture_Ver_Fotos});

    connect(Command_Select, &QPushButton::clicked, this, &Ficha_Buscar_Alquileres::Command_Select_Click);
    connect(Command_Imprimir, &QPushButton::clicked, this, &Ficha_Buscar_Alquileres::imprimir_viviendas_libres);
    connect(Ver_Ficha, &QToolButton::clicked, this, &Ficha_Buscar_Alquileres::Ver_Ficha_Click);
    connect(Picture_Alquiler_Reserva, &QToolButton::clicked, this,
            &Ficha_Buscar_Alquileres::Picture_Alquiler_Reserva_Click);
    connect(Picture_Reserva, &QToolButton::clicked, this, &Ficha_Buscar_Alquileres::Picture_Reserva_Click);
    connect(Picture_Ver_Info, &QToolButton::clicked, this, &Ficha_Buscar_Alquileres::Picture_Ver_Info_Click);
    connect(Picture_Avisos, &QToolButton::clicked, this, &Ficha_Buscar_Alquileres::Picture_Avisos_Click);
    connect(Picture_Ver_Fotos, &QToolButton::clicked, this, &Ficha_Buscar_Alquileres::Picture_Ver_Fotos_Click);
}

void Ficha_Buscar_Alquileres::cargar()
{
    pintar_control(findChild<QWidget*>(QStringLiteral("Cuerpo")), g_paleta.color_fondo, QPalette::Window);
    colorear_fondo(Frame_Estado, g_paleta.color_fondo);
    colorear_fondo(Command_Select, g_paleta.color_fondo);
    colorear_fondo(Command_Imprimir, g_paleta.color_resalte);
    pintar_control(Label_Estado_Reserva, g_paleta.color_letra, QPalette::WindowText);
    pintar_control(Label_Estado_Alquiler, QStringLiteral("0"), QPalette::WindowText);
    pintar_control(Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    colorear_grid(grid_alquileres);
    colorear_calendario(Calendario);
    Frame_Opciones->hide();
    // Lays the columns out again and goes back to a single blank row, so that each load starts
    // without results.
    preparar_grid();
    // Called directly to bring dates, labels and options bar to their starting state.
    Command_Select_Click();
    // Selecting a date from code does not emit clicked, so marking today does not count as an
    // arrival.
    Calendario->setSelectedDate(QDate::currentDate());
}

void Ficha_Buscar_Alquileres::preparar_grid()
{
    // Width 0 hides the ID and the commission while their values stay readable in the model; the
    // row's id is what every later action relies on.
    grid_alquileres->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                     {QStringLiteral("Referencia"), 1800},
                                     {QStringLiteral("Direccion"), 2750},
                                     {QStringLiteral("Poblacion"), 1800},
                                     {QStringLiteral("Tipo"), 1800},
                                     {QStringLiteral("M²"), 1400, Dato::Numero},
                                     {QStringLiteral("Hab"), 1400, Dato::Numero},
                                     {QStringLiteral("Baños"), 1400, Dato::Numero},
                                     {QStringLiteral("Precio"), 1500, Dato::Numero, Qt::AlignRight | Qt::AlignVCenter},
                                     {QStringLiteral("Comision"), 0, Dato::Numero}});
    grid_alquileres->poner_ultima_columna(ULTIMA);
    grid_alquileres->modelo()->poner_filas(1);
}

void Ficha_Buscar_Alquileres::Command_Select_Click()
{
    // An invalid start date is what makes the next calendar click count as an arrival. The rows
    // found and the stay they belong to are left as they are, so those two still match each other.
    fecha_desde_busqueda = {};
    fecha_hasta_busqueda = {};
    Label_Fecha_Desde->setText(QStringLiteral("Fecha Desde"));
    Label_Fecha_Hasta->setText(QStringLiteral("Fecha Hasta"));
    Frame_Opciones->hide();
}

void Ficha_Buscar_Alquileres::Calendario_DateClick(const QDate& dia)
{
    // Only the start date tells the clicks apart. Once it is set, every later click is taken as a
    // departure, so clicking another day changes the end and searches again; a new arrival needs
    // the dates cleared first.
    if (!fecha_desde_busqueda.isValid()) {
        fecha_desde_busqueda = dia;
        Label_Fecha_Desde->setText(QStringLiteral("Fecha Desde ") + formato_fecha(dia));
        return;
    }
    // A stay leaves at least one day after it arrives.
    if (dia <= fecha_desde_busqueda) {
        mensaje(QStringLiteral("La 'Fecha Hasta' tiene que ser superior a la fecha de inicio"), Botones::Aceptar,
                Icono::Exclamacion);
        return;
    }
    // Stored as the last night, while the label shows the departure day. Arriving on the 10th and
    // clicking the 17th stores the 16th, and the search adds the day back to get the 17th.
    fecha_hasta_busqueda = dia.addDays(-1);
    Label_Fecha_Hasta->setText(QStringLiteral("Fecha Hasta ") + formato_fecha(dia));
    Command_Select->setFocus();
    buscar_viviendas_disponibles();
}

void Ficha_Buscar_Alquileres::buscar_viviendas_disponibles()
{
    const QDate llegada = fecha_desde_busqueda, salida = fecha_hasta_busqueda.addDays(1);
    ModeloLista* m = grid_alquileres->modelo();
    OpcionesLlenado o;
    o.icono_error = Icono::Critico;
    o.rayas = ULTIMA;
    // Works on the rows desde to hasta, both included, as they are read. The result overwrites the
    // owner's amount in the same cell, so a row must pass here once only, or the commission would
    // be applied twice. An empty price stays empty instead of being computed from 0.
    o.al_leer = [m](int desde, int hasta) {
        for (int f = desde; f <= hasta; ++f)
            if (!m->es_nulo(f, PRECIO))
                m->poner(f, PRECIO, precio_inquilino(m->valor(f, PRECIO).toDouble(), m->valor(f, COMISION).toDouble()));
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // One query over every active property, against the bookings' own overlap rule; a
    // part of the list is no answer: a failure offers nothing as free.
    const bool leida = grid_alquileres->llenar_lista(consulta_casas_libres(llegada, salida), o);
    QApplication::restoreOverrideCursor();
    // The stay is kept apart from the dates being picked, because those can change while the list
    // stays on screen. After a failed reading both are invalid, and abrir_reserva then hands over
    // no dates.
    llegada_lista_ = leida ? llegada : QDate();
    salida_lista_ = leida ? salida : QDate();
    if (!leida) Command_Imprimir->hide();
    else if (grid_alquileres->id(0) != 0) Command_Imprimir->show();
}

// Reached from a click and, after sorting, with the row left current. The blank row of an empty
// list has id 0 and changes nothing.
void Ficha_Buscar_Alquileres::grid_alquileres_Click(int fila)
{
    const qint64 id = grid_alquileres->id(fila);
    if (id == 0) return;
    grid_alquileres->marcar_fila(fila);
    Frame_Opciones->show();
    // Stored before the state is read, so that the property's record can still be opened when that
    // reading fails.
    g_casas.id_casa_actual = QString::number(id);

    // The rental state and the photo folder, read beside the windows.
    bool fotos = false;
    EstadoAlquiler estado;
    try {
        // The folder is checked before the query and its result is written through the reference,
        // so the photo button is set correctly even when the query throws.
        estado = leer_aparte([id, &fotos] {
            fotos = existe_carpeta(carpeta_fotos(id));
            return estado_alquiler_casa(id);
        });
    } catch (const ErrorBD& e) {
        // A state that cannot be read is not shown as free: nothing is offered.
        Label_Estado_Alquiler->clear();
        Label_Estado_Reserva->clear();
        Picture_Alquiler_Reserva->hide();
        Picture_Reserva->hide();
        Picture_Ver_Fotos->setVisible(fotos);
        mostrar_error(e);
        return;
    }
    // A let property with two reservations shows its rented notice and "Reservas: 2" and offers
    // only Reservar; one that is not let shows no notice and offers the combined button. No
    // reservations leave the second label empty.
    Label_Estado_Alquiler->setText(estado.alquilada ? QStringLiteral("Vivienda Actualmente Alquilada") : QString());
    Picture_Alquiler_Reserva->setVisible(!estado.alquilada);
    Picture_Reserva->setVisible(estado.alquilada);
    Label_Estado_Reserva->setText(estado.reservas > 0 ? QStringLiteral("Reservas: ") + QString::number(estado.reservas)
                                                      : QString());
    Picture_Ver_Fotos->setVisible(fotos);
}

void Ficha_Buscar_Alquileres::Ver_Ficha_Click()
{
    g_casas.id_casa_seleccionada = g_casas.id_casa_actual;
    ver_ficha_casa(g_casas.id_casa_seleccionada);
}

// Opens the booking screen for the picked property, with its address read afresh. The dates passed
// are those the list was searched for, even if others have been clicked or cleared since, because
// the row was found free for that stay alone.
void Ficha_Buscar_Alquileres::abrir_reserva()
{
    const qint64 id = g_casas.id_casa_actual.toLongLong();
    std::optional<PrecioCasa> casa;
    try {
        if (id > 0) casa = leer_aparte([id] { return leer_precio_casa(id); });
    } catch (const ErrorBD& e) {
        // A failed reading stops here, before any preset is touched and without opening the
        // booking screen.
        mostrar_error(e);
        return;
    }
    if (casa) preseleccionar_casa(casa->id, casa->direccion);
    else preseleccionar_casa(0, {});
    // Resets both ids so that no booking edited earlier is carried into this new one.
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    // The stay the list was searched for goes with the property.
    if (casa && llegada_lista_.isValid() && salida_lista_ > llegada_lista_)
        abrir_alquilar(this, llegada_lista_, salida_lista_);
    else abrir_alquilar(this);
}

void Ficha_Buscar_Alquileres::Picture_Alquiler_Reserva_Click() { abrir_reserva(); }
void Ficha_Buscar_Alquileres::Picture_Reserva_Click() { abrir_reserva(); }

void Ficha_Buscar_Alquileres::Picture_Avisos_Click()
{
    // Works on the grid's current row, with column 2 as the address. No current row and the blank
    // row both give an empty address and end in the message.
    const int fila = grid_alquileres->fila_actual();
    const QString direccion = fila < 0 ? QString() : grid_alquileres->texto(fila, 2);
    if (direccion.isEmpty()) {
        mensaje(QStringLiteral("Debe seleccionar el inmueble."), Botones::Aceptar, Icono::Critico);
        return;
    }
    preseleccionar_casa(grid_alquileres->id(fila), direccion);
    // A screen that cannot be opened greys its button, so the user is not offered it again.
    if (!abrir_pantalla(QStringLiteral("Ficha_Avisos"), this)) Picture_Avisos->setEnabled(false);
}

void Ficha_Buscar_Alquileres::Picture_Ver_Info_Click()
{
    if (!abrir_pantalla(QStringLiteral("Ficha_Agenda"), this)) Picture_Ver_Info->setEnabled(false);
}

void Ficha_Buscar_Alquileres::Picture_Ver_Fotos_Click()
{
    // Takes the id from the current row instead of the shared one, then brings the shared one into
    // line with it.
    const qint64 id = grid_alquileres->id_actual();
    if (id == 0) return;
    g_casas.id_casa_actual = QString::number(id);
    escritorio().abrir(carpeta_fotos(id));
}

void Ficha_Buscar_Alquileres::imprimir_viviendas_libres()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A Qt progress bar whose minimum and maximum are both 0 turns into a busy indicator, hence a
    // maximum of at least 1.
    ProgressBar1->setMaximum(std::max(1, grid_alquileres->filas()));
    ProgressBar1->setValue(grid_alquileres->filas());
    ProgressBar1->show();
    try {
        const DatosGrid d = datos_de_grid(grid_alquileres);
        PaginaEstiloA p;
        // Reuses the labels' text, so the title names the departure day and not the last night
        // kept for the search.
        p.titulo = QStringLiteral("Viviendas Disponibles ") + Label_Fecha_Desde->text() + QStringLiteral(" - ")
                   + Label_Fecha_Hasta->text() + QLatin1Char(' ');
        // Eight headings for the eight cells of a row, in grid order from Referencia to Precio;
        // the hidden ID and commission have none. The alignments below follow the same count,
        // seven centred and the price to the right.
        p.cabeceras = {QStringLiteral("Referencia"), QStringLiteral("Dirección"), QStringLiteral("Población"),
                       QStringLiteral("Tipo"),       QStringLiteral("M²"),        QStringLiteral("Habitaciones"),
                       QStringLiteral("Baños"),      QStringLiteral("Precio")};
        p.filas = d.filas;
        // The price carries the currency symbol; the empty row of an empty list stays empty.
        for (QStringList& fila : p.filas)
            if (fila.size() == 8 && !fila[7].isEmpty()) fila[7] += u' ' + g_ajustes.simbolo_moneda;
        p.espaciador = QStringLiteral("<table border='1' style='border-collapse: collapse' bgcolor='#ffffff' "
                                      "bordercolor='#ffffff'><tr><td>&nbsp;</td></tr></table>");
        p.espaciado_celdas = 0;
        p.fondo_celdas = QStringLiteral("#ffffff");
        for (int i = 0; i < 7; ++i) p.alineaciones << QStringLiteral("center");
        p.alineaciones << QStringLiteral("right");
        // Taken before the call because p is moved in it and the order in which arguments are
        // evaluated is not fixed; p.filas could already be empty there.
        const qsizetype filas = p.filas.size();
        escribir_visor(std::move(p), avance_barra(ProgressBar1, filas));
    } catch (const ErrorBD& e) {
        // The override cursor is stacked, so this way out needs its own restore, done before the
        // message so that it does not appear under the wait cursor.
        ProgressBar1->hide();
        QApplication::restoreOverrideCursor();
        mensaje(QStringLiteral("Ocurrió un Error: ") + e.descripcion(), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    ProgressBar1->hide();
    QApplication::restoreOverrideCursor();
    // Reached only when the page was written completely, with the normal cursor back.
    mostrar_visor(this);
}

} // namespace velmora
