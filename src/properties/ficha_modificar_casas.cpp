/*
 * Lists the active properties, narrows them by a search and opens the card, the booking, the
 * rental or the payments of the row selected. grid_modificar_Click makes the clicked row the
 * current one and picks the rental button that suits it; the other handlers then read that row
 * through id_elegido and do nothing when it gives 0. The target screens receive their data through
 * g_casas, g_reservas and g_listados, so these are filled before a screen is opened. Printing
 * takes its rows from the grid.
 */
#include "properties/ficha_modificar_casas.h"

#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/paginas_html.h"
#include "core/registro_pantallas.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_comunes.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_reservas.h"
#include "properties/borrado_casas_datos.h"
#include "properties/casas_servicios.h"
#include "properties/listados_casas_datos.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolButton>

namespace velmora {

namespace {
// Index of the last column, Precio, counting the ID column as 0. It and COLUMNA_DIRECCION must
// follow any change in the columns given to poner_columnas.
constexpr int ULTIMA = 8;
constexpr int COLUMNA_DIRECCION = 4;
} // namespace

Ficha_Modificar_Casas::Ficha_Modificar_Casas(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Modificar_Casas"));
    setWindowTitle(QStringLiteral("Velmora - Listado de Viviendas"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    // cargar finds the body again by this name in order to colour it.
    c->setObjectName(QStringLiteral("Contenido_Casas"));
    c->setAutoFillBackground(true);
    // The "Mostrar Todas" action is added only if the window has a menu bar with this name.
    if (auto* menu = findChild<QMenuBar*>(QStringLiteral("Menu"))) {
        Mostrar_Todas = menu->addAction(QStringLiteral("Mostrar Todas"));
        Mostrar_Todas->setObjectName(QStringLiteral("Mostrar_Todas"));
        connect(Mostrar_Todas, &QAction::triggered, this, &Ficha_Modificar_Casas::Mostrar_Todas_Click);
    }
    Menu = new QMenu(this);
    Menu->setObjectName(QStringLiteral("Menu_Pagos"));
    Pagos_Clientes = Menu->addAction(QStringLiteral("Ver Pagos de Clientes"));
    Pagos_Clientes->setObjectName(QStringLiteral("Pagos_Clientes"));
    Pagos_Propietarios = Menu->addAction(QStringLiteral("Ver Pagos a Propietarios"));
    Pagos_Propietarios->setObjectName(QStringLiteral("Pagos_Propietarios"));
    connect(Pagos_Clientes, &QAction::triggered, this, &Ficha_Modificar_Casas::Pagos_a_Clientes);
    connect(Pagos_Propietarios, &QAction::triggered, this, &Ficha_Modificar_Casas::Pagos_a_Propietarios);
    // Greyed until the payment lists are registered.
    Pagos_Clientes->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Listado_Pagos")));
    Pagos_Propietarios->setEnabled(pantalla_registrada(QStringLiteral("Ficha_Listados_Recibos_Propietarios")));

    Label4 = crear_etiqueta(c, QStringLiteral("Label4"), QStringLiteral("Listado de Viviendas"), 0, 60, 14655, 300);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));

    Picture_Buscar = crear_control<QWidget>(c, QStringLiteral("Picture_Buscar"), 120, 420, 14415, 480);
    Picture_Buscar->setAutoFillBackground(true);
    QLabel* buscar = crear_etiqueta(Picture_Buscar, QStringLiteral("Label_Buscar"), QStringLiteral("Buscar Viviendas:"),
                                    120, 105, 1905, 270);
    buscar->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
    Text_Buscar = crear_control<CajaTexto>(Picture_Buscar, QStringLiteral("Text_Buscar"), 2100, 75, 4500, 330);
    Text_Buscar->setFont(letra(QStringLiteral("Verdana"), 9));
    enter_propio(Text_Buscar);
    Combo_Buscar = crear_control<Desplegable>(Picture_Buscar, QStringLiteral("Combo_Buscar"), 6720, 75, 2400, 330);
    Combo_Buscar->setFont(letra(QStringLiteral("Verdana"), 8.25));

    grid_modificar = crear_control<GridLista>(c, QStringLiteral("grid_modificar"), 120, 990, 14415, 5880);
    grid_modificar->setFont(letra(QStringLiteral("Segoe UI"), 9.75));
    poner_letra_cabecera(grid_modificar->horizontalHeader(), letra(QStringLiteral("Segoe UI"), 9.75, true));
    // The ID column has no width: it serves the handlers, not the user. The position of
    // "Dirección", 4, is the one direccion_elegida reads.
    grid_modificar->poner_columnas({{QStringLiteral("ID"), 0, Dato::Entero},
                                    {QStringLiteral("Referencia"), 1800},
                                    {QStringLiteral("Propietario"), 2600},
                                    {QStringLiteral("Tipo"), 1800},
                                    {QStringLiteral("Dirección"), 3000},
                                    {QStringLiteral("Población"), 1500},
                                    {QStringLiteral("Hab."), 900, Dato::Entero},
                                    {QStringLiteral("Modo"), 1200},
                                    {QStringLiteral("Precio"), 1200, Dato::Importe}});

    barra_ = crear_barra_opciones(c, 120, 6960, 14415, 885);
    Frame_Opciones = barra_.Frame_Opciones;
    Picture_Ver_Casa = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Casa"),
                                          QStringLiteral("Ver Ficha"), DibujoBoton::Ficha, 315, 75);
    Picture_Alquilar = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Alquilar"),
                                          QStringLiteral("Alquilar\nReservar"), DibujoBoton::Llaves, 3165, 75);
    // Placed exactly over Picture_Alquilar, at 3165, since a property offers one or the other. It
    // starts hidden, and grid_modificar_Click swaps them.
    Picture_Ver_Alquiler = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Alquiler"),
                                              QStringLiteral("Ver Alquiler"), DibujoBoton::Llaves, 3165, 75);
    Picture_Ver_Recibo = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Recibo"),
                                            QStringLiteral("Pagos"), DibujoBoton::Portapapeles, 6045, 75);
    Picture_Imprimir = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Imprimir"),
                                          QStringLiteral("Imprimir"), DibujoBoton::Impresora, 8850, 75);
    Picture_Ver_Alquiler->hide();
    // A left click here opens the clients' payments, so the button is available only when that
    // list is.
    Picture_Ver_Recibo->setEnabled(Pagos_Clientes->isEnabled());
    ProgressBar1 = crear_control<QProgressBar>(Picture_Imprimir, QStringLiteral("ProgressBar1"), 60, 480, 2130, 120);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    // The right button on "Pagos" offers the owner's payments too.
    Picture_Ver_Recibo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point comes relative to the button, while popup needs screen coordinates.
    connect(Picture_Ver_Recibo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Menu->popup(Picture_Ver_Recibo->mapToGlobal(p)); });

    al_escoger(Combo_Buscar, this, [this](int) { Combo_Buscar_Click(); });
    connect(Text_Buscar, &QLineEdit::returnPressed, this, &Ficha_Modificar_Casas::Text_Buscar_Enter);
    connect(grid_modificar, &GridLista::pulsada, this, [this](int fila, int) { grid_modificar_Click(fila); });
    // The row number is dropped because Picture_Ver_Casa_Click works on the current row.
    connect(grid_modificar, &GridLista::doble_pulsada, this, [this](int, int) { Picture_Ver_Casa_Click(); });
    connect(Picture_Ver_Casa, &QToolButton::clicked, this, &Ficha_Modificar_Casas::Picture_Ver_Casa_Click);
    connect(Picture_Alquilar, &QToolButton::clicked, this, &Ficha_Modificar_Casas::Picture_Alquilar_Click);
    connect(Picture_Ver_Alquiler, &QToolButton::clicked, this, &Ficha_Modificar_Casas::Picture_Ver_Alquiler_Click);
    connect(Picture_Ver_Recibo, &QToolButton::clicked, this, &Ficha_Modificar_Casas::Pagos_a_Clientes);
    connect(Picture_Imprimir, &QToolButton::clicked, this, &Ficha_Modificar_Casas::imprimir_listado_viviendas);
    setTabOrder(Text_Buscar, Combo_Buscar);
    // The window has a fixed size: the bar is laid out once.
    colocar_barra_opciones(barra_, 660, {Picture_Ver_Casa, Picture_Ver_Alquiler, Picture_Ver_Recibo, Picture_Imprimir});
}

