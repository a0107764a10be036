#pragma once
// Ficha_Agenda: the agenda card, where appointments are entered, found by day or by
// client, telephone or e-mail, changed and deleted. An appointment is listed on its
// reminder day and shown here on its own date.

#include "agenda/citas_datos.h"
#include "core/cajas.h"
#include "core/pantalla.h"

#include <QDate>
#include <array>

class QCalendarWidget;
class QLabel;
class QPushButton;
class QToolButton;

namespace velmora {

class GridLista;

class Ficha_Agenda : public Pantalla {
    Q_OBJECT
public:
    explicit Ficha_Agenda(QWidget* padre = nullptr);

    QLabel* Label_Agenda = nullptr;
    QCalendarWidget* Calendario = nullptr;
    GridLista* grid_agenda = nullptr; // column 0: the appointment's id (hidden)
    CajaTexto* Text_Buscar = nullptr;
    Desplegable* Combo_Busca = nullptr;
    QPushButton* Command_Buscar = nullptr;
    std::array<CajaTexto*, 6> Text_Cita{};   // 0 client .. 5 free reason
    CajaVariasLineas* Text_Cita_6 = nullptr; // notes
    QToolButton* Picture_Buscar_Clientes = nullptr;
    QToolButton* Picture_Calendario = nullptr;
    Desplegable* Combo_Motivo = nullptr;
    Desplegable* Combo_Casa = nullptr; // active properties, each with its id
    Desplegable* Combo_Recordar = nullptr;
    QPushButton* Command_Modificar = nullptr;
    QPushButton* Command_Guardar = nullptr;
    QPushButton* Command_Eliminar = nullptr;
    QPushButton* Command_Nueva = nullptr;

    // Fills the card from the appointment and switches to edit mode (ver_cita).
    void mostrar_cita(const Cita& c);

    void Calendario_DateClick(const QDate& dia);
    void grid_agenda_Click(int fila);
    void Command_Buscar_Click();
    void Command_Guardar_Click();
    void Command_Modificar_Click();
    void Command_Eliminar_Click();
    void Command_Nueva_Click();
    void Combo_Motivo_Click();
    void Combo_Casa_Click();
    void Picture_Buscar_Clientes_Click();
    void Picture_Calendario_Click();

    // The property and reminder the next save writes.
    qint64 casa() const { return casa_; }
    int recordar() const;

protected:
    void cargar() override;
    void activar() override;

private:
    void preparar_grid_agenda();
    void rellenar_combos_agenda();
    void rellenar_dia(const QDate& dia);
    void limpiar_ficha_cita();
    void modo_edicion(bool edicion);
    // The card's fields as an appointment; nothing (after its message) when the date is no date.
    std::optional<Cita> campos_cita();

    qint64 casa_ = 0;
};

} // namespace velmora
