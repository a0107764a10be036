/*
 * Shows a built month as a table and turns mouse events into day clicks. The model keeps the month
 * whole and answers each cell from it by role, three rows to a property: a title and two month
 * rows. The painter asks the model for Qt::UserRole to tell day cells from labels and titles, then
 * takes colour, picture and number from the other roles. The view adds no data of its own; it only
 * reports the row and column pressed.
 */
#include "occupancy/grid_ocupacion_dias.h"

#include "core/controles.h"
#include "core/grid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

namespace velmora {

namespace {

// A new QPixmap starts with undefined pixels, so the two fills must cover it entirely. The right
// half takes ancho - ancho / 2 so that an odd width leaves no gap: 15 would split into 7 and 8.
QPixmap dibujar_media(int ancho, int alto, const QColor& izquierda, const QColor& derecha)
{
    QPixmap p(ancho, alto);
    QPainter pintor(&p);
    pintor.fillRect(0, 0, ancho / 2, alto, izquierda);
    pintor.fillRect(ancho / 2, 0, ancho - ancho / 2, alto, derecha);
    return p;
}

// Day cells: the state's colour, the half-day picture over the whole cell, the number
// centred on top. The labels and title bands are drawn as any cell, on one line.
class PintorDias : public DelegadoUnaLinea {
public:
    using DelegadoUnaLinea::DelegadoUnaLinea;

    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const QVariant imagen = i.data(Qt::DecorationRole);
        // Title rows give no value for Qt::UserRole, so toBool() is false and they fall to the
        // base painter along with the label and id columns.
        if (i.column() == 0 || i.column() == ModeloOcupacion::COLUMNA_ID || !i.data(Qt::UserRole).toBool()) {
            DelegadoUnaLinea::paint(p, o, i);
            return;
        }
        p->save();
        p->fillRect(o.rect, i.data(Qt::BackgroundRole).value<QColor>());
        // The picture is stretched to the cell less one pixel on each side, so the state's colour
        // remains as a thin frame around it.
        if (imagen.isValid()) p->drawPixmap(o.rect.adjusted(1, 1, -1, -1), imagen.value<QPixmap>());
        p->setPen(i.data(Qt::ForegroundRole).value<QColor>());
        p->setFont(o.font);
        p->drawText(o.rect, Qt::AlignCenter, i.data(Qt::DisplayRole).toString());
        p->restore();
    }
};

} // namespace

const QPixmap& imagen_media(MediaDia media)
{
    static const QColor verde(0x3D, 0xED, 0x07), azul(0x01, 0x00, 0x80), rojo(0xD5, 0x1C, 0x00);
    // Indexed by the integer value of MediaDia, so the order here must follow the enum's. The
    // pixmaps are made on the first call, which needs the GUI application to exist already.
    static const QPixmap imagenes[] = {
        QPixmap(),
        dibujar_media(16, 15, verde, rojo), // libre_ocupada
        dibujar_media(18, 18, rojo, verde), // ocupada_libre
        dibujar_media(16, 15, verde, azul), // libre_ocupada_reservada
        dibujar_media(16, 15, azul, azul),  // ocupada_salida_reservada
        dibujar_media(18, 18, rojo, azul),  // alquilada_reservada
        dibujar_media(18, 18, azul, rojo),  // reservada_alquilada
    };
    return imagenes[int(media)];
}

ModeloOcupacion::ModeloOcupacion(QObject* padre) : QAbstractTableModel(padre) {}

void ModeloOcupacion::poner_mes(MesOcupacion m)
{
    // A full reset, because the new month may have another number of rows and every cell may
    // change.
    beginResetModel();
    mes_ = std::move(m);
    endResetModel();
}

void ModeloOcupacion::marcar_pulsada(int fila, int columna)
{
    if (!mes_) return;
    // Only the first click on a half day changes anything; later ones find `pulsada` set and cause
    // no repaint. Just the number's colour is announced as changed.
    if (DiaOcupacion* d = mes_->dia(fila, columna); d && d->media != MediaDia::Ninguna && !d->pulsada) {
        d->pulsada = true;
        const QModelIndex i = index(fila, columna);
        emit dataChanged(i, i, {Qt::ForegroundRole});
    }
}

int ModeloOcupacion::rowCount(const QModelIndex& p) const
{
    if (p.isValid()) return 0;
    return mes_ ? mes_->filas() : 1;
}

