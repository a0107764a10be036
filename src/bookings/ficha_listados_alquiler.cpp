/*
 * Shows rentals and reservations in two grids that occupy the same place, one visible at a time,
 * narrowed by property, by client or by month of departure. Each grid has its own filter member:
 * filtrar sets both and refills both, while a preset taken on loading touches the rentals alone.
 * Other windows hand over a property or a client through shared globals, which activar turns into
 * a filter; the handlers that open a window call it on return. A row click stores the row's
 * property and client ids for the card buttons.
 */
#include "bookings/ficha_listados_alquiler.h"

#include "bookings/buscadores.h"
#include "bookings/ficha_alquilar.h"
#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/registro_pantallas.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_comunes.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velmora {

namespace {

// Prompts shown as edit text while no item is selected; they are not entries of the lists.
const QString texto_casas = QStringLiteral("Seleccione la Vivienda...");
const QString texto_clientes = QStringLiteral("Seleccione el Cliente...");
// These two captions are also the screen's state. The button names the list it would switch to, so
// "Mostrar Reservas" means that the rentals are on view; the switch and the printing both compare
// against it.
const QString mostrar_reservas = QStringLiteral("Mostrar Reservas");
const QString mostrar_alquileres = QStringLiteral("Mostrar Alquileres");

// Index of "Hasta", the last column the user sees; 9 and 10 after it carry ids.
constexpr int ultima_visible = 8;

// The list's columns, in the order of abrir_listado's query.
QVector<ColumnaLista> columnas()
{
    // Other methods read cells by number: 0 is the booking's own id, 9 the property's and 10 the
    // client's. A column inserted before them shifts those reads and ultima_visible.
    return {{QStringLiteral("ID"), 0, Dato::Entero},
            {QStringLiteral("Referencia"), 1150},
            {QStringLiteral("Dirección"), 2800},
            {QStringLiteral("Población"), 2100},
            {QStringLiteral("Cliente"), 2700},
            {QStringLiteral("Teléfono"), 1500},
            {QStringLiteral("Modo"), 1350},
            {QStringLiteral("Desde"), 1225, Dato::Fecha},
            {QStringLiteral("Hasta"), 1225, Dato::Fecha},
            {QStringLiteral("id_casa"), 0, Dato::Entero},
            {QStringLiteral("id_cliente"), 0, Dato::Entero}};
}

QString celda(const GridLista* grid, int fila, int columna) { return grid->texto(fila, columna); }

// Translates the preset shared between screens into this list's filter. A preset of any other kind
// yields the default filter, and a client id that is not a number becomes 0.
FiltroListado filtro_de_preset(const PresetListado& p)
{
    FiltroListado f;
    switch (p.tipo) {
    case PresetListado::Tipo::AlquileresSalidaMes:
        f.tipo = FiltroListado::Tipo::SalidaMes;
        f.mes = p.mes;
        f.anio = p.anio;
        break;
    case PresetListado::Tipo::AlquileresDeCliente:
        f.tipo = FiltroListado::Tipo::Cliente;
        f.id = p.id.toLongLong();
        break;
    default: break;
    }
    return f;
}

} // namespace

