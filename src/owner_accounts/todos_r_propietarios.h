#pragma once
// Todos_R_Propietarios: every payment to owners of a month, one receipt block per page,
// signed by the owner: the agency as payer, the property, the form of payment with the
// bank data and the amount rows.

#include "core/informes.h"

#include <QString>

class QWidget;

namespace velmora {

// The report for the rows of Command13 (no database read): `empresa` prints after
// "Recibi de:", `simbolo` ("" prints "€") beside every amount.
Informe declarar_Todos_R_Propietarios(const Consulta& filas, const QString& empresa, const QString& simbolo);
// The report of month name `mes` of year `anio`, read from the database. Throws ErrorBD.
Informe Todos_R_Propietarios(const QString& mes, const QString& anio);
// Shows it in the print preview "Todos los Recibos a Propietarios" over `padre`.
// Throws ErrorBD.
void ver_Todos_R_Propietarios(const QString& mes, const QString& anio, QWidget* padre = nullptr);

} // namespace velmora
