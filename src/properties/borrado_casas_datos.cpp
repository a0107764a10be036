/*
 * Deletes a property with its dependent rows, lists and reads properties for the activation
 * screen, and changes their state. Reservation data belongs to the service behind
 * reservas_de_casas(), which does its own part of the deletion and answers whether a property is
 * rented; the remaining tables are handled here by name. The writes run inside a Transaccion that
 * counts only once confirmar is reached.
 */
#include "properties/borrado_casas_datos.h"

#include "data/formatos.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {
// Tables of subsystems that do not offer their own deletion yet.
const QStringList otras_tablas_de_casa = {
    QStringLiteral("recibos_propietarios"),
    QStringLiteral("recibos_clientes"),
    QStringLiteral("inventarios"),
    QStringLiteral("contratos"),
};
} // namespace

// Built on the first call and then kept, so the reservations service is not needed during static
// initialisation. The order matches borrar_casa: reservation tables first, then the others.
const QStringList& tablas_borrado_casa()
{
    static const QStringList tablas = reservas_de_casas().tablas_reservas_de_casa() + otras_tablas_de_casa;
    return tablas;
}

bool borrar_casa(qint64 id)
{
    const ConexionBD& c = conexion();
    Transaccion t(c);
    // The casas row goes first because its count tells whether the property exists. With 0 the
    // function leaves before touching another table.
    if (c.ejecutar(QStringLiteral("delete from casas where id = ?"), {id}) == 0) return false;
    reservas_de_casas().borrar_reservas_de_casa(id);
    // A table name can't be a bound value, so it is quoted into the text, while the id stays
    // bound.
    for (const QString& tabla : otras_tablas_de_casa)
        c.ejecutar(QStringLiteral("delete from %1 where id_casa = ?").arg(citar_nombre(tabla)), {id});
    t.confirmar();
    return true;
}

namespace {

// leer_filas reads these columns by position, 0 to 8; a change of order here needs the same change
// there.
const QString columnas_estado = QStringLiteral(
    "select id, nombre, apellidos, direccion_casa, tipo, poblacion_casa, provincia_casa, precio, estado from casas");

QVector<CasaEstado> leer_filas(const Consulta& q)
{
    QVector<CasaEstado> r;
    r.reserve(q.total());
    for (int i = 0; i < q.total(); ++i) {
        CasaEstado c;
        c.id = q.valor(i, 0).toLongLong();
        c.nombre = q.valor(i, 1).toString();
        c.apellidos = q.valor(i, 2).toString();
        c.direccion_casa = q.valor(i, 3).toString();
        c.tipo = q.valor(i, 4).toString();
        c.poblacion_casa = q.valor(i, 5).toString();
        c.provincia_casa = q.valor(i, 6).toString();
        // A null price stays without a value, so it can be told from a price of 0.
        if (const QVariant p = q.valor(i, 7); !p.isNull()) c.precio = p.toDouble();
        c.estado = q.valor(i, 8).toString();
        r.push_back(std::move(c));
    }
    return r;
}

} // namespace

const QStringList& campos_busqueda_casas()
{
    static const QStringList campos = {
        QStringLiteral("Nombre"),         QStringLiteral("Apellidos"),
        QStringLiteral("Telefono"),       QStringLiteral("DNI"),
        QStringLiteral("Direccion_Casa"), QStringLiteral("Poblacion_Casa"),
        QStringLiteral("Provincia_Casa"),
    };
    return campos;
}

Cursor abrir_casas_estado(const QString& campo, const QString& texto)
{
    // Active means estado exactly "Activa" (the column compares without case).
    const QString sql = QStringLiteral(
        "select id, nombre, apellidos, direccion_casa, tipo, poblacion_casa, provincia_casa, precio, "
        "coalesce(estado = 'Activa' collate binary, 0) from casas");
    // Without a field the whole list is returned and texto is ignored. A field outside the list
    // gives a cursor with no rows instead of an error.
    if (campo.isEmpty()) return abrir_cursor(sql);
    // The column comes from the fixed list only; the text is a bound value.
    if (!campos_busqueda_casas().contains(campo)) return abrir_cursor(sql + QStringLiteral(" where 0"));
    // The offered names are capitalised for display: "Direccion_Casa" becomes the column
    // direccion_casa.
    return abrir_cursor(
        sql + QStringLiteral(" where mostrado(%1) like ? escape '\\'").arg(citar_nombre(campo.toLower())),
        {patron_contiene(texto)});
}

std::optional<CasaEstado> leer_casa_estado(qint64 id)
{
    const QVector<CasaEstado> r = leer_filas(abrir_consulta(columnas_estado + QStringLiteral(" where id = ?"), {id}));
    if (r.isEmpty()) return std::nullopt;
    return r.front();
}

bool casa_alquilada(qint64 id) { return reservas_de_casas().estado_alquiler_casa(id).alquilada; }

// The text is stored as given, with no check against the two known states. The number of rows
// updated tells whether the property exists.
bool poner_estado_casa(qint64 id, const QString& estado)
{
    const ConexionBD& c = conexion();
    Transaccion t(c);
    const int n = c.ejecutar(QStringLiteral("update casas set estado = ? where id = ?"), {estado, id});
    t.confirmar();
    return n > 0;
}

} // namespace velmora
