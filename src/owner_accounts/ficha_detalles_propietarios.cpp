/*
 * Shows one month's owner payments in three lists: paid, pending and not yet issued. The month
 * shown is kept in g_recibos, outside the window, so a refresh or a reopening comes back to it.
 * Loading goes through Actualizar_Click(), which reads that stored month, while a choice in the
 * boxes goes through mostrar_mes(), which stores the new one; both end in detalles_recibos(),
 * which fills the lists. Pressing a row opens the existing payment or starts a new one, according
 * to the list. Printing takes its month from the boxes, not from the stored one.
 */
#include "owner_accounts/ficha_detalles_propietarios.h"

#include "client_receipts/recibos_servicios.h"
#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/lista.h"
#include "core/listas_meses.h"
#include "core/servicios.h"
#include "data/base_datos.h"
#include "data/paleta.h"
#include "data/traspasos_comunes.h"
#include "data/traspasos_recibos.h"
#include "owner_accounts/cuentas_servicios.h"
#include "owner_accounts/detalles_propietarios_datos.h"
#include "owner_accounts/ficha_recibos_propietarios.h"
#include "properties/casas_servicios.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QToolButton>

namespace velmora {

namespace {

// The three lists share these columns, but the id means different things: in Grid_Cobrados and
// Grid_Pendientes it is the payment, handed to abrir_recibo_propietario(), and in Grid_No_Emitidos
// it is the property, handed to preseleccionar_casa(). The column has width 0 and serves the code,
// not the reader.
const QVector<ColumnaLista> COLUMNAS = {{QStringLiteral("ID"), 0, Dato::Entero},
                                        {QStringLiteral("Vivienda"), 2200},
                                        {QStringLiteral("Propietario"), 2100}};

} // namespace

Ficha_Detalles_Propietarios::Ficha_Detalles_Propietarios(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Detalles_Propietarios"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), 14655, 8100);
    // The menu bar is looked up by its object name; without one the refresh entry is left out and
    // the rest of the screen is built the same.
    if (auto* menu = findChild<QMenuBar*>(QStringLiteral("Menu"))) {
        QAction* a = menu->addAction(QStringLiteral("Actualizar Detalles"));
        a->setObjectName(QStringLiteral("Actualizar"));
        connect(a, &QAction::triggered, this, &Ficha_Detalles_Propietarios::Actualizar_Click);
    }
    crear_titulo(c, QStringLiteral("Detalles de Pagos de Propietarios"), 14500);
    crear_etiqueta(c, QStringLiteral("Label_Detalles(0)"), QStringLiteral("Mes:"), 4200, 450, 600, 285);
    Combo_Mes = crear_control<Desplegable>(c, QStringLiteral("Combo_Mes"), 4850, 420, 1900, 330);
    crear_etiqueta(c, QStringLiteral("Label_Detalles(1)"), QStringLiteral("Año:"), 7000, 450, 600, 285);
    Combo_Año = crear_control<Desplegable>(c, QStringLiteral("Combo_Año"), 7650, 420, 1300, 330);
    for (Desplegable* b : {Combo_Mes, Combo_Año}) b->setEditable(true);
    Picture_Imprimir = crear_control<QToolButton>(c, QStringLiteral("Picture_Imprimir"), 13900, 330, 525, 450);
    Picture_Imprimir->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Picture_Imprimir->setToolTip(QStringLiteral("Imprimir"));
    Label_Mes = crear_etiqueta(c, QStringLiteral("Label_Mes"), QString(), 120, 900, 14400, 400);
    Label_Mes->setAlignment(Qt::AlignCenter);
    Label_Mes->setFont(letra(QStringLiteral("Verdana"), 14.25, true));

    const struct {
        const char* etiqueta;
        const char* texto;
        const char* grid;
        int izquierda;
    } listas[] = {{"Label_Emitidos", "Recibos Emitidos y Cobrados", "Grid_Cobrados", 120},
                  {"Label_Pendiente", "Recibos Pendientes de Pago", "Grid_Pendientes", 4950},
                  {"Label2", "Recibos NO EMITIDOS", "Grid_No_Emitidos", 9780}};
    // Matched by position with listas above: the first pointer receives the grid of the first
    // entry, and so on. Reordering one without the other would put the rows of one state under the
    // heading of another.
    GridLista** grids[] = {&Grid_Cobrados, &Grid_Pendientes, &Grid_No_Emitidos};
    for (int i = 0; i < 3; ++i) {
        QLabel* l = crear_etiqueta(c, QLatin1String(listas[i].etiqueta), QString::fromUtf8(listas[i].texto),
                                   listas[i].izquierda, 1450, 4650, 285);
        poner_negrita(l);
        auto* g = new GridLista(c);
        g->setObjectName(QLatin1String(listas[i].grid));
        colocar(g, listas[i].izquierda, 1800, 4650, 6120);
        g->poner_columnas(COLUMNAS);
        *grids[i] = g;
    }
    al_escoger(Combo_Año, this, [this](int) { mostrar_mes(); });
    // A month alone is enough while the year box holds a year, as it does after
    // Actualizar_Click(). With the year blank nothing happens until a year is chosen, whereas a
    // year chosen without a month is answered by the message in mostrar_mes().
    al_escoger(Combo_Mes, this, [this](int) {
        if (!Combo_Año->currentText().isEmpty()) mostrar_mes();
    });
    connect(Grid_Cobrados, &GridLista::pulsada, this, [this](int f, int) { abrir_pago(Grid_Cobrados, f); });
    connect(Grid_Pendientes, &GridLista::pulsada, this, [this](int f, int) { abrir_pago(Grid_Pendientes, f); });
    connect(Grid_No_Emitidos, &GridLista::pulsada, this, [this](int f, int) { nuevo_pago(f); });
    connect(Picture_Imprimir, &QToolButton::clicked, this, &Ficha_Detalles_Propietarios::Picture_Imprimir_Click);
}

// Puts back to 0 the mark that cargar() sets to -1, so it does not outlive this window.
Ficha_Detalles_Propietarios::~Ficha_Detalles_Propietarios() { g_recibos.preseleccionar_mes_pago_propietario = 0; }

void Ficha_Detalles_Propietarios::cargar()
{
    g_recibos.preseleccionar_mes_pago_propietario = -1;
    colorear_fondo(this, g_paleta.color_fondo);
    for (GridLista* g : {Grid_Cobrados, Grid_Pendientes, Grid_No_Emitidos}) colorear_grid(g);
    pintar_control(Label_Mes, g_paleta.color_letra, QPalette::WindowText);
    pintar_control(findChild<QLabel*>(QStringLiteral("Label_Emitidos")), g_paleta.color_letra_titulo,
                   QPalette::WindowText);
    pintar_control(findChild<QLabel*>(QStringLiteral("Label_Pendiente")), g_paleta.color_borrar, QPalette::WindowText);
    // These headings are not kept as members, so they are found by the object names given in the
    // constructor. l2 is used without a test, so "Label2" must stay the same in both places.
    QLabel* l2 = findChild<QLabel*>(QStringLiteral("Label2"));
    QPalette p = l2->palette();
    p.setColor(QPalette::WindowText, QColor(192, 0, 0));
    l2->setPalette(p);
    Actualizar_Click();
}

void Ficha_Detalles_Propietarios::Actualizar_Click()
{
    rellenar_lista_meses(Combo_Mes);
    // The boxes do not follow the month on display: the month is blanked and the year set to the
    // current one, while the lists show what g_recibos holds. With March of an earlier year on
    // display, choosing April after a refresh shows April of the current year.
    poner_texto_lista(Combo_Mes, {});
    rellenar_lista_anios(Combo_Año, {{"recibos_propietarios", "año"}});
    poner_texto_lista(Combo_Año, QString::number(QDate::currentDate().year()));
    // The current month as the regional settings write it: in lower case.
    if (g_recibos.mes_detalles.isEmpty()) g_recibos.mes_detalles = mes_actual().toLower();
    // Month and year are filled in just when empty, so a month chosen earlier is kept through a
    // refresh.
    if (g_recibos.anio_detalles.isEmpty()) g_recibos.anio_detalles = QString::number(QDate::currentDate().year());
    Label_Mes->setText(g_recibos.mes_detalles + u' ' + g_recibos.anio_detalles);
    detalles_recibos(g_recibos.mes_detalles, g_recibos.anio_detalles);
}

void Ficha_Detalles_Propietarios::mostrar_mes()
{
    if (Combo_Mes->currentText().isEmpty()) {
        mensaje(QStringLiteral("Seleccione primero el mes."), Botones::Aceptar, Icono::Critico);
        return;
    }
    // Stored before the fill, so that a later Actualizar_Click() lists this same month again. A
    // blank month has already returned above, leaving the stored month and the lists as they were.
    g_recibos.mes_detalles = Combo_Mes->currentText();
    g_recibos.anio_detalles = Combo_Año->currentText();
    Label_Mes->setText(g_recibos.mes_detalles + u' ' + g_recibos.anio_detalles);
    detalles_recibos(g_recibos.mes_detalles, g_recibos.anio_detalles);
}

void Ficha_Detalles_Propietarios::detalles_recibos(const QString& mes, const QString& anio)
{
    // The hourglass and the loading window, whose bar runs to the month's rentals and
    // moves with the rows listed.
    CursorEspera espera;
    // Counted beside the windows while the loading window shows.
    LecturaAdelantada cuenta([&] { return contar_alquileres_detalles(mes, anio); });
    mostrar_cargando();
    try {
        // The total of the bar is set before the loop below starts to advance it.
        poner_total_cargando(cuenta.tomar());
    } catch (const ErrorBD&) {
        poner_total_cargando(1); // the fill below reports the failure
    }
    const OpcionesLlenado o{.icono_error = Icono::Critico};
    const std::pair<GridLista*, ListaDetalle> listas[] = {{Grid_Cobrados, ListaDetalle::Cobrados},
                                                          {Grid_Pendientes, ListaDetalle::Pendientes},
                                                          {Grid_No_Emitidos, ListaDetalle::NoEmitidos}};
    for (const auto& [grid, lista] : listas) {
        grid->llenar_lista(consulta_detalles_propietarios(lista, mes, anio), o);
        // A first row with id 0 means the list has no records, and counting that row would move
        // the bar for nothing. With 5 paid, none pending and 3 not issued, the bar advances by 5
        // and then by 3.
        if (grid->id(0) != 0) avanzar_cargando(grid->filas());
    }
    g_comun.total_registros = QStringLiteral("0");
    cerrar_cargando();
}

void Ficha_Detalles_Propietarios::abrir_pago(GridLista* g, int fila)
{
    const qint64 id = g->id(fila);
    // A row without a payment has no positive id, so pressing it opens nothing.
    if (id <= 0) return;
    abrir_recibo_propietario(id, this);
}

// The property goes over by id, month and year through the panel's values.
void Ficha_Detalles_Propietarios::nuevo_pago(int fila)
{
    const QString direccion = Grid_No_Emitidos->texto(fila, DetVivienda);
    // A blank address marks a row that stands for no property.
    if (direccion.isEmpty()) return;
    // Has to come before the payment screen is shown, since that screen is given no property
    // directly, just this window as its parent.
    preseleccionar_casa(Grid_No_Emitidos->id(fila), direccion);
    mostrar_pantalla<Ficha_Recibos_Propietarios>(this);
}

// Prints the month chosen in the boxes, which can differ from the one in Label_Mes. After loading
// or refreshing the month box is blank, so a month has to be chosen first even though the lists
// already show one.
void Ficha_Detalles_Propietarios::Picture_Imprimir_Click()
{
    if (Combo_Mes->currentText().isEmpty()) {
        mensaje(QStringLiteral("Seleccione el mes desde la lista desplegable"), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (Combo_Año->currentText().isEmpty()) {
        mensaje(QStringLiteral("Seleccione el año desde la lista desplegable"), Botones::Aceptar, Icono::Critico);
        return;
    }
    imprimir_recibos_propietarios_mes(Combo_Mes->currentText(), Combo_Año->currentText(), this);
}

} // namespace velmora
