/*
 * Lists client receipts and invoices in one grid, from which they can be filtered, exported,
 * printed and opened. The boxes, buttons, menu entries and presets each build a FiltroPagos, and
 * all of them end in modificar_pagos, which refills the grid. cargar fills the boxes and runs the
 * first listing, from a preset in g_listados if there is one. activar then picks up what shared
 * state asks for: a preselected property, or a reload of the preset. Clicking a row marks it and
 * reveals the option bar, whose buttons get their ids from the current row through id_fila.
 */
#include "client_receipts/ficha_listado_pagos.h"

#include "client_receipts/recibos_servicios.h"
#include "clients/clientes_servicios.h"
#include "contracts/contratos_servicios.h"
#include "core/ancho_columnas.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/hoja_calculo.h"
#include "core/lista.h"
#include "core/listas_meses.h"
#include "core/paginas_html.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_recibos.h"
#include "properties/casas_servicios.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velmora {

namespace {

const QString TITULO = QStringLiteral("Listado de Recibos / Facturas a Clientes");
// The columns after Estado have width 0 and only carry data for the option bar: the property, the
// client and the template.
constexpr int ultima_visible = PagoEstado;

} // namespace

// The order here must agree with the Pago... column numbers, since cells are read by those
// positions. A column moved or inserted here without changing them would make the buttons, the
// export and the widths below use the wrong cells.
QVector<ColumnaLista> columnas_listado_pagos()
{
    ColumnaLista importe{QStringLiteral("Importe"), 900, Dato::Numero};
    importe.sufijo = u' ' + simbolo_moneda();
    importe.sufijo_si_nulo = true;
    ColumnaLista estado{QStringLiteral("Estado"), 1200};
    // Compares the cell's whole text, case included, so the wording must be exactly the one the
    // listing query returns. The background is the same colour cargar gives the Pendientes button.
    estado.resaltar = [](const QString& t) { return t == QLatin1String("Pendiente"); };
    estado.fondo_resalte = color_de(g_paleta.color_borrar);
    return {{QStringLiteral("ID Del pago"), 0, Dato::Entero},
            {QStringLiteral("Nº Factura"), 1150},
            {QStringLiteral("Referencia"), 1200},
            {QStringLiteral("Dirección"), 3000},
            {QStringLiteral("Cliente"), 3000},
            {QStringLiteral("Teléfono"), 1500},
            {QStringLiteral("Mes"), 1150},
            {QStringLiteral("Año"), 850},
            importe,
            estado,
            {QStringLiteral("ID Casa"), 0, Dato::Entero},
            {QStringLiteral("ID Cliente"), 0, Dato::Entero},
            {QStringLiteral("Plantilla"), 0}};
}

