#pragma once
// The day grid of Ficha_Ocupacion_Dias: a table model over the month built by
// ocupacion_dias_datos (33 columns: the row label, the days 1 to 31, the hidden
// property id), the view that paints its cells with their half-day pictures, and the
// colours and pictures of the day states.

#include "occupancy/ocupacion_dias_datos.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPixmap>
#include <QTableView>
#include <optional>

namespace velmora {

// The day-state colours of the screen.
struct ColoresOcupacion {
    QColor libre{61, 236, 7};
    QColor reservada{0, 0, 128};
    QColor alquilada{192, 0, 0};
};

// A half-day picture (our own drawing: the state before the change on the left, after
// it on the right); a null pixmap for MediaDia::Ninguna.
const QPixmap& imagen_media(MediaDia media);

class ModeloOcupacion : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int COLUMNAS = 33;
    static constexpr int COLUMNA_ID = 32;

    explicit ModeloOcupacion(QObject* padre = nullptr);

    // Before the first build: one row holding the numbers 1 to 31.
    bool construido() const { return mes_.has_value(); }
    const MesOcupacion* mes() const { return mes_ ? &*mes_ : nullptr; }
    void poner_mes(MesOcupacion m);
    void poner_colores(const ColoresOcupacion& c) { colores_ = c; }
    // A half day clicked shows its number in black from then on.
    void marcar_pulsada(int fila, int columna);

    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int rol = Qt::DisplayRole) const override;

private:
    std::optional<MesOcupacion> mes_;
    ColoresOcupacion colores_;
};

// The grid view: a click is a press and a release on the same cell (the release that
// ends a double click is not a second click).
class GridOcupacion : public QTableView {
    Q_OBJECT
public:
    explicit GridOcupacion(QWidget* padre = nullptr);

signals:
    void pulsada(int fila, int columna);
    void doble_pulsada(int fila, int columna);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QModelIndex pulsado_;
    bool tras_doble_ = false;
};

} // namespace velmora
