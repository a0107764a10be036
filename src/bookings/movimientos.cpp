#include "bookings/movimientos.h"

#include "clients/clientes_servicios.h"
#include "core/base_datos.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

qint64 id_o_cero(const QVariant& v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

} // namespace

QVector<Movimiento> movimientos(const QString& tabla, const QString& condicion,
                                const QVariantList& parametros, const QString& orden,
                                const QString& estado, Movimiento::Marca marca)
{
    // The property and client texts are those of sacar_direccion_referencia and
    // sacar_nombre_cliente (core/consultas.h), joined here instead of one lookup per row.
    const QString sql = QStringLiteral(
        "select b.id, b.id_casa, b.id_cliente, b.fecha_desde, b.fecha_hasta, "
        "c.id as casa_hallada, c.referencia, c.direccion_casa, "
        "cl.id as cliente_hallado, %6 as nombre_cliente "
        "from %1 b %2 %3 where %4 order by %5")
                            .arg(tabla, casa_unida_sql(QStringLiteral("c"), QStringLiteral("b.id_casa")),
                                 cliente_unido_sql(QStringLiteral("cl"), QStringLiteral("b.id_cliente")), condicion,
                                 orden, nombre_cliente_sql(QStringLiteral("cl")));
    const Consulta r = abrir_consulta(sql, parametros);
    QVector<Movimiento> filas;
    filas.reserve(r.total());
    const int c_id = r.indice(QStringLiteral("id")), c_casa = r.indice(QStringLiteral("id_casa")),
              c_cliente = r.indice(QStringLiteral("id_cliente")),
              c_desde = r.indice(QStringLiteral("fecha_desde")), c_hasta = r.indice(QStringLiteral("fecha_hasta")),
              c_hallada = r.indice(QStringLiteral("casa_hallada")), c_ref = r.indice(QStringLiteral("referencia")),
              c_dir = r.indice(QStringLiteral("direccion_casa")),
              c_hallado = r.indice(QStringLiteral("cliente_hallado")),
              c_nombre = r.indice(QStringLiteral("nombre_cliente"));
    for (int i = 0; i < r.total(); ++i) {
        Movimiento m;
        m.id = id_o_cero(r.valor(i, c_id));
        m.estado = estado;
        m.marca = marca;
        if (r.valor(i, c_hallada).isNull()) {
            m.direccion = QStringLiteral("No Encontrada");
            m.casa_hallada = false;
        } else {
            m.referencia = r.valor(i, c_ref).toString();
            m.direccion = r.valor(i, c_dir).toString();
        }
        if (r.valor(i, c_hallado).isNull())
            m.cliente = QStringLiteral("No Encontrado");
        else
            m.cliente = r.valor(i, c_nombre).toString();
        m.desde = QDate::fromString(r.valor(i, c_desde).toString().left(10), Qt::ISODate);
        m.hasta = QDate::fromString(r.valor(i, c_hasta).toString().left(10), Qt::ISODate);
        m.id_casa = id_o_cero(r.valor(i, c_casa));
        m.id_cliente = id_o_cero(r.valor(i, c_cliente));
        filas.push_back(m);
    }
    return filas;
}

QVector<Movimiento> entradas_alquiler_del_dia(const QDate& dia)
{
    return movimientos(QStringLiteral("alquilados"), QStringLiteral("b.fecha_desde = ?"), {dia},
                       QStringLiteral("b.fecha_hasta asc, b.id"), QStringLiteral("Alquiler"), Movimiento::Entrada);
}

QVector<Movimiento> entradas_reserva_del_dia(const QDate& dia)
{
    return movimientos(QStringLiteral("reservas"), QStringLiteral("b.fecha_desde = ?"), {dia},
                       QStringLiteral("b.fecha_hasta asc, b.id"), QStringLiteral("Reserva"), Movimiento::Entrada);
}

QVector<Movimiento> salidas_alquiler_del_dia(const QDate& dia)
{
    return movimientos(QStringLiteral("alquilados"), QStringLiteral("b.fecha_hasta = ?"), {dia},
                       QStringLiteral("b.fecha_hasta asc, b.id"), QStringLiteral("Alquiler"), Movimiento::Salida);
}

QVector<Movimiento> salidas_alquiler_entre(const QDate& desde, const QDate& hasta)
{
    return movimientos(QStringLiteral("alquilados"), QStringLiteral("b.fecha_hasta >= ? and b.fecha_hasta <= ?"),
                       {fecha_bd(desde), fecha_bd(hasta)}, QStringLiteral("b.id"), QStringLiteral("Alquiler"),
                       Movimiento::Salida);
}

QVector<Movimiento> entradas_reserva_entre(const QDate& desde, const QDate& hasta)
{
    return movimientos(QStringLiteral("reservas"), QStringLiteral("b.fecha_desde >= ? and b.fecha_desde <= ?"),
                       {fecha_bd(desde), fecha_bd(hasta)}, QStringLiteral("b.id"), QStringLiteral("Reserva"),
                       Movimiento::Entrada);
}

QVector<AlquilerCasaActiva> alquileres_de_casas_activas(const std::function<void()>& al_leer)
{
    Cursor c = abrir_cursor(QStringLiteral("select b.id, b.id_casa, c.direccion_casa, b.fecha_desde, b.fecha_hasta "
                                           "from alquilados b %1 where %2 order by b.id")
                                .arg(casa_unida_sql(QStringLiteral("c"), QStringLiteral("b.id_casa")),
                                     casa_activa_sql(QStringLiteral("c"))));
    QVector<AlquilerCasaActiva> filas;
    while (c.siguiente()) {
        filas.push_back({c.entero(0), c.entero(1), c.texto(2), c.fecha(3), c.fecha(4)});
        if (al_leer) al_leer();
    }
    return filas;
}

} // namespace velmora
