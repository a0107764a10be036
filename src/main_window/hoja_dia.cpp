/*
 * Turns rows of the day grid into one HTML page: it fills a page record with title, heading and
 * six columns, adds a ready-made table row for each FilaHoja and leaves the rest to
 * pagina_estilo_b.
 */
#include "main_window/hoja_dia.h"

#include "core/paginas_html.h"
#include "data/formatos.h"
#include "data/ini.h"

namespace velmora {

QString pagina_hoja_dia(const QVector<FilaHoja>& filas)
{
    PaginaEstiloB p;
    p.titulo = QStringLiteral("Entradas / Salidas");
    p.fechada = false;
    p.color_texto = leer_color_letras();
    p.encabezado = traducir(QStringLiteral("Salidas:"));
    p.cabeceras_negrita = true;
    p.sin_tabla_si_vacia = true;
    p.columnas = {{traducir(QStringLiteral("Estado")), 10},        {traducir(QStringLiteral("Referencia")), 15},
                  {traducir(QStringLiteral("Direccion")), 25},     {traducir(QStringLiteral("Cliente")), 20},
                  {traducir(QStringLiteral("Fecha Entrada")), 15}, {traducir(QStringLiteral("Fecha Salida")), 15}};
    for (const FilaHoja& f : filas) {
        QString fila = QStringLiteral("<tr>");
        // The arrows are escaped like any other text, because their < and > belong to HTML markup.
        fila += f.entrada ? QStringLiteral("<td align='left'><font face='Tahoma' size='2' color='Green'><strong>")
                                + escapar_html(QStringLiteral("-> Entrada")) + QStringLiteral("</strong></font></td>")
                          : QStringLiteral("<td align='left'><font face='Tahoma' size='2' color='Red'><strong>")
                                + escapar_html(QStringLiteral("<- Salida")) + QStringLiteral("</strong></font></td>");
        // These cells fall under the five columns after "Estado" by order alone, so textos must
        // hold five entries in the order its declaration gives.
        for (const QString& t : f.textos)
            fila += QStringLiteral("<td align='center'><font face='Tahoma' size='2'>") + escapar_html(t)
                    + QStringLiteral("</font></td>");
        fila += QStringLiteral("</tr>");
        p.filas_html << fila;
    }
    return pagina_estilo_b(p);
}

} // namespace velmora
