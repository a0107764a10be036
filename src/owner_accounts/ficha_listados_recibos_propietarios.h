#pragma once
// Ficha_Listados_Recibos_Propietarios: the payments to owners, filtered by state, month,
// year and property; the chosen payment opens, prints its receipt, or leads to its
// property and current rental; the list prints as a page and exports to a spreadsheet.

#include "core/barra_opciones.h"
#include "core/cajas.h"
#include "core/pantalla.h"
#include "owner_accounts/pagos_propietarios_datos.h"

class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Listados_Recibos_Propietarios : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Listados_Recibos_Propietarios(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    Desplegable* Combo_Mes = nullptr;
    Desplegable* Combo_Años = nullptr;
    QPushButton* Command_Pagados = nullptr;
    QPushButton* Command_Pendientes = nullptr;
    Desplegable* Combo_Casas = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    GridLista* grid_pagos = nullptr;
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Picture_Ver_Casa = nullptr;
    QToolButton* Picture_Ver_Alquiler = nullptr;
    QToolButton* Picture_Modificar = nullptr;
    QToolButton* Picture_Ver_Recibo = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    QMenuBar* Menu = nullptr; // "Cerrar", "Mostrar Todos", "Exportar a Excel"

    // The filter of the last fill.
    const FiltroPagosPropietarios& filtro() const { return filtro_; }

    // Handlers.
    void Command_Pagados_Click();
    void Command_Pendientes_Click();
    void filtrar_pagos_propietarios();
    void Actualizar_Listado_Click();
    void Exportar_Excel_Click();
    void grid_pagos_Click(int fila);
    void Picture_Modificar_Click();
    void Picture_Ver_Casa_Click();
    void Picture_Ver_Alquiler_Click();
    void Picture_Ver_Recibo_Click();
    void Picture_Buscar_Click();
    void Picture_Imprimir_Click();

protected:
    void cargar() override;
    void activar() override;

private:
    void rellenar_grid_pagos_propietarios(const FiltroPagosPropietarios& f);
    void filtrar_estado(bool pagado);
    void completar_filas(int desde, int hasta);
    QString celda(int columna) const;

    FiltroPagosPropietarios filtro_;
    BarraOpciones barra_;
};

} // namespace velmora
