#pragma once
// Ficha_Buscar_Clientes: the client picker. A double click hands the client over
// (id_cliente_preseleccionado, nombre_cliente_preseleccionado,
// telefono_cliente_preseleccionado) and hides the picker, which keeps its criteria
// and results for the next opening; "Añadir Cliente" adds one through the card.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QAction;
class QCloseEvent;
class QLabel;
class QMenuBar;
class QPushButton;

namespace velmora {

class GridLista;

class Ficha_Buscar_Clientes : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Buscar_Clientes(QWidget* padre = nullptr);

    // 0 Nombre, 1 Dirección, 2 Apellidos, 3 Población, 4 Teléfono, 5 Provincia, 6 D.N.I, 7 C.P.
    std::array<CajaTexto*, 8> Text_Cliente{};
    std::array<QLabel*, 8> Label_Cliente{};
    QLabel* Label6 = nullptr;
    GridLista* grid_buscar = nullptr; // ID (hidden), Nombre, Apellidos, DNI, Poblacion, Telefono
    QPushButton* Command_Buscar = nullptr;
    QPushButton* Command_Nuevo = nullptr;
    QMenuBar* Menu = nullptr;
    QAction* Salir = nullptr;

    void Command_Buscar_Click();
    void grid_buscar_Click(int fila);
    void grid_buscar_DblClick(int fila);
    void Command_Nuevo_Click();
    void Salir_Click();
    void preparar_grid_clientes();

protected:
    void cargar() override;
};

} // namespace velmora
