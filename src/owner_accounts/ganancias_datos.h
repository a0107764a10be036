#pragma once
// What the agency earned and what an owner earned and was charged: the fees of a month
// or a year, and a property's payments and owner-paid expenses of a period. Queries
// come with their bound values; amounts are added up in integer cents.

#include "data/consulta_lista.h"

#include <QString>

namespace velmora {

// Columns of both fee lists: id_casa (hidden), referencia, direccion_casa, client or
// owner, mes, año, comision.
enum ColumnaComision { ComId, ComReferencia, ComDireccion, ComNombre, ComMes, ComAnio, ComHonorarios };

// The client receipts / owner payments of year `anio` (of month name `mes` too unless
// it is "Todos") whose fee is not 0, in the table's order. A missing property shows
// "No Encontrada" as address and an empty reference; the owner list shows
// "No Encontrado" as owner.
ConsultaLista consulta_comisiones_clientes(const QString& mes, const QString& anio);
ConsultaLista consulta_comisiones_propietarios(const QString& mes, const QString& anio);

// The balance of property `id_casa`: its payments of year `anio` (month name `mes`
// unless "Todos"), by id: id_casa, direccion_casa, mes, año, total.
enum ColumnaGanancia { GanId, GanDireccion, GanMes, GanAnio, GanImporte };
ConsultaLista consulta_ganancias_casa(qint64 id_casa, const QString& mes, const QString& anio);
// Its expenses charged to the owner of that period, by date: id_casa, titulo, the
// property's address, month name, year, precio. A month text that is no month name
// gives no rows.
enum ColumnaGastoBalance { GasId, GasTitulo, GasDireccion, GasMes, GasAnio, GasImporte };
ConsultaLista consulta_gastos_propietario_casa(qint64 id_casa, const QString& mes, const QString& anio);

} // namespace velmora
