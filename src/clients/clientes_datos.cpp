/*
 * Reads, writes and searches the clients table for the card, the picker and the client lists. A
 * Cliente filled from a row goes back through one function that lists the columns to write, shared
 * by adding and changing. Adding, changing and deleting each open a transaction, look at the
 * stored rows, write, and confirm last, so the check and the write belong together. Searches bind
 * the user's texts as parameters and are streamed through a cursor, which one function also
 * gathers into a list.
 */
#include "clients/clientes_datos.h"

#include "data/base_datos.h"
#include "data/formatos.h"

namespace velmora {

namespace {

const QString TABLA = QStringLiteral("clientes");

// The card's columns in the order the card writes them; an option without choice and
// a preference date without a valid date are left out, so a change keeps their value.
Campos campos_de(const Cliente& c, const QDate& hoy, bool con_fecha = true)
{
    Campos f;
    // Leaving the column out makes an update keep the stored date. When it is written, an invalid
    // date is replaced by today's.
    if (con_fecha) f.push_back({"fecha", c.fecha.isValid() ? c.fecha : hoy});
    f.push_back({"nombre", c.nombre});
    f.push_back({"direccion", c.direccion});
    f.push_back({"apellidos", c.apellidos});
    f.push_back({"poblacion", c.poblacion});
    f.push_back({"telefono", c.telefono});
    f.push_back({"provincia", c.provincia});
    f.push_back({"dni", c.dni});
    f.push_back({"codigo_postal", c.codigo_postal});
    f.push_back({"email", c.email});
    f.push_back({"fecha_nac", c.fecha_nac});
    f.push_back({"nacionalidad", c.nacionalidad});
    f.push_back({"banco", c.banco});
    f.push_back({"cuenta", c.cuenta});
    f.push_back({"bic", c.bic});
    // This flag is stored as 1 or 0 but desactivado as -1 or 0. Reading accepts both, since
    // marcada tests for non-zero.
    f.push_back({"PagoRecibo", c.pago_recibo ? 1 : 0});
    if (!c.estado_civil.isEmpty()) f.push_back({"estado_civil", c.estado_civil});
    f.push_back({"hijos", c.hijos});
    f.push_back({"trabajo_actual", c.trabajo_actual});
    if (!c.nomina.isEmpty()) f.push_back({"nomina", c.nomina});
    f.push_back({"sueldo", c.sueldo});
    if (!c.antiguedad.isEmpty()) f.push_back({"antiguedad", c.antiguedad});
    f.push_back({"sueldo_adicional", c.sueldo_adicional});
    f.push_back({"motivo", c.motivo});
    f.push_back({"notas", c.notas});
    f.push_back({"desactivado", c.desactivado ? -1 : 0});
    f.push_back({"modo", c.modo});
    f.push_back({"tipo", c.tipo});
    // The town the client wants to live in, kept apart from poblacion, the town of the client's
    // own address.
    f.push_back({"p_poblacion", c.p_poblacion});
    f.push_back({"m2", c.m2});
    f.push_back({"habitaciones", c.habitaciones});
    f.push_back({"baños", c.banos});
    f.push_back({"precio", c.precio});
    f.push_back({"aire", c.aire ? 1 : 0});
    f.push_back({"garaje", c.garaje ? 1 : 0});
    f.push_back({"terraza", c.terraza ? 1 : 0});
    if (c.fecha_desde.isValid()) f.push_back({"fecha_desde", c.fecha_desde});
    if (c.fecha_hasta.isValid()) f.push_back({"fecha_hasta", c.fecha_hasta});
    return f;
}

// Called inside the caller's transaction, so the answer still holds when the write follows.
bool existe_cliente(qint64 id)
{
    return !abrir_consulta(QStringLiteral("select id from clientes where id = ?"), {id}).vacia();
}

// A flag stored as yes/no (-1) or 0/1: anything but zero is set.
bool marcada(const Consulta& c, const QString& columna) { return c.entero(columna) != 0; }

} // namespace

std::optional<Cliente> leer_cliente(qint64 id)
{
    // Values are fetched by column name, so the order of the table's columns does not matter. A
    // new text column needs a line both here and in campos_de, or the card will not carry it.
    const Consulta r = abrir_consulta(QStringLiteral("select * from clientes where id = ?"), {id});
    if (r.vacia()) return std::nullopt;
    // conservar_fecha is not a column and stays false here; a caller that wants the stored
    // registration date left alone must set it before saving.
    Cliente c;
    c.id = r.entero(QStringLiteral("id"));
    c.fecha = r.fecha(QStringLiteral("fecha"));
    c.nombre = r.texto(QStringLiteral("nombre"));
    c.direccion = r.texto(QStringLiteral("direccion"));
    c.apellidos = r.texto(QStringLiteral("apellidos"));
    c.poblacion = r.texto(QStringLiteral("poblacion"));
    c.telefono = r.texto(QStringLiteral("telefono"));
    c.provincia = r.texto(QStringLiteral("provincia"));
    c.dni = r.texto(QStringLiteral("dni"));
    c.codigo_postal = r.texto(QStringLiteral("codigo_postal"));
    c.email = r.texto(QStringLiteral("email"));
    c.fecha_nac = r.texto(QStringLiteral("fecha_nac"));
    c.nacionalidad = r.texto(QStringLiteral("nacionalidad"));
    c.banco = r.texto(QStringLiteral("banco"));
    c.cuenta = r.texto(QStringLiteral("cuenta"));
    c.bic = r.texto(QStringLiteral("bic"));
    c.pago_recibo = marcada(r, QStringLiteral("PagoRecibo"));
    c.estado_civil = r.texto(QStringLiteral("estado_civil"));
    c.hijos = r.texto(QStringLiteral("hijos"));
    c.trabajo_actual = r.texto(QStringLiteral("trabajo_actual"));
    c.nomina = r.texto(QStringLiteral("nomina"));
    c.sueldo = r.texto(QStringLiteral("sueldo"));
    c.antiguedad = r.texto(QStringLiteral("antiguedad"));
    c.sueldo_adicional = r.texto(QStringLiteral("sueldo_adicional"));
    c.motivo = r.texto(QStringLiteral("motivo"));
    c.notas = r.texto(QStringLiteral("notas"));
    c.desactivado = marcada(r, QStringLiteral("desactivado"));
    c.modo = r.texto(QStringLiteral("modo"));
    c.tipo = r.texto(QStringLiteral("tipo"));
    c.p_poblacion = r.texto(QStringLiteral("p_poblacion"));
    c.m2 = r.texto(QStringLiteral("m2"));
    c.habitaciones = r.texto(QStringLiteral("habitaciones"));
    c.banos = r.texto(QStringLiteral("baños"));
    c.precio = r.texto(QStringLiteral("precio"));
    c.aire = marcada(r, QStringLiteral("aire"));
    c.garaje = marcada(r, QStringLiteral("garaje"));
    c.terraza = marcada(r, QStringLiteral("terraza"));
    c.fecha_desde = r.fecha(QStringLiteral("fecha_desde"));
    c.fecha_hasta = r.fecha(QStringLiteral("fecha_hasta"));
    return c;
}

Alta anadir_cliente(const Cliente& c, const QDate& hoy)
{
    // Opened before the duplicate check, so that another writer cannot add the same name between
    // the check and the insert.
    Transaccion t(conexion());
    const Consulta igual = abrir_consulta(
        QStringLiteral("select id from clientes where nombre = ? and apellidos = ? limit 1"), {c.nombre, c.apellidos});
    // The empty result relies on the defaults of Alta: Duplicado with id 0. Nothing has been
    // written at this point.
    if (!igual.vacia()) return {};
    const ResultadoEscritura r = conexion().insertar(TABLA, campos_de(c, hoy));
    // The result is checked before confirming, so a failed insert is neither confirmed nor
    // reported as added.
    exigir_escritura(r);
    t.confirmar();
    return {ResultadoAlta::Anadido, r.id};
}

bool modificar_cliente(qint64 id, const Cliente& c, const QDate& hoy)
{
    Transaccion t(conexion());
    // Returns before any write when the row has gone, so the caller can tell that from a stored
    // change.
    if (!existe_cliente(id)) return false;
    // The negation matters: conservar_fecha true means campos_de is called without the date.
    exigir_escritura(conexion().actualizar(TABLA, id, campos_de(c, hoy, !c.conservar_fecha)));
    t.confirmar();
    return true;
}

bool eliminar_cliente(qint64 id)
{
    Transaccion t(conexion());
    if (!existe_cliente(id)) return false;
    conexion().borrar(TABLA, id);
    t.confirmar();
    return true;
}

// The SQL text and the value list grow together, one placeholder for each value, in the same
// order. With nombre "ana" and dni "123" the conditions are desactivado = 0, the like and the dni
// comparison, and the values are the pattern followed by "123".
Cursor abrir_busqueda_clientes(const CriteriosCliente& k)
{
    QString sql = QStringLiteral("select id, nombre, apellidos, dni, poblacion, telefono from clientes "
                                 "where desactivado = 0");
    QVariantList valores;
    if (!k.nombre.isEmpty()) {
        // The escape clause makes a backslash in the pattern take the next character literally, so
        // a wildcard can be searched for as plain text.
        sql += QStringLiteral(" and mostrado(nombre) like ? escape '\\'");
        valores << patron_contiene(k.nombre);
    }
    // Equal criteria, in the order of the boxes; fixed column names only.
    const std::pair<const char*, const QString*> iguales[] = {
        {"direccion", &k.direccion},        {"apellidos", &k.apellidos}, {"poblacion", &k.poblacion},
        {"telefono", &k.telefono},          {"provincia", &k.provincia}, {"dni", &k.dni},
        {"codigo_postal", &k.codigo_postal}};
    for (const auto& [columna, texto] : iguales) {
        if (texto->isEmpty()) continue;
        sql += QStringLiteral(" and mostrado(%1) = ? collate nocase").arg(QLatin1String(columna));
        valores << *texto;
    }
    // The id settles the order between clients with the same nombre.
    sql += QStringLiteral(" order by nombre, id");
    return abrir_cursor(sql, valores);
}

QVector<FilaCliente> buscar_clientes(const CriteriosCliente& k)
{
    Cursor c = abrir_busqueda_clientes(k);
    // The cells are taken by position, so the select list of abrir_busqueda_clientes and the
    // fields of FilaCliente must keep the same order.
    QVector<FilaCliente> filas;
    while (c.siguiente()) filas.push_back({c.entero(0), c.texto(1), c.texto(2), c.texto(3), c.texto(4), c.texto(5)});
    return filas;
}

qint64 id_cliente_por_nombre(const QString& nombre_completo)
{
    // In SQL, joining a Null gives Null, which would match nothing, hence ifnull on both parts. A
    // client "Ana" without surname compares as "Ana " with a trailing space, the same text
    // nombre_completo() builds. With equal names the lowest id wins.
    const Consulta r = abrir_consulta(
        QStringLiteral("select id from clientes where (ifnull(nombre, '') || ' ' || ifnull(apellidos, '')) = ? "
                       "collate nocase order by id limit 1"),
        {nombre_completo});
    return r.vacia() ? 0 : r.valor(0, 0).toLongLong();
}

Cursor abrir_clientes_activos()
{
    // Builds the name with the same expression as id_cliente_por_nombre, so a listed text can be
    // looked up again. That lookup does not filter out deactivated clients, however.
    return abrir_cursor(QStringLiteral("select id, ifnull(nombre, '') || ' ' || ifnull(apellidos, '') from clientes "
                                       "where desactivado = 0 order by nombre, id"));
}

} // namespace velmora
