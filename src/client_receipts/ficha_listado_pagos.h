#pragma once
// Ficha_Listado_Pagos: the client receipts and invoices, filtered by month and year,
// property, state or kind, with the chosen receipt, its property and its client a
// click away, and the list printed as a page or exported to a spreadsheet.

#include "client_receipts/listado_pagos_datos.h"
#include "core/barra_opciones.h"
#include "core/cajas.h"
#include "core/pantalla.h"

class QAction;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;
struct ColumnaLista;

// The list's columns (the query's, in its order), for the grid and its benches.
QVector<ColumnaLista> columnas_listado_pagos();

class Ficha_Listado_Pagos : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Listado_Pagos(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    Desplegable* Combo_Mes = nullptr;
    Desplegable* Combo_Años = nullptr;
    Desplegable* Combo_Casas = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QPushButton* Command_Pagados = nullptr;
    QPushButton* Command_Pendientes = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    GridLista* grid_pagos = nullptr;
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Picture_Ver_Casa = nullptr;
    QToolButton* Picture_Ver_Cliente = nullptr;
    QToolButton* Picture_Modificar = nullptr;
    QToolButton* Picture_Ver_Recibo = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    QMenuBar* Menu = nullptr;
    QAction* Mostrar_Recibos = nullptr;
    QAction* Mostrar_Facturas = nullptr;
    QAction* Actualizar_Listado = nullptr;
    QAction* Exportar_Excel = nullptr;

    // Fills the list with the receipts of a filter (the current month and year when none).
    void modificar_pagos(const std::optional<FiltroPagos>& f = std::nullopt);

protected:
    void cargar() override;
    void activar() override;

private:
    void filtro_estado(FiltroPagos f);
    void filtrar_listado_pagos();
    void fila_pulsada(int fila);
    void ver_recibo();
    qint64 id_fila(int columna) const;

    std::optional<FiltroPagos> preset_;
    BarraOpciones barra_;
};

} // namespace velmora
