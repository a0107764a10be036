/*
 * Reads and writes the reference rows: option texts, provinces and towns, and the telephone
 * directory. Reads run one query and turn its rows into id and text pairs or full entries. Inserts
 * and updates check and write inside one transaction, and confirmar comes last, so a false result
 * or a refused column never reaches it. Towns are tied to their province by name, not by id, which
 * is why town functions take the province as text.
 */
#include "settings/referencias_datos.h"

#include "data/base_datos.h"
#include "data/formatos.h"
#include "settings/ajustes_datos.h"

namespace velmora {

namespace {

// Reads by position: a query passed here must select the id first and the text second.
QVector<Elemento> elementos(const Consulta& c)
{
    QVector<Elemento> r;
    r.reserve(c.total());
    for (int i = 0; i < c.total(); ++i) r.push_back({c.valor(i, 0).toLongLong(), c.valor(i, 1).toString()});
    return r;
}

bool existe_fila(const QString& sql, const QVariantList& params) { return !abrir_consulta(sql, params).vacia(); }

// Inserts when the check finds nothing, in one write transaction.
bool insertar_si_no_existe(const QString& comprobacion, const QVariantList& params, const QString& tabla,
                           const Campos& campos)
{
    // Opened before the check, so that no other writer can store the same row between the check
    // and the insert.
    Transaccion t(conexion());
    if (existe_fila(comprobacion, params)) return false;
    // Has to come before confirmar: a refused column throws here, and the insert is then left
    // unconfirmed.
    exigir_columnas(conexion().insertar(tabla, campos));
    t.confirmar();
    return true;
}

// As the data ground's actualizar_si_existe, but a refused column throws ErrorColumnas,
// which the reference screens name.
bool actualizar_referencia_si_existe(const QString& tabla, qint64 id, const Campos& campos)
{
    Transaccion t(conexion());
    // A table name cannot be a bound parameter, so it is quoted into the text while the id is
    // bound. The check turns a row deleted meanwhile into a plain false.
    if (!existe_fila(QStringLiteral("select id from %1 where id=?").arg(citar_nombre(tabla)), {id})) return false;
    exigir_columnas(conexion().actualizar(tabla, id, campos));
    t.confirmar();
    return true;
}

} // namespace

// --- option lists -----------------------------------------------------------------------

QVector<Elemento> listar_opciones(const QString& nombre_combo)
{
    // Ordering by id keeps an option in its place when its text is changed.
    return elementos(abrir_consulta(
        QStringLiteral("select id, texto_combo from menu_combos where nombre_combo=? order by id"), {nombre_combo}));
}

bool anadir_opcion(const QString& nombre_combo, const QString& texto)
{
    // The duplicate check covers one list only: the same text may exist under another
    // nombre_combo.
    return insertar_si_no_existe(QStringLiteral("select id from menu_combos where nombre_combo=? and texto_combo=?"),
                                 {nombre_combo, texto}, QStringLiteral("menu_combos"),
                                 {{QStringLiteral("nombre_combo"), nombre_combo},
                                  {QStringLiteral("texto_combo"), texto}});
}

bool modificar_opcion(qint64 id, const QString& texto)
{
    // Writes the text column alone, so the option stays in its list. Unlike anadir_opcion, it does
    // not look for another option with the same text.
    return actualizar_referencia_si_existe(QStringLiteral("menu_combos"), id, {{QStringLiteral("texto_combo"), texto}});
}

bool borrar_opcion(qint64 id) { return borrar_si_existe(QStringLiteral("menu_combos"), id); }

// --- provinces and towns ------------------------------------------------------------------

QVector<Elemento> listar_provincias()
{
    // ES is not one of SQLite's built-in collations, so the connection must have registered it
    // before this runs. The id settles the order of equal names.
    return elementos(abrir_consulta(QStringLiteral("select id, provincia from provincias "
                                                   "order by provincia collate ES, id")));
}

QVector<Elemento> listar_poblaciones(const QString& provincia)
{
    // An empty name drops the condition altogether; binding it would select only towns whose
    // province is an empty text.
    if (provincia.isEmpty())
        return elementos(abrir_consulta(QStringLiteral("select id, poblacion from poblaciones "
                                                       "order by poblacion collate ES, id")));
    return elementos(abrir_consulta(QStringLiteral("select id, poblacion from poblaciones where provincia=? "
                                                   "order by poblacion collate ES, id"),
                                    {provincia}));
}

bool anadir_provincia(const QString& nombre)
{
    return insertar_si_no_existe(QStringLiteral("select id from provincias where provincia=?"), {nombre},
                                 QStringLiteral("provincias"), {{QStringLiteral("provincia"), nombre}});
}

bool renombrar_provincia(qint64 id, const QString& nombre)
{
    return actualizar_referencia_si_existe(QStringLiteral("provincias"), id, {{QStringLiteral("provincia"), nombre}});
}

bool borrar_provincia(const QString& nombre)
{
    Transaccion t(conexion());
    // Lookup and delete share the transaction, so the id found is still the right one when it is
    // deleted.
    const Consulta c = abrir_consulta(QStringLiteral("select id from provincias where provincia=? order by id"),
                                      {nombre});
    if (c.vacia()) return false;
    // Removes one row per call: if ids 4 and 9 both match the name, 4 goes and 9 stays.
    conexion().borrar(QStringLiteral("provincias"), c.valor(0, 0).toLongLong());
    t.confirmar();
    return true;
}

bool anadir_poblacion(const QString& poblacion, const QString& provincia)
{
    // The key is the pair of names, so towns of the same name in two provinces are two separate
    // rows.
    return insertar_si_no_existe(QStringLiteral("select id from poblaciones where poblacion=? and provincia=?"),
                                 {poblacion, provincia}, QStringLiteral("poblaciones"),
                                 {{QStringLiteral("poblacion"), poblacion}, {QStringLiteral("provincia"), provincia}});
}

bool modificar_poblacion(qint64 id, const QString& poblacion, const QString& provincia)
{
    // Both columns are written each time, so a caller changing only the name must pass the current
    // province again.
    return actualizar_referencia_si_existe(QStringLiteral("poblaciones"), id,
                                           {{QStringLiteral("poblacion"), poblacion},
                                            {QStringLiteral("provincia"), provincia}});
}

bool borrar_poblacion(const QString& poblacion, const QString& provincia)
{
    Transaccion t(conexion());
    const Consulta c =
        abrir_consulta(QStringLiteral("select id from poblaciones where poblacion=? and provincia=? order by id"),
                       {poblacion, provincia});
    if (c.vacia()) return false;
    conexion().borrar(QStringLiteral("poblaciones"), c.valor(0, 0).toLongLong());
    t.confirmar();
    return true;
}

std::optional<QString> provincia_poblacion(qint64 id)
{
    const Consulta c = abrir_consulta(QStringLiteral("select provincia from poblaciones where id=?"), {id});
    // Nothing means that the row is gone; a town whose province is Null gives an empty string
    // instead.
    if (c.vacia()) return std::nullopt;
    return c.valor(0, 0).toString();
}

// --- telephone directory ---------------------------------------------------------------------

namespace {

// Search item -> column, a fixed list.
const QVector<std::pair<QString, QString>>& busqueda_guia()
{
    // The order here is the order offered to the user, and the second text of each pair goes into
    // the SQL as a column name, so it must be a real column of guia_telefono.
    static const QVector<std::pair<QString, QString>> t = {
        {QStringLiteral("Nombre"), QStringLiteral("nombre")},
        {QStringLiteral("Direccion"), QStringLiteral("direccion")},
        {QStringLiteral("Poblacion"), QStringLiteral("poblacion")},
        {QStringLiteral("Provincia"), QStringLiteral("provincia")},
        {QStringLiteral("Telefono"), QStringLiteral("telefono")},
        {QStringLiteral("DNI"), QStringLiteral("dni")},
        {QStringLiteral("Movil"), QStringLiteral("movil")},
        {QStringLiteral("Email"), QStringLiteral("email")},
    };
    return t;
}

// The order is a contract with entrada, which reads these thirteen columns by position, 0 to 12. A
// new column goes at the end here and also needs a line in entrada and one in campos_guia.
const char* const COLUMNAS_GUIA =
    "id, nombre, direccion, poblacion, provincia, codigo_postal, dni, telefono, movil, fax, email, web, notas";

EntradaGuia entrada(const Consulta& c, int i)
{
    auto t = [&](int col) { return c.valor(i, col).toString(); };
    EntradaGuia e;
    e.id = c.valor(i, 0).toLongLong();
    e.nombre = t(1);
    e.direccion = t(2);
    e.poblacion = t(3);
    e.provincia = t(4);
    e.codigo_postal = t(5);
    e.dni = t(6);
    e.telefono = t(7);
    e.movil = t(8);
    e.fax = t(9);
    e.email = t(10);
    e.web = t(11);
    e.notas = t(12);
    return e;
}

// Leaves the id out: an insert returns a new one, and an update receives it as a separate
// argument.
Campos campos_guia(const EntradaGuia& e)
{
    return {{QStringLiteral("nombre"), e.nombre},
            {QStringLiteral("direccion"), e.direccion},
            {QStringLiteral("poblacion"), e.poblacion},
            {QStringLiteral("provincia"), e.provincia},
            {QStringLiteral("codigo_postal"), e.codigo_postal},
            {QStringLiteral("dni"), e.dni},
            {QStringLiteral("telefono"), e.telefono},
            {QStringLiteral("movil"), e.movil},
            {QStringLiteral("fax"), e.fax},
            {QStringLiteral("email"), e.email},
            {QStringLiteral("web"), e.web},
            {QStringLiteral("notas"), e.notas}};
}

} // namespace

const QStringList& columnas_busqueda_guia()
{
    // Built once from the search table itself, so the items offered and the items that
    // seleccion_guia accepts cannot differ.
    static const QStringList t = [] {
        QStringList r;
        for (const auto& [item, columna] : busqueda_guia()) r << item;
        return r;
    }();
    return t;
}

namespace {

// The directory's selection of `columnas`: every entry, or a search by one item.
std::pair<QString, QVariantList> seleccion_guia(const QString& columnas, const QString& columna, const QString& texto)
{
    QString sql = QStringLiteral("select %1 from guia_telefono").arg(columnas);
    QVariantList params;
    // With no search item every entry is selected and texto is ignored.
    if (!columna.isEmpty()) {
        QString col;
        for (const auto& [item, c] : busqueda_guia())
            if (item.compare(columna, Qt::CaseInsensitive) == 0) col = c;
        // Only a column name from the fixed list goes into the SQL text; the caller's item serves
        // for the comparison, without regard to case, and for this message. So "dni" finds the DNI
        // item, while an unknown one stops here.
        if (col.isEmpty()) throw ErrorBD(QStringLiteral("No se puede buscar por \"%1\".").arg(columna));
        // mostrado is called inside the SQL, so the connection must know that function. The escape
        // clause declares the backslash with which a pattern can make % and _ match as plain
        // characters.
        sql += QStringLiteral(" where mostrado(%1) like ? escape '\\'").arg(col);
        params << patron_contiene(texto);
    }
    return {sql + QStringLiteral(" order by id"), params};
}

} // namespace

Cursor cursor_guia(const QString& columna, const QString& texto)
{
    // Shares its filter and order with listar_guia, so both give the same entries in the same
    // sequence; only the columns differ.
    const auto [sql, params] =
        seleccion_guia(QStringLiteral("id, nombre, direccion, poblacion, provincia, telefono, movil"), columna, texto);
    return abrir_cursor(sql, params);
}

QVector<EntradaGuia> listar_guia(const QString& columna, const QString& texto)
{
    const auto [sql, params] = seleccion_guia(QLatin1String(COLUMNAS_GUIA), columna, texto);
    const Consulta c = abrir_consulta(sql, params);
    QVector<EntradaGuia> r;
    r.reserve(c.total());
    for (int i = 0; i < c.total(); ++i) r.push_back(entrada(c, i));
    return r;
}

std::optional<EntradaGuia> leer_entrada_guia(qint64 id)
{
    const Consulta c = abrir_consulta(
        QStringLiteral("select %1 from guia_telefono where id=?").arg(QLatin1String(COLUMNAS_GUIA)), {id});
    if (c.vacia()) return std::nullopt;
    return entrada(c, 0);
}

qint64 anadir_entrada_guia(const EntradaGuia& e)
{
    Transaccion t(conexion());
    // The name alone decides what counts as a duplicate; an entry with another telephone but the
    // same name is refused.
    if (existe_fila(QStringLiteral("select id from guia_telefono where nombre=?"), {e.nombre})) return 0;
    // The result is kept because it carries the new id, which is returned only after the
    // transaction is confirmed.
    const ResultadoEscritura r = conexion().insertar(QStringLiteral("guia_telefono"), campos_guia(e));
    exigir_columnas(r);
    t.confirmar();
    return r.id;
}

bool modificar_entrada_guia(qint64 id, const EntradaGuia& e)
{
    // The id argument picks the row and e.id is ignored. All twelve columns are overwritten, so a
    // field left empty in `e` empties the stored one.
    return actualizar_referencia_si_existe(QStringLiteral("guia_telefono"), id, campos_guia(e));
}

bool borrar_entrada_guia(qint64 id) { return borrar_si_existe(QStringLiteral("guia_telefono"), id); }

} // namespace velmora
