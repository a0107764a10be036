#pragma once
// The data of every printed report, read beside the windows (core/lectura_aparte.h) on the
// program's database (so in network mode the reports read the same database as the screens).
//
// Before a report: `preparar_entorno_informes()`, then the report's data, then the
// report (core/informes.h). Every function runs its query afresh: nothing is kept
// from one report to the next. Ids may be given as numbers or as their decimal
// text; a text that is not a number matches no row. Failures throw ErrorBD.

#include "core/informes.h"
#include "data/base_datos.h"

#include <QString>

namespace velmora {

// Checks that the database is open; throws ErrorBD otherwise.
void preparar_entorno_informes();

// One client receipt (Crear_Recibo).
Consulta Command1(qint64 rasca);
Consulta Command1(const QString& rasca);
// One property (the shop-window sheets).
Consulta Command2(qint64 casa);
Consulta Command2(const QString& casa);
// The inventory of a property (Plantilla_Inventario); the parameter is the property id.
Consulta Command4(qint64 id_inventario);
Consulta Command4(const QString& id_inventario);
// One owner receipt (Crear_Recibo_Propietario).
Consulta Command5(qint64 recibo_propietario);
Consulta Command5(const QString& recibo_propietario);
// Every property (DataReport_Casa, which prints none of it).
Consulta Command6();
// Every current rental, each with its active property (at most one) as child row
// (DataReport_Listado_Casas). Children are `Command11`.
DatosInforme Command10();
// Client and owner receipts of a month: the Spanish month name and the year, as stored.
Consulta Command12(const QString& mes_pago, const QString& anio_pago);
// Owner receipts also carry forma_pago ("Ingreso o Transferencia Bancaria" or
// "Metalico").
Consulta Command13(const QString& mes_pago, const QString& anio_pago);
// Appointments whose reminder day is not earlier than the moment `ahora` less one day,
// each with its active property (at most one) as child row (Agenda_Citas).
DatosInforme angeda(const QDateTime& ahora);

} // namespace velmora
