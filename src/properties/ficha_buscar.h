#pragma once
// Ficha_Buscar: the property picker that other screens open beside their property
// box. It lists the active properties matching the owner's data or the exact
// reference and hands back the address of the row clicked.

#include "core/pantalla.h"
#include "properties/casas_datos.h"

#include <QAbstractTableModel>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace velmora {

// The picker's rows: the header row and one empty row when there is no result.
class ModeloBuscarCasas : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void poner(QVector<FilaBuscarCasa> filas);
    const QVector<FilaBuscarCasa>& filas() const { return filas_; }

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation o, int rol) const override;

private:
    QVector<FilaBuscarCasa> filas_;
};

class Ficha_Buscar : public Pantalla {
    Q_OBJECT
public:
    Ficha_Buscar();

    std::array<QLineEdit*, 8> Text_Vivienda{};
    std::array<QLabel*, 8> Label_Cliente{};
    QLabel* Label_Titulo = nullptr;
    QPushButton* Command_Buscar_Propietario = nullptr;
    QTableView* grid_buscar = nullptr;
    ModeloBuscarCasas* modelo = nullptr;

    // The address chosen in this opening ("" until a row is clicked).
    QString eleccion;

    void Command_Buscar_Propietario_Click();
    void grid_buscar_Click(const QModelIndex& indice);

protected:
    void cargar() override;
};

} // namespace velmora