int ModeloOcupacion::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : COLUMNAS; }

QVariant ModeloOcupacion::data(const QModelIndex& i, int rol) const
{
    if (!i.isValid()) return {};
    const int fila = i.row(), col = i.column();
    const bool dia_col = col >= 1 && col <= 31;
    if (!mes_) {
        // The placeholder row before the first build.
        if (!dia_col) return {};
        switch (rol) {
        case Qt::UserRole: // drawn as the built days are, so two figures fit the narrow column
            return true;
        case Qt::DisplayRole: return QString::number(col);
        case Qt::BackgroundRole: return QColor(Qt::white);
        case Qt::ForegroundRole: return QColor(Qt::black);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        default: return {};
        }
    }
    const CasaOcupacion* casa = mes_->casa_de_fila(fila);
    if (!casa) return {};
    // Row 6 is a title (6 % 3 = 0), while rows 7 and 8 leave 1 and 2 and so read meses[0] and
    // meses[1] below.
    if (fila % 3 == 0) { // the title row, one band across the label and the days
        switch (rol) {
        case Qt::DisplayRole: return col == COLUMNA_ID ? QVariant() : QVariant(casa->titulo);
        case Qt::FontRole:
            if (col == 0) return letra(QStringLiteral("Segoe UI"), 12);
            return {};
        case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (dia_col) return colores_.libre;
            return {};
        case Qt::ForegroundRole: return QColor(Qt::black);
        default: return {};
        }
    }
    const FilaMes& f = casa->meses[fila % 3 - 1];
    if (col == 0) {
        if (rol == Qt::DisplayRole) return f.etiqueta;
        if (rol == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }
    if (col == COLUMNA_ID) return rol == Qt::DisplayRole ? QVariant(QString::number(casa->id)) : QVariant();
    // Columns count days from 1 and the array from 0: column 31 reads dias[30].
    const DiaOcupacion& d = f.dias[col - 1];
    switch (rol) {
    case Qt::UserRole: // a day cell, painted by the grid's own painter
        return true;
    case Qt::DisplayRole: return d.fecha.isValid() ? QString::number(d.numero()) : QString();
    case Qt::BackgroundRole:
        switch (d.estado) {
        case EstadoDia::Vacio: return QColor(Qt::white);
        case EstadoDia::Libre: return colores_.libre;
        case EstadoDia::Reservada: return colores_.reservada;
        case EstadoDia::Alquilada: return colores_.alquilada;
        }
        return {};
    case Qt::ForegroundRole: return QColor(d.letra_blanca() ? Qt::white : Qt::black);
    case Qt::DecorationRole:
        if (d.media == MediaDia::Ninguna) return {};
        return imagen_media(d.media);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
    }
}

// --- the view ---------------------------------------------------------------------------------

GridOcupacion::GridOcupacion(QWidget* padre) : QTableView(padre)
{
    // The view does not take ownership of a delegate set on it; the parent given here is what
    // deletes it.
    setItemDelegate(new PintorDias(this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without this the style's minimum width would stop the day columns from being made very
    // narrow.
    horizontalHeader()->setMinimumSectionSize(0);
    setFont(letra(QStringLiteral("Verdana"), 8.25));
    setWordWrap(false);
}

void GridOcupacion::mousePressEvent(QMouseEvent* e)
{
    QTableView::mousePressEvent(e);
    pulsado_ = e->button() == Qt::LeftButton ? indexAt(e->position().toPoint()) : QModelIndex();
}

void GridOcupacion::mouseReleaseEvent(QMouseEvent* e)
{
    QTableView::mouseReleaseEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    // Dragging from one cell to another gives no click, as the released index differs from the
    // pressed one.
    const bool clic = !tras_doble_ && e->button() == Qt::LeftButton && i.isValid() && i == pulsado_;
    tras_doble_ = false;
    pulsado_ = QModelIndex();
    if (clic) emit pulsada(i.row(), i.column());
}

void GridOcupacion::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    const QModelIndex i = indexAt(e->position().toPoint());
    // Qt sends press, release, double click, release. The first release has already emitted
    // `pulsada`; this flag silences the last one, and is set before the signal so that it holds
    // whatever the receiver does.
    tras_doble_ = true;
    if (e->button() == Qt::LeftButton && i.isValid()) emit doble_pulsada(i.row(), i.column());
}

} // namespace velmora
