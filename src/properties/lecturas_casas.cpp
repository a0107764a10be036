// What the other subsystems read of the property tables.

#include "data/base_datos.h"
#include "data/dinero.h"
#include "data/rutas.h"
#include "properties/casas_datos.h"
#include "properties/casas_servicios.h"

#include "data/ficheros.h"

#include <QDir>
#include <cmath>

namespace velmora {

// Builds an SQL expression, not a price: the alias "c" gives precio_cliente(c.precio, c.comision,
// 1). The alias goes into the text unbound, so it must be a fixed name that the surrounding query
// gives to casas.
QString precio_inquilino_sql(const QString& alias)
{
    return QStringLiteral("precio_cliente(%1.precio, %1.comision, 1)").arg(alias);
}

// The left join keeps the caller's row when its property no longer exists, with nulls in the
// joined columns. For "h" and "r.id_casa" the text is: left join casas h on h.id = r.id_casa.
QString casa_unida_sql(const QString& alias, const QString& columna_id_casa)
{
    return QStringLiteral("left join casas %1 on %1.id = %2").arg(alias, columna_id_casa);
}

// Used after casa_unida_sql in a where clause, this drops the rows without a property, because a
// null estado does not equal 'Activa'.
QString casa_activa_sql(const QString& alias) { return QStringLiteral("%1.estado = 'Activa'").arg(alias); }

bool existe_casa(qint64 id)
{
    // Zero and negative ids are answered without a query; 0 is what id_casa_por_referencia gives
    // for "not found".
    return id > 0 && !abrir_consulta(QStringLiteral("select 1 from casas where id = ?"), {id}).vacia();
}

// Returns 0 when no property has the reference. When several share it, the lowest id wins, so
// repeated calls agree.
qint64 id_casa_por_referencia(const QString& referencia)
{
    const Consulta r = abrir_consulta(
        QStringLiteral("select id from casas where mostrado(referencia) = ? collate nocase order by id limit 1"),
        {referencia});
    return r.vacia() ? 0 : r.valor(0, 0).toLongLong();
}

qint64 id_casa_por_direccion(const QString& direccion) { return id_de_direccion(direccion); }

QString carpeta_fotos_casa(qint64 id_casa) { return ruta_datos(QStringLiteral("fotos/%1/").arg(id_casa)); }

QStringList fotos_casa(qint64 id_casa, int maximo)
{
    // The file system gives no useful order here: name order, as the property card shows them.
    QStringList fotos;
    for (const QFileInfo& f : listar_carpeta(carpeta_fotos_casa(id_casa), {QStringLiteral("*.jpg")}, QDir::Files,
                                             QDir::Name | QDir::IgnoreCase)) {
        // The limit is tested before adding: 0 gives an empty list, 3 stops at the fourth file,
        // and a negative value means no limit.
        if (maximo >= 0 && fotos.size() >= maximo) break;
        fotos << f.filePath();
    }
    return fotos;
}

QVector<CasaDireccion> todas_las_casas()
{
    // There is no filter on estado, so withdrawn properties are in the result too.
    const Consulta c = abrir_consulta(QStringLiteral("select id, direccion_casa from casas order by id"));
    QVector<CasaDireccion> r;
    r.reserve(c.total());
    for (int i = 0; i < c.total(); ++i) r.push_back({c.valor(i, 0).toLongLong(), c.valor(i, 1).toString()});
    return r;
}

QVector<CasaTemporada> casas_de_temporada()
{
    // The id settles the order between equal addresses. The loop below reads the columns by
    // position, so their order here must match the fields of CasaTemporada.
    Cursor c = abrir_cursor(QStringLiteral("select id, direccion_casa, referencia from casas "
                                           "where estado = 'Activa' and modo = 'Temporada' "
                                           "order by direccion_casa collate ES, id"));
    QVector<CasaTemporada> r;
    while (c.siguiente()) r.push_back({c.entero(0), c.texto(1), c.texto(2)});
    return r;
}

std::optional<PrecioCasa> leer_precio_casa(qint64 id_casa)
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select id, direccion_casa, modo, precio, comision from casas where id = ?"), {id_casa});
    if (q.vacia()) return std::nullopt;
    PrecioCasa p;
    p.id = q.entero(QStringLiteral("id"));
    p.direccion = q.texto(QStringLiteral("direccion_casa"));
    p.modo = q.texto(QStringLiteral("modo"));
    p.precio = q.numero(QStringLiteral("precio"));
    // Computed from the price and commission of the same row, so both amounts in the result come
    // from one read.
    p.importe_cliente = precio_inquilino(p.precio, q.numero(QStringLiteral("comision")));
    return p;
}

QStringList nombres_temporadas()
{
    const Consulta q =
        abrir_consulta(QStringLiteral("select temporada from temporadas_alquiler order by temporada asc"));
    QStringList r;
    for (int i = 0; i < q.total(); ++i) r << q.valor(i, 0).toString();
    return r;
}

std::optional<double> importe_temporada(qint64 id_casa, const QString& temporada)
{
    // No row comes back either when the season's name is unknown or when the property has no price
    // for it, and the caller gets nullopt in both cases. With repeated rows the lowest id is used,
    // for the season and for the price.
    const Consulta q = abrir_consulta(
        QStringLiteral("select i.importe from info_temporadas_alquiler i "
                       "where i.id_casa = ? and i.id_temporada = "
                       "(select t.id from temporadas_alquiler t where t.temporada = ? order by t.id limit 1) "
                       "order by i.id limit 1"),
        {id_casa, temporada});
    if (q.vacia()) return std::nullopt;
    return q.numero(QStringLiteral("importe"));
}

std::optional<PropietarioCasa> leer_propietario_casa(qint64 id)
{
    const Consulta q = abrir_consulta(
        QStringLiteral(
            "select id, nombre, apellidos, direccion_casa, poblacion_casa, telefono from casas where id = ?"),
        {id});
    if (q.vacia()) return std::nullopt;
    // Filled by position: the select list above must keep the order of the fields.
    return PropietarioCasa{q.valor(0, 0).toLongLong(), q.valor(0, 1).toString(), q.valor(0, 2).toString(),
                           q.valor(0, 3).toString(),   q.valor(0, 4).toString(), q.valor(0, 5).toString()};
}

bool casa_con_inventario(qint64 id)
{
    return !abrir_consulta(QStringLiteral("select 1 from inventarios where id_casa = ? limit 1"), {id}).vacia();
}

} // namespace velmora
