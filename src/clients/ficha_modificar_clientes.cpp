/*
 * Shows the clients in a grid, filtered from the menu or searched by a text and a column, with a
 * bar of buttons that act on the current row. Loading sets up the combo and the columns first and
 * then lists the active clients; filters and searches refill the same grid through one routine. A
 * click makes its row current and decides whether renting or viewing the rental is offered. The
 * actions take the client's id from that row and leave what the next screen needs in shared
 * globals before opening it, so those must be filled first. Printing works from the grid's
 * contents.
 */
#include "clients/ficha_modificar_clientes.h"

#include "clients/clientes_servicios.h"
#include "clients/listado_clientes_datos.h"
#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/registro_pantallas.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/registro_fallos.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolButton>

namespace velmora {

namespace {

constexpr int ALTO_MENU = 300; // twips taken by the menu bar above the controls
constexpr int COL_EMAIL = 8;
// Position of the nameless last column set in preparar_grid; non-zero there means an inactive
// client. The colouring and the stripes both use this number, so it must change along with the
// order of the columns.
constexpr int COL_INACTIVO = 9;

} // namespace

Ficha_Modificar_Clientes::Ficha_Modificar_Clientes(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Modificar_Clientes"));
    setWindowTitle(QStringLiteral("Velmora - Listado de Clientes"));
    ventana_fija(this, 14655, 8100 + ALTO_MENU);
    Menu = crear_barra_menu(this, ALTO_MENU);
    Cerrar = Menu->addAction(QStringLiteral("Cerrar"));
    Todos = Menu->addAction(QStringLiteral("Mostrar Todos"));
    Activos = Menu->addAction(QStringLiteral("Mostrar Activos"));
    Inactivos = Menu->addAction(QStringLiteral("Mostrar Inactivos"));
    Cerrar->setObjectName(QStringLiteral("Cerrar"));
    Todos->setObjectName(QStringLiteral("Todos"));
    Activos->setObjectName(QStringLiteral("Activos"));
    Inactivos->setObjectName(QStringLiteral("Inactivos"));
    connect(Cerrar, &QAction::triggered, this, &QDialog::close);
    connect(Todos, &QAction::triggered, this, &Ficha_Modificar_Clientes::Todos_Click);
    connect(Activos, &QAction::triggered, this, &Ficha_Modificar_Clientes::Activos_Click);
    connect(Inactivos, &QAction::triggered, this, &Ficha_Modificar_Clientes::Inactivos_Click);

    auto* c = new QWidget(this);
    c->setObjectName(QStringLiteral("Contenido_Clientes_1"));
    // The content starts below the menu bar, so the positions of the controls placed in it count
    // from there, and the window's height is the sum of both parts.
    c->setGeometry(0, px(ALTO_MENU), width(), px(8100));

    Label7 = crear_etiqueta(c, QStringLiteral("Label7"), QStringLiteral("Listado de Clientes"), 120, 60, 14415, 330);
    Label7->setFont(letra(QStringLiteral("Tahoma"), 10, true));
    Label7->setAlignment(Qt::AlignCenter);
    Label_Buscar = crear_etiqueta(c, QStringLiteral("Label_Buscar"), QStringLiteral("Buscar Clientes:"), 120, 510, 1500,
                                  285);
    Text_Cliente = crear_control<CajaTexto>(c, QStringLiteral("Text_Cliente"), 1680, 480, 3600, 315);
    Pantalla::enter_propio(Text_Cliente);
    // Two ways into a search: Enter in the box chooses the column from the text itself, while a
    // choice in the combo searches by the caption chosen.
    connect(Text_Cliente, &QLineEdit::returnPressed, this, &Ficha_Modificar_Clientes::Text_Cliente_Enter);
    Combo_Buscar = crear_control<Desplegable>(c, QStringLiteral("Combo_Buscar"), 5400, 480, 2100, 315);
    al_escoger(Combo_Buscar, this, &Ficha_Modificar_Clientes::Combo_Buscar_Click);

    grid_modificar_clientes = crear_control<GridLista>(c, QStringLiteral("grid_modificar_clientes"), 120, 930, 14415,
                                                       5940);
    grid_modificar_clientes->verticalHeader()->setDefaultSectionSize(px(300));
    connect(grid_modificar_clientes, &GridLista::pulsada, this,
            [this](int fila, int) { grid_modificar_clientes_Click(fila); });
    connect(grid_modificar_clientes, &GridLista::doble_pulsada, this, [this](int fila, int) {
        // The row is made current first because the action takes no row: it reads the current one
        // through id_fila.
        grid_modificar_clientes->poner_celda_actual(fila, 0);
        Picture_Ver_Cliente_Click();
    });

    barra_ = crear_barra_opciones(c, 120, 7020, 14415, 810);
    Frame_Opciones = barra_.Frame_Opciones;
    auto imagen = [&](const char* nombre, const char* texto, DibujoBoton dibujo, int izquierda) {
        return crear_boton_imagen(Frame_Opciones, QString::fromUtf8(nombre), QString::fromUtf8(texto), dibujo,
                                  izquierda, 75);
    };
    Picture_Ver_Cliente = imagen("Picture_Ver_Cliente", "Ver Cliente", DibujoBoton::Ficha, 300);
    Picture_Alquilar = imagen("Picture_Alquilar", "Alquilar", DibujoBoton::Llaves, 2700);
    // Shares the place of Picture_Alquilar (2700), since only one of the two is shown at a time.
    Picture_Ver_Alquiler = imagen("Picture_Ver_Alquiler", "Ver Alquiler", DibujoBoton::Llaves, 2700);
    Picture_Ver_Recibo = imagen("Picture_Ver_Recibo", "Ver Recibos", DibujoBoton::Portapapeles, 5100);
    Picture_Citas = imagen("Picture_Citas", "Llamadas", DibujoBoton::Agenda, 7500);
    // Screens of later parts of the program: usable once registered.
    Picture_Ver_Recibo->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Listado_Pagos")));
    Picture_Citas->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Llamadas")));
    Picture_Imprimir = imagen("Picture_Imprimir", "Imprimir", DibujoBoton::Impresora, 9900);
    ProgressBar1 = crear_control<QProgressBar>(Frame_Opciones, QStringLiteral("ProgressBar1"), 12300, 240, 1900, 330);
    ProgressBar1->hide();
    // Until a row is clicked the bar offers renting; grid_modificar_clientes_Click then swaps the
    // two buttons according to the client.
    Picture_Ver_Alquiler->hide();
    colocar_barra_opciones(barra_, 660,
                           {Picture_Ver_Cliente, Picture_Alquilar, Picture_Ver_Alquiler, Picture_Ver_Recibo,
                            Picture_Citas, Picture_Imprimir});
    connect(Picture_Ver_Cliente, &QToolButton::clicked, this, &Ficha_Modificar_Clientes::Picture_Ver_Cliente_Click);
    connect(Picture_Alquilar, &QToolButton::clicked, this, &Ficha_Modificar_Clientes::Picture_Alquilar_Click);
    connect(Picture_Ver_Alquiler, &QToolButton::clicked, this, &Ficha_Modificar_Clientes::Picture_Ver_Alquiler_Click);
    connect(Picture_Ver_Recibo, &QToolButton::clicked, this, &Ficha_Modificar_Clientes::Picture_Ver_Recibo_Click);
    connect(Picture_Citas, &QToolButton::clicked, this, &Ficha_Modificar_Clientes::Picture_Citas_Click);
    connect(Picture_Imprimir, &QToolButton::clicked, this, &Ficha_Modificar_Clientes::Picture_Imprimir_Click);
}

// The columns must be in place before listar fills the grid. The combo is emptied before its
// captions are added, so loading again does not repeat them, and it starts with none chosen.
void Ficha_Modificar_Clientes::cargar()
{
    colorear_grid(grid_modificar_clientes);
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    pintar_control(Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    Combo_Buscar->clear();
    Combo_Buscar->addItems(captions_busqueda());
    Combo_Buscar->setCurrentIndex(-1);
    preparar_grid();
    listar(FiltroClientes::Activos);
}

// Other code relies on these positions by number: 2 and 3 form the name handed to the renting
// screen, and 9 is COL_INACTIVO. The id, the e-mail and the inactive flag have width 0: they
// travel with the row without taking up room.
void Ficha_Modificar_Clientes::preparar_grid()
{
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    grid_modificar_clientes->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                             {QStringLiteral("Fecha"), 1500, Dato::Fecha, izquierda},
                                             {QStringLiteral("Nombre"), 2600, Dato::Texto, izquierda},
                                             {QStringLiteral("Apellidos"), 2500, Dato::Texto, izquierda},
                                             {QStringLiteral("Población"), 1700, Dato::Texto, izquierda},
                                             {QStringLiteral("Provincia"), 1700, Dato::Texto, izquierda},
                                             {QStringLiteral("DNI"), 1350, Dato::Texto, derecha},
                                             {QStringLiteral("Teléfono(s)"), 2700},
                                             {QStringLiteral("Email"), 0},
                                             {QString(), 0, Dato::Entero}});
    // Column 7, the telephones, is the last one with a width; the two after it have 0.
    grid_modificar_clientes->poner_ultima_columna(7);
}

