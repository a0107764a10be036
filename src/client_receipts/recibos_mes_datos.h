#pragma once
// One month of client receipts: the receipts collected and pending of a month and
// year, the current rentals still without a receipt for it, and the bulk issue of
// those missing receipts (one transaction). Functions throw ErrorBD and show nothing.

#include "data/base_datos.h"
#include "data/consulta_lista.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

namespace velmora {

// "01".."12" for the month names "Enero".."Diciembre" written with a capital or all in
// lower case; "" for any other text.
QString mes_pago_num(const QString& mes);
// The first day of month `mes` (a name as above) of year `anio` (four digits); an
// invalid date when either cannot be read.
QDate primer_dia_mes(const QString& mes, const QString& anio);

// A stored receipt of the month, as the panel lists it.
struct ReciboDelMes {
    qint64 id = 0;
    QString direccion; // the address copied into the receipt
    QString nombre;    // the client's name copied into the receipt
};

// A current rental of the month without a receipt of its property and client.
struct AlquilerSinRecibo {
    qint64 id_alquiler = 0;
    qint64 id_casa = 0;    // 0: no property has the rental's id
    qint64 id_cliente = 0; // 0: no client has the rental's id
    QString direccion;     // "No Encontrado" when the property is missing
    QString cliente;       // "nombre apellidos", "No Encontrado" when the client is missing
    double importe = 0;    // the rental's agreed price
};

// The columns of listar_no_emitidos, those of the panel's list of rentals without
// a receipt: the first is empty, the rental's id comes last.
enum NoEmitidaColumna {
    NoEmitidaVacia,
    NoEmitidaDireccion, // the property's address, "No Encontrado" when it is missing
    NoEmitidaCliente,   // "nombre apellidos", "No Encontrado" when the client is missing
    NoEmitidaIdCasa,    // Null when no property has the rental's id
    NoEmitidaIdCliente, // Null when no client has the rental's id
    NoEmitidaImporte,   // the rental's agreed price
    NoEmitidaAlquiler,  // the rental's id
};

// The month's stored receipts, collected (`cobrado`) or pending, in id order: id,
// address, name, as ReciboDelMes. For a panel that streams them into its list.
ConsultaLista consulta_recibos_del_mes(const QString& mes, const QString& anio, bool cobrado);
// The current rentals of the month without a receipt, in id order (the columns of
// NoEmitidaColumna); no row when the month or year cannot be read. They are found here,
// by parts sized by what each costs, `entre_pasos` (may be empty) called after each so
// that the caller may let the window system run, and kept in a table of this
// connection that the query given reads, until the next call. Throws ErrorBD.
ConsultaLista listar_no_emitidos(const QString& mes, const QString& anio,
                                 const std::function<void()>& entre_pasos = {});

struct DetallesMes {
    QVector<ReciboDelMes> cobrados, pendientes;
    QVector<AlquilerSinRecibo> no_emitidos;
};

// The three lists of month `mes` and year `anio` (as stored: the month's name and the
// year's text). Receipts compare their month and year as text; the rentals are those
// running on the month's first day (both ends counting). A month or year that cannot
// be read gives the receipts that match them and no rental.
DetallesMes detalles_recibos(const QString& mes, const QString& anio);
// The rentals running on the first day of that month (0 when it cannot be read): the
// length of the panel's loading bar.
qint64 contar_alquileres_del_mes(const QString& mes, const QString& anio);

struct ResultadoEmision {
    int creados = 0;
    int sin_casa_o_cliente = 0; // skipped: the rental's property or client is gone
    int ya_emitidos = 0;        // skipped: a receipt of that property and client exists now
};

// Issues a pending receipt of month `mes`, year `anio`, dated `hoy`, with template
// `plantilla`, for each rental of `alquileres` (rental ids, as listed) that still runs
// on the month's first day and still has no receipt of its property and client for
// that month, checked inside the one transaction that writes them all. The rent is the
// rental's price (rounded to cents), also its total; nothing else is written, so each
// row is a receipt, never an invoice. A rental whose property or client is gone is
// skipped and counted. `avance` (may be empty) is called after each part written, with
// the rentals done and those to do, inside the transaction; `entre_pasos` (may be
// empty) after each part of the check before them, before the commit and while the
// issue waits for another workstation's read, so that the caller may let the window
// system run.
ResultadoEmision emitir_todos_recibos(const QVector<qint64>& alquileres, const QString& mes, const QString& anio,
                                      const QDate& hoy, const QString& plantilla,
                                      const std::function<void(int hechos, int total)>& avance = {},
                                      const std::function<void()>& entre_pasos = {});

} // namespace velmora
