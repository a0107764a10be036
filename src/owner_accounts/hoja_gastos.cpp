/*
 * Builds the expense sheet as one HTML text and sends it to the print preview. Imprimir_Gastos
 * gives escribir_visor_hecho a function that reads the currency symbol and the expenses and passes
 * them to pagina_hoja_gastos. That page is a logo table, a title bar and one table per expense, in
 * colours read from the settings at each call. The preview opens only after the writing has ended
 * without an ErrorBD.
 */
#include "owner_accounts/hoja_gastos.h"

#include "core/controles.h"
#include "core/paginas_html.h"
#include "data/base_datos.h"
#include "data/ficheros.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "data/rutas.h"
#include "settings/ajustes_servicios.h"

namespace velmora {

namespace {

QString e(const QString& t) { return escapar_html(t); }

// White borders make this an invisible blank row that keeps the cards apart.
const QString ESPACIADOR = QStringLiteral(
    "<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' bordercolor='#FFFFFF' "
    "width='100%' id='AutoNumber2'><tr><td width='100%'>&nbsp;</td></tr></table>");

} // namespace

QString pagina_hoja_gastos(const QVector<GastoHoja>& gastos, const QString& simbolo)
{
    // Leaves before the colours and the logo are looked up, so an empty sheet has no title either.
    if (gastos.isEmpty()) return QStringLiteral("\r\n\r\n");
    const QString borde = leer_color_bordes(), letras = leer_color_letras(), tabla = leer_color_tabla(),
                  titulo = leer_color_letra_datos();
    QString cabeza = QStringLiteral("<html><body>"
                                    "<table border='3' cellpadding='4' style='border-collapse: collapse' "
                                    "bordercolor='#FFFFFF' width='100%' id='AutoNumber4'><tr><td width='100%'>"
                                    "<p align='right'>");
    const QString logo = buscar_fichero(ruta_programa(QStringLiteral("logotipo.jpg")));
    // Without a logo file the picture is left out, but its table stays and keeps the space at the
    // top.
    if (!logo.isEmpty())
        cabeza += QStringLiteral("<img border='0' src='") + e(logo) + QStringLiteral("' width='250' height='110'>");
    cabeza += QStringLiteral("</td></tr></table>");
    // arg fills the three places in one pass. The percent sign of '100%' survives because no digit
    // follows it; one followed by a digit would be taken for a place.
    cabeza += QStringLiteral("<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
                             "bordercolor='%1' width='100%' id='AutoNumber1' bgcolor='%2'><tr><td width='100%'>"
                             "<p align='center'><b><font face='Segoe UI' size='2' color='%3'>Gastos Generales"
                             "</font></b></td></tr></table>")
                  .arg(borde, tabla, titulo)
              + ESPACIADOR;

    // Neither this nor valor escapes its text, so whatever comes from the database has to go
    // through e() before it is passed in.
    auto etiqueta = [&](const QString& texto, bool arriba = false) {
        return (arriba ? QStringLiteral("<td width='16%' valign='top'>") : QStringLiteral("<td width='16%'>"))
               + QStringLiteral("<font face='Segoe UI' size='2' color='") + letras + QStringLiteral("'>") + texto
               + QStringLiteral("</font></td>");
    };
    auto valor = [](const QString& texto) {
        return QStringLiteral("<td width='84%'><font face='Segoe UI' size='2'>") + texto
               + QStringLiteral("</font></td>");
    };
    QString cuerpo;
    for (const GastoHoja& h : gastos) {
        const Gasto& g = h.gasto;
        // Escaping comes first, or the added <br> tags would be shown as text. "\r\n" is replaced
        // before a lone "\n" so that no "\r" is left behind: two lines "a" and "b" become
        // "a<br>b".
        QString concepto = e(g.concepto);
        concepto.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(u'\n', QStringLiteral("<br>"));
        cuerpo += QStringLiteral("<table border='1' cellpadding='0' cellspacing='4' style='border-collapse: collapse' "
                                 "bordercolor='%1' width='100%' id='AutoNumber3'><tr>")
                      .arg(borde);
        // Each row ends by opening the next one; the payer's row, the last, closes the table
        // instead.
        cuerpo += etiqueta(QStringLiteral("Fecha:")) + valor(e(formato_fecha(g.fecha))) + QStringLiteral("</tr><tr>");
        cuerpo += etiqueta(QStringLiteral("Vivienda:")) + valor(e(h.direccion)) + QStringLiteral("</tr><tr>");
        cuerpo += etiqueta(QStringLiteral("Cliente:")) + valor(e(h.cliente)) + QStringLiteral("</tr><tr>");
        cuerpo += etiqueta(QStringLiteral("Titulo del Pago:")) + valor(e(g.titulo)) + QStringLiteral("</tr><tr>");
        cuerpo += etiqueta(QStringLiteral("Concepto:"), true) + valor(concepto) + QStringLiteral("</tr><tr>");
        cuerpo += etiqueta(QStringLiteral("Precio:")) + valor(e(formato_importe(g.precio) + u' ' + simbolo))
                  + QStringLiteral("</tr><tr>");
        cuerpo += etiqueta(QStringLiteral("Pagado:"));
        // The two flags are tested apart, so each one set adds its own cell to the row.
        if (g.pagado_propietario) cuerpo += valor(QStringLiteral("Propietario"));
        if (g.pagado_cliente) cuerpo += valor(QStringLiteral("Cliente"));
        cuerpo += QStringLiteral("</tr></table>") + ESPACIADOR;
    }
    return cabeza + QStringLiteral("\r\n") + cuerpo + QStringLiteral("</body></html>\r\n");
}

void Imprimir_Gastos(std::optional<qint64> id, std::optional<qint64> id_casa, QWidget* padre)
{
    try {
        escribir_visor_hecho([id, id_casa] {
            QString simbolo = simbolo_configurado();
            // An empty setting falls back to the euro sign, so the amounts do not end in a bare
            // blank.
            if (simbolo.isEmpty()) simbolo = QStringLiteral("€");
            return pagina_hoja_gastos(gastos_de(id, id_casa), simbolo);
        });
    } catch (const ErrorBD& e) {
        // Returning here keeps the preview from opening on a sheet that was not written.
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    mostrar_visor(padre);
}

} // namespace velmora
