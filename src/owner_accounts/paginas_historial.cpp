/*
 * Builds the HTML pages of a property's history and keeps them as files in the "plantillas"
 * folder. escribir_pagina_historial gets the whole text from pagina_historial, compares it with
 * the file on disk and rewrites the file only when they differ. pagina_historial starts with the
 * charset and the owner's header, then adds either a title with a data table or the summary's
 * counts. Receipts and archives pass from a cursor through tabla_datos row by row, while expenses
 * come as a vector from gastos_de. preparar_carpeta_plantillas creates the folder and the blank
 * page; the path functions create nothing.
 */
#include "owner_accounts/paginas_historial.h"

#include "bookings/reservas_servicios.h"
#include "client_receipts/recibos_servicios.h"
#include "clients/clientes_servicios.h"
#include "contracts/contratos_servicios.h"
#include "core/paginas_html.h"
#include "data/acceso_disco.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "owner_accounts/gastos_datos.h"
#include "properties/casas_servicios.h"
#include "settings/ajustes_servicios.h"

#include <QDir>
#include <QFile>

namespace velmora {

namespace {

const QString FIN = QStringLiteral("\r\n");
// The pages have no head of their own: the charset goes first.
const QString CHARSET = QStringLiteral("<meta charset=\"utf-8\">");

// The colours are read when the object is made. pagina_historial makes one per page, so a page
// keeps one set throughout and a changed setting shows the next time it is built.
struct Colores {
    QString borde = leer_color_bordes();
    QString tabla = leer_color_tabla();
    QString titulo = leer_color_letra_datos();
};

QString e(const QString& t) { return escapar_html(t); }

// The title is escaped here, so callers pass plain text, such as an address straight from the
// database. Without con_color the font tag carries no colour and the browser's own applies.
QString tabla_titulo(const Colores& c, const QString& titulo, bool con_color = true)
{
    return QStringLiteral("<table width='95%' align='center' border='1' style='border-collapse:collapse' bgcolor='")
           + c.tabla + QStringLiteral("' bordercolor='") + c.borde + QStringLiteral("'>")
           + (con_color ? QStringLiteral("<tr><td align='center'><font face='Segoe UI' size='2' color='") + c.titulo
                              + QStringLiteral("'><b>")
                        : QStringLiteral("<tr><td align='center'><font face='Segoe UI' size='2'><b>"))
           + e(titulo) + QStringLiteral("</b></font></td></tr></table>");
}

// White on white: it shows as a blank line between the title and the data.
const QString ESPACIADOR = QStringLiteral(
    "<table width='95%' align='center' border='1' bgcolor='#ffffff' style='border-collapse:collapse' "
    "bordercolor='#ffffff'><tr><td>&nbsp;</td></tr></table>");

// Leaves the table open; whoever adds the rows must also add the closing tag.
QString abrir_datos(const Colores& c)
{
    return QStringLiteral("<table width='95%' align='center' border='1' style='border-collapse:collapse' bordercolor='")
           + c.borde + QStringLiteral("'>");
}

// In a thead, so that a list printed over several sheets shows it again at the top of each.
QString cabecera_fila(const Colores& c, const QStringList& cabeceras, bool cerrar)
{
    // `cerrar` must match how the data rows are written. An unclosed row is still valid HTML,
    // because the end of the thead or the next <tr> closes it.
    QString h = QStringLiteral("<thead><tr>");
    for (const QString& t : cabeceras)
        h += QStringLiteral("<td bgcolor='") + c.tabla
             + QStringLiteral("' align='center'><font face='Segoe UI' size='2' color='") + c.titulo
             + QStringLiteral("'><b>") + e(t) + QStringLiteral("</b></font></td>");
    if (cerrar) h += QStringLiteral("</tr>");
    return h + QStringLiteral("</thead>");
}

// Appended piece by piece: a + chain makes a temporary string per piece, for every cell of the page.
void celda(QString& h, const QString& valor, const char* alineacion)
{
    // `alineacion` goes into the tag as it is, so it must be a fixed word such as "center".
    // `valor` is escaped here and must arrive as plain text, or its marks would be escaped twice.
    h += QLatin1String("<td align='");
    h += QLatin1String(alineacion);
    h += QLatin1String("'><font face='Segoe UI' size='2'>");
    h += e(valor);
    h += QLatin1String("</font></td>");
}

// A stored amount's cell: a plain number, a blank and the symbol (already escaped, once
// per page); Null leaves the blank and the symbol. A number needs no escaping.
void celda_importe(QString& h, const Cursor& c, int columna, const QString& simbolo_html)
{
    h += QLatin1String("<td align='right'><font face='Segoe UI' size='2'>");
    if (!c.es_nulo(columna)) h += formato_numero(c.numero(columna));
    h += u' ';
    h += simbolo_html;
    h += QLatin1String("</font></td>");
}

// The order must follow the columns that celdas_importes reads. In the owner's query "Pago Luz"
// stands over pago_adicional, "Pago Agua" over pago_adicional1 and "Otros Pagos" over
// pago_adicional2, so moving a title or a column alone would mislabel amounts.
const QStringList cabeceras_importes = {QStringLiteral("Mes"),       QStringLiteral("Año"),
                                        QStringLiteral("Importe"),   QStringLiteral("Pago Luz"),
                                        QStringLiteral("Pago Agua"), QStringLiteral("Otros Pagos"),
                                        QStringLiteral("Comision"),  QStringLiteral("Fianza"),
                                        QStringLiteral("Total")};

// mes, año and the seven amounts from column `desde` of the cursor.
void celdas_importes(QString& h, const Cursor& c, int desde, const QString& simbolo_html)
{
    // Nine columns are read from `desde` on. With 0, columns 0 and 1 are text and 2 to 8 amounts;
    // with 1, as on the client page where the name comes first, 1 and 2 are text and 3 to 9
    // amounts.
    celda(h, c.texto(desde), "center");
    celda(h, c.texto(desde + 1), "center");
    for (int i = desde + 2; i < desde + 9; ++i) celda_importe(h, c, i, simbolo_html);
}

// The data table of a query's rows, or "" when it has none.
template <class Fila>
QString tabla_datos(const Colores& c, Cursor cursor, const QStringList& cabeceras, bool cerrar_filas, Fila fila)
{
    // The table and its headings are opened at the first row, so a query without rows leaves the
    // text empty. pagina_historial relies on that to leave out the title too. `fila` adds only the
    // cells, since the row tags are written here.
    QString h;
    while (cursor.siguiente()) {
        if (h.isEmpty()) h = abrir_datos(c) + cabecera_fila(c, cabeceras, cerrar_filas);
        h += QStringLiteral("<tr>");
        fila(h, cursor);
        if (cerrar_filas) h += QStringLiteral("</tr>");
    }
    if (!h.isEmpty()) h += QStringLiteral("</table>");
    return h;
}

// The archived rentals or reservations with their client's name ("No Encontrado").
Cursor abrir_historico(TablaReserva t, qint64 id_casa)
{
    // The inner query is used as table h, so it has to supply id_cliente, modo, fecha_desde and
    // fecha_hasta. The outer text has no `?` of its own, which is why the inner values are passed
    // on alone.
    const ConsultaLista sub = historico_de_casa_sql(t, id_casa);
    return abrir_cursor(QStringLiteral("select case when k.id is null then 'No Encontrado' else %1 end, h.modo, "
                                       "h.fecha_desde, h.fecha_hasta from (%2) h %3")
                            .arg(nombre_cliente_sql(QStringLiteral("k")), sub.sql,
                                 cliente_unido_sql(QStringLiteral("k"), QStringLiteral("h.id_cliente"))),
                        sub.params);
}

// Gives a complete row, to be placed inside a table that is already open. The text is escaped
// here; red marks the missing inventory.
QString fila_resumen(const QString& texto, bool rojo = false)
{
    return QStringLiteral("<tr><td align='left' border='0' bgcolor='#ffffff'>")
           + (rojo ? QStringLiteral("<font face='Segoe UI' size='2' color='red'>")
                   : QStringLiteral("<font face='Segoe UI' size='2'>"))
           + e(texto) + QStringLiteral("</font></td></tr>");
}

// A heading row inside the summary's single table, unlike tabla_titulo, which makes a table of its
// own.
QString titulo_resumen(const Colores& c, const QString& texto)
{
    return QStringLiteral("<tr><td align='center'><font face='Segoe UI' size='2' color='") + c.titulo
           + QStringLiteral("'><b>") + e(texto) + QStringLiteral("</b></font></td></tr>");
}

} // namespace

// The endings keep the pages of one property apart in the shared folder. The switch has no
// default, so a compiler can warn when a new page lacks its case; the empty text after it is for a
// value outside the enumeration.
QString sufijo_pagina(PaginaHistorial p)
{
    switch (p) {
    case PaginaHistorial::Propietario: return QStringLiteral("-propietario.html");
    case PaginaHistorial::Varios: return QStringLiteral("-varios.html");
    case PaginaHistorial::Cliente: return QStringLiteral("-cliente.html");
    case PaginaHistorial::Alquileres: return QStringLiteral("-alquileres.html");
    case PaginaHistorial::Reservas: return QStringLiteral("-reservas.html");
    case PaginaHistorial::Gastos: return QStringLiteral("-gastos.html");
    }
    return {};
}

// The default serves the owner, client and expense pages, which share one wording.
QString consejo_error_pagina(PaginaHistorial p)
{
    switch (p) {
    case PaginaHistorial::Varios:
        return QStringLiteral("Probablemente la plantilla este abierta. Ciérrela y vuelva a generarla.");
    case PaginaHistorial::Alquileres:
        return QStringLiteral("Probablemente la plantilla esté en uso. Ciérrela y vuelva a generarla.");
    case PaginaHistorial::Reservas:
        return QStringLiteral("Probablemente la plantilla esté abierta. Ciérrela y vuelva a generarla.");
    default: return QStringLiteral("Probablemente la plantilla este abierta, cierrela y vuelva a generarla.");
    }
}

// Lays out the owner's data on the left and the logo on the right, followed by an empty table as a
// gap. The values are escaped, while the labels go in as they are because they contain &nbsp;
// marks.
QString generar_cabecera(const PropietarioCasa& casa)
{
    // The first outer row holds the caption. The second opens the cell with the data table, and
    // that cell stays open until the "</td><td>" written before the logo closes it.
    QString h = QStringLiteral(
        "<table width='95%' align='center' border='1' bgcolor='#ffffff' style='border-collapse:collapse' "
        "bordercolor='#ffffff'><tr><td width='50%' align='left'>"
        "<table border='1' style='border-collapse:collapse' bordercolor='#ffffff'>"
        "<tr><td><center><font face='Segoe UI' size='2'><b>Datos del Propietario</b></font></center></table></td></tr>"
        "<tr><td><table width='100%' border='1' cellspacing='2' cellpadding='2' style='border-collapse:collapse' "
        "bordercolor='#c0c0c0'>");
    // The labels are byte strings read with fromUtf8, so this source must stay in UTF-8 or
    // "Población" and "Teléfono" would come out garbled.
    const std::pair<const char*, QString> filas[] = {{"Nombre:&nbsp;", casa.nombre + u' ' + casa.apellidos},
                                                     {"Inmueble:&nbsp;", casa.direccion},
                                                     {"Población:&nbsp;", casa.poblacion},
                                                     {"Teléfono:&nbsp;", casa.telefono}};
    for (const auto& [etiqueta, valor] : filas)
        h += QStringLiteral("<tr><td align='right'><b><font face='Segoe UI' size='2'>") + QString::fromUtf8(etiqueta)
             + QStringLiteral("</font></b></td><td align='left'><font face='Segoe UI' size='2'>") + e(valor)
             + QStringLiteral("</font></td></tr>");
    h += QStringLiteral("</table>");
    const QString alt = QStringLiteral("Acceda a Opciones - Configuración General. para insertar su logotipo");
    // An empty path means no logo was found and selects the text below instead of a picture.
    const QString logo = buscar_fichero(ruta_datos(QStringLiteral("logotipo.jpg")));
    h += QStringLiteral("</td><td><table align='right'><td align='right' width='250' valign='top'>");
    // Without the logo, its alternative text (what a browser shows for a missing picture).
    h += logo.isEmpty() ? texto_alternativo_logo(alt)
                        : QStringLiteral("<img alt='") + alt + QStringLiteral("' width='250' height='110' src='")
                              + e(logo) + QStringLiteral("' border='0'>");
    h += QStringLiteral("</td></table></td></tr></table>"
                        "<table width='95%' align='center' border='1' bgcolor='#ffffff' "
                        "style='border-collapse:collapse' bordercolor='#ffffff'><tr><td></td></tr></table>");
    return h;
}

// Runs the queries of one page and returns its full text without touching the page's file.
// `linea1` collects what goes above the data and `datos` the table; they are joined at the end,
// except for the summary, which returns from its own case.
QString pagina_historial(qint64 id_casa, PaginaHistorial p)
{
    const Colores c;
    // For a property that is gone the header is left out and the address is empty, but the rows
    // are still looked up by its id, so its history can still be listed.
    const std::optional<PropietarioCasa> casa = leer_propietario_casa(id_casa);
    QString linea1 = CHARSET + (casa ? generar_cabecera(*casa) : QString());
    const QString direccion = casa ? casa->direccion : QString();
    QString titulo, datos;

    switch (p) {
    case PaginaHistorial::Propietario: {
        titulo = QStringLiteral("Recibos Emitidos al Propietario");
        // Escaped once here because celda_importe adds the symbol as it is to each amount.
        const QString simbolo = e(simbolo_moneda());
        datos =
            tabla_datos(c,
                        abrir_cursor(QStringLiteral("select mes, \"año\", importe, pago_adicional, pago_adicional1, "
                                                    "pago_adicional2, comision, fianza, total "
                                                    "from recibos_propietarios where id_casa = ? order by id"),
                                     {id_casa}),
                        cabeceras_importes, true,
                        [&](QString& h, const Cursor& r) { celdas_importes(h, r, 0, simbolo); });
        break;
    }
    case PaginaHistorial::Cliente: {
        titulo = QStringLiteral("Recibos Emitidos al Cliente");
        const QString simbolo = e(simbolo_moneda());
        // The name must be column 0 of this query, with month, year and the seven amounts after
        // it, to fit the headings and the cells below.
        const ConsultaLista q = recibos_clientes_de_casa_sql(id_casa);
        datos = tabla_datos(c, abrir_cursor(q.sql, q.params),
                            QStringList{QStringLiteral("Cliente")} + cabeceras_importes, true,
                            [&](QString& h, const Cursor& r) {
                                celda(h, r.texto(0), "center");
                                celdas_importes(h, r, 1, simbolo);
                            });
        break;
    }
    case PaginaHistorial::Alquileres:
    case PaginaHistorial::Reservas: {
        // Both archives have the same columns, so they share this branch; the title and the table
        // asked for are what differ.
        const bool alquileres = p == PaginaHistorial::Alquileres;
        titulo = (alquileres ? QStringLiteral("Historico de Alquileres, Vivienda: ")
                             : QStringLiteral("Historico de Reservas, Vivienda: "))
                 + direccion;
        // The `false` leaves the row tags unclosed, in the headings and in the data rows alike.
        datos = tabla_datos(c, abrir_historico(alquileres ? TablaReserva::Alquiler : TablaReserva::Reserva, id_casa),
                            {QStringLiteral("Cliente"), QStringLiteral("Modo"), QStringLiteral("Fecha Desde"),
                             QStringLiteral("Fecha Hasta")},
                            false, [](QString& h, const Cursor& r) {
                                celda(h, r.texto(0), "center");
                                celda(h, r.texto(1), "center");
                                celda(h, formato_fecha(r.fecha(2)), "center");
                                celda(h, formato_fecha(r.fecha(3)), "center");
                            });
        break;
    }
    case PaginaHistorial::Gastos: {
        titulo = QStringLiteral("Gastos Generales de ") + direccion;
        // Kept unescaped, unlike on the receipt pages: here the symbol is joined to the amount and
        // celda escapes the whole. Escaping it before would turn an "&" in it into visible
        // "&amp;".
        QString simbolo = simbolo_configurado();
        if (simbolo.isEmpty()) simbolo = QStringLiteral("€");
        // The first argument is an expense's id and the second a property's. Both are optional
        // numbers, so the compiler would not notice them swapped.
        const QVector<GastoHoja> gastos = gastos_de(std::nullopt, id_casa);
        // Keeps the rule of tabla_datos by hand: without expenses `datos` stays empty and the
        // title is left out as well.
        if (!gastos.isEmpty()) {
            datos = abrir_datos(c)
                    + cabecera_fila(c,
                                    {QStringLiteral("Cliente"), QStringLiteral("Fecha"), QStringLiteral("Titulo"),
                                     QStringLiteral("Concepto"), QStringLiteral("Pagado"), QStringLiteral("Precio")},
                                    true);
            for (const GastoHoja& g : gastos) {
                datos += QStringLiteral("<tr>");
                celda(datos, g.cliente, "center");
                celda(datos, formato_fecha(g.gasto.fecha), "center");
                celda(datos, g.gasto.titulo, "left");
                celda(datos, g.gasto.concepto, "left");
                celda(datos, g.gasto.pagado_propietario ? QStringLiteral("Propietario") : QStringLiteral("Cliente"),
                      "center");
                celda(datos, formato_numero(g.gasto.precio) + u' ' + simbolo, "right");
                datos += QStringLiteral("</tr>");
            }
            datos += QStringLiteral("</table>");
        }
        break;
    }
    case PaginaHistorial::Varios: {
        // The comparison gives 1 for an unpaid receipt and 0 for a paid one, so its sum counts the
        // unpaid: pagado values -1, 0 and 0 give 3 issued and 2 pending. Over no receipts sum
        // gives Null, which coalesce turns into 0. An aggregate without grouping returns one row
        // even then, so reading row 0 below is valid.
        const Consulta propios = abrir_consulta(
            QStringLiteral("select count(*), coalesce(sum(pagado = 0), 0) from recibos_propietarios where id_casa = ?"),
            {id_casa});
        const RecuentoRecibos clientes = recuento_recibos_clientes_casa(id_casa);
        // The summary is written straight into linea1, since it has content even when all its
        // counts are 0 and so does not depend on `datos`.
        linea1 +=
            QStringLiteral("<table width='95%' align='center' border='1' style='border-collapse:collapse' bgcolor='")
            + c.tabla + QStringLiteral("' bordercolor='") + c.borde + QStringLiteral("'>")
            + titulo_resumen(c, QStringLiteral("Resumen Recibos Propietarios"))
            + fila_resumen(QStringLiteral("Recibos Emitidos: ") + propios.valor(0, 0).toString())
            + fila_resumen(QStringLiteral("Recibos Pendientes de Cobro: ") + propios.valor(0, 1).toString())
            + titulo_resumen(c, QStringLiteral("Resumen Recibos a Clientes"))
            + fila_resumen(QStringLiteral("Recibos Emitidos: ") + QString::number(clientes.emitidos))
            + fila_resumen(QStringLiteral("Recibos Pendientes de Cobro: ") + QString::number(clientes.pendientes))
            + titulo_resumen(c, QStringLiteral("Contratos"))
            + fila_resumen(QStringLiteral("Contratos Generados: ") + QString::number(contratos_de_casa(id_casa)))
            + titulo_resumen(c, QStringLiteral("Inventarios"))
            + (casa_con_inventario(id_casa)
                   ? fila_resumen(QStringLiteral("Existe un inventario sobre esta vivienda."))
                   : fila_resumen(QStringLiteral("No Existe un inventario sobre esta vivienda."), true))
            + QStringLiteral("</table>");
        return linea1 + FIN + FIN + FIN;
    }
    }
    // Without rows the page is just the owner's header. The expense page asks for its title
    // without the configured colour.
    if (!datos.isEmpty()) linea1 += tabla_titulo(c, titulo, p != PaginaHistorial::Gastos) + ESPACIADOR;
    // Appended in place: a chain of + copies the whole page once per piece.
    linea1.reserve(linea1.size() + datos.size() + 3 * FIN.size());
    linea1 += FIN;
    linea1 += datos;
    linea1 += FIN;
    linea1 += FIN;
    return linea1;
}

// Returns the folder that holds the pages, after making sure that it and the blank page exist. A
// failure throws ErrorBD with the path and the cause, so a normal return means both are there.
QString preparar_carpeta_plantillas()
{
    // A folder already there is used under the path that buscar_carpeta returns; the plain program
    // path serves only to create a new one.
    QString carpeta = buscar_carpeta(ruta_programa(QStringLiteral("plantillas")));
    if (carpeta.isEmpty()) {
        carpeta = ruta_programa(QStringLiteral("plantillas"));
        if (const QString causa = crear_carpetas(carpeta); !causa.isEmpty())
            throw ErrorBD(QStringLiteral("No se ha podido crear la carpeta %1: %2").arg(carpeta, causa));
    }
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("plantilla.html"));
    // Written only when missing or changed: a write, its sync and its rename cost the disk
    // far more than a read of two bytes.
    const QByteArray contenido = FIN.toUtf8();
    acceso_disco("lectura", ruta);
    QFile actual(ruta);
    // One byte more than expected is asked for, so that a longer file is noticed: "\r\n" gives two
    // bytes and matches, while "\r\n" followed by other text gives three and does not.
    if (actual.open(QIODevice::ReadOnly) && actual.read(contenido.size() + 1) == contenido) return carpeta;
    // Closed before the file is replaced, because Windows does not normally let a file be renamed
    // over one that is still open. After a failed open this does nothing.
    actual.close();
    if (const QString causa = escribir_entero(ruta, contenido); !causa.isEmpty())
        throw ErrorBD(ruta + QStringLiteral(": ") + causa);
    return carpeta;
}

