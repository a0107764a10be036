/*
 * Screen with two grids for a chosen month, departures above and arrivals below, with buttons to
 * open a row's property or client and to print. cargar fills the two combos and calls cargar_mes,
 * which reads both lists and hands them to one Modelo per grid. A click goes through grid_Click,
 * which marks the row and stores its ids in g_casas and g_clientes; the view buttons work from
 * those shared values. Both print routes copy the grid texts before trabajo_aparte builds the
 * page, and show the viewer once it is written.
 */
#include "occupancy/ficha_entradas_salidas.h"

#include "clients/clientes_servicios.h"
#include "core/barra_opciones.h"
#include "core/cargando.h"
#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/listas_meses.h"
#include "core/paginas_html.h"
#include "core/trabajo_aparte.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/paleta.h"
#include "data/traspasos_casas.h"
#include "data/traspasos_clientes.h"
#include "occupancy/ocupacion_dias_datos.h"
#include "properties/casas_servicios.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include <limits>
#include <new>
#include <optional>

namespace velmora {

namespace {

constexpr int ANCHO = 14655, ALTO = 8100;

QToolButton* boton(QWidget* marco, const QString& nombre, const QString& titulo, DibujoBoton dibujo, int arriba)
{
    QToolButton* b = crear_boton_imagen(marco, nombre, titulo, dibujo, 135, arriba);
    colocar(b, 135, arriba, 1995, 600);
    return b;
}

// The stripe of data row `fila` (0-based): the first white, the second highlighted...
QColor color_raya(int fila) { return color_de(fila % 2 ? g_paleta.color_resalte : g_paleta.color_fila_impar); }

} // namespace

// Table model behind each grid: it holds the month's rows and the marked row, and supplies the
// stripes, the highlight and the headings. Columns 0, 6 and 7 carry the ids and are hidden by the
// view. An empty list still reports one row, which has no data behind it, so code that takes a row
// number from the view must go through fila and test for null.
class Ficha_Entradas_Salidas::Modelo : public QAbstractTableModel {
public:
    Modelo(bool salidas, QObject* padre) : QAbstractTableModel(padre), salidas_(salidas) {}

    // Replaces the rows inside a model reset, so the views drop their indexes into the old rows.
    // The mark is cleared too, since its number would point at an unrelated booking in the new
    // list.
    void poner(QVector<FilaEntradaSalida> filas)
    {
        beginResetModel();
        filas_ = std::move(filas);
        marcada_ = -1;
        endResetModel();
    }
    // Null for a row outside the list, which includes the blank row 0 of an empty one. The pointer
    // reaches into filas_, so it holds only until the next poner.
    const FilaEntradaSalida* fila(int f) const { return f >= 0 && f < filas_.size() ? &filas_[f] : nullptr; }
    // Expects a row that exists. Both the old row and the new one are announced as changed,
    // because the highlight must leave one and appear on the other; with marcada_ at -1 there is
    // no old row to repaint.
    void marcar(int f)
    {
        const int antes = marcada_;
        marcada_ = f;
        if (antes >= 0) emit dataChanged(index(antes, 0), index(antes, 7));
        emit dataChanged(index(f, 0), index(f, 7));
    }

