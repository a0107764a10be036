#pragma once
// Ficha_Calendario_Alquileres: the month's departures (current rentals ending) and
// arrivals (reservations beginning), each day listing the properties with a mark; a
// double-click opens the rentals or reservations list of that property.

#include "occupancy/calendario_mes.h"

class QTableWidget;

namespace velmora {

class Ficha_Calendario_Alquileres : public Calendario_Mes {
    Q_OBJECT
public:
    explicit Ficha_Calendario_Alquileres(QWidget* padre = nullptr);

    QTableWidget* grid(int k) const;
    // Which mark a row shows (column 1): the departure's or the arrival's.
    static bool es_salida(const QTableWidget* g, int fila);

protected:
    void limpiar_lista(int k) override;
    void rellenar_mes(const DisposicionMes& d) override;

private:
    void List_DblClick(int k);
};

} // namespace velmora
