/*
 * Reads and writes the rows of contratos and modelo_contratos, and builds the queries behind a
 * contract's merge and the contract list. The writing functions open an immediate transaction and
 * store their changes only on reaching confirmar(), so an early return leaves the tables as they
 * were. To merge a stored contract, its ids are read first, then the rows they name, then the
 * template's RTF, and combinar_contrato joins them. The joins to properties, clients and rentals
 * come as SQL text from the other subsystems' helpers.
 */
#include "contracts/contratos_datos.h"

#include "bookings/reservas_servicios.h"
#include "clients/clientes_servicios.h"
#include "properties/casas_servicios.h"
#include "settings/ajustes_servicios.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace velmora {

namespace {

const QString MODELOS = QStringLiteral("modelo_contratos");
const QString CONTRATOS = QStringLiteral("contratos");

// Needs a current row, so callers test vacia() first. The braces fill Plantilla by position: id,
// nombre, contenido must stay in the order the struct declares them.
Plantilla plantilla_de(const Consulta& q)
{
    return {q.entero(QStringLiteral("id")), q.texto(QStringLiteral("nombre")), q.texto(QStringLiteral("contenido"))};
}

Contrato contrato_de(const Consulta& q)
{
    Contrato c;
    c.id = q.entero(QStringLiteral("id"));
    c.id_casa = q.entero(QStringLiteral("id_casa"));
    c.id_cliente = q.entero(QStringLiteral("id_cliente"));
    c.id_alquiler = q.entero(QStringLiteral("id_alquiler"));
    c.id_contrato = q.entero(QStringLiteral("id_contrato"));
    return c;
}

} // namespace

QVector<NombrePlantilla> nombres_plantillas()
{
    QVector<NombrePlantilla> r;
    Cursor c = abrir_cursor(QStringLiteral("select id, nombre from modelo_contratos order by id"));
    while (c.siguiente()) r.push_back({c.entero(0), c.texto(1)});
    return r;
}

std::optional<Plantilla> leer_plantilla(qint64 id)
{
    const Consulta q = abrir_consulta(QStringLiteral("select id, nombre, contenido from modelo_contratos where id = ?"),
                                      {id});
    if (q.vacia()) return std::nullopt;
    return plantilla_de(q);
}

std::optional<Plantilla> buscar_plantilla(const QString& nombre)
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select id, nombre, contenido from modelo_contratos where nombre = ? order by id limit 1"),
        {nombre});
    if (q.vacia()) return std::nullopt;
    return plantilla_de(q);
}

ResultadoCrearPlantilla crear_plantilla(const QString& nombre, const QString& contenido, qint64* id)
{
    const ConexionBD& c = conexion();
    // Immediate: no other workstation adds the same name between the check and the insert.
    Transaccion t(c, true);
    // Compares names as buscar_plantilla does, so a name which that function would find is
    // refused. Returning here skips confirmar(), and `id` is left untouched.
    if (!c.consulta(QStringLiteral("select id from modelo_contratos where nombre = ?"), {nombre}).vacia())
        return ResultadoCrearPlantilla::NombreRepetido;
    const qint64 nuevo = exigir_escritura(
        c.insertar(MODELOS, {{QStringLiteral("nombre"), nombre}, {QStringLiteral("contenido"), contenido}}));
    t.confirmar();
    // Set only after the commit, so a caller's variable does not receive the id of a row that was
    // not stored.
    if (id) *id = nuevo;
    return ResultadoCrearPlantilla::Creada;
}

bool modificar_plantilla(qint64 id, const QString& contenido)
{
    const ConexionBD& c = conexion();
    Transaccion t(c, true);
    if (c.consulta(QStringLiteral("select id from modelo_contratos where id = ?"), {id}).vacia()) return false;
    exigir_escritura(c.actualizar(MODELOS, id, {{QStringLiteral("contenido"), contenido}}));
    t.confirmar();
    return true;
}

int eliminar_plantilla(qint64 id)
{
    const ConexionBD& c = conexion();
    Transaccion t(c, true);
    // The count of deleted rows tells whether the template existed. The -1 keeps that case apart
    // from 0, a template deleted that had no contracts; one with three contracts gives 3.
    if (c.ejecutar(QStringLiteral("delete from modelo_contratos where id = ?"), {id}) == 0) return -1;
    const int borrados = c.ejecutar(QStringLiteral("delete from contratos where id_contrato = ?"), {id});
    t.confirmar();
    return borrados;
}

