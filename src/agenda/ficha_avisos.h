#pragma once
// Ficha_Avisos: dated notices about a property, each optionally linked to a client:
// recorded, listed by property or by due date, reason and state, changed and deleted;
// from a loaded notice the property card, the client card or the current rental of
// that property and client open.

#include "core/cajas.h"
#include "core/pantalla.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Avisos : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Avisos(QWidget* padre = nullptr);

    QLabel* Label_Titulo = nullptr;
    std::array<CajaTexto*, 2> Text_Avisos{};   // 0 Fecha, 1 F. Aviso
    CajaVariasLineas* Text_Avisos_2 = nullptr; // observations
    Desplegable* Combo_Casas = nullptr;        // active properties, each with its id
    Desplegable* Combo_Clientes = nullptr;     // active clients, each with its id
    Desplegable* Combo_Motivo = nullptr;
    Desplegable* Combo_Estado = nullptr;
    QToolButton* Picture_Calendario = nullptr;
    QToolButton* Picture_Calendario2 = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    QToolButton* Picture_Buscar_Clientes = nullptr;
    std::array<QToolButton*, 3> Picture_Ficha{}; // Ver Ficha, Ver Cliente, Ver Alquiler
    QPushButton* Command_Nueva = nullptr;
    QPushButton* Command_Guardar = nullptr;
    QPushButton* Command_Modificar = nullptr;
    QPushButton* Command_Eliminar = nullptr;
    QGroupBox* Frame_Buscar = nullptr;
    CajaTexto* Text_FechaDesde = nullptr;
    CajaTexto* Text_FechaHasta = nullptr;
    std::array<QToolButton*, 2> Picture_Calendario_Buscar{};
    Desplegable* Combo_Motivo_Buscar = nullptr;
    Desplegable* Combo_Estado_Buscar = nullptr;
    QPushButton* Command_Buscar = nullptr;
    GridLista* grid_avisos = nullptr; // column 0: the notice's id (hidden)

    // Loads the notice `id` into the fields (view mode).
    void ver_aviso(qint64 id);

    void Combo_Casas_Click();
    // The property and the client the boxes show become the notice's, as a save stores them.
    void tomar_lo_mostrado();
    void Combo_Clientes_Click();
    void Command_Nueva_Click();
    void Command_Guardar_Click();
    void Command_Modificar_Click();
    void Command_Eliminar_Click();
    void Command_Buscar_Click();
    void Picture_Ficha_Click(int indice);
    void grid_avisos_Click(int fila);

    qint64 casa() const { return casa_; }
    qint64 cliente() const { return cliente_; }
    qint64 aviso_actual() const { return id_aviso_; }

protected:
    void cargar() override;
    void activar() override;
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    void preparar_grid_avisos();
    void rellenar_combos_avisos();
    void limpiar_ficha_aviso();
    void modo_nuevo_aviso();
    void modo_consulta_aviso();
    void listar_casa();
    // The fields as a notice; false (after its message) when the property or F. Aviso is missing.
    bool validar();

    qint64 id_aviso_ = 0;
    QString fecha_mostrada_; // the recording day as shown: left so, a change keeps it
    qint64 casa_ = 0;
    qint64 cliente_ = 0;
    qint64 alquiler_ = 0;
};

} // namespace velmora
