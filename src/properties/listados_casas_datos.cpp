/*
 * Builds the SQL of the property lists and reads the data of one property. The list functions run
 * no query for their rows: they return text and values that must be passed on together. The plain
 * list and the one-field search add their conditions to one common select, while the search by
 * features grows its text filter by filter and takes its rental conditions from
 * reservas_de_casas(). Values are bound by position, so each placeholder must enter the text in
 * the same order as its value enters the parameters.
 */
#include "properties/listados_casas_datos.h"

#include "data/base_datos.h"
#include "data/formatos.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

const QString COLUMNAS_LISTADO = QStringLiteral(
    "select id, referencia, coalesce(nombre, '') || ' ' || coalesce(apellidos, ''), tipo, direccion_casa, "
    "poblacion_casa, habitaciones, "
    "case when modo = 'Temporada' collate binary then 'Temporada' else 'Todo el Año' end, precio from casas");

// Pairs the text shown in the field chooser with the column that is searched for it.
struct CampoListado {
    const char* entrada;
    const char* columna;
};
// A row added here appears in the chooser and becomes searchable at once. The columns are pasted
// into the SQL, so they must stay fixed names written in this table.
const CampoListado CAMPOS_LISTADO[] = {
    {"Referencia", "referencia"},
    {"Nombre", "nombre"},
    {"Apellidos", "apellidos"},
    {"Teléfono", "telefono"},
    {"DNI", "dni"},
    {"Dirección", "direccion_casa"},
    {"Población", "poblacion_casa"},
    {"Provincia", "provincia_casa"},
    {"Código Postal", "codigo_postal_casa"},
};

// A plain double cannot carry "no value", so null has to be tested before the number is read.
std::optional<double> numero_o_nulo(const Consulta& c, const QString& columna)
{
    if (c.es_nulo(columna)) return std::nullopt;
    return c.numero(columna);
}

} // namespace

// --- the property list ---------------------------------------------------------------------

ConsultaLista consulta_casas_activas()
{
    return {COLUMNAS_LISTADO + QStringLiteral(" where estado = 'Activa' order by id"), {}};
}

const QStringList& campos_listado_casas()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList campos = [] {
        QStringList l;
        for (const CampoListado& c : CAMPOS_LISTADO) l << QString::fromUtf8(c.entrada);
        return l;
    }();
    return campos;
}

std::optional<ConsultaLista> consulta_buscar_listado(const QString& campo, const QString& texto)
{
    for (const CampoListado& c : CAMPOS_LISTADO) {
        // The entry must match exactly, accents and capitals included; a text that matches no row
        // falls through to nullopt.
        if (campo != QString::fromUtf8(c.entrada)) continue;
        // Only the column is put into the text; what the user typed travels as a bound value. The
        // escape clause lets a backslash in the pattern turn a following % or _ into an ordinary
        // character.
        return ConsultaLista{
            COLUMNAS_LISTADO
                + QStringLiteral(" where mostrado(%1) like ? escape '\\' order by id").arg(QLatin1String(c.columna)),
            {patron_contiene(texto)}};
    }
    return std::nullopt;
}

QString campo_de_enter(const QString& texto)
{
    // Both results must remain entries of CAMPOS_LISTADO, or consulta_buscar_listado would return
    // nothing for them.
    return leer_numero(texto) ? QStringLiteral("Teléfono") : QStringLiteral("Dirección");
}

// --- the search by features and free period ------------------------------------------------

