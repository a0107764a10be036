#pragma once
// The general expenses of a property (table gastos_generales): reading, the checks of
// what the user typed, and the writes, each in one transaction.

#include "data/consulta_lista.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

namespace velmora {

struct Gasto {
    qint64 id = 0;
    qint64 id_casa = 0;
    qint64 id_cliente = 0; // 0: no tenant attached
    QDate fecha;
    QString titulo, concepto;
    double precio = 0;
    bool pagado_propietario = false;
    bool pagado_cliente = false;
};

// The messages that refuse what was typed.
inline const QString MENSAJE_FECHA_GASTO =
    QStringLiteral("El formato fecha no es un formato válido, no ha sido posible almacenar el gasto.");
inline const QString MENSAJE_PRECIO_GASTO =
    QStringLiteral("Debe indicar un valor numérico en el campo 'Precio' para poder almacenar el gasto.");

// Reads the date and amount boxes into `g` (the amount rounded to cents); gives the
// refusal's message when one of them is not valid (the date first), nothing when both are.
std::optional<QString> leer_fecha_y_precio(const QString& fecha, const QString& precio, Gasto& g);

// Stores a new expense; gives its id. Throws ErrorBD.
qint64 guardar_gasto(const Gasto& g);
// Changes date, title, concept, amount and payer of the stored expense `g.id` (its
// property and client stay). False when it no longer exists. Throws ErrorBD.
bool modificar_gasto(const Gasto& g);
// False when it no longer exists. Throws ErrorBD.
bool borrar_gasto(qint64 id);
std::optional<Gasto> leer_gasto(qint64 id);

// Columns of the expenses list, in order.
enum ColumnaGasto { GastoId, GastoFecha, GastoInmueble, GastoCliente, GastoTitulo, GastoPrecio, GastoPagado };
// The expenses of a property, newest first: id, fecha, the property's address
// ("No Encontrada" when it is gone), the client's name ("No Encontrado" without client),
// titulo, precio, "Propietario" or "Cliente".
ConsultaLista consulta_gastos_casa(qint64 id_casa);

// An expense as its printed sheet and the history page show it.
struct GastoHoja {
    Gasto gasto;
    QString direccion; // "No Encontrada" when the property is gone
    QString cliente;   // "No Encontrado" when no client
};
// One expense (`id`), or every expense of a property (`id_casa`), in the table's order.
QVector<GastoHoja> gastos_de(std::optional<qint64> id, std::optional<qint64> id_casa);

} // namespace velmora
