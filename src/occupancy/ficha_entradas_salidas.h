#pragma once
// Ficha_Entradas_Salidas: the departures and arrivals of a chosen month in two lists,
// the property and client cards of a listed booking, and the printed pages.

#include "core/pantalla.h"
#include "occupancy/entradas_salidas_datos.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace velmora {

class Ficha_Entradas_Salidas : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Entradas_Salidas(QWidget* padre = nullptr);

    // Loads the month named in the two lists.
    void cargar_mes();

    QLabel* Label_Titulo = nullptr;
    QComboBox* Combo_Meses = nullptr;
    QComboBox* Combo_Año = nullptr;
    QLabel* Label_Mes_Actual = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTableWidget* grid_salidas = nullptr;
    QTableWidget* grid_entradas = nullptr;
    QGroupBox* Frame_Salidas = nullptr;
    QGroupBox* Frame_Entradas = nullptr;
    // Index 0 in Frame_Entradas, 1 in Frame_Salidas.
    QToolButton* Picture_Ver_Vivienda[2] = {};
    QToolButton* Picture_Ver_Cliente[2] = {};
    QToolButton* Picture_Imprimir_Salidas = nullptr;
    QToolButton* Picture_Imprimir_Entradas = nullptr;

    // Hidden columns: 0 the booking's id, 6 the property's, 7 the client's.
    static constexpr int COL_ID = 0, COL_ID_CASA = 6, COL_ID_CLIENTE = 7;

protected:
    void cargar() override;

private:
    void preparar_grids();
    void preparar_grid(QTableWidget* g, bool salidas);
    void rellenar(QTableWidget* g, const QVector<FilaEntradaSalida>& filas);
    void grid_Click(QTableWidget* g, int fila);
    void Picture_Ver_Vivienda_Click();
    void Picture_Ver_Cliente_Click();
    void imprimir_lista(bool salidas);
    void Command_Imprimir_Click();

    int marcada_[2] = {-1, -1};   // the highlighted row of each grid (0 departures, 1 arrivals)
};

} // namespace velmora