std::optional<Contrato> leer_contrato(qint64 id)
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select id, id_casa, id_cliente, id_alquiler, id_contrato from contratos where id = ?"), {id});
    if (q.vacia()) return std::nullopt;
    return contrato_de(q);
}

// The k.id passed in is ignored; the insert gives the id. The row is already in the table when
// `antes` runs, which lets the document step read it back by that id and merge it, while the write
// transaction stays open until `antes` ends.
qint64 guardar_contrato(const Contrato& k, const std::function<bool(qint64 id)>& antes)
{
    const ConexionBD& c = conexion();
    Transaccion t(c, true);
    const qint64 id = exigir_escritura(c.insertar(CONTRATOS, {{QStringLiteral("id_casa"), k.id_casa},
                                                              {QStringLiteral("id_cliente"), k.id_cliente},
                                                              {QStringLiteral("id_alquiler"), k.id_alquiler},
                                                              {QStringLiteral("id_contrato"), k.id_contrato}}));
    // An empty `antes` goes straight to the commit. Answering false, or throwing, leaves before
    // confirmar(), so the row is not kept.
    if (antes && !antes(id)) return 0;
    t.confirmar();
    return id;
}

bool reasignar_contrato(qint64 id, qint64 id_plantilla)
{
    const ConexionBD& c = conexion();
    Transaccion t(c, true);
    if (c.consulta(QStringLiteral("select id from contratos where id = ?"), {id}).vacia()) return false;
    exigir_escritura(c.actualizar(CONTRATOS, id, {{QStringLiteral("id_contrato"), id_plantilla}}));
    t.confirmar();
    return true;
}

bool eliminar_contrato(qint64 id)
{
    const ConexionBD& c = conexion();
    Transaccion t(c, true);
    const bool habia = c.ejecutar(QStringLiteral("delete from contratos where id = ?"), {id}) > 0;
    t.confirmar();
    return habia;
}

} // namespace velmora

namespace velmora {

// Nothing is returned only for a missing contract. A missing template still gives a result, merged
// from empty text, and a missing property shows as con_casa false, which callers must test before
// using the RTF as a document.
std::optional<ContratoCombinado> combinar_contrato_guardado(qint64 id)
{
    const std::optional<Contrato> c = leer_contrato(id);
    if (!c) return std::nullopt;
    const FuentesContrato fuentes = fuentes_contrato(id);
    const std::optional<Plantilla> p = leer_plantilla(c->id_contrato);
    return ContratoCombinado{*c, fuentes.casa.has_value(), combinar_contrato(p ? p->contenido : QString(), fuentes)};
}

} // namespace velmora

namespace velmora {

Consulta parrafos_informe(const QStringList& parrafos)
{
    QJsonArray a;
    for (const QString& p : parrafos) a.append(p);
    // The list travels as one JSON parameter, so its length and quotes do not change the SQL. For
    // an array, json_each numbers the elements as key, and ordering by it keeps the sequence and
    // repeats: A, empty, A gives keys 0, 1, 2 and three rows. An empty list gives no rows.
    return abrir_consulta(QStringLiteral("select value as parrafo from json_each(?) order by key"),
                          {QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact))});
}

} // namespace velmora

