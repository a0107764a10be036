#pragma once
// The client receipts list: what each filter of the list lists, as one query that
// joins the property's and the client's texts (columns in the list's order).

#include "data/consulta_lista.h"
#include "data/traspasos_listados.h"

#include <QString>
#include <optional>

namespace velmora {

// Columns of the list query, in the grid's order.
enum ColumnaPagos {
    PagoId = 0,     // receipt id
    PagoFactura,    // "serie / n_factura", or "Recibo"
    PagoReferencia, // the property's reference
    PagoDireccion,  // the property's current address
    PagoCliente,    // the client's "nombre apellidos"; the receipt's stored name when the client is gone
    PagoTelefono,   // the client's telephone; "No Encontrado" when the client is gone
    PagoMes,
    PagoAnio,
    PagoImporte, // total
    PagoEstado,  // "Cobrado" / "Pendiente"
    PagoIdCasa,
    PagoIdCliente,
    PagoPlantilla,
    PagoColumnas
};

struct FiltroPagos {
    enum class Estado { Todos, Cobrados, Pendientes };
    enum class Clase { Todas, Recibos, Facturas };
    Estado estado = Estado::Todos;
    Clase clase = Clase::Todas;
    std::optional<qint64> id_casa = {};    // one property's receipts (0 matches none)
    std::optional<qint64> id_cliente = {}; // one client's receipts
    QString mes = {};                      // a month's name; "" or "Todos": every month
    QString anio = {};                     // "": every year
};

// The list's query for a filter; every value bound. A month name is compared through
// the month table (its Spanish name, whatever its case); another text is compared as typed.
ConsultaLista consulta_listado_pagos(const FiltroPagos& f);
// The filter a preset of another screen asks for (pending receipts, a property's, a
// client's); nothing for the kinds this list does not take.
std::optional<FiltroPagos> filtro_de_preset(const PresetListado& p);

} // namespace velmora
