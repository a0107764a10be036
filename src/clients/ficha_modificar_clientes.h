#pragma once
// Ficha_Modificar_Clientes: the client list. Opens on the active clients; shows all,
// active or inactive ones, or searches one column; from the chosen row it opens the
// client's card, a new booking, the current rental, the receipts and the calls log,
// and prints the list.

#include "core/barra_opciones.h"
#include "core/cajas.h"
#include "core/pantalla.h"

#include <functional>

class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class QProgressBar;
class QToolButton;

namespace velmora {

class Cursor;
class GridLista;
enum class FiltroClientes;

class Ficha_Modificar_Clientes : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Modificar_Clientes(QWidget* padre = nullptr);

    QMenuBar* Menu = nullptr;
    QAction* Cerrar = nullptr;
    QAction* Todos = nullptr;
    QAction* Activos = nullptr;
    QAction* Inactivos = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label_Buscar = nullptr;
    CajaTexto* Text_Cliente = nullptr;
    Desplegable* Combo_Buscar = nullptr;
    // ID (hidden), Fecha, Nombre, Apellidos, Población, Provincia, DNI, Teléfono(s),
    // Email (hidden), and the inactive mark (hidden).
    GridLista* grid_modificar_clientes = nullptr;
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Picture_Ver_Cliente = nullptr;
    QToolButton* Picture_Alquilar = nullptr;
    QToolButton* Picture_Ver_Alquiler = nullptr;
    QToolButton* Picture_Ver_Recibo = nullptr;
    QToolButton* Picture_Citas = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    void Todos_Click();
    void Activos_Click();
    void Inactivos_Click();
    void Combo_Buscar_Click();
    void Text_Cliente_Enter();
    void grid_modificar_clientes_Click(int fila);
    void Picture_Ver_Cliente_Click();
    void Picture_Alquilar_Click();
    void Picture_Ver_Alquiler_Click();
    void Picture_Ver_Recibo_Click();
    void Picture_Citas_Click();
    void Picture_Imprimir_Click();

protected:
    void cargar() override;

private:
    void preparar_grid();
    void listar(FiltroClientes filtro);
    void buscar();
    void colorear_inactivos(int desde, int hasta);
    void llenar(const std::function<Cursor()>& abrir, bool callar);
    qint64 id_fila() const; // the chosen row's client, 0 for none

    BarraOpciones barra_;
};

} // namespace velmora