ConsultaLista consulta_buscar_casas(const CriteriosBuscarCasas& k, const OpcionesBuscarCasas& o)
{
    using Columnas = OpcionesBuscarCasas::Columnas;
    using Periodo = OpcionesBuscarCasas::Periodo;
    ConsultaLista q;
    // Both selects end inside a where clause, so every later filter can simply start with " and ".
    // The Listado form has the tenant's price worked out in SQL; the other form returns precio and
    // comision as stored.
    q.sql = o.columnas == Columnas::Listado
                ? QStringLiteral(
                      "select c.id, c.referencia, c.modo, c.tipo, c.poblacion_casa, c.habitaciones, c.\"baños\", "
                      "c.terraza, c.garaje, c.aire_acondicionado, %1 from casas c where c.estado = 'Activa'")
                      .arg(precio_inquilino_sql(QStringLiteral("c")))
                : QStringLiteral(
                    "select c.id, c.referencia, c.direccion_casa, c.poblacion_casa, c.tipo, c.m2, c.habitaciones, "
                    "c.\"baños\", c.precio, c.comision from casas c where c.estado = 'Activa'");
    // Adds the condition and its value together, which keeps placeholders and parameters in step.
    auto condicion = [&q](const char* texto, const QVariant& valor) {
        q.sql += QStringLiteral(" and ") + QString::fromUtf8(texto);
        q.params << valor;
    };
    // Does the same for a ready-made fragment that may bring several values of its own.
    auto unir = [&q](const QString& prefijo, const ConsultaLista& f) {
        q.sql += prefijo + f.sql;
        q.params += f.params;
    };
    if (!k.tipo.isEmpty()) condicion("c.tipo = ?", k.tipo);
    if (!k.poblacion.isEmpty()) condicion("c.poblacion_casa = ?", k.poblacion);
    if (!k.modo.isEmpty()) condicion("c.modo = ?", k.modo);
    // An optional that holds 0 still filters: only an unset one is skipped. Rooms and bathrooms
    // must be equal, while m2 below is a minimum.
    if (k.habitaciones) condicion("c.habitaciones = ?", *k.habitaciones);
    if (k.banos) condicion("c.\"baños\" = ?", *k.banos);
    if (k.m2) condicion("c.m2 >= ?", *k.m2);
    // Here 0 means no limit. The comparison uses the stored c.precio, not the tenant's price that
    // the Listado form shows.
    if (k.precio_maximo != 0) condicion("c.precio <= ?", k.precio_maximo);
    // A checked feature lets "Si" and "Opcion" pass; "No" and an empty column do not.
    if (k.terraza) q.sql += QStringLiteral(" and c.terraza <> 'No'");
    if (k.garaje) q.sql += QStringLiteral(" and c.garaje <> 'No'");
    if (k.aire) q.sql += QStringLiteral(" and c.aire_acondicionado <> 'No'");
    // An absent date becomes an invalid QDate, so one test below covers both absent and unreadable
    // dates.
    const QDate desde = k.desde.value_or(QDate()), hasta = k.hasta.value_or(QDate());
    if (desde.isValid() && hasta.isValid()) {
        const QString id = QStringLiteral("c.id");
        switch (o.periodo) {
        case Periodo::Ordenado:
            // The dates may come in either order: 10 June and 3 June are searched as 3 June to 10
            // June.
            unir(QStringLiteral(" and not "),
                 reservas_de_casas().alquiler_en_periodo_sql(id, std::min(desde, hasta), std::max(desde, hasta)));
            break;
        case Periodo::ComoEscrito:
            // The dates go on as given, even when the second is the earlier one.
            unir(QStringLiteral(" and not "), reservas_de_casas().alquiler_en_periodo_sql(id, desde, hasta));
            break;
        case Periodo::Estancia:
            // No night between them: no stay to look for.
            if (hasta <= desde) q.sql += QStringLiteral(" and 0");
            else unir(QStringLiteral(" and not "), reservas_de_casas().casa_ocupada_sql(id, desde, hasta));
            break;
        }
    } else if (o.periodo == Periodo::Estancia) {
        // A stay needs both dates, so without them the false condition gives an empty list. The
        // other two modes just leave the period out and filter by features alone.
        q.sql += QStringLiteral(" and 0");
    }
    q.sql += QStringLiteral(" order by c.id");
    return q;
}

