#pragma once
// Client receipts and invoices (`recibos_clientes`, owned by this subsystem): the
// amounts in integer cents, the tax on the rent, the retention and the total, the
// invoice numbering, and the writes of the entry screen, one transaction each.
// Functions throw ErrorBD and show no message.

#include "data/base_datos.h"
#include "data/dinero.h"

#include <QDate>
#include <QString>
#include <optional>

namespace velmora {

// --- money (cents: data/dinero.h) ---------------------------------------------------------

// The seven amounts of a receipt, each in the column named beside it.
struct ImportesRecibo {
    Centimos importe = 0;         // rent
    Centimos pago_adicional = 0;  // electricity
    Centimos pago_adicional1 = 0; // water
    Centimos pago_adicional2 = 0; // first other payment
    Centimos comision = 0;        // agency fees
    Centimos fianza = 0;          // deposit
    Centimos otros_pagos = 0;     // second other payment
    Centimos suma() const;
};

// What the tax and the retention are computed with.
struct Impuestos {
    double porcentaje_impuesto = 0; // the property's tax rate; 0 = none
    bool cobrar_impuesto = true;    // the tax box is ticked
    double porcentaje_retencion = 0;
};

struct TotalesRecibo {
    Centimos importe_total = 0; // sum of the seven amounts
    Centimos iva = 0;           // tax on the rent
    Centimos retencion = 0;     // retention on the whole sum
    Centimos total = 0;         // importe_total + iva - retencion
};
// Tax and retention are rounded to cents before they enter the total, so the rows of a
// printed receipt always add up to its total. A rate or percentage of 0 or below
// gives no tax or retention. A sum or result beyond the range throws ImporteGrande
// naming its result box.
TotalesRecibo calcular_totales(const ImportesRecibo& a, const Impuestos& i);

// --- the receipt ---------------------------------------------------------------------------
struct ReciboCliente {
    qint64 id = 0;
    qint64 id_casa = 0;
    qint64 id_cliente = 0;
    QDate fecha;
    QString serie;
    qint64 n_factura = 0; // 0: a receipt; above 0: an invoice with that number
    QString mes;          // "Enero" .. "Diciembre", as typed
    QString anio;         // as typed
    QString nombre;       // the client's "nombre apellidos" when written
    QString concepto;
    QString direccion_casa; // the property's address when written
    ImportesRecibo importes;
    QString text_otros, text_otros1; // captions of the two other payments
    double porcentaje_retencion = 0;
    TotalesRecibo totales;
    bool cobrado = false;
    QString plantilla;

    bool es_factura() const { return n_factura > 0; }
};

std::optional<ReciboCliente> leer_recibo_cliente(qint64 id);
// True when the property already has a receipt for that month and year (as text).
bool existe_recibo_mes(qint64 id_casa, const QString& mes, const QString& anio);

// --- invoice numbering (config.ini [Configuracion_Recibos] of the data folder) -------------
// The number proposed for a new invoice: numero_factura_inicial of the settings while
// Ultima_Fac is missing or 0 (or not a number), else Ultima_Fac + 1.
QString siguiente_numero_factura();
// Writes Ultima_Fac.
void guardar_ultima_factura(const QString& numero);
// The first number above `numero` that no receipt of series `serie` holds.
qint64 siguiente_factura_libre(const QString& serie, qint64 numero);

// The default Word template of client receipts: key Clientes of section Plantillas of
// plantillas.ini in the program folder, "Plantilla Predeterminada" when none is set.
QString plantilla_predeterminada_clientes();

// --- writes ---------------------------------------------------------------------------------
enum class ResultadoRecibo {
    Guardado,
    SinCliente,      // no client chosen: nothing written
    SinVivienda,     // no property: nothing written
    FacturaRepetida, // another receipt holds that series and number: nothing written
    NoExiste,        // the receipt to modify is gone
};

struct GuardadoRecibo {
    ResultadoRecibo resultado = ResultadoRecibo::Guardado;
    qint64 id = 0;            // the receipt written (a new row's id from its insert)
    qint64 factura_libre = 0; // FacturaRepetida: the next free number of that series
    TotalesRecibo totales;    // what was stored
};

// Adds the receipt `r` dated `hoy`. The totals are computed here from the amounts, the
// tax and the retention (`r.porcentaje_retencion` is replaced by `i`'s), so what is
// stored always adds up. An invoice number is checked, inside the transaction that
// writes the row, against every other receipt of the same series. With
// `contar_factura` (a new invoice), Ultima_Fac takes the number once the row is in.
GuardadoRecibo guardar_recibo_cliente(ReciboCliente r, const Impuestos& i, bool contar_factura, const QDate& hoy);
// Rewrites the receipt `r.id` in the same way, dated `hoy`. Without an invoice number
// the stored series and number stay as they are (an invoice stays an invoice).
GuardadoRecibo modificar_recibo_cliente(ReciboCliente r, const Impuestos& i, const QDate& hoy);

enum class ResultadoEliminar { Eliminado, EsFactura, NoExiste };
// Deletes a receipt; an invoice (stored number above 0) is never deleted.
ResultadoEliminar eliminar_recibo_cliente(qint64 id);

} // namespace velmora
