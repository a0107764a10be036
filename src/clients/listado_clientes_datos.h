#pragma once
// Clients: the rows of the client list (filters and the one-column search) and the
// printable client sheet. No widgets; failures of the database are thrown as ErrorBD.

#include "data/base_datos.h"

#include <QString>
#include <optional>

namespace velmora {

// The client list's menu filters.
enum class FiltroClientes { Todos, Activos, Inactivos };

// The columns the list's search box can search, as the combo names them.
enum class ColumnaBusqueda { Nombre, Apellidos, DNI, Telefono, Poblacion, Provincia };
// The combo's captions, in its order.
const QStringList& captions_busqueda();
// The column named by a combo caption (case blind); nothing for any other text.
std::optional<ColumnaBusqueda> columna_busqueda(const QString& caption);

// The list's rows, streamed, by nombre then apellidos: the columns id, fecha, nombre,
// apellidos, poblacion, provincia, dni, telefono, email, desactivado (-1 or 0).
Cursor abrir_listado_clientes(FiltroClientes filtro);
// Every client (inactive ones included) whose column contains `texto` as typed (its %
// and _ taken literally, case blind), in the order of the table; the same columns.
Cursor abrir_busqueda_listado(ColumnaBusqueda columna, const QString& texto);
// The statement and values behind each, for counts and measurements.
QString sql_listado_clientes(FiltroClientes filtro);
QString sql_busqueda_listado(ColumnaBusqueda columna);

// The client sheet: the page head and, for a stored client, its three sections of
// personal data, additional data and wishes, every value HTML-escaped. `id` with no
// row gives the head alone. Reads the colours of the pages; throws ErrorBD.
QString pagina_ficha_cliente(qint64 id);

} // namespace velmora
