/*
 * Turns the data of one property into an HTML page and shows it in the viewer. The read, the
 * building of the text and the display are separate steps: imprimir_ficha_casa reads the record,
 * has pagina_ficha_casa write the page, and opens the viewer only when both have worked. The page
 * grows in a single string inside Hoja, whose methods add titles, tables and rows in the order
 * they are called.
 */
#include "properties/pagina_ficha_casa.h"

#include "core/controles.h"
#include "core/lectura_aparte.h"
#include "core/paginas_html.h"
#include "data/ajustes_programa.h"
#include "data/base_datos.h"
#include "data/formatos.h"
#include "data/ini.h"
#include "properties/casas_servicios.h"

namespace velmora {

namespace {

// An unset value prints as nothing, while a stored 0 is still formatted as a number.
QString numero(const std::optional<double>& v) { return v ? formato_numero(*v) : QString(); }

// The currency symbol is left out together with the missing amount, so no symbol stands alone.
QString importe(const std::optional<double>& v, const QString& simbolo)
{
    return v ? formato_numero(*v) + u' ' + simbolo : QString();
}

// One label with its value; a row of the sheet holds two of them.
struct Par {
    const char* etiqueta; // "" = the empty pair
    QString valor;
};

// Collects the page in h. The colours are copied into the markup as each piece is written, so they
// must be set before the first title or table.
class Hoja {
public:
    QString h;
    QString letras, bordes, tabla, datos;

