#pragma once
// Entry points of Clients for the other subsystems.
//
// This subsystem owns the table clientes: the others read it only through the
// functions and SQL fragments below, never with their own queries.

#include "core/cajas.h"
#include "data/traspasos_clientes.h" // MARCA_CLIENTE_NUEVO

#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QWidget;

namespace velmora {

// The screens of this subsystem, for the main window's menus.
void registrar_pantallas_clientes();

// What this subsystem asks of Rentals and reservations, which stand above it and hand
// it in when they register their screens (the rest comes through reservas_de_casas() of
// properties/casas_servicios.h): the first current rental (lowest id) of a client, as
// alquiler_de_cliente of bookings/reservas_servicios.h gives it.
struct AlquilerCliente {
    qint64 id = 0;
    qint64 id_casa = 0;
};
using AlquilerDeCliente = std::function<std::optional<AlquilerCliente>(qint64 id_cliente)>;
void registrar_alquiler_de_cliente(AlquilerDeCliente alquiler);
const AlquilerDeCliente& alquiler_de_cliente_registrado();

// Opens the client card of `id` as an existing client. Sets id_cliente_seleccionado
// (always) and id_cliente_actual (when the card opens). Refuses an id without client
// with its message. When the card is already open beneath the caller, it is refilled
// in place.
void ver_ficha_cliente(qint64 id);
// The same for an id handed over as text (a grid cell, a hand-over value): also refuses
// the grid's header text "id_cliente" with its message.
void ver_ficha_cliente(const QString& id);

// Opens the client card empty, for a new client, modally over `padre`.
void abrir_ficha_cliente_nueva(QWidget* padre);

// The client picker Ficha_Buscar_Clientes, modally over `padre` (a Pantalla is
// activated again when the picker returns). A choice sets id_cliente_preseleccionado,
// nombre_cliente_preseleccionado ("nombre apellidos") and telefono_cliente_preseleccionado
// and hides the picker, which keeps its criteria for the next opening; closing it
// without a choice leaves the three values as they were. The opener takes a non-empty
// name over in its activate step.
void abrir_buscar_clientes(QWidget* padre);

// Id of the first client whose "nombre apellidos" equals `nombre` (case blind); 0 when
// none. An empty name shows "No se ha podido encontrar la información del cliente,
// vuelva a seleccionarlo" and gives 0. Throws ErrorBD.
// Where the id of the row or item is at hand, use it instead.
qint64 sacar_id_cliente(const QString& nombre);

// The client list Ficha_Modificar_Clientes, modally over `padre`.
void abrir_listado_clientes(QWidget* padre);

// The client sheet of client `id` (the stored row, not a card's unsaved fields) as a
// page in Visor, modally over `padre`; a failure is reported here.
void imprimir_ficha_cliente(qint64 id, QWidget* padre);

// The documents screen of client `id` (its folder documentos/clientes/<id>), modally
// over `padre`; sets id_cliente_actual. An unknown client is refused with a message.
void abrir_documentos_cliente(qint64 id, QWidget* padre);

// A client's wishes as the card and the property finder show them, as typed.
struct DeseosCliente {
    QString modo, tipo, poblacion, m2, habitaciones, banos, precio;
    bool aire = false, garaje = false, terraza = false;
    QString fecha_desde, fecha_hasta; // "dd/mm/yyyy"
};
// The property finder Ficha_Buscador on the wishes, searched at once, modally over
// `padre`. When it closes, `deseos` takes the finder's criteria back (each date only
// when the finder's box holds a valid date).
void abrir_buscador_cliente(DeseosCliente& deseos, QWidget* padre);

// Empties `combo` and adds the active clients by nombre, each item showing
// "nombre apellidos" with the client's id (qint64) as its item data. Throws ErrorBD.
void rellenar_combo_clientes(Desplegable* combo);

// --- reading clients -----------------------------------------------------------------

// "left join clientes <alias> on <alias>.id = <columna_id_cliente>", for a query of
// another table that shows its client's texts; a missing client leaves <alias>.id Null.
QString cliente_unido_sql(const QString& alias, const QString& columna_id_cliente);
// The client's "nombre apellidos" in SQL on the row aliased `alias` (a Null part reads "").
QString nombre_cliente_sql(const QString& alias);

// Every client, deactivated ones too, by name: id and "nombre apellidos".
struct NombreCliente {
    qint64 id = 0;
    QString texto;
};
QVector<NombreCliente> todos_los_clientes();

// What the calls log takes of a client: "nombre apellidos", town, province, e-mail and
// telephone; nothing when the client does not exist. Throws ErrorBD.
struct ContactoCliente {
    qint64 id = 0;
    QString nombre, poblacion, provincia, email, telefono;
};
std::optional<ContactoCliente> contacto_cliente(qint64 id);

// What a client receipt shows of its client.
struct DatosCliente {
    qint64 id = 0;
    QString nombre, apellidos, dni, direccion, poblacion, provincia, codigo_postal;
    QString nombre_completo() const { return nombre + QLatin1Char(' ') + apellidos; }
};
// The client `id`; nothing when it does not exist. Throws ErrorBD.
std::optional<DatosCliente> leer_datos_cliente(qint64 id);

} // namespace velmora