// Both ends of the range are included: 0 and 49 go through 50 rows, and a range whose end lies
// before its start does nothing. A flag that does not read as a number converts to 0, so that row
// keeps its normal colour.
void Ficha_Modificar_Clientes::colorear_inactivos(int desde, int hasta)
{
    ModeloLista* m = grid_modificar_clientes->modelo();
    const QColor borrar = color_de(g_paleta.color_borrar);
    for (int f = desde; f <= hasta; ++f) {
        if (m->valor(f, COL_INACTIVO).toLongLong() == 0) continue;
        for (int col = 0; col <= 6; ++col) m->poner_color_letra(f, col, borrar);
    }
}

// Inactive clients in their colour, also in rows read as the user scrolls; the
// stripes and, for no client, one empty row.
void Ficha_Modificar_Clientes::llenar(const std::function<Cursor()>& abrir, bool callar)
{
    OpcionesLlenado o;
    o.por_partes = true;
    o.callar = callar;
    o.rayas = COL_INACTIVO;
    o.al_leer = [this](int desde, int hasta) { colorear_inactivos(desde, hasta); };
    grid_modificar_clientes->llenar_lista(abrir, o);
}

// A listing passes false for callar, so its failure is not silenced as that of a search is.
void Ficha_Modificar_Clientes::listar(FiltroClientes filtro)
{
    llenar([&] { return abrir_listado_clientes(filtro); }, false);
}

