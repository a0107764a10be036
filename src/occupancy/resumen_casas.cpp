#include "occupancy/resumen_casas.h"

#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/lectura_aparte.h"
#include "core/paginas_html.h"
#include "data/base_datos.h"
#include "data/meses.h"
#include "data/paleta.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include <new>
#include <optional>

namespace velmora {

namespace {

constexpr int ANCHO = 14655, ALTO = 8100;

// One step smaller, in the unit the font was given in (points, or pixels as some
// desktops give it); false when it is already at the smallest readable size.
bool achicar(QFont& f)
{
    if (f.pointSizeF() > 0) {
        if (f.pointSizeF() <= 6) return false;
        f.setPointSizeF(std::max(6.0, f.pointSizeF() - 0.25));
        return true;
    }
    if (f.pixelSize() <= 8) return false;
    f.setPixelSize(f.pixelSize() - 1);
    return true;
}

QTableWidget* grid_pequena(QWidget* padre, const QString& nombre, int izquierda, int arriba, int alto,
                           const QStringList& textos, const QColor& letra_color, const QColor& fondo)
{
    auto* g = crear_control<QTableWidget>(padre, nombre, izquierda, arriba, 705, alto);
    g->setColumnCount(1);
    g->setRowCount(textos.size());
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setFont(letra(QStringLiteral("Tahoma"), 8.25));
    // Every row in view, each beside its explanation: no scroll bars.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setFrameShape(QFrame::NoFrame);
    g->setShowGrid(false);
    g->setTextElideMode(Qt::ElideNone); // the fill marks run to the edge
    g->verticalHeader()->setMinimumSectionSize(1);
    g->setColumnWidth(0, g->width());
    // The marks read whole in the column (the long fills of bars and slashes run to the
    // edge, as they do in the grid): where the font is too wide, it is made smaller.
    const int margen = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
    QFont fuente = g->font();
    const auto ancho_marcas = [&] {
        const QFontMetrics m(fuente);
        int ancho = 0;
        for (const QString& t : textos)
            if (!t.startsWith(u'|') && !t.startsWith(u'/')) ancho = std::max(ancho, m.horizontalAdvance(t));
        return ancho;
    };
    while (ancho_marcas() + margen > g->columnWidth(0) && achicar(fuente)) {}
    g->setFont(fuente);
    const int alto_fila = g->height() / int(textos.size());
    for (int f = 0; f < textos.size(); ++f) {
        g->setRowHeight(f, alto_fila);
        auto* i = new QTableWidgetItem(textos[f]);
        i->setForeground(letra_color);
        i->setBackground(fondo);
        g->setItem(f, 0, i);
    }
    return g;
}

// The widest of the texts in `fuente`, with the cell's margins.
int ancho_textos(const QFont& fuente, const QStringList& textos)
{
    const QFontMetrics m(fuente);
    int ancho = 0;
    for (const QString& t : textos) ancho = std::max(ancho, m.horizontalAdvance(t));
    return ancho + 10;
}

} // namespace

// The grid over the rows as read: a model, not an item per cell (thousands of rentals).
class Resumen_Casas::Modelo : public QAbstractTableModel {
public:
    Modelo(const QVector<FilaAnual>& filas, QObject* padre) : QAbstractTableModel(padre), filas_(filas) {}
    // One empty row until a rental is added.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : std::max<int>(1, filas_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 13; }
    QVariant data(const QModelIndex& i, int rol) const override
    {
        if (!i.isValid() || i.row() >= filas_.size()) return {};
        const FilaAnual& f = filas_[i.row()];
        switch (rol) {
        case Qt::DisplayRole: return f.celda(i.column());
        case Qt::UserRole: return f.id_alquiler;
        case Qt::ForegroundRole:
            return f.superpuesta[i.column()] ? QVariant(color_de(g_paleta.color_fondo)) : QVariant();
        case Qt::BackgroundRole:
            return f.superpuesta[i.column()] ? QVariant(color_de(g_paleta.color_cabecera)) : QVariant();
        default: return {};
        }
    }
    QVariant headerData(int s, Qt::Orientation o, int rol) const override
    {
        if (o != Qt::Horizontal || rol != Qt::DisplayRole) return {};
        return s == 0 ? QStringLiteral("Casas / Meses") : nombre_mes(s);
    }
    void reiniciar()
    {
        beginResetModel();
        endResetModel();
    }
    void fila_cambiada(int f) { emit dataChanged(index(f, 0), index(f, 12)); }

private:
    const QVector<FilaAnual>& filas_;
};

Resumen_Casas::Resumen_Casas(QWidget* padre) : Pantalla(padre)
{
    setObjectName(QStringLiteral("Resumen_Casas"));
    setWindowTitle(QStringLiteral("Velmora - Ver Ocupación"));
    QWidget* c = crear_cuerpo_ventana(this, QStringLiteral("Cerrar"), ANCHO, ALTO);
    Label_Titulo = crear_titulo(c, QStringLiteral("Ver Ocupación - Viviendas Alquiladas"), 14610, 0, 15, 300);
    grid_grafico = crear_control<QTableView>(c, QStringLiteral("grid_grafico"), 30, 360, 14565, 7035);
    modelo_ = new Modelo(filas_, this);
    grid_grafico->setModel(modelo_);
    grid_grafico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_grafico->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_grafico->verticalHeader()->hide();
    grid_grafico->setFont(letra(QStringLiteral("Tahoma"), 8.25));
    grid_grafico->setTextElideMode(Qt::ElideNone);
    connect(grid_grafico, &QTableView::clicked, this, &Resumen_Casas::grid_grafico_Click);

    Command_Imprimir = crear_boton(c, QStringLiteral("Command_Imprimir"), QStringLiteral("Imprimir"), 11910, 7485, 1215,
                                   465);
    Command_Leyenda = crear_boton(c, QStringLiteral("Command_Leyenda"), QStringLiteral("Leyenda"), 13215, 7470, 1365,
                                  480);
    for (QPushButton* b : {Command_Imprimir, Command_Leyenda}) b->setFont(letra(QStringLiteral("Verdana"), 8.25));
    connect(Command_Imprimir, &QPushButton::clicked, this, &Resumen_Casas::imprimir_ocupacion_anual);
    ProgressBar1 = crear_control<QProgressBar>(c, QStringLiteral("ProgressBar1"), 11940, 7650, 1185, 285);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();

    Frame_Leyenda = crear_control<QFrame>(c, QStringLiteral("Frame_Leyenda"), 2985, 1500, 8370, 3765);
    Frame_Leyenda->setFrameShape(QFrame::Box);
    Frame_Leyenda->setLineWidth(2);
    Frame_Leyenda->setAutoFillBackground(true);
    Picture_Cerrar = crear_control<QToolButton>(Frame_Leyenda, QStringLiteral("Picture_Cerrar"), 8010, 30, 285, 270);
    Picture_Cerrar->setText(QStringLiteral("X"));
    Picture_Cerrar->setAutoRaise(true);
    connect(Command_Leyenda, &QPushButton::clicked, Frame_Leyenda, [this] {
        Frame_Leyenda->show();
        Frame_Leyenda->raise();
    });
    connect(Picture_Cerrar, &QToolButton::clicked, Frame_Leyenda, &QWidget::hide);
    Frame_Leyenda->hide();
}

void Resumen_Casas::cargar()
{
    pintar_control(this, g_paleta.color_fondo, QPalette::Window);
    for (QWidget* w : std::initializer_list<QWidget*>{Command_Leyenda, Command_Imprimir})
        pintar_control(w, g_paleta.color_resalte);
    pintar_control(Frame_Leyenda, g_paleta.color_resalte, QPalette::Window);
    colorear_grid(grid_grafico);
    preparar_grid_ocupacion();
    cargar_ocupacion_anual();
    preparar_leyenda();
}

void Resumen_Casas::preparar_grid_ocupacion()
{
    filas_.clear();
    modelo_->reiniciar();
    // Each month column shows its whole name and its year marks (the full-month bars are a
    // fill and may run off the edge); the addresses take the rest of the width.
    const int barra = grid_grafico->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_grafico);
    const int disponible = grid_grafico->width() - 2 * grid_grafico->frameWidth() - barra;
    // The addresses keep at least a narrow column; the months share the rest.
    const int limite = (disponible - px(1800)) / 12;
    const QString anio = QStringLiteral("0000");
    const int marcas = ancho_textos(grid_grafico->font(), {QString(9, u'-') + anio, anio + QString(6, u'-'),
                                                           anio + QString(4, u'-'), QString(9, u'/')});
    // A month's name reads whole in its header section: the widest section as the style
    // draws it, its margins and padding included. The header row is in the grid's font,
    // made smaller where a section is too wide for the column.
    QHeaderView* cabeceras = grid_grafico->horizontalHeader();
    const auto seccion = [cabeceras] {
        int ancho = 0;
        for (int m = 1; m <= 12; ++m) ancho = std::max(ancho, cabeceras->sectionSizeHint(m));
        return ancho;
    };
    const int tope = std::max(limite, marcas);
    QFont cabecera = grid_grafico->font();
    poner_letra_cabecera(cabeceras, cabecera);
    while (seccion() > tope && achicar(cabecera)) poner_letra_cabecera(cabeceras, cabecera);
    // A name that does not fit even then widens its column: never cut.
    const int mes = std::max(std::min(std::max(px(900), marcas), tope), seccion());
    grid_grafico->setColumnWidth(0, disponible - 12 * mes);
    for (int m = 1; m <= 12; ++m) grid_grafico->setColumnWidth(m, mes);
}

