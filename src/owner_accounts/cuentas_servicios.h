#pragma once
// Entry points of Owner payments and accounts for the other subsystems.
//
// This subsystem owns the tables recibos_propietarios and gastos_generales: the others
// read them only through the functions below, never with their own queries.

#include <QString>
#include <functional>

class QWidget;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_cuentas();

// "left join recibos_propietarios <alias> on <alias>.id = <columna_id_pago>", for a query
// of another subsystem that reads an owner payment's columns beside its own rows.
QString recibo_propietario_unido_sql(const QString& alias, const QString& columna_id_pago);

// The month's owner receipts report Todos_R_Propietarios for month name `mes` and year
// `anio` (as the monthly owner panel's boxes hold them), in the print preview over
// `padre`. A failure is reported here ("Ocurrió un Error: " and the reason).
void imprimir_recibos_propietarios_mes(const QString& mes, const QString& anio, QWidget* padre = nullptr);

// Opens the owner payment screen Ficha_Recibos_Propietarios on the stored payment `id`
// in its modify mode over `padre`. A payment that no longer exists is refused with "El
// recibo no existe puede que haya sido eliminado anteriormente"; else it sets
// id_recibo_modificar and id_casa_combo, and shows every stored column, "Pago por
// Banco" from pagado_banco included, so that modifying a bank payment keeps it one.
void abrir_recibo_propietario(qint64 id, QWidget* padre = nullptr);

// The printed owner receipt (the banded report) of the stored payment `id` over `padre`.
void imprimir_recibo_propietario(qint64 id, QWidget* padre = nullptr);

} // namespace velmora
