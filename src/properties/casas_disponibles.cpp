/*
 * Shows the available properties in a grid and opens other screens from the clicked row. The
 * constructor builds and wires the controls without reading data; cargar() then applies the
 * palette, runs the query and hides the option bar. A click on a row makes it the grid's current
 * one and shows the bar, whose handlers read the property's id back from the grid. What the next
 * screen needs is left in the shared g_casas and g_reservas before it opens. Printing works from
 * the rows in the grid, not from a second query.
 */
#include "properties/casas_disponibles.h"

#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/registro_pantallas.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/paleta.h"
#include "data/rutas.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_reservas.h"
#include "properties/casas_servicios.h"
#include "properties/listados_casas_datos.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

namespace velmora {

namespace {
// Index of Reservas, the last of the thirteen grid columns counted from 0; it has to follow a
// column added or removed in the constructor.
constexpr int ULTIMA = 12;
// Index of Precio in the grid, where the hidden ID is column 0. Printed rows start at Referencia,
// so there the price is cell 10, one less.
constexpr int COLUMNA_PRECIO = 11;
} // namespace

Casas_Disponibles::Casas_Disponibles(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Casas_Disponibles"));
    setWindowTitle(QStringLiteral("Velmora"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    // Qt leaves a child widget's background unpainted by default; without this the colour cargar()
    // puts in the palette would not show.
    c->setAutoFillBackground(true);

    Label_Titulo = crear_etiqueta(c, QStringLiteral("Label_Titulo"), QStringLiteral("Listado de Inmuebles Disponibles"),
                                  0, 90, 14655, 270);
    Label_Titulo->setAlignment(Qt::AlignCenter);
    Label_Titulo->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    Command_Imprimir = crear_boton(c, QStringLiteral("Command_Imprimir"), QStringLiteral("Imprimir"), 12960, 75, 1560,
                                   315);
    Command_Imprimir->setFont(letra(QStringLiteral("Verdana"), 8.25));
    // Lies within the print button's rectangle (13005 to 14490 across, against 12960 to 14520)
    // and, being created later, is stacked above it. It stays hidden except while a listing is
    // being written.
    ProgressBar1 = crear_control<QProgressBar>(c, QStringLiteral("ProgressBar1"), 13005, 180, 1485, 180);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    grid_casas = crear_control<GridLista>(c, QStringLiteral("grid_casas"), 120, 420, 14415, 6315);
    grid_casas->setFont(letra(QStringLiteral("Segoe UI"), 9.75));
    poner_letra_cabecera(grid_casas->horizontalHeader(), letra(QStringLiteral("Segoe UI"), 9.75, true));
    // The order matters beyond this call: column 0 gives the row's id, COLUMNA_PRECIO and ULTIMA
    // are positions in it, and the printed headings repeat it without the ID. The visible widths
    // add up to 14150 of the grid's 14415.
    grid_casas->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                {QStringLiteral("Referencia"), 1200, Dato::Texto, Qt::AlignLeft | Qt::AlignVCenter},
                                {QStringLiteral("Dirección"), 2300},
                                {QStringLiteral("Población"), 1500},
                                {QStringLiteral("Tipo"), 1500},
                                {QStringLiteral("Hab"), 800, Dato::Entero},
                                {QStringLiteral("Baños"), 800, Dato::Entero},
                                {QStringLiteral("Terraza"), 800},
                                {QStringLiteral("Garaje"), 800},
                                {QStringLiteral("A/A"), 800},
                                {QStringLiteral("Modo"), 1300},
                                {QStringLiteral("Precio"), 1350, Dato::Numero},
                                {QStringLiteral("Reservas"), 1000, Dato::Entero}});

    barra_ = crear_barra_opciones(c, 165, 7005, 14355, 885);
    Frame_Opciones = barra_.Frame_Opciones;
    Picture_Ver_Casa = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Casa"),
                                          QStringLiteral("Ver Ficha"), DibujoBoton::Ficha, 315, 75);
    Picture_Alquilar = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Alquilar"),
                                          QStringLiteral("Alquilar\nReservar"), DibujoBoton::Llaves, 3165, 75);
    Picture_Ver_Reservas = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Reservas"),
                                              QStringLiteral("Ver Reservas"), DibujoBoton::Reservas, 6045, 75);
    // It has no action: it is not offered.
    Picture_Ver_Reservas->hide();
    Picture_Agenda = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Agenda"), QStringLiteral("Ver Cita"),
                                        DibujoBoton::Agenda, 8850, 75);
    Picture_Fotos = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Fotos"), QStringLiteral("Ver Fotos"),
                                       DibujoBoton::Fotos, 11715, 75);
    // Stays hidden until a clicked row turns out to have a photo folder.
    Picture_Fotos->hide();
    // Greyed until the agenda is registered.
    Picture_Agenda->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Agenda")));

    // The signal also carries the column, dropped here: a click anywhere in the row counts the
    // same.
    connect(grid_casas, &GridLista::pulsada, this, [this](int fila, int) { grid_casas_Click(fila); });
    connect(Picture_Ver_Casa, &QToolButton::clicked, this, &Casas_Disponibles::Picture_Ver_Casa_Click);
    connect(Picture_Alquilar, &QToolButton::clicked, this, &Casas_Disponibles::Picture_Alquilar_Click);
    connect(Picture_Agenda, &QToolButton::clicked, this, &Casas_Disponibles::Picture_Agenda_Click);
    connect(Picture_Fotos, &QToolButton::clicked, this, &Casas_Disponibles::Picture_Fotos_Click);
    connect(Command_Imprimir, &QPushButton::clicked, this, &Casas_Disponibles::imprimir_casas_disponibles);
    // The window has a fixed size: the bar is laid out once.
    colocar_barra_opciones(barra_, 660,
                           {Picture_Ver_Casa, Picture_Alquilar, Picture_Ver_Reservas, Picture_Agenda, Picture_Fotos});
}

