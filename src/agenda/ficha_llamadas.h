#pragma once
// Ficha_Llamadas: the calls log. Calls are entered with their caller and property,
// searched by a day or range picked in the calendar, a property and a text in one
// column, changed and deleted; opened from the client list it shows that client's calls.

#include "agenda/llamadas_datos.h"
#include "core/cajas.h"
#include "core/pantalla.h"

#include <QDate>
#include <array>
#include <optional>

class QCalendarWidget;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Llamadas : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Llamadas(QWidget* padre = nullptr);

    QCalendarWidget* Calendario = nullptr;
    QLabel* Label_Fecha = nullptr;
    CajaTexto* Text_Buscar = nullptr;
    Desplegable* Combo_Buscar = nullptr;
    Desplegable* Combo_Buscar_Casa = nullptr;
    QToolButton* Picture_Busqueda_Vivienda = nullptr;
    QToolButton* Picture_Restablecer = nullptr;
    QPushButton* Command_Buscar = nullptr;
    QGroupBox* Frame_Llamadas = nullptr;
    CajaTexto* Text_Fecha = nullptr;
    QToolButton* Picture_Calendario = nullptr;
    Desplegable* Combo_Casa = nullptr;
    QToolButton* Picture_Buscar = nullptr;
    std::array<CajaTexto*, 7> Text_Llamada{};   // 1 name .. 6 mobile (0 unused)
    CajaVariasLineas* Text_Llamada_7 = nullptr; // details
    QPushButton* Command_Nuevo = nullptr;
    QPushButton* Command_Modificar = nullptr;
    QPushButton* Command_Guardar = nullptr;
    QPushButton* Command_Eliminar = nullptr;
    GridLista* grid_llamadas = nullptr; // column 0: the call's id (hidden)

    // Prepares the list and fills it with the calls `consulta` gives; false on a failure
    // (reported by the list).
    bool rellenar_grid(const std::function<ConsultaLista()>& consulta);
    // Shows the call `id` in the fields (edit mode).
    void Ver_Llamada(qint64 id);

    void buscar_llamadas();
    void Calendario_DateClick(const QDate& dia);
    void Picture_Restablecer_Click();
    void grid_llamadas_Click(int fila);
    void Command_Nuevo_Click();
    void Command_Guardar_Click();
    void Command_Modificar_Click();
    void Command_Eliminar_Click();

    qint64 llamada_actual() const { return id_llamada_; }

protected:
    void cargar() override;
    void activar() override;

private:
    void preparar_grid_llamadas();
    void limpiar_llamada();
    void modo_edicion(bool edicion);
    Llamada campos_llamada(const QDate& fecha) const;
    // The call's date in `fecha` (today for an empty box of a `nueva` call); false,
    // having said why, when the name is missing or the date box holds no date.
    bool llamada_completa(QDate& fecha, bool nueva);

    qint64 id_llamada_ = 0;
    std::optional<QDate> fecha_busqueda_desde, fecha_busqueda_hasta;
    bool seleccion_para_busqueda = false;
};

} // namespace velmora
