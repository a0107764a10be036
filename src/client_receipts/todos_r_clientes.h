#pragma once
// Todos_R_Clientes: every client receipt and invoice of one month and year, one
// receipt block per page.

#include "core/informes.h"

#include <QString>

class QWidget;

namespace velmora {

// The report over `recibos` (the rows of Command12): rent, electricity, water, other
// payment, fees, deposit and total; an invoice's tax and retention show only in its
// total. `simbolo` "" prints "€".
Informe declarar_Todos_R_Clientes(const Consulta& recibos, const QString& simbolo,
                                  bool ocultar_honorarios_fianza = false);
// The report of month `mes` (its name) and year `anio`, read from the database. Throws ErrorBD.
Informe Todos_R_Clientes(const QString& mes, const QString& anio);
// Shows it in the print preview "Recibos" over `padre`; a failure is reported here.
void ver_Todos_R_Clientes(const QString& mes, const QString& anio, QWidget* padre = nullptr);

} // namespace velmora
