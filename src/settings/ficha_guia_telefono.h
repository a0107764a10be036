#pragma once
// Ficha_Guia_Telefono: the directory of useful telephone numbers and addresses,
// listed, searched by one column, added, changed and deleted.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

class GridLista;
struct EntradaGuia;

class Ficha_Guia_Telefono : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Guia_Telefono(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    std::array<CajaTexto*, 11> Text_Datos{};   // boxes 0 to 10
    CajaVariasLineas* Text_Datos_11 = nullptr; // notes
    QPushButton* Command_Nueva = nullptr;
    QPushButton* Command_Guardar = nullptr;
    QPushButton* Command_Modificar = nullptr;
    QPushButton* Command_Eliminar = nullptr;
    QWidget* Picture_Buscar = nullptr;
    CajaTexto* Text_Buscar = nullptr;
    Desplegable* Combo_Buscar = nullptr;
    QPushButton* Command_Todos = nullptr;
    GridLista* grid_guia = nullptr; // column 0: the entry's id (hidden)

    void Combo_Buscar_Click();
    void Command_Todos_Click();
    void grid_guia_Click(int fila);
    void Command_Nueva_Click();
    void Command_Guardar_Click();
    void Command_Modificar_Click();
    void Command_Eliminar_Click();

    QString id_guia; // entry of the row clicked last; "" before the first click

protected:
    void cargar() override;

private:
    void preparar_grid_guia();
    // Fills the grid with every entry, or with those whose `columna` holds `texto`.
    void rellenar_grid_guia(const QString& columna = QString(), const QString& texto = QString());
    void limpiar_campos_guia();
    void cargar_campos_guia(const EntradaGuia& e);
    EntradaGuia campos_guia() const;
    // False, the name box focused, when the name is missing or blanks: no entry is stored so.
    bool nombre_indicado();
    void modo_edicion(bool edicion);
};

} // namespace velmora
