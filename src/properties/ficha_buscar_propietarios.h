#pragma once
// Ficha_Buscar_Propietarios: the owner picker of a new property card. It lists
// the properties whose owner matches and hands back the id of the row chosen,
// whose owner the card then copies.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QLabel;
class QPushButton;

namespace velmora {

class GridLista;

class Ficha_Buscar_Propietarios : public Pantalla {
    Q_OBJECT
public:
    Ficha_Buscar_Propietarios();

    std::array<CajaTexto*, 8> Text_Cliente{};
    std::array<QLabel*, 8> Label_Cliente{};
    QPushButton* Command_Buscar = nullptr;
    GridLista* grid_buscar = nullptr;

    void Command_Buscar_Click();
    void grid_buscar_Click(int fila);
    void grid_buscar_DblClick(int fila);

protected:
    void cargar() override;
};

} // namespace velmora