    void titulo(const char* id, const char* texto)
    {
        h += QStringLiteral("<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
                            "bordercolor='%1' width='100%' id='%2' bgcolor='%3'>")
                 .arg(bordes, QLatin1String(id), tabla);
        // The title is added after arg has run, so a percent sign in it is not read as a place
        // marker.
        h += QStringLiteral("<tr><td width='100%'><p align='center'><b><font face='Segoe UI' size='2' color='%1'>")
                 .arg(datos)
             + QString::fromUtf8(texto) + QStringLiteral("</font></b></td></tr></table>");
        // An empty table serves as the gap between the title and what follows.
        h += QStringLiteral("<table><tr><td></td></tr></table>");
    }
    // Leaves the table open: the caller adds its rows and then the closing tag.
    void abrir_tabla(const char* id)
    {
        h += QStringLiteral("<table border='1' cellpadding='2' cellspacing='4' style='border-collapse: collapse' "
                            "bordercolor='%1' width='100%' id='%2'>")
                 .arg(bordes, QLatin1String(id));
    }
    void par(const Par& p)
    {
        // The empty pair still writes two cells, so the row keeps its four columns of 25%.
        if (!*p.etiqueta) {
            h += QStringLiteral("<td width='25%'><p align='right'>&nbsp;</td><td width='25%'>&nbsp;</td>");
            return;
        }
        h += QStringLiteral("<td width='25%'><p align='right'><font face='Segoe UI' size='2' color='%1'>").arg(letras)
             + QString::fromUtf8(p.etiqueta) + QStringLiteral("</font></td>");
        // The value is escaped here, so callers pass plain text; escaping it earlier would show
        // the entities on the page.
        h += QStringLiteral("<td width='25%'><font face='Segoe UI' size='2'>") + escapar_html(p.valor)
             + QStringLiteral("</font></td>");
    }
    // Each element becomes one row of four cells: label and value on the left, label and value on
    // the right.
    void filas(std::initializer_list<std::pair<Par, Par>> filas)
    {
        for (const auto& [izquierda, derecha] : filas) {
            h += QStringLiteral("<tr>");
            par(izquierda);
            par(derecha);
            h += QStringLiteral("</tr>");
        }
    }
    // Unlike par, this takes text that is already escaped, because its caller mixes values with
    // markup such as &nbsp;.
    void linea(const QString& texto_escapado)
    {
        h += QStringLiteral("<tr><td width='100%'><p align='left'><font face='Segoe UI' size='2' color='%1'>")
                 .arg(letras)
             + texto_escapado + QStringLiteral("</font></td></tr>");
    }
};

} // namespace

QString pagina_ficha_casa(const FichaCasa& f, const QString& simbolo)
{
    Hoja s;
    s.bordes = leer_color_bordes();
    s.letras = leer_color_letras();
    s.tabla = leer_color_tabla();
    s.datos = leer_color_letra_datos();

    // Logo block and the owner's title bar.
    PaginaEstiloA cabecera;
    cabecera.titulo = QStringLiteral("Datos del Propietario");
    // This assigns h instead of adding to it, so the header has to be the first piece written.
    s.h = cabecera_estilo_a(cabecera);
    s.h += QStringLiteral("<table><tr><td></td></tr></table>");
    s.abrir_tabla("AutoNumber2");
    s.filas({
        {{"Nombre:", f.nombre}, {"Dirección:", f.direccion}},
        {{"Apellidos:", f.apellidos}, {"Población:", f.poblacion}},
        {{"DNI:", f.dni}, {"Provincia:", f.provincia}},
        {{"Teléfono:", f.telefono}, {"CP:", f.codigo_postal}},
        {{"Estado Civil:", f.estado_civil}, {"Datos Bancarios:", f.banco + u'-' + f.numero_cuenta}},
        {{"E-Mail:", f.email}, {"", {}}},
    });
    s.h += QStringLiteral("</table>");
    s.h += QStringLiteral("<table border='1' cellpadding='0' cellspacing='0' style='border-collapse: collapse' "
                          "bordercolor='#FFFFFF' width='100%' id='AutoNumber3' bgcolor='#FFFFFF'>"
                          "<tr><td width='100%'>&nbsp;</td></tr></table>");

    s.titulo("AutoNumber4", "Datos de la Vivienda");
    s.abrir_tabla("AutoNumber5");
    s.filas({
        {{"Dirección:", f.direccion_casa}, {"Baños:", numero(f.banos)}},
        {{"Población:", f.poblacion_casa}, {"Aire Acondicionado:", f.aire_acondicionado}},
        {{"Provincia:", f.provincia_casa}, {"Garaje:", f.garaje}},
        {{"Tipo:", f.tipo}, {"Terraza:", f.terraza}},
        {{"C.P:", f.codigo_postal_casa}, {"Precio:", importe(f.precio, simbolo)}},
        {{"Modo:", f.modo}, {"% Comisión Mensual:", numero(f.comision)}},
        {{"M2:", numero(f.m2)}, {"Fianza Inicial:", importe(f.fianza, simbolo)}},
        {{"Habitaciones:", numero(f.habitaciones)}, {"Precio Reserva:", importe(f.reserva, simbolo)}},
    });
    // The notes take one cell across all four columns, which filas cannot write, and the same
    // string closes the table. They are joined after arg, so a "%1" typed in the notes stays as it
    // is.
    s.h += QStringLiteral("<tr><td colspan='4' width='100%'><p align='left'><font face='Segoe UI' size='2' "
                          "color='%1'>Notas:&nbsp;")
               .arg(s.letras)
           + escapar_html(f.notas) + QStringLiteral("</font></td></tr></table>");

    // A property without season prices gets no section at all, not even its title.
    if (!f.temporadas.isEmpty()) {
        s.h += QStringLiteral("<table><tr><td>&nbsp;</td></tr></table>");
        s.titulo("AutoNumber4", "Precios por Temporadas");
        s.abrir_tabla("AutoNumber5");
        for (const PrecioTemporada& t : f.temporadas)
            s.linea(escapar_html(t.temporada) + QStringLiteral(":&nbsp;") + escapar_html(importe(t.importe, simbolo)));
        s.h += QStringLiteral("</table>");
    }
    s.h += QStringLiteral("</body></html>");
    return s.h;
}

void imprimir_ficha_casa(qint64 id_casa, QWidget* padre)
{
    try {
        // The property may have been deleted since the card was opened, so an empty result is an
        // expected case with its own message.
        const std::optional<FichaCasa> ficha = leer_aparte([id_casa] { return leer_ficha_casa(id_casa); });
        if (!ficha) {
            mostrar_error(QStringLiteral("No se ha encontrado la ficha de la vivienda."), Icono::Ninguno);
            return;
        }
        // Copied to a local first, so the page builder works from that copy and not from the
        // global settings.
        const QString simbolo = g_ajustes.simbolo_moneda;
        escribir_visor_hecho([&ficha, &simbolo] { return pagina_ficha_casa(*ficha, simbolo); });
    } catch (const ErrorBD& e) {
        mostrar_error(e, Icono::Ninguno);
        return;
    }
    // Reached only when the page was written: both failures above return first, so the viewer does
    // not open on an earlier page.
    mostrar_visor(padre);
}

} // namespace velmora
