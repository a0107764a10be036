#pragma once
// Ficha_Buscar_Casas: "Buscar Viviendas por Preferencias", the active properties
// matching the features asked and, with a period, free of current rentals in it;
// from a row the user opens the card or the booking screen.

#include "core/barra_opciones.h"
#include "core/cajas.h"
#include "core/pantalla.h"

class QCalendarWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;
struct CriteriosBuscarCasas;

class Ficha_Buscar_Casas : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Buscar_Casas(QWidget* padre = nullptr);

    QLabel* Label_Cap = nullptr;
    QCalendarWidget* Calendario = nullptr;
    CajaTexto* Text_Fecha_Desde = nullptr;
    CajaTexto* Text_Fecha_Hasta = nullptr;
    QPushButton* Command_Restaurar = nullptr;
    Desplegable* Combo_Modo = nullptr;
    Desplegable* Combo_Tipo = nullptr;
    Desplegable* Combo_Poblacion = nullptr;
    CajaTexto* Text_M2 = nullptr;
    CajaTexto* Text_Habitaciones = nullptr;
    CajaTexto* Text_Baños = nullptr;
    CajaTexto* Text_Precio = nullptr;
    QCheckBox* Check_Aire = nullptr;
    QCheckBox* Check_Terraza = nullptr;
    QCheckBox* Check_Garaje = nullptr;
    QPushButton* Command_Buscar = nullptr;
    GridLista* grid_buscar = nullptr; // column 0: the property's id (hidden)
    QFrame* Frame_Opciones = nullptr;
    QLabel* Label_Alquilado = nullptr;
    QToolButton* Picture_Ver_Casa = nullptr;
    QToolButton* Picture_Alquilar = nullptr;
    QToolButton* Picture_Alquilar_Reservar = nullptr;

    void Calendario_DateClick(const QDate& dia);
    void Command_Restaurar_Click();
    void Command_Buscar_Click();
    void grid_buscar_Click(int fila);
    void Picture_Ver_Casa_Click();
    void alquilar_casa_seleccionada();

protected:
    void cargar() override;

private:
    BarraOpciones barra_;
    void rellenar_combos_buscar_casas();
    void preparar_grid_buscar_casas();
    // The criteria typed; nothing (after the message) when a number box is not a number.
    std::optional<CriteriosBuscarCasas> leer_criterios();
};

} // namespace velmora
