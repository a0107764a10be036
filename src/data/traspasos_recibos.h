#pragma once
// Program-wide values about client receipts and owner payments handed between screens.
// Ids travel as decimal text ("" = none).

#include <QString>

namespace velmora {

struct TraspasosRecibos {
    QString id_recibo_modificar;
    QString id_recibo_cliente;
    QString id_recibo_propietario;
    int preseleccionar_mes_pago = 0;
    int preseleccionar_mes_pago_propietario = 0;
    QString mes_detalles, anio_detalles;
    int recargar_listado_pagos = 0; // -1: the receipts list refreshes when it activates next
};

extern TraspasosRecibos g_recibos;

} // namespace velmora
