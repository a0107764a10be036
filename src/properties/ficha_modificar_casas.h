#pragma once
// Ficha_Modificar_Casas: "Listado de Viviendas", the active properties with a
// one-field search over every property; from a row the user opens the card, rents
// the property or opens its rental, lists its receipts and prints the list.

#include "core/barra_opciones.h"
#include "core/cajas.h"
#include "core/pantalla.h"
#include "data/traspasos_listados.h"

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Modificar_Casas : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Modificar_Casas(QWidget* padre = nullptr);

    QLabel* Label4 = nullptr;
    QWidget* Picture_Buscar = nullptr;
    CajaTexto* Text_Buscar = nullptr;
    Desplegable* Combo_Buscar = nullptr;
    GridLista* grid_modificar = nullptr; // column 0: the property's id (hidden)
    QFrame* Frame_Opciones = nullptr;
    QToolButton* Picture_Ver_Casa = nullptr;
    QToolButton* Picture_Alquilar = nullptr;
    QToolButton* Picture_Ver_Alquiler = nullptr;
    QToolButton* Picture_Ver_Recibo = nullptr;
    QToolButton* Picture_Imprimir = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QAction* Mostrar_Todas = nullptr;
    QMenu* Menu = nullptr; // pop-up: Pagos_Clientes, Pagos_Propietarios
    QAction* Pagos_Clientes = nullptr;
    QAction* Pagos_Propietarios = nullptr;

    void Combo_Buscar_Click();
    void Text_Buscar_Enter();
    void Mostrar_Todas_Click();
    void grid_modificar_Click(int fila);
    void Picture_Ver_Casa_Click();
    void Picture_Alquilar_Click();
    void Picture_Ver_Alquiler_Click();
    void Pagos_a_Clientes();
    void Pagos_a_Propietarios();
    void imprimir_listado_viviendas();

protected:
    void cargar() override;

private:
    // A payments list with the chosen property's preset.
    void abrir_pagos(const QString& lista, PresetListado::Tipo tipo);
    BarraOpciones barra_;
    void preparar_grid_listado_casas();
    qint64 id_elegido() const;
    QString direccion_elegida() const;
};

} // namespace velmora