Ficha_Listado_Pagos::Ficha_Listado_Pagos(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Listado_Pagos"));
    setWindowTitle(QStringLiteral("Velmora - Recibos Clientes"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->addAction(QStringLiteral("Cerrar"), this, &QWidget::close)->setObjectName(QStringLiteral("Cerrar"));
    QMenu* opciones = Menu->addMenu(QStringLiteral("Opciones"));
    Mostrar_Recibos = opciones->addAction(QStringLiteral("- Mostrar Recibos"));
    Mostrar_Facturas = opciones->addAction(QStringLiteral("- Mostrar Facturas"));
    Actualizar_Listado = opciones->addAction(QStringLiteral("- Mostrar Todos"));
    Exportar_Excel = opciones->addAction(QStringLiteral("- Exportar a Excel"));
    Mostrar_Recibos->setObjectName(QStringLiteral("Mostrar_Recibos"));
    Mostrar_Facturas->setObjectName(QStringLiteral("Mostrar_Facturas"));
    Actualizar_Listado->setObjectName(QStringLiteral("Actualizar_Listado"));
    Exportar_Excel->setObjectName(QStringLiteral("Exportar_Excel"));
    // The menu's height is only known once its entries exist. The window is made taller by that
    // height and the content moved down by it, so the coordinates below count from under the menu.
    const int arriba = Menu->sizeHint().height();
    setFixedSize(px(14655), px(8100) + arriba);
    Menu->setGeometry(0, 0, width(), arriba);
    auto* fondo = crear_control<QWidget>(this, QStringLiteral("Contenido_Pagos"), 0, 0, 14655, 8100);
    fondo->move(0, arriba);

    Label_Titulo = crear_titulo(fondo, TITULO, 14535, 60, 75);
    crear_etiqueta(fondo, QStringLiteral("Label_Mes"), QStringLiteral("Mes:"), 135, 555, 450, 255);
    Combo_Mes = crear_control<Desplegable>(fondo, QStringLiteral("Combo_Mes"), 600, 510, 1650, 315);
    crear_etiqueta(fondo, QStringLiteral("Label_Anio"), QStringLiteral("Año:"), 2400, 555, 450, 255);
    Combo_Años = crear_control<Desplegable>(fondo, QStringLiteral("Combo_Años"), 2880, 510, 1100, 315);
    for (Desplegable* c : {Combo_Mes, Combo_Años}) c->setEditable(true);
    auto* rotulo_casas = crear_etiqueta(fondo, QStringLiteral("Label_Casas"), QStringLiteral("Selecciona un Inmueble:"),
                                        4150, 555, 2000, 255);
    rotulo_casas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    {
        // It may take the gap after the year box; where even that is short, a slightly
        // smaller letter keeps the whole caption clear of both boxes.
        const int desde = Combo_Años->geometry().right() + 4, hasta = px(6150);
        QFont f = rotulo_casas->font();
        // Tries sizes in steps of 0.25 points and stops at the first that fits, or at 7. Starting
        // from 8.25, for instance, it takes at most five steps: 8, 7.75, 7.5, 7.25 and 7. A font
        // set in pixels reports a point size of -1, so the loop leaves it as it is.
        while (f.pointSizeF() > 7 && QFontMetrics(f).horizontalAdvance(rotulo_casas->text()) > hasta - desde)
            f.setPointSizeF(f.pointSizeF() - 0.25);
        rotulo_casas->setFont(f);
        // Has to follow setFont, because the room the text needs depends on the size just chosen.
        ajustar_a_texto(rotulo_casas);
    }
    Combo_Casas = crear_control<Desplegable>(fondo, QStringLiteral("Combo_Casas"), 6150, 510, 3800, 315);
    Picture_Buscar = crear_control<QToolButton>(fondo, QStringLiteral("Picture_Buscar"), 10000, 435, 525, 450);
    Picture_Buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Command_Pagados = crear_boton(fondo, QStringLiteral("Command_Pagados"), QStringLiteral("Pagados"), 10700, 480, 1300,
                                  375);
    Command_Pendientes = crear_boton(fondo, QStringLiteral("Command_Pendientes"), QStringLiteral("Pendientes"), 12050,
                                     480, 1300, 375);
    Picture_Imprimir = crear_control<QToolButton>(fondo, QStringLiteral("Picture_Imprimir"), 13900, 435, 525, 450);
    Picture_Imprimir->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Picture_Imprimir->setToolTip(QStringLiteral("Imprimir"));
    // Hidden until needed; the Excel export and the printed page both receive this bar to show
    // their progress.
    ProgressBar1 = crear_control<QProgressBar>(fondo, QStringLiteral("ProgressBar1"), 12050, 120, 2400, 240);
    ProgressBar1->hide();

    grid_pagos = crear_control<GridLista>(fondo, QStringLiteral("grid_pagos"), 120, 960, 14430, 6000);
    grid_pagos->poner_columnas(columnas_listado_pagos());
    // Room for a whole amount ("1975,25 €" up to four figures), not an elided one.
    ensanchar_columna(grid_pagos, PagoImporte,
                      QStringLiteral("9999,99") + columnas_listado_pagos().at(PagoImporte).sufijo);
    // And for the longest month's name.
    ensanchar_columna(grid_pagos, PagoMes, QStringLiteral("Septiembre"));
    grid_pagos->poner_ultima_columna(ultima_visible);

    barra_ = crear_barra_opciones(fondo, 180, 7065, 14295, 840);
    Frame_Opciones = barra_.Frame_Opciones;
    Picture_Ver_Casa = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Casa"),
                                          QStringLiteral("Ver Vivienda"), DibujoBoton::Ficha, 510, 75);
    Picture_Ver_Cliente = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Cliente"),
                                             QStringLiteral("Ver Cliente"), DibujoBoton::Ficha, 4155, 75);
    Picture_Modificar = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Modificar"),
                                           QStringLiteral("Modificar"), DibujoBoton::Portapapeles, 7800, 75);
    Picture_Ver_Recibo = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Recibo"),
                                            QStringLiteral("Imprimir Recibo"), DibujoBoton::Impresora, 11325, 75);
    colocar_barra_opciones(barra_, 660, {Picture_Ver_Casa, Picture_Ver_Cliente, Picture_Modificar, Picture_Ver_Recibo});
    // Lies inside the print button itself and is passed to crear_recibo_word; printing with the
    // default template does not use it.
    ProgressBar2 = crear_control<QProgressBar>(Picture_Ver_Recibo, QStringLiteral("ProgressBar2"), 855, 210, 1185, 285);
    ProgressBar2->hide();

    // These four actions give only their own criterion, and filtro_estado adds the month and year.
    // They replace one another instead of combining: Pagados followed by Mostrar Facturas lists
    // invoices whatever their state. A property chosen in Combo_Casas does not narrow them either.
    connect(Command_Pagados, &QPushButton::clicked, this,
            [this] { filtro_estado({.estado = FiltroPagos::Estado::Cobrados}); });
    connect(Command_Pendientes, &QPushButton::clicked, this,
            [this] { filtro_estado({.estado = FiltroPagos::Estado::Pendientes}); });
    connect(Mostrar_Facturas, &QAction::triggered, this,
            [this] { filtro_estado({.clase = FiltroPagos::Clase::Facturas}); });
    connect(Mostrar_Recibos, &QAction::triggered, this,
            [this] { filtro_estado({.clase = FiltroPagos::Clase::Recibos}); });
    connect(Actualizar_Listado, &QAction::triggered, this, [this] {
        // Every month of the chosen year.
        modificar_pagos(FiltroPagos{.anio = Combo_Años->currentText()});
    });
    // The range from PagoFactura to PagoEstado leaves out the receipt's id at the front and the
    // zero-width columns at the end; the printed page below uses the same range.
    connect(Exportar_Excel, &QAction::triggered, this,
            [this] { exportar_grid_excel(grid_pagos, ProgressBar1, PagoFactura, PagoEstado, TITULO); });
    connect(Picture_Imprimir, &QToolButton::clicked, this,
            [this] { escribir_pagina_listado(grid_pagos, ProgressBar1, TITULO, PagoFactura, PagoEstado, this); });
    for (Desplegable* c : {Combo_Mes, Combo_Años, Combo_Casas})
        al_escoger(c, this, [this](int) { filtrar_listado_pagos(); });
    connect(Picture_Buscar, &QToolButton::clicked, this, [this] { abrir_ficha_buscar(this); });
    connect(grid_pagos, &GridLista::pulsada, this, [this](int fila, int) { fila_pulsada(fila); });
    // Works on the row the signal names, while the option bar's buttons go by the grid's current
    // row. A row whose id is 0 holds no receipt and is ignored.
    connect(grid_pagos, &GridLista::doble_pulsada, this, [this](int fila, int) {
        if (const qint64 id = grid_pagos->id(fila)) abrir_recibo_cliente(id, this);
    });
    connect(Picture_Modificar, &QToolButton::clicked, this, [this] {
        if (const qint64 id = id_fila(PagoId)) abrir_recibo_cliente(id, this);
    });
    connect(Picture_Ver_Casa, &QToolButton::clicked, this, [this] {
        if (const qint64 id = id_fila(PagoIdCasa)) ver_ficha_casa(id);
    });
    connect(Picture_Ver_Cliente, &QToolButton::clicked, this, [this] {
        if (const qint64 id = id_fila(PagoIdCliente)) ver_ficha_cliente(id);
    });
    connect(Picture_Ver_Recibo, &QToolButton::clicked, this, &Ficha_Listado_Pagos::ver_recibo);
}