namespace {
// Finds the same folder as preparar_carpeta_plantillas but creates nothing, so a path can be
// worked out without changing the disk.
QString carpeta_plantillas()
{
    const QString c = buscar_carpeta(ruta_programa(QStringLiteral("plantillas")));
    return c.isEmpty() ? ruta_programa(QStringLiteral("plantillas")) : c;
}
} // namespace

// Gives the path whether or not the file exists; preparar_carpeta_plantillas is what writes it.
QString ruta_plantilla_vacia() { return QDir(carpeta_plantillas()).filePath(QStringLiteral("plantilla.html")); }

QString ruta_pagina_historial(qint64 id_casa, PaginaHistorial p)
{
    // The property's id goes before the ending, so property 12 has its expenses in
    // "12-gastos.html" and a new run finds the same file again.
    return QDir(carpeta_plantillas()).filePath(QString::number(id_casa) + sufijo_pagina(p));
}

QString escribir_pagina_historial(qint64 id_casa, PaginaHistorial p)
{
    // The text is complete in memory before the file is touched, so a query that fails leaves the
    // earlier page as it was. UTF-8 here must agree with the charset at the top of the page.
    const QByteArray texto = pagina_historial(id_casa, p).toUtf8();
    const QString ruta = ruta_pagina_historial(id_casa, p);
    // The same property chosen again mostly gives the same pages: a file that already
    // holds its text is not written again.
    acceso_disco("lectura", ruta);
    // The sizes are compared first, which spares reading a file that cannot match. A missing file
    // has size 0 and never equals the text, which holds at least the charset. `viejo` lives only
    // within this statement, so it is closed before the rewriting below.
    if (QFile viejo(ruta); viejo.size() == texto.size() && viejo.open(QIODevice::ReadOnly) && viejo.readAll() == texto)
        return ruta;
    // Rewritten in place: replacing six files at each choice made the disk flush them all.
    if (const QString error = reescribir_en_su_sitio(ruta, texto); !error.isEmpty()) throw ErrorBD(error);
    return ruta;
}

} // namespace velmora
