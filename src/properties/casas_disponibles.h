#pragma once
// Casas_Disponibles: "Listado de Inmuebles Disponibles", the active properties
// without a current rental, with their reservations counted; from a row the user
// opens the card, the booking screen, the agenda or the photo folder.

#include "core/barra_opciones.h"
#include "core/pantalla.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;

class Casas_Disponibles : public Pantalla {
    Q_OBJECT
public:
    explicit Casas_Disponibles(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QPushButton* Command_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    GridLista* grid_casas = nullptr; // column 0: the property's id (hidden)
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Picture_Ver_Casa = nullptr;
    QToolButton* Picture_Alquilar = nullptr;
    QToolButton* Picture_Ver_Reservas = nullptr;
    QToolButton* Picture_Agenda = nullptr;
    QToolButton* Picture_Fotos = nullptr;

    void grid_casas_Click(int fila);
    void Picture_Ver_Casa_Click();
    void Picture_Alquilar_Click();
    void Picture_Agenda_Click();
    void Picture_Fotos_Click();
    void imprimir_casas_disponibles();

protected:
    void cargar() override;

private:
    BarraOpciones barra_;
};

} // namespace velmora
