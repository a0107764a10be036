/*
 * Searches for properties and passes the chosen one to other screens. Two routes fill the same
 * grid through llenar: funcion_buscar with the typed criteria, and the calendar, whose first click
 * sets the arrival and whose next one searches. A click on a row keeps its id and address, reads
 * its rental state and shows the option bar; the bar's buttons hand the property on through the
 * shared g_casas and g_reservas. When the dialog ends, done writes the criteria into the wishes
 * given to devolver_a.
 */
#include "clients/ficha_buscador.h"

#include "clients/buscador_datos.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/registro_pantallas.h"
#include "data/ajustes_programa.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_servicios.h"
#include "settings/ajustes_servicios.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

namespace {

constexpr int ALTO_MENU = 300; // twips taken by the menu bar above the controls
// The owner's amount and the commission as read (hidden): the tenant's price shown in
// Precio is worked out from them as each row comes.
constexpr int IMPORTE = 8;
constexpr int COMISION = 9;

// The wishes block under and beside the calendar.
const PlanoDeseos PLANO_DESEOS = [] {
    // Both flags keep their defaults: plain dates and the program's own lists.
    PlanoDeseos p;
    p.rotulos_fechas = {
        {{"Label_Fechas_Desde", QRect(240, 3270, 1150, 270)}, {"Label_Fechas_Hasta", QRect(2600, 3270, 1100, 270)}}};
    p.fechas = {QRect(1410, 3240, 1110, 285), QRect(3735, 3240, 1110, 285)};
    p.restaurar = QRect(5040, 3225, 1455, 330);
    const char* const rotulos[] = {"Label_Modo",         "Label_Tipo",  "Label_Poblacion", "Label_M2",
                                   "Label_Habitaciones", "Label_Baños", "Label_Precio"};
    const int arriba[] = {435, 780, 1125, 1515, 1860, 2205, 2565};
    // Each caption sits 30 twips below the top of its control to line up with the text inside:
    // Modo's control starts at 435 and its caption at 465. The tops in `arriba` must match those
    // in p.controles.
    for (int i = 0; i < 7; ++i) p.rotulos[i] = {rotulos[i], QRect(6700, arriba[i] + 30, 1250, 270)};
    p.controles = {QRect(8025, 435, 2010, 315), QRect(8025, 780, 2370, 315), QRect(8025, 1125, 2370, 315),
                   QRect(8055, 1515, 690, 285), QRect(8055, 1860, 690, 285), QRect(8055, 2205, 690, 285),
                   QRect(8055, 2565, 1590, 285)};
    p.casillas = {QRect(8070, 2955, 855, 285), QRect(8985, 2955, 1050, 285), QRect(10095, 2955, 1050, 285)};
    p.buscar = QRect(9270, 3345, 1845, 495);
    return p;
}();

QString carpeta_fotos(qint64 id) { return ruta_datos(QStringLiteral("fotos/") + QString::number(id)); }

} // namespace

