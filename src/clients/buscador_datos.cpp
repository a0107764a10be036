/*
 * Turns the finder's typed criteria into the properties' search and formats the price of the rows
 * it returns. Callers check the typed numbers first, then build the query or open it as a cursor.
 * Each row's price and fee then become a tenant price, and that becomes the cell's text.
 */
#include "clients/buscador_datos.h"

#include "data/ajustes_programa.h"
#include "data/formatos.h"
#include "properties/casas_servicios.h"

namespace velmora {

std::optional<QString> criterio_no_numerico(const CriteriosBuscador& c)
{
    // The order decides which box is named when several are wrong: rooms, then bathrooms, then
    // square metres. Blank boxes pass.
    const std::pair<const QString*, QString> cajas[] = {{&c.habitaciones, QStringLiteral("Habitaciones")},
                                                        {&c.banos, QStringLiteral("Baños")},
                                                        {&c.m2, QStringLiteral("M²")}};
    for (const auto& [texto, nombre] : cajas)
        if (!texto->trimmed().isEmpty() && !leer_numero(texto->trimmed()))
            return QStringLiteral("%1 debe ser un número: \"%2\"").arg(nombre, *texto);
    return std::nullopt;
}

ConsultaLista consulta_busqueda_casas(const CriteriosBuscador& c, const QDate& desde, const QDate& hasta)
{
    // A blank box gives no value and so no filter, while "3" gives 3. Unreadable text would become
    // 0 and filter by it, which is why criterio_no_numerico has to run first.
    auto numero = [](const QString& valor) -> std::optional<double> {
        if (valor.trimmed().isEmpty()) return std::nullopt;
        return leer_numero(valor.trimmed()).value_or(0);
    };
    CriteriosBuscarCasas k;
    k.tipo = c.tipo;
    k.poblacion = c.poblacion;
    k.modo = c.modo;
    k.habitaciones = numero(c.habitaciones);
    k.banos = numero(c.banos);
    k.m2 = numero(c.m2);
    k.precio_maximo = c.precio;
    k.terraza = c.terraza;
    k.garaje = c.garaje;
    k.aire = c.aire;
    k.desde = desde;
    k.hasta = hasta;
    OpcionesBuscarCasas o;
    o.columnas = OpcionesBuscarCasas::Columnas::Buscador;
    // The period is passed on as typed, so reversed dates are not swapped.
    o.periodo = OpcionesBuscarCasas::Periodo::ComoEscrito;
    return consulta_buscar_casas(k, o);
}

Cursor abrir_busqueda_casas(const CriteriosBuscador& c, const QDate& desde, const QDate& hasta)
{
    const ConsultaLista q = consulta_busqueda_casas(c, desde, hasta);
    return abrir_cursor(q.sql, q.params);
}

std::optional<double> precio_de_fila(const QVariant& precio, const QVariant& comision)
{
    // A missing price must stay apart from a price of 0. A Null fee converts to 0 and leaves the
    // price unraised, while a price of 500 with a fee of 10 gives 550.
    if (precio.isNull()) return std::nullopt;
    return precio_inquilino(precio.toDouble(), comision.toDouble());
}

QString texto_precio_buscador(const std::optional<double>& precio, bool calendario)
{
    if (!precio) return {};
    const QString moneda = simbolo_moneda();
    // Only the plain form is rounded to cents here, so 1234.567 shows as "1234,57" before the
    // currency sign.
    return (calendario ? formato_importe(*precio) : formato_numero(redondear_centimos(*precio))) + QLatin1Char(' ')
           + moneda;
}

} // namespace velmora
