#pragma once
// Ficha_Gastos_Generales: the general expenses of one property, newest first; a new
// expense takes the property's tenant, a stored one is changed, deleted or printed,
// and every expense of the property prints as one sheet.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Gastos_Generales : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Gastos_Generales(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QLabel* Label24 = nullptr;
    Desplegable* Combo_Casa = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QGroupBox* Frame_Gastos = nullptr;
    std::array<QLabel*, 5> Label_Gastos{};
    CajaTexto* Text_Cliente = nullptr;    // Text_Gastos(0)
    CajaTexto* Text_Fecha = nullptr;      // Text_Gastos(1)
    CajaTexto* Text_Titulo = nullptr;     // Text_Gastos(2)
    CajaFormato* Text_Concepto = nullptr; // Text_Gastos(3)
    CajaTexto* Text_Importe = nullptr;    // Text_Gastos(4)
    QToolButton* Picture_Buscar_Clientes = nullptr;
    QToolButton* Picture_Calendario = nullptr;
    QRadioButton* Option_Propietario = nullptr;
    QRadioButton* Option_Cliente = nullptr;
    QLabel* Label_Estado = nullptr;
    QPushButton* Command_Nuevo = nullptr;
    QPushButton* Command_Modificar = nullptr;
    QPushButton* Command_Guardar = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QPushButton* Command_Borrar = nullptr;
    QLabel* Label1 = nullptr;
    GridLista* grid_gastos = nullptr;
    QMenuBar* Menu = nullptr;

    qint64 id_casa_actual() const { return id_casa_; }
    qint64 id_cliente_actual() const { return id_cliente_; }
    qint64 id_gasto() const { return id_gasto_; }

    // Handlers.
    void Combo_Casa_Click();
    void grid_gastos_Click(int fila);
    void Command_Guardar_Click();
    void Command_Modificar_Click();
    void Command_Borrar_Click();
    void Command_Imprimir_Click();
    void Picture_Imprimir_Click();

protected:
    void cargar() override;
    void activar() override;

private:
    void listar_gastos();
    // Whether the box shows the chosen property; else the user is told to choose it.
    bool casa_a_la_vista();
    void preparar_nuevo_gasto();
    void mostrar_estado_alquiler();
    void limpiar_campos_gasto();
    void poner_cliente(qint64 id);
    void estado(const QString& texto, const QColor& color);

    qint64 id_casa_ = 0;
    qint64 id_cliente_ = 0;
    qint64 id_gasto_ = 0;       // the expense loaded; 0 in the new-expense state
    qint64 id_casa_preset_ = 0; // the id handed over with the preset address
    QString direccion_preset_;
    QString clave_tomada_; // the property preset already selected
};

} // namespace velmora
