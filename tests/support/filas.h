#pragma once
// Small builders of fixture rows shared by the suites: one place for each kind of row.

#include "data/base_datos.h"

#include <QDate>

namespace velmora::prueba {

inline qint64 nueva_casa(const QString& referencia, const QString& direccion)
{
    return conexion()
        .insertar(QStringLiteral("casas"),
                  {{"referencia", referencia}, {"direccion_casa", direccion}, {"estado", "Activa"}})
        .id;
}

// A property with the given columns; estado "Activa" unless they give one.
inline qint64 nueva_casa(Campos columnas)
{
    bool con_estado = false;
    for (const auto& c : columnas) con_estado = con_estado || c.first == QLatin1String("estado");
    if (!con_estado) columnas.push_back({"estado", "Activa"});
    return conexion().insertar(QStringLiteral("casas"), columnas).id;
}

// A client; `otros` adds further columns (dni, telefono, desactivado...).
inline qint64 nuevo_cliente(const QVariant& nombre, const QVariant& apellidos, const Campos& otros = {})
{
    Campos c = {{"nombre", nombre}, {"apellidos", apellidos}};
    c += otros;
    return conexion().insertar(QStringLiteral("clientes"), c).id;
}

// `n` clients named "<prefijo> <i>" (or "<prefijo><i>" when `espacio` is false), each
// with `notas` characters of notes, in one transaction: rows that give a database some size.
inline void anadir_clientes(int n, const QString& prefijo = QStringLiteral("Cliente"), int notas = 200,
                            bool espacio = true)
{
    Transaccion t(conexion());
    const QString formato = espacio ? QStringLiteral("%1 %2") : QStringLiteral("%1%2");
    for (int i = 0; i < n; ++i)
        conexion().insertar(QStringLiteral("clientes"),
                            {{"nombre", formato.arg(prefijo).arg(i)}, {"notas", QString(notas, u'x')}});
    t.confirmar();
}

// A booking of `tabla` (alquilados, reservas or a history table).
inline qint64 nueva_reserva(const QString& tabla, qint64 casa, qint64 cliente, const QDate& desde, const QDate& hasta)
{
    Campos c = {{"id_casa", casa},
                {"id_cliente", cliente},
                {"modo", "Temporada"},
                {"fecha_desde", desde},
                {"fecha_hasta", hasta}};
    if (!tabla.startsWith(QLatin1String("historico"))) {
        c.push_back({"importe", 700.0});
        c.push_back({"importe_propietario", 600.0});
    }
    return conexion().insertar(tabla, c).id;
}

// A row of `tabla` that refers to property `casa` and holds nothing else.
inline qint64 fila_de_casa(const QString& tabla, qint64 casa)
{
    return conexion().insertar(tabla, {{"id_casa", casa}}).id;
}

// Rows of `tabla` that refer to property `casa`.
inline int filas_de_casa(const QString& tabla, qint64 casa)
{
    return abrir_consulta(QStringLiteral("select count(*) from ") + tabla + QStringLiteral(" where id_casa = ?"),
                          {casa})
        .valor(0, 0)
        .toInt();
}

inline int filas(const QString& tabla)
{
    return abrir_consulta(QStringLiteral("select count(*) from ") + tabla).valor(0, 0).toInt();
}

// The bytes stored in `columna` of row `id` of `tabla` (all its rows when `id` is 0), as
// sqlite3's hex() gives them: what a card read and wrote back compares byte for byte.
inline QString bytes_guardados(const QString& tabla, const QString& columna, qint64 id = 0)
{
    const QString sql = QStringLiteral("select group_concat(hex(\"%1\"), '|') from %2").arg(columna, tabla)
                        + (id ? QStringLiteral(" where id = ?") : QString());
    return abrir_consulta(sql, id ? QVariantList{id} : QVariantList{}).valor(0, 0).toString();
}

} // namespace velmora::prueba

namespace velmora::prueba {

// A client receipt of property `casa` and client `cliente` for month name `mes` of year `anio`.
inline qint64 nuevo_recibo_cliente(qint64 casa, qint64 cliente, const QString& mes, const QString& anio)
{
    return conexion()
        .insertar(QStringLiteral("recibos_clientes"),
                  {{"id_casa", casa}, {"id_cliente", cliente}, {"mes", mes}, {"año", anio}, {"importe", 500.0}})
        .id;
}

// An owner payment of property `casa` for month name `mes` of year `anio`.
inline qint64 nuevo_recibo_propietario(qint64 casa, const QString& mes, const QString& anio)
{
    return conexion()
        .insertar(QStringLiteral("recibos_propietarios"),
                  {{"id_casa", casa}, {"mes", mes}, {"año", anio}, {"importe", 450.0}})
        .id;
}

} // namespace velmora::prueba
