#pragma once
// Ficha_Listados_Contratos: the recorded contracts, all or one property's, with the
// way to each one's property, client, reassignment and document.

#include "core/barra_opciones.h"
#include "core/cajas.h"
#include "core/pantalla.h"

class QAction;
class QFrame;
class QLabel;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Listados_Contratos : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Listados_Contratos(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QLabel* Label_Vivienda = nullptr;
    Desplegable* Combo_Casas = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    GridLista* grid_contratos = nullptr;
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Picture_Ver_Casa = nullptr;
    QToolButton* Picture_Ver_Cliente = nullptr;
    QToolButton* Picture_Modificar = nullptr;
    QToolButton* Picture_Word = nullptr;
    QAction* Mostrar_Todos = nullptr;

    void Combo_Casas_Click();
    void Mostrar_Todos_Click();
    void grid_contratos_Click(int fila);
    void Picture_Buscar_Click();
    void Picture_Ver_Casa_Click();
    void Picture_Ver_Cliente_Click();
    void Picture_Modificar_Click();
    void Picture_Word_Click();

protected:
    void cargar() override;
    void activar() override;

private:
    // The contracts of property `id_casa` (0: all), the list emptied first.
    void rellenar_lista_contratos(qint64 id_casa);
    QString celda(int columna) const; // of the current row

    BarraOpciones barra_;
};

} // namespace velmora
