#pragma once
// Ficha_Ocupacion_Dias: the day-by-day occupancy of the season properties for a month
// and the next, the booking panel that takes an arrival and a departure day to the
// booking screen, and the details panel of a day on which bookings arrive or leave.

#include "core/cajas.h"
#include "core/pantalla.h"
#include "occupancy/grid_ocupacion_dias.h"
#include "occupancy/ocupacion_dias_datos.h"

#include <array>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velmora {

struct PlanoSeccion;

class Ficha_Ocupacion_Dias : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Ocupacion_Dias(QWidget* padre = nullptr);

    // The grid build for the month and year shown in the lists.
    void construir_calendario_ocupacion();

    const EleccionDias& eleccion() const { return eleccion_; }
    const ModeloOcupacion& modelo() const { return *modelo_; }

    QMenuBar* Menu = nullptr;
    QAction* Cerrar = nullptr;
    QAction* Actualizar = nullptr;

    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Libre = nullptr;
    QLabel* Label_Reservada = nullptr;
    QLabel* Label_Alquilada = nullptr;
    QLabel* Label_Mes = nullptr;
    Desplegable* Combo_Mes = nullptr;
    QLabel* Label_Año = nullptr;
    Desplegable* Combo_Año = nullptr;
    QLabel* Label_Mes_Inicio = nullptr;
    GridOcupacion* grid_ocupacion = nullptr;
    QFrame* Picture_Ocupacion = nullptr;
    QLabel* Label_Cargando = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // The booking panel.
    QGroupBox* Frame_Reservar = nullptr;
    QLabel* Label_Reserva = nullptr;
    QLabel* Label_Fecha_Desde_R = nullptr;
    QLabel* Label_Fecha_Hasta_R = nullptr;
    QPushButton* Command_Añadir = nullptr;
    QPushButton* Command_Restablecer = nullptr;
    QToolButton* Picture_AlquilarReservar = nullptr;
    QLabel* Label_Alq_Res = nullptr;

    // The details panel: the upper section (arriving, or the only booking) and the lower one.
    QGroupBox* Frame_Detalles = nullptr;
    QLabel* Label_Fecha_Entrada = nullptr;
    QLabel* Label_Entrada_Salida = nullptr;
    QLabel* Label_Cliente_Entrada = nullptr;
    QToolButton* Picture_Cliente_Entrada = nullptr;
    QLabel* Label_Cliente_PictureS = nullptr;
    QToolButton* Picture_Reserva_Entrada = nullptr;
    QLabel* Label_Modificar_PictureS = nullptr;
    QPushButton* Command_Cancelar_Entrada = nullptr;
    QLabel* Label_id_Entrada = nullptr;
    QLabel* Label_IdCliente_Entrada = nullptr;
    QFrame* Line1 = nullptr;

    QLabel* Label_Salida_Entrada = nullptr;
    QLabel* Label_Fecha_Salida = nullptr;
    QLabel* Label_Cliente_Salida = nullptr;
    QToolButton* Picture_Cliente_Salida = nullptr;
    QLabel* Label_Cliente_PictureE = nullptr;
    QToolButton* Picture_Reserva_Salida = nullptr;
    QLabel* Label_Modificar_PictureE = nullptr;
    QPushButton* Command_Cancelar_Salida = nullptr;
    QLabel* Label_id_Salida = nullptr;
    QLabel* Label_IdCliente_Salida = nullptr;
    QFrame* Line2 = nullptr;

protected:
    void cargar() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // One section of the details panel.
    struct Seccion {
        QLabel* entrada; // "Fecha Entrada: "
        QLabel* salida;  // "Fecha Salida: "
        QLabel* cliente;
        QToolButton* ver_cliente;
        QToolButton* modificar;
        QPushButton* eliminar; // its tooltip names the booking's kind
        QLabel* id;
        QLabel* id_cliente;
        QFrame* linea;
    };
    Seccion seccion(bool arriba) const;

    // The screen's parts, built in their tab order.
    void crear_menu();
    void crear_leyendas(QWidget* c);
    void crear_listas_mes(QWidget* c);
    void crear_grid(QWidget* c);
    void crear_panel_reservar(QWidget* c);
    void crear_boton_alquilar_reservar(QWidget* c);
    void crear_panel_detalles(QWidget* c);
    // One section of the details panel; `rotulo_ver` and `rotulo_modificar` take its buttons' captions.
    Seccion crear_seccion(QWidget* d, const PlanoSeccion& p, QLabel*& rotulo_ver, QLabel*& rotulo_modificar);

    void Combo_Mes_Click();
    void grid_ocupacion_Click(int fila, int columna);
    void grid_ocupacion_DblClick(int fila, int columna);
    void Command_Añadir_Click();
    void Command_Restablecer_Click();
    void Picture_AlquilarReservar_Click();
    void eliminar_seccion(bool arriba);
    void modificar_seccion(bool arriba);
    void ver_cliente_seccion(bool arriba);

    void mostrar_detalles(const EleccionDias::PedirDetalles& p);
    // `cliente`: the booking's client's name, as read.
    void llenar_seccion(const Seccion& s, const SeccionDetalles& d, const QString& cliente);
    void vaciar_seccion(const Seccion& s);
    void mostrar_botones(bool ver);
    // Shows the panels, labels and the picture button as the choice leaves them.
    void mostrar_eleccion();
    void colocar();

    ModeloOcupacion* modelo_ = nullptr;
    EleccionDias eleccion_;
    ColoresOcupacion colores_;
    bool construyendo_ = false;
};

} // namespace velmora
