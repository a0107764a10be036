#pragma once
// The property finder's criteria as typed and the search it runs on them (the
// properties' search by features; the calendar's free dates are the bookings'
// abrir_casas_libres). No widgets; failures of the database are thrown as ErrorBD.

#include "data/base_datos.h"
#include "data/consulta_lista.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace velmora {

// The finder's criteria as typed; an empty text or an unticked box does not filter.
struct CriteriosBuscador {
    QString modo, tipo, poblacion;                      // equal (case blind)
    QString m2;                                         // at least
    QString habitaciones, banos;                        // exactly
    double precio = 0;                                  // owner's monthly amount at most; 0 does not filter
    bool terraza = false, garaje = false, aire = false; // anything but "No"
};

// The first box holding text that is no number: "M²", "Habitaciones" or "Baños"
// with what it holds; nothing when the criteria can be searched.
std::optional<QString> criterio_no_numerico(const CriteriosBuscador& c);

// Active properties meeting the criteria (which must pass criterio_no_numerico),
// streamed in id order: id, referencia, direccion_casa, poblacion_casa, tipo, m2,
// habitaciones, baños, precio, comision. With `desde` and `hasta` both valid, only those without a
// current rental sharing a day with desde..hasta (both ends count; dates in the wrong
// order block only a rental over both). The properties' one search, with the finder's options.
ConsultaLista consulta_busqueda_casas(const CriteriosBuscador& c, const QDate& desde = {}, const QDate& hasta = {});
Cursor abrir_busqueda_casas(const CriteriosBuscador& c, const QDate& desde = {}, const QDate& hasta = {});

// The tenant price of a result row from its precio and comision (precio raised by
// comision percent, none counting as 0); nothing when the property has no precio.
std::optional<double> precio_de_fila(const QVariant& precio, const QVariant& comision);
// The Precio cell: after a criteria search the plain number ("1234,5 €"), after a
// calendar search the amount ("1.234,50 €"); "" without a price.
QString texto_precio_buscador(const std::optional<double>& precio, bool calendario);

} // namespace velmora
