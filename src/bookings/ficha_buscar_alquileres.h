#pragma once
// Ficha_Buscar_Alquileres: the active properties free between two days clicked on a
// calendar (arrival, then departure); from a listed property the user opens its card,
// the booking screen, the notices, the agenda or its photo folder, and prints the list.

#include "core/barra_opciones.h"
#include "core/pantalla.h"

#include <QDate>

class QCalendarWidget;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Buscar_Alquileres : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Buscar_Alquileres(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QCalendarWidget* Calendario = nullptr;
    QLabel* Label_Fecha_Desde = nullptr;
    QLabel* Label_Fecha_Hasta = nullptr;
    QPushButton* Command_Select = nullptr; // "Borrar Fechas"
    QPushButton* Command_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QGroupBox* Frame_Estado = nullptr;
    QLabel* Label_Estado_Alquiler = nullptr;
    QLabel* Label_Estado_Reserva = nullptr;
    GridLista* grid_alquileres = nullptr; // column 0: the property's id (hidden)
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Ver_Ficha = nullptr;
    QToolButton* Picture_Alquiler_Reserva = nullptr;
    QToolButton* Picture_Reserva = nullptr;
    QToolButton* Picture_Ver_Info = nullptr;
    QToolButton* Picture_Avisos = nullptr;
    QToolButton* Picture_Ver_Fotos = nullptr;

    void Calendario_DateClick(const QDate& dia);
    void Command_Select_Click();
    void grid_alquileres_Click(int fila);
    void Ver_Ficha_Click();
    void Picture_Alquiler_Reserva_Click();
    void Picture_Reserva_Click();
    void Picture_Avisos_Click();
    void Picture_Ver_Info_Click();
    void Picture_Ver_Fotos_Click();
    void buscar_viviendas_disponibles();
    void imprimir_viviendas_libres();

    // The arrival day and the last night of the stay (the day before the departure
    // clicked); invalid while not chosen.
    QDate fecha_desde_busqueda, fecha_hasta_busqueda;

protected:
    void cargar() override;

private:
    BarraOpciones barra_;
    QDate llegada_lista_, salida_lista_; // the stay the grid's rows are free for
    void preparar_grid();
    void abrir_reserva();
};

} // namespace velmora
