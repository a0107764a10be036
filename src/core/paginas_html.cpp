#include "core/paginas_html.h"

#include "core/base_datos.h"
#include "core/ficheros.h"
#include "core/formatos.h"
#include "core/ini.h"
#include "core/pantalla.h"
#include "core/rutas.h"
#include "core/servicios.h"
#include "core/visor.h"

#include <QDate>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTableWidget>

#include <algorithm>

namespace velmora {

namespace {

const QString FIN = QStringLiteral("\r\n");
const QString CABEZA = QStringLiteral("<head><meta charset=\"utf-8\"></head>");

struct Colores {
    QString borde, fondo, texto;
};

Colores leer_colores(const QString& texto)
{
    Colores c;
    c.borde = leer_color_bordes();
    c.fondo = leer_color_tabla();
    c.texto = texto.isEmpty() ? leer_color_letra_datos() : texto;
    return c;
}

// What a browser shows in place of a missing picture: its alternative text.
QString sin_logo(const QString& alt)
{
    if (alt.isEmpty()) return {};
    return QStringLiteral("<font face='Segoe UI' size='2'>") + escapar_html(alt) + QStringLiteral("</font>");
}

const QString ALT_A = QStringLiteral("Acceda a Opciones - Configuración General. para insertar su logotipo");

QString cabecera_a(const PaginaEstiloA& p, const Colores& c)
{
    QString h;
    // Document.
    h += QStringLiteral("<html>") + CABEZA + QStringLiteral("<body>");
    // Logo block.
    h += QStringLiteral("<table border='3' cellpadding='4' style='border-collapse: collapse' "
                        "bordercolor='#FFFFFF' width='100%' id='AutoNumber4'>"
                        "<tr><td width='100%'><p align='right'>");
    const QString logo = buscar_fichero(p.logo.isEmpty() ? ruta_programa(QStringLiteral("logotipo.jpg")) : p.logo);
    if (!logo.isEmpty()) {
        h += p.alt_logo ? QStringLiteral("<img alt='") + ALT_A + QStringLiteral("' border='0' src='")
                        : QStringLiteral("<img border='0' src='");
        h += escapar_html(logo) + QStringLiteral("' width='250' height='110'>");
    } else if (p.alt_logo) {
        h += sin_logo(ALT_A);
    }
    h += QStringLiteral("</td></tr></table>");
    // Title bar.
    h += QStringLiteral("<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
                        "bordercolor='%1' width='100%' id='AutoNumber1' bgcolor='%2'>")
             .arg(c.borde, c.fondo);
    h += QStringLiteral("<tr><td width='100%'><p align='center'><b><font face='Segoe UI' size='2' color='%1'>")
             .arg(c.texto);
    h += escapar_html(p.titulo) + QStringLiteral("</font></b></td></tr></table>");
    return h;
}

} // namespace

QString texto_alternativo_logo(const QString& alt) { return sin_logo(alt); }

QString cabecera_estilo_a(const PaginaEstiloA& p) { return cabecera_a(p, leer_colores(p.color_texto)); }

QString pagina_estilo_a(const PaginaEstiloA& p)
{
    const Colores c = leer_colores(p.color_texto);
    QString h = cabecera_a(p, c) + p.espaciador;
    // Data table.
    h += QStringLiteral("<table border='1' cellpadding='2' cellspacing='%1' style='border-collapse: collapse' "
                        "bordercolor='%2' width='100%' id='AutoNumber2'>")
             .arg(QString::number(p.espaciado_celdas), c.borde);
    // Header row.
    const QString negrita = p.negrita == QLatin1String("b") ? QStringLiteral("b") : QStringLiteral("strong");
    h += QStringLiteral("<tr>");
    for (const QString& cabecera : p.cabeceras)
        h += QStringLiteral("<td bgcolor='%1' align='center'><font face='Segoe UI' size='2' color='%2'><%3>")
                 .arg(c.fondo, c.texto, negrita)
             + escapar_html(cabecera) + QStringLiteral("</%1></font></td>").arg(negrita);
    h += QStringLiteral("</tr>");
    // Rows.
    const QString fondo =
        p.fondo_celdas.isEmpty() ? QString() : QStringLiteral("bgcolor='%1' ").arg(escapar_html(p.fondo_celdas));
    for (const QStringList& fila : p.filas) {
        h += QStringLiteral("<tr>");
        for (int i = 0; i < fila.size(); ++i) {
            const QString alinea = i < p.alineaciones.size() && !p.alineaciones[i].isEmpty()
                                       ? escapar_html(p.alineaciones[i])
                                       : QStringLiteral("center");
            h += QStringLiteral("<td %1align='%2'><font face='Segoe UI' size='2'>").arg(fondo, alinea)
                 + escapar_html(fila[i]) + QStringLiteral("</font></td>");
        }
        h += QStringLiteral("</tr>");
    }
    // Closed.
    h += QStringLiteral("</table>");
    if (p.cerrada) h += FIN;
    h += QStringLiteral("</body></html>") + FIN;
    return h;
}

QString pagina_estilo_b(const PaginaEstiloB& p)
{
    const Colores c = leer_colores(p.color_texto);
    const QString logo = buscar_fichero(p.logo.isEmpty() ? ruta_datos(QStringLiteral("logotipo.jpg")) : p.logo);
    QString h = QStringLiteral("<html>") + CABEZA + QStringLiteral("<body>");
    // Logo block.
    QString alt = p.alt_logo;
    QString lado;
    if (p.fechada) {
        h += QStringLiteral("<table width='100%' border='1' bgcolor='#ffffff' bordercolor='#ffffff' "
                            "style='border-collapse: collapse'><tr><td align='left' valign='bottom'>"
                            "<font face='Segoe UI' size='2'>")
             + escapar_html(fecha_larga(QDate::currentDate()))
             + QStringLiteral("</font></td><td align='right' bgcolor='#ffffff'>");
        if (alt.isEmpty()) alt = QStringLiteral("Opciones - Configuracion General");
        lado = QStringLiteral("right");
    } else {
        h += QStringLiteral("<table border='1' bgcolor='#ffffff' bordercolor='#ffffff' "
                            "style='border-collapse: collapse'><tr><td bgcolor='#ffffff'>");
        if (alt.isEmpty()) alt = QStringLiteral("Ponga su logotipo");
        lado = QStringLiteral("left");
    }
    if (!logo.isEmpty())
        h += QStringLiteral("<img width='250' height='110' alt='%1' src='%2' align='%3'>")
                 .arg(escapar_html(alt), escapar_html(logo), lado);
    else
        h += sin_logo(alt);
    h += QStringLiteral("</td></tr></table><br>");
    // Title bar.
    h += QStringLiteral("<table width='100%' align='center' border='1' style='border-collapse:collapse' "
                        "bgcolor='%1' bordercolor='%2'>")
             .arg(c.fondo, c.borde);
    h += QStringLiteral("<tr><td align='center'><font face='Segoe UI' size='2' color='%1'><b>").arg(c.texto)
         + escapar_html(p.titulo) + QStringLiteral("</b></font></td></tr></table>");
    // Spacer.
    h += QStringLiteral("<table width='100%' bgcolor='#ffffff' bordercolor='#ffffff'><tr><td>&nbsp;</td></tr></table>");
    if (p.sin_tabla_si_vacia && p.filas_html.isEmpty()) {
        h += FIN + FIN;
    } else {
        // Frame.
        h += QStringLiteral("<table border='1' cellpadding='0' align='center' cellspacing='0' "
                            "style='border-collapse: collapse' bordercolor='#111111' width='100%' id='AutoNumber1' "
                            "bgcolor='#FFFFFF'><tr><td width='100%'>"
                            "<table border='1' cellpadding='2' cellspacing='2' style='border-collapse: collapse' "
                            "bordercolor='#c0c0c0' width='100%' id='AutoNumber2'>");
        if (!p.encabezado.isEmpty())
            h += QStringLiteral("<tr><td colspan='%1' width='100%' align='center' bgcolor='%2'><font face='Tahoma' "
                                "size='2' color='%3'><b>")
                     .arg(QString::number(p.columnas.size()), c.fondo, c.texto)
                 + escapar_html(p.encabezado) + QStringLiteral("</b></font></td></tr>");
        // Header row.
        const QString abre = p.cabeceras_negrita ? QStringLiteral("<b>") : QString();
        const QString cierra = p.cabeceras_negrita ? QStringLiteral("</b>") : QString();
        h += QStringLiteral("<tr>");
        for (const ColumnaB& col : p.columnas)
            h += QStringLiteral("<td width='%1%' align='center' bgcolor='%2'><font face='Tahoma' size='2' color='%3'>")
                     .arg(QString::number(col.ancho), c.fondo, c.texto)
                 + abre + escapar_html(col.cabecera) + cierra + QStringLiteral("</font></td>");
        h += QStringLiteral("</tr>") + FIN;
        // Rows, built by the writer.
        for (const QString& fila : p.filas_html) h += fila;
        // Closing the frame.
        h += QStringLiteral("</table></td></tr></table>") + FIN + FIN;
    }
    h += QStringLiteral("</body></html>") + FIN;
    return h;
}

DatosGrid datos_de_grid(const QTableView* grid, int desde, int hasta)
{
    DatosGrid d;
    QAbstractItemModel* modelo = grid->model();
    if (!modelo) return d;
    while (modelo->canFetchMore({})) {
        const int antes = modelo->rowCount();
        modelo->fetchMore({});
        if (modelo->rowCount() == antes) break;   // a read that failed
    }
    QVector<int> visibles;
    const int ultima = hasta < 0 ? modelo->columnCount() - 1 : std::min(hasta, modelo->columnCount() - 1);
    for (int c = std::max(desde, 0); c <= ultima; ++c) {
        if (grid->isColumnHidden(c) || grid->columnWidth(c) == 0) continue;
        visibles << c;
        // A QTableWidget column without a header item has no header text (not its number).
        if (const auto* tabla = qobject_cast<const QTableWidget*>(grid)) {
            const QTableWidgetItem* h = tabla->horizontalHeaderItem(c);
            d.cabeceras << (h ? h->text() : QString());
        } else {
            d.cabeceras << modelo->headerData(c, Qt::Horizontal).toString();
        }
    }
    const int filas = modelo->rowCount();
    d.filas.reserve(filas);
    for (int r = 0; r < filas; ++r) {
        QStringList fila;
        fila.reserve(visibles.size());
        for (int c : visibles) fila << modelo->index(r, c).data().toString();
        d.filas << fila;
    }
    return d;
}

void escribir_visor(const QString& html)
{
    QString pagina = html;
    static const QRegularExpression declarada(QStringLiteral("<meta[^>]*charset"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (!pagina.contains(declarada)) {
        const int inicio = pagina.indexOf(QStringLiteral("<html>"), 0, Qt::CaseInsensitive);
        if (inicio >= 0)
            pagina.insert(inicio + 6, CABEZA);
        else
            pagina = QStringLiteral("<html>") + CABEZA + QStringLiteral("<body>") + pagina;
    }
    if (!pagina.contains(QStringLiteral("</html>"), Qt::CaseInsensitive))
        pagina += QStringLiteral("</body></html>") + FIN;

    const QString ruta = ruta_programa(QStringLiteral("visor.html"));
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) throw ErrorBD(QStringLiteral("%1: %2").arg(ruta, f.errorString()));
    f.write(pagina.toUtf8());
    if (!f.commit()) throw ErrorBD(QStringLiteral("%1: %2").arg(ruta, f.errorString()));
}

void mostrar_visor(QWidget* padre)
{
    Visor& visor = pantalla<Visor>();
    visor.cargar_pagina(ruta_programa(QStringLiteral("visor.html")));
    if (auto* p = qobject_cast<Pantalla*>(padre))
        p->abrir_modal(visor);
    else
        ejecutar_modal(visor);
}

void escribir_pagina_listado(const QTableView* grid, QProgressBar* barra, const QString& titulo, int desde,
                             int hasta, QWidget* pantalla, const OpcionesPaginaListado& o)
{
    const bool deshabilitar = o.deshabilitar && pantalla;
    if (deshabilitar) pantalla->setEnabled(false);
    auto terminar = [&] {
        if (barra) barra->hide();
        if (deshabilitar) pantalla->setEnabled(true);
    };
    try {
        const DatosGrid d = datos_de_grid(grid, desde, hasta);
        if (barra) {
            barra->setMaximum(int(d.filas.size()) + 1);
            barra->setValue(int(d.filas.size()));
            barra->show();
            barra->repaint();
        }
        PaginaEstiloA p;
        p.titulo = titulo;
        p.cabeceras = d.cabeceras;
        p.filas = d.filas;
        p.alt_logo = o.alt_logo;
        p.negrita = o.negrita;
        escribir_visor(pagina_estilo_a(p));
        mostrar_visor(pantalla);
    } catch (const ErrorBD& e) {
        terminar();
        mensaje(o.error + e.descripcion());
        return;
    }
    terminar();
}

} // namespace velmora
