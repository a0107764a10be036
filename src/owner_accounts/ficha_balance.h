#pragma once
// Ficha_Balance: what the owner of a property earned (payments) and was charged
// (expenses paid by the owner) in a month or a year, with the totals and the
// difference, and its printable page.

#include "core/cajas.h"
#include "core/pantalla.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Balance : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Balance(QWidget* padre = nullptr);

    Desplegable* Combo_Casas = nullptr; // active properties, id as data
    QToolButton* Picture_Buscar = nullptr;
    Desplegable* Combo_Mes = nullptr;
    Desplegable* Combo_Año = nullptr;
    QPushButton* Command_Mostrar = nullptr;
    QGroupBox* Frame_Recibos_Clientes = nullptr;
    QGroupBox* Frame_Recibos_Propietarios = nullptr;
    GridLista* grid_propietarios = nullptr;
    GridLista* grid_gastos = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QLabel* Label_Ganancias = nullptr;
    QLabel* Label_Gastos = nullptr;
    QLabel* Label_Total = nullptr;

    qint64 id_casa() const { return id_casa_; }
    void Combo_Casas_Click();
    // The property the box shows (its item, else by address; none: 0) becomes the one shown.
    void tomar_casa_mostrada();
    // Fills both lists of the property the box shows; false when one of the three is missing.
    bool Command_Mostrar_Click();
    void Command_Imprimir_Click();
    // The page of what the lists and totals show.
    QString pagina_balance() const;

protected:
    void cargar() override;
    void activar() override;

private:
    qint64 id_casa_ = 0;
};

} // namespace velmora
