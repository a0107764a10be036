#pragma once
// Ficha_Borrar_Casas: "Activar / Desactivar Inmuebles", every property listed,
// withdrawn ones in red; a click offers to deactivate or to activate it again.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;

namespace velmora {

class Cursor;
class GridLista;

class Ficha_Borrar_Casas : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Borrar_Casas(QWidget* padre = nullptr);

    QLabel* Label5 = nullptr;
    QFrame* Contenido_Casas = nullptr;
    QFrame* Picture_Buscar = nullptr;
    CajaTexto* Text_Vivienda = nullptr;
    Desplegable* Combo_Buscar = nullptr;
    GridLista* grid_borrar = nullptr;
    QGroupBox* Frame_Borrar = nullptr;
    QLabel* Label_Texto_Borrar = nullptr;
    QToolButton* Boton_Acepta_Borrar = nullptr;
    QToolButton* Boton_Cancela_Borrar = nullptr;
    QGroupBox* Frame_Activa = nullptr;
    QLabel* Label_Activa = nullptr;
    QToolButton* Boton_Activa_Acepta = nullptr;
    QToolButton* Boton_Activa_Cancela = nullptr;

    void Combo_Buscar_Click();
    void grid_borrar_Click(int fila, int columna_pulsada);
    void Boton_Acepta_Borrar_Click();
    void Boton_Activa_Acepta_Click();

    // The property named in the panel shown; 0 when none.
    qint64 casa_elegida() const { return id_elegida_; }

protected:
    void cargar() override;

private:
    void cargar_todas_casas();
    void rellenar_grid_borrar_casas(const std::function<Cursor()>& abrir);
    void ocultar_paneles();

    qint64 id_elegida_ = 0;
};

} // namespace velmora