void Resumen_Casas::cargar_ocupacion_anual()
{
    // Every rental of the active properties: read beside the windows.
    try {
        filas_ = leer_aparte([] { return leer_ocupacion_anual(); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
    }
    modelo_->reiniciar();
}

void Resumen_Casas::grid_grafico_Click(const QModelIndex& celda)
{
    const int fila = celda.row();
    if (celda.column() != 12 || fila < 0 || fila >= filas_.size()) return;
    // The row's own rental, kept with it: never the first rental found by its address.
    if (marcar_anio_final(filas_[fila])) modelo_->fila_cambiada(fila);
}

void Resumen_Casas::preparar_leyenda()
{
    QWidget* l = Frame_Leyenda;
    auto etiqueta = [&](int n, const QString& texto, int x, int y, int ancho, int alto) {
        QLabel* e = crear_etiqueta(l, QStringLiteral("Label_Leyenda_%1").arg(n), texto, x, y, ancho, alto);
        e->setFont(letra(QStringLiteral("Verdana"), 8.25));
        return e;
    };
    QLabel* aviso = etiqueta(9,
                             QStringLiteral("Esta pantalla está pensada para alquileres de larga temporada. No se "
                                            "recomienda usar si se trabaja con alquileres por temporadas. Acceda a la "
                                            "pantalla Menú Inmuebles - Ver Ocupación por Días. "),
                             90, 105, 7905, 780);
    aviso->setFont(letra(QStringLiteral("Segoe UI"), 9.75));
    aviso->setWordWrap(true);
    QLabel* titulo = etiqueta(0, QStringLiteral("Leyenda"), 75, 825, 7920, 330);
    titulo->setFont(letra(QStringLiteral("Segoe UI"), 9.75, true));
    titulo->setAlignment(Qt::AlignCenter);
    const QString anio = QStringLiteral("AÑO");
    grid_leyenda[0] = grid_pequena(l, QStringLiteral("grid_leyenda_0"), 150, 1215, 945,
                                   {QStringLiteral("      ") + anio, QString(8, u'-') + anio, QString(27, u'|'),
                                    anio + QString(6, u'-')},
                                   QColor(4, 86, 187), color_de(g_paleta.color_fondo));
    etiqueta(1, QStringLiteral("-> Inicio o fin del alquiler mes completo."), 900, 1245, 6500, 240);
    etiqueta(2, QStringLiteral("-> Inicio del alquiler igual o superior al dia 15."), 900, 1500, 6500, 240);
    etiqueta(3, QStringLiteral("-> Alquiler del mes completo."), 900, 1740, 6500, 240);
    etiqueta(4, QStringLiteral("-> Fin del alquiler inferior al dia 15."), 900, 1995, 6500, 240);
    grid_leyenda[1] = grid_pequena(l, QStringLiteral("grid_leyenda_1"), 150, 2190, 735,
                                   {QString(16, u'/'), anio + QString(6, u'-'), QStringLiteral("      ") + anio},
                                   QColor(177, 219, 233), QColor(102, 154, 204));
    etiqueta(5, QStringLiteral("-> Alquiler del mes completo."), 900, 2235, 6500, 240);
    etiqueta(6, QStringLiteral("-> Fin del alquiler inferior al dia 15."), 900, 2475, 6500, 240);
    etiqueta(7, QStringLiteral("-> Fin del alquiler mes completo."), 915, 2685, 6500, 240);
    QLabel* nota = etiqueta(8,
                            QStringLiteral("NOTA:  Para ver los alquileres de los años siguientes click sobre el "
                                           "contenido del mes de diciembre."),
                            90, 3120, 7560, 495);
    nota->setFont(letra(QStringLiteral("Verdana"), 8.25, true));
    nota->setWordWrap(true);
    QPalette p = nota->palette();
    p.setColor(QPalette::WindowText, QColor(192, 0, 0));
    nota->setPalette(p);
}

void Resumen_Casas::imprimir_ocupacion_anual()
{
    // The bar moves row by row, the window system running meanwhile: the screen waits
    // disabled, so that nothing changes the rows being written.
    CursorEspera cursor;
    std::optional<EsperaPagina> espera(std::in_place, this);
    const auto terminar = [&] {
        ProgressBar1->hide();
        espera.reset();
        cursor.terminar();
    };
    try {
        // The logo is looked for beside the windows, the page made here with the screen's bar.
        const QString logo = leer_aparte([] { return logo_ocupacion_anual(); });
        PaginaTabla vista;
        QString pagina;
        {
            const auto barra = avance_barra(ProgressBar1, filas_.size());
            // The row written is made current as often as the grid can show it (each
            // time the bar's screen repaints) and at the last row, not on every row.
            QElapsedTimer reloj;
            reloj.start();
            const qsizetype ultima = std::max<qsizetype>(filas_.size(), 1);
            pagina = pagina_ocupacion_anual(filas_, logo, &vista, [&](qsizetype fila) {
                if ((reloj.elapsed() >= 20 || fila == ultima) && fila <= modelo_->rowCount()) {
                    grid_grafico->setCurrentIndex(modelo_->index(int(fila - 1), 0));
                    reloj.restart();
                }
                barra(fila);
            });
        }
        escribir_visor(pagina, std::move(vista));
    } catch (const ErrorBD& e) {
        terminar();
        mensaje(QStringLiteral("Ocurrió un Error: ") + e.descripcion());
        return;
    } catch (const std::bad_alloc&) {
        terminar();
        mensaje(QStringLiteral("Ocurrió un Error: No hay memoria suficiente para preparar la página."));
        return;
    }
    terminar();
    mostrar_visor(this);
}

} // namespace velmora