void Casas_Disponibles::cargar()
{
    colorear_grid(grid_casas);
    // The constructor keeps no member for the body, so it is found by its object name.
    pintar_control(findChild<QWidget*>(QStringLiteral("Cuerpo")), g_paleta.color_fondo, QPalette::Window);
    pintar_control(Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    pintar_control(Command_Imprimir, g_paleta.color_resalte);
    // No row has been picked in the list about to be filled; grid_casas_Click() shows the bar
    // again.
    Frame_Opciones->hide();
    const ConsultaLista q = consulta_casas_disponibles();
    mostrar_cargando();
    grid_casas->llenar_lista(q, {.icono_error = Icono::Ninguno, .rayas = ULTIMA});
    cerrar_cargando();
}

void Casas_Disponibles::grid_casas_Click(int fila)
{
    const qint64 id = grid_casas->id(fila);
    // An id of 0 stands for no property: the previous choice and the bar stay as they were.
    if (id == 0) return;
    grid_casas->marcar_fila(fila);
    // The button handlers take no row; they ask the grid for id_actual(), so the clicked row has
    // to become the current one before the bar is offered.
    grid_casas->poner_celda_actual(fila, 0);
    Frame_Opciones->show();
    // The photo folder, looked for beside the windows.
    bool fotos = false;
    try {
        fotos = leer_aparte([id] { return existe_carpeta(carpeta_fotos_casa(id)); });
    } catch (const ErrorBD& e) {
        // A failed lookup is told and leaves fotos false: the photo button is hidden while the
        // rest of the bar stays usable.
        mostrar_error(e);
    }
    Picture_Fotos->setVisible(fotos);
}

void Casas_Disponibles::Picture_Ver_Casa_Click()
{
    const qint64 id = grid_casas->id_actual();
    if (id == 0) {
        mensaje(QStringLiteral("Seleccione en la lista la vivienda para poder mostrar la ficha."), Botones::Aceptar,
                Icono::Informacion);
        return;
    }
    g_casas.id_casa_seleccionada = QString::number(id);
    ver_ficha_casa(id);
}

// Unlike the card, booking does not need a row: with no id, or after a failed read, direccion
// stays empty and the screen opens with no property preset.
void Casas_Disponibles::Picture_Alquilar_Click()
{
    const qint64 id = grid_casas->id_actual();
    std::optional<QString> direccion;
    try {
        if (id != 0) direccion = leer_aparte([id] { return direccion_de_casa(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    // A property gone since the list was filled opens the booking screen without one.
    if (direccion) {
        // The address was read again just now, not taken from the grid, so the id and address
        // handed over belong together even if the property was edited since the list was filled.
        g_casas.id_casa_actual = QString::number(id);
        preseleccionar_casa(id, *direccion);
    } else {
        preseleccionar_casa(0, {});
    }
    // Both edit ids go back to "0", so that one left by an earlier edit is not carried into this
    // booking.
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    abrir_pantalla(QStringLiteral("Ficha_Alquilar"), this);
}

void Casas_Disponibles::Picture_Agenda_Click()
{
    // Nothing is handed over, so a refusal leaves nothing behind; the button is greyed then.
    if (!abrir_pantalla(QStringLiteral("Ficha_Agenda"), this)) Picture_Agenda->setEnabled(false);
}

void Casas_Disponibles::Picture_Fotos_Click()
{
    const qint64 id = grid_casas->id_actual();
    if (id == 0) return;
    g_casas.id_casa_actual = QString::number(id);
    // The folder was looked for when the row was clicked and is not checked again here.
    escritorio().abrir(carpeta_fotos_casa(id));
}

void Casas_Disponibles::imprimir_casas_disponibles()
{
    // Qt stacks override cursors, so this one needs exactly one restore on each way out, the
    // failure branch included.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->show();
    try {
        DatosGrid d = datos_de_grid(grid_casas);
        PaginaEstiloA p;
        p.titulo = QStringLiteral("Listado de Viviendas Disponibles");
        // Twelve headings, one for each grid column after the hidden ID.
        p.cabeceras = {QStringLiteral("Referencia"), QStringLiteral("Dirección"), QStringLiteral("Población"),
                       QStringLiteral("Tipo"),       QStringLiteral("Hab."),      QStringLiteral("Baños"),
                       QStringLiteral("Terraza"),    QStringLiteral("Garaje"),    QStringLiteral("A/A"),
                       QStringLiteral("Modo"),       QStringLiteral("Precio"),    QStringLiteral("Nº Reservas")};
        // The price cell (the 11th shown) carries the currency symbol.
        for (QStringList& fila : d.filas)
            if (fila.size() >= COLUMNA_PRECIO) fila[COLUMNA_PRECIO - 1] += u' ' + g_ajustes.simbolo_moneda;
        p.filas = d.filas;
        p.espaciador = QStringLiteral("<table border='1' style='border-collapse: collapse' bgcolor='#ffffff' "
                                      "bordercolor='#ffffff'><tr><td>&nbsp;</td></tr></table>");
        p.espaciado_celdas = 2;
        p.negrita = QStringLiteral("b");
        p.fondo_celdas = QStringLiteral("#ffffff");
        // Reference and address to the left, the figures of the last three columns to the right.
        p.alineaciones = {QStringLiteral("left"), QStringLiteral("left")};
        // Cells 2 to 8, Población to A/A, are centred. With the two before and the three after,
        // that makes twelve alignments, one per heading.
        for (int i = 2; i < 9; ++i) p.alineaciones << QStringLiteral("center");
        for (int i = 9; i < 12; ++i) p.alineaciones << QStringLiteral("right");
        // Counted before the call below: p is moved there, and C++ does not fix the order in which
        // arguments are evaluated, so p.filas could already be empty.
        const qsizetype filas = p.filas.size();
        escribir_visor(std::move(p), avance_barra(ProgressBar1, filas));
    } catch (const ErrorBD& e) {
        // The bar and the cursor are put back before the message, so the user does not answer it
        // under a wait cursor; returning then skips the preview.
        ProgressBar1->hide();
        QApplication::restoreOverrideCursor();
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    ProgressBar1->hide();
    QApplication::restoreOverrideCursor();
    // Reached only once the page has been written without an error.
    mostrar_visor(this);
}

} // namespace velmora
