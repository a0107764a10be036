#pragma once
// Entry points of Client receipts and invoices for the other subsystems.
//
// This subsystem owns the table recibos_clientes: the others read it only through the
// functions below, never with their own queries.

#include "data/consulta_lista.h"

#include <QString>
#include <functional>

class QWidget;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_recibos();

// "left join recibos_clientes <alias> on <alias>.id = <columna_id_recibo>", for a query
// of another subsystem that reads a receipt's columns beside its own rows.
QString recibo_cliente_unido_sql(const QString& alias, const QString& columna_id_recibo);

// Opens the client receipt screen Ficha_Pago on the stored receipt `id` in its modify
// mode, modally over `padre`; returns when it closes. A receipt that no longer exists
// shows "Imposible acceder al registro, es posible que haya sido eliminado." and
// opens nothing. Hand-over values set before the call are not applied over it.
void abrir_recibo_cliente(qint64 id, QWidget* padre = nullptr);

// The printed receipt Crear_Recibo of the stored receipt `id` in the print preview
// over `padre`; a failure is reported here.
void imprimir_recibo_cliente(qint64 id, QWidget* padre = nullptr);

// --- reading client receipts ------------------------------------------------------------

// Every client receipt and invoice of property `id_casa`, in the table's order, as a
// query: nombre (as stored on the receipt), mes, año, importe, pago_adicional,
// pago_adicional1, pago_adicional2, comision, fianza, total.
ConsultaLista recibos_clientes_de_casa_sql(qint64 id_casa);
// The client receipts of year `anio` (of month name `mes` too unless it is "Todos") whose
// fee is not 0, in the table's order, as a source "(select id_casa, nombre, mes, año,
// comision from ...)" for another subsystem's query (the caller gives it an alias).
ConsultaLista comisiones_clientes_sql(const QString& mes, const QString& anio);
// How many receipts the property has, and how many of them are not collected. Throws ErrorBD.
struct RecuentoRecibos {
    int emitidos = 0;
    int pendientes = 0;
};
RecuentoRecibos recuento_recibos_clientes_casa(qint64 id_casa);

// The receipts of month `mes` (a month name, any letter case) and year `anio` (text),
// collected or not, by total ascending (then id), as a query of `columnas` over the
// receipts table, aliased r, and the caller's `union_sql` (a join built with the owner's
// helper, e.g. cliente_unido_sql); `condiciones`, when given, keep only the rows they hold.
ConsultaLista recibos_clientes_mes_sql(const QString& mes, const QString& anio, const QString& columnas,
                                       const QString& union_sql, const QString& condiciones = {});

// --- writing client receipts ------------------------------------------------------------

// Marks collected the receipts whose ids are given (ids that no longer exist are
// passed over), in one write transaction; returns how many were marked. Throws ErrorBD
// (nothing is marked then). `avance`, when given, is called after each receipt.
int marcar_recibos_cobrados(const QList<qint64>& ids, const std::function<void()>& avance = {});

} // namespace velmora
