/*
 * Fills a grid with the payments to owners and offers actions on the chosen row. Each fill goes
 * through rellenar_grid_pagos_propietarios, which keeps the filter, runs its query and has
 * completar_filas finish the rows as blocks arrive. cargar prepares the boxes and picks the
 * starting filter, while activar later takes over a property handed over in g_casas. The row
 * actions read their ids from columns of the current row through celda, and pass them on as
 * arguments or through the shared g_casas and g_recibos.
 */
#include "owner_accounts/ficha_listados_recibos_propietarios.h"

#include "bookings/reservas_servicios.h"
#include "client_receipts/recibos_servicios.h"
#include "contracts/contratos_servicios.h"
#include "core/ancho_columnas.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/hoja_calculo.h"
#include "core/lista.h"
#include "core/listas_meses.h"
#include "core/paginas_html.h"
#include "core/registro_pantallas.h"
#include "data/ajustes_programa.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_listados.h"
#include "data/traspasos_recibos.h"
#include "owner_accounts/cuentas_servicios.h"
#include "properties/casas_servicios.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace velmora {

namespace {

// Counting from 0, 11 is Plantilla; Total, at 12, lies past it. The same limit goes to the grid's
// last column and to the striping of each fill, so the two must change together.
constexpr int ULTIMA = 11;

// The order is a contract: the PagoProp indexes, the sort by column 0 and the bounds 1 and 8 used
// for printing and exporting all count these positions from 0. Column 1 is Referencia and column 8
// is Estado, so a column inserted before Estado shifts all of them. The columns of width 0 carry
// ids and the template for the row actions.
QVector<ColumnaLista> columnas()
{
    const auto centro = Qt::AlignCenter;
    // The total unformatted (no thousands separator, no fixed decimals), a blank and the
    // symbol; exported as a number, which the spreadsheet adds up as the client list's.
    ColumnaLista importe{QStringLiteral("Importe"), 900, Dato::Numero, Qt::AlignRight | Qt::AlignVCenter};
    // The symbol is joined here with its blank, so the value itself stays a number.
    importe.sufijo = u' ' + simbolo_moneda();
    importe.sufijo_si_nulo = true;
    return {{QStringLiteral("ID Del pago"), 0, Dato::Entero},
            {QStringLiteral("Referencia"), 1750},
            {QStringLiteral("Dirección del Inmueble"), 3900},
            {QStringLiteral("Propietario"), 2000},
            {QStringLiteral("Teléfono"), 2000},
            {QStringLiteral("Mes"), 1250, Dato::Texto, centro},
            {QStringLiteral("Año"), 900, Dato::Texto, centro},
            importe,
            {QStringLiteral("Estado"), 1300, Dato::Texto, centro},
            {QStringLiteral("ID Casa"), 0, Dato::Entero},
            {QStringLiteral("ID Cliente"), 0},
            {QStringLiteral("Plantilla"), 0},
            {QStringLiteral("Total"), 0, Dato::Numero}};
}

// Editable, because the filters read the box's text and not its index: a month or year can be
// typed, or left empty. Both boxes share the same row, so only the position and the width vary.
Desplegable* combo_editable(QWidget* padre, const QString& nombre, int x, int ancho)
{
    auto* c = crear_control<Desplegable>(padre, nombre, x, 510, ancho, 315);
    c->setEditable(true);
    return c;
}

} // namespace

