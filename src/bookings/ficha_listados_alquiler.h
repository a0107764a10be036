#pragma once
// Ficha_Listados_Alquiler: the current rentals and the reservations, each in its grid,
// filtered by property or client, with the row's booking, property and client a
// click away, and the list on show printed.

#include "bookings/reservas_datos.h"
#include "core/barra_opciones.h"
#include "core/cajas.h"
#include "core/pantalla.h"

class QFrame;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Listados_Alquiler : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Listados_Alquiler(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    Desplegable* Combo_Casas = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    Desplegable* Combo_Clientes = nullptr;
    QToolButton* Picture_Buscar_Clientes = nullptr;
    QPushButton* Command_Mostrar = nullptr;
    GridLista* grid_alquileres = nullptr;
    GridLista* grid_reservas = nullptr;
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Picture_Ver_Casa = nullptr;
    QToolButton* Picture_Ver_Alquiler = nullptr;
    QToolButton* Picture_Ver_Reserva = nullptr;
    QToolButton* Picture_Ver_Cliente = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QMenuBar* Menu = nullptr; // "Cerrar", "Actualizar Listado"

    // Shows the property in Combo_Casas (its item by id, else the address as text)
    // without filtering the lists.
    void mostrar_casa(qint64 id_casa, const QString& direccion);

    void Imprimir_Alquileres();
    void Imprimir_Reservas();

    // Handlers.
    void Actualizar_Click();
    void Combo_Casas_Click();
    void filtrar_casa(qint64 id);
    void Combo_Clientes_Click(int indice);
    void Command_Mostrar_Click();
    void grid_Click(GridLista* grid, int fila);
    void Ver_Alquiler();
    void Ver_Reserva();
    void Picture_Ver_Casa_Click();
    void Picture_Ver_Cliente_Click();
    void Picture_Buscar_Click();
    void Picture_Buscar_Clientes_Click();
    void Picture_Imprimir_Click();

protected:
    void cargar() override;
    void activar() override;

private:
    void rellenar_listados_alquileres();
    void rellenar(GridLista* grid, TablaReserva t, const FiltroListado& f);
    void filtrar(const FiltroListado& f);
    void imprimir(GridLista* grid, const QString& titulo);

    FiltroListado filtro_alquileres_;
    FiltroListado filtro_reservas_;
    QString cliente_visto_; // client preset already taken over
    BarraOpciones barra_;
};

} // namespace velmora
