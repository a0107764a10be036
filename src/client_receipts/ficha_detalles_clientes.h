#pragma once
// Ficha_Detalles_Clientes: one month of client receipts side by side (collected,
// pending, and the current rentals without a receipt yet), with the month's bulk
// issue, its printed receipts and its hand-over to the SEPA remittances.

#include "client_receipts/recibos_mes_datos.h"
#include "core/cajas.h"
#include "core/pantalla.h"

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Detalles_Clientes : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Detalles_Clientes(QWidget* padre = nullptr);
    ~Ficha_Detalles_Clientes() override;

    QLabel* Label1 = nullptr;
    Desplegable* Combo_Mes = nullptr;
    Desplegable* Combo_Año = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QLabel* Label_Mes = nullptr;
    QPushButton* Command_Emitir = nullptr;
    QLabel* Label_Emitidos = nullptr;
    QLabel* Label_Pendiente = nullptr;
    QLabel* Label2 = nullptr;
    GridLista* Grid_Cobrados = nullptr;
    GridLista* Grid_Pendientes = nullptr;
    GridLista* Grid_No_Emitidos = nullptr;
    QMenuBar* Menu = nullptr;
    QAction* Actualizar = nullptr;
    QAction* Crear_Remesa = nullptr;

    // Fills the three lists with month `mes` and year `anio`.
    void detalles_recibos(const QString& mes, const QString& anio);

protected:
    void cargar() override;
    void activar() override;

private:
    void iniciar_detalles();
    void mostrar_mes_elegido();
    void emitir_todos_recibos();
    void imprimir();
    void crear_remesa();
};

} // namespace velmora