Ficha_Listados_Alquiler::Ficha_Listados_Alquiler(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Listados_Alquiler"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->addAction(QStringLiteral("Cerrar"), this, &QWidget::close)->setObjectName(QStringLiteral("Cerrar"));
    Menu->addAction(QStringLiteral("Actualizar Listado"), this, &Ficha_Listados_Alquiler::Actualizar_Click)
        ->setObjectName(QStringLiteral("Actualizar"));
    // The menu bar takes its height from the top, so the window grows by that amount and the body
    // is moved down by the same; otherwise the menu would cover the title.
    const int arriba = Menu->sizeHint().height();
    setFixedSize(px(14655), px(8100) + arriba);
    Menu->setGeometry(0, 0, width(), arriba);
    auto* fondo = crear_control<QWidget>(this, QStringLiteral("Picture_Alquilar"), -15, 0, 14760, 8130);
    fondo->move(0, arriba);

    Label_Titulo = crear_titulo(fondo, QStringLiteral("Listado de Alquileres"), 14535, 75, 15);

    auto combo = [&](const QString& nombre, int x, int ancho) {
        auto* c = crear_control<Desplegable>(fondo, nombre, x, 510, ancho, 315);
        // Editable so that the box can show text that is no item: the prompt, or the address of a
        // property outside the list.
        c->setEditable(true);
        return c;
    };
    Combo_Casas = combo(QStringLiteral("Combo_Casas"), 135, 4335);
    Picture_Buscar = crear_control<QToolButton>(fondo, QStringLiteral("Picture_Buscar"), 4530, 435, 525, 450);
    Picture_Buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Combo_Clientes = combo(QStringLiteral("Combo_Clientes"), 5175, 4560);
    Picture_Buscar_Clientes = crear_control<QToolButton>(fondo, QStringLiteral("Picture_Buscar_Clientes"), 9810, 375,
                                                         525, 450);
    Picture_Buscar_Clientes->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command_Mostrar = crear_boton(fondo, QStringLiteral("Command_Mostrar"), mostrar_reservas, 12510, 420, 1980, 315);

    // Iterates over the addresses of the two members, so that each pass stores its new grid in the
    // right one. Both get the same rectangle, and only visibility decides which is seen.
    for (GridLista** grid : {&grid_alquileres, &grid_reservas}) {
        *grid = crear_control<GridLista>(fondo,
                                         grid == &grid_alquileres ? QStringLiteral("grid_alquileres")
                                                                  : QStringLiteral("grid_reservas"),
                                         120, 885, 14430, 6075);
        // The lambdas below outlive the loop, so they capture this pointer by value and not the
        // loop variable.
        GridLista* t = *grid;
        t->poner_columnas(columnas());
        t->poner_ultima_columna(ultima_visible);
        connect(t, &GridLista::pulsada, this, [this, t](int fila, int) { grid_Click(t, fila); });
        // A header click sorts by the hidden ID column, whichever header was clicked.
        t->ordenar_al_pulsar(false);
        connect(t->horizontalHeader(), &QHeaderView::sectionClicked, t, [t](int) { t->ordenar_por(0); });
    }
    grid_reservas->hide();
    connect(grid_alquileres, &GridLista::doble_pulsada, this, [this](int, int) { Ver_Alquiler(); });
    connect(grid_reservas, &GridLista::doble_pulsada, this, [this](int, int) { Ver_Reserva(); });

    barra_ = crear_barra_opciones(fondo, 180, 7065, 14295, 840);
    Frame_Opciones = barra_.Frame_Opciones;
    Picture_Ver_Casa = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Casa"),
                                          QStringLiteral("Ver Vivienda"), DibujoBoton::Ficha, 510, 75);
    Picture_Ver_Alquiler = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Alquiler"),
                                              QStringLiteral("Ver Alquiler"), DibujoBoton::Llaves, 4155, 75);
    // Same position as Picture_Ver_Alquiler; grid_Click shows whichever of the two fits the
    // clicked grid.
    Picture_Ver_Reserva = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Reserva"),
                                             QStringLiteral("Ver Reserva"), DibujoBoton::Reservas, 4155, 75);
    Picture_Ver_Cliente = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Cliente"),
                                             QStringLiteral("Ver Cliente"), DibujoBoton::Ficha, 7800, 75);
    Picture_Imprimir = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Imprimir"),
                                          QStringLiteral("Imprimir"), DibujoBoton::Impresora, 11325, 75);
    colocar_barra_opciones(barra_, 660,
                           {Picture_Ver_Casa, Picture_Ver_Alquiler, Picture_Ver_Reserva, Picture_Ver_Cliente,
                            Picture_Imprimir});
    // A child of the print button, so it is drawn over that button and is hidden along with it.
    ProgressBar1 = crear_control<QProgressBar>(Picture_Imprimir, QStringLiteral("ProgressBar1"), 855, 210, 1185, 285);
    ProgressBar1->hide();

    al_escoger(Combo_Casas, this, [this] { Combo_Casas_Click(); });
    al_escoger(Combo_Clientes, this, &Ficha_Listados_Alquiler::Combo_Clientes_Click);
    connect(Command_Mostrar, &QPushButton::clicked, this, &Ficha_Listados_Alquiler::Command_Mostrar_Click);
    connect(Picture_Ver_Casa, &QToolButton::clicked, this, &Ficha_Listados_Alquiler::Picture_Ver_Casa_Click);
    connect(Picture_Ver_Alquiler, &QToolButton::clicked, this, &Ficha_Listados_Alquiler::Ver_Alquiler);
    connect(Picture_Ver_Reserva, &QToolButton::clicked, this, &Ficha_Listados_Alquiler::Ver_Reserva);
    connect(Picture_Ver_Cliente, &QToolButton::clicked, this, &Ficha_Listados_Alquiler::Picture_Ver_Cliente_Click);
    connect(Picture_Buscar, &QToolButton::clicked, this, &Ficha_Listados_Alquiler::Picture_Buscar_Click);
    connect(Picture_Buscar_Clientes, &QToolButton::clicked, this,
            &Ficha_Listados_Alquiler::Picture_Buscar_Clientes_Click);
    connect(Picture_Imprimir, &QToolButton::clicked, this, &Ficha_Listados_Alquiler::Picture_Imprimir_Click);
}