void Ficha_Modificar_Clientes::Todos_Click() { listar(FiltroClientes::Todos); }
void Ficha_Modificar_Clientes::Activos_Click() { listar(FiltroClientes::Activos); }
void Ficha_Modificar_Clientes::Inactivos_Click() { listar(FiltroClientes::Inactivos); }

// Text that reads as a number is searched as a telephone and anything else as a name: "600123456"
// selects Telefono, "Ana" selects Nombre. Trimming serves only this test; buscar takes the text as
// typed. Both words must match a caption exactly, because indexOf gives -1 otherwise and the combo
// is left without a choice.
void Ficha_Modificar_Clientes::Text_Cliente_Enter()
{
    const bool numero = leer_numero(Text_Cliente->text().trimmed()).has_value();
    Combo_Buscar->setCurrentIndex(
        int(captions_busqueda().indexOf(numero ? QStringLiteral("Telefono") : QStringLiteral("Nombre"))));
    buscar();
}

void Ficha_Modificar_Clientes::Combo_Buscar_Click() { buscar(); }

void Ficha_Modificar_Clientes::buscar()
{
    // Only a box with no characters at all is refused; blanks count as text. Clearing the combo
    // keeps it from showing a column that was not searched.
    if (Text_Cliente->text().isEmpty()) {
        mensaje(QStringLiteral("Primero debe indicar un criterio de búsqueda."), Botones::Aceptar, Icono::Critico);
        Combo_Buscar->setCurrentIndex(-1);
        return;
    }
    // The column comes from the fixed list of the combo's captions, never from its text.
    const std::optional<ColumnaBusqueda> columna = columna_busqueda(Combo_Buscar->currentText());
    // As any search that finds nothing, a failed one leaves the list empty, quietly.
    if (columna) {
        // The list is read beside the windows: the box's text is taken here.
        llenar([c = *columna, texto = Text_Cliente->text()] { return abrir_busqueda_listado(c, texto); }, true);
        return;
    }
    // Reached when the combo's text matches no column: the grid ends up like a search without
    // results. The stripes come last so that they also cover the empty row just added.
    grid_modificar_clientes->vaciar();
    grid_modificar_clientes->fila_vacia_si_no_hay();
    grid_modificar_clientes->modelo()->rayar(COL_INACTIVO);
}

// Returns 0 when no row is current. The actions take 0 as "no client" and stop there, so this
// check has to come before any use of the id.
qint64 Ficha_Modificar_Clientes::id_fila() const
{
    const int fila = grid_modificar_clientes->fila_actual();
    return fila < 0 ? 0 : grid_modificar_clientes->id(fila);
}

void Ficha_Modificar_Clientes::grid_modificar_clientes_Click(int fila)
{
    // Marking the row and making it current are separate steps; the buttons depend on the second,
    // as id_fila reads the current row.
    grid_modificar_clientes->marcar_fila(fila);
    grid_modificar_clientes->poner_celda_actual(fila, 0);
    const qint64 id = grid_modificar_clientes->id(fila);
    // Stays false for a row without a client and when the lookup fails, so in both cases renting
    // is the button shown.
    bool alquilado = false;
    if (id > 0) {
        try {
            alquilado = leer_aparte([id] { return alquiler_de_cliente_registrado()(id); }).has_value();
        } catch (const ErrorBD& e) {
            registrar_fallo(e);
            // The state shown is only a guide: the action checks again.
        }
    }
    Picture_Alquilar->setVisible(!alquilado);
    Picture_Ver_Alquiler->setVisible(alquilado);
    Frame_Opciones->show();
}

