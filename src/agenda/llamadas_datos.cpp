/*
 * Reads, writes and lists the rows of the calls table. Inserts and updates share one function that
 * checks the date and turns a call into fields, so both follow the same rules. The list functions
 * run no SQL: they return the text with its parameters for the caller to run, and both start from
 * the same select, which keeps their columns alike.
 */
#include "agenda/llamadas_datos.h"

#include "data/base_datos.h"
#include "data/formatos.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

const QString LLAMADAS = QStringLiteral("llamadas");

Campos campos_llamada(const Llamada& l)
{
    // Checked before a field is built, so an invalid date stops both a new call and a change
    // before anything is written.
    if (!l.fecha.isValid()) throw ErrorBD(QStringLiteral("La fecha de la llamada no es válida."));
    Campos c = {{"fecha", l.fecha}, {"id_casa", l.id_casa}};
    // The column is left out rather than set to null, which would wipe the stored client on an
    // update.
    if (l.id_cliente) c.push_back({"id_cliente", *l.id_cliente});
    c += Campos{{"nombre", l.nombre},     {"poblacion", l.poblacion}, {"provincia", l.provincia}, {"email", l.email},
                {"telefono", l.telefono}, {"movil", l.movil},         {"notas", l.notas}};
    return c;
}

QString select_lista()
{
    // Tests k.id and not the address, so a property that exists with a null address is not shown
    // as missing. The text ends with the join, so callers append their own where clause, starting
    // with a space.
    return QStringLiteral("select t.id, t.fecha, t.nombre, t.telefono, t.movil, t.email, "
                          "case when k.id is null then 'No Encontrada' else k.direccion_casa end "
                          "from llamadas t ")
           + casa_unida_sql(QStringLiteral("k"), QStringLiteral("t.id_casa"));
}

} // namespace

std::optional<Llamada> leer_llamada(qint64 id)
{
    const Consulta q = abrir_consulta(
        QStringLiteral("select id, fecha, id_casa, id_cliente, nombre, poblacion, provincia, email, telefono, movil, "
                       "notas from llamadas where id=?"),
        {id});
    if (q.vacia()) return std::nullopt;
    Llamada l;
    l.id = q.entero(QStringLiteral("id"));
    l.fecha = q.fecha(QStringLiteral("fecha"));
    l.id_casa = q.entero(QStringLiteral("id_casa"));
    // Keeps a null client apart from the number 0.
    if (!q.es_nulo(QStringLiteral("id_cliente"))) l.id_cliente = q.entero(QStringLiteral("id_cliente"));
    l.nombre = q.texto(QStringLiteral("nombre"));
    l.poblacion = q.texto(QStringLiteral("poblacion"));
    l.provincia = q.texto(QStringLiteral("provincia"));
    l.email = q.texto(QStringLiteral("email"));
    l.telefono = q.texto(QStringLiteral("telefono"));
    l.movil = q.texto(QStringLiteral("movil"));
    l.notas = q.texto(QStringLiteral("notas"));
    return l;
}

qint64 anadir_llamada(const Llamada& l)
{
    // Built before the transaction opens, so a bad date throws without starting one.
    const Campos campos = campos_llamada(l);
    Transaccion t(conexion());
    const qint64 id = exigir_escritura(conexion().insertar(LLAMADAS, campos));
    // An exception in the insert skips this line, and the id is returned only after the commit.
    t.confirmar();
    return id;
}

// The fields are built first, so an invalid date throws even when the call no longer exists.
bool modificar_llamada(qint64 id, const Llamada& l) { return actualizar_si_existe(LLAMADAS, id, campos_llamada(l)); }

bool borrar_llamada(qint64 id) { return borrar_si_existe(LLAMADAS, id); }

const QStringList& columnas_buscar_llamadas()
{
    // The order is tied to the array in consulta_llamadas: a caption's index picks the column name
    // at the same index, as "Provincia" at 2 picks "provincia".
    static const QStringList c = {QStringLiteral("Nombre"),   QStringLiteral("Poblacion"), QStringLiteral("Provincia"),
                                  QStringLiteral("Telefono"), QStringLiteral("Movil"),     QStringLiteral("Email")};
    return c;
}

ConsultaLista consulta_llamadas(const FiltroLlamadas& f)
{
    // This first condition lets each filter below simply add " and ...". Parameters must be
    // appended in the order of their question marks.
    ConsultaLista c{select_lista() + QStringLiteral(" where t.id>0"), {}};
    // Both end days count: 2 to 5 March includes the 2nd and the 5th. A range picked backwards
    // finds nothing, and hasta without desde adds no condition.
    if (f.desde && f.hasta) {
        c.sql += QStringLiteral(" and t.fecha>=? and t.fecha<=?");
        c.params << *f.desde << *f.hasta;
    } else if (f.desde) {
        c.sql += QStringLiteral(" and t.fecha=?");
        c.params << *f.desde;
    }
    if (f.id_casa > 0) {
        c.sql += QStringLiteral(" and t.id_casa=?");
        c.params << f.id_casa;
    }
    if (!f.columna.isEmpty() && !f.texto.isEmpty()) {
        // The caption names the column; anything else is no column of the table.
        const int i = columnas_buscar_llamadas().indexOf(f.columna);
        // Must come before the array is read, since an unknown caption gives index -1.
        if (i < 0) throw ErrorBD(QStringLiteral("No se puede buscar por la columna: ") + f.columna);
        static const char* const columnas[] = {"nombre", "poblacion", "provincia", "telefono", "movil", "email"};
        // Only a name from the fixed array enters the SQL text; what the user typed is bound as a
        // parameter.
        c.sql += QStringLiteral(" and mostrado(t.%1) like ? escape '\\'").arg(QLatin1String(columnas[i]));
        c.params << patron_contiene(f.texto);
    }
    // The id settles ties: of two calls on one day, the one with the higher id comes first.
    c.sql += QStringLiteral(" order by t.fecha desc, t.id desc");
    return c;
}

ConsultaLista consulta_llamadas_cliente(qint64 id_cliente)
{
    return {select_lista() + QStringLiteral(" where t.id_cliente=? order by t.id"), {id_cliente}};
}

} // namespace velmora