std::optional<QString> direccion_de_casa(qint64 id_casa)
{
    const Consulta c = abrir_consulta(QStringLiteral("select direccion_casa from casas where id = ?"), {id_casa});
    // Nullopt means the row is gone, which the caller can tell apart from a property whose address
    // is empty.
    if (c.vacia()) return std::nullopt;
    return c.texto(QStringLiteral("direccion_casa"));
}

// --- available properties --------------------------------------------------------------------

ConsultaLista consulta_casas_disponibles()
{
    // The three fragments replace %1 to %3 in a single call, so a percent sign inside one fragment
    // is not taken for another's place. All three refer to the alias c of this select.
    return {QStringLiteral(
                "select c.id, c.referencia, c.direccion_casa, c.poblacion_casa, c.tipo, c.habitaciones, c.\"baños\", "
                "c.terraza, c.garaje, c.aire_acondicionado, c.modo, "
                "%1, %2 from casas c where c.estado = 'Activa' and not %3 order by c.id")
                .arg(precio_inquilino_sql(QStringLiteral("c")),
                     reservas_de_casas().reservas_de_casa_sql(QStringLiteral("c.id")),
                     reservas_de_casas().casa_con_alquiler_sql(QStringLiteral("c.id"))),
            {}};
}

// --- the property sheet ------------------------------------------------------------------------

std::optional<FichaCasa> leer_ficha_casa(qint64 id_casa)
{
    // Columns are read by name below, so their order in the table does not matter.
    const Consulta c = abrir_consulta(QStringLiteral("select * from casas where id = ?"), {id_casa});
    if (c.vacia()) return std::nullopt;
    FichaCasa f;
    auto t = [&c](const char* columna) { return c.texto(QString::fromUtf8(columna)); };
    f.nombre = t("nombre");
    // The names without a suffix hold the owner's own address; those ending in _casa hold the
    // property's.
    f.direccion = t("direccion");
    f.apellidos = t("apellidos");
    f.poblacion = t("poblacion");
    f.dni = t("dni");
    f.provincia = t("provincia");
    f.telefono = t("telefono");
    f.codigo_postal = t("codigo_postal");
    f.estado_civil = t("estado_civil");
    f.banco = t("banco");
    f.numero_cuenta = t("numero_cuenta");
    f.email = t("email");
    f.direccion_casa = t("direccion_casa");
    f.poblacion_casa = t("poblacion_casa");
    f.provincia_casa = t("provincia_casa");
    f.codigo_postal_casa = t("codigo_postal_casa");
    f.tipo = t("tipo");
    f.modo = t("modo");
    f.aire_acondicionado = t("aire_acondicionado");
    f.garaje = t("garaje");
    f.terraza = t("terraza");
    f.notas = t("notas");
    // These stay unset when the column is null, so the sheet can leave them blank instead of
    // printing 0.
    f.banos = numero_o_nulo(c, QStringLiteral("baños"));
    f.m2 = numero_o_nulo(c, QStringLiteral("m2"));
    f.habitaciones = numero_o_nulo(c, QStringLiteral("habitaciones"));
    f.precio = numero_o_nulo(c, QStringLiteral("precio"));
    f.comision = numero_o_nulo(c, QStringLiteral("comision"));
    f.fianza = numero_o_nulo(c, QStringLiteral("fianza"));
    f.reserva = numero_o_nulo(c, QStringLiteral("reserva"));

    const Consulta p = abrir_consulta(
        QStringLiteral("select t.temporada, i.importe from info_temporadas_alquiler i "
                       "join temporadas_alquiler t on t.id = i.id_temporada where i.id_casa = ? order by i.id"),
        {id_casa});
    for (int i = 0; i < p.total(); ++i) {
        const QVariant importe = p.valor(i, 1);
        f.temporadas.push_back(
            {p.valor(i, 0).toString(), importe.isNull() ? std::nullopt : std::optional<double>(importe.toDouble())});
    }
    return f;
}

} // namespace velmora