Ficha_Buscador::Ficha_Buscador(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Buscador"));
    setWindowTitle(QStringLiteral("Buscar Inmuebles"));
    ventana_fija(this, 14655, 8100 + ALTO_MENU);
    Menu = crear_barra_menu(this, ALTO_MENU);
    Cerrar = Menu->addAction(QStringLiteral("Cerrar"));
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    connect(Cerrar, &QAction::triggered, this, &QDialog::close);

    auto* c = new QWidget(this);
    // Everything but the menu hangs from this container, which starts below the bar, so the
    // positions used from here on don't count the menu's height: the title at 30 lies 330 twips
    // down the window.
    c->setGeometry(0, px(ALTO_MENU), width(), px(8100));

    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"),
                                  QStringLiteral("Búsqueda de Viviendas Disponibles"), 0, 30, 14655, 300);
    Label_Titulo->setFont(letra(QStringLiteral("Tahoma"), 10, true));
    Label_Titulo->setAlignment(Qt::AlignCenter);

    Calendario = crear_control<QCalendarWidget>(c, QStringLiteral("Calendario"), 225, 375, 6270, 2820);
    connect(Calendario, &QCalendarWidget::clicked, this, &Ficha_Buscador::Calendario_DateClick);
    // The block is created between the calendar and the grid, which places it there in the tab
    // order. Command_Buscar is null until this call, so the connection has to follow it.
    crear_deseos(c, PLANO_DESEOS);
    connect(Command_Buscar, &QPushButton::clicked, this, &Ficha_Buscador::funcion_buscar);

    grid_buscar = crear_control<GridLista>(c, QStringLiteral("grid_buscar"), 180, 4050, 14295, 2595);
    grid_buscar->verticalHeader()->setDefaultSectionSize(px(300));
    // A header click sorts on the property id, whatever the column.
    grid_buscar->ordenar_al_pulsar(false);
    connect(grid_buscar->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) {
        // An id of 0 in the first row means the grid holds just its blank row, with nothing to
        // sort.
        if (grid_buscar->id(0) != 0) grid_buscar->ordenar_por(0);
    });
    connect(grid_buscar, &GridLista::pulsada, this, [this](int fila, int) { grid_buscar_Click(fila); });
    preparar_grid_buscador();
    // Below the grid, where it can be read.
    Label_Estado_Alquiler = crear_etiqueta(c, QStringLiteral("Label_Estado_Alquiler"), QString(), 195, 6690, 6000, 270);
    Label_Estado_Alquiler->setFont(letra(QStringLiteral("Tahoma"), 8.25));

    barra_ = crear_barra_opciones(c, 150, 7110, 14340, 810);
    Frame_Opciones = barra_.Frame_Opciones;
    auto imagen = [&](const char* nombre, const char* texto, DibujoBoton dibujo, int izquierda) {
        return crear_boton_imagen(Frame_Opciones, QString::fromUtf8(nombre), QString::fromUtf8(texto), dibujo,
                                  izquierda, 75);
    };
    Ver_Ficha = imagen("Ver_Ficha", "Ver Ficha", DibujoBoton::Ficha, 450);
    // This button and the next share one place on the bar. grid_buscar_Click shows one and hides
    // the other according to whether the property is rented.
    Picture_Alquiler_Reserva = imagen("Picture_Alquiler_Reserva", "Alquilar Reservar", DibujoBoton::Llaves, 3180);
    Picture_Reserva = imagen("Picture_Reserva", "Reservar", DibujoBoton::Llaves, 3180);
    Picture_Ver_Info = imagen("Picture_Ver_Info", "Ver Info", DibujoBoton::Reservas, 5985);
    Picture_Avisos = imagen("Picture_Avisos", "Avisos", DibujoBoton::Agenda, 8850);
    // The button stays disabled when the program has no notices screen registered, since
    // Picture_Avisos_Click opens that screen by name.
    Picture_Avisos->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Avisos")));
    Picture_Ver_Fotos = imagen("Picture_Ver_Fotos", "Ver Fotos", DibujoBoton::Fotos, 11745);
    Picture_Reserva->hide();
    Picture_Ver_Fotos->hide();
    colocar_barra_opciones(barra_, 660,
                           {Ver_Ficha, Picture_Alquiler_Reserva, Picture_Reserva, Picture_Ver_Info, Picture_Avisos,
                            Picture_Ver_Fotos});
    connect(Ver_Ficha, &QToolButton::clicked, this, &Ficha_Buscador::Ver_Ficha_Click);
    connect(Picture_Alquiler_Reserva, &QToolButton::clicked, this, &Ficha_Buscador::Picture_Alquiler_Reserva_Click);
    connect(Picture_Reserva, &QToolButton::clicked, this, &Ficha_Buscador::Picture_Reserva_Click);
    connect(Picture_Ver_Info, &QToolButton::clicked, this, &Ficha_Buscador::Picture_Ver_Info_Click);
    connect(Picture_Avisos, &QToolButton::clicked, this, &Ficha_Buscador::Picture_Avisos_Click);
    connect(Picture_Ver_Fotos, &QToolButton::clicked, this, &Ficha_Buscador::Picture_Ver_Fotos_Click);
}

