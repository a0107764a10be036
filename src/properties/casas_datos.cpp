/*
 * Reads and writes properties with their owner's data, rental seasons and the price of each season
 * in each property, and serves the searches and short summaries other screens need. The owner has
 * no table of its own here: its columns are repeated in each casas row, which is why a change can
 * be spread to the owner's other properties. Writes that check first and then change do both in
 * one Transaccion, and leaving before confirmar abandons it. The receipt and payment summaries are
 * derived from the full property read.
 */
#include "properties/casas_datos.h"

#include "data/base_datos.h"
#include "data/dinero.h"
#include "data/formatos.h"
#include "properties/casas_servicios.h"

#include <algorithm>

namespace velmora {

namespace {

// Keeps a null apart from a stored 0, so that "not filled in" survives the reading.
std::optional<qint64> entero_o_nulo(const Consulta& c, const QString& columna)
{
    if (c.es_nulo(columna)) return std::nullopt;
    return c.entero(columna);
}

std::optional<double> numero_o_nulo(const Consulta& c, const QString& columna)
{
    if (c.es_nulo(columna)) return std::nullopt;
    return c.numero(columna);
}

// The way back from entero_o_nulo and numero_o_nulo: a missing value becomes an empty QVariant
// rather than 0.
template <class T>
QVariant nulo_si_vacio(const std::optional<T>& v)
{
    return v ? QVariant(*v) : QVariant();
}

// The owner's columns as the card writes them; the marital status only when chosen.
Campos campos_propietario(const Propietario& p)
{
    Campos c = {
        {"nombre", p.nombre}, {"direccion", p.direccion}, {"apellidos", p.apellidos}, {"poblacion", p.poblacion},
        {"dni", p.dni},       {"provincia", p.provincia}};
    // Left out when empty, so an update keeps the stored marital status instead of blanking it.
    // The same holds for the other properties in propagar_datos_propietario.
    if (!p.estado_civil.isEmpty()) c.push_back({"estado_civil", p.estado_civil});
    c += Campos{{"telefono", p.telefono},
                {"codigo_postal", p.codigo_postal},
                {"email", p.email},
                {"banco", p.banco},
                {"numero_cuenta", p.numero_cuenta}};
    return c;
}

// The list serves both insert and update. It carries no id, fecha, estado or impuesto_text, so
// saving an existing property leaves those columns as they were.
Campos campos_casa(const Casa& k)
{
    Campos c = {{"referencia", k.referencia}};
    c += campos_propietario(k.propietario);
    c += Campos{{"direccion_casa", k.direccion_casa},
                {"poblacion_casa", k.poblacion_casa},
                {"provincia_casa", k.provincia_casa},
                {"codigo_postal_casa", k.codigo_postal_casa},
                {"m2", nulo_si_vacio(k.m2)},
                {"parcela", nulo_si_vacio(k.parcela)},
                {"tipo", k.tipo},
                {"habitaciones", nulo_si_vacio(k.habitaciones)},
                {"baños", nulo_si_vacio(k.banos)},
                {"aseos", nulo_si_vacio(k.aseos)}};
    // Choices left empty are not written: an update keeps the old value and an insert leaves the
    // column to its default. The pointers refer to members of k and are used only while k is
    // alive.
    const std::pair<const char*, const QString*> opciones[] = {{"aire_acondicionado", &k.aire_acondicionado},
                                                               {"garaje", &k.garaje},
                                                               {"terraza", &k.terraza},
                                                               {"modo", &k.modo}};
    for (const auto& [columna, valor] : opciones)
        if (!valor->isEmpty()) c.push_back({columna, *valor});
    // Every amount box is written; an empty one stores 0.
    c += Campos{{"precio", k.precio.value_or(0)},
                {"comision", k.comision.value_or(0)},
                {"fianza", k.fianza.value_or(0)},
                {"reserva", k.reserva.value_or(0)},
                {"retencion", k.retencion.value_or(0)},
                {"impuesto", k.impuesto.value_or(0)},
                {"notas", k.notas},
                {"certificado_energetico", k.certificado_energetico}};
    return c;
}

} // namespace

double precio_inquilino(double precio, double comision) { return importe_de(precio_cliente(precio, comision)); }

std::optional<Casa> leer_casa(qint64 id)
{
    // Values are fetched by column name, so select * does not tie this code to the order of the
    // table's columns.
    const Consulta c = abrir_consulta(QStringLiteral("select * from casas where id = ?"), {id});
    if (c.vacia()) return std::nullopt;
    Casa k;
    k.id = c.entero(QStringLiteral("id"));
    Propietario& p = k.propietario;
    p.nombre = c.texto(QStringLiteral("nombre"));
    p.direccion = c.texto(QStringLiteral("direccion"));
    p.apellidos = c.texto(QStringLiteral("apellidos"));
    p.poblacion = c.texto(QStringLiteral("poblacion"));
    p.dni = c.texto(QStringLiteral("dni"));
    p.provincia = c.texto(QStringLiteral("provincia"));
    p.estado_civil = c.texto(QStringLiteral("estado_civil"));
    p.telefono = c.texto(QStringLiteral("telefono"));
    p.codigo_postal = c.texto(QStringLiteral("codigo_postal"));
    p.banco = c.texto(QStringLiteral("banco"));
    p.numero_cuenta = c.texto(QStringLiteral("numero_cuenta"));
    p.email = c.texto(QStringLiteral("email"));
    k.referencia = c.texto(QStringLiteral("referencia"));
    k.direccion_casa = c.texto(QStringLiteral("direccion_casa"));
    k.poblacion_casa = c.texto(QStringLiteral("poblacion_casa"));
    k.provincia_casa = c.texto(QStringLiteral("provincia_casa"));
    k.codigo_postal_casa = c.texto(QStringLiteral("codigo_postal_casa"));
    // Measures, counts and amounts may be missing. The amounts do not keep that on saving: a null
    // price is read as missing here and campos_casa writes it back as 0.
    k.m2 = numero_o_nulo(c, QStringLiteral("m2"));
    k.parcela = numero_o_nulo(c, QStringLiteral("parcela"));
    k.habitaciones = entero_o_nulo(c, QStringLiteral("habitaciones"));
    k.banos = entero_o_nulo(c, QStringLiteral("baños"));
    k.aseos = entero_o_nulo(c, QStringLiteral("aseos"));
    k.tipo = c.texto(QStringLiteral("tipo"));
    k.aire_acondicionado = c.texto(QStringLiteral("aire_acondicionado"));
    k.garaje = c.texto(QStringLiteral("garaje"));
    k.terraza = c.texto(QStringLiteral("terraza"));
    k.modo = c.texto(QStringLiteral("modo"));
    k.precio = numero_o_nulo(c, QStringLiteral("precio"));
    k.comision = numero_o_nulo(c, QStringLiteral("comision"));
    k.fianza = numero_o_nulo(c, QStringLiteral("fianza"));
    k.reserva = numero_o_nulo(c, QStringLiteral("reserva"));
    k.retencion = numero_o_nulo(c, QStringLiteral("retencion"));
    k.impuesto = numero_o_nulo(c, QStringLiteral("impuesto"));
    // Stays without a value when null; leer_casa_pago_propietario turns that into an empty text.
    if (!c.es_nulo(QStringLiteral("impuesto_text"))) k.impuesto_text = c.texto(QStringLiteral("impuesto_text"));
    k.notas = c.texto(QStringLiteral("notas"));
    k.certificado_energetico = c.texto(QStringLiteral("certificado_energetico"));
    k.estado = c.texto(QStringLiteral("estado"));
    return k;
}

// An id of 0 creates the property and another id updates it; the season prices are then saved in
// the same transaction. columnas narrows the update alone: with {"precio"} only that column of
// casas is written, while a new property ignores it and gets every field.
Guardado guardar_casa(const Casa& casa, const QVector<ImporteTemporada>& importes, const QDateTime& ahora,
                      const std::optional<QSet<QString>>& columnas)
{
    const ConexionBD& bd = conexion();
    Transaccion t(bd); // immediate: the address check and the insert hold one lock
    Guardado g;
    Campos campos = campos_casa(casa);
    if (casa.id == 0) {
        const Consulta existe = bd.consulta(QStringLiteral("select id from casas where direccion_casa = ? limit 1"),
                                            {casa.direccion_casa});
        // Nothing has been written yet, and the result carries id 0 because no property was
        // created.
        if (!existe.vacia()) return {ResultadoGuardar::DireccionExiste, 0};
        // The creation date and the active state are set only here; later saves do not touch them.
        campos.push_front({"fecha", ahora});
        campos.push_back({"estado", QStringLiteral("Activa")});
        const ResultadoEscritura r = bd.insertar(QStringLiteral("casas"), campos);
        exigir_escritura(r);
        g.id = r.id;
    } else {
        // Looked up first so that a property deleted meanwhile is reported as NoExiste, before any
        // season price is written for it.
        if (bd.consulta(QStringLiteral("select id from casas where id = ?"), {casa.id}).vacia())
            return {ResultadoGuardar::NoExiste, casa.id};
        // No set means every field is written, whereas an empty set removes them all.
        if (columnas)
            campos.erase(std::remove_if(campos.begin(), campos.end(),
                                        [&](const auto& c) { return !columnas->contains(c.first); }),
                         campos.end());
        // With no column left there is nothing to update in casas, but the season prices below are
        // still saved.
        if (!campos.isEmpty()) exigir_escritura(bd.actualizar(QStringLiteral("casas"), casa.id, campos));
        g.id = casa.id;
    }
    // Each price updates the row of its season and property if there is one, or else inserts it.
    // If a pair has several rows, the one with the lowest id is taken, the same one
    // importes_temporadas reads. g.id is used because casa.id is still 0 for a new property.
    for (const ImporteTemporada& i : importes) {
        const Consulta fila =
            bd.consulta(QStringLiteral("select id from info_temporadas_alquiler where id_temporada = ? and id_casa = ? "
                                       "order by id limit 1"),
                        {i.id_temporada, g.id});
        const Campos c = {{"id_temporada", i.id_temporada}, {"id_casa", g.id}, {"importe", i.importe}};
        exigir_escritura(fila.vacia() ? bd.insertar(QStringLiteral("info_temporadas_alquiler"), c)
                                      : bd.actualizar(QStringLiteral("info_temporadas_alquiler"),
                                                      fila.entero(QStringLiteral("id")), c));
    }
    t.confirmar();
    return g;
}

// copiado holds the values to search by and datos the ones to write. Name, surname and telephone
// must all match; the dni takes no part. The result is the number of properties matched, 0 if
// none.
int propagar_datos_propietario(const Propietario& copiado, const Propietario& datos)
{
    const ConexionBD& bd = conexion();
    Transaccion t(bd);
    // The ids are collected before the first update. datos may change the name or telephone, and
    // the rows would then stop matching the search.
    const Consulta filas = bd.consulta(
        QStringLiteral("select id from casas where nombre = ? and apellidos = ? and telefono = ? order by id"),
        {copiado.nombre, copiado.apellidos, copiado.telefono});
    const Campos campos = campos_propietario(datos);
    for (int i = 0; i < filas.total(); ++i)
        exigir_escritura(bd.actualizar(QStringLiteral("casas"), filas.valor(i, 0).toLongLong(), campos));
    t.confirmar();
    return filas.total();
}

// --- seasons ------------------------------------------------------------------------

namespace {
// Expects the id in column 0 and the name in column 1. Seasons with a null name are skipped, so
// the result can be shorter than the query.
QVector<Temporada> temporadas(const QString& sql)
{
    const Consulta c = abrir_consulta(sql);
    QVector<Temporada> r;
    r.reserve(c.total());
    for (int i = 0; i < c.total(); ++i) {
        if (c.valor(i, 1).isNull()) continue;
        r.push_back({c.valor(i, 0).toLongLong(), c.valor(i, 1).toString()});
    }
    return r;
}

} // namespace

// In Spanish alphabetical order; the id settles equal names so that the order is stable.
QVector<Temporada> leer_temporadas()
{
    return temporadas(
        QStringLiteral("select id, temporada from temporadas_alquiler order by temporada collate ES, id"));
}

// The same seasons as leer_temporadas, but in id order.
QVector<Temporada> lista_temporadas()
{
    return temporadas(QStringLiteral("select id, temporada from temporadas_alquiler order by id"));
}

// Rows come with the highest id first and each one replaces what an earlier one left for its
// season, so the lowest id wins. If row 9 has a null for season 7 and row 3 has 50, season 7 first
// enters nulos, then leaves it and ends with 50.
ImportesCasa importes_temporadas(qint64 id_casa)
{
    ImportesCasa r;
    // The first row of each pair counts, as the save keeps one.
    const Consulta c = abrir_consulta(
        QStringLiteral("select id_temporada, importe from info_temporadas_alquiler where id_casa = ? order by id desc"),
        {id_casa});
    for (int i = 0; i < c.total(); ++i) {
        const qint64 t = c.valor(i, 0).toLongLong();
        const QVariant v = c.valor(i, 1);
        // Cleared from both places before storing, so a season is never in nulos and importes at
        // once.
        r.nulos.removeAll(t);
        r.importes.remove(t);
        if (v.isNull()) r.nulos.push_back(t);
        else r.importes.insert(t, v.toDouble());
    }
    return r;
}

// The search and the insert share one transaction, so the name is checked against the same state
// it is added to.
ResultadoTemporada anadir_temporada(const QString& nombre)
{
    const ConexionBD& bd = conexion();
    Transaccion t(bd);
    if (!bd.consulta(QStringLiteral("select id from temporadas_alquiler where temporada = ? limit 1"), {nombre})
             .vacia())
        return ResultadoTemporada::Existe;
    exigir_escritura(bd.insertar(QStringLiteral("temporadas_alquiler"), {{"temporada", nombre}}));
    t.confirmar();
    return ResultadoTemporada::Hecho;
}

// Season prices refer to the season by id, so they stay attached under the new name.
ResultadoTemporada renombrar_temporada(qint64 id, const QString& nuevo)
{
    const ConexionBD& bd = conexion();
    Transaccion t(bd);
    if (bd.consulta(QStringLiteral("select id from temporadas_alquiler where id = ?"), {id}).vacia())
        return ResultadoTemporada::NoEncontrada;
    exigir_escritura(bd.actualizar(QStringLiteral("temporadas_alquiler"), id, {{"temporada", nuevo}}));
    t.confirmar();
    return ResultadoTemporada::Hecho;
}

ResultadoTemporada eliminar_temporada(qint64 id)
{
    const ConexionBD& bd = conexion();
    Transaccion t(bd);
    // The count doubles as the existence check; with 0 the prices are not touched.
    if (bd.ejecutar(QStringLiteral("delete from temporadas_alquiler where id = ?"), {id}) == 0)
        return ResultadoTemporada::NoEncontrada;
    // Removes the season's price in every property, which would otherwise point to a season that
    // is gone.
    bd.ejecutar(QStringLiteral("delete from info_temporadas_alquiler where id_temporada = ?"), {id});
    t.confirmar();
    return ResultadoTemporada::Hecho;
}

// --- the pickers -------------------------------------------------------------------------

Cursor cursor_buscar_casas(const CriteriosCasa& criterios)
{
    // Filter i belongs to criterios[i], so the order here must follow CriteriosCasa.
    static const char* const filtros[8] = {
        "mostrado(nombre) like ? escape '\\'",     "mostrado(apellidos) like ? escape '\\'",
        "mostrado(telefono) like ? escape '\\'",   "mostrado(dni) like ? escape '\\'",
        "mostrado(referencia) = ? collate nocase", "mostrado(direccion) like ? escape '\\'",
        "mostrado(poblacion) like ? escape '\\'",  "mostrado(provincia) like ? escape '\\'"};
    // The null holds the ninth place, so precio and comision stay at positions 9 and 10 counted
    // from 0.
    QString sql = QStringLiteral(
        "select id, referencia, direccion_casa, tipo, poblacion_casa, provincia_casa, habitaciones, baños, "
        "null, precio, comision from casas where estado = 'Activa'");
    QVariantList params;
    for (int i = 0; i < 8; ++i) {
        // An empty criterion adds neither a condition nor a parameter, which keeps the question
        // marks and params in step. With only 0 and 4 filled, the query gets the name and
        // reference conditions and two values, in that order.
        if (criterios[i].isEmpty()) continue;
        sql += QStringLiteral(" and ") + QLatin1String(filtros[i]);
        // The reference is compared as a whole, so it is bound as typed; a pattern's wildcards
        // would be taken literally by the = filter.
        params << (i == 4 ? criterios[i] : patron_contiene(criterios[i]));
    }
    return abrir_cursor(sql + QStringLiteral(" order by id"), params);
}

Cursor cursor_buscar_propietarios(const CriteriosPropietario& criterios)
{
    // Here only the name matches in part; the other seven must be equal apart from case. The loop
    // below relies on the name being at index 0.
    static const char* const filtros[8] = {
        "mostrado(nombre) like ? escape '\\'",    "mostrado(direccion) = ? collate nocase",
        "mostrado(apellidos) = ? collate nocase", "mostrado(poblacion) = ? collate nocase",
        "mostrado(telefono) = ? collate nocase",  "mostrado(provincia) = ? collate nocase",
        "mostrado(dni) = ? collate nocase",       "mostrado(codigo_postal) = ? collate nocase"};
    // The condition on id gives the following " and " something to attach to. There is one row per
    // property, so an owner with three properties appears three times.
    QString sql = QStringLiteral("select id, nombre, apellidos, dni, poblacion, telefono from casas where id > 0");
    QVariantList params;
    for (int i = 0; i < 8; ++i) {
        if (criterios[i].isEmpty()) continue;
        sql += QStringLiteral(" and ") + QLatin1String(filtros[i]);
        params << (i == 0 ? patron_contiene(criterios[i]) : criterios[i]);
    }
    return abrir_cursor(sql + QStringLiteral(" order by nombre collate ES, id"), params);
}

// --- lookups ---------------------------------------------------------------------------------

qint64 id_de_direccion(const QString& direccion)
{
    // Several properties can share an address. An active one is preferred, then the lowest id:
    // with 3 withdrawn and 8 active, the answer is 8. coalesce makes a null state count as not
    // active, and 0 is returned when nothing matches.
    const Consulta c = abrir_consulta(QStringLiteral("select id from casas where direccion_casa = ? "
                                                     "order by coalesce(estado = 'Activa', 0) desc, id limit 1"),
                                      {direccion});
    return c.vacia() ? 0 : c.valor(0, 0).toLongLong();
}

namespace {

// Reads the whole cursor into memory, for callers that want a finished list rather than a stream.
QVector<CasaActiva> leer_casas_activas(bool por_direccion)
{
    Cursor c = abrir_casas_activas(por_direccion);
    QVector<CasaActiva> r;
    while (c.siguiente()) r.push_back({c.entero(0), c.texto(1)});
    return r;
}

} // namespace

// Columns are id and address, read by position in leer_casas_activas. A property with a null state
// is left out, since the comparison is then not true.
Cursor abrir_casas_activas(bool por_direccion)
{
    return abrir_cursor(QStringLiteral("select id, direccion_casa from casas where estado = 'Activa' order by ")
                        + (por_direccion ? QStringLiteral("direccion_casa collate ES, id") : QStringLiteral("id")));
}

QVector<CasaActiva> casas_activas() { return leer_casas_activas(false); }

QVector<CasaActiva> casas_activas_por_direccion() { return leer_casas_activas(true); }

std::optional<CasaRecibo> leer_casa_recibo(qint64 id)
{
    const std::optional<Casa> c = leer_casa(id);
    if (!c) return std::nullopt;
    CasaRecibo r;
    r.id = c->id;
    r.direccion = c->direccion_casa;
    r.propietario = c->propietario.nombre_completo();
    const double precio = c->precio.value_or(0);
    // A missing commission leaves the owner's price as it is, while a stored 0 still goes through
    // precio_inquilino. A missing price counts as 0.
    r.precio_inquilino = c->comision ? precio_inquilino(precio, *c->comision) : precio;
    // Negative rates count as 0: a stored -5 gives 0, and so does a null.
    r.retencion = std::max(0.0, c->retencion.value_or(0));
    r.impuesto = std::max(0.0, c->impuesto.value_or(0));
    return r;
}

std::optional<CasaPagoPropietario> leer_casa_pago_propietario(qint64 id)
{
    const std::optional<Casa> c = leer_casa(id);
    if (!c) return std::nullopt;
    CasaPagoPropietario r;
    r.id = c->id;
    r.direccion = c->direccion_casa;
    r.propietario = c->propietario.nombre_completo();
    // The stored price, without the commission that leer_casa_recibo adds for the tenant.
    r.precio = c->precio.value_or(0);
    r.banco = c->propietario.banco;
    r.numero_cuenta = c->propietario.numero_cuenta;
    // Passed on as stored, so the caller can tell a missing value from 0; impuesto below is
    // reduced to a plain number of at least 0.
    r.retencion = c->retencion;
    r.impuesto = std::max(0.0, c->impuesto.value_or(0));
    r.impuesto_text = c->impuesto_text.value_or(QString());
    return r;
}

} // namespace velmora