void Ficha_Listados_Alquiler::cargar()
{
    QPalette p = Command_Mostrar->palette();
    p.setColor(QPalette::Button, color_de(g_paleta.color_resalte));
    Command_Mostrar->setPalette(p);
    pintar_control(Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);

    // The departures chart (and the client list) hand over which rentals to list.
    if (g_listados.listado_filtrado == -1) filtro_alquileres_ = filtro_de_preset(g_listados.sql_listado);
    try {
        // Counted beside the windows while the loading window shows.
        LecturaAdelantada cuenta([this] { return contar_listado(TablaReserva::Alquiler, filtro_alquileres_); });
        mostrar_cargando();
        poner_total_cargando(cuenta.tomar());
        g_reservas.id_alquiler_edicion = QStringLiteral("0");
        rellenar_combo_casas_por_direccion(Combo_Casas);
        // The client id goes in as the item's data, which Combo_Clientes_Click reads back.
        llenar_lista(Combo_Clientes, leer_aparte([] { return todos_los_clientes(); }), &NombreCliente::texto,
                     &NombreCliente::id);
    } catch (const ErrorBD& e) {
        // Loading goes on after a failed read: the prompts are set and both grids are still
        // filled.
        mostrar_error(e);
    }
    // The index must be reset first: in an editable combo, setCurrentIndex(-1) empties the edit
    // text, so the prompt would be lost the other way round.
    Combo_Casas->setCurrentIndex(-1);
    Combo_Casas->setEditText(texto_casas);
    Combo_Clientes->setCurrentIndex(-1);
    Combo_Clientes->setEditText(texto_clientes);
    rellenar_listados_alquileres();
    cerrar_cargando();
    // Zero asks for the reservations first. The switch acts on the button's caption, so the
    // caption is forced to "Mostrar Reservas" beforehand; the click then ends on the reservations
    // whatever was showing.
    if (g_reservas.abrir_listado_alquileres == 0) {
        Command_Mostrar->setText(mostrar_reservas);
        Command_Mostrar_Click();
    }
}

// Sets what the box displays and does not call filtrar. An id of 0 or less, or one not in the
// list, leaves no item selected and shows the address as free text.
void Ficha_Listados_Alquiler::mostrar_casa(qint64 id_casa, const QString& direccion)
{
    const int indice = id_casa > 0 ? Combo_Casas->findData(id_casa) : -1;
    Combo_Casas->setCurrentIndex(indice);
    if (indice < 0) Combo_Casas->setEditText(direccion);
}

// Applies what another window has left in the globals, the property first and then the client. If
// both are waiting, the client's filter is the one that remains, since filtrar replaces both
// filters.
void Ficha_Listados_Alquiler::activar()
{
    if (!g_casas.direccion_casa_preseleccionada.isEmpty()) {
        // By the id handed over with the address: of two properties with one address, that one.
        const QString direccion = g_casas.direccion_casa_preseleccionada;
        const qint64 id = casa_preseleccionada();
        const int i = id > 0 ? Combo_Casas->findData(id) : Combo_Casas->findText(direccion, Qt::MatchFixedString);
        Combo_Casas->setCurrentIndex(i);
        Combo_Casas->setEditText(direccion);
        if (id > 0 && i < 0) filtrar_casa(id); // a withdrawn property, outside the list
        else Combo_Casas_Click();
        // The handed-over property is used up here, so the next call does not filter by it again.
        preseleccionar_casa(0, {});
    }
    // A client preset filters once, when it is new: a filter chosen since stays.
    const QString cliente = g_clientes.id_cliente_preseleccionado + QLatin1Char('|')
                            + g_clientes.nombre_cliente_preseleccionado;
    if (!g_clientes.nombre_cliente_preseleccionado.isEmpty() && cliente != cliente_visto_) {
        cliente_visto_ = cliente;
        Combo_Clientes->setCurrentIndex(-1);
        Combo_Clientes->setEditText(g_clientes.nombre_cliente_preseleccionado);
        g_clientes.id_cliente_seleccionado = g_clientes.id_cliente_preseleccionado;
        // A name without id (an abandoned new client) lists nothing.
        filtrar({FiltroListado::Tipo::Cliente, g_clientes.id_cliente_preseleccionado.toLongLong()});
    }
}

