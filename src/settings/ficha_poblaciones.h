/*
 * Declares a settings screen that edits two linked lists, provinces and the towns under them. Its
 * widgets are public pointers that start null, and each button, list and combo has its own click
 * handler. The private helpers refill one list or switch one panel's mode, so a handler can change
 * one panel without touching the other.
 */
#pragma once
// Ficha_Poblaciones: provinces and towns, each panel with its list, its boxes and
// its add / edit modes. List items carry the row's id.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class Ficha_Poblaciones : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Poblaciones(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    QGroupBox* Frame_Provincias = nullptr;
    QListWidget* List_Provincias = nullptr;
    // The braces set all three pointers to null; without them the array would start with
    // indeterminate values.
    std::array<QLabel*, 3> Label_Opcion{};
    CajaTexto* Text_Provincia = nullptr;
    QPushButton* Command_Guardar_Provincia = nullptr;
    QPushButton* Command_Modificar_Provincia = nullptr;
    QPushButton* Command_Eliminar_Provincia = nullptr;
    QPushButton* Command_Añadir_Provincia = nullptr;
    QGroupBox* Frame_Poblaciones = nullptr;
    QListWidget* List_Poblaciones = nullptr;
    Desplegable* Combo_Provincia = nullptr;
    CajaTexto* Text_Poblacion = nullptr;
    QPushButton* Command_Guardar_Poblacion = nullptr;
    QPushButton* Command_Modificar_Poblacion = nullptr;
    QPushButton* Command_Eliminar_Poblacion = nullptr;
    QPushButton* Command_Añadir_Poblacion = nullptr;

    void List_Provincias_Click();
    void Command_Añadir_Provincia_Click();
    void Command_Guardar_Provincia_Click();
    void Command_Modificar_Provincia_Click();
    void Command_Eliminar_Provincia_Click();
    void Combo_Provincia_Click();
    void List_Poblaciones_Click();
    void Command_Añadir_Poblacion_Click();
    void Command_Guardar_Poblacion_Click();
    void Command_Modificar_Poblacion_Click();
    void Command_Eliminar_Poblacion_Click();

protected:
    void cargar() override;

private:
    void rellenar_provincias();
    // Takes the province's name, not its id, because town rows store that name as text.
    void rellenar_poblaciones(const QString& provincia);
    void modo_provincias(bool edicion);
    void modo_poblaciones(bool edicion);
};

} // namespace velmora
