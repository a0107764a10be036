/*
 * Reads a month's departures and arrivals as rows of text and turns such rows into HTML, either as
 * one page with both blocks or as a page for a single list. Each page function returns the whole
 * HTML and, when given a vista, also fills it with the same content as plain tables for the
 * preview. The HTML and preview versions are built side by side from the same rows, so a change to
 * columns, alignment or headings has to be made in both.
 */
#include "occupancy/entradas_salidas_datos.h"

#include "core/paginas_html.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/rutas.h"

namespace velmora {

namespace {

// Moves the texts out of the movement instead of copying them, so m must not be used afterwards.
// The dates become text here, and later steps handle strings only.
FilaEntradaSalida fila_de(Movimiento&& m)
{
    FilaEntradaSalida f;
    f.id = m.id;
    f.id_casa = m.id_casa;
    f.id_cliente = m.id_cliente;
    f.referencia = std::move(m.referencia);
    // The lists say "No Encontrado" where the day panel says "No Encontrada".
    f.direccion = m.casa_hallada ? std::move(m.direccion) : QStringLiteral("No Encontrado");
    f.cliente = std::move(m.cliente);
    f.desde = formato_fecha(m.desde);
    f.hasta = formato_fecha(m.hasta);
    return f;
}

// The rows of one list, made as its movements are read.
QVector<FilaEntradaSalida> filas_de(void (*recorrer)(const QDate&, const QDate&,
                                                     const std::function<void(Movimiento&&)>&),
                                    const QDate& primero, const QDate& ultimo)
{
    QVector<FilaEntradaSalida> r;
    recorrer(primero, ultimo, [&r](Movimiento&& m) { r.push_back(fila_de(std::move(m))); });
    return r;
}

// A row shorter than five texts gives empty cells instead of an index out of range. The text is
// escaped here, so callers must pass it plain.
QString celda(const QStringList& fila, int i) { return i < fila.size() ? escapar_html(fila[i]) : QString(); }

// The static list holds the untranslated headings; bloque and tabla_vista call traducir on each
// use, so the translation is not frozen at the first call.
const QStringList& cabeceras_bloque()
{
    static const QStringList cabeceras = {QStringLiteral("Referencia"), QStringLiteral("Direccion"),
                                          QStringLiteral("Cliente"), QStringLiteral("Fecha Entrada"),
                                          QStringLiteral("Fecha Salida")};
    return cabeceras;
}

// A block of the combined page: its title, column widths (percent) and the one
// column aligned left.
struct Bloque {
    // Kept untranslated; whoever writes it out calls traducir.
    QString titulo;
    // Must hold five entries, since bloque indexes 0 to 4 without checking.
    QVector<int> anchos;
    // Index of the left-aligned column, from 0; the others are centred.
    int izquierda;
};

// Departures align the reference to the left, column 0.
const Bloque& bloque_salidas()
{
    static const Bloque b{QStringLiteral("Salidas:"), {10, 25, 20, 20, 10}, 0};
    return b;
}

// Arrivals align the address to the left, column 1.
const Bloque& bloque_entradas()
{
    static const Bloque b{QStringLiteral("Entradas:"), {10, 30, 25, 25, 10}, 1};
    return b;
}

// One block of the combined page: the frame, the block title, the headers and the rows.
QString bloque(const Bloque& b, const QVector<QStringList>& filas, const QString& tabla, const QString& letras,
               const std::function<void(qsizetype)>& avance)
{
    // The outer table has a single cell and serves as the frame; the inner one holds the data.
    // Both stay open until the return closes them.
    QString h = QStringLiteral(
        "<table border='1' cellpadding='0' align='center' cellspacing='0' style='border-collapse: collapse' "
        "bordercolor='#111111' width='100%' id='AutoNumber1' bgcolor='#FFFFFF'><tr><td width='100%'>"
        "<table border='1' cellpadding='2' cellspacing='2' style='border-collapse: collapse' bordercolor='#c0c0c0' "
        "width='100%' id='AutoNumber2'>");
    // arg works on the literal alone and the title is joined on afterwards, so a percent sign in
    // the title cannot be taken for a placeholder.
    h += QStringLiteral("<tr><td colspan='5' width='100%' align='center' bgcolor='%1'><font face='Tahoma' size='2' "
                        "color='%2'><b>")
             .arg(tabla, letras)
         + escapar_html(traducir(b.titulo)) + QStringLiteral("</b></font></td></tr><tr>");
    // In '%1%' the last sign is literal: a width of 10 gives width='10%'. The width is turned into
    // a string because arg with several values at once takes strings.
    for (int i = 0; i < 5; ++i)
        h += QStringLiteral("<td width='%1%' align='center' bgcolor='%2'><font face='Tahoma' size='2' color='%3'><b>")
                 .arg(QString::number(b.anchos[i]), tabla, letras)
             + escapar_html(traducir(cabeceras_bloque()[i])) + QStringLiteral("</b></font></td>");
    h += QStringLiteral("</tr>");
    const QString izquierda = QStringLiteral("<td align='left'><font face='Tahoma' size='2'>");
    const QString centro = QStringLiteral("<td align='center'><font face='Tahoma' size='2'>");
    qsizetype escritas = 0;
    for (const QStringList& fila : filas) {
        h += QStringLiteral("<tr>");
        for (int i = 0; i < 5; ++i)
            h += (i == b.izquierda ? izquierda : centro) + celda(fila, i) + QStringLiteral("</font></td>");
        h += QStringLiteral("</tr>");
        // Progress counts from 1, after the row is written. The blank row of an empty list counts
        // too, so that block still reports 1.
        if (avance) avance(++escritas);
    }
    return h + QStringLiteral("</table></td></tr></table>");
}

// The five texts of each row, plain, for the preview.
void filas_vista(FilasPagina& v, const QVector<QStringList>& filas)
{
    v.reservar(filas.size());
    QStringList textos;
    for (const QStringList& fila : filas) {
        textos.clear();
        // value gives an empty string past the end, matching what celda does for the HTML. Nothing
        // is escaped here, because the preview takes plain text.
        for (int i = 0; i < 5; ++i) textos << fila.value(i);
        v.anadir(textos);
    }
}

// A block of the combined page as the preview shows it: its title row and header row
// over its rows.
TablaMaqueta tabla_vista(const Bloque& b, const QVector<QStringList>& filas)
{
    // Takes its headings, widths and alignment from the same Bloque as the HTML, which keeps
    // preview and page alike.
    TablaMaqueta t;
    t.titulo = traducir(b.titulo);
    for (const QString& c : cabeceras_bloque()) t.cabeceras << traducir(c);
    for (int i = 0; i < 5; ++i)
        t.alineaciones << (i == b.izquierda ? QStringLiteral("left") : QStringLiteral("center"));
    t.anchos = b.anchos;
    filas_vista(t.filas, filas);
    return t;
}

// A list never prints fewer than one row: an empty one gives a row of empty cells.
QVector<QStringList> al_menos_una(const QVector<QStringList>& filas)
{
    return filas.isEmpty() ? QVector<QStringList>{QStringList(5, QString())} : filas;
}

} // namespace

// An invalid month or year throws before any read, unlike entradas_salidas_por_dia, which returns
// empty days.
EntradasSalidasMes leer_entradas_salidas(int anio, int mes)
{
    const QDate primero(anio, mes, 1);
    if (!primero.isValid()) throw ErrorBD(QStringLiteral("El mes no es válido"));
    // The last day comes from the month's own length, so February 2024 ends on the 29th.
    const QDate ultimo(anio, mes, primero.daysInMonth());
    // Braces evaluate from left to right, so departures are read first.
    return {filas_de(recorrer_salidas_alquiler_entre, primero, ultimo),
            filas_de(recorrer_entradas_reserva_entre, primero, ultimo)};
}

// Builds the heading, then both blocks, and joins them at the end. avance may be empty and vista
// null; the returned HTML is the same either way.
QString pagina_entradas_salidas(const QString& titulo, const QVector<QStringList>& salidas,
                                const QVector<QStringList>& entradas, const QString& logo,
                                const std::function<void(bool, qsizetype)>& avance, PaginaTabla* vista)
{
    // Ties the progress of one block to its flag: three departures call avance with false and 1,
    // 2, 3. The flag is captured by value because it is gone once avance_de returns, while avance
    // outlives both blocks. Without avance the result is an empty function, which bloque skips.
    const auto avance_de = [&](bool de_entradas) -> std::function<void(qsizetype)> {
        if (!avance) return {};
        return [&avance, de_entradas](qsizetype fila) { avance(de_entradas, fila); };
    };
    const QString bordes = leer_color_bordes(), tabla = leer_color_tabla(), letras = leer_color_letras();
    // An empty logo means logotipo.jpg in the data folder. If no file is found the path is empty
    // and the alternative text takes the place of the image.
    const QString ruta_logo = buscar_fichero(logo.isEmpty() ? ruta_datos(QStringLiteral("logotipo.jpg")) : logo);
    const QString alt = QStringLiteral("Ponga su logotipo");
    QString h = QStringLiteral("<html><head><meta charset='utf-8'></head><body>");
    h += QStringLiteral("<table border='1' bgcolor='#ffffff' bordercolor='#ffffff' style='border-collapse: collapse'>"
                        "<tr><td bgcolor='#ffffff'>");
    h += ruta_logo.isEmpty() ? texto_alternativo_logo(alt)
                             : QStringLiteral("<img width='250' height='110' alt='") + alt + QStringLiteral("' src='")
                                   + escapar_html(ruta_logo) + QStringLiteral("' align='left'>");
    h += QStringLiteral("</td></tr></table><br>");
    h += QStringLiteral("<table width='100%' align='center' border='1' style='border-collapse:collapse' bgcolor='%1' "
                        "bordercolor='%2'><tr><td align='center'><font face='Segoe UI' size='2' color='%3'><b>")
             .arg(tabla, bordes, letras)
         + escapar_html(titulo) + QStringLiteral("</b></font></td></tr></table>\n");
    const QString espacio =
        QStringLiteral("<table width='100%' bgcolor='#ffffff' bordercolor='#ffffff'><tr><td>&nbsp;</td></tr></table>");
    // Padded once, before either use, so that an empty list shows the same blank row in the page
    // and in the preview.
    const QVector<QStringList> de_salidas = al_menos_una(salidas), de_entradas = al_menos_una(entradas);
    const QString bloque_s = bloque(bloque_salidas(), de_salidas, tabla, letras, avance_de(false));
    const QString bloque_e = bloque(bloque_entradas(), de_entradas, tabla, letras, avance_de(true));
    if (vista) {
        // Both blocks as tables, one under the other, each over as many sheets as it takes.
        *vista = PaginaTabla();
        // At this point h holds just the logo and the title bar, which is what the preview needs
        // above its first table.
        vista->cabeza = h + espacio;
        // The first table is spread over the fields of vista itself, moved piece by piece; only
        // the second goes into siguientes as a whole.
        TablaMaqueta s = tabla_vista(bloque_salidas(), de_salidas);
        vista->titulo_tabla = std::move(s.titulo);
        vista->pagina.cabeceras = std::move(s.cabeceras);
        vista->pagina.alineaciones = std::move(s.alineaciones);
        vista->anchos = std::move(s.anchos);
        vista->filas = std::move(s.filas);
        vista->siguientes.push_back(tabla_vista(bloque_entradas(), de_entradas));
        // The spacer that separates the blocks in the HTML goes before the second table here.
        vista->siguientes.back().antes = espacio;
        vista->borde = QColor(0xC0, 0xC0, 0xC0);
        vista->fondo = QColor(tabla);
        vista->texto = QColor(letras);
    }
    return h + espacio + bloque_s + espacio + bloque_e + QStringLiteral("</body></html>\n");
}

// The flag salidas only chooses the heading widths: departures give the address 40 percent and the
// client 20, arrivals 30 each. Titles and rows come ready from the caller.
QString pagina_lista_entradas_salidas(const QString& titulo, bool salidas, const QVector<QStringList>& filas,
                                      const QString& logo, PaginaTabla* vista)
{
    PaginaEstiloA a;
    a.titulo = titulo;
    a.logo = logo;
    a.alt_logo = false;
    const QString bordes = leer_color_bordes(), tabla = leer_color_tabla(), datos = leer_color_letra_datos();
    QString h = cabecera_estilo_a(a);
    h += QStringLiteral("<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
                        "bordercolor='#ffffff' width='100%' id='AutoNumber1' bgcolor='#ffffff'><tr>"
                        "<td width='100%'>&nbsp;</td></tr></table>");
    // Copied before the data table is opened, because h goes on growing and the preview draws its
    // own table under this heading.
    const QString cabeza = h;
    h += QStringLiteral("<table border='1' cellpadding='2' cellspacing='2' style='border-collapse: collapse' "
                        "bordercolor='%1' width='100%' id='AutoNumber1'><tr>")
             .arg(bordes);
    static const QStringList cabeceras = {QStringLiteral("Referencia"), QStringLiteral("Dirección"),
                                          QStringLiteral("Cliente"), QStringLiteral("Fecha Entrada"),
                                          QStringLiteral("Fecha Salida")};
    const QVector<int> anchos = salidas ? QVector<int>{10, 40, 20, 15, 15} : QVector<int>{10, 30, 30, 15, 15};
    for (int i = 0; i < 5; ++i)
        h += QStringLiteral("<td width='%1%' bgcolor='%2'><p align='center'><b><font face='Segoe UI' size='2' "
                            "color='%3'>")
                 .arg(QString::number(anchos[i]), tabla, datos)
             + cabeceras[i] + QStringLiteral("</font></b></td>");
    if (vista) {
        *vista = PaginaTabla();
        vista->cabeza = cabeza;
        vista->pagina.cabeceras = cabeceras;
        // Matches the alignment of the cells written below: three texts to the left, two dates
        // centred.
        vista->pagina.alineaciones = {QStringLiteral("left"), QStringLiteral("left"), QStringLiteral("left"),
                                      QStringLiteral("center"), QStringLiteral("center")};
        vista->anchos = anchos;
        vista->borde = QColor(bordes);
        vista->fondo = QColor(tabla);
        vista->texto = QColor(datos);
        filas_vista(vista->filas, filas);
    }
    h += QStringLiteral("</tr>\n");
    // An empty list leaves the heading row alone, as al_menos_una is not applied here.
    for (const QStringList& fila : filas) {
        h += QStringLiteral("<tr><td width='10%' align='left'><font face='Segoe UI' size='2'>") + celda(fila, 0)
             + QStringLiteral("</font></td><td width='30%' align='left'><font face='Segoe UI' size='2'>")
             + celda(fila, 1)
             + QStringLiteral("</font></td><td width='30%' align='left'><font face='Segoe UI' size='2'>")
             + celda(fila, 2)
             + QStringLiteral("</font></td><td width='15%' align='center'><font face='Segoe UI' size='2'>")
             + celda(fila, 3)
             + QStringLiteral("</font></td><td width='15%' align='center'><font face='Segoe UI' size='2'><strong>")
             + celda(fila, 4) + QStringLiteral("</strong></font></td></tr>");
    }
    return h + QStringLiteral("</table></body></html>\n");
}

} // namespace velmora