// --- fill --------------------------------------------------------------------------------

void Ficha_Listados_Alquiler::rellenar(GridLista* grid, TablaReserva t, const FiltroListado& f)
{
    // The first screen at once, the rest as it is read: printing and sorting read the rest first.
    grid->llenar_lista([&] { return abrir_listado(t, f); },
                       {.por_partes = true, .icono_error = Icono::Critico, .rayas = ultima_visible});
}

void Ficha_Listados_Alquiler::rellenar_listados_alquileres()
{
    // Both grids are refilled, the hidden one too, so switching between them needs no new read.
    setCursor(Qt::WaitCursor);
    rellenar(grid_alquileres, TablaReserva::Alquiler, filtro_alquileres_);
    rellenar(grid_reservas, TablaReserva::Reserva, filtro_reservas_);
    setCursor(Qt::ArrowCursor);
}

// Replaces both filters at once, including a month or client preset that had been set for the
// rentals only.
void Ficha_Listados_Alquiler::filtrar(const FiltroListado& f)
{
    filtro_alquileres_ = f;
    filtro_reservas_ = f;
    rellenar_listados_alquileres();
}

// --- filters and switch ------------------------------------------------------------------------

void Ficha_Listados_Alquiler::Combo_Casas_Click()
{
    // Remains 0 if the lookup fails; after the message the lists are filtered with that 0.
    qint64 id = 0;
    try {
        id = casa_de_lista(Combo_Casas);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    filtrar_casa(id);
}

void Ficha_Listados_Alquiler::filtrar_casa(qint64 id)
{
    // Also the property that Picture_Ver_Casa_Click opens, until a row click stores another.
    g_casas.id_casa_actual = QString::number(id);
    filtrar({FiltroListado::Tipo::Casa, id});
}

void Ficha_Listados_Alquiler::Combo_Clientes_Click(int indice)
{
    // The chosen item's own client: of two namesakes, the one picked.
    if (indice >= 0) g_clientes.id_cliente_actual = QString::number(Combo_Clientes->itemData(indice).toLongLong());
    // With a negative index the filter falls back on the client id already stored, which a row
    // click also sets.
    filtrar({FiltroListado::Tipo::Cliente, g_clientes.id_cliente_actual.toLongLong()});
}

void Ficha_Listados_Alquiler::Actualizar_Click()
{
    Combo_Casas->setCurrentIndex(-1);
    Combo_Casas->setEditText(texto_casas);
    Combo_Clientes->setCurrentIndex(-1);
    Combo_Clientes->setEditText(texto_clientes);
    // Without this, a later cargar could apply the old preset again.
    g_listados.sql_listado.vaciar();
    // A default filter for both tables, which removes any property, client or month chosen before.
    filtrar({});
}

void Ficha_Listados_Alquiler::Command_Mostrar_Click()
{
    // Read before the caption changes below. From "Mostrar Reservas" this is true: the title and
    // grid become those of the reservations and the caption turns into "Mostrar Alquileres". The
    // next click undoes it.
    const bool reservas = Command_Mostrar->text() == mostrar_reservas;
    Label_Titulo->setText(reservas ? QStringLiteral("Listado de Reservas") : QStringLiteral("Listado de Alquileres"));
    grid_reservas->setVisible(reservas);
    grid_alquileres->setVisible(!reservas);
    Command_Mostrar->setText(reservas ? mostrar_alquileres : mostrar_reservas);
}

// --- rows --------------------------------------------------------------------------------------------

void Ficha_Listados_Alquiler::grid_Click(GridLista* grid, int fila)
{
    grid->poner_celda_actual(fila, 0);
    // An empty row becomes the current one, but the stored ids and the button bar stay as they
    // were.
    if (celda(grid, fila, 0).isEmpty()) return;
    grid->marcar_fila(fila);
    g_casas.id_casa_actual = celda(grid, fila, 9);
    g_clientes.id_cliente_actual = celda(grid, fila, 10);
    Frame_Opciones->show();
    Picture_Ver_Alquiler->setVisible(grid == grid_alquileres);
    Picture_Ver_Reserva->setVisible(grid == grid_reservas);
}

void Ficha_Listados_Alquiler::Ver_Alquiler()
{
    // Reached from a double click and from the button, so the row comes from the grid's current
    // cell and not from an argument. An empty id means there is no booking to open.
    const QString id = celda(grid_alquileres, grid_alquileres->fila_actual(), 0);
    if (id.isEmpty()) return;
    g_reservas.id_alquiler_edicion = id;
    modificar_alquiler(id);
    activar();
}

void Ficha_Listados_Alquiler::Ver_Reserva()
{
    const QString id = celda(grid_reservas, grid_reservas->fila_actual(), 0);
    if (id.isEmpty()) return;
    // Read again from the database, because the booking may have gone since the list was filled;
    // an empty optional means just that, and the user is asked to pick another row.
    std::optional<DetalleReserva> d;
    try {
        d = leer_aparte([n = id.toLongLong()] { return leer_reserva(TablaReserva::Reserva, n); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!d) {
        mensaje(QStringLiteral("La Vivienda no está reservada, vuelva a seleccionar el registro."), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    Ficha_Alquilar& f = pantalla<Ficha_Alquilar>();
    // The card gets its data before it is shown. Telling it the origin marks this as an opening
    // from the reservations' list.
    f.mostrar_reserva(TablaReserva::Reserva, *d, Ficha_Alquilar::Origen::ListadoReservas);
    mostrar_y_descargar(f);
    activar();
}

void Ficha_Listados_Alquiler::Picture_Ver_Casa_Click()
{
    // The id comes from the last row clicked or, after filtering by property, from that filter.
    ver_ficha_casa(g_casas.id_casa_actual);
    activar();
}

void Ficha_Listados_Alquiler::Picture_Ver_Cliente_Click()
{
    ver_ficha_cliente(g_clientes.id_cliente_actual);
    activar();
}

void Ficha_Listados_Alquiler::Picture_Buscar_Click()
{
    buscar_casa_preseleccionada();
    // The picker's choice arrives through the preselected property, which activar turns into a
    // filter. With no address waiting there, the property filter is not touched.
    activar();
}

// A client chosen in the picker filters even when it is the one shown.
void Ficha_Listados_Alquiler::Picture_Buscar_Clientes_Click()
{
    // Forgetting the applied key makes activar see the choice as new. When the picker returns
    // false the key stays, so an old preset does not override a filter set since.
    if (buscar_cliente_preseleccionado()) cliente_visto_.clear();
    activar();
}

// --- printing -----------------------------------------------------------------------------------------

void Ficha_Listados_Alquiler::Picture_Imprimir_Click()
{
    // Any caption other than "Mostrar Reservas" means the reservations are on view, so the grid
    // being printed is the visible one.
    if (Command_Mostrar->text() != mostrar_reservas) Imprimir_Reservas();
    else Imprimir_Alquileres();
}

void Ficha_Listados_Alquiler::Imprimir_Alquileres()
{
    imprimir(grid_alquileres, QStringLiteral("Listado de Alquileres"));
}

void Ficha_Listados_Alquiler::Imprimir_Reservas() { imprimir(grid_reservas, QStringLiteral("Listado de Reservas")); }

void Ficha_Listados_Alquiler::imprimir(GridLista* grid, const QString& titulo)
{
    CursorEspera espera;
    try {
        DatosGrid datos = datos_de_grid(grid);
        PaginaEstiloA p;
        p.titulo = titulo;
        p.cabeceras = datos.cabeceras;
        p.filas = std::move(datos.filas);
        p.logo = ruta_datos(QStringLiteral("logotipo.jpg"));
        // Taken before p is moved into escribir_visor; afterwards its rows could no longer be
        // counted. The number sets the scale of the progress bar.
        const qsizetype filas = p.filas.size();
        escribir_visor(std::move(p), avance_barra(ProgressBar1, filas));
        // The wait cursor ends before the viewer opens, and likewise before the error message, so
        // that the user does not work in a window under a busy pointer.
        espera.terminar();
        mostrar_visor(this, QStringLiteral("Ocurrió un Error "));
        ProgressBar1->hide();
    } catch (const ErrorBD& e) {
        espera.terminar();
        mensaje(QStringLiteral("Ocurrió un Error ") + e.descripcion(), Botones::Aceptar, Icono::Ninguno);
    }
}

void abrir_listados_con_casa(qint64 id_casa, const QString& direccion)
{
    Ficha_Listados_Alquiler& l = pantalla<Ficha_Listados_Alquiler>();
    // Loading comes first because it fills the property list that mostrar_casa searches, and
    // because cargar resets the box to its prompt, which would wipe out the selected property.
    l.cargar_una_vez();
    l.mostrar_casa(id_casa, direccion);
    mostrar_y_descargar(l);
}

} // namespace velmora