Ficha_Listados_Recibos_Propietarios::Ficha_Listados_Recibos_Propietarios(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Listados_Recibos_Propietarios"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Menu = new QMenuBar(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->addAction(QStringLiteral("Cerrar"), this, &QWidget::close)->setObjectName(QStringLiteral("Cerrar"));
    Menu->addAction(QStringLiteral("Mostrar Todos"), this,
                    &Ficha_Listados_Recibos_Propietarios::Actualizar_Listado_Click)
        ->setObjectName(QStringLiteral("Actualizar_Listado"));
    Menu->addAction(QStringLiteral("Exportar a Excel"), this,
                    &Ficha_Listados_Recibos_Propietarios::Exportar_Excel_Click)
        ->setObjectName(QStringLiteral("Exportar_Excel"));
    // The controls are placed as if the menu did not exist. The window grows by the bar's height
    // and the content moves down by the same amount, so both must use this one value.
    const int arriba = Menu->sizeHint().height();
    setFixedSize(px(14655), px(8100) + arriba);
    Menu->setGeometry(0, 0, width(), arriba);
    auto* fondo = crear_control<QWidget>(this, QStringLiteral("Contenido_Pagos"), 0, 0, 14655, 8100);
    fondo->move(0, arriba);

    Label_Titulo = crear_titulo(fondo, QStringLiteral("Listado de Pagos a Propietarios"), 14535, 75, 75);

    crear_etiqueta(fondo, QStringLiteral("Label_Mes"), QStringLiteral("Mes:"), 135, 555, 450, 255);
    Combo_Mes = combo_editable(fondo, QStringLiteral("Combo_Mes"), 600, 1500);
    crear_etiqueta(fondo, QStringLiteral("Label_Anio"), QStringLiteral("Año:"), 2205, 555, 450, 255);
    Combo_Años = combo_editable(fondo, QStringLiteral("Combo_Años"), 2670, 1050);
    Command_Pagados = crear_boton(fondo, QStringLiteral("Command_Pagados"), QStringLiteral("Pagados"), 3855, 495, 1215,
                                  345);
    Command_Pendientes = crear_boton(fondo, QStringLiteral("Command_Pendientes"), QStringLiteral("Pendientes"), 5130,
                                     495, 1215, 345);
    auto* rotulo_casas = crear_etiqueta(fondo, QStringLiteral("Label_Casas"), QStringLiteral("Seleccione el Inmueble:"),
                                        6480, 555, 2040, 255);
    rotulo_casas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ajustar_a_texto(rotulo_casas);
    Combo_Casas = crear_control<Desplegable>(fondo, QStringLiteral("Combo_Casas"), 8535, 510, 4335, 315);
    Picture_Buscar = crear_control<QToolButton>(fondo, QStringLiteral("Picture_Buscar"), 12930, 435, 525, 450);
    Picture_Buscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Picture_Imprimir = crear_control<QToolButton>(fondo, QStringLiteral("Picture_Imprimir"), 13560, 435, 525, 450);
    Picture_Imprimir->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Picture_Imprimir->setToolTip(QStringLiteral("Imprimir"));
    ProgressBar1 = crear_control<QProgressBar>(fondo, QStringLiteral("ProgressBar1"), 11000, 100, 3000, 285);
    ProgressBar1->hide();

    grid_pagos = crear_control<GridLista>(fondo, QStringLiteral("grid_pagos"), 120, 960, 14430, 6000);
    grid_pagos->poner_columnas(columnas());
    // Room for a whole amount with its currency ("1975,25 €"), not an elided one.
    ensanchar_columna(grid_pagos, PagoPropImporte, QStringLiteral("9999,99 ") + simbolo_moneda());
    // This is the limit that the striping in rellenar_grid_pagos_propietarios also uses.
    grid_pagos->poner_ultima_columna(ULTIMA);
    // A header click sorts by the hidden payment id, whichever header was clicked.
    grid_pagos->ordenar_al_pulsar(false);
    connect(grid_pagos->horizontalHeader(), &QHeaderView::sectionClicked, grid_pagos,
            [this](int) { grid_pagos->ordenar_por(0); });
    connect(grid_pagos, &GridLista::pulsada, this, [this](int fila, int) { grid_pagos_Click(fila); });
    // The double click calls the button's handler directly, so a disabled button does not stop it;
    // the handler checks that itself.
    connect(grid_pagos, &GridLista::doble_pulsada, this, [this](int, int) { Picture_Modificar_Click(); });

    // The bar is kept as a whole in barra_ because colocar_barra_opciones needs it again once the
    // four buttons exist. Frame_Opciones is only a shortcut to its frame.
    barra_ = crear_barra_opciones(fondo, 180, 7065, 14295, 840);
    Frame_Opciones = barra_.Frame_Opciones;
    Picture_Ver_Casa = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Casa"),
                                          QStringLiteral("Ver Vivienda"), DibujoBoton::Ficha, 510, 75);
    Picture_Ver_Alquiler = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Alquiler"),
                                              QStringLiteral("Ver Alquiler"), DibujoBoton::Llaves, 3900, 75);
    Picture_Modificar = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Modificar"),
                                           QStringLiteral("Ver Pago"), DibujoBoton::Portapapeles, 7290, 75);
    Picture_Ver_Recibo = crear_boton_imagen(Frame_Opciones, QStringLiteral("Picture_Ver_Recibo"),
                                            QStringLiteral("Imprimir Recibo"), DibujoBoton::Impresora, 10680, 75);
    colocar_barra_opciones(barra_, 660,
                           {Picture_Ver_Casa, Picture_Ver_Alquiler, Picture_Modificar, Picture_Ver_Recibo});
    // A child of the receipt button, so its position counts from that button's corner. It shows
    // the progress of a receipt made from a template.
    ProgressBar2 = crear_control<QProgressBar>(Picture_Ver_Recibo, QStringLiteral("ProgressBar2"), 855, 210, 1185, 285);
    ProgressBar2->hide();

    connect(Command_Pagados, &QPushButton::clicked, this, &Ficha_Listados_Recibos_Propietarios::Command_Pagados_Click);
    connect(Command_Pendientes, &QPushButton::clicked, this,
            &Ficha_Listados_Recibos_Propietarios::Command_Pendientes_Click);
    // The three boxes share one handler, which reads them all again; whichever changes, the other
    // two still count.
    for (Desplegable* c : {Combo_Mes, Combo_Años, Combo_Casas})
        al_escoger(c, this, [this](int) { filtrar_pagos_propietarios(); });
    connect(Picture_Buscar, &QToolButton::clicked, this, &Ficha_Listados_Recibos_Propietarios::Picture_Buscar_Click);
    connect(Picture_Imprimir, &QToolButton::clicked, this,
            &Ficha_Listados_Recibos_Propietarios::Picture_Imprimir_Click);
    connect(Picture_Ver_Casa, &QToolButton::clicked, this,
            &Ficha_Listados_Recibos_Propietarios::Picture_Ver_Casa_Click);
    connect(Picture_Ver_Alquiler, &QToolButton::clicked, this,
            &Ficha_Listados_Recibos_Propietarios::Picture_Ver_Alquiler_Click);
    connect(Picture_Modificar, &QToolButton::clicked, this,
            &Ficha_Listados_Recibos_Propietarios::Picture_Modificar_Click);
    connect(Picture_Ver_Recibo, &QToolButton::clicked, this,
            &Ficha_Listados_Recibos_Propietarios::Picture_Ver_Recibo_Click);
}

