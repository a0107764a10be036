/*
 * Builds the SELECT statements of the client list, opens them as cursors, and assembles one
 * client's printable sheet as an HTML string. The filtered list and the search start from one
 * column list, so their rows have the same shape. A search picks its column from a fixed table by
 * enum value, and only the searched text travels as a bound parameter. The sheet fetches the
 * client's row once, then appends its sections in order through small helpers that escape the
 * stored values as they place them.
 */
#include "clients/listado_clientes_datos.h"

#include "core/paginas_html.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/rutas.h"

namespace velmora {

namespace {

// Each statement adds its own where and order by to this text. Callers know the columns by the
// order given in the header, so a new one belongs at the end.
const QString COLUMNAS_LISTADO = QStringLiteral(
    "select id, fecha, nombre, apellidos, poblacion, provincia, dni, telefono, email, desactivado from clientes");

// The combo's captions and the column each one searches: a fixed list, never the caption itself.
struct Busqueda {
    QString caption;
    ColumnaBusqueda columna;
    // Joined unquoted into the statement, so it must be a plain column name written here.
    QString sql;
};
// The order of the rows is the order of the combo, because captions_busqueda copies it. Each
// ColumnaBusqueda value needs its row: sql_busqueda_listado finds the column name only here.
const std::vector<Busqueda>& busquedas()
{
    static const std::vector<Busqueda> b = {
        {QStringLiteral("Nombre"), ColumnaBusqueda::Nombre, QStringLiteral("nombre")},
        {QStringLiteral("Apellidos"), ColumnaBusqueda::Apellidos, QStringLiteral("apellidos")},
        {QStringLiteral("DNI"), ColumnaBusqueda::DNI, QStringLiteral("dni")},
        {QStringLiteral("Telefono"), ColumnaBusqueda::Telefono, QStringLiteral("telefono")},
        {QStringLiteral("Poblacion"), ColumnaBusqueda::Poblacion, QStringLiteral("poblacion")},
        {QStringLiteral("Provincia"), ColumnaBusqueda::Provincia, QStringLiteral("provincia")},
    };
    return b;
}

} // namespace

// Derived from the search table on first use, so the captions offered and the captions recognised
// cannot drift apart.
const QStringList& captions_busqueda()
{
    static const QStringList c = [] {
        QStringList r;
        for (const Busqueda& b : busquedas()) r << b.caption;
        return r;
    }();
    return c;
}

// Letter case is ignored but accents count: "telefono" finds its column, "Teléfono" gives nothing.
std::optional<ColumnaBusqueda> columna_busqueda(const QString& caption)
{
    for (const Busqueda& b : busquedas())
        if (caption.compare(b.caption, Qt::CaseInsensitive) == 0) return b.columna;
    return std::nullopt;
}

QString sql_listado_clientes(FiltroClientes filtro)
{
    QString sql = COLUMNAS_LISTADO;
    if (filtro == FiltroClientes::Activos) sql += QStringLiteral(" where desactivado=0");
    else if (filtro == FiltroClientes::Inactivos) sql += QStringLiteral(" where desactivado=-1");
    // The id comes last so that clients with the same name and surnames keep a fixed order.
    return sql + QStringLiteral(" order by nombre, apellidos, id");
}

Cursor abrir_listado_clientes(FiltroClientes filtro) { return abrir_cursor(sql_listado_clientes(filtro)); }

QString sql_busqueda_listado(ColumnaBusqueda columna)
{
    QString nombre;
    for (const Busqueda& b : busquedas())
        if (b.columna == columna) nombre = b.sql;
    // The doubled backslash is one character in the SQL, so for DNI the text ends in "where
    // mostrado(dni) like ? escape '\' order by id". The bound pattern must therefore put a
    // backslash before each % or _ that is meant literally.
    return COLUMNAS_LISTADO + QStringLiteral(" where mostrado(") + nombre
           + QStringLiteral(") like ? escape '\\' order by id");
}

Cursor abrir_busqueda_listado(ColumnaBusqueda columna, const QString& texto)
{
    return abrir_cursor(sql_busqueda_listado(columna), {patron_contiene(texto)});
}

// --- the client sheet ---------------------------------------------------------------

namespace {

// Opens a font tag that whoever uses it must close with </font>.
const QString LETRA = QStringLiteral("<font face='Segoe UI' size='2'>");

// A one-cell table serving as a title bar. The title goes in as markup, unescaped, so it must come
// from code; it is joined after arg() has run, so a % in it is not taken for a placeholder.
QString titulo_seccion(const QString& id, const QString& titulo, const QString& borde, const QString& tabla)
{
    return QStringLiteral("<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
                          "bordercolor='%1' width='100%' id='%2' bgcolor='%3'>")
               .arg(borde, id, tabla)
           + QStringLiteral("<tr><td width='100%'><p align='center'><b><font face='Segoe UI' size='2'>") + titulo
           + QStringLiteral("</font></b></td></tr></table>");
}

// Leaves the table open: the caller appends the rows and then the closing tag.
QString tabla_datos(const QString& borde, const QString& id)
{
    return QStringLiteral("<table border='1' cellpadding='2' cellspacing='4' style='border-collapse: collapse' "
                          "bordercolor='%1' width='100%' id='%2'>")
        .arg(borde, id);
}

const QString SEPARADOR = QStringLiteral(
    "<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' bordercolor='#FFFFFF' "
    "width='100%' id='AutoNumber3' bgcolor='#FFFFFF'><tr><td width='100%'>&nbsp;</td></tr></table>");

// A label cell and a value cell; the label is markup of ours, the value is escaped here.
QString par(const QString& etiqueta, const QString& valor)
{
    return QStringLiteral("<td width='25%'><p align='right'>") + LETRA + etiqueta + QStringLiteral("</font></td>")
           + QStringLiteral("<td width='25%'>") + LETRA + escapar_html(valor) + QStringLiteral("</font></td>");
}

// Two pairs make four cells of 25%, the number fila_ancha spans with its colspan. A pair that is
// not needed is passed as empty strings so the row keeps its four cells.
QString fila(const QString& e1, const QString& v1, const QString& e2, const QString& v2)
{
    return QStringLiteral("<tr>") + par(e1, v1) + par(e2, v2) + QStringLiteral("</tr>");
}

// Escaped first, then each line break becomes "<br>", so only our own tags are markup.
QString con_saltos(const QString& texto)
{
    QString t = escapar_html(texto);
    // The pair must go before the single characters: "a\r\nb" then gets one <br>, where the other
    // order would give it two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    t.replace(u'\n', QStringLiteral("<br>"));
    t.replace(u'\r', QStringLiteral("<br>"));
    return t;
}

// The caption is placed as markup, so it may carry <b> or &nbsp;; only the text is escaped.
QString fila_ancha(const QString& caption, const QString& texto)
{
    return QStringLiteral("<tr><td colspan='4' width='100%'><p align='left'>") + LETRA + caption + con_saltos(texto)
           + QStringLiteral("</font></td></tr>");
}

// An amount as formato_importe shows it; a text that is no number stays as typed.
QString importe_o_texto(const QVariant& v)
{
    // An empty result is the sign that the value could not be shown as an amount. A Null value
    // ends as an empty text, since its toString is empty too.
    const QString f = formato_importe(v);
    return f.isEmpty() ? v.toString() : f;
}

} // namespace

QString pagina_ficha_cliente(qint64 id)
{
    const QString borde = leer_color_bordes();
    const QString tabla = leer_color_tabla();
    // The columns are read by name below, so their order in the table does not matter.
    const Consulta c = abrir_consulta(QStringLiteral("select * from clientes where id=?"), {id});

    QString h = QStringLiteral("<html><body>");
    h += QStringLiteral("<table border='3' cellpadding='4' style='border-collapse: collapse' bordercolor='#FFFFFF' "
                        "width='100%' id='AutoNumber4'><tr><td width='100%'><p align='right'>");
    const QString alt = QStringLiteral("Acceda a Opciones - Configuración General. para insertar su logotipo");
    const QString logo = buscar_fichero(ruta_programa(QStringLiteral("logotipo.jpg")));
    // With no logo file the cell gets the alternative text instead. A logo is drawn at 250 by 110
    // whatever its own proportions.
    h += logo.isEmpty() ? texto_alternativo_logo(alt)
                        : QStringLiteral("<img alt='") + alt + QStringLiteral("' border='0' src='") + escapar_html(logo)
                              + QStringLiteral("' width='250' height='110'>");
    h += QStringLiteral("</td></tr></table>");
    // The helpers below read the fetched row, so an id without one has to leave here.
    if (c.vacia()) return h;

    // fromUtf8 matters for "baños", whose name is not plain ASCII. Both lambdas hold the query by
    // reference and are valid only inside this function.
    auto t = [&](const char* columna) { return c.texto(QString::fromUtf8(columna)); };
    auto fecha = [&](const char* columna) { return formato_fecha(c.fecha(QString::fromUtf8(columna))); };

    h += titulo_seccion(QStringLiteral("AutoNumber1"), QStringLiteral("Datos del Cliente"), borde, tabla);
    h += tabla_datos(borde, QStringLiteral("AutoNumber2"));
    h += fila(QStringLiteral("Nombre:"), t("nombre"), QStringLiteral("Dirección:"), t("direccion"));
    h += fila(QStringLiteral("Apellidos:"), t("apellidos"), QStringLiteral("Población:"), t("poblacion"));
    h += fila(QStringLiteral("DNI:"), t("dni"), QStringLiteral("Provincia:"), t("provincia"));
    h += fila(QStringLiteral("Teléfono:"), t("telefono"), QStringLiteral("CP:"), t("codigo_postal"));
    h += QStringLiteral("</table>") + SEPARADOR;

    h += titulo_seccion(QStringLiteral("AutoNumber4"), QStringLiteral("Datos Adicionales"), borde, tabla);
    h += tabla_datos(QStringLiteral("#C0C0C0"), QStringLiteral("AutoNumber5"));
    // The birth date is shown as its stored text, while the two wish dates further down go through
    // formato_fecha.
    h += fila(QStringLiteral("Fecha de Nacimiento:"), t("fecha_nac"), QStringLiteral("Nacionalidad:"),
              t("nacionalidad"));
    h += fila(QStringLiteral("Estado Civil:"), t("estado_civil"), QStringLiteral("Hijos:"), t("hijos"));
    h += fila(QStringLiteral("Trabajo Actual:"), t("trabajo_actual"), QStringLiteral("Nomina:"), t("nomina"));
    h += fila(QStringLiteral("Suelo:"), importe_o_texto(c.valor(QStringLiteral("sueldo"))),
              QStringLiteral("Antiguedad:"), t("antiguedad"));
    h += fila(QStringLiteral("Sueldo Adicional:"), t("sueldo_adicional"), QString(), QString());
    // A Null reason or note is an empty text: the row keeps its caption.
    h += fila_ancha(QStringLiteral("Motivo:&nbsp;"), t("motivo"));
    h += fila_ancha(QStringLiteral("<b>Observaciones</b>:&nbsp;"), t("notas"));
    h += QStringLiteral("</table>") + SEPARADOR;

    // A feature counts only when its stored text is exactly "1". All three together read "Terraza
    // - Aire Acondicionado - Garaje".
    QString extras;
    if (t("terraza") == QLatin1String("1")) extras += QStringLiteral("Terraza");
    if (t("aire") == QLatin1String("1")) extras += QStringLiteral(" - Aire Acondicionado");
    if (t("garaje") == QLatin1String("1")) extras += QStringLiteral(" - Garaje");
    const QString moneda = simbolo_moneda();

    h += titulo_seccion(QStringLiteral("AutoNumber4"), QStringLiteral("Preferencias del Cliente"), borde, tabla);
    h += tabla_datos(QStringLiteral("#C0C0C0"), QStringLiteral("AutoNumber5"));
    h += fila(QStringLiteral("Fecha Desde:"), fecha("fecha_desde"), QStringLiteral("Fecha Hasta:"),
              fecha("fecha_hasta"));
    h += fila(QStringLiteral("Modo:"), t("modo"), QStringLiteral("Tipo:"), t("tipo"));
    h += fila(QStringLiteral("Población:"), t("p_poblacion"), QStringLiteral("M²:"), t("m2"));
    h += fila(QStringLiteral("Habitaciones:"), t("habitaciones"), QStringLiteral("Baños:"), t("baños"));
    // The currency symbol joins the amount before fila escapes the whole value, so it is treated
    // as text, not as markup.
    h += fila(QStringLiteral("Extras:"), extras, QStringLiteral("Precio Máximo:"),
              importe_o_texto(c.valor(QStringLiteral("precio"))) + QLatin1Char(' ') + moneda);
    h += QStringLiteral("</table><br><br>");
    return h;
}

} // namespace velmora
