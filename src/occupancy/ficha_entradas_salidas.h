#pragma once
// Ficha_Entradas_Salidas: the departures and arrivals of a chosen month in two lists,
// the property and client cards of a listed booking, and the printed pages.

#include "core/cajas.h"
#include "core/pantalla.h"
#include "occupancy/entradas_salidas_datos.h"

class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolButton;

namespace velmora {

class Ficha_Entradas_Salidas : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Entradas_Salidas(QWidget* padre = nullptr);

    // Loads the month named in the two lists.
    void cargar_mes();

    QLabel* Label_Titulo = nullptr;
    Desplegable* Combo_Meses = nullptr;
    Desplegable* Combo_Año = nullptr;
    QLabel* Label_Mes_Actual = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTableView* grid_salidas = nullptr;
    QTableView* grid_entradas = nullptr;
    QGroupBox* Frame_Salidas = nullptr;
    QGroupBox* Frame_Entradas = nullptr;
    // Index 0 in Frame_Entradas, 1 in Frame_Salidas.
    QToolButton* Picture_Ver_Vivienda[2] = {};
    QToolButton* Picture_Ver_Cliente[2] = {};
    QToolButton* Picture_Imprimir_Salidas = nullptr;
    QToolButton* Picture_Imprimir_Entradas = nullptr;

    // Hidden columns: 0 the booking's id, 6 the property's, 7 the client's.
    static constexpr int COL_ID = 0, COL_ID_CASA = 6, COL_ID_CLIENTE = 7;
    // The grid's model: one row per booking (one empty row when none), the stripes and
    // its own highlighted row.
    class Modelo;

protected:
    void cargar() override;

private:
    void preparar_grids();
    void grid_Click(QTableView* g, int fila);
    void Picture_Ver_Vivienda_Click();
    void Picture_Ver_Cliente_Click();
    void imprimir_lista(bool salidas);
    void Command_Imprimir_Click();

    Modelo* modelo_salidas_ = nullptr;
    Modelo* modelo_entradas_ = nullptr;
};

} // namespace velmora
