/*
 * Builds and previews a report that prints a month's client receipts, one detail block for each
 * row. The query rows and the currency symbol are fetched first, then handed to a layout function
 * that places the fixed labels, the bound fields and a table of amount rows. The layout function
 * does not query the receipts itself, so it can be given other rows that have the same columns.
 * Errors of the database travel up to the preview function, which reports them.
 */
#include "client_receipts/todos_r_clientes.h"

#include "core/controles.h"
#include "core/entorno_informes.h"
#include "core/informe_recibo.h"
#include "core/lectura_aparte.h"
#include "settings/ajustes_servicios.h"

namespace velmora {

namespace {

// One entry for each amount line: label name and caption, field name and its column, currency sign
// name, then vertical position. The positions go down in steps of 300, from 4515 for the rent to
// 6315 for the total. The names and columns are also compared as text further down, so renaming
// one here means changing it there too.
const FilaImporteRecibo filas_importe[] = {
    {"Etiqueta5", "Importe Alquiler:", "Texto3", "importe", "Simbolo1", 4515, 0},
    {"Etiqueta9", "Pago Luz:", "Texto5", "pago_adicional", "Simbolo2", 4815, 4830},
    {"Etiqueta10", "Pago Agua:", "Texto6", "pago_adicional1", "Simbolo3", 5115, 0},
    {"Etiqueta11", "Otros Pagos:", "Texto7", "pago_adicional2", "Simbolo4", 5415, 0},
    {"Honorarios", "Honorarios:", "Pago_Comision", "comision", "Simbolo5", 5715, 0},
    {"Fianza", "Fianza:", "Pago_Fianza", "fianza", "Simbolo6", 6015, 0},
    {"Etiqueta12", "Importe Total:", "Texto8", "total", "Simbolo7", 6315, 0},
};

} // namespace

Informe declarar_Todos_R_Clientes(const Consulta& recibos, const QString& simbolo, bool ocultar_honorarios_fianza)
{
    Informe i(QStringLiteral("Todos_R_Clientes"), QStringLiteral("Recibos"));
    i.fuente = Fuente{QStringLiteral("Arial"), 8.25};
    pagina_recibo(i);
    const Fuente verdana{QStringLiteral("Verdana"), 9.75};
    const Fuente negrita{QStringLiteral("Verdana"), 9.75, true};

    Seccion& det = i.detalle();
    // The height must hold the lowest control: the white line sits at 14220, just inside 14250.
    det.alto = 14250;
    det.imagen(QStringLiteral("Image1"), 5295, 75, 3975, 1695).a_tamano_propio();
    det.etiqueta(QStringLiteral("Etiqueta1"), QStringLiteral("Fecha:"), 480, 1530, 705, 270).fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta2"), QStringLiteral("%d"), 1200, 1530, 1440, 240).fuente = verdana;
    det.rectangulo(QStringLiteral("Forma1"), 210, 2295, 8955, 2115).borde(Qt::black);
    det.etiqueta(QStringLiteral("Etiqueta3"), QStringLiteral("Recibi de:"), 285, 2325, 1290, 255).fuente = negrita;
    det.campo(QStringLiteral("Texto1"), QStringLiteral("nombre"), 1365, 2310, 6855, 270).fuente = verdana;
    det.etiqueta(QStringLiteral("Etiqueta4"), QStringLiteral("En Concepto de:"), 285, 2610, 1980, 285).fuente = negrita;
    det.etiqueta(QStringLiteral("Etiqueta8"), QStringLiteral("Alquiler en vivienda sita en la calle:"), 285, 2865, 3600,
                 270)
        .fuente = verdana;
    // The rows passed in must carry direccion_casa and nombre besides the amount columns.
    det.campo(QStringLiteral("Texto4"), QStringLiteral("direccion_casa"), 3810, 2865, 5115, 285).fuente = verdana;
    lineas_mes_recibo(det, {"Etiqueta13", "Texto9", "Etiqueta14", "Texto10", "Etiqueta7", "Texto2"}, 285, 3150, 285,
                      verdana, negrita);
    det.etiqueta(QStringLiteral("Etiqueta6"), QStringLiteral("Firma Conforme:"), 285, 4500, 1875, 270)
        .letra(QStringLiteral("Verdana"), 9.75)
        .subrayada();
    det.linea(QStringLiteral("Línea1"), 345, 6570, 2475);
    det.linea(QStringLiteral("Línea2"), 105, 14220, 1110, 30).color_borde = Qt::white;

    // An empty symbol, which is also what a missing company record yields, falls back to the euro
    // sign.
    const QString moneda = simbolo.isEmpty() ? QStringLiteral("€") : simbolo;
    for (const FilaImporteRecibo& f : filas_importe) {
        // The first and last amount lines, rent and total, stand out: their label is bold and
        // starts at 5775, where the others start at 5790.
        const bool extremo = qstrcmp(f.columna, "importe") == 0 || qstrcmp(f.columna, "total") == 0;
        const ColumnasImporteRecibo columnas{
            extremo ? 5775 : 5790, 1905, 7710, 1170, 8940, 450, 285, qstrcmp(f.columna, "importe") == 0 ? 300 : 285};
        const auto fila = fila_importe_recibo(det, f, columnas, moneda, verdana);
        if (extremo) fila.etiqueta.fuente = negrita;
    }
    // Label, amount and currency sign are hidden together for both lines. The positions are fixed,
    // so the total stays at 6315, and its figure comes from its own column and is not
    // recalculated.
    if (ocultar_honorarios_fianza)
        for (const char* n : {"Honorarios", "Pago_Comision", "Simbolo5", "Fianza", "Pago_Fianza", "Simbolo6"})
            i.poner_visible(QLatin1String(n), false);
    concepto_hasta_la_hoja(i, QStringLiteral("Texto2"));
    poner_logotipo(i, QStringLiteral("Image1"));
    i.datos = recibos;
    return i;
}

Informe Todos_R_Clientes(const QString& mes, const QString& anio)
{
    // The currency of the company's details is read beside the windows.
    const QString simbolo = leer_aparte([] {
        // Without a company record the lambda returns an empty text, which the layout function
        // turns into its default sign.
        const auto e = empresa_informes();
        return e ? e->simbolo : QString();
    });
    return declarar_Todos_R_Clientes(Command12(mes, anio), simbolo);
}

void ver_Todos_R_Clientes(const QString& mes, const QString& anio, QWidget* padre)
{
    try {
        // The report environment is prepared before the report is built, and inside the try, so
        // that an ErrorBD from either step is reported the same way.
        preparar_entorno_informes();
        Todos_R_Clientes(mes, anio).mostrar(padre);
    } catch (const ErrorBD& e) {
        mostrar_error(e);
    }
}

} // namespace velmora
