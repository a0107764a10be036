#pragma once
// The contract merge: a template's RTF with its "&&&Nombre&&&" markers filled from a
// property and its owner, the client, the rental and the agency. Pure: the rows come in,
// the merged RTF goes out.

#include "settings/ajustes_servicios.h"

#include "settings/ajustes_servicios.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

namespace velmora {

// The 31 field names in the order the merge applies them.
const QStringList& campos_contrato();
// The same names in the order the template editor offers them.
const QStringList& campos_insertables();
// "&&&" + name + "&&&".
QString marcador_contrato(const QString& campo);

// A column's value: nothing when the column is Null (its marker then stays).
using ValorCampo = std::optional<QString>;

struct CasaContrato { // casas: the property and its owner
    qint64 id = 0;
    ValorCampo nombre, apellidos, direccion, poblacion, provincia, codigo_postal, dni, estado_civil, telefono;
    ValorCampo direccion_casa, poblacion_casa, provincia_casa, codigo_postal_casa;
    std::optional<double> precio, comision, fianza, reserva;
};
struct ClienteContrato { // clientes
    ValorCampo nombre, apellidos, direccion, poblacion, provincia, codigo_postal, estado_civil, dni, telefono;
};
struct AlquilerContrato { // alquilados: invalid dates are Null
    QDate desde, hasta;
};
// configuracion_general, its first row: nombre, direccion, poblacion, provincia, cp, nif.
using AgenciaContrato = DatosAgencia;

// The rows a contract names; a row that is missing is nothing.
struct FuentesContrato {
    std::optional<CasaContrato> casa;
    std::optional<ClienteContrato> cliente;
    std::optional<AlquilerContrato> alquiler;
    std::optional<AgenciaContrato> agencia;
};

// Each field with its value as text, in merge order. Nothing leaves the marker as it is:
// a missing row, a Null column. The two names join their parts (a Null part is empty),
// the rent is the tenant's price, the amounts are plain numbers ("356,31", "1100") and the
// dates read "05 de marzo del año 2021". Without a property the rent is removed ("").
QVector<std::pair<QString, ValorCampo>> valores_contrato(const FuentesContrato& f);

// "05 de marzo del año 2021".
QString fecha_contrato(const QDate& fecha);

// The template with every marker replaced, field by field in merge order, each value
// RTF-escaped (a value never changes the document's structure). Markers match exactly,
// letter case included; text between "&&&" pairs that names no field stays. Gives 7-bit RTF.
QString combinar_contrato(const QString& plantilla, const FuentesContrato& f);

} // namespace velmora