    // An empty list gives 1, so the grid shows a blank striped row; 3 bookings give 3. A valid
    // parent returns 0 because table cells have no children.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : std::max<int>(1, filas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 8; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (!i.isValid()) return {};
        // The background is settled before the row is looked up, so the blank row is coloured too.
        // The highlight covers the visible columns 1 to 5 and leaves the stripe elsewhere.
        if (rol == Qt::BackgroundRole)
            return i.row() == marcada_ && i.column() >= 1 && i.column() <= 5 ? color_de(g_paleta.color_seleccion)
                                                                             : color_raya(i.row());
        if (rol != Qt::DisplayRole) return {};
        const FilaEntradaSalida* f = fila(i.row());
        if (!f) return QString();
        switch (i.column()) {
        case COL_ID: return QString::number(f->id);
        case 1: return f->referencia;
        case 2: return f->direccion;
        case 3: return f->cliente;
        case 4: return f->desde;
        case 5: return f->hasta;
        case COL_ID_CASA: return QString::number(f->id_casa);
        default: return QString::number(f->id_cliente);
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        if (o != Qt::Horizontal || rol != Qt::DisplayRole) return {};
        static const char* const salidas[] = {"ID",           "Referencia", "Dirección", "Cliente", "Fecha Entrada",
                                              "Fecha Salida", "id_casa",    "id_cliente"};
        static const char* const entradas[] = {"ID",         "Referencia", "Dirección", "Cliente",
                                               "F. Entrada", "F. Salida",  "id_casa",   "id_cliente"};
        return QString::fromUtf8((salidas_ ? salidas : entradas)[s]);
    }

private:
    bool salidas_;
    QVector<FilaEntradaSalida> filas_;
    int marcada_ = -1;
};

Ficha_Entradas_Salidas::Ficha_Entradas_Salidas(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Ficha_Entradas_Salidas"));
    setWindowTitle(QStringLiteral("Velmora - Entradas y Salidas"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Salir"), ANCHO, ALTO);
    Label_Titulo = crear_titulo(c, QStringLiteral("Entradas y Salidas por Meses"), 14610, 0, 0, 300);
    auto* mes = crear_etiqueta(c, QStringLiteral("Label_Mes"), QStringLiteral("Mes:"), 4320, 465, 1100, 300);
    Combo_Meses = crear_control<Desplegable>(c, QStringLiteral("Combo_Meses"), 5490, 420, 2220, 330);
    auto* anio = crear_etiqueta(c, QStringLiteral("Label_Año"), QStringLiteral("Año:"), 7590, 450, 850, 300);
    Combo_Año = crear_control<Desplegable>(c, QStringLiteral("Combo_Año"), 8475, 420, 1545, 330);
    for (QLabel* l : {mes, anio}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (Desplegable* cb : {Combo_Meses, Combo_Año}) {
        cb->setEditable(true);
        cb->setFont(letra(QStringLiteral("Verdana"), 9));
        al_escoger(cb, this, [this](int) { cargar_mes(); });
    }
    Label_Mes_Actual = crear_etiqueta(c, QStringLiteral("Label_Mes_Actual"), QString(), 105, 915, 14505, 375);
    Label_Mes_Actual->setAlignment(Qt::AlignCenter);
    Label_Mes_Actual->setFont(letra(QStringLiteral("Verdana"), 14.25, true));
    Command_Imprimir = crear_boton(c, QStringLiteral("Command_Imprimir"), QStringLiteral("Imprimir"), 10290, 960, 1485,
                                   390);
    Command_Imprimir->hide();
    connect(Command_Imprimir, &QPushButton::clicked, this, &Ficha_Entradas_Salidas::Command_Imprimir_Click);
    // The bar sits inside the button's rectangle: it spans 1155 to 1305 downwards, the button 960
    // to 1350.
    ProgressBar1 = crear_control<QProgressBar>(c, QStringLiteral("ProgressBar1"), 10320, 1155, 1440, 150);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    crear_etiqueta(c, QStringLiteral("Label_Salidas"), QStringLiteral("Salidas:"), 285, 1185, 1500, 210);
    grid_salidas = crear_control<QTableView>(c, QStringLiteral("grid_salidas"), 255, 1395, 11520, 3000);
    crear_etiqueta(c, QStringLiteral("Label_Entradas"), QStringLiteral("Entradas:"), 285, 4590, 1500, 210);
    grid_entradas = crear_control<QTableView>(c, QStringLiteral("grid_entradas"), 255, 4815, 11520, 3000);
    auto* nota = crear_etiqueta(c, QStringLiteral("Label_Nota"),
                                QStringLiteral("* Las entradas muestra la información de reservas"), 255, 7845, 4485,
                                270);
    nota->setFont(letra(QStringLiteral("Tahoma"), 8.25));
    modelo_salidas_ = new Modelo(true, this);
    modelo_entradas_ = new Modelo(false, this);
    grid_salidas->setModel(modelo_salidas_);
    grid_entradas->setModel(modelo_entradas_);
    for (QTableView* g : {grid_salidas, grid_entradas}) {
        // One width per model column; a 0 marks a column to hide, which keeps the ids in the model
        // but out of sight.
        const int anchos[] = {0, 2000, 3000, 2500, 1800, 1800, 0, 0};
        for (int col = 0; col < 8; ++col) {
            g->setColumnWidth(col, px(anchos[col]));
            g->setColumnHidden(col, anchos[col] == 0);
        }
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The view's own selection is off because the marked row is painted by Modelo through
        // marcar.
        g->setSelectionMode(QAbstractItemView::NoSelection);
        g->verticalHeader()->hide();
        g->horizontalHeader()->setMinimumSectionSize(0);
        g->horizontalHeader()->setSectionsClickable(false);
        connect(g, &QTableView::clicked, this, [this, g](const QModelIndex& i) { grid_Click(g, i.row()); });
    }

    Frame_Salidas = crear_control<QGroupBox>(c, QStringLiteral("Frame_Salidas"), 11865, 1350, 2265, 3060);
    Frame_Salidas->setTitle(QStringLiteral("Salidas"));
    Frame_Entradas = crear_control<QGroupBox>(c, QStringLiteral("Frame_Entradas"), 11850, 4785, 2265, 3045);
    Frame_Entradas->setTitle(QStringLiteral("Entradas"));
    // Index 0 belongs to the arrivals and 1 to the departures. Both pairs share their slots, which
    // need no index because grid_Click has already stored the ids of the clicked row.
    for (int i = 0; i < 2; ++i) {
        QGroupBox* marco = i == 0 ? Frame_Entradas : Frame_Salidas;
        Picture_Ver_Vivienda[i] = boton(marco, QStringLiteral("Picture_Ver_Vivienda_%1").arg(i),
                                        QStringLiteral("Vivienda"), DibujoBoton::Ficha, 345);
        Picture_Ver_Cliente[i] = boton(marco, QStringLiteral("Picture_Ver_Cliente_%1").arg(i),
                                       QStringLiteral("Cliente"), DibujoBoton::Ficha, 1080);
        connect(Picture_Ver_Vivienda[i], &QToolButton::clicked, this,
                &Ficha_Entradas_Salidas::Picture_Ver_Vivienda_Click);
        connect(Picture_Ver_Cliente[i], &QToolButton::clicked, this,
                &Ficha_Entradas_Salidas::Picture_Ver_Cliente_Click);
    }
    Picture_Imprimir_Salidas = boton(Frame_Salidas, QStringLiteral("Picture_Imprimir_Salidas"),
                                     QStringLiteral("Imprimir"), DibujoBoton::Impresora, 1830);
    Picture_Imprimir_Entradas = boton(Frame_Entradas, QStringLiteral("Picture_Imprimir_Entradas"),
                                      QStringLiteral("Imprimir"), DibujoBoton::Impresora, 1830);
    connect(Picture_Imprimir_Salidas, &QToolButton::clicked, this, [this] { imprimir_lista(true); });
    connect(Picture_Imprimir_Entradas, &QToolButton::clicked, this, [this] { imprimir_lista(false); });
    Frame_Salidas->hide();
    Frame_Entradas->hide();
}

void Ficha_Entradas_Salidas::cargar()
{
    for (QTableView* g : {grid_salidas, grid_entradas}) colorear_grid(g);
    for (QWidget* w : std::initializer_list<QWidget*>{this, Frame_Salidas, Frame_Entradas})
        pintar_control(w, g_paleta.color_fondo, QPalette::Window);
    pintar_control(Command_Imprimir, g_paleta.color_fondo);
    {
        QPalette p = Label_Mes_Actual->palette();
        p.setColor(QPalette::WindowText, color_de(g_paleta.color_letra));
        Label_Mes_Actual->setPalette(p);
    }
    preparar_grids();
    rellenar_lista_meses(Combo_Meses);
    // The years offered come from the dates the two lists are chosen by: the end of a rental and
    // the start of a reservation.
    rellenar_lista_anios(Combo_Año, {{"alquilados", "fecha_hasta"}, {"reservas", "fecha_desde"}});
    Label_Mes_Actual->clear();
    poner_texto_lista(Combo_Meses, mes_actual());
    poner_texto_lista(Combo_Año, QString::number(QDate::currentDate().year()));
    cargar_mes();
}

// Returns both grids to the blank row and hides the button frames, so no buttons remain for a row
// that is gone.
void Ficha_Entradas_Salidas::preparar_grids()
{
    Frame_Salidas->hide();
    Frame_Entradas->hide();
    modelo_salidas_->poner({});
    modelo_entradas_->poner({});
}

void Ficha_Entradas_Salidas::cargar_mes()
{
    if (Combo_Meses->currentText().isEmpty() || Combo_Año->currentText().isEmpty()) return;
    QString error;
    const std::optional<MesElegido> m = leer_mes_elegido(Combo_Meses->currentText(), Combo_Año->currentText(), &error);
    if (!m) {
        // The lists of the month loaded before stay.
        mensaje(error, Botones::Aceptar, Icono::Critico);
        return;
    }
    EntradasSalidasMes listas;
    try {
        // The read comes before preparar_grids, so an ErrorBD leaves the earlier month's rows and
        // heading in place.
        listas = leer_aparte([anio = m->anio, mes = m->mes] { return leer_entradas_salidas(anio, mes); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    preparar_grids();
    // Tested before the lists are moved into the models, as they can no longer be relied on
    // afterwards.
    if (!listas.salidas.isEmpty() || !listas.entradas.isEmpty()) Command_Imprimir->show();
    modelo_salidas_->poner(std::move(listas.salidas));
    modelo_entradas_->poner(std::move(listas.entradas));
    // Set last, so the heading names a month whose lists were loaded; Command_Imprimir_Click
    // prints this text.
    Label_Mes_Actual->setText(Combo_Meses->currentText() + QLatin1Char(' ') + Combo_Año->currentText());
}

void Ficha_Entradas_Salidas::grid_Click(QTableView* g, int fila)
{
    Modelo* m = g == grid_salidas ? modelo_salidas_ : modelo_entradas_;
    const FilaEntradaSalida* f = m->fila(fila);
    if (!f) return; // the empty row of an empty list
    // Each grid keeps its own highlighted row.
    m->marcar(fila);
    g->setCurrentIndex(m->index(fila, 1));
    (g == grid_salidas ? Frame_Salidas : Frame_Entradas)->show();
    (g == grid_salidas ? Frame_Entradas : Frame_Salidas)->hide();
    // The row's own ids, never a lookup by the shown address or name.
    g_casas.id_casa_seleccionada = QString::number(f->id_casa);
    g_clientes.id_cliente_seleccionado = QString::number(f->id_cliente);
}

void Ficha_Entradas_Salidas::Picture_Ver_Vivienda_Click()
{
    if (g_casas.id_casa_seleccionada.isEmpty()) {
        mensaje(QStringLiteral("Debe seleccionar la Vivienda"), Botones::Aceptar, Icono::Critico);
        return;
    }
    ver_ficha_casa(g_casas.id_casa_seleccionada);
}

void Ficha_Entradas_Salidas::Picture_Ver_Cliente_Click()
{
    if (g_clientes.id_cliente_seleccionado.isEmpty()) {
        mensaje(QStringLiteral("Debe seleccionar el cliente"), Botones::Aceptar, Icono::Critico);
        return;
    }
    ver_ficha_cliente(g_clientes.id_cliente_seleccionado);
}

// Prints one list through the viewer. The grid is copied to filas before the work starts, because
// widgets may be used only from the GUI thread and the job then needs nothing but plain texts.
void Ficha_Entradas_Salidas::imprimir_lista(bool salidas)
{
    const QString titulo = (salidas ? QStringLiteral("Salidas:") : QStringLiteral("Entradas:")) + QLatin1Char(' ')
                           + Combo_Meses->currentText() + QLatin1Char(' ') + Combo_Año->currentText();
    try {
        const QVector<QStringList> filas = datos_de_grid(salidas ? grid_salidas : grid_entradas).filas;
        // The page is made and written beside the windows, the screen held meanwhile. The
        // preview paints the rows as they come into sight: a month of many bookings shows at once.
        trabajo_aparte(
            QString(),
            [&](AvanceTrabajo&) {
                PaginaTabla vista;
                const QString pagina = pagina_lista_entradas_salidas(titulo, salidas, filas, {}, &vista);
                escribir_visor(pagina, std::move(vista));
            },
            [](const AvanceTrabajo&) {});
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    mostrar_visor(this);
}

void Ficha_Entradas_Salidas::Command_Imprimir_Click()
{
    // The title takes the month from the heading rather than from the combos, so the page names
    // the month that is loaded even if other text has been typed since.
    const QString titulo = Label_Titulo->text() + QLatin1Char(' ') + Label_Mes_Actual->text();
    // The screen waits disabled until the page is written.
    CursorEspera cursor;
    // An optional, so the wait can be ended with reset before a message or the viewer appears
    // instead of at the end of the function.
    std::optional<EsperaPagina> espera(std::in_place, this);
    // Shared by both catch blocks: it puts the bar and the button back, ends the wait and the
    // cursor, and only then shows the message, so the dialog does not open while the screen is
    // still held.
    const auto fallo = [&](const QString& razon) {
        ProgressBar1->hide();
        Command_Imprimir->show();
        espera.reset();
        cursor.terminar();
        mensaje(traducir(QStringLiteral("Ocurrio un error:")) + QLatin1Char(' ') + razon + QLatin1Char(' ')
                + traducir(QStringLiteral("Cierre la plantilla para poder generarla de nuevo.")));
    };
    try {
        const QVector<QStringList> salidas = datos_de_grid(grid_salidas).filas;
        const QVector<QStringList> entradas = datos_de_grid(grid_entradas).filas;
        // The page is made and written beside the windows, the screen held meanwhile; the
        // bar runs over the departures, then again over the arrivals.
        ProgressBar1->setRange(0, 1);
        ProgressBar1->setValue(0);
        ProgressBar1->show();
        trabajo_aparte(
            QString(),
            [&](AvanceTrabajo& a) {
                bool en_entradas = false;
                a.poner_total(salidas.size());
                PaginaTabla vista;
                const QString pagina = pagina_entradas_salidas(
                    titulo, salidas, entradas, {},
                    [&](bool de_entradas, qsizetype fila) {
                        // The first arrival row restarts the bar. The count goes to 0 before the
                        // total changes, so a reading between the two calls never sets the
                        // departures' count against the arrivals' total. With no arrivals this
                        // branch is not reached.
                        if (de_entradas && !en_entradas) {
                            en_entradas = true;
                            a.poner_hechos(0);
                            a.poner_total(entradas.size());
                        }
                        a.poner_hechos(fila);
                    },
                    &vista);
                escribir_visor(pagina, std::move(vista));
            },
            [this](const AvanceTrabajo& a) {
                // One more than the total, so the bar does not look full while the page is still
                // being written: 12 rows give a range of 0 to 13 and the count stops at 12. It
                // also keeps the maximum above 0, since Qt shows a range of 0 to 0 as a busy bar.
                // The min keeps the 64-bit count within int.
                const int maximo = int(std::min<qint64>(a.total() + 1, std::numeric_limits<int>::max()));
                // The range is changed before the value, because QProgressBar ignores a value
                // outside its range: going from 3 departures to 40 arrivals, a 20 would be lost
                // under the old maximum of 4.
                if (ProgressBar1->maximum() != maximo) ProgressBar1->setRange(0, maximo);
                ProgressBar1->setValue(int(std::min<qint64>(a.hechos(), maximo)));
            });
        // Takes the last step left by the extra 1, now that the page is written.
        ProgressBar1->setValue(ProgressBar1->maximum());
    } catch (const ErrorBD& e) {
        fallo(e.descripcion());
        return;
    } catch (const std::bad_alloc&) {
        fallo(QStringLiteral("No hay memoria suficiente para preparar la página."));
        return;
    }
    ProgressBar1->hide();
    Command_Imprimir->show();
    espera.reset();
    cursor.terminar();
    mostrar_visor(this);
}

} // namespace velmora
