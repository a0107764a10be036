#include "core/lista.h"

#include "core/cargando.h"
#include "core/controles.h"
#include "core/grid.h"
#include "core/servicios.h"
#include "data/traspasos_comunes.h"

#include <QApplication>
#include <QHeaderView>
#include <QTimer>

namespace velmora {

namespace {

// Rows read per step of the idle reading.
constexpr qint64 kPorPaso = 20000;
// A step of the idle reading ends sooner once this long has gone by (a machine under
// load reads a step's rows many times slower: the window would not answer meanwhile).
constexpr int kPlazoPaso = 20;
// How long the idle reading waits when a reader had no rows ready.
constexpr int kEsperaLector = 10;

} // namespace

// ---------------------------------------------------------------------------
// GridLista

GridLista::GridLista(QWidget* padre) : QTableView(padre), modelo_(new ModeloLista(this)), lector_(new QTimer(this))
{
    setModel(modelo_);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(0);
    horizontalHeader()->setSectionsClickable(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setWordWrap(false);
    celdas_en_una_linea(this);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int columna) {
        if (ordenar_al_pulsar_) ordenar_por(columna);
    });
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& i) { emit pulsada(i.row(), i.column()); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& i) { emit doble_pulsada(i.row(), i.column()); });
    // A pending rest is read in idle time, so that its read lock ends soon; a reader's
    // rows are shown as it gives them, looked for again a little later when none came.
    lector_->setInterval(0);
    connect(lector_, &QTimer::timeout, this, [this] {
        if (!modelo_->pendiente()) {
            lector_->stop();
            return;
        }
        try {
            const qint64 n = modelo_->leer_mas(kPorPaso, kPlazoPaso);
            lector_->setInterval(n == 0 && modelo_->leyendo_aparte() ? kEsperaLector : 0);
        } catch (const ErrorBD& e) {
            lector_->stop();
            emit modelo_->error_lectura(e.descripcion());
        }
    });
    // A rest that cannot be read is reported as the fill that started it asked.
    connect(modelo_, &ModeloLista::error_lectura, this, [this](const QString& descripcion) {
        if (callar_) return;
        cerrar_cargando();
        mensaje(QStringLiteral("Ocurrió un Error: ") + descripcion, Botones::Aceptar, icono_error_);
    });
    connect(modelo_, &ModeloLista::filas_leidas, this, [this](int desde, int hasta) {
        if (al_leer_) al_leer_(desde, hasta);
    });
}

void GridLista::poner_columnas(const QVector<ColumnaLista>& columnas)
{
    lector_->stop();
    modelo_->poner_columnas(columnas);
    for (int c = 0; c < columnas.size(); ++c) setColumnWidth(c, px(columnas[c].ancho));
}

int GridLista::ultima_columna() const
{
    const int ultima = modelo_->columnCount() - 1;
    return ultima_columna_ < 0 ? ultima : std::min(ultima_columna_, ultima);
}

qint64 GridLista::llenar(Cursor cursor, int columna_id)
{
    lector_->stop();
    return modelo_->llenar(std::move(cursor), columna_id);
}

bool GridLista::llenar_lista(const std::function<Cursor()>& abrir, const OpcionesLlenado& o)
{
    al_leer_ = nullptr;
    lector_->stop();
    // Rows read later (as the user scrolls) get the same work as the first ones.
    if (o.al_leer || (o.imagen && o.columna_imagen >= 0)) {
        al_leer_ = [this, o](int desde, int hasta) {
            // The stripes go under the first rows before the colours these set: the
            // colours stay, in the first part as in the parts read later.
            if (desde == 0 && o.rayas >= 0) modelo_->rayar(o.rayas);
            for (int f = desde; o.imagen && o.columna_imagen >= 0 && f <= hasta; ++f)
                modelo_->poner_imagen(f, o.columna_imagen, o.imagen(f));
            if (o.al_leer) o.al_leer(desde, hasta);
        };
    }
    icono_error_ = o.icono_error;
    callar_ = o.callar;
    bool bien = true;
    try {
        // Read beside the windows: the first screen (or the whole list) is waited for
        // with the screen held, the rest comes as the reader gives it.
        lector_->stop();
        lector_->setInterval(0);
        modelo_->llenar_aparte(abrir, o.columna_id, o.por_partes ? visibles() : -1);
        if (modelo_->pendiente()) lector_->start();
    } catch (const ErrorBD& e) {
        // The rows of the previous fill (or the part read) are not shown as this one's.
        vaciar();
        bien = false;
        if (!o.callar) {
            cerrar_cargando();
            // The message is read with the ordinary pointer, even under a wait cursor.
            const bool espera = QApplication::overrideCursor() != nullptr;
            if (espera) QApplication::setOverrideCursor(Qt::ArrowCursor);
            mostrar_error(e, o.icono_error);
            if (espera) QApplication::restoreOverrideCursor();
        }
    }
    // Rows handed to al_leer have their stripes already, under their own colours.
    const bool rayadas = al_leer_ && modelo_->filas() > 0;
    // Only rows read take the alternate colour, never the empty row of an empty list.
    if (bien && o.fondo_alterno.isValid() && filas() > 0) modelo_->alternar(o.fondo_alterno);
    if (o.fila_vacia) fila_vacia_si_no_hay();
    if (o.rayas >= 0 && !rayadas) modelo_->rayar(o.rayas);
    return bien;
}

bool GridLista::llenar_lista(const ConsultaLista& consulta, const OpcionesLlenado& opciones)
{
    return llenar_lista([&] { return abrir_cursor(consulta.sql, consulta.params); }, opciones);
}

void GridLista::fila_vacia_si_no_hay()
{
    if (filas() == 0) modelo_->poner_filas(1);
}

int GridLista::visibles() const
{
    // The first screen, and some more.
    return std::max(64, 2 * viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
}

qint64 GridLista::llenar_por_partes(Cursor cursor, int columna_id)
{
    lector_->stop();
    lector_->setInterval(0);
    const qint64 n = modelo_->llenar_por_partes(std::move(cursor), columna_id, visibles());
    if (modelo_->pendiente()) lector_->start();
    return n;
}

qint64 GridLista::llenar_entera(const std::function<Cursor()>& abrir, int columna_id)
{
    lector_->stop();
    modelo_->llenar_aparte(abrir, columna_id, -1);
    return filas();
}

void GridLista::vaciar()
{
    lector_->stop();
    modelo_->vaciar();
}

int GridLista::fila_actual() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

qint64 GridLista::id_actual() const { return modelo_->id(fila_actual()); }

void GridLista::poner_celda_actual(int fila, int columna)
{
    const bool desplazar = hasAutoScroll();
    setAutoScroll(false);
    setCurrentIndex(modelo_->index(fila, columna));
    setAutoScroll(desplazar);
}

void GridLista::marcar_fila(int fila)
{
    if (fila < 0 || fila >= modelo_->filas()) return;
    modelo_->marcar(fila, ultima_columna());
    poner_celda_actual(fila, ultima_columna());
}

void GridLista::ordenar_por(int columna)
{
    if (columna < 0 || columna >= modelo_->columnCount()) return;
    g_comun.sentido_orden = g_comun.sentido_orden == 1 ? 2 : 1;
    lector_->stop();
    try {
        modelo_->ordenar(columna, g_comun.sentido_orden == 1);
    } catch (const ErrorBD& e) {
        emit modelo_->error_lectura(e.descripcion());
        return;
    }
    modelo_->rayar(ultima_columna());
    if (modelo_->filas() > 0) poner_celda_actual(modelo_->filas() - 1, ultima_columna());
    emit ordenada();
}

} // namespace velmora
