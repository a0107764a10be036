#pragma once
// Ficha_Buscar: the property picker that other screens open beside their property
// box. It lists the active properties matching the owner's data or the exact
// reference and hands back the address of the row clicked.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QLabel;
class QPushButton;

namespace velmora {

class GridLista;

class Ficha_Buscar : public Pantalla {
    Q_OBJECT
public:
    Ficha_Buscar();

    std::array<CajaTexto*, 8> Text_Vivienda{};
    std::array<QLabel*, 8> Label_Cliente{};
    QLabel* Label_Titulo = nullptr;
    QPushButton* Command_Buscar_Propietario = nullptr;
    GridLista* grid_buscar = nullptr;

    // The address chosen in this opening ("" until a row is clicked).
    QString eleccion;

    void Command_Buscar_Propietario_Click();
    void grid_buscar_Click(int fila);

protected:
    void cargar() override;
    void activar() override { eleccion.clear(); }
};

} // namespace velmora
