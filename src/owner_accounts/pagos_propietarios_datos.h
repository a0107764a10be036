#pragma once
// The payments to owners as their list shows them: the filters of the list and the one
// query that reads them with their property's texts.

#include "data/consulta_lista.h"

#include <QDate>
#include <QString>
#include <optional>

namespace velmora {

// Which payments the list shows; the conditions given combine.
struct FiltroPagosPropietarios {
    std::optional<bool> pagado;    // only paid (true) or pending (false) payments
    std::optional<qint64> id_casa; // only the payments of this property
    QString mes;                   // month name; "" or "Todos" = every month
    QString anio;                  // year as stored; "" = every year
};

// The payments of the month and year of `hoy` (the list's first fill).
FiltroPagosPropietarios filtro_mes_de(const QDate& hoy);

// Columns of the list, in order.
enum ColumnaPagoPropietario {
    PagoPropId,
    PagoPropReferencia,
    PagoPropDireccion,
    PagoPropPropietario,
    PagoPropTelefono,
    PagoPropMes,
    PagoPropAnio,
    PagoPropImporte, // the stored total, which the list shows as a plain number, a blank and the symbol
    PagoPropEstado,  // "Pagado" / "Pendiente"
    PagoPropIdCasa,
    PagoPropIdCliente,
    PagoPropPlantilla,
    PagoPropTotal, // hidden: the stored total
};

// The payments of the filter in the table's order, each with its property's reference,
// address, owner's first name and telephone ("No Encontrado" in the four when the
// property row is missing).
ConsultaLista consulta_pagos_propietarios(const FiltroPagosPropietarios& f);

} // namespace velmora
