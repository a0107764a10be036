#pragma once
// Ver_Citas: the list of appointments, by reminder day: from today on when it opens,
// searched by dates and property, or today's reminders; opens the chosen appointment
// or its property and prints the list shown.

#include "agenda/citas_datos.h"
#include "core/barra_opciones.h"
#include "core/cajas.h"
#include "core/pantalla.h"

class QAction;
class QCalendarWidget;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;

class Ver_Citas : public Pantalla {
    Q_OBJECT
public:
    explicit Ver_Citas(QWidget* padre = nullptr);

    QLabel* Label_Citas = nullptr;
    CajaTexto* Text_Fecha_Desde = nullptr;
    CajaTexto* Text_Fecha_Hasta = nullptr;
    Desplegable* Combo_Casa = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QPushButton* Command_Buscar = nullptr;
    QCalendarWidget* Calendario = nullptr;
    GridLista* grid_citas = nullptr; // column 0: the appointment's id; 7: its property's id (hidden)
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Ver_Ficha = nullptr;
    QToolButton* Boton_Ver_Casas = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QAction* Mostrar_Citas = nullptr;

    void buscar();
    void grid_citas_Click(int fila);
    void Ver_Ficha_Click();
    void Boton_Ver_Casas_Click();
    void Picture_Imprimir_Click();
    void Mostrar_Citas_Click();
    void Picture_Buscar_Click();
    void Calendario_DateClick(const QDate& dia);

    // What the list shows, for the printout.
    const SeleccionCitas& seleccion() const { return consulta_citas_; }

protected:
    void cargar() override;
    void activar() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void listar(const SeleccionCitas& s);
    void mostrar_calendario(CajaTexto* caja);

    BarraOpciones barra_;
    SeleccionCitas consulta_citas_;
};

} // namespace velmora