// The boxes are filled before the first query, and the starting filter is chosen last. A failure
// to read the properties is shown, but the rest of the load goes on.
void Ficha_Listados_Recibos_Propietarios::cargar()
{
    colorear_grid(grid_pagos);
    pintar_control(Frame_Opciones, g_paleta.color_cabecera, QPalette::Window);
    pintar_control(Command_Pagados, g_paleta.color_resalte);
    pintar_control(Command_Pendientes, g_paleta.color_borrar);
    // The payment screen opens and prints the payments; until it exists both wait.
    const bool con_pagos = pantalla_registrada(QStringLiteral("Ficha_Recibos_Propietarios"));
    Picture_Modificar->setEnabled(con_pagos);
    Picture_Ver_Recibo->setEnabled(con_pagos);

    try {
        rellenar_combo_casas_por_direccion(Combo_Casas);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
    // Index -1 means no property chosen, which filtrar_pagos_propietarios takes as no limit by
    // property.
    Combo_Casas->setCurrentIndex(-1);
    Frame_Opciones->hide();
    rellenar_lista_meses_todos(Combo_Mes);
    rellenar_lista_anios(Combo_Años, {{"recibos_propietarios", "año"}});
    const QDate hoy = QDate::currentDate();
    poner_texto_lista(Combo_Mes, mes_actual());
    poner_texto_lista(Combo_Años, QString::number(hoy.year()));

    // Opened for one property, the list shows its payments of every month, so the month and year
    // set above are emptied to agree with the filter. Otherwise the list starts with the current
    // month, which the boxes already show.
    const PresetListado& preset = g_listados.sql_listado;
    if (preset.tipo == PresetListado::Tipo::PagosPropietarioDeCasa) {
        FiltroPagosPropietarios f;
        f.id_casa = preset.id.toLongLong();
        rellenar_grid_pagos_propietarios(f);
        poner_texto_lista(Combo_Mes, {});
        poner_texto_lista(Combo_Años, {});
    } else {
        rellenar_grid_pagos_propietarios(filtro_mes_de(hoy));
    }
}

// Takes over a property chosen elsewhere and filters by it together with the month and year in the
// boxes. An empty address means that nothing was handed over.
void Ficha_Listados_Recibos_Propietarios::activar()
{
    if (g_casas.direccion_casa_preseleccionada.isEmpty()) return;
    // Both values are copied before the preset is emptied below; read afterwards, they would be
    // lost.
    const qint64 id = casa_preseleccionada();
    const QString direccion = g_casas.direccion_casa_preseleccionada;
    // Taken once: a later activation must not undo the user's own choice.
    preseleccionar_casa(0, QString());
    // The id is preferred, since two properties could share an address; the text serves only when
    // no id came with it. Either search gives -1 when nothing matches.
    const int i = id > 0 ? Combo_Casas->findData(id) : Combo_Casas->findText(direccion);
    // A property outside the list (withdrawn) cannot be chosen: the list stays as filled.
    if (i < 0) return;
    Combo_Casas->setCurrentIndex(i);
    filtrar_pagos_propietarios();
}

// Every fill ends here, so filtro() always tells which filter was applied last. The rows arrive in
// parts, and completar_filas is called for each part read.
void Ficha_Listados_Recibos_Propietarios::rellenar_grid_pagos_propietarios(const FiltroPagosPropietarios& f)
{
    filtro_ = f;
    OpcionesLlenado o{.por_partes = true, .icono_error = Icono::Critico, .rayas = ULTIMA};
    o.al_leer = [this](int desde, int hasta) { completar_filas(desde, hasta); };
    // Qt stacks override cursors, so this call needs its restore below; a return added between
    // them would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    grid_pagos->llenar_lista(consulta_pagos_propietarios(f), o);
    QApplication::restoreOverrideCursor();
}

// The pending state bold in the delete colour (the bold stays when a sort stripes the
// rows again).
void Ficha_Listados_Recibos_Propietarios::completar_filas(int desde, int hasta)
{
    ModeloLista* m = grid_pagos->modelo();
    const QColor pendiente = color_de(g_paleta.color_borrar);
    QFont negrita = grid_pagos->font();
    negrita.setBold(true);
    // Both ends are included: a block from 0 to 49 covers 50 rows. Only the state cell changes,
    // and only when its text is exactly "Pendiente".
    for (int fila = desde; fila <= hasta; ++fila) {
        if (m->texto(fila, PagoPropEstado) == QLatin1String("Pendiente")) {
            m->poner_color(fila, PagoPropEstado, pendiente);
            m->poner_fuente(fila, PagoPropEstado, negrita);
        }
    }
}

void Ficha_Listados_Recibos_Propietarios::Command_Pagados_Click() { filtrar_estado(true); }

void Ficha_Listados_Recibos_Propietarios::Command_Pendientes_Click() { filtrar_estado(false); }

// The paid or pending payments of the month and year boxes; the property plays no part.
void Ficha_Listados_Recibos_Propietarios::filtrar_estado(bool pagado)
{
    FiltroPagosPropietarios f;
    // Only this path sets the state. The other fills start from a fresh filter, so choosing a
    // month after pressing "Pagados" drops the limit to paid payments.
    f.pagado = pagado;
    f.mes = Combo_Mes->currentText();
    f.anio = Combo_Años->currentText().trimmed();
    rellenar_grid_pagos_propietarios(f);
}

// Builds the filter anew from the three boxes, without any state.
void Ficha_Listados_Recibos_Propietarios::filtrar_pagos_propietarios()
{
    FiltroPagosPropietarios f;
    // The property's id is the item's data and not its text; without a selection the filter keeps
    // its default.
    if (Combo_Casas->currentIndex() >= 0) f.id_casa = Combo_Casas->currentData().toLongLong();
    f.mes = Combo_Mes->currentText();
    f.anio = Combo_Años->currentText().trimmed();
    rellenar_grid_pagos_propietarios(f);
}

// An empty filter lists everything. The boxes keep their texts, so the next choice in one of them
// filters by all three again.
void Ficha_Listados_Recibos_Propietarios::Actualizar_Listado_Click() { rellenar_grid_pagos_propietarios({}); }

void Ficha_Listados_Recibos_Propietarios::grid_pagos_Click(int fila)
{
    // A row without a payment id is no payment: it is not marked and does not bring up the
    // options.
    if (grid_pagos->id(fila) == 0) return;
    grid_pagos->marcar_fila(fila);
    Frame_Opciones->show();
}

// Gives the text of a column in the current row, or an empty text when there is no current row or
// its id is 0. The callers take empty as nothing to do, so none of them checks the row itself.
QString Ficha_Listados_Recibos_Propietarios::celda(int columna) const
{
    const int fila = grid_pagos->fila_actual();
    if (fila < 0 || grid_pagos->id(fila) == 0) return {};
    return grid_pagos->texto(fila, columna);
}

void Ficha_Listados_Recibos_Propietarios::Picture_Modificar_Click()
{
    // Needed for the double click, which arrives here even while the button is disabled because
    // the payment screen is not registered.
    if (!Picture_Modificar->isEnabled()) return;
    const QString id = celda(PagoPropId);
    if (id.isEmpty()) return;
    abrir_recibo_propietario(id.toLongLong(), this);
}

void Ficha_Listados_Recibos_Propietarios::Picture_Ver_Casa_Click()
{
    const QString id = celda(PagoPropIdCasa);
    if (!id.isEmpty()) ver_ficha_casa(id);
}

void Ficha_Listados_Recibos_Propietarios::Picture_Ver_Alquiler_Click()
{
    const QString id = celda(PagoPropIdCasa);
    if (!id.isEmpty()) modificar_alquiler_casa(id);
}

// Prints by one of two routes, chosen by the template stored with the payment: a template of its
// own goes to the Word receipt, the default one to the program's receipt. The shared ids are set
// before the routes part.
void Ficha_Listados_Recibos_Propietarios::Picture_Ver_Recibo_Click()
{
    const QString id = celda(PagoPropId);
    if (id.isEmpty()) return;
    const QString id_casa = celda(PagoPropIdCasa);
    const QString plantilla = celda(PagoPropPlantilla);
    g_recibos.id_recibo_modificar = id;
    g_casas.id_casa_actual = id_casa;
    if (!es_plantilla_predeterminada(plantilla)) {
        g_casas.id_casa_combo = id_casa;
        crear_recibo_propietario_word(plantilla, id.toLongLong(), id_casa.toLongLong(), ProgressBar2);
        return;
    }
    g_recibos.id_recibo_propietario = id;
    imprimir_recibo_propietario(id.toLongLong(), this);
}

void Ficha_Listados_Recibos_Propietarios::Picture_Buscar_Click() { abrir_ficha_buscar(this); }

// Columns 1 to 8 run from Referencia to Estado, which leaves the ids, the template and Total out
// of the page.
void Ficha_Listados_Recibos_Propietarios::Picture_Imprimir_Click()
{
    OpcionesPaginaListado o;
    o.negrita = QStringLiteral("b");
    escribir_pagina_listado(grid_pagos, ProgressBar1, QStringLiteral("Listado de Pagos a Propietarios"), 1, 8, this, o);
}

// Takes the same columns as the printed page; the two ranges should change together.
void Ficha_Listados_Recibos_Propietarios::Exportar_Excel_Click()
{
    exportar_grid_excel(grid_pagos, ProgressBar1, 1, 8, QStringLiteral("Listado de Pagos a Propietarios"));
}

} // namespace velmora
