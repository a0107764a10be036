#pragma once
// Resumen_Casas: the current rentals of active properties on the twelve months of a
// year, with their start and end marks; a click on a row's December cell adds the
// months of its rental's final year; "Imprimir" prints the grid, "Leyenda" explains it.

#include "core/pantalla.h"
#include "occupancy/ocupacion_anual_datos.h"

#include <QModelIndex>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;

namespace velmora {

class Resumen_Casas : public Pantalla {
    Q_OBJECT
public:
    explicit Resumen_Casas(QWidget* padre = nullptr);

    const QVector<FilaAnual>& filas() const { return filas_; }

    QLabel* Label_Titulo = nullptr;
    QTableView* grid_grafico = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QPushButton* Command_Leyenda = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QFrame* Frame_Leyenda = nullptr;
    QToolButton* Picture_Cerrar = nullptr;
    QTableWidget* grid_leyenda[2] = {};

protected:
    void cargar() override;
    // The screen has no key handling: Esc does not close it.
    bool cierre_por_teclado() const override { return false; }

private:
    void preparar_grid_ocupacion();
    void cargar_ocupacion_anual();
    void grid_grafico_Click(const QModelIndex& celda);
    void preparar_leyenda();
    void imprimir_ocupacion_anual();

    QVector<FilaAnual> filas_;
    class Modelo;
    Modelo* modelo_ = nullptr;
};

} // namespace velmora