void Ficha_Modificar_Clientes::Picture_Ver_Cliente_Click()
{
    const qint64 id = id_fila();
    if (id == 0) return;
    // Set as well as passed on, because other client screens, such as the documents one, take
    // their client from this global.
    g_clientes.id_cliente_actual = QString::number(id);
    ver_ficha_cliente(g_clientes.id_cliente_actual);
}

// Unlike the other buttons, this one says so when no client is selected. The id and the full name
// travel in globals: "Ana" and "López Ruiz" become "Ana López Ruiz".
void Ficha_Modificar_Clientes::Picture_Alquilar_Click()
{
    const qint64 id = id_fila();
    if (id == 0) {
        mensaje(QStringLiteral("Debe seleccionar el cliente en el listado"), Botones::Aceptar, Icono::Critico);
        return;
    }
    // Cannot be negative here, since id_fila has already given a non-zero id for the current row.
    const int fila = grid_modificar_clientes->fila_actual();
    g_clientes.id_cliente_preseleccionado = QString::number(id);
    g_clientes.nombre_cliente_preseleccionado = grid_modificar_clientes->texto(fila, 2) + QLatin1Char(' ')
                                                + grid_modificar_clientes->texto(fila, 3);
    abrir_pantalla(QStringLiteral("Ficha_Alquilar"), this);
}

void Ficha_Modificar_Clientes::Picture_Ver_Alquiler_Click()
{
    const qint64 id = id_fila();
    if (id == 0) return;
    std::optional<AlquilerCliente> alquiler;
    try {
        // Looked up again instead of trusting the click, as the rental may have gone since then. A
        // failed read and a missing rental give different messages, and neither opens anything.
        alquiler = leer_aparte([id] { return alquiler_de_cliente_registrado()(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
        return;
    }
    if (!alquiler) {
        mensaje(QStringLiteral("El Alquiler no existe. Puede que haya sido eliminado"), Botones::Aceptar,
                Icono::Critico);
        return;
    }
    // The rental is opened by its property, so the client's id is exchanged for id_casa here.
    // Setting the reservation to "0" keeps an earlier value from carrying over.
    g_casas.id_casa_seleccionada = QString::number(alquiler->id_casa);
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    reservas_de_casas().modificar_alquiler_casa(g_casas.id_casa_seleccionada);
}

void Ficha_Modificar_Clientes::Picture_Ver_Recibo_Click()
{
    const qint64 id = id_fila();
    if (id == 0) return;
    // Emptied before being filled, so no field of an earlier hand-over mixes with this type and
    // id.
    g_listados.sql_listado.vaciar();
    g_listados.sql_listado.tipo = PresetListado::Tipo::RecibosDeCliente;
    g_listados.sql_listado.id = QString::number(id);
    // Nobody took the hand-over: it must not reach the next screen opened.
    if (!abrir_pantalla(QStringLiteral("Ficha_Listado_Pagos"), this)) g_listados.sql_listado.vaciar();
}

void Ficha_Modificar_Clientes::Picture_Citas_Click()
{
    const qint64 id = id_fila();
    if (id == 0) return;
    // The calls screen gets the client twice, as the client in hand and in the listing's preset;
    // only the preset is withdrawn if the screen does not open.
    g_clientes.id_cliente_actual = QString::number(id);
    g_listados.sql_listado.vaciar();
    g_listados.sql_listado.tipo = PresetListado::Tipo::LlamadasDeCliente;
    g_listados.sql_listado.id = g_clientes.id_cliente_actual;
    if (!abrir_pantalla(QStringLiteral("Ficha_Llamadas"), this)) g_listados.sql_listado.vaciar();
}

void Ficha_Modificar_Clientes::Picture_Imprimir_Click()
{
    CursorEspera espera;
    ProgressBar1->show();
    try {
        PaginaEstiloA p;
        p.titulo = QStringLiteral("Listado de Clientes");
        const DatosGrid datos = datos_de_grid(grid_modificar_clientes);
        p.cabeceras = datos.cabeceras;
        p.filas = datos.filas;
        p.negrita = QStringLiteral("b");
        // One "left" for each header, so the page does not follow the grid's own alignment, where
        // DNI is on the right.
        p.alineaciones = QStringList(p.cabeceras.size(), QStringLiteral("left"));
        // Counted before the call below: the order in which arguments are evaluated is not fixed,
        // and p may already have been moved from when the progress callback is built.
        const qsizetype filas = p.filas.size();
        escribir_visor(std::move(p), avance_barra(ProgressBar1, filas));
    } catch (const ErrorBD& e) {
        // The wait cursor ends before the message, which waits for the user; the same goes for the
        // viewer below.
        espera.terminar();
        mensaje(QStringLiteral("Ocurrió un Error ") + e.descripcion(), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    espera.terminar();
    mostrar_visor(this, QStringLiteral("Ocurrió un Error "));
    ProgressBar1->hide();
}

} // namespace velmora
