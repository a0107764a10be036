#pragma once
// The block of a client's wishes as the client card and the property finder show it:
// the two date boxes with "Restaurar", the lists and boxes of the property wanted, its
// three extras and "Buscar". Each screen places the block to its own plan and keeps
// its own calendar and search beside it.

#include "clients/clientes_servicios.h"
#include "core/cajas.h"

#include <QRect>
#include <array>

class QCheckBox;
class QPushButton;
class QWidget;

namespace velmora {

struct Cliente;

// Where a screen puts the wishes block, in twips, and how it dresses it.
struct PlanoDeseos {
    struct Rotulo {
        const char* nombre;
        QRect sitio;
    };
    std::array<Rotulo, 2> rotulos_fechas; // "Fecha Desde:", "Fecha Hasta:"
    std::array<QRect, 2> fechas;
    QRect restaurar;
    // Modo, Tipo, Población, M², Habitaciones, Baños and Precio Máx: caption and control.
    std::array<Rotulo, 7> rotulos;
    std::array<QRect, 7> controles;
    std::array<QRect, 3> casillas; // A/A, Terraza, Garaje
    QRect buscar;
    bool fechas_destacadas = false;  // date captions bold one point up, date boxes bold two up
    bool listas_del_programa = true; // the program's drop-down lists; false: Qt's own editable boxes
};

// The wishes block's controls; a screen that shows the block derives from it.
class ControlesDeseos {
public:
    CajaTexto* Text_Fecha_Desde = nullptr;
    CajaTexto* Text_Fecha_Hasta = nullptr;
    QPushButton* Command_Restaurar = nullptr;
    Desplegable* Combo_Modo = nullptr;
    Desplegable* Combo_Tipo = nullptr;
    Desplegable* Combo_Poblacion = nullptr;
    CajaTexto* Text_M2 = nullptr;
    CajaTexto* Text_Habitaciones = nullptr;
    CajaTexto* Text_Baños = nullptr; // objectName Text_Baños
    CajaTexto* Text_Precio = nullptr;
    QCheckBox* Check_Aire = nullptr;
    QCheckBox* Check_Terraza = nullptr;
    QCheckBox* Check_Garaje = nullptr;
    QPushButton* Command_Buscar = nullptr;

    // The wishes into the controls, and the controls' wishes as typed.
    void poner_deseos(const DeseosCliente& d);
    DeseosCliente deseos_de_controles() const;

    // "Restaurar" empties both date boxes.
    void Command_Restaurar_Click();

protected:
    // Creates the block on `padre` in the plan's order, which is its tab order.
    void crear_deseos(QWidget* padre, const PlanoDeseos& plano);
    // The lists' options ("Todo el Año", "Temporada"; the property types; the towns), none shown.
    void rellenar_listas_deseos();
};

// A stored client's wishes as the block shows them, and back into the client.
DeseosCliente deseos_de_cliente(const Cliente& k);
void poner_deseos_en_cliente(Cliente& k, const DeseosCliente& d);

} // namespace velmora
