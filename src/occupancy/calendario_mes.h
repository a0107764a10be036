#pragma once
// Calendario_Mes: the month shown as a wall calendar of 37 day cells, Monday first,
// with its month and year lists, shared by the appointments calendar and the arrivals
// and departures calendar. Each of those puts its own list into the cells and fills it.

#include "core/cajas.h"
#include "core/pantalla.h"
#include "occupancy/calendario_mes_datos.h"

#include <array>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QMenuBar;

namespace velmora {

class Calendario_Mes : public Pantalla {
    Q_OBJECT
public:
    explicit Calendario_Mes(QWidget* padre = nullptr);

    // The rebuild for the month and year in the two lists.
    void mostrar_mes();
    const DisposicionMes& disposicion() const { return disposicion_; }

    QMenuBar* Menu = nullptr;
    QAction* Salir = nullptr;
    QLabel* Label_Mes = nullptr;
    Desplegable* Combo_Mes = nullptr;
    QLabel* Label_Año = nullptr;
    Desplegable* Combo_Año = nullptr;
    QFrame* Picture_Calendario = nullptr;
    std::array<QLabel*, 7> Label_Dias{};                   // Label_Lunes .. Label_Domingo
    std::array<QGroupBox*, CELDAS_CALENDARIO + 1> Frame{}; // 1..37
    std::array<QWidget*, CELDAS_CALENDARIO + 1> List{};    // 1..37, each screen's kind

protected:
    void cargar() override;
    void resizeEvent(QResizeEvent* e) override;

    // Each screen's part: its list in a cell (called by its constructor for 1..37),
    // the emptying of one list, and the fill of the month's lists (throws ErrorBD).
    void poner_lista(int k, QWidget* lista);
    virtual void limpiar_lista(int k) = 0;
    virtual void rellenar_mes(const DisposicionMes& d) = 0;

private:
    void construir(int anio, int mes);
    void colocar_celdas();

    QWidget* cuerpo_ = nullptr;
    DisposicionMes disposicion_;
    bool construyendo_ = false;
};

} // namespace velmora