namespace velmora {

// Columns that properties and clients share, such as nombre, get c_ or cl_ aliases so that a
// lookup by name reaches the right table. The three ids named casa, cliente and alquiler double as
// signs of whether their joins found a row.
FuentesContrato fuentes_contrato(qint64 id)
{
    // One read of the contract with the rows it names, each joined through its owner.
    const QString sql = QStringLiteral(
                            "select c.id as casa, c.nombre as c_nombre, c.apellidos as c_apellidos, "
                            "c.direccion as c_direccion, c.poblacion as c_poblacion, c.provincia as c_provincia, "
                            "c.codigo_postal as c_cp, c.dni as c_dni, c.estado_civil as c_estado_civil, "
                            "c.telefono as c_telefono, c.direccion_casa, c.poblacion_casa, c.provincia_casa, "
                            "c.codigo_postal_casa, c.precio, c.comision, c.fianza, c.reserva, "
                            "cl.id as cliente, cl.nombre as cl_nombre, cl.apellidos as cl_apellidos, "
                            "cl.direccion as cl_direccion, cl.poblacion as cl_poblacion, cl.provincia as cl_provincia, "
                            "cl.codigo_postal as cl_cp, cl.estado_civil as cl_estado_civil, cl.DNI as cl_dni, "
                            "cl.telefono as cl_telefono, a.id as alquiler, a.fecha_desde, a.fecha_hasta "
                            "from contratos k %1 %2 %3 where k.id = ?")
                            .arg(casa_unida_sql(QStringLiteral("c"), QStringLiteral("k.id_casa")),
                                 cliente_unido_sql(QStringLiteral("cl"), QStringLiteral("k.id_cliente")),
                                 alquiler_unido_sql(QStringLiteral("a"), QStringLiteral("k.id_alquiler")));
    const Consulta q = abrir_consulta(sql, {id});
    FuentesContrato f;
    // Filled before the test for an empty result, so the agency's data come back even when the
    // contract does not exist.
    f.agencia = leer_datos_agencia();
    if (q.vacia()) return f;
    const auto texto = [&](const char* columna) -> ValorCampo {
        const QVariant v = q.valor(QLatin1String(columna));
        if (v.isNull()) return std::nullopt;
        return v.toString();
    };
    const auto numero = [&](const char* columna) -> std::optional<double> {
        const QVariant v = q.valor(QLatin1String(columna));
        if (v.isNull()) return std::nullopt;
        return v.toDouble();
    };
    if (!q.es_nulo(QStringLiteral("casa"))) {
        CasaContrato c;
        c.id = q.entero(QStringLiteral("casa"));
        c.nombre = texto("c_nombre");
        c.apellidos = texto("c_apellidos");
        c.direccion = texto("c_direccion");
        c.poblacion = texto("c_poblacion");
        c.provincia = texto("c_provincia");
        c.codigo_postal = texto("c_cp");
        c.dni = texto("c_dni");
        c.estado_civil = texto("c_estado_civil");
        c.telefono = texto("c_telefono");
        c.direccion_casa = texto("direccion_casa");
        c.poblacion_casa = texto("poblacion_casa");
        c.provincia_casa = texto("provincia_casa");
        c.codigo_postal_casa = texto("codigo_postal_casa");
        c.precio = numero("precio");
        c.comision = numero("comision");
        c.fianza = numero("fianza");
        c.reserva = numero("reserva");
        f.casa = c;
    }
    if (!q.es_nulo(QStringLiteral("cliente"))) {
        ClienteContrato k;
        k.nombre = texto("cl_nombre");
        k.apellidos = texto("cl_apellidos");
        k.direccion = texto("cl_direccion");
        k.poblacion = texto("cl_poblacion");
        k.provincia = texto("cl_provincia");
        k.codigo_postal = texto("cl_cp");
        k.estado_civil = texto("cl_estado_civil");
        k.dni = texto("cl_dni");
        k.telefono = texto("cl_telefono");
        f.cliente = k;
    }
    if (!q.es_nulo(QStringLiteral("alquiler")))
        f.alquiler = AlquilerContrato{q.fecha(QStringLiteral("fecha_desde")), q.fecha(QStringLiteral("fecha_hasta"))};
    return f;
}

} // namespace velmora

namespace velmora {

// columna_contrato numbers the nine columns from 0, so their order here and in that enum must
// change together. The three-argument arg() fills the markers in one pass, so a percent sign
// within an inserted piece is not taken for a marker.
ConsultaLista consulta_contratos(qint64 id_casa)
{
    const QString sql = QStringLiteral("select k.id, c.referencia, c.nombre, c.direccion_casa, "
                                       "case when cl.id is null then 'No Encontrado' else %1 end, "
                                       "case when cl.id is null then 'No Encontrado' else cl.telefono end, "
                                       "m.nombre, k.id_casa, k.id_cliente "
                                       "from contratos k %2 %3 left join modelo_contratos m on m.id = k.id_contrato ")
                            .arg(nombre_cliente_sql(QStringLiteral("cl")),
                                 casa_unida_sql(QStringLiteral("c"), QStringLiteral("k.id_casa")),
                                 cliente_unido_sql(QStringLiteral("cl"), QStringLiteral("k.id_cliente")));
    // Any value but 0 is bound as it is, so -1 becomes a filter that matches no property and lists
    // nothing.
    if (id_casa != 0) return {sql + QStringLiteral("where k.id_casa = ? order by k.id"), {id_casa}};
    return {sql + QStringLiteral("order by k.id"), {}};
}

} // namespace velmora