// Colours the screen and sets its starting state. It empties the lists' texts, so wishes put into
// the controls before it runs would lose their Modo, Tipo and Población.
void Ficha_Buscador::cargar()
{
    colorear_grid(grid_buscar);
    colorear_calendario(Calendario);
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    for (QCheckBox* k : {Check_Aire, Check_Terraza, Check_Garaje}) colorear_fondo(k, g_paleta.color_fondo);
    pintar_control(Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    colorear_fondo(Command_Buscar, g_paleta.color_fila_impar);
    Frame_Opciones->hide();
    limpiar_fechas_calendario();

    const QDate hoy = QDate::currentDate();
    // Opens the calendar one month ahead. In December the month passed is 13, so fecha_serie must
    // accept months beyond 12. Selecting a date from code doesn't emit `clicked`, so this doesn't
    // start a range.
    Calendario->setSelectedDate(fecha_serie(hoy.year(), hoy.month() + 1, hoy.day()));
    rellenar_listas_deseos();
    Combo_Poblacion->setEditText(QString());
}

// After a search by criteria, Precio shows the tenant's price as a plain number; after a
// calendar search, as an amount. The columns stay: the rows shown stay until a search's
// rows replace them.
void Ficha_Buscador::preparar_grid_buscador()
{
    // The order here fixes the column numbers used elsewhere: 0 for the id, 2 for the address,
    // IMPORTE, COMISION and COLUMNA_PRECIO. The zero-width columns hold values the code needs but
    // the user doesn't see.
    grid_buscar->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                 {QStringLiteral("Referencia"), 1800},
                                 {QStringLiteral("Dirección"), 2750},
                                 {QStringLiteral("Población"), 1800},
                                 {QStringLiteral("Tipo"), 1800},
                                 {QStringLiteral("M2"), 1400, Dato::Numero},
                                 {QStringLiteral("Hab"), 1400, Dato::Numero},
                                 {QStringLiteral("Baños"), 1400, Dato::Numero},
                                 {QStringLiteral("Importe"), 0, Dato::Numero},
                                 {QStringLiteral("Comisión"), 0, Dato::Numero},
                                 {QStringLiteral("Precio"), 1500, Dato::Texto, Qt::AlignRight | Qt::AlignVCenter}});
    grid_buscar->poner_ultima_columna(COLUMNA_PRECIO);
    grid_buscar->modelo()->poner_filas(1);
}

void Ficha_Buscador::limpiar_fechas_calendario()
{
    fecha_desde = {};
    fecha_hasta = {};
    Frame_Opciones->hide();
}

void Ficha_Buscador::leer_deseos(DeseosCliente& d) const
{
    // The old wishes are copied first because the next line replaces the whole structure. With the
    // arrival box emptied or holding "abc", the earlier fecha_desde comes back; the other fields
    // take the control's content even when it is empty.
    const DeseosCliente antes = d;
    d = deseos_de_controles();
    // A date box goes back only when it holds a date ("Restaurar" leaves the card's).
    if (!leer_fecha(d.fecha_desde).isValid()) d.fecha_desde = antes.fecha_desde;
    if (!leer_fecha(d.fecha_hasta).isValid()) d.fecha_hasta = antes.fecha_hasta;
}

void Ficha_Buscador::devolver_criterios()
{
    // Without a destination the finder was opened on its own and its criteria go nowhere. The
    // pointer is not owned: the wishes must outlive the finder, or at least last until this call.
    // Setting it to null makes a second call do nothing.
    if (!destino_) return;
    leer_deseos(*destino_);
    destino_ = nullptr;
}

void Ficha_Buscador::done(int r)
{
    // Closing, accepting and rejecting a dialog all end in done, so this one place covers them.
    // The criteria are taken before the base class finishes the dialog.
    devolver_criterios();
    Pantalla::done(r);
}

void Ficha_Buscador::llenar(const std::function<Cursor()>& abrir, bool calendario)
{
    ModeloLista* m = grid_buscar->modelo();
    OpcionesLlenado o;
    // A part of the calendar's list is no answer: a failure offers nothing as free.
    o.icono_error = calendario ? Icono::Critico : Icono::Ninguno;
    o.rayas = COLUMNA_PRECIO;
    // Runs over each block of rows read, both ends included, and fills Precio from the two hidden
    // columns of the same row. `calendario` only changes how the price is written. The model is
    // captured by pointer, so it must last as long as the filling.
    o.al_leer = [m, calendario](int desde, int hasta) {
        for (int f = desde; f <= hasta; ++f)
            m->poner(f, COLUMNA_PRECIO,
                     texto_precio_buscador(precio_de_fila(m->valor(f, IMPORTE), m->valor(f, COMISION)), calendario));
    };
    grid_buscar->llenar_lista(abrir, o);
}

