#pragma once
// Clients: the clientes row as the card edits it, its saves and deletion, the
// picker's search and the lookups by display name. No widgets; failures of the
// database are thrown as ErrorBD.

#include "data/base_datos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace velmora {

// One clientes row as the client card shows it. Texts are stored as typed.
struct Cliente {
    qint64 id = 0;
    QDate fecha; // registration date; invalid = today on save
    // A change leaves the stored registration date as it is (the card's Fecha was left
    // as shown: a stored date it cannot read, or none, is kept, never today's).
    bool conservar_fecha = false;
    QString nombre, direccion, apellidos, poblacion, telefono, provincia, dni, codigo_postal, email;
    QString fecha_nac, nacionalidad;
    QString banco, cuenta, bic;
    bool pago_recibo = false;
    // Captions of the chosen options; "" = none chosen, and then not written.
    QString estado_civil, nomina, antiguedad;
    QString hijos, trabajo_actual, sueldo, sueldo_adicional, motivo, notas;
    bool desactivado = false;
    // The client's wishes.
    QString modo, tipo, p_poblacion, m2, habitaciones, banos, precio;
    bool aire = false, garaje = false, terraza = false;
    QDate fecha_desde, fecha_hasta; // invalid = not written

    // "nombre apellidos", the name by which the program shows a client.
    QString nombre_completo() const { return nombre + QLatin1Char(' ') + apellidos; }
};

std::optional<Cliente> leer_cliente(qint64 id);

enum class ResultadoAlta { Anadido, Duplicado };
struct Alta {
    ResultadoAlta resultado = ResultadoAlta::Duplicado;
    qint64 id = 0; // the new row's id when added
};

// Adds the client unless a client with the same nombre and apellidos exists (case
// blind), in one immediate transaction. `hoy` fills an invalid registration date.
Alta anadir_cliente(const Cliente& c, const QDate& hoy);
// Stores the card over row `id` (its registration date too, unless conservar_fecha);
// false when the row no longer exists.
bool modificar_cliente(qint64 id, const Cliente& c, const QDate& hoy);
// Deletes row `id` alone (its bookings, receipts and documents stay); false when
// the row no longer exists.
bool eliminar_cliente(qint64 id);

// The picker's criteria, as typed; an empty one does not filter.
struct CriteriosCliente {
    QString nombre;                                                                   // contained in nombre
    QString direccion, apellidos, poblacion, telefono, provincia, dni, codigo_postal; // equal
};

struct FilaCliente {
    qint64 id = 0;
    QString nombre, apellidos, dni, poblacion, telefono;
};

// Active clients meeting every criterion, by nombre (then id), streamed: the columns
// id, nombre, apellidos, dni, poblacion, telefono.
Cursor abrir_busqueda_clientes(const CriteriosCliente& criterios);
// The same rows, read whole.
QVector<FilaCliente> buscar_clientes(const CriteriosCliente& criterios);

// Id of the first client whose "nombre apellidos" equals `nombre_completo`; 0 when none.
qint64 id_cliente_por_nombre(const QString& nombre_completo);

// Active clients by nombre (then id), streamed: the columns id and "nombre apellidos".
Cursor abrir_clientes_activos();

} // namespace velmora
