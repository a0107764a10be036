#pragma once
// The property lists: the list with its one-field search, the properties without a
// current rental, and the data of the property sheet (the search by features and free
// period is an entry point: casas_servicios.h). Lists come as a query (text and bound values) that the screen
// streams into its list grid; every value is bound, every column comes from a
// fixed list. Functions throw ErrorBD; none shows a message.

#include "data/consulta_lista.h"
#include "properties/casas_servicios.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace velmora {

// --- the property list ---------------------------------------------------------------
// Columns: id, referencia, owner "nombre apellidos", tipo, direccion_casa,
// poblacion_casa, habitaciones, "Temporada" / "Todo el Año", precio (Null stays Null).

// The active properties, in the table's order.
ConsultaLista consulta_casas_activas();
// The field chooser's entries, in order.
const QStringList& campos_listado_casas();
// Every property (active or not) whose field `campo` (an entry of
// campos_listado_casas()) holds `texto` anywhere, case blind. Nothing for any
// other entry.
std::optional<ConsultaLista> consulta_buscar_listado(const QString& campo, const QString& texto);
// The field Enter searches: "Teléfono" when the text reads as a number, else "Dirección".
QString campo_de_enter(const QString& texto);

// Address of the active or withdrawn property `id`; nothing when it is gone.
std::optional<QString> direccion_de_casa(qint64 id_casa);

// --- available properties ----------------------------------------------------------------
// Active properties without any current rental row; columns: id, referencia,
// direccion_casa, poblacion_casa, tipo, habitaciones, baños, terraza, garaje,
// aire_acondicionado, modo, the tenant's price (cents, half to even; Null when
// precio or comision is Null), the number of its reservations.
ConsultaLista consulta_casas_disponibles();

// --- the property sheet --------------------------------------------------------------------
struct PrecioTemporada {
    QString temporada;
    std::optional<double> importe;
};

struct FichaCasa {
    QString nombre, direccion, apellidos, poblacion, dni, provincia, telefono, codigo_postal, estado_civil, banco,
        numero_cuenta, email;
    QString direccion_casa, poblacion_casa, provincia_casa, codigo_postal_casa, tipo, modo, aire_acondicionado, garaje,
        terraza, notas;
    std::optional<double> banos, m2, habitaciones, precio, comision, fianza, reserva;
    QVector<PrecioTemporada> temporadas; // price rows whose season exists, in the table's order
};
std::optional<FichaCasa> leer_ficha_casa(qint64 id_casa);

} // namespace velmora