void Ficha_Buscador::funcion_buscar()
{
    // The window is disabled while the grid fills, so no second search starts and no criterion
    // changes meanwhile. Both branches below must reach the lines that undo this: an override
    // cursor stays until a matching restore.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QDate desde = leer_fecha(Text_Fecha_Desde->text());
    const QDate hasta = leer_fecha(Text_Fecha_Hasta->text());
    Frame_Opciones->hide();

    CriteriosBuscador k;
    k.tipo = Combo_Tipo->currentText();
    k.poblacion = Combo_Poblacion->currentText();
    k.modo = Combo_Modo->currentText();
    k.habitaciones = Text_Habitaciones->text();
    k.banos = Text_Baños->text();
    k.m2 = Text_M2->text();
    // The box shows the whole number searched (an empty or unreadable one, 0).
    k.precio = redondear_numero(Text_Precio);
    Text_Precio->setText(formato_numero(k.precio));
    k.terraza = Check_Terraza->checkState() == Qt::Checked;
    k.garaje = Check_Garaje->checkState() == Qt::Checked;
    k.aire = Check_Aire->checkState() == Qt::Checked;

    // Holds the text of the problem when a criterion that must be a number isn't one, and nothing
    // when all can be used. In the first case no query runs and the old rows give way to the blank
    // row, so they can't pass for the answer.
    const std::optional<QString> mal = criterio_no_numerico(k);
    if (mal) {
        grid_buscar->vaciar();
        grid_buscar->fila_vacia_si_no_hay();
    } else {
        // The dates count only as a pair. With an arrival typed and no departure, both go as
        // invalid dates and the search ignores availability. The lambda copies the criteria and
        // dates, so it depends on no control or local variable when it is called.
        const bool con_fechas = desde.isValid() && hasta.isValid();
        llenar([k, desde = con_fechas ? desde : QDate(),
                hasta = con_fechas ? hasta : QDate()] { return abrir_busqueda_casas(k, desde, hasta); },
               false);
    }
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    // The message waits until the cursor and the window are restored, so that the user doesn't
    // meet it under the wait cursor.
    if (mal) mensaje(QStringLiteral("Ocurrió un Error: ") + *mal, Botones::Aceptar, Icono::Ninguno);
}

// Clicking the 10th and then the 15th sets fecha_desde to the 10th and fecha_hasta to the 14th,
// while the second box shows the 15th. Once there is a first night, later clicks move the
// departure and search again; limpiar_fechas_calendario starts the range over.
void Ficha_Buscador::Calendario_DateClick(const QDate& dia)
{
    if (!fecha_desde.isValid()) {
        fecha_desde = dia;
        Text_Fecha_Desde->setText(formato_fecha(dia));
        return;
    }
    // The last clicked day is the departure: the last night is the day before.
    fecha_hasta = dia.addDays(-1);
    Text_Fecha_Hasta->setText(formato_fecha(dia));
    buscar_viviendas_calendario(dia);
}

// Takes the departure day itself, not fecha_hasta: for the nights of the 10th to the 14th the
// query gets the 10th and the 15th. The typed criteria play no part in this search.
void Ficha_Buscador::buscar_viviendas_calendario(const QDate& salida)
{
    llenar([desde = fecha_desde, salida] { return reservas_de_casas().abrir_casas_libres(desde, salida); }, true);
}

