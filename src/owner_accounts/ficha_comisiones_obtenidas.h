#pragma once
// Ficha_Comisiones_Obtenidas: the fees earned in a month or a year, on client receipts
// and on owner payments, each list with its total.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QGroupBox;
class QLabel;

namespace velmora {

class GridLista;

class Ficha_Comisiones_Obtenidas : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Comisiones_Obtenidas(QWidget* padre = nullptr);

    Desplegable* Combo_Mes = nullptr;
    Desplegable* Combo_Año = nullptr;
    QGroupBox* Frame_Recibos_Clientes = nullptr;
    QGroupBox* Frame_Recibos_Propietarios = nullptr;
    GridLista* grid_clientes = nullptr;
    GridLista* grid_propietarios = nullptr;
    std::array<QLabel*, 2> Label_Honorarios{};

    // Both lists for the month and year of the boxes (a year chosen from its list).
    void calcular_comisiones();

protected:
    void cargar() override;
};

} // namespace velmora
