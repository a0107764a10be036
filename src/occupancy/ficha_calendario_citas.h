#pragma once
// Ficha_Calendario_Citas: the month's appointments, each day listing its appointments
// by time; a double-click opens one in the agenda, "Concertar Cita" opens the agenda.

#include "occupancy/calendario_mes.h"

class QListWidget;
class QPushButton;

namespace velmora {

class Ficha_Calendario_Citas : public Calendario_Mes {
    Q_OBJECT
public:
    explicit Ficha_Calendario_Citas(QWidget* padre = nullptr);

    QPushButton* Command_Concetar = nullptr;
    QListWidget* lista(int k) const;

    void Command_Concetar_Click();

protected:
    void cargar() override;
    void limpiar_lista(int k) override;
    void rellenar_mes(const DisposicionMes& d) override;

private:
    void List_DblClick(int k);
};

} // namespace velmora