// Returns 0 when there is no current row or the row holds no receipt, and callers take 0 as "do
// nothing". A property or client cell that does not convert to a number also gives 0, so its
// button then does nothing.
qint64 Ficha_Listado_Pagos::id_fila(int columna) const
{
    const int fila = grid_pagos->fila_actual();
    if (fila < 0 || grid_pagos->id(fila) == 0) return 0;
    return columna == PagoId ? grid_pagos->id(fila) : grid_pagos->valor(fila, columna).toLongLong();
}

void Ficha_Listado_Pagos::cargar()
{
    colorear_grid(grid_pagos);
    pintar_control(Command_Pagados, g_paleta.color_resalte);
    pintar_control(Command_Pendientes, g_paleta.color_borrar);
    pintar_control(Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    Frame_Opciones->hide();
    rellenar_lista_meses_todos(Combo_Mes);
    rellenar_lista_anios(Combo_Años, {{"recibos_clientes", "año"}});
    // Set after the lists are filled, to the same month and year that modificar_pagos uses when it
    // is given no filter, so boxes and rows agree at the start.
    poner_texto_lista(Combo_Mes, mes_actual());
    poner_texto_lista(Combo_Años, QString::number(QDate::currentDate().year()));
    // A failure here is shown and the opening goes on: the receipts can still be listed without
    // the list of properties.
    try {
        rellenar_combo_casas_por_direccion(Combo_Casas);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // A combo box selects its first item when it is filled. Left like that, filtrar_listado_pagos
    // would take that property as chosen and ignore the month and year.
    Combo_Casas->setCurrentIndex(-1);
    // Kept in the member, not just used here, because activar runs the same filter again when a
    // reload is asked for.
    preset_ = filtro_de_preset(g_listados.sql_listado);
    if (preset_) {
        modificar_pagos(preset_);
        // The preset's rows do not come from the current month and year put in the boxes above, so
        // both are blanked instead of announcing a period that was not applied.
        poner_texto_lista(Combo_Mes, {});
        poner_texto_lista(Combo_Años, {});
    } else {
        modificar_pagos();
    }
}

void Ficha_Listado_Pagos::activar()
{
    // The address only signals that a property was preselected; the property itself goes by its
    // id.
    if (!g_casas.direccion_casa_preseleccionada.isEmpty()) {
        const qint64 id = casa_preseleccionada();
        // findData gives -1 for an id that is not in the list, which leaves the box with nothing
        // selected.
        const int i = id > 0 ? Combo_Casas->findData(id) : -1;
        Combo_Casas->setCurrentIndex(i);
        // Clears the shared preselection so that the next activation does not filter by it again.
        // The id had to be taken before this.
        preseleccionar_casa(0, QString());
        // A property the list does not offer (no longer active) is still listed by its id.
        modificar_pagos(FiltroPagos{.id_casa = id});
    }
    // -1 is the request to reload, and it is set back to 0 so that it is served once. Without a
    // preset the request is left untouched. When a property was preselected too, this listing
    // replaces the one just made.
    if (preset_ && g_recibos.recargar_listado_pagos == -1) {
        modificar_pagos(preset_);
        g_recibos.recargar_listado_pagos = 0;
    }
}

void Ficha_Listado_Pagos::modificar_pagos(const std::optional<FiltroPagos>& f)
{
    // No filter at all means the current month and year. That differs from a FiltroPagos with its
    // fields empty, which is passed on as it is and sets no month, year or property.
    const FiltroPagos filtro =
        f ? *f : FiltroPagos{.mes = mes_actual(), .anio = QString::number(QDate::currentDate().year())};
    // Qt keeps override cursors on a stack, so this needs the matching restoreOverrideCursor after
    // the fill.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grid_pagos->llenar_lista(consulta_listado_pagos(filtro),
                             {.por_partes = true, .icono_error = Icono::Critico, .rayas = PagoColumnas - 1});
    QApplication::restoreOverrideCursor();
}

// Receives its own copy of the filter and completes it; a month or year already set in it would be
// overwritten by the boxes.
void Ficha_Listado_Pagos::filtro_estado(FiltroPagos f)
{
    f.mes = Combo_Mes->currentText();
    f.anio = Combo_Años->currentText();
    modificar_pagos(f);
}

void Ficha_Listado_Pagos::filtrar_listado_pagos()
{
    FiltroPagos f;
    // A chosen property takes precedence over the other two boxes. With property 7 selected,
    // picking another month lists every month of property 7 again; month and year count only while
    // no property is selected.
    if (Combo_Casas->currentIndex() >= 0) {
        // The property chosen, every month and year.
        f.id_casa = Combo_Casas->currentData().toLongLong();
    } else {
        f.anio = Combo_Años->currentText();
        f.mes = Combo_Mes->currentText();
    }
    modificar_pagos(f);
}

void Ficha_Listado_Pagos::fila_pulsada(int fila)
{
    // Rows without a receipt neither get marked nor reveal the bar.
    if (grid_pagos->id(fila) == 0) return;
    grid_pagos->marcar_fila(fila);
    // Refilling the grid does not hide the bar again, so its buttons depend on id_fila to check
    // that a receipt is still current.
    Frame_Opciones->show();
}

void Ficha_Listado_Pagos::ver_recibo()
{
    const qint64 id = id_fila(PagoId);
    if (id == 0) return;
    // Set before the choice below, so the shared id is up to date for both ways of printing.
    g_recibos.id_recibo_cliente = QString::number(id);
    // The current row can be read directly here: a nonzero id from id_fila means that there is
    // one.
    const QString plantilla = grid_pagos->texto(grid_pagos->fila_actual(), PagoPlantilla);
    // A receipt with a template of its own is made in Word, with the property and client ids of
    // the row; one with the default template goes to the program's own printed receipt, which
    // needs just the receipt's id.
    if (!es_plantilla_predeterminada(plantilla))
        crear_recibo_word(plantilla, id, id_fila(PagoIdCasa), id_fila(PagoIdCliente), ProgressBar2);
    else imprimir_recibo_cliente(id, this);
}

} // namespace velmora