void Ficha_Buscador::grid_buscar_Click(int fila)
{
    grid_buscar->poner_celda_actual(fila, 0);
    const qint64 id = grid_buscar->id(fila);
    // The blank row has id 0. Returning here keeps the previous choice and leaves the option bar
    // as it was.
    if (id == 0) return;
    grid_buscar->marcar_fila(fila);
    grid_buscar->poner_celda_actual(fila, 0);
    Frame_Opciones->show();
    g_casas.id_casa_actual = QString::number(id);
    direccion_elegida_ = grid_buscar->texto(fila, 2);
    id_elegido_ = id;

    // The rental state and the photo folder, read beside the windows.
    bool fotos = false;
    EstadoAlquiler estado;
    try {
        // `fotos` is captured by reference and is set before the database is asked, so a failed
        // query can still leave the photo button right. `estado` then keeps its default values,
        // and the code below works with those.
        estado = leer_aparte([id, &fotos] {
            fotos = !listar_carpeta(carpeta_fotos(id), {}, QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty();
            return reservas_de_casas().estado_alquiler_casa(id);
        });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    if (estado.alquilada) {
        Label_Estado_Alquiler->setText(QStringLiteral("* El inmueble actualmente está alquilado."));
        pintar_control(Label_Estado_Alquiler, QStringLiteral("0"), QPalette::WindowText);
        g_reservas.abrir_listado_alquileres = -1;
    } else {
        Label_Estado_Alquiler->clear();
    }
    Picture_Alquiler_Reserva->setVisible(!estado.alquilada);
    Picture_Reserva->setVisible(estado.alquilada);
    // Comes after the rented case on purpose of order: bookings replace both its text and its list
    // setting. A rented property with 2 bookings shows "Reservas: 2", yet its button is still
    // Picture_Reserva, which depends on `alquilada` alone.
    if (estado.reservas > 0) {
        Label_Estado_Alquiler->setText(QStringLiteral("Reservas: ") + QString::number(estado.reservas));
        pintar_control(Label_Estado_Alquiler, g_paleta.color_letra, QPalette::WindowText);
        g_reservas.abrir_listado_alquileres = 0;
    }
    Picture_Ver_Fotos->setVisible(fotos);
}

QString Ficha_Buscador::direccion_fila() const
{
    const int fila = grid_buscar->fila_actual();
    // With no current row the address is empty, which the callers treat as no property chosen.
    return fila < 0 ? QString() : grid_buscar->texto(fila, 2);
}

void Ficha_Buscador::Ver_Ficha_Click()
{
    // The id comes from the last row clicked, which grid_buscar_Click left in id_casa_actual.
    g_casas.id_casa_seleccionada = g_casas.id_casa_actual;
    ver_ficha_casa(g_casas.id_casa_seleccionada);
}

void Ficha_Buscador::abrir_reserva(bool reserva)
{
    // The booking screen takes the chosen row's property, by its id: never one left
    // there by another screen, nor another property of the same address.
    preseleccionar_casa(direccion_elegida_.isEmpty() ? 0 : id_elegido_, direccion_elegida_);
    // id_alquiler_edicion is reset only when booking a rented property with a known address;
    // id_reserva_edicion is reset for both buttons. This must happen before Ficha_Alquilar opens.
    if (reserva && !direccion_elegida_.isEmpty()) g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    abrir_pantalla(QStringLiteral("Ficha_Alquilar"), this);
}

void Ficha_Buscador::Picture_Alquiler_Reserva_Click() { abrir_reserva(false); }
void Ficha_Buscador::Picture_Reserva_Click() { abrir_reserva(true); }

void Ficha_Buscador::Picture_Ver_Info_Click()
{
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    // Works on the grid's current row, not on the choice kept by grid_buscar_Click. With no row,
    // the call below gets id 0 and an empty address.
    grid_buscar->poner_celda_actual(grid_buscar->fila_actual(), 2);
    const int fila = grid_buscar->fila_actual();
    const QString direccion = direccion_fila();
    // An address another screen left behind is not this row's: the list must not filter on it.
    if (g_casas.direccion_casa_preseleccionada != direccion) preseleccionar_casa(0, {});
    reservas_de_casas().abrir_listados_con_casa(fila < 0 ? 0 : grid_buscar->id(fila), direccion);
}

void Ficha_Buscador::Picture_Avisos_Click()
{
    grid_buscar->poner_celda_actual(grid_buscar->fila_actual(), 2);
    const QString direccion = direccion_fila();
    if (direccion.isEmpty()) {
        mensaje(QStringLiteral("Debe seleccionar el inmueble."), Botones::Aceptar, Icono::Critico);
        return;
    }
    // The property is preselected by id and address before the screen opens, and only after the
    // check above, so the blank row never reaches the notices.
    preseleccionar_casa(grid_buscar->id(grid_buscar->fila_actual()), direccion);
    abrir_pantalla(QStringLiteral("Ficha_Avisos"), this);
}

void Ficha_Buscador::Picture_Ver_Fotos_Click()
{
    const int fila = grid_buscar->fila_actual();
    const qint64 id = fila < 0 ? 0 : grid_buscar->id(fila);
    if (id == 0) return;
    // The current row may have changed since the last click, so the shared id is brought up to
    // date with the folder being opened.
    g_casas.id_casa_actual = QString::number(id);
    escritorio().abrir(carpeta_fotos(id));
}

bool Ficha_Buscador::cierre_por_teclado() const
{
    QWidget* foco = QApplication::focusWidget();
    // Focus on the window itself, on nothing or in another window counts as free, and the keys may
    // close the finder.
    return !(foco && foco != this && isAncestorOf(foco));
}

} // namespace velmora
