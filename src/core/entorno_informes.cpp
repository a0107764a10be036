#include "core/entorno_informes.h"

#include "core/lectura_aparte.h"

#include <QDateTime>

namespace velmora {

namespace {

// An id given as text: its number, or Null (which equals no row) when it is not one.
QVariant id_texto(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

// Every read of a report runs beside the windows.
Consulta leer(const QString& sql, const QVariantList& params = {})
{
    return leer_aparte([&] { return conexion().consulta(sql, params); });
}

Consulta por_id(const QString& sql, const QVariant& id) { return leer(sql, {id}); }

const QString RECIBO = QStringLiteral("select * from recibos_clientes where id=? order by id");
const QString CASA = QStringLiteral("select * from casas where id=? order by id");
const QString INVENTARIO = QStringLiteral("select * from inventarios where id_casa=? order by id");
const QString RECIBO_PROPIETARIO = QStringLiteral("select * from recibos_propietarios where id=? order by id");

Consulta casas_activas()
{
    return leer(QStringLiteral("select * from casas where estado=? order by id"), {QStringLiteral("Activa")});
}

} // namespace

void preparar_entorno_informes()
{
    if (!conexion().abierta()) throw ErrorBD(QStringLiteral("La base de datos no está abierta."));
}

Consulta Command1(qint64 rasca) { return por_id(RECIBO, rasca); }
Consulta Command1(const QString& rasca) { return por_id(RECIBO, id_texto(rasca)); }
Consulta Command2(qint64 casa) { return por_id(CASA, casa); }
Consulta Command2(const QString& casa) { return por_id(CASA, id_texto(casa)); }
Consulta Command4(qint64 id_inventario) { return por_id(INVENTARIO, id_inventario); }
Consulta Command4(const QString& id_inventario) { return por_id(INVENTARIO, id_texto(id_inventario)); }
Consulta Command5(qint64 recibo_propietario) { return por_id(RECIBO_PROPIETARIO, recibo_propietario); }
Consulta Command5(const QString& recibo_propietario)
{
    return por_id(RECIBO_PROPIETARIO, id_texto(recibo_propietario));
}

Consulta Command6() { return leer(QStringLiteral("select * from casas order by id")); }

DatosInforme Command10()
{
    return DatosInforme::agrupar(leer(QStringLiteral("select * from alquilados order by id")),
                                 QStringLiteral("id_casa"), casas_activas(), QStringLiteral("id"));
}

Consulta Command12(const QString& mes_pago, const QString& anio_pago)
{
    return leer(QStringLiteral("select * from recibos_clientes where mes=? and año=? order by id"),
                {mes_pago, anio_pago});
}

Consulta Command13(const QString& mes_pago, const QString& anio_pago)
{
    return leer(QStringLiteral(
                    "select *, "
                    "case when pagado_banco <> 0 then 'Ingreso o Transferencia Bancaria' else 'Metalico' end "
                    "as forma_pago "
                    "from recibos_propietarios where mes=? and año=? order by id"),
                {mes_pago, anio_pago});
}

DatosInforme angeda(const QDateTime& ahora)
{
    // The reminder day is a date (midnight): compared with this moment less one day,
    // yesterday's appointments are already out unless it is exactly midnight.
    // 'yyyy-MM-dd' against 'yyyy-MM-dd HH:mm:ss' compares as those two moments do.
    const QString corte = fecha_hora_bd(ahora.addDays(-1));
    return DatosInforme::agrupar(leer(QStringLiteral("select * from citas where fecha_cita>=? order by id"), {corte}),
                                 QStringLiteral("id_casa"), casas_activas(), QStringLiteral("id"));
}

} // namespace velmora
