#pragma once
// Ficha_Detalles_Propietarios: for one month, the properties rented on its first day
// sorted into payments to the owner paid, payments not paid and no payment yet; each
// row opens the payment, or a new one for that property, month and year.

#include "core/cajas.h"
#include "core/pantalla.h"

class QLabel;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Detalles_Propietarios : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Detalles_Propietarios(QWidget* padre = nullptr);
    ~Ficha_Detalles_Propietarios() override;

    Desplegable* Combo_Mes = nullptr;
    Desplegable* Combo_Año = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QLabel* Label_Mes = nullptr;
    GridLista* Grid_Cobrados = nullptr;
    GridLista* Grid_Pendientes = nullptr;
    GridLista* Grid_No_Emitidos = nullptr;

    void detalles_recibos(const QString& mes, const QString& anio);
    void Actualizar_Click();
    void Picture_Imprimir_Click();

protected:
    void cargar() override;

private:
    void mostrar_mes();
    void abrir_pago(GridLista* g, int fila);
    void nuevo_pago(int fila);
};

} // namespace velmora