// Colours the screen, fills the search fields and loads the active properties behind the loading
// window. The total is obtained first so that the window has something to measure progress
// against.
void Ficha_Modificar_Casas::cargar()
{
    colorear_grid(grid_modificar);
    pintar_control(findChild<QWidget*>(QStringLiteral("Contenido_Casas")), g_paleta.color_fondo, QPalette::Window);
    pintar_control(Picture_Buscar, g_paleta.color_resalte, QPalette::Window);
    pintar_control(Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    Combo_Buscar->clear();
    Combo_Buscar->addItems(campos_listado_casas());
    // No field is selected at the start, so choosing any of them, the first included, is a change.
    Combo_Buscar->setCurrentIndex(-1);

    preparar_grid_listado_casas();
    // Declared before cuenta because the count uses it by reference; locals are destroyed in
    // reverse order, so q outlives it.
    const ConsultaLista q = consulta_casas_activas();
    // Counted beside the windows while the loading window shows.
    LecturaAdelantada cuenta([&] { return contar_filas(q.sql, q.params); });
    mostrar_cargando();
    try {
        // tomar() hands over the count, or throws the ErrorBD of a failed one here. The catch
        // keeps a failed count from stopping the load.
        poner_total_cargando(cuenta.tomar());
    } catch (const ErrorBD&) {
        poner_total_cargando(1); // the fill below reports the failure
    }
    grid_modificar->llenar_lista(q, {.icono_error = Icono::Critico, .rayas = ULTIMA});
    // Progress moves once, by the number of rows loaded, and not row by row.
    avanzar_cargando(grid_modificar->filas());
    cerrar_cargando();
}

void Ficha_Modificar_Casas::preparar_grid_listado_casas()
{
    grid_modificar->vaciar();
    // Leaves one row in place of the former list while the new one is read.
    grid_modificar->modelo()->poner_filas(1);
}

void Ficha_Modificar_Casas::Combo_Buscar_Click()
{
    // A field alone is not a search. The selection is undone so that the same field can be picked
    // again once there is text.
    if (Text_Buscar->text().isEmpty()) {
        mensaje(QStringLiteral("Primero debe indicar un criterio de búsqueda."), Botones::Aceptar, Icono::Critico);
        Combo_Buscar->setCurrentIndex(-1);
        return;
    }
    const auto q = consulta_buscar_listado(Combo_Buscar->currentText(), Text_Buscar->text());
    // Without a query for this field and text, the present list stays on screen.
    if (!q) return;
    grid_modificar->llenar_lista(*q, {.icono_error = Icono::Critico, .rayas = ULTIMA});
}

void Ficha_Modificar_Casas::Text_Buscar_Enter()
{
    // Enter searches without a field being picked: campo_de_enter derives it from the text, and
    // the drop-down shows which one was used. A field missing from the list gives -1, which leaves
    // none selected. Empty text ends in the message of Combo_Buscar_Click.
    Combo_Buscar->setCurrentIndex(Combo_Buscar->findText(campo_de_enter(Text_Buscar->text())));
    Combo_Buscar_Click();
}

// Clears both search controls as well, so that they do not describe a filter no longer applied.
void Ficha_Modificar_Casas::Mostrar_Todas_Click()
{
    Text_Buscar->clear();
    Combo_Buscar->setCurrentIndex(-1);
    grid_modificar->llenar_lista(consulta_casas_activas(), {.icono_error = Icono::Critico, .rayas = ULTIMA});
}

void Ficha_Modificar_Casas::grid_modificar_Click(int fila)
{
    const qint64 id = grid_modificar->id(fila);
    // A row without a property changes nothing: the mark, the current row and the buttons stay as
    // they were.
    if (id == 0) return;
    grid_modificar->marcar_fila(fila);
    // id_elegido and direccion_elegida read the current row, so it must move here before any
    // button is used.
    grid_modificar->poner_celda_actual(fila, 0);
    Frame_Opciones->show();
    // Stays false if the read fails; the error is shown and the row then offers Picture_Alquilar.
    bool alquilada = false;
    try {
        alquilada = leer_aparte([id] { return casa_alquilada(id); });
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // The two calls take opposite values, so exactly one of the overlapping buttons remains.
    Picture_Ver_Alquiler->setVisible(alquilada);
    Picture_Alquilar->setVisible(!alquilada);
}

// Gives 0 when the current row holds no property, the case each caller tests first.
qint64 Ficha_Modificar_Casas::id_elegido() const { return grid_modificar->id_actual(); }

QString Ficha_Modificar_Casas::direccion_elegida() const
{
    return grid_modificar->texto(grid_modificar->fila_actual(), COLUMNA_DIRECCION);
}

void Ficha_Modificar_Casas::Picture_Ver_Casa_Click()
{
    const qint64 id = id_elegido();
    if (id == 0) return;
    // The shared values are written before the card opens so that it finds them ready.
    g_casas.id_casa_seleccionada = QString::number(id);
    g_casas.ficha_casa_nueva = QStringLiteral("0");
    ver_ficha_casa(id);
}

void Ficha_Modificar_Casas::Picture_Alquilar_Click()
{
    const qint64 id = id_elegido();
    if (id == 0) return;
    preseleccionar_casa(id, direccion_elegida());
    // Both ids go back to "0" so that the booking screen does not pick up a rental or a booking
    // left from earlier use.
    g_reservas.id_alquiler_edicion = QStringLiteral("0");
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    abrir_pantalla(QStringLiteral("Ficha_Alquilar"), this);
}

void Ficha_Modificar_Casas::Picture_Ver_Alquiler_Click()
{
    const qint64 id = id_elegido();
    if (id == 0) return;
    g_casas.id_casa_seleccionada = QString::number(id);
    g_reservas.id_reserva_edicion = QStringLiteral("0");
    // The service receives the property's id, not a rental's; only the booking id is reset here.
    reservas_de_casas().modificar_alquiler_casa(QString::number(id));
}

void Ficha_Modificar_Casas::Pagos_a_Clientes()
{
    abrir_pagos(QStringLiteral("Ficha_Listado_Pagos"), PresetListado::Tipo::RecibosDeCasa);
}

void Ficha_Modificar_Casas::Pagos_a_Propietarios()
{
    abrir_pagos(QStringLiteral("Ficha_Listados_Recibos_Propietarios"), PresetListado::Tipo::PagosPropietarioDeCasa);
}

// Opens a payments list already narrowed to the current property. The two callers differ only in
// the screen's name and the kind of preset.
void Ficha_Modificar_Casas::abrir_pagos(const QString& lista, PresetListado::Tipo tipo)
{
    const qint64 id = id_elegido();
    if (id == 0) return;
    // Emptied first so that no value of an earlier preset mixes with the kind and id set next.
    g_listados.sql_listado.vaciar();
    g_listados.sql_listado.tipo = tipo;
    g_listados.sql_listado.id = QString::number(id);
    // The former preselection is kept because the call below overwrites it. If property 7 was
    // preselected and the list for 12 fails to open, 7 is put back.
    const QString direccion = g_casas.direccion_casa_preseleccionada;
    const QString id_antes = g_casas.id_casa_preseleccionada;
    preseleccionar_casa(id, direccion_elegida());
    if (!abrir_pantalla(lista, this)) {
        // Nobody took the hand-over: it must not reach the next screen opened.
        g_listados.sql_listado.vaciar();
        g_casas.direccion_casa_preseleccionada = direccion;
        g_casas.id_casa_preseleccionada = id_antes;
    }
}

void Ficha_Modificar_Casas::imprimir_listado_viviendas()
{
    // Keeps the wait cursor on while the page is written; both ways out end it explicitly before
    // showing anything to the user.
    CursorEspera espera;
    ProgressBar1->show();
    try {
        // Taken from the grid, not from a new query: after a search that leaves three properties,
        // those are the ones printed.
        const DatosGrid d = datos_de_grid(grid_modificar);
        PaginaEstiloA p;
        p.titulo = QStringLiteral("Listado de Viviendas");
        p.cabeceras = d.cabeceras;
        p.filas = d.filas;
        p.espaciador = QStringLiteral("<table><tr><td></td></tr></table>");
        p.negrita = QStringLiteral("b");
        // Counted before p is moved. Inside the call below, the order in which the arguments are
        // evaluated is not fixed, so p.filas could already be empty.
        const qsizetype filas = p.filas.size();
        escribir_visor(std::move(p), avance_barra(ProgressBar1, filas));
    } catch (const ErrorBD& e) {
        // The progress bar and the wait cursor go before the message, which waits for the user.
        ProgressBar1->hide();
        espera.terminar();
        mensaje(QStringLiteral("Ocurrió un Error ") + e.descripcion(), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    espera.terminar();
    // The viewer is opened only after the page has been written without an error.
    mostrar_visor(this, QStringLiteral("Ocurrió un Error "));
    ProgressBar1->hide();
}

} // namespace velmora
