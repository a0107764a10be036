#pragma once
// The property lists: the list with its one-field search, the search by features
// and free period, the properties without a current rental, and the data of the
// property sheet. Lists come as a query (text and bound values) that the screen
// streams into its list grid; every value is bound, every column comes from a
// fixed list. Functions throw ErrorBD; none shows a message.

#include "core/consulta_lista.h"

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

// --- the search by features and free period -------------------------------------------
struct CriteriosBuscarCasas {
    QString tipo, poblacion, modo;                  // equal, case blind; "" = any
    std::optional<double> habitaciones, banos;      // equal
    std::optional<double> m2;                       // at least
    double precio_maximo = 0;                       // owner's precio at most; 0 = any
    bool terraza = false, garaje = false, aire = false;   // anything but "No" (and not empty)
    // A free period: no current rental touching it (both ends count). A reversed
    // period is the swapped one.
    std::optional<QDate> desde, hasta;
};
// Active properties matching; columns: id, referencia, modo, tipo, poblacion_casa,
// habitaciones, baños, terraza, garaje, aire_acondicionado, the tenant's price
// rounded to cents (Null when precio or comision is Null). The period counts only
// when both dates are valid.
ConsultaLista consulta_buscar_casas(const CriteriosBuscarCasas& c);

// End date of the property's current rental (the first), invalid when it has none;
// `alquilada` tells whether a rental row exists at all.
struct EstadoAlquiler {
    bool alquilada = false;
    QDate hasta;
};
EstadoAlquiler estado_alquiler_casa(qint64 id_casa);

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
    QString nombre, direccion, apellidos, poblacion, dni, provincia, telefono, codigo_postal, estado_civil,
        banco, numero_cuenta, email;
    QString direccion_casa, poblacion_casa, provincia_casa, codigo_postal_casa, tipo, modo, aire_acondicionado,
        garaje, terraza, notas;
    std::optional<double> banos, m2, habitaciones, precio, comision, fianza, reserva;
    QVector<PrecioTemporada> temporadas;   // price rows whose season exists, in the table's order
};
std::optional<FichaCasa> leer_ficha_casa(qint64 id_casa);

} // namespace velmora
