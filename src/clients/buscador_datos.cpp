#include "clients/buscador_datos.h"

#include "bookings/reservas_servicios.h"
#include "core/ajustes_programa.h"
#include "core/formatos.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

const QString COLUMNAS = QStringLiteral(
    "select c.id, c.referencia, c.direccion_casa, c.poblacion_casa, c.tipo, c.m2, c.habitaciones, c.baños, "
    "c.precio, c.comision from casas c where c.estado='Activa'");

} // namespace

std::optional<QString> criterio_no_numerico(const CriteriosBuscador& c)
{
    const std::pair<const QString*, QString> cajas[] = {
        {&c.habitaciones, QStringLiteral("Habitaciones")}, {&c.banos, QStringLiteral("Baños")}, {&c.m2, QStringLiteral("M²")}};
    for (const auto& [texto, nombre] : cajas)
        if (!texto->trimmed().isEmpty() && !leer_numero(texto->trimmed()))
            return QStringLiteral("%1 debe ser un número: \"%2\"").arg(nombre, *texto);
    return std::nullopt;
}

QString sql_busqueda_casas(const CriteriosBuscador& c, bool con_fechas, QVariantList& params, const QDate& desde,
                           const QDate& hasta)
{
    QString sql = COLUMNAS;
    auto texto = [&](const QString& valor, const char* clausula) {
        if (valor.isEmpty()) return;
        sql += QString::fromUtf8(clausula);
        params << valor;
    };
    auto numero = [&](const QString& valor, const char* clausula) {
        if (valor.trimmed().isEmpty()) return;
        sql += QString::fromUtf8(clausula);
        params << leer_numero(valor.trimmed()).value_or(0);
    };
    texto(c.tipo, " and c.tipo=?");
    texto(c.poblacion, " and c.poblacion_casa=?");
    texto(c.modo, " and c.modo=?");
    numero(c.habitaciones, " and c.habitaciones=?");
    numero(c.banos, " and c.baños=?");
    numero(c.m2, " and c.m2>=?");
    if (c.precio != 0) {
        sql += QStringLiteral(" and c.precio<=?");
        params << c.precio;
    }
    if (c.terraza) sql += QStringLiteral(" and c.terraza<>'No'");
    if (c.garaje) sql += QStringLiteral(" and c.garaje<>'No'");
    if (c.aire) sql += QStringLiteral(" and c.aire_acondicionado<>'No'");
    if (con_fechas) {
        // A rental blocks when it shares a day with the period, both ends included.
        // Written as the clauses of the rule, so that dates typed in the wrong order
        // block only a rental that covers both.
        sql += QStringLiteral(
            " and not exists (select 1 from alquilados a where a.id_casa=c.id and ("
            "(a.fecha_desde<=?1 and a.fecha_hasta>=?2) or (a.fecha_desde>=?1 and a.fecha_hasta<=?2)"
            " or (a.fecha_desde>=?1 and a.fecha_desde<=?2) or (a.fecha_hasta>=?1 and a.fecha_hasta<=?2)))");
        sql.replace(QStringLiteral("?1"), QStringLiteral("?%1").arg(params.size() + 1));
        sql.replace(QStringLiteral("?2"), QStringLiteral("?%1").arg(params.size() + 2));
        params << fecha_bd(desde) << fecha_bd(hasta);
    }
    return sql + QStringLiteral(" order by c.id");
}

Cursor abrir_busqueda_casas(const CriteriosBuscador& c, const QDate& desde, const QDate& hasta)
{
    QVariantList params;
    const bool con_fechas = desde.isValid() && hasta.isValid();
    const QString sql = sql_busqueda_casas(c, con_fechas, params, desde, hasta);
    return abrir_cursor(sql, params);
}

QString sql_casas_libres()
{
    // The bookings' own availability rule: a stay may arrive on another's departure day.
    const QString solape = condicion_solape_sql();
    return COLUMNAS + QStringLiteral(" and not exists (select 1 from alquilados where id_casa=c.id and ") + solape
        + QStringLiteral(") and not exists (select 1 from reservas where id_casa=c.id and ") + solape
        + QStringLiteral(") order by c.id");
}

Cursor abrir_casas_libres(const QDate& llegada, const QDate& salida)
{
    // No night between them: no stay to look for.
    if (!llegada.isValid() || !salida.isValid() || salida <= llegada)
        return abrir_cursor(COLUMNAS + QStringLiteral(" and 0"));
    const QString a = fecha_bd(llegada), b = fecha_bd(salida);
    return abrir_cursor(sql_casas_libres(), {b, a, b, a});
}

std::optional<double> precio_de_fila(const Cursor& c)
{
    if (c.es_nulo(8)) return std::nullopt;
    return precio_inquilino(c.numero(8), c.numero(9));
}

QString texto_precio_buscador(const std::optional<double>& precio, bool calendario)
{
    if (!precio) return {};
    const QString moneda = g_ajustes.simbolo_moneda.isEmpty() ? QStringLiteral("€") : g_ajustes.simbolo_moneda;
    return (calendario ? formato_importe(*precio) : formato_numero(redondear_centimos(*precio))) + QLatin1Char(' ')
        + moneda;
}

EstadoCasa estado_casa(qint64 id_casa)
{
    const Consulta c = abrir_consulta(
        QStringLiteral("select (select count(*) from alquilados where id_casa=?1), "
                       "(select count(*) from reservas where id_casa=?1)"),
        {id_casa});
    return {c.valor(0, 0).toLongLong() > 0, c.valor(0, 1).toInt()};
}

QStringList tipos_de_casa()
{
    Consulta c = abrir_consulta(
        QStringLiteral("select texto_combo from menu_combos where nombre_combo='Combo_Tipo' order by id"));
    QStringList r;
    for (c.primero(); !c.eof(); c.siguiente()) r << c.texto(QStringLiteral("texto_combo"));
    return r;
}

} // namespace velmora
