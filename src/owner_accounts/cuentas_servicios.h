#pragma once
// Entry points of Owner payments and accounts for the other subsystems.
//
// This subsystem owns the tables recibos_propietarios and gastos_generales: the others
// read them only through the functions below, never with their own queries.

#include <QString>

class QWidget;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_cuentas();

// The month's owner receipts report Todos_R_Propietarios for month name `mes` and year
// `anio` (as the monthly owner panel's boxes hold them), in the print preview over
// `padre`. A failure is reported here ("Ocurrió un Error: " and the reason).
void imprimir_recibos_propietarios_mes(const QString& mes, const QString& anio, QWidget* padre = nullptr);

} // namespace velmora
